#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <map>
#include <vector>

#include "widgets/register_control.h"
#include "widgets/ttamponvar.h"
#include "widgets/uidialogs.h"

using namespace zelvan::ui;

namespace {

// A device that remembers what it was sent; a report is the test's to make.
struct FakeDevice {
  std::map<int, uint32_t> values;
  std::vector<int64_t> sent;
  TRegisterLink link() {
    return {[this](int reg) -> std::optional<uint32_t> { return values[reg]; },
            [this](int, int64_t v) { sent.push_back(v); }};
  }
};

constexpr int kReg = 7;

}  // namespace

TEST(RegisterControl, PacedTurnedValueKeepsOneInFlightAndEndsOnTheLastPosition) {
  FakeDevice device;
  QScrollBar bar(Qt::Horizontal);
  bar.setRange(0, 255);
  QLineEdit field;
  TTamponVar buffer;
  int32_t slot = 0;
  TRegisterControl c(kReg, device.link(), TRegisterControl::Source::Device, nullptr);
  c.setPacing(&buffer);
  c.setSlot([&slot]() -> int32_t& { return slot; });
  c.setShownValue([](int64_t v) { return 255 - v; });
  c.addView(&bar, &field);

  for (int pos : {10, 20, 30}) c.Scroll(&bar, scTrack, pos);
  EXPECT_EQ(device.sent, std::vector<int64_t>{245});  // the others wait for an answer
  EXPECT_EQ(slot, 225);
  EXPECT_EQ(dragMark(&bar), 1);

  // Each answer releases the next buffered value until the last one went.
  for (int i = 0; i < 10 && !buffer.Vide(); ++i) {
    device.values[kReg] = static_cast<uint32_t>(device.sent.back());
    c.Changed();
  }
  EXPECT_EQ(device.sent.back(), 225);
  const size_t sentBefore = device.sent.size();
  device.values[kReg] = 225;
  c.Changed();
  EXPECT_EQ(device.sent.size(), sentBefore);  // nothing left to send
  EXPECT_EQ(field.text(), "30");              // shown turned round
  EXPECT_EQ(bar.value(), 0);                  // a dragged bar stays under the pointer

  // Out of range: the device's own value goes again.
  device.sent.clear();
  field.setText("256");
  c.KeyPress(&field, QLatin1Char('\r'));
  EXPECT_EQ(device.sent, std::vector<int64_t>{device.values[kReg]});
}

TEST(RegisterControl, SlotValueIsStoredSentAndEchoedButNotOverwrittenByReports) {
  FakeDevice device;
  ScriptedDialogs dialogs;
  QScrollBar bar(Qt::Horizontal);
  bar.setRange(0, 100);
  QLineEdit field;
  int32_t slot = 0;
  std::vector<int64_t> operated;
  TRegisterControl c(kReg, device.link(), TRegisterControl::Source::Slot, nullptr);
  c.setSlot([&slot]() -> int32_t& { return slot; });
  c.onOperated = [&operated](int64_t v) { operated.push_back(v); };
  c.addView(&bar, &field);

  c.Scroll(&bar, scTrack, 40);
  EXPECT_EQ(field.text(), "40");
  field.setText("170");  // beyond the bar: sent as typed, the bar at its end
  c.KeyPress(&field, QLatin1Char('\r'));
  EXPECT_EQ(bar.value(), 100);
  EXPECT_EQ(slot, 170);
  EXPECT_EQ(device.sent, (std::vector<int64_t>{40, 170}));
  EXPECT_EQ(operated, (std::vector<int64_t>{40, 170}));

  device.values[kReg] = 3;
  c.Changed();
  EXPECT_EQ(field.text(), "170");

  field.setText("-1");
  c.KeyPress(&field, QLatin1Char('\r'));
  EXPECT_EQ(dialogs.messages(), QStringList{"Range check error"});
  EXPECT_EQ(device.sent.size(), 2u);
}
