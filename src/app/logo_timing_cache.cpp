#include "app/logo_timing_cache.h"

#include <QDir>
#include <QFileInfo>

namespace zelvan::app {

const IniLines& TLogoTimingCache::file(const QString& dir, bool embeddedRecordFrame) {
  const QString path = QDir(dir).filePath(logo_settings::kFileName);
  const QFileInfo info(path);
  const bool same = file_ && path == path_ && info.exists() && info.size() == size_ && info.lastModified() == modified_;
  if (!same) {
    file_ = logo_settings::readOrCreate(dir, embeddedRecordFrame);
    ++reads_;
    const QFileInfo now(path);
    path_ = path;
    size_ = now.exists() ? now.size() : -1;
    modified_ = now.lastModified();
  }
  return *file_;
}

}  // namespace zelvan::app
