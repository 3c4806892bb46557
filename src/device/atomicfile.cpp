#include "device/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zelvan {

namespace {

// A save in progress takes milliseconds; a temporary this much older was
// left by a save that never finished.
constexpr qint64 kStaleAfterSeconds = 5;
constexpr int kRandomLetters = 6;

bool isTemporaryOf(const QString& name, const QString& prefix) {
  if (name.size() != prefix.size() + kRandomLetters || !name.startsWith(prefix)) return false;
  for (qsizetype i = prefix.size(); i < name.size(); ++i) {
    const QChar c = name[i];
    if (c.unicode() > 127 || !c.isLetterOrNumber()) return false;
  }
  return true;
}

// A save killed while writing (a crash, a power cut) leaves its temporary
// beside the target, and every later crash would add one more: the old
// ones of this target are removed before it is written again. Only names
// with the save's own mark are considered.
void removeStaleTemporaries(const QDir& dir, const QString& prefix) {
  const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-kStaleAfterSeconds);
  const QFileInfoList entries =
      dir.entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& e : entries)
    if (!e.isSymLink() && isTemporaryOf(e.fileName(), prefix) && e.lastModified() < limit)
      QFile::remove(e.absoluteFilePath());
}

mode_t currentUmask() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

QString systemError(const char* what) {
  return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Writes every byte and forces them to the disk; false with *why on failure.
bool writeAndSync(int fd, const QByteArray& data, QString* why) {
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = n < 0 ? systemError("write") : QStringLiteral("write: nothing written");
      return false;
    }
    done += n;
  }
  if (::fsync(fd) != 0) {
    *why = systemError("fsync");
    return false;
  }
  return true;
}

}  // namespace

QString atomicTemporaryPrefix(const QString& targetFileName) {
  return QLatin1Char('.') + targetFileName + QStringLiteral(".zelvan-save-");
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
  QString why;
  // A target that is a symbolic link is written through: the file it points
  // to is replaced and the link stays.
  QFileInfo target(path);
  if (target.isSymLink()) target = QFileInfo(target.symLinkTarget());
  const QDir dir = target.absoluteDir();
  const QString prefix = atomicTemporaryPrefix(target.fileName());
  removeStaleTemporaries(dir, prefix);

  QTemporaryFile temp(dir.filePath(prefix + QStringLiteral("XXXXXX")));
  temp.setAutoRemove(true);
  if (!temp.open()) {
    why = temp.errorString();
  } else {
    // The new file keeps the permissions of the one it replaces.
    struct stat st {};
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &st) == 0)
      ::fchmod(temp.handle(), st.st_mode & 07777);
    else
      ::fchmod(temp.handle(), 0666 & ~currentUmask());
    if (writeAndSync(temp.handle(), data, &why)) {
      const QByteArray from = QFile::encodeName(temp.fileName());
      const QByteArray to = QFile::encodeName(target.absoluteFilePath());
      if (::rename(from.constData(), to.constData()) == 0) {
        temp.setAutoRemove(false);
        return true;
      }
      why = systemError("rename");
    }
  }
  if (error) *error = why;
  return false;
}

}  // namespace zelvan
