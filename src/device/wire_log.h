// The wire transcript of the device link (--wire-log): every command the
// link hands to its transport and every line it receives, one line each,
// in the same form as the simulator's --log transcript:
//
//   2026-01-31T10:15:02.347 > tcp:127.0.0.1:10500 1ICHNP
//   2026-01-31T10:15:02.351 < tcp:127.0.0.1:10500 ICHNP1
//
// local time with milliseconds, '>' for sent or '<' for received, the
// transport (left-justified on 12 characters), then the bytes with
// everything outside printable ASCII escaped (\xNN, and \\ for a
// backslash), so one event is always one line; a note in parentheses may
// follow. The file is bounded: before a line would take it past the size
// limit it is renamed FILE.1 (FILE.1 to FILE.2 and so on, the oldest of
// the kept ones dropped) and a fresh FILE begun.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace zelvan {

class TWireLog {
 public:
  static constexpr qint64 kDefaultMaxBytes = 8 * 1024 * 1024;
  static constexpr int kDefaultKeep = 1;

  TWireLog() = default;
  TWireLog(const TWireLog&) = delete;
  TWireLog& operator=(const TWireLog&) = delete;

  // Opens FILE for appending. maxBytes bounds each file (at least 1024),
  // keep is how many rotated files FILE.1 .. FILE.keep are kept (1..9).
  // On failure `error` says why and nothing is logged.
  bool open(const QString& path, QString* error, qint64 maxBytes = kDefaultMaxBytes, int keep = kDefaultKeep);
  bool isOpen() const { return m_file.isOpen(); }
  void close() { m_file.close(); }
  QString path() const { return m_path; }

  void sent(const QString& transport, std::string_view bytes, std::string_view note = {});
  void received(const QString& transport, std::string_view line);

  // One event as it appears in the file, without the timestamp.
  static QByteArray entry(char direction, const QString& transport, std::string_view text, std::string_view note);
  static std::string escape(std::string_view bytes);

 private:
  void write(char direction, const QString& transport, std::string_view text, std::string_view note);
  void rotate();

  QFile m_file;
  QString m_path;
  qint64 m_size = 0;
  qint64 m_maxBytes = kDefaultMaxBytes;
  int m_keep = kDefaultKeep;
  qint64 m_stampSecond = -1;
  QByteArray m_stampPrefix;
};

}  // namespace zelvan
