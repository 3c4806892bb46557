// Debug console: the command buttons' settings file, script transfer and
// Force Connect.
#include "debug_console_test_support.h"

#include <sys/stat.h>

using namespace debug_console_test;

namespace {


// The file sits in the test directory under a fixed name and is written when the window closes.
// Each button is saved as a desc/adon pair, in button order, and each line ends in CR LF, which is
// why every line split on '\n' keeps a trailing '\r'. A button that was never programmed is saved
// with the default caption and an empty command.
TEST_F(DebugConsoleTest, SettingsFileRoundTrip) {
  make();
  const QString path = dir.filePath(QStringLiteral("debug Zelvan remote control.ini"));
  EXPECT_EQ(form->settingsFilePath(), path);
  form->setCommandButton(1, QStringLiteral("Query all"), QStringLiteral("#"));
  form->setCommandButton(26, QStringLiteral("Dévelop"), QStringLiteral("5H3V"));
  form->show();
  form->close();  // closing writes the file
  ASSERT_TRUE(QFile::exists(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  EXPECT_EQ(lines[0], QByteArray("desc1=Query all\r"));
  EXPECT_EQ(lines[1], QByteArray("adon1=#\r"));
  EXPECT_EQ(lines[2], QByteArray("desc2=..@..> Click\r"));
  EXPECT_EQ(lines[3], QByteArray("adon2=\r"));
  // Only one file in the directory means the save left nothing beside the settings file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no temporary file left

  // The console is built again, so every value checked below comes from reading the file back. The
  // non-ASCII caption of button 26 survives the trip, and its command appears as the button's
  // tooltip.
  form.reset();
  make();
  EXPECT_EQ(form->commandCaption(1), QStringLiteral("Query all"));
  EXPECT_EQ(form->commandText(1), QStringLiteral("#"));
  EXPECT_EQ(form->commandCaption(26), QStringLiteral("Dévelop"));
  EXPECT_EQ(child<QPushButton>("BitBtn_ADBG_26")->toolTip(), QStringLiteral("5H3V"));
  EXPECT_EQ(form->commandCaption(2), QStringLiteral("..@..> Click"));
}

TEST_F(DebugConsoleTest, HostileSettingsFilesGiveTheDefaults) {
  const QString name = QStringLiteral("debug Zelvan remote control.ini");
  // Truncated, with junk lines, out-of-range keys, control characters and a Latin-1 text.
  writeFile(name,
            "desc3=Gamma\r\nnonsense\r\n=x\r\ndesc0=zero\r\ndesc27=far\r\nadon3=1\x01"
            "2\tV\r\n"
            "desc3=second\r\ndesc5=caf\xe9\r\nadon5=5H\r\nadon7=7");
  // Traced through the file: the nonsense line, the line with an empty key, and keys outside 1..26
  // (desc0, desc27) are skipped. The first desc3 wins over the later one. \x01 and the tab are
  // dropped from the adon3 value, giving "12V". The byte \xe9 is read as Latin-1, giving "café".
  // The final adon7 line is read even though it has no line end. None of this writes to the log.
  make();
  EXPECT_EQ(form->commandCaption(3), QStringLiteral("Gamma"));
  EXPECT_EQ(form->commandText(3), QStringLiteral("12V"));
  EXPECT_EQ(form->commandCaption(5), QStringLiteral("café"));
  EXPECT_EQ(form->commandText(5), QStringLiteral("5H"));
  EXPECT_EQ(form->commandText(7), QStringLiteral("7"));
  EXPECT_EQ(form->commandCaption(1), QStringLiteral("..@..> Click"));
  EXPECT_TRUE(logLines().isEmpty());

  // A binary file: defaults, and the log says why.
  form.reset();
  // A NUL byte marks the file as binary. Every button keeps its default, and exactly one log line
  // gives the reason.
  writeFile(name, QByteArray("desc1=x\r\n\0\0\0\x7f", 13));
  make();
  EXPECT_EQ(form->commandCaption(1), QStringLiteral("..@..> Click"));
  ASSERT_EQ(logLines().size(), 1);
  EXPECT_TRUE(logLines().first().contains(QStringLiteral("texte")));

  // An oversized file: defaults.
  form.reset();
  // The first line plus kMaxSettingsFileSize bytes is more than the size limit, so the whole file
  // is ignored and one log line is written.
  writeFile(name, "desc1=big\r\n" + QByteArray(int(kMaxSettingsFileSize), 'a'));
  make();
  EXPECT_EQ(form->commandCaption(1), QStringLiteral("..@..> Click"));
  EXPECT_EQ(logLines().size(), 1);

  // Very long values are cut.
  form.reset();
  // Values of 5000 and 9000 characters are cut to exactly the caption and command bounds; they are
  // not refused.
  writeFile(name, "desc1=" + QByteArray(5000, 'c') + "\r\nadon1=" + QByteArray(9000, 'd') + "\r\n");
  make();
  EXPECT_EQ(form->commandCaption(1).size(), kMaxCaptionLength);
  EXPECT_EQ(form->commandText(1).size(), kMaxCommandLength);
}

// The target directory does not exist, so SaveSettings returns false and one error dialog is
// shown.
TEST_F(DebugConsoleTest, UnwritableSettingsFileIsReported) {
  make();
  zelvan::ui::ScriptedDialogs dialogs;
  form->setSettingsFilePath(dir.filePath(QStringLiteral("missing-dir/debug.ini")));
  EXPECT_FALSE(form->SaveSettings());
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.shown[0].kind, zelvan::ui::MessageKind::Error);
}

// --------------------------------------------------------- script transfer

TEST_F(DebugConsoleTest, ShortFirstLineSendsOneLinePerTick) {
  // The first line "5H" is short, so the transfer runs in line mode. The delay is the pace bar's
  // value plus 30: 100 gives 130, and 500 gives 530 further down. The pace bar is locked while a
  // file is being sent. The file dialog's filter names *.txt, and the window title becomes "DEBUG"
  // plus two spaces plus the path.
  attachSink();
  make();
  zelvan::ui::ScriptedDialogs dialogs;
  writeFile(QStringLiteral("s.txt"), "5H\r\n3V\n\nEND1\n");
  dialogs.fileAnswers = {dir.filePath(QStringLiteral("s.txt"))};
  auto* bar = child<QScrollBar>("ScrollBar_duration");
  bar->setValue(100);
  form->Envoyerunfichiertexte1Click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("*.txt")));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("DEBUG  ") + dir.filePath(QStringLiteral("s.txt")));
  EXPECT_TRUE(form->scriptRunning());
  EXPECT_TRUE(form->scriptLineMode());
  EXPECT_EQ(form->scriptDelay(), 130);
  EXPECT_FALSE(bar->isEnabled());

  // Driven tick by tick: one line each, without terminator.
  form->Timer_transfertTimer();
  form->Timer_transfertTimer();
  ASSERT_TRUE(sink.waitForCount(2));
  EXPECT_EQ(sink.datagrams(), QList<QByteArray>({"5H", "3V"}));
  // The empty line uses up a tick, so four ticks give only three datagrams.
  form->Timer_transfertTimer();  // the empty line sends nothing
  form->Timer_transfertTimer();
  ASSERT_TRUE(sink.waitForCount(3));
  EXPECT_EQ(sink.datagrams().last(), QByteArray("END1"));
  EXPECT_TRUE(form->scriptRunning());
  // The fifth tick finds the file exhausted. That ends the transfer and unlocks the pace bar.
  form->Timer_transfertTimer();  // nothing left
  EXPECT_FALSE(form->scriptRunning());
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A first line of 12 characters makes the reader choose character mode. With a pace scale of 1 the
// delay is 10 and the interval 1 ms. Each datagram holds one byte. "\n" becomes "\r\n", and the
// last line, which has no ending, gets "\r\n" too.
TEST_F(DebugConsoleTest, LongFirstLineSendsOneCharacterPerTickAtTheScaledPace) {
  attachSink();
  make();
  writeFile(QStringLiteral("c.txt"), "0123456789AB\nZ");
  form->setPaceScale(1);
  ASSERT_TRUE(form->startScript(dir.filePath(QStringLiteral("c.txt"))));
  EXPECT_FALSE(form->scriptLineMode());
  EXPECT_EQ(form->scriptDelay(), 10);
  EXPECT_EQ(form->scriptInterval(), 1);
  ASSERT_TRUE(pumpUntil([&] { return !form->scriptRunning(); }));
  QByteArray joined;
  const auto got = sink.settle();
  for (const QByteArray& d : got) {
    EXPECT_EQ(d.size(), 1);
    joined += d;
  }
  EXPECT_EQ(joined, QByteArray("0123456789AB\r\nZ\r\n"));
}

TEST_F(DebugConsoleTest, StopEndsTheTransferAndUnlocksThePace) {
  attachSink();
  make();
  QByteArray many;
  for (int i = 0; i < 200; ++i) many += "1H\n";
  writeFile(QStringLiteral("long.txt"), many);
  ASSERT_TRUE(form->startScript(dir.filePath(QStringLiteral("long.txt"))));
  auto* bar = child<QScrollBar>("ScrollBar_duration");
  EXPECT_FALSE(bar->isEnabled());
  // One tick before Stop sends the first "1H". That explains the single datagram counted below.
  form->Timer_transfertTimer();
  form->findChild<QAction*>(QStringLiteral("Stop1"))->trigger();
  EXPECT_FALSE(form->scriptRunning());
  EXPECT_TRUE(bar->isEnabled());
  form->Timer_transfertTimer();  // a late tick after Stop sends nothing
  EXPECT_EQ(sink.settle().size(), 1);
  // Moving the pace while the file is loaded re-applies the rule of its mode.
  bar->setValue(500);
  EXPECT_EQ(form->scriptDelay(), 530);
  EXPECT_EQ(child<QLabel>("Label_duration")->text(), QStringLiteral("500"));
}

TEST_F(DebugConsoleTest, ClosingTheWindowLeavesTheScriptRunning) {
  attachSink();
  make();
  writeFile(QStringLiteral("run.txt"), "1H\n2H\n3H\n");
  form->show();
  ASSERT_TRUE(form->startScript(dir.filePath(QStringLiteral("run.txt"))));
  form->Timer_transfertTimer();
  form->close();  // writes the settings file, but only the end or Stop ends a transfer
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("debug Zelvan remote control.ini"))));
  EXPECT_TRUE(form->scriptRunning());
  EXPECT_FALSE(child<QScrollBar>("ScrollBar_duration")->isEnabled());
  form->Timer_transfertTimer();
  form->Timer_transfertTimer();
  ASSERT_TRUE(sink.waitForCount(3));
  EXPECT_EQ(sink.datagrams(), QList<QByteArray>({"1H", "2H", "3H"}));
  form->Timer_transfertTimer();
  EXPECT_FALSE(form->scriptRunning());
  EXPECT_TRUE(child<QScrollBar>("ScrollBar_duration")->isEnabled());
}

// Three refusals, one message each: an empty file, NUL bytes among the first bytes, and a missing
// file. No transfer starts and the pace bar stays unlocked.
TEST_F(DebugConsoleTest, HostileScriptFilesAreRefusedWithAMessage) {
  make();
  zelvan::ui::ScriptedDialogs dialogs;
  writeFile(QStringLiteral("empty.txt"), "");
  writeFile(QStringLiteral("bin.txt"), QByteArray("5H\0\x01\x02", 5));
  EXPECT_FALSE(form->startScript(dir.filePath(QStringLiteral("empty.txt"))));
  EXPECT_FALSE(form->startScript(dir.filePath(QStringLiteral("bin.txt"))));
  EXPECT_FALSE(form->startScript(dir.filePath(QStringLiteral("nowhere.txt"))));
  EXPECT_EQ(dialogs.messages().size(), 3);
  EXPECT_FALSE(form->scriptRunning());
  EXPECT_TRUE(child<QScrollBar>("ScrollBar_duration")->isEnabled());

  // NUL bytes further on stop the transfer with a message.
  QByteArray late = QByteArray("5H\n") + QByteArray(200 * 1024, 'a') + QByteArray(1, '\0');
  writeFile(QStringLiteral("late.txt"), late);
  // The first read sees only "5H" and 'a' bytes, so the file is accepted. The NUL is met only
  // while sending, and that stops the transfer and adds a fourth message. The loop is bounded at
  // 1000 ticks so the test always ends.
  ASSERT_TRUE(form->startScript(dir.filePath(QStringLiteral("late.txt"))));
  for (int i = 0; i < 1000 && form->scriptRunning(); ++i) form->Timer_transfertTimer();
  EXPECT_FALSE(form->scriptRunning());
  EXPECT_EQ(dialogs.messages().size(), 4);
}

// In line mode every line goes out whole, one per tick, however long (up
// to the bound, where the transfer stops with a reason instead).
TEST(DebugScriptReader, SendsEachLineWholeUpToTheBound) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.txt"));
  // The long line is about 3 KiB and still goes out whole. A lone '\r' also ends a line
  // ("2V\r3V"). tooLong is one byte over kMaxLine, so the reader stops at it, "4V" is never
  // returned, and the error names the file.
  const QByteArray longLine(3 * 1024 + 17, 'x'), tooLong(ScriptReader::kMaxLine + 1, 'y');
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1H\r\n" + longLine + "\r\n2V\r3V\n" + tooLong + "\n4V");
  }
  ScriptReader r(4096);
  ASSERT_TRUE(r.open(path));
  EXPECT_EQ(r.mode(), ScriptReader::Mode::Lines);
  QList<QByteArray> pieces;
  QByteArray p;
  while (r.next(&p)) pieces << p;
  EXPECT_EQ(pieces, (QList<QByteArray>{"1H", longLine, "2V", "3V"}));
  EXPECT_TRUE(r.error().contains(QStringLiteral("big.txt"))) << r.error().toStdString();
}

// A refused file says why: the reason outlives the closing of the file, in
// every piece size (a NUL among the first bytes read, or later).
TEST(DebugScriptReader, RefusedFilesKeepTheirReason) {
  // Each reader is reused for the empty, missing and binary files, so every open starts fresh.
  QTemporaryDir dir;
  auto write = [&](const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  };
  const QString empty = write("empty.txt", QByteArray());
  const QString binary = write("bin.txt", "5H\r\n" + QByteArray(20, 'a') + QByteArray("\0\x01", 2));
  for (const qint64 chunk : {qint64(1), qint64(3), ScriptReader::kDefaultChunk}) {
    SCOPED_TRACE(chunk);
    ScriptReader r(chunk);
    EXPECT_FALSE(r.open(empty));
    EXPECT_TRUE(r.error().contains(QStringLiteral("vide"))) << r.error().toStdString();
    EXPECT_FALSE(r.isOpen());
    EXPECT_FALSE(r.open(dir.filePath(QStringLiteral("nowhere.txt"))));
    EXPECT_FALSE(r.error().isEmpty());
    // Small pieces reach the NUL only after the mode is chosen: the first
    // line goes out, then the reader stops with the reason.
    QByteArray piece;
    const bool opened = r.open(binary);
    // The binary file holds "5H\r\n", 20 'a' bytes and then a NUL. When the first read is small
    // enough to choose the mode before reaching the NUL, open succeeds: the first line goes out
    // and the next call fails. Otherwise open itself fails. The reason is the same in both cases.
    EXPECT_EQ(opened, chunk < ScriptReader::kLineModeLimit + 2);
    if (opened) {
      EXPECT_TRUE(r.next(&piece));
      EXPECT_EQ(piece, QByteArray("5H"));
      EXPECT_FALSE(r.next(&piece));
    }
    EXPECT_TRUE(r.error().contains(QStringLiteral("pas un fichier texte"))) << r.error().toStdString();
  }
  // A named pipe is refused without being opened (opening it would wait for
  // a writer), and so is the button settings file in its place.
  const QString fifo = dir.filePath(QStringLiteral("script.fifo"));
  // mkfifo makes a named pipe at that path.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ScriptReader r;
  EXPECT_FALSE(r.open(fifo));
  EXPECT_TRUE(r.error().contains(QStringLiteral("pas un fichier ordinaire"))) << r.error().toStdString();
  // loadButtonSettings rejects the same pipe and reports a non-empty reason.
  ButtonSettings settings;
  QString why;
  EXPECT_EQ(loadButtonSettings(fifo, settings, &why), LoadResult::Rejected);
  EXPECT_FALSE(why.isEmpty());
}

// The first line of 12 letters selects character mode. A lone '\r', a lone '\n', an empty line and
// "\r\n" each come out as "\r\n". So "L\rm" gives "L\r\nm", and "\n\n" gives two "\r\n".
TEST(DebugScriptReader, CharacterModeEndsEveryLineWithCrLf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("c.txt"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ABCDEFGHIJKL\rm\n\nn\r\n");
  }
  ScriptReader r;
  ASSERT_TRUE(r.open(path));
  EXPECT_EQ(r.mode(), ScriptReader::Mode::Characters);
  QByteArray all;
  QByteArray p;
  while (r.next(&p)) {
    ASSERT_EQ(p.size(), 1);
    all += p;
  }
  EXPECT_EQ(all, QByteArray("ABCDEFGHIJKL\r\nm\r\n\r\nn\r\n"));
}

// ------------------------------------------------------------ Force Connect

TEST_F(DebugConsoleTest, ForceConnectMenuSwitchesTheLink) {
  make();
  // A time scale of 1 makes the link's connection attempts quick enough for pumpUntil.
  link->setSupervisorTimeScale(1);
  auto* on = form->findChild<QAction*>(QStringLiteral("On1"));
  auto* off = form->findChild<QAction*>(QStringLiteral("Off1"));
  ASSERT_NE(on, nullptr);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("ForceConnect1"))->text(),
            QStringLiteral("Force Connect"));
  // Opening the Force Connect menu sets the On/Off check marks from link->ForceConn(). At first it
  // is off.
  form->ForceConnect1Click();
  EXPECT_TRUE(off->isChecked());
  EXPECT_FALSE(on->isChecked());

  on->trigger();
  EXPECT_TRUE(link->ForceConn());
  ASSERT_TRUE(pumpUntil([&] { return link->Connected(); }));
  off->setChecked(true);  // what the menu shows is re-read when it opens
  form->ForceConnect1Click();
  EXPECT_TRUE(on->isChecked());

  off->trigger();
  EXPECT_FALSE(link->ForceConn());
  form->ForceConnect1Click();
  EXPECT_TRUE(off->isChecked());
}

}  // namespace
