// Arbitrary bytes as a customization file ("Zelvan_USR.ini" or an
// operator's ".usr" file), read the way the application reads one: checked,
// then its connection settings, labels and effect key memories taken.
// Everything read stays in range; a file that is accepted, written back from
// what was read and read again, is accepted again and gives the same values
// (checked for one accepted input in four).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/customization_file.h"
#include "app/settings_files.h"
#include "device/comports.h"
#include "panel/effects/effect_tables.h"
#include "fuzz_support.h"

using namespace zelvan::app;
using namespace zelvan::effects;

namespace {

// A memory with the defaults and a marked slot 7, which reading leaves alone.
EffectKeyMemory startMemory() {
  EffectKeyMemory m;
  m.initDefaults();
  m.slot(7).kind = 9;
  m.slot(7).EFFDUR = -77;
  m.slot(7).openDisabled = QStringLiteral("seven");
  return m;
}

void checkMemory(const EffectKeyMemory& m) {
  const int b = m.ButtonEffect();
  CHECK((b >= 1 && b <= 7) || (b >= 101 && b <= 106));
  for (int key : kStoredEffectKeys) {
    const EffectSlot& s = m.slot(key);
    CHECK(validKind(s.kind) && validAnimation(s.EFFOPEN) && validAnimation(s.EFFCLOSE));
    CHECK(validOption(s.EFFOPT) && validOption(s.OLD_EFFOPT));
    CHECK(!s.openDisabled.contains(QLatin1Char('\r')) && !s.openDisabled.contains(QLatin1Char('\n')));
  }
  static const EffectSlot seven = startMemory().slot(7);
  CHECK(m.slot(7) == seven);
}

bool sameMemory(const EffectKeyMemory& a, const EffectKeyMemory& b) {
  if (a.ButtonEffect() != b.ButtonEffect()) return false;
  for (int key : kStoredEffectKeys)
    if (!(a.slot(key) == b.slot(key))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const IniLines lines =
      IniLines::fromBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
  const bool accepted = verifyCustomization(lines);
  const LoadedCustomization file = readCustomization(lines);
  static const EffectKeyMemory start = startMemory();
  EffectKeyMemory memory = start;
  readEffectMemory(lines, memory);

  CHECK(file.comPort >= 0 && file.comPort <= zelvan::kComPortCount);
  CHECK(file.comPort == 0 || file.port == QStringLiteral("COM%1").arg(file.comPort));
  CHECK(!file.ipEnable || (*file.ipEnable >= 0 && *file.ipEnable <= 2));
  CHECK(!file.audioNames[0].isEmpty() && !file.outputNames[0].isEmpty());
  checkMemory(memory);
  if (!accepted) return 0;

  // What verification promises to the code that applies the file.
  CHECK(file.comPort >= 1 && file.remoteIp && file.ipEnable);
  for (const QString& s : file.inputNames) CHECK(!s.isEmpty());
  for (const QString& s : file.memoryLabels) CHECK(!s.isEmpty());

  // Written back as the application writes its customization and read
  // again (one accepted input in four, as its hash chooses: the reading
  // above is the same for every input) ...
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  if (h % 4 != 0) return 0;
  CustomizationState state;
  state.port = file.port;
  state.ipEnable = *file.ipEnable;
  state.remoteIp = *file.remoteIp;
  state.remotePort = file.remotePort.value_or(10500);
  state.localPort = file.localPort.value_or(10000);
  state.inputNames = file.inputNames;
  state.memoryLabels = file.memoryLabels;
  state.effects = memory;
  state.audioNames = file.audioNames;
  state.outputNames = file.outputNames;
  const QStringList written = customizationLines(state);
  CHECK(written.size() == 448);

  // ... and read again: accepted, with the same values.
  const IniLines again = IniLines::fromBytes(linesToBytes(written));
  CHECK(again.lines() == written);
  CHECK(verifyCustomization(again));
  LoadedCustomization expected = file;
  expected.remotePort = state.remotePort;
  expected.localPort = state.localPort;
  CHECK(readCustomization(again) == expected);
  EffectKeyMemory memoryAgain = start;
  readEffectMemory(again, memoryAgain);
  CHECK(sameMemory(memoryAgain, memory));
  return 0;
}
