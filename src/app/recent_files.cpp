/*
 * Keeps the recent-customizations list in one file. storeFile picks the directory and load parses
 * the file through recent_list. add reads the current list, puts the new path first and rewrites
 * the whole file with writeFileAtomically.
 */
#include "app/recent_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/app_info.h"
#include "app/recent_list.h"
#include "app/settings_files.h"

namespace zelvan::app {

RecentCustomizations::RecentCustomizations(QString storeDir) : storeDir_(std::move(storeDir)) {}

QString RecentCustomizations::storeFile() const {
  const QString dir = storeDir_.isEmpty() ? userConfigDir() : storeDir_;
  return QDir(dir).filePath(QStringLiteral("recent_customizations.txt"));
}

QStringList RecentCustomizations::load() const {
  QFile f(storeFile());
  // Only a plain file: a named pipe would wait for a writer.
  if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) return {};
  return recent_list::read(f.read(recent_list::kMaxFileSize));
}

bool RecentCustomizations::add(const QString& path) const {
  if (path.isEmpty()) return false;
  // Made absolute so the same file given by a relative and an absolute path collapses to one entry
  // in withFirst.
  const QString full = QFileInfo(path).absoluteFilePath();
  const QString file = storeFile();
  QDir().mkpath(QFileInfo(file).absolutePath());
  return writeFileAtomically(file, recent_list::bytes(recent_list::withFirst(load(), full)));
}

}  // namespace zelvan::app
