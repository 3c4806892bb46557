// Reading a customization file of the largest accepted size (1 MB): the
// file's lines, the check and every value applying it takes (about 450
// look-ups). The valid lines come last, after some 137 000 other
// keys, so a look-up that walks the lines would cost the lines times the
// look-ups (seconds). Budget: 500 ms.
#include <benchmark/benchmark.h>

#include "app/customization_file.h"
#include "app/settings_files.h"

namespace {

using namespace zelvan::app;

QByteArray largestFile() {
  CustomizationState s;
  s.remoteIp = QStringLiteral("192.168.0.100");
  for (int i = 0; i < kInputCount; ++i) s.inputNames[size_t(i)] = defaultInputName(i + 1);
  for (int i = 0; i < kMemoryLabelCount; ++i) s.memoryLabels[size_t(i)] = defaultMemoryLabel(i);
  const QByteArray valid = linesToBytes(customizationLines(s));
  QByteArray filler;
  for (int i = 0; filler.size() + valid.size() + 16 < kMaxSettingsFileSize; ++i)
    filler += "k" + QByteArray::number(i, 36) + "=\r\n";
  return filler + valid;
}

void BM_CustomizationLargestFile(benchmark::State& state) {
  const QByteArray bytes = largestFile();
  for (auto _ : state) {
    const IniLines lines = IniLines::fromBytes(bytes);
    benchmark::DoNotOptimize(verifyCustomization(lines));
    const LoadedCustomization c = readCustomization(lines);
    zelvan::effects::EffectKeyMemory memory;
    readEffectMemory(lines, memory);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(memory);
  }
  state.counters["lines"] = double(IniLines::fromBytes(bytes).lines().size());
}

BENCHMARK(BM_CustomizationLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
