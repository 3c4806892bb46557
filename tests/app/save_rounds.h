// What one round of the save writer writes: the customization file, the
// logo timing file and a device snapshot, each with contents that tell the
// round apart, through the application's own writers. The crash test
// rebuilds the same contents to compare a file after a kill with them.
#pragma once

#include <QDir>
#include <QString>

#include "app/customization_file.h"
#include "app/settings_files.h"
#include "device/catalogue.h"
#include "device/zelvan_d.h"

namespace save_rounds {

inline const QString kCustomization = QStringLiteral("Zelvan_USR.ini");
inline const QString kSnapshot = QStringLiteral("state.cfg");

inline zelvan::app::CustomizationState customizationFor(int round) {
  zelvan::app::CustomizationState s;
  s.ipEnable = round % 3;
  s.remoteIp = QStringLiteral("10.0.%1.%2").arg(round / 250 % 250).arg(round % 250);
  s.remotePort = round;
  s.localPort = 20000 + round % 1000;
  for (int i = 0; i < zelvan::app::kInputCount; ++i) s.inputNames[size_t(i)] = QStringLiteral("In %1/%2").arg(round).arg(i);
  for (int i = 0; i < zelvan::app::kMemoryLabelCount; ++i)
    s.memoryLabels[size_t(i)] = QStringLiteral("Mem %1/%2").arg(round).arg(i);
  for (int i = 0; i < zelvan::app::kAudioCount; ++i) s.audioNames[size_t(i)] = QStringLiteral("Au %1/%2").arg(round).arg(i);
  s.outputNames = {QStringLiteral("Out A %1").arg(round), QStringLiteral("Out B %1").arg(round)};
  return s;
}

inline int64_t tempoFor(int round) { return 1000 + round; }
inline bool doublerFor(int round) { return round % 2 == 1; }

// The link whose snapshot belongs to the round: one register holds the round.
inline void prepareLink(TZelvan_d& link, int round) { link.StoreReceived(zelvan::Reg::BCFRED, uint32_t(round)); }

// Writes the round's three files into `dir` in a fixed order; false when
// one of the writes fails.
inline bool writeRound(const QString& dir, TZelvan_d& link, int round) {
  const QDir d(dir);
  if (!zelvan::app::writeLinesAtomically(d.filePath(kCustomization),
                                         zelvan::app::customizationLines(customizationFor(round))))
    return false;
  if (!zelvan::app::logo_settings::saveLearned(dir, dir, tempoFor(round), doublerFor(round))) return false;
  prepareLink(link, round);
  return link.setPropertyVarSaveMiniConfigToFile(d.filePath(kSnapshot));
}

}  // namespace save_rounds
