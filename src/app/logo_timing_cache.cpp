#include "app/logo_timing_cache.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace zelvan::app {

namespace {
// Size and modification time of a file in one system call (no time-zone
// work: the size reports of a store ask for them again and again).
bool fileStamp(const QString& path, qint64* size, qint64* modified) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  *size = qint64(st.st_size);
  *modified = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
  return true;
}
}  // namespace

const IniLines& TLogoTimingCache::file(const QString& dir, bool embeddedRecordFrame) {
  const QString path = QDir(dir).filePath(logo_settings::kFileName);
  qint64 size = -1;
  qint64 modified = -1;
  const bool same =
      file_ && path == path_ && fileStamp(path, &size, &modified) && size == size_ && modified == modified_;
  if (!same) {
    file_ = logo_settings::readOrCreate(dir, embeddedRecordFrame);
    ++reads_;
    path_ = path;
    if (!fileStamp(path, &size_, &modified_)) size_ = modified_ = -1;
  }
  return *file_;
}

}  // namespace zelvan::app
