/*
 * Converts list-file bytes to paths and back. read filters and drops duplicates, and withFirst
 * reorders. bytes writes one path per line with a trailing newline, which read's empty-line skip
 * absorbs.
 */
#include "app/recent_list.h"

namespace zelvan::app::recent_list {

QStringList read(const QByteArray& bytes) {
  QStringList out;
  const QByteArray counted = bytes.left(kMaxFileSize);
  for (const QByteArray& raw : counted.split('\n')) {
    const QString path = QString::fromUtf8(raw).trimmed();
    if (path.isEmpty() || path.size() > kMaxPathLength || path.contains(QChar(0))) continue;
    // Skipped duplicates do not count toward kMaxEntries.
    if (out.contains(path)) continue;
    out.append(path);
    if (out.size() >= kMaxEntries) break;
  }
  return out;
}

QStringList withFirst(QStringList list, const QString& fullPath) {
  list.removeAll(fullPath);
  list.prepend(fullPath);
  while (list.size() > kMaxEntries) list.removeLast();
  return list;
}

QByteArray bytes(const QStringList& list) { return list.join(QLatin1Char('\n')).toUtf8() + '\n'; }

}  // namespace zelvan::app::recent_list
