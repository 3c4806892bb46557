// Arbitrary bytes as a wire transcript played back with --replay. Every
// line is read by the transcript parser; an accepted received line, written
// again by the wire log's own writer under its stamp, reads back as the
// same event. The whole input, read from a file by the transcript reader,
// gives one entry or one skipped line per line of the file.
#include <QFile>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/transcript_reader.h"
#include "device/wire_log.h"
#include "fuzz_support.h"

using namespace zelvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  int64_t lines = 0;
  size_t pos = 0;
  while (pos < all.size()) {
    size_t end = all.find('\n', pos);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(pos, end - pos);
    pos = end + 1;
    ++lines;
    TranscriptEntry e;
    const char* why = nullptr;
    if (!parseTranscriptLine(line, e, &why)) {
      CHECK(why != nullptr);
      continue;
    }
    CHECK(e.direction == '<' || e.direction == '>');
    if (e.direction != '<') continue;
    std::string again(line.substr(0, 24));
    const QByteArray rest = TWireLog::entry('<', QStringLiteral("fuzz"), e.bytes, {});
    again.append(rest.constData(), size_t(rest.size()) - 1);  // without its line end
    TranscriptEntry back;
    CHECK(parseTranscriptLine(again, back));
    CHECK(back.direction == '<' && back.atMs == e.atMs && back.bytes == e.bytes);
  }

  QFile file(zelvan_fuzz::scratch("fuzz_transcript").filePath(QStringLiteral("input.log")));
  CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
  file.close();
  TTranscriptReader reader;
  CHECK(reader.open(file.fileName(), nullptr));
  TranscriptEntry e;
  int64_t entries = 0;
  for (;;) {
    const auto r = reader.next(e);
    if (r == TTranscriptReader::Result::End) break;
    if (r == TTranscriptReader::Result::Entry) ++entries;
  }
  CHECK(reader.lineNumber() == lines);
  CHECK(entries + reader.skipped() == lines);
  return 0;
}
