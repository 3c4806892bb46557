// Arbitrary bytes as the list of recently used customization files
// ("recent_customizations.txt"). What is read is a clean list: at most ten
// paths, each non-empty, trimmed, within the length, without NUL or line
// break, each once; only the first 64 KiB count. Written back, the list
// reads as itself (as far as it fits in what counts); a path put first
// comes first, once, within the bound.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/recent_list.h"
#include "fuzz_support.h"

namespace recent = zelvan::app::recent_list;

namespace {

// Written back and read again, a list gives itself; a written list longer
// than the bytes that count (paths of replaced bytes grow in UTF-8) gives
// at least the paths that fit.
void checkReadsBack(const QStringList& list) {
  const QByteArray written = recent::bytes(list);
  const QStringList again = recent::read(written);
  if (written.size() <= recent::kMaxFileSize) {
    CHECK(again == list);
    CHECK(recent::bytes(again) == written);
    return;
  }
  qsizetype end = 0;
  for (qsizetype i = 0; i < list.size(); ++i) {
    end += list[i].toUtf8().size() + 1;
    if (end > recent::kMaxFileSize) break;
    CHECK(i < again.size() && again[i] == list[i]);
  }
}

void checkClean(const QStringList& list) {
  CHECK(list.size() <= recent::kMaxEntries);
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString& p = list[i];
    CHECK(!p.isEmpty() && p.size() <= recent::kMaxPathLength && p.trimmed() == p);
    CHECK(!p.contains(QChar(0)) && !p.contains(QLatin1Char('\n')));
    CHECK(list.indexOf(p) == i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString kOther = QStringLiteral("/home/régie/Spectacle.usr");
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList list = recent::read(bytes);
  checkClean(list);
  // Nothing past the limit counts.
  if (bytes.size() > recent::kMaxFileSize) CHECK(recent::read(bytes.left(recent::kMaxFileSize)) == list);

  checkReadsBack(list);

  // An entry already there, or another path, put first.
  const QString first = list.isEmpty() || (size % 2 == 0) ? kOther : list[qsizetype(size / 2) % list.size()];
  const QStringList added = recent::withFirst(list, first);
  checkClean(added);
  CHECK(added.first() == first);
  CHECK(added.size() == std::min<qsizetype>(list.size() + (list.contains(first) ? 0 : 1), recent::kMaxEntries));
  for (qsizetype i = 1; i < added.size(); ++i) CHECK(list.contains(added[i]));
  checkReadsBack(added);
  return 0;
}
