// Arbitrary bytes as a script file for the debug console's transfer, read
// from a real file (in /dev/shm when there is one) in pieces of 1 to 64
// bytes or the reader's usual size, as the first byte chooses. What the
// reader hands out is compared with a plain reading of the whole text: the
// mode from the first line's length; in line mode every line in pieces of at
// most kMaxPiece bytes (an empty line as one empty piece); in character mode
// every character of the lines, each line ended by CR LF. A file with a NUL
// byte is refused at the latest when the reader comes to it, and nothing
// after it is handed out.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/debug_script.h"
#include "fuzz_support.h"

using zelvan::debugconsole::ScriptReader;

namespace {

QTemporaryDir& scratch() { return zelvan_fuzz::scratch("fuzz_debug_script"); }

// The lines of the text: a line ends at CR LF, LF or CR; text after the last
// line end is a line too.
QList<QByteArray> plainLines(const QByteArray& text) {
  QList<QByteArray> out;
  qsizetype pos = 0;
  while (pos < text.size()) {
    qsizetype end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    out.append(text.mid(pos, end - pos));
    pos = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
  }
  return out;
}

QList<QByteArray> expectedPieces(const QList<QByteArray>& lines, ScriptReader::Mode mode) {
  QList<QByteArray> out;
  for (const QByteArray& line : lines) {
    if (mode == ScriptReader::Mode::Lines) {
      if (line.isEmpty()) out.append(QByteArray());
      for (qsizetype p = 0; p < line.size(); p += ScriptReader::kMaxPiece) out.append(line.mid(p, ScriptReader::kMaxPiece));
    } else {
      for (const char c : line) out.append(QByteArray(1, c));
      out.append("\r");
      out.append("\n");
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString path = scratch().filePath(QStringLiteral("script.txt"));
  if (size == 0) return 0;
  const qint64 chunk = data[0] < 0xC0 ? 1 + data[0] % 64 : ScriptReader::kDefaultChunk;
  const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  {
    QFile f(path);
    CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size());
  }
  const qsizetype nul = text.indexOf('\0');
  const QByteArray usable = nul < 0 ? text : text.left(nul);

  ScriptReader reader(chunk);
  if (!reader.open(path)) {
    CHECK(!reader.error().isEmpty() && !reader.isOpen());
    // Refused: an empty file, or a NUL among the pieces read to choose the mode.
    const qint64 firstRead = (ScriptReader::kLineModeLimit + 2 + chunk - 1) / chunk * chunk;
    CHECK(text.isEmpty() || (nul >= 0 && nul < firstRead));
    return 0;
  }
  CHECK(!text.isEmpty());
  const QList<QByteArray> lines = plainLines(usable);
  const qsizetype firstLen = plainLines(text).first().size();
  const auto mode = firstLen < ScriptReader::kLineModeLimit ? ScriptReader::Mode::Lines : ScriptReader::Mode::Characters;
  CHECK(reader.mode() == mode);

  const QList<QByteArray> expected = expectedPieces(lines, mode);
  QList<QByteArray> got;
  QByteArray piece;
  while (reader.next(&piece)) {
    CHECK(piece.size() <= ScriptReader::kMaxPiece && !piece.contains('\0'));
    got.append(piece);
    CHECK(got.size() <= expected.size() + 1);
  }
  if (nul < 0) {
    CHECK(got == expected);
    CHECK(reader.error().isEmpty());
  } else {
    // Everything handed out comes before the NUL, and the reader says why it stopped.
    CHECK(!reader.error().isEmpty());
    CHECK(got.size() <= expected.size());
    for (qsizetype i = 0; i + 1 < got.size(); ++i) CHECK(got[i] == expected[i]);
    if (!got.isEmpty()) CHECK(expected[got.size() - 1].startsWith(got.last()));
  }
  return 0;
}
