// A session recorded with the wire transcript, against the device in the
// same process, played back into a fresh link: at the recorded times the
// fresh link goes through the same states to Ready; at either speed its
// mirror ends equal to the recording link's.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "device/catalogue.h"
#include "device/replay_transport.h"
#include "device/wire_log.h"
#include "device/zelvan_d.h"
#include "sim/in_process_link.h"
#include "sim_test_support.h"

using simtest::pumpUntil;
namespace Reg = zelvan::Reg;

namespace {

std::unique_ptr<TZelvan_d> makeLink(TLinkTransport* transport) {
  auto link = std::make_unique<TZelvan_d>();
  link->SetRanges(zelvan::acceptedRanges());
  link->setSupervisorTimeScale(5);
  link->setTransport(transport);
  link->setConType(CON_TCP);
  link->SupervisorTick();
  return link;
}

void expectSameMirror(const TZelvan_d& a, const TZelvan_d& b) {
  for (int i = 0; i < zelvan::kRegisterCount; ++i) {
    SCOPED_TRACE(std::string(zelvan::registerInfo(i).name));
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(a.channelValue(i, c), b.channelValue(i, c)) << "channel " << c;
  }
  for (int s = 1; s <= 3; ++s)
    for (int o = 0; o < 4; ++o) EXPECT_EQ(a.addressOctet(s, o), b.addressOctet(s, o));
  EXPECT_EQ(a.LOCAL_PORT(), b.LOCAL_PORT());
  EXPECT_EQ(a.REMOTE_PORT(), b.REMOTE_PORT());
  EXPECT_EQ(a.NETMASK(), b.NETMASK());
}

}  // namespace

TEST(Replay, RecordedSessionPlaysBackIntoTheSameMirror) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("session.log"));
  auto log = std::make_shared<zelvan::TWireLog>();
  ASSERT_TRUE(log->open(file, nullptr));

  auto* sim = new zsim::InProcessLink();
  sim->device().scheduler().setTimeScale(5);
  auto recorder = makeLink(sim);
  recorder->setWireLog(log);
  ASSERT_TRUE(pumpUntil([&] { return recorder->Ready(); }));
  // The operator's commands come a while after Ready, as a person's would.
  simtest::pumpFor(300);
  recorder->setHPOSM(77);
  recorder->setPCHAN(3);
  recorder->setPENA(false);
  recorder->setTAKE(true);
  ASSERT_TRUE(pumpUntil([&] {
    // The take put input 1, with its picture setting, on Preview.
    return recorder->HPOSP() == 77 && recorder->channelValue(Reg::PENA, 3) == 0 && recorder->ICHM() == 2 &&
           !recorder->EFFON();
  }));
  // Everything the device still had to do is reported and recorded.
  ASSERT_TRUE(pumpUntil([&] { return sim->device().scheduler().pending() == 0 && sim->undelivered() == 0; }));
  simtest::pumpFor(50);
  recorder->setWireLog(nullptr);
  log->close();

  // At the recorded times: the same way to Ready, then the same mirror.
  auto* replay = new zelvan::TReplayTransport(file);
  auto player = makeLink(replay);
  bool wasReady = false;
  player->OnReady = [&](QObject*, int) { wasReady = wasReady || player->Ready(); };
  ASSERT_TRUE(pumpUntil([&] { return replay->finished() && wasReady; }, 10000)) << replay->summary().toStdString();
  EXPECT_GT(replay->commandsIgnored(), 0);
  EXPECT_EQ(replay->linesSkipped(), 0);
  expectSameMirror(*recorder, *player);
  EXPECT_EQ(player->HPOSP(), 77u);

  // As fast as possible: the same mirror again.
  auto* fast = new zelvan::TReplayTransport(file);
  fast->setAsFastAsPossible(true);
  auto quick = makeLink(fast);
  ASSERT_TRUE(pumpUntil([&] { return fast->finished(); }));
  EXPECT_EQ(fast->linesDelivered(), replay->linesDelivered());
  expectSameMirror(*recorder, *quick);
}
