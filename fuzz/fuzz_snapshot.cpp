// Arbitrary bytes as a device state snapshot file. The operator's
// "Your configuration" files (*.USR.Zelvan, opened and saved from the Files
// menu) are these snapshots: the same format, read by the same code, so
// this target and its seeds (fuzz/corpus/snapshot) cover them.
// The replay is driven to its end the way a device drives it, by reporting
// the register each line waited for with the line's value (stored as the
// link stores a report; reading reports is fuzz_protocol's). The line count,
// the awaited registers and the progress follow a plain reading of the
// file; an index moved back replays from there; an abandoned replay stops.
// A replay that completes leaves a store whose snapshot, replayed into a
// fresh link, gives the same snapshot again (checked for one input in four;
// the others take no snapshot at all).
#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "fuzz_support.h"

using namespace zelvan;

namespace {

struct Line {
  int reg;         // the register the line sets, or -1 (no code)
  uint32_t value;  // what a device reports back
};

// The lines as a plain reading finds them: a line ends at CR LF, LF or CR;
// text after the last line end is a line too. The code starts at the first
// character above ':'; the value is the text before it as a whole number.
std::vector<Line> plainLines(const QByteArray& text) {
  std::vector<Line> out;
  const QByteArrayView all(text);
  qsizetype pos = 0;
  while (pos < all.size()) {
    const char* from = all.data() + pos;
    const char* stop = all.data() + all.size();
    if (const void* lf = std::memchr(from, '\n', size_t(stop - from))) stop = static_cast<const char*>(lf);
    if (const void* cr = std::memchr(from, '\r', size_t(stop - from))) stop = static_cast<const char*>(cr);
    const qsizetype end = stop - all.data();
    const QByteArrayView line = all.sliced(pos, end - pos);
    pos = end < all.size() && all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? end + 2 : end + 1;
    qsizetype k = 0;
    while (k < line.size() && static_cast<unsigned char>(line[k]) <= ':') ++k;
    bool ok = false;
    const qlonglong v = line.first(k).toLongLong(&ok);
    out.push_back({lastRegisterWithCode(std::string_view(line.data() + k, size_t(line.size() - k))),
                   ok ? static_cast<uint32_t>(v) : 0u});
  }
  return out;
}

// Whether a report line of `reg` with `value` names that register. The
// answer only depends on the value when another register's name starts
// with this one's (the value's digits could then make the other name), so
// it is worked out once per register otherwise.
bool nameable(int reg, uint32_t value) {
  auto byLine = [reg](uint32_t v) {
    return matchReplyLine(std::string(registerInfo(reg).name) + std::to_string(v)).index == reg;
  };
  static std::vector<int8_t> known(size_t(kRegisterCount), -1);  // -1 not yet, 0 no, 1 yes, 2 by the value
  int8_t& k = known[size_t(reg)];
  if (k < 0) {
    const std::string_view name = registerInfo(reg).name;
    bool extended = false;
    for (int other = 0; other < kRegisterCount && !extended; ++other)
      extended = other != reg && registerInfo(other).name.size() > name.size() &&
                 registerInfo(other).name.substr(0, name.size()) == name;
    k = extended ? 2 : int8_t(byLine(0));
  }
  return k == 2 ? byLine(value) : k == 1;
}

QCoreApplication& app() {
  static int argc = 1;
  static char arg0[] = "fuzz_snapshot";
  static char* argv[] = {arg0, nullptr};
  static QCoreApplication a(argc, argv);
  return a;
}

// Plays the device for a replay of `text` on a fresh link; returns whether
// the replay reached its end, with the link's snapshot afterwards in *saved
// when saved is given.
bool replay(const QByteArray& text, bool moveBack, QByteArray* saved) {
  TZelvan_d link;
  std::vector<uint32_t> progress;
  link.OnVarNroLigneMiniConfigOfFile = [&](QObject*, int) { progress.push_back(link.PropertyVarNroLigneMiniConfigOfFile()); };
  const std::vector<Line> lines = plainLines(text);
  const uint32_t count = static_cast<uint32_t>(lines.size());
  link.LoadSnapshotText(text);
  if (count == 0) {
    CHECK(!link.SnapshotLoadInProgress() && progress.empty());
    return false;
  }
  CHECK(link.SnapshotLoadInProgress() && progress.size() == 1);

  int awaited = 0;  // a fresh link waits for register 0 until a line names another
  uint32_t next = 0;
  // One step of the replay as the file says it goes.
  auto expectStep = [&] {
    if (next < count) {
      if (lines[next].reg >= 0) awaited = lines[next].reg;
      ++next;
    }
    CHECK(progress.back() == uint32_t(uint64_t{next} * 100 / count));
  };
  // The device reports the awaited register, stored as the link stores a
  // report it has read (reading reports is fuzz_protocol's); false when no
  // report can name the register.
  auto report = [&](uint32_t value) {
    if (!nameable(awaited, value)) return false;
    const size_t before = progress.size();
    link.StoreReceived(awaited, value);
    CHECK(progress.size() == before + 1);
    return true;
  };

  expectStep();
  uint32_t sent = 1;
  auto runToEnd = [&] {
    while (next < count) {
      if (!report(lines[sent - 1].value)) return false;
      expectStep();
      sent = next;
    }
    return true;
  };
  if (!runToEnd()) return false;
  // Finished, still listening: a further report reports 100 again.
  CHECK(report(lines[count - 1].value));
  CHECK(progress.back() == 100 && link.SnapshotLoadInProgress());
  if (moveBack) {
    // An index moved back replays from there.
    next = count / 2;
    sent = next + 1;
    link.setPropertyVarNroLigneMiniConfigOfFile(next);
    CHECK(report(lines[count - 1].value));
    expectStep();
    if (!runToEnd()) return false;
  }
  // Abandoned: the next step ends the replay; then nothing more happens.
  link.setPropertyVarNroLigneMiniConfigOfFile(0xFFFFFFFFu);
  CHECK(report(lines[count - 1].value));
  CHECK(progress.back() == 100 && !link.SnapshotLoadInProgress());
  const size_t after = progress.size();
  // The same report again (another value would change the store the
  // snapshot below is taken from).
  link.StoreReceived(awaited, lines[count - 1].value);
  CHECK(progress.size() == after);
  if (saved) *saved = link.SnapshotText();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)app();
  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
  // Save and replay agree: the saved store, replayed, saves the same text.
  // A saved text always has the same lines, only their values change with
  // the store: one input in four, as its hash chooses, checks it.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  const bool roundTrip = h % 4 == 0;
  QByteArray saved;
  if (!replay(text, size % 2 == 1, roundTrip ? &saved : nullptr) || !roundTrip) return 0;
  QByteArray again;
  CHECK(replay(saved, false, &again));
  CHECK(again == saved);
  return 0;
}
