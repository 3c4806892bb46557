// Reading a wire transcript back (the file --wire-log writes, see
// wire_log.h): one event per line, its time stamp, its direction and its
// bytes with the escapes undone. The file is untrusted: lines are read one
// at a time with a bounded length, and a line that is not an event (too
// long, a bad stamp, a bad escape) is skipped and counted, never fatal.
#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvan {

struct TranscriptEntry {
  // The stamp as milliseconds on the writer's local clock (no zone: only
  // the differences between entries matter).
  int64_t atMs = 0;
  char direction = 0;  // '<' received from the device, '>' sent to it
  std::string bytes;   // escapes undone; a sent entry's note left out
};

// One line of a transcript, without its line end (a CR before it is
// ignored). False when the line is not an event; `why` then names the fault.
bool parseTranscriptLine(std::string_view line, TranscriptEntry& entry, const char** why = nullptr);

class TTranscriptReader {
 public:
  // A longer line is no event the link writes (the longest a receive can
  // make, escaped, is well below it): it is skipped unread.
  static constexpr qsizetype kMaxLineBytes = 64 * 1024;

  enum class Result { Entry, Skipped, End };

  bool open(const QString& path, QString* error);
  void close() { m_file.close(); }
  // Moves to the next line. Entry: `entry` holds it. Skipped: the line was
  // not an event (counted, the first fault kept). End: nothing more.
  Result next(TranscriptEntry& entry);

  int64_t lineNumber() const { return m_line; }
  int64_t skipped() const { return m_skipped; }
  // "line 12: bad time stamp" for the first line skipped; empty when none.
  QString firstProblem() const { return m_firstProblem; }

 private:
  void skip(const char* why);

  QFile m_file;
  int64_t m_line = 0;
  int64_t m_skipped = 0;
  QString m_firstProblem;
};

}  // namespace zelvan
