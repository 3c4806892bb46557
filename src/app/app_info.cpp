/*
 * Answers the application's fixed identity strings and reads its version from the
 * ZELVAN_APP_VERSION build definition. It resolves the directories the program reads from and
 * writes to. The application and configuration directories can be replaced for tests through
 * overrides kept in function-local statics, and an empty override means the real directory.
 */
#include "app/app_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#ifndef ZELVAN_APP_VERSION
// Without a version from the build, this text still parses, so fileVersion stays valid with all
// parts 0.
#define ZELVAN_APP_VERSION "0.0.0"
#endif

namespace zelvan::app {
namespace {
// A function-local static is created on first use, so an override can be set before any other
// static needs it.
QString& appDirOverride() {
  static QString dir;
  return dir;
}
QString& configDirOverride() {
  static QString dir;
  return dir;
}
}  // namespace

QString applicationTitle() { return QStringLiteral("Zelvan remote control"); }
QString fileDescription() { return QStringLiteral("Zelvan remote control"); }
QString productName() { return QStringLiteral("Zelvan"); }

// "3.4" gives 3, 4, 0, 0 and is valid. "1.2.3.4.5", "3.x", "3.-1" and the empty string all return
// the default with valid false. An empty string splits into one empty part, and toInt fails on
// that part.
FileVersion parseFileVersion(const QString& text) {
  FileVersion v;
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  if (parts.isEmpty() || parts.size() > 4) return v;
  int values[4] = {0, 0, 0, 0};
  for (int i = 0; i < parts.size(); ++i) {
    bool ok = false;
    const int n = parts[i].toInt(&ok);
    if (!ok || n < 0) return v;
    values[i] = n;
  }
  v.major = values[0];
  v.minor = values[1];
  v.release = values[2];
  v.build = values[3];
  v.valid = true;
  return v;
}

FileVersion fileVersion() { return parseFileVersion(QStringLiteral(ZELVAN_APP_VERSION)); }

QString versionCaption(const FileVersion& v) {
  auto two = [](int n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); };
  return QStringLiteral("Version : %1.%2.%3.%4").arg(QString::number(v.major), two(v.minor), two(v.release), two(v.build));
}

// The order is the override, then the executable's directory, and then, before a QCoreApplication
// exists, the current directory.
QString applicationDir() {
  if (!appDirOverride().isEmpty()) return appDirOverride();
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

void setApplicationDirOverride(const QString& dir) { appDirOverride() = dir; }

// This falls back to the path beside the program even when it does not exist, so the caller's
// error names the most expected place.
QString applicationDataFile(const QString& name) {
  const QDir own(applicationDir());
  const QString beside = own.filePath(name);
  if (QFileInfo::exists(beside)) return beside;
  // Installed: <prefix>/bin/zelvan-remote and <prefix>/share/zelvan-remote/<name>.
  const QString shared = QDir::cleanPath(own.filePath(QStringLiteral("../share/zelvan-remote/") + name));
  if (QFileInfo::exists(shared)) return shared;
  return beside;
}

// A writable application directory is used as it is. Otherwise the per-user data location is
// created and used, and when the platform has none the unwritable own directory is returned
// anyway. The result of mkpath is not checked.
QString logoSettingsDir() {
  const QString own = applicationDir();
  const QFileInfo info(own);
  if (info.isDir() && info.isWritable()) return own;
  QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data.isEmpty()) return own;
  QDir().mkpath(data);
  return data;
}

// An empty override means the platform's per-user configuration location.
QString userConfigDir() {
  if (!configDirOverride().isEmpty()) return configDirOverride();
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

void setUserConfigDirOverride(const QString& dir) { configDirOverride() = dir; }

}  // namespace zelvan::app
