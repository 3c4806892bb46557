// Streams a text file for the debug console's script transfer without
// loading it whole: either line by line (each line without its line break)
// or character by character through the file's text with every line ended
// by CR LF. Line breaks in the file may be CR LF, LF or a lone CR.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>

namespace zelvan::debugconsole {

class ScriptReader {
 public:
  enum class Mode { Lines, Characters };

  // A first line shorter than this many characters selects line mode.
  static constexpr int kLineModeLimit = 10;
  // Longest line handed out in line mode, where each line goes out whole in
  // one tick. A longer line ends the transfer with a reason, so a file with
  // no line breaks cannot fill the memory.
  static constexpr qsizetype kMaxLine = 1024 * 1024;

  // The file is read in pieces of this many bytes.
  static constexpr qint64 kDefaultChunk = 64 * 1024;

  // A smaller `chunkSize` (at least 1) lets tests cut the text anywhere.
  explicit ScriptReader(qint64 chunkSize = kDefaultChunk) : m_chunk(chunkSize < 1 ? 1 : chunkSize) {}
  ScriptReader(const ScriptReader&) = delete;
  ScriptReader& operator=(const ScriptReader&) = delete;

  // Opens the file and chooses the mode from its first line. False, with a
  // message in error(), for a missing or unreadable file, an empty file and
  // a file that holds NUL bytes (not a text file).
  bool open(const QString& path);
  // The same rules for a text already in memory; `name` stands for the
  // file in the messages.
  bool openText(const QByteArray& text, const QString& name);
  void close();
  bool isOpen() const { return m_source != nullptr && m_source->isOpen(); }
  Mode mode() const { return m_mode; }
  QString error() const { return m_error; }

  // The next piece to send: a line in line mode, one character in
  // character mode. False at the end of the text, or on a read error or a
  // NUL byte further on (error() then says why).
  bool next(QByteArray* out);

 private:
  // Makes at least `want` unread bytes available when the file has them;
  // false on a read error or a NUL byte.
  bool fill(qsizetype want);
  qsizetype available() const { return m_buf.size() - m_pos; }
  // Closes the file after a failed open, keeping `why` as the error.
  void refuse(QString why);
  // Reads the first bytes of the opened source and chooses the mode.
  bool start();
  bool nextLine(QByteArray* out);
  bool nextChar(QByteArray* out);

  qint64 m_chunk;
  QFile m_file;
  QBuffer m_memory;
  QIODevice* m_source = nullptr;  // m_file or m_memory while open
  QString m_name;
  QByteArray m_buf;
  qsizetype m_pos = 0;
  bool m_eof = false;
  bool m_failed = false;
  Mode m_mode = Mode::Lines;
  QString m_error;
  // Line mode: the previous piece was cut from a long line, so a line break
  // right after it ends that line rather than an empty one.
  // Character mode: the LF of a CR LF still to hand out; whether any
  // character was handed out and whether the last one ended a line.
  bool m_pendingLf = false;
  bool m_emitted = false;
  bool m_lastWasLf = false;
};

}  // namespace zelvan::debugconsole
