// What every fuzz target shares: a check that stops the run naming the
// expectation that does not hold, and a scratch directory for targets that
// must go through a file (in memory when /dev/shm is there).
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace zelvan_fuzz {

[[noreturn]] inline void failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: expected %s\n", file, line, what);
  std::abort();
}

// One directory per target for the whole run, named after the target.
inline QTemporaryDir& scratch(const char* target) {
  static QTemporaryDir dir((QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/")
                                                                      : QDir::tempPath() + QLatin1Char('/')) +
                           QLatin1String(target) + QStringLiteral("-XXXXXX"));
  if (!dir.isValid()) std::abort();
  return dir;
}

}  // namespace zelvan_fuzz

#define CHECK(cond) ((cond) ? void(0) : zelvan_fuzz::failed(#cond, __FILE__, __LINE__))
