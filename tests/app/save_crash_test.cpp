// The saves survive a crash: a writer process (save_writer) rewrites the
// customization file, the logo timing file and a snapshot round after
// round and is killed with SIGKILL at random moments, many times. After
// every kill each file must be exactly one complete round's contents,
// readable by the application's own readers, and no temporary file may
// pile up beside them.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <thread>

#include "device/atomicfile.h"
#include "save_rounds.h"
#include "tools/debug_settings.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray customizationBytes(int round) {
  return zelvan::app::linesToBytes(zelvan::app::customizationLines(save_rounds::customizationFor(round)));
}

QByteArray snapshotBytes(int round) {
  TZelvan_d link;
  save_rounds::prepareLink(link, round);
  return link.SnapshotText();
}

QByteArray logoBytes(int round) {
  return zelvan::app::linesToBytes({QStringLiteral("Tempo=%1").arg(save_rounds::tempoFor(round)),
                                    QStringLiteral("TempsDoublerEDSEBLMODE2=%1")
                                        .arg(save_rounds::doublerFor(round) ? QStringLiteral("True")
                                                                            : QStringLiteral("False"))});
}

// The round each file was last seen at. Files are written in a fixed
// order, so after a kill the logo timing file and the snapshot may lag
// behind the customization file by the rounds a writer was killed in.
struct Seen {
  int customization = 0, logo = 0, snapshot = 0;
};

// The round in [from, to] whose contents `make` gives byte for byte, or -1.
template <class Make>
int roundOf(const QByteArray& bytes, int from, int to, Make make) {
  for (int r = to; r >= from; --r)
    if (bytes == make(r)) return r;
  return -1;
}

// Checks the three files after a kill and moves `seen` on.
void checkFiles(const QString& dir, const QString& repairDir, Seen& seen) {
  const QDir d(dir);
  using namespace zelvan::app;
  // Customization: accepted by the check the application applies before
  // loading, and byte for byte one round's file, not an older one.
  const QByteArray custom = readAll(d.filePath(save_rounds::kCustomization));
  const IniLines customLines = IniLines::fromBytes(custom);
  EXPECT_TRUE(verifyCustomization(customLines)) << "a customization file the application refuses";
  const LoadedCustomization loaded = readCustomization(customLines);
  const int round = loaded.remotePort.value_or(-1);
  EXPECT_GE(round, seen.customization) << "the customization file went back in time";
  EXPECT_EQ(custom, customizationBytes(round)) << "the customization file is not one round's whole file";
  EXPECT_EQ(loaded.inputNames[7], QStringLiteral("In %1/7").arg(round));

  // Logo timing: readable, its Tempo accepted, one round's whole file.
  const auto logo = IniLines::readFile(d.filePath(logo_settings::kFileName));
  ASSERT_TRUE(logo.has_value());
  EXPECT_TRUE(logo_settings::verify(*logo, repairDir)) << "the logo timing file lost its Tempo";
  const QByteArray logoFile = readAll(d.filePath(logo_settings::kFileName));
  const int logoRound = roundOf(logoFile, seen.logo, round, logoBytes);
  EXPECT_GE(logoRound, 0) << "a partial logo timing file: " << logoFile.constData();

  // Snapshot: one round's whole text, which the replay then takes up.
  const QByteArray snap = readAll(d.filePath(save_rounds::kSnapshot));
  const int snapRound = roundOf(snap, seen.snapshot, logoRound, snapshotBytes);
  EXPECT_GE(snapRound, 0) << "a partial snapshot of " << snap.size() << " bytes";
  TZelvan_d reader;
  reader.setPropertyVarLoadMiniConfigToFile(d.filePath(save_rounds::kSnapshot));
  EXPECT_TRUE(reader.SnapshotLoadInProgress()) << "the snapshot cannot be replayed";
  seen = {round, logoRound, snapRound};
}

// Dates every file other than the three saved ones a minute back, as if
// the crash that left it were long past; returns how many there were.
int makeTemporariesOld(const QString& dir) {
  int n = 0;
  const QStringList saved{save_rounds::kCustomization, zelvan::app::logo_settings::kFileName, save_rounds::kSnapshot};
  for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (saved.contains(e.fileName())) continue;
    QFile f(e.filePath());
    if (f.open(QIODevice::ReadWrite))
      f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime);
    ++n;
  }
  return n;
}

TEST(SaveCrash, KilledWritersLeaveWholeFilesAndNoTemporaries) {
  QTemporaryDir dir, repair;
  ASSERT_TRUE(dir.isValid() && repair.isValid());
  // Round 0 is written here first, so every file exists before the first kill.
  {
    TZelvan_d link;
    ASSERT_TRUE(save_rounds::writeRound(dir.path(), link, 0));
  }
  Seen seen;
  int kills = 0, strays = 0;
  QElapsedTimer clock;
  clock.start();
  // At least 40 kills, and as many more as fit in about six seconds.
  while (kills < 40 || (clock.elapsed() < 6000 && kills < 400)) {
    QProcess writer;
    writer.start(QStringLiteral(ZELVAN_SAVE_WRITER_PATH), {dir.path(), QString::number(seen.customization + 1)});
    ASSERT_TRUE(writer.waitForStarted(5000)) << writer.errorString().toStdString();
    ASSERT_TRUE(writer.waitForReadyRead(5000)) << "the writer never started writing";
    // Mostly within the first round's writes; one kill in eight a few
    // rounds in, so whole rounds are seen to replace each other too.
    const int maxDelayUs = kills % 8 == 7 ? 40000 : 5000;
    std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(maxDelayUs)));
    ASSERT_EQ(::kill(pid_t(writer.processId()), SIGKILL), 0);
    ASSERT_TRUE(writer.waitForFinished(5000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer stopped on its own (a failed save)";
    ++kills;
    checkFiles(dir.path(), repair.path(), seen);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kills;
    // A killed save may leave its temporary, at most one per file; the
    // next save of the same file removes the old ones, so they never pile
    // up. They are made old at once here rather than waiting seconds.
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    ASSERT_LE(entries.size(), 6) << entries.join(QLatin1Char(' ')).toStdString();
    strays += makeTemporariesOld(dir.path());
  }
  // One more round of saves clears every temporary a crash left.
  {
    TZelvan_d link;
    ASSERT_TRUE(save_rounds::writeRound(dir.path(), link, seen.customization + 1));
  }
  const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  EXPECT_EQ(left.size(), 3) << left.join(QLatin1Char(' ')).toStdString();
  RecordProperty("temporaries_left_by_kills", strays);
  // The kills really landed among the writes, not only before the first.
  EXPECT_GT(seen.customization, kills / 10) << seen.customization << " rounds begun in " << kills << " kills";
  EXPECT_GT(seen.snapshot, 0) << "no round was ever completed";
  std::printf("%d kills, %d rounds begun, %d completed, %d temporaries left by kills\n", kills, seen.customization,
              seen.snapshot, strays);
  RecordProperty("kills", kills);
  RecordProperty("rounds", seen.customization);
}

}  // namespace

namespace {

void touchFile(const QString& path, int ageSeconds) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("partial");
  f.flush();
  f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

// Files beside a saved file that only look like a save's temporaries are
// the operator's (backups, copies): every kind of save leaves them alone and
// removes only its own old temporaries.
TEST(SaveCrash, EverySaveRemovesOnlyItsOwnOldTemporaries) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir d(dir.path());
  using zelvan::atomicTemporaryPrefix;
  const QStringList targets{QStringLiteral("Zelvan_USR.ini"), QStringLiteral("Zelvan_LOGO.ini"),
                            QStringLiteral("Option.ini"), QStringLiteral("show.USR.Zelvan"),
                            QStringLiteral("debug Zelvan.ini")};
  QStringList kept, removed;
  for (const QString& t : targets) {
    for (const QString& name : {t + QStringLiteral(".backup"), t + QStringLiteral(".orig12"), t + QStringLiteral(".Ab3xZ9"),
                                QLatin1Char('.') + t + QStringLiteral(".Ab3xZ9"), atomicTemporaryPrefix(t) + QStringLiteral("Ab3xZ"),
                                atomicTemporaryPrefix(t) + QStringLiteral("Ab3xZ9x")}) {
      touchFile(d.filePath(name), 60);
      kept << name;
    }
    touchFile(d.filePath(atomicTemporaryPrefix(t) + QStringLiteral("Qw12er")), 0);  // a save under way
    kept << atomicTemporaryPrefix(t) + QStringLiteral("Qw12er");
    touchFile(d.filePath(atomicTemporaryPrefix(t) + QStringLiteral("Ab3xZ9")), 60);  // left by a crash
    removed << atomicTemporaryPrefix(t) + QStringLiteral("Ab3xZ9");
  }
  using namespace zelvan::app;
  ASSERT_TRUE(writeLinesAtomically(d.filePath(targets[0]), {QStringLiteral("a=1")}));
  ASSERT_TRUE(writeLinesAtomically(d.filePath(targets[1]), {QStringLiteral("Tempo=240")}));
  ASSERT_TRUE(writeLinesAtomically(d.filePath(targets[2]), {QStringLiteral("COM1=/dev/ttyUSB0")}));
  TZelvan_d link;
  ASSERT_TRUE(link.setPropertyVarSaveMiniConfigToFile(d.filePath(targets[3])));
  ASSERT_TRUE(zelvan::debugconsole::saveButtonSettings(d.filePath(targets[4]), {}));

  const QStringList left = d.entryList(QDir::Files | QDir::Hidden);
  for (const QString& name : kept) EXPECT_TRUE(left.contains(name)) << "removed " << name.toStdString();
  for (const QString& name : removed) EXPECT_FALSE(left.contains(name)) << "kept " << name.toStdString();
  EXPECT_EQ(left.size(), kept.size() + targets.size()) << left.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(readAll(d.filePath(targets[0])), "a=1\r\n");
}

}  // namespace
