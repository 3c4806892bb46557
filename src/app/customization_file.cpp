/*
 * Converts customization state to and from the settings file's key=value lines. The numbered key
 * names are built once and shared by every reader and writer. customizationLines writes a fixed
 * order: version, connection, names, then effect blocks and saved values. verifyCustomization
 * checks only the version, the port text and that required keys exist. readCustomization and
 * readEffectMemory take what is present and supply defaults or fallbacks for missing values.
 */
#include "app/customization_file.h"

#include <array>
#include <tuple>
#include <type_traits>

#include "device/comports.h"
#include "panel/effects/effect_tables.h"

namespace zelvan::app {
namespace {
// Effect block numbering starts after the input-name and memory-label numbers, which share one
// sequence.
constexpr int kFirstBlockBase = kInputCount + kMemoryLabelCount;  // 23
constexpr int kBlockStride = 29;                                   // 28 keys, one number skipped
constexpr size_t kBlocks = kStoredEffectKeys.size();

// The numbered keys of the file, made once: reading and writing look up
// hundreds of them each time.
struct Keys {
  std::array<QString, kInputCount> inputNames;      // CallNameInput1..8
  std::array<QString, kMemoryLabelCount> memories;  // FrAndLo9..23
  std::array<QString, kAudioCount> audioNames;      // AUDIO1..8
  // Per stored key: its block's numeric fields and text flag, and its
  // saved-value families.
  std::array<std::array<QString, std::tuple_size_v<std::decay_t<decltype(effectBlockFields())>>>, kBlocks> block;
  std::array<QString, kBlocks> openDisabled;
  std::array<std::array<QString, std::tuple_size_v<std::decay_t<decltype(effectOldFields())>>>, kBlocks> old;
};

// Field f of block b is numbered base + 1 + f, where base is 23 + 29 * b; block 0's fields start
// at 24 and block 1's at 53.
int effectBlockBaseOf(size_t block) { return kFirstBlockBase + int(block) * kBlockStride; }

const Keys& keys() {
  // A function-local static is initialised once, on first call, and C++ makes that initialisation
  // thread-safe.
  static const Keys k = [] {
    Keys out;
    for (int i = 0; i < kInputCount; ++i) out.inputNames[size_t(i)] = QStringLiteral("CallNameInput%1").arg(i + 1);
    // Memory labels continue the input numbering: with eight inputs the first key is FrAndLo9.
    for (int i = 0; i < kMemoryLabelCount; ++i)
      out.memories[size_t(i)] = QStringLiteral("FrAndLo%1").arg(kInputCount + 1 + i);
    for (int i = 0; i < kAudioCount; ++i) out.audioNames[size_t(i)] = QStringLiteral("AUDIO%1").arg(i + 1);
    for (size_t b = 0; b < kBlocks; ++b) {
      const int base = effectBlockBaseOf(b);
      int offset = 1;
      for (size_t f = 0; f < effectBlockFields().size(); ++f)
        out.block[b][f] = QLatin1String(effectBlockFields()[f].key) + QString::number(base + offset++);
      // EFFECT_OPEN_DISABLED takes the number right after the block's last numeric field.
      out.openDisabled[b] = QStringLiteral("EFFECT_OPEN_DISABLED%1").arg(base + offset);
      for (size_t f = 0; f < effectOldFields().size(); ++f)
        out.old[b][f] = QLatin1String(effectOldFields()[f].key) + QString::number(kStoredEffectKeys[b]);
    }
    return out;
  }();
  return k;
}
}  // namespace

QString defaultInputName(int n) { return QStringLiteral("Input %1").arg(n); }

// 1 and 2 give "Frame 1" and "Frame 2", 3..10 give "Logo 1".."Logo 8", 11 gives "Frame 3"; 0 or
// anything from kMemoryLabelCount up gives "None".
QString defaultMemoryLabel(int i) {
  if (i <= 0 || i >= kMemoryLabelCount) return QStringLiteral("None");
  if (i == 1 || i == 2) return QStringLiteral("Frame %1").arg(i);
  if (i <= 10) return QStringLiteral("Logo %1").arg(i - 2);
  return QStringLiteral("Frame %1").arg(i - 8);
}

QString defaultAudioName(int n) { return QStringLiteral("Audio %1").arg(n); }
QString defaultOutputName(int n) { return QStringLiteral("Output %1").arg(n); }

int effectBlockBase(int block) { return effectBlockBaseOf(size_t(block)); }

QStringList customizationLines(const CustomizationState& s) {
  QStringList out;
  // Only a capacity hint; the list grows past 448 entries if the tables hold more.
  out.reserve(448);
  auto add = [&out](const QString& key, const QString& value) { out.append(key + QLatin1Char('=') + value); };
  add(QStringLiteral("VERSION_INI_FILE"), kCustomizationVersion);
  add(QStringLiteral("Port"), s.port);
  add(QStringLiteral("IP_ENABLE"), QString::number(s.ipEnable));
  add(QStringLiteral("REMOTE_IP"), s.remoteIp);
  add(QStringLiteral("REMOTE_PORT_ENTRY"), QString::number(s.remotePort));
  add(QStringLiteral("LOCAL_PORT_ENTRY"), QString::number(s.localPort));
  const Keys& k = keys();
  for (size_t i = 0; i < kInputCount; ++i) add(k.inputNames[i], s.inputNames[i]);
  for (size_t i = 0; i < kMemoryLabelCount; ++i) add(k.memories[i], s.memoryLabels[i]);
  add(QStringLiteral("ButtonEffect"), QString::number(s.effects.ButtonEffect()));
  for (size_t b = 0; b < kBlocks; ++b) {
    const EffectSlot& slot = s.effects.slot(kStoredEffectKeys[b]);
    for (size_t f = 0; f < effectBlockFields().size(); ++f)
      add(k.block[b][f], QString::number(slot.*effectBlockFields()[f].member));
    add(k.openDisabled[b], slot.openDisabled);
  }
  // The saved values by family, keys 1..6 then 101..106 (the stored keys' order).
  for (size_t group = 0; group < 2; ++group) {
    for (size_t f = 0; f < effectOldFields().size(); ++f) {
      for (size_t b = group * 6; b < group * 6 + 6; ++b)
        add(k.old[b][f], QString::number(s.effects.slot(kStoredEffectKeys[b]).*effectOldFields()[f].member));
    }
  }
  for (size_t i = 0; i < kAudioCount; ++i) add(k.audioNames[i], s.audioNames[i]);
  add(QStringLiteral("OUTPUT1"), s.outputNames[0]);
  add(QStringLiteral("OUTPUT2"), s.outputNames[1]);
  return out;
}

// Only the version and Port values must match exactly, and input names and memory labels must be
// non-empty. The four IP keys need only be present, even if empty; audio, output and effect keys
// are not checked.
bool verifyCustomization(const IniLines& lines) {
  if (lines.value(QStringLiteral("VERSION_INI_FILE")) != kCustomizationVersion) return false;
  const QString port = lines.value(QStringLiteral("Port"));
  bool portOk = false;
  static const auto ports = [] {
    std::array<QString, zelvan::kComPortCount> out;
    for (int n = 1; n <= zelvan::kComPortCount; ++n) out[size_t(n - 1)] = QStringLiteral("COM%1").arg(n);
    return out;
  }();
  // Port must be exactly "COM1" to "COMn" for n = kComPortCount; any other spelling fails.
  for (size_t n = 0; n < ports.size() && !portOk; ++n) portOk = port == ports[n];
  if (!portOk) return false;
  const Keys& k = keys();
  for (const QString& key : k.inputNames)
    if (lines.value(key).isEmpty()) return false;
  for (const QString& key : k.memories)
    if (lines.value(key).isEmpty()) return false;
  for (const char* key : {"REMOTE_IP", "REMOTE_PORT_ENTRY", "LOCAL_PORT_ENTRY", "IP_ENABLE"})
    if (!lines.has(QLatin1String(key))) return false;
  return true;
}

// Does not verify: missing keys leave the defaults in LoadedCustomization, and names read as empty
// text.
LoadedCustomization readCustomization(const IniLines& lines) {
  LoadedCustomization c;
  c.port = lines.value(QStringLiteral("Port"));
  const int com = zelvan::comPortNumber(c.port);
  // comPort is set only when the number is in range and formatting it back gives the same text,
  // e.g. "COM3" gives 3.
  if (com >= 1 && com <= zelvan::kComPortCount && c.port == QStringLiteral("COM%1").arg(com)) c.comPort = com;
  if (lines.has(QStringLiteral("REMOTE_IP"))) c.remoteIp = lines.value(QStringLiteral("REMOTE_IP"));
  if (lines.has(QStringLiteral("REMOTE_PORT_ENTRY")))
    c.remotePort = parseSettingsInt(lines.value(QStringLiteral("REMOTE_PORT_ENTRY")));
  if (lines.has(QStringLiteral("LOCAL_PORT_ENTRY")))
    c.localPort = parseSettingsInt(lines.value(QStringLiteral("LOCAL_PORT_ENTRY")));
  if (lines.has(QStringLiteral("IP_ENABLE"))) {
    const QString type = lines.value(QStringLiteral("IP_ENABLE"));
    // "2" gives 2, "1" gives 1, and any other text, empty included, gives 0.
    c.ipEnable = type == QLatin1String("2") ? 2 : type == QLatin1String("1") ? 1 : 0;
  }
  const Keys& k = keys();
  for (size_t i = 0; i < kInputCount; ++i) c.inputNames[i] = lines.value(k.inputNames[i]);
  for (size_t i = 0; i < kMemoryLabelCount; ++i) c.memoryLabels[i] = lines.value(k.memories[i]);
  for (size_t i = 0; i < kAudioCount; ++i) c.audioNames[i] = lines.value(k.audioNames[i]);
  // Defaults fill all eight names only when the first is empty; other empty names stay empty when
  // the first is set.
  if (c.audioNames[0].isEmpty())
    for (int n = 1; n <= kAudioCount; ++n) c.audioNames[size_t(n - 1)] = defaultAudioName(n);
  c.outputNames = {lines.value(QStringLiteral("OUTPUT1")), lines.value(QStringLiteral("OUTPUT2"))};
  // Both output names are defaulted together, and only when OUTPUT1 is empty.
  if (c.outputNames[0].isEmpty()) c.outputNames = {defaultOutputName(1), defaultOutputName(2)};
  return c;
}

void readEffectMemory(const IniLines& lines, EffectKeyMemory& memory) {
  // A missing or unparsable value gives the fallback instead of failing the read.
  auto number = [&lines](const QString& key, int32_t fallback) {
    const auto v = parseSettingsInt(lines.valueView(key));
    return v ? *v : fallback;
  };
  // Kinds, animations and options index the effect tables: a value out of
  // range is read as a missing one, and a selected key that does not exist
  // selects key 1.
  memory.setButtonEffect(zelvan::effects::sanitizeButtonEffect(number(QStringLiteral("ButtonEffect"), 0)));
  const Keys& k = keys();
  for (size_t b = 0; b < kBlocks; ++b) {
    EffectSlot& slot = memory.slot(kStoredEffectKeys[b]);
    for (size_t f = 0; f < effectBlockFields().size(); ++f)
      slot.*effectBlockFields()[f].member = number(k.block[b][f], effectBlockFields()[f].fileDefault);
    // Raw text, empty when the key is missing.
    slot.openDisabled = lines.value(k.openDisabled[b]);
  }
  // A second pass, so sanitizeSlot sees both the block fields and the saved values of each slot.
  for (size_t b = 0; b < kBlocks; ++b) {
    EffectSlot& slot = memory.slot(kStoredEffectKeys[b]);
    for (size_t f = 0; f < effectOldFields().size(); ++f)
      slot.*effectOldFields()[f].member = number(k.old[b][f], effectOldFields()[f].fileDefault);
    zelvan::effects::sanitizeSlot(slot);
  }
}

}  // namespace zelvan::app
