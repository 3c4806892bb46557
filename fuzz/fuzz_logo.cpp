// Arbitrary bytes as the logo timing file "Zelvan_LOGO.ini": checked (an
// invalid file is repaired to "Tempo=240"), read for the store estimate and
// the progress maximum, and rewritten with a learned Tempo keeping every
// other line. Every input is read in memory; one of the steps also goes
// through a real scratch directory (in /dev/shm when there is one), as the
// application reads and writes the file by directory.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/settings_files.h"
#include "fuzz_support.h"

using namespace zelvan::app;
namespace logo = zelvan::app::logo_settings;

namespace {

QTemporaryDir& scratch() { return zelvan_fuzz::scratch("fuzz_logo"); }

QString subdir(const char* name) {
  const QString path = scratch().filePath(QLatin1String(name));
  QDir().mkpath(path);
  return path;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

uint32_t mix(uint32_t h, uint8_t b) { return (h ^ b) * 16777619u; }

void writeGiven(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString given = subdir("given");
  static const QString repair = subdir("repair");
  static const QString learned = subdir("learned");
  static const QString repairFile = QDir(repair).filePath(logo::kFileName);
  static const QString givenFile = QDir(given).filePath(logo::kFileName);
  static const QString learnedFile = QDir(learned).filePath(logo::kFileName);
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const IniLines lines = IniLines::fromBytes(bytes);
  // The lines come back unchanged through the writer's bytes.
  CHECK(IniLines::fromBytes(linesToBytes(lines.lines())).lines() == lines.lines());

  // A Tempo above 0 is valid.
  const auto tempo = parseSettingsInt(lines.value(QStringLiteral("Tempo")));
  const bool valid = tempo && *tempo > 0;

  // Estimates for a few memory sizes, among them the largest the device reports.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = mix(h, data[i]);
  const uint32_t sizes[][2] = {{0, 0}, {1920, 1080}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {h, h >> 7}};
  const QString flag = lines.value(QStringLiteral("TempsDoublerEDSEBLMODE2"));
  int64_t maxima[std::size(sizes)][4];
  for (size_t i = 0; i < std::size(sizes); ++i) {
    const int64_t e = logo::estimateSeconds(lines, sizes[i][0], sizes[i][1]);
    if (valid) CHECK(e >= 1 && e <= INT32_MAX && e == logo::storeEstimate(sizes[i][0], sizes[i][1], *tempo));
    else CHECK(e == logo::kDefaultTempo);
    for (int mode = 0; mode < 4; ++mode) {
      const int64_t m = logo::progressMaximum(e, mode & 1, mode & 2, flag);
      CHECK(m == e * 4 || m == e / 4 || m == e);
      CHECK(m >= 0);
      maxima[i][mode] = m;
    }
  }
  const auto learnedTempo = logo::learnedTempo(int64_t(h % 100000), sizes[3][0] | 1, sizes[3][1] | 1);
  CHECK(learnedTempo.has_value());

  // Through the files in their directories, as the application reads and
  // writes them: one of three steps per input, as its hash chooses (every
  // input above went through the same reading in memory).
  switch ((h >> 8) % 3) {
    case 0:  // Checking: anything but a valid Tempo rewrites the file.
      QFile::remove(repairFile);
      CHECK(logo::verify(lines, repair) == valid);
      CHECK(QFile::exists(repairFile) == !valid);
      if (!valid) CHECK(readAll(repairFile) == "Tempo=240\r\n");
      break;
    case 1: {  // Reading for a store: the lines, the flag, one size in one mode.
      writeGiven(givenFile, bytes);
      CHECK(logo::readOrCreate(given, false).lines() == lines.lines());
      CHECK(logo::doublerFlag(given) == flag);
      const size_t i = h % std::size(sizes);
      const int mode = int(h >> 4) % 4;
      CHECK(logo::estimateFromFile(given, sizes[i][0], sizes[i][1], mode & 1, mode & 2) == maxima[i][mode]);
      break;
    }
    default: {  // Learning: Tempo and the flag are replaced or added, every other line kept.
      writeGiven(givenFile, bytes);
      const bool lmode2 = h & 1;
      CHECK(logo::saveLearned(given, learned, *learnedTempo, lmode2));
      IniLines expected = lines;
      expected.set(QStringLiteral("Tempo"), QString::number(*learnedTempo));
      expected.set(QStringLiteral("TempsDoublerEDSEBLMODE2"), lmode2 ? QStringLiteral("True") : QStringLiteral("False"));
      const auto written = IniLines::readFile(learnedFile);
      CHECK(written && written->lines() == expected.lines());
      CHECK(written->value(QStringLiteral("Tempo")) == QString::number(*learnedTempo));
    }
  }
  return 0;
}
