// The simulator's command line.
#include <gtest/gtest.h>

#include "device/catalogue.h"
#include "sim/sim_options.h"

using zsim::ParseOutcome;
using zsim::SimSettings;

namespace {
// Puts a program name in front of the options, so the list reads like a full command line, and
// hands the message back only when the caller asks for it; parse({}, s) therefore checks the bare
// program.
ParseOutcome parse(QStringList args, SimSettings& s, QString* msg = nullptr) {
  args.prepend(QStringLiteral("zelvan-sim"));
  QString m;
  const auto r = zsim::parseSimArguments(args, s, &m);
  if (msg) *msg = m;
  return r;
}
}  // namespace

// With no options, TCP and UDP both serve port 10500 on loopback, with option mask 0x1FFF, model
// 36, time scale 100 percent and no fault of any kind.
TEST(SimOptions, DefaultsServeLoopbackOnTheDevicePort) {
  SimSettings s;
  ASSERT_EQ(parse({}, s), ParseOutcome::Run);
  EXPECT_EQ(s.tcpPort, 10500);
  EXPECT_EQ(s.udpPort, 10500);
  EXPECT_FALSE(s.serial);
  EXPECT_EQ(s.bind, QHostAddress(QHostAddress::LocalHost));
  EXPECT_EQ(s.device.model, 36u);
  EXPECT_EQ(s.device.options, 0x1FFFu);
  EXPECT_EQ(s.timeScalePercent, 100);
  EXPECT_FALSE(s.faults.any());
}

// One parse with every option at once, so that no option overwrites or resets another's field.
TEST(SimOptions, EveryOptionIsRead) {
  SimSettings s;
  ASSERT_EQ(parse({"--tcp", "0", "--udp", "off", "--serial", "--bind", "0.0.0.0", "--model", "27", "--opt", "0x80",
                   "--seed", "99", "--log", "/tmp/x.log", "--time-scale", "5", "--drop", "0.25", "--delay", "30",
                   "--garbage", "0.5", "--mute-after", "12", "--mute-for", "1.5", "--refuse", "--store-ms-per-64k",
                   "2400", "--flash-error", "3"},
                  s),
            ParseOutcome::Run);
  EXPECT_EQ(s.tcpPort, 0);
  EXPECT_EQ(s.udpPort, -1);
  EXPECT_TRUE(s.serial);
  EXPECT_EQ(s.bind, QHostAddress(QHostAddress::AnyIPv4));
  EXPECT_EQ(s.device.model, 27u);
  EXPECT_EQ(s.device.options, 0x80u);
  EXPECT_EQ(s.seed, 99u);
  EXPECT_EQ(s.logPath, QStringLiteral("/tmp/x.log"));
  EXPECT_EQ(s.timeScalePercent, 5);
  EXPECT_DOUBLE_EQ(s.faults.dropProbability, 0.25);
  EXPECT_EQ(s.faults.delayMs, 30);
  EXPECT_DOUBLE_EQ(s.faults.garbageProbability, 0.5);
  EXPECT_EQ(s.faults.muteAfter, 12u);
  // --mute-for is read in seconds and kept in milliseconds: 1.5 becomes 1500.
  EXPECT_EQ(s.faults.muteForMs, 1500);
  EXPECT_TRUE(s.faults.refuseTcp);
  EXPECT_EQ(s.device.storeMsPer64KiB, 2400);
  EXPECT_EQ(s.device.flashErrorStore, 3);
}

// Each list must fail on its own, each with a reason: out-of-range or unreadable numbers, a bad
// address, both ports off at once, an unknown option and a stray word.
TEST(SimOptions, BadValuesAreRefusedWithAReason) {
  const QStringList bad[] = {
      {"--tcp", "70000"}, {"--udp", "x"},          {"--drop", "1.5"},       {"--garbage", "-0.1"},
      {"--time-scale", "0"}, {"--delay", "-3"},    {"--model", "DMR"},      {"--opt", "0xZZ"},
      {"--bind", "nowhere"}, {"--mute-for", "-1"}, {"--tcp", "off", "--udp", "off"}, {"--frobnicate"},
      {"stray"}, {"--store-ms-per-64k", "-1"}, {"--flash-error", "x"},
  };
  for (const auto& args : bad) {
    // A fresh SimSettings for each case keeps one failed parse from leaving values behind for the
    // next.
    SimSettings s;
    QString msg;
    EXPECT_EQ(parse(args, s, &msg), ParseOutcome::Error) << args.join(' ').toStdString();
    EXPECT_FALSE(msg.isEmpty());
  }
}

TEST(SimOptions, HelpDocumentsTheFaultOptions) {
  SimSettings s;
  QString text;
  // --help ends the parse with Help and puts the help text where the error reason would go.
  ASSERT_EQ(parse({"--help"}, s, &text), ParseOutcome::Help);
  for (const char* opt : {"--tcp", "--udp", "--serial", "--model", "--opt", "--seed", "--log", "--time-scale", "--drop",
                          "--delay", "--garbage", "--mute-after", "--mute-for", "--refuse", "--bind", "COM3=",
                          "--store-ms-per-64k", "--flash-error", "--set", "--burst-order"})
    EXPECT_TRUE(text.contains(QLatin1String(opt))) << opt;
}

// Presets keep their order and their repeats: E=4 and E=6 both stay, in the order given, and "eu"
// names EFFOPEN.
TEST(SimOptions, PresetsAndBurstOrder) {
  SimSettings s;
  ASSERT_EQ(parse({"--set", "E=4", "--set", "eu=2", "--set", "E=6", "--burst-order", "shuffled", "--seed", "7"}, s),
            ParseOutcome::Run);
  ASSERT_EQ(s.device.presets.size(), 3u);
  EXPECT_EQ(s.device.presets[0], std::make_pair(int(zelvan::Reg::EFFECT), 4u));
  EXPECT_EQ(s.device.presets[1], std::make_pair(int(zelvan::Reg::EFFOPEN), 2u));
  EXPECT_EQ(s.device.presets[2], std::make_pair(int(zelvan::Reg::EFFECT), 6u));
  EXPECT_TRUE(s.device.shuffledBurst);
  // With shuffled order, the burst takes its seed from --seed.
  EXPECT_EQ(s.device.burstSeed, 7u);
  SimSettings plain;
  ASSERT_EQ(parse({}, plain), ParseOutcome::Run);
  EXPECT_TRUE(plain.device.presets.empty());
  EXPECT_FALSE(plain.device.shuffledBurst);
  // An unknown code, a value outside the register's accepted range, no "=", no number, an unknown order.
  for (const QStringList& args : {QStringList{"--set", "zz=1"}, QStringList{"--set", "E=15"}, QStringList{"--set", "E"},
                                  QStringList{"--set", "E=x"}, QStringList{"--set", "=3"},
                                  QStringList{"--burst-order", "random"}}) {
    SimSettings bad;
    QString msg;
    EXPECT_EQ(parse(args, bad, &msg), ParseOutcome::Error) << args.join(' ').toStdString();
    EXPECT_FALSE(msg.isEmpty());
  }
}

// Schedule times are read in seconds and kept in milliseconds: 1.5, 2 and 10 become 1500, 2000 and
// 10000.
TEST(SimOptions, FaultScheduleAndTheNewFaults) {
  SimSettings s;
  ASSERT_EQ(parse({"--serial", "--mute", "--close-serial", "--fault-from", "1.5", "--fault-for", "2", "--fault-every",
                   "10", "--fault-times", "4"},
                  s),
            ParseOutcome::Run);
  EXPECT_TRUE(s.faults.mute);
  EXPECT_TRUE(s.faults.closeSerial);
  EXPECT_TRUE(s.faults.any());
  EXPECT_TRUE(s.faults.scheduled);
  EXPECT_EQ(s.faults.fromMs, 1500);
  EXPECT_EQ(s.faults.forMs, 2000);
  EXPECT_EQ(s.faults.everyMs, 10000);
  EXPECT_EQ(s.faults.times, 4u);

  // Any one schedule option makes a schedule: one window from the start, open-ended.
  SimSettings one;
  ASSERT_EQ(parse({"--drop", "0.3", "--fault-for", "0.25"}, one), ParseOutcome::Run);
  EXPECT_TRUE(one.faults.scheduled);
  EXPECT_EQ(one.faults.fromMs, 0);
  EXPECT_EQ(one.faults.forMs, 250);
  EXPECT_EQ(one.faults.times, 1u);
  // Faults without any schedule option stay unscheduled, so they hold all the time.
  SimSettings none;
  ASSERT_EQ(parse({"--drop", "0.3"}, none), ParseOutcome::Run);
  EXPECT_FALSE(none.faults.scheduled);

  // Refused: --close-serial without --serial, a start below zero or past 86400 s, zero windows,
  // repeats without a period, a period no longer than the window (1 and 1), repeats without
  // --fault-for, and a count written as 1e9.
  for (const QStringList& args :
       {QStringList{"--close-serial"}, QStringList{"--fault-from", "-1"}, QStringList{"--fault-for", "x"},
        QStringList{"--fault-from", "86401"}, QStringList{"--fault-times", "0"}, QStringList{"--fault-times", "2"},
        QStringList{"--fault-times", "2", "--fault-for", "1", "--fault-every", "1"},
        QStringList{"--fault-times", "3", "--fault-every", "5"}, QStringList{"--fault-times", "1e9"}}) {
    SimSettings bad;
    QString msg;
    EXPECT_EQ(parse(args, bad, &msg), ParseOutcome::Error) << args.join(' ').toStdString();
    EXPECT_FALSE(msg.isEmpty());
  }
  // The help text must also name the new options, the "fault: begin N" announcement and the "dump"
  // and "stats" words.
  QString help;
  ASSERT_EQ(parse({"--help"}, s, &help), ParseOutcome::Help);
  for (const char* opt : {"--mute", "--close-serial", "--fault-from", "--fault-for", "--fault-every", "--fault-times",
                          "fault: begin N", "dump", "stats"})
    EXPECT_TRUE(help.contains(QLatin1String(opt))) << opt;
}
