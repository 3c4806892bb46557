// The list file of recently used customization files, without the files
// around it: one full path per line, UTF-8, most recent first. The list
// file is untrusted: only its first kMaxFileSize bytes count, and reading
// keeps at most kMaxEntries paths, each non-empty, trimmed, at most
// kMaxPathLength characters, without NUL, and each once.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zelvan::app::recent_list {

constexpr int kMaxEntries = 10;
constexpr qint64 kMaxFileSize = 64 * 1024;
constexpr qsizetype kMaxPathLength = 4096;

// The paths the list file's bytes give, most recent first.
QStringList read(const QByteArray& bytes);
// `fullPath` first, an older entry of the same path dropped, at most
// kMaxEntries paths.
QStringList withFirst(QStringList list, const QString& fullPath);
// The list file's bytes for `list`.
QByteArray bytes(const QStringList& list);

}  // namespace zelvan::app::recent_list
