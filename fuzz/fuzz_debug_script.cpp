// Arbitrary bytes as a script file for the debug console's transfer, read
// from memory in pieces of 1 to 64 bytes or the reader's usual size, as the
// first byte chooses. What the reader hands out is compared, piece by piece
// as it comes, with a plain reading of the whole text: the mode from the
// first line's length; in line mode every line whole (an empty line as one
// empty piece), a line longer than kMaxLine ending the transfer with a
// reason; in character mode every character of the lines, each line ended
// by CR LF. A file with a NUL byte is refused at the latest when the reader
// comes to it, and nothing after it is handed out.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/debug_script.h"
#include "fuzz_support.h"

using zelvan::debugconsole::ScriptReader;

namespace {

// Walks the lines of a text: a line ends at CR LF, LF or CR; text after the
// last line end is a line too.
class PlainLines {
 public:
  explicit PlainLines(QByteArrayView text) : at_(text.data()), end_(text.data() + text.size()) {}
  bool next(QByteArrayView* line) {
    if (at_ >= end_) return false;
    const char* stop = at_;
    while (stop < end_ && *stop != '\r' && *stop != '\n') ++stop;
    *line = QByteArrayView(at_, stop - at_);
    at_ = stop < end_ && *stop == '\r' && stop + 1 < end_ && stop[1] == '\n' ? stop + 2 : stop + 1;
    return true;
  }

 private:
  const char* at_;
  const char* end_;
};

// The pieces the reader should hand out for a text, one at a time.
class ExpectedPieces {
 public:
  ExpectedPieces(QByteArrayView text, ScriptReader::Mode mode) : lines_(text), mode_(mode) {}
  // The next piece; false at the end, with *tooLong when a line longer than
  // the bound stops line mode there.
  bool next(QByteArrayView* piece, bool* tooLong) {
    *tooLong = false;
    if (mode_ == ScriptReader::Mode::Lines) {
      if (!lines_.next(piece)) return false;
      if (piece->size() > ScriptReader::kMaxLine) {
        *tooLong = true;
        return false;
      }
      return true;
    }
    // Characters: those of the line, then CR, then LF.
    if (inLine_ && at_ <= line_.size() + 1) {
      *piece = at_ < line_.size() ? line_.sliced(at_, 1) : at_ == line_.size() ? QByteArrayView("\r") : QByteArrayView("\n");
      ++at_;
      return true;
    }
    if (!lines_.next(&line_)) return false;
    inLine_ = true;
    at_ = 0;
    return next(piece, tooLong);
  }

 private:
  PlainLines lines_;
  ScriptReader::Mode mode_;
  bool inLine_ = false;
  QByteArrayView line_;
  qsizetype at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString name = QStringLiteral("script.txt");
  if (size == 0) return 0;
  const qint64 chunk = data[0] < 0xC0 ? 1 + data[0] % 64 : ScriptReader::kDefaultChunk;
  const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const qsizetype nul = text.indexOf('\0');
  const QByteArrayView usable = nul < 0 ? QByteArrayView(text) : QByteArrayView(text).first(nul);

  ScriptReader reader(chunk);
  if (!reader.openText(text, name)) {
    CHECK(!reader.error().isEmpty() && !reader.isOpen());
    // Refused: an empty file, or a NUL among the pieces read to choose the mode.
    const qint64 firstRead = (ScriptReader::kLineModeLimit + 2 + chunk - 1) / chunk * chunk;
    CHECK(text.isEmpty() || (nul >= 0 && nul < firstRead));
    return 0;
  }
  CHECK(!text.isEmpty());
  QByteArrayView first;
  PlainLines(text).next(&first);
  const auto mode = first.size() < ScriptReader::kLineModeLimit ? ScriptReader::Mode::Lines : ScriptReader::Mode::Characters;
  CHECK(reader.mode() == mode);

  // Piece by piece, against the text before any NUL (the reader stops
  // before the part of a line that the NUL cuts).
  ExpectedPieces expected(usable, mode);
  QByteArrayView want;
  bool tooLong = false;
  bool more = expected.next(&want, &tooLong);
  QByteArray piece;
  while (reader.next(&piece)) {
    CHECK(!piece.contains('\0'));
    CHECK(more);
    CHECK(piece == want);
    more = expected.next(&want, &tooLong);
  }
  if (nul < 0 && !tooLong) {
    CHECK(!more && reader.error().isEmpty());
  } else {
    // Stopped early, by the NUL or a line beyond the bound: the reader says why.
    CHECK(!reader.error().isEmpty());
  }
  CHECK(!reader.next(&piece));
  return 0;
}
