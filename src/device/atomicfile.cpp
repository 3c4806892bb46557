#include "device/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zelvan {

namespace {

// A save in progress takes milliseconds; a temporary this much older was
// left by a save that never finished.
constexpr qint64 kStaleAfterSeconds = 5;

// The temporaries a save of `target` writes first are named after it: the
// target's name, a dot and six letters or digits.
bool isTemporaryOf(const QString& name, const QString& prefix) {
  if (name.size() != prefix.size() + 6 || !name.startsWith(prefix)) return false;
  for (qsizetype i = prefix.size(); i < name.size(); ++i) {
    const QChar c = name[i];
    if (c.unicode() > 127 || !c.isLetterOrNumber()) return false;
  }
  return true;
}

// A save killed while writing (a crash, a power cut) leaves its temporary
// beside the target, and every later crash would add one more: the old
// ones of this target are removed before it is written again.
void removeStaleTemporaries(const QString& path) {
  const QFileInfo target(path);
  const QString prefix = target.fileName() + QLatin1Char('.');
  const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-kStaleAfterSeconds);
  QDir dir = target.absoluteDir();
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& e : entries)
    if (isTemporaryOf(e.fileName(), prefix) && e.lastModified() < limit) dir.remove(e.fileName());
}

}  // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
  removeStaleTemporaries(path);
  QSaveFile f(path);
  // Unbuffered, so that a failing write (disk full, size limit) is seen here:
  // a buffered write that fails only while committing can slip through.
  if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    qint64 done = 0;
    while (done < data.size()) {
      const qint64 n = f.write(data.constData() + done, data.size() - done);
      if (n <= 0) break;
      done += n;
    }
    if (done == data.size() && f.commit()) return true;
  }
  if (error) *error = f.errorString();
  f.cancelWriting();
  return false;
}

}  // namespace zelvan
