// Harness of the keying panel tests: a main window with the two logo pages,
// output 1's input strip and status grid, a Matrix window with output 2's
// strip and grid, the 48 memory lists filled as at start-up, stand-ins for
// the controls of other features that name frames, a fake store progress
// window and logo timing file, the six framing windows on a real device
// link made connected without a device, and a router that records every
// command sent.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <optional>
#include <ostream>

#include "../support/operator_actions.h"
#include "core/report_router.h"
#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "panel/keying/framing_window.h"
#include "panel/keying/keying_context.h"
#include "panel/keying/keying_host.h"
#include "widgets/tsmallcombo.h"
#include "tools/tools_order.h"

// Builds the fixture that every keying test starts from. KeyingTest::SetUp readies the link and
// adds a route that copies each sent string into `sent`. It then builds a FakeHost on that link
// and fills the TKeyingContext with the link, the host and two lambdas that record their calls.
// Last, it installs the router. FakeHost answers the TKeyingHost queries from arrays filled once
// in its constructor, and it counts or stores every side-effect call so tests can assert on them.
// The store timing state (`tempo`, `doubled`) carries over between storeEstimate, progressMaximum
// and saveTempo.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace keying_test {

using namespace zelvan::keying;

// Default memory names: "None", "Frame 1", "Frame 2", "Logo 1".."Logo 8", "Frame 3".."Frame 6".
inline QString defaultLabel(int i) {
  if (i == 0) return QStringLiteral("None");
  if (i <= 2) return QStringLiteral("Frame %1").arg(i);
  if (i <= 10) return QStringLiteral("Logo %1").arg(i - 2);
  // Indices above 10 shift down by 8, so 11 gives "Frame 3" and 14 gives "Frame 6".
  return QStringLiteral("Frame %1").arg(i - 8);
}

// Records progress calls instead of showing anything; maximum and position start at -1 so a test
// can tell that they were never set.
class FakeProgress : public TStoreProgress {
 public:
  void setMaximum(int64_t m) override { maximum = m; }
  void setPosition(int64_t p) override { position = p; }
  void showProgress() override {
    showing = true;
    ++shows;
  }
  void closeProgress() override {
    showing = false;
    ++closes;
  }
  bool isShowing() const override { return showing; }
  int64_t maximum = -1;
  int64_t position = -1;
  bool showing = false;
  int shows = 0;
  int closes = 0;
};

class FakeHost : public TKeyingHost {
 public:
  // One loop builds both outputs: o is 1 for main and 2 for preview, and every per-output array is
  // indexed by o-1.
  explicit FakeHost(TZelvan_d& link) {
    tabs = new QTabWidget(&mainWindow);
    mainWindow.setCentralWidget(tabs);
    for (int o = 1; o <= 2; ++o) {
      auto* page = new QWidget;
      page->setObjectName(o == 1 ? QStringLiteral("new_logos_Main") : QStringLiteral("new_logos_preview"));
      page->setMinimumSize(740, 300);
      tabs->addTab(page, o == 1 ? QStringLiteral("Logo && Frame main") : QStringLiteral("Logo && Frame preview"));
      pages[size_t(o - 1)] = page;
      // Output 1's strip and grid are children of the main window and output 2's of matrixWindow,
      // the two trees that KeyingTest::find searches.
      QWidget* owner = o == 1 ? static_cast<QWidget*>(&mainWindow) : &matrixWindow;
      inputStrips[size_t(o - 1)] = std::make_unique<zelvan::signal::TInputStrip>(o, owner, QRect(0, 400, 736, 80));
      inputStrips[size_t(o - 1)]->makeLists();
      strips[size_t(o - 1)] = inputStrips[size_t(o - 1)]->frame();
      grids[size_t(o - 1)] = new QTableWidget(16, 3, owner);
      grids[size_t(o - 1)]->setObjectName(o == 1 ? QStringLiteral("StringGrid1") : QStringLiteral("StringGrid2"));
      // Kind 0 lists get "None" plus the frame memories 1, 2 and 11..14 (7 items), while kinds 1
      // and 2 get "None" plus logos 3..10 (9 items).
      for (int kind = 0; kind < 3; ++kind)
        for (int n = 1; n <= 8; ++n) {
          TSmallCombo* c = inputStrips[size_t(o - 1)]->list(kind, n);
          for (int i = 0; i <= 14; ++i) {
            const bool frame = i == 1 || i == 2 || i >= 11;
            if (i == 0 || (kind == 0) == frame) c->AddItem(defaultLabel(i));
          }
          c->SetItemIndex(0);
          combos[size_t(o - 1)][size_t(kind)][size_t(n - 1)] = c;
        }
    }
    mainWindow.resize(900, 600);
    matrixWindow.resize(900, 600);
    // Per k this makes one transition button for each output plus one effect button, all parented
    // to `others`, which find never searches.
    for (int k = 1; k <= 6; ++k) {
      for (int o = 1; o <= 2; ++o) {
        auto* rb = new QRadioButton(QStringLiteral("Fade Frame %1 (Frame %1)").arg(k), &others);
        rb->setObjectName(QStringLiteral("RadioButton_TranstionFrame%1_%2").arg(k).arg(o == 1 ? "M" : "P"));
        transitions[size_t(o - 1)][size_t(k - 1)] = rb;
      }
      auto* eff = new QRadioButton(QStringLiteral("Frame %1").arg(k), &others);
      eff->setObjectName(QStringLiteral("RadioButton_Frame%1").arg(k));
      effectFrames[size_t(k - 1)] = eff;
    }
    syncLoss = new QMenu(QStringLiteral("Input Sync-Loss"), &mainWindow);
    // The group is exclusive by default, so checking one of the 16 actions unchecks the rest; each
    // action carries its tag as data.
    auto* group = new QActionGroup(syncLoss);
    for (int tag = 0; tag <= 15; ++tag) {
      QAction* a = syncLoss->addAction(QStringLiteral("item %1").arg(tag));
      a->setCheckable(true);
      a->setData(tag);
      group->addAction(a);
      syncItems[size_t(tag)] = a;
    }
    // The second index is the Framing value that framingWindow uses directly, so this order must
    // match that enumeration's values.
    framing[0][0] = std::make_unique<TCadre_logo_Memo_MAIN>(&link);
    framing[0][1] = std::make_unique<TCadre_logo_1M>(&link);
    framing[0][2] = std::make_unique<TCadre_logo_2M>(&link);
    framing[1][0] = std::make_unique<TCadre_logo_Memo_PREVIEW>(&link);
    framing[1][1] = std::make_unique<TCadre_logo_1P>(&link);
    framing[1][2] = std::make_unique<TCadre_logo_2P>(&link);
  }

  // ---- TKeyingHost ----
  int modelIndex(uint32_t dev) const override {
    // Maps a device code to its position in this table, for example 36 to 4; an unknown code gives
    // -1.
    static const uint32_t models[] = {0, 27, 29, 31, 36, 37, 38, 39};
    for (int i = 0; i < 8; ++i)
      if (models[i] == dev) return i;
    return -1;
  }
  int memoryAt(int model, int position) const override {
    if (position < 0 || position > 14) return 0;
    // Models 0 and 4 put the extra frames right after Frame 2: position 3 gives memory 11 and
    // position 7 gives memory 3. Other models pass positions 0..10 through and give 0 for 11..14.
    if (model == 0 || model == 4) {
      static const int extra[15] = {0, 1, 2, 11, 12, 13, 14, 3, 4, 5, 6, 7, 8, 9, 10};
      return extra[position];
    }
    return position <= 10 ? position : 0;
  }
  bool modelHasExtraFrames(int model) const override { return model == 0 || model == 4; }
  QString memoryLabel(int i) const override { return i >= 0 && i <= 14 ? labels[size_t(i)] : QString(); }
  // Memory 0 ("None") and out-of-range indices always read as not empty, and setMemoryEmpty
  // ignores them.
  bool memoryEmpty(int i) const override { return i >= 1 && i <= 14 && empty[size_t(i)]; }
  void setMemoryEmpty(int i, bool e) override {
    if (i >= 1 && i <= 14) empty[size_t(i)] = e;
  }
  QList<QAbstractButton*> transitionFrameButtons(int k) const override {
    if (k < 1 || k > 6) return {};
    // Main output's button first, then the preview's.
    return {transitions[0][size_t(k - 1)], transitions[1][size_t(k - 1)]};
  }
  QAbstractButton* effectFrameButton(int k) const override {
    return k >= 1 && k <= 6 ? effectFrames[size_t(k - 1)] : nullptr;
  }
  QAction* syncLossItem(int tag) const override { return tag >= 0 && tag <= 15 ? syncItems[size_t(tag)] : nullptr; }
  void refreshInputHints() override { ++hintRefreshes; }
  void forceModelLayout() override { ++modelLayouts; }
  // Any output other than 1 is treated as the preview.
  QWidget* logoPage(int output) const override { return pages[output == 1 ? 0 : 1]; }
  zelvan::signal::TInputStrip* inputStrip(int output) const override {
    return inputStrips[output == 1 ? 0 : 1].get();
  }
  QTableWidget* statusGrid(int output) const override { return grids[output == 1 ? 0 : 1]; }
  QWidget* window(int output) const override {
    return output == 1 ? static_cast<QWidget*>(const_cast<QMainWindow*>(&mainWindow))
                       : const_cast<QWidget*>(&matrixWindow);
  }
  // Only the output is range-checked; `which` indexes the array directly.
  TLogoFramingWindow* framingWindow(int output, Framing which) const override {
    if (output < 1 || output > 2) return nullptr;
    return framing[size_t(output - 1)][size_t(which)].get();
  }
  TStoreProgress* storeProgress() override { return &progress; }
  bool storeAborted() const override { return aborted; }
  void setStoreAborted(bool a) override { aborted = a; }
  bool statusBlink() const override { return blink; }
  // The timing file as the shell keeps it: Tempo (240 when absent) and the doubled flag.
  int64_t storeEstimate(uint32_t pixels, uint32_t lines, bool embeddedRecordFrame) override {
    if (!tempo) {
      tempo = 240;
      doubled = embeddedRecordFrame;
    }
    // With no Tempo yet, the first call stores 240 and takes the doubled flag from the argument.
    // For example, 1920 by 1080 gives 6220800 >> 16 = 94, then 240*94/100 + 1 = 226. A negative
    // result falls back to 240.
    const int64_t r = *tempo * ((int64_t(pixels) * int64_t(lines) * 3) >> 16) / 100 + 1;
    return r < 0 ? 240 : r;
  }
  int64_t progressMaximum(int64_t estimate, bool embeddedRecordFrame, bool embeddedOn) override {
    // Rescales an estimate made under the other embedded setting: if embedding is on but the tempo
    // was not saved doubled, 226 becomes 904; if the tempo was saved doubled and embedding is off,
    // 226 becomes 56.
    if (embeddedRecordFrame && !doubled) return estimate * 4;
    if (doubled && !embeddedOn) return estimate / 4;
    return estimate;
  }
  void saveTempo(int64_t t, bool embeddedRecordFrame) override {
    tempo = t;
    doubled = embeddedRecordFrame;
    // Each saved tempo is kept in call order, and later estimates use the newest one.
    saved.push_back(t);
  }

  // The raw pointers below point at children owned by these three widgets, so they stay valid for
  // the host's lifetime.
  QMainWindow mainWindow;
  QWidget matrixWindow;
  QWidget others;
  QTabWidget* tabs = nullptr;
  std::array<QWidget*, 2> pages{};
  std::array<std::unique_ptr<zelvan::signal::TInputStrip>, 2> inputStrips;
  std::array<QWidget*, 2> strips{};  // their frames
  std::array<QTableWidget*, 2> grids{};
  std::array<std::array<std::array<TSmallCombo*, 8>, 3>, 2> combos{};
  std::array<std::array<QRadioButton*, 6>, 2> transitions{};
  std::array<QRadioButton*, 6> effectFrames{};
  QMenu* syncLoss = nullptr;
  std::array<QAction*, 16> syncItems{};
  std::array<std::array<std::unique_ptr<TLogoFramingWindow>, 3>, 2> framing;
  std::array<QString, 15> labels = [] {
    std::array<QString, 15> l;
    for (int i = 0; i <= 14; ++i) l[size_t(i)] = defaultLabel(i);
    return l;
  }();
  // All memories start not empty; index 0 is never read or written.
  std::array<bool, 15> empty{};
  FakeProgress progress;
  bool aborted = false;
  bool blink = true;
  // Empty until the first estimate or save, standing for a timing file with no Tempo entry.
  std::optional<int64_t> tempo;
  bool doubled = false;
  std::vector<int64_t> saved;
  int hintRefreshes = 0;
  int modelLayouts = 0;
};

// A connected link without a device, its router, the host and a context.
class KeyingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forcing the connection and running one supervisor tick leaves the link connected with no
    // device attached.
    link.SetRanges(zelvan::acceptedRanges());
    link.setSupervisorTimeScale(1000000);
    link.setForceConn(true);
    link.SupervisorTick();
    router.add(zelvan::core::LinkEvent::SentString, zelvan::tools::kToolsRoutes, QStringLiteral("test: sent"),
               [this] { sent << link.sentString(); });
    host = std::make_unique<FakeHost>(link);
    ctx.link = &link;
    ctx.host = host.get();
    // The context callbacks only record their arguments, so tests can check which outputs were
    // rerun or had their lists enabled or disabled.
    ctx.rerunModeHandler = [this](int output) { modeReruns.push_back(output); };
    ctx.setCombosEnabled = [this](int output, bool enable) { comboEnabling.push_back({output, enable}); };
    router.install(link);
    // Cleared last so each test body starts with an empty command list.
    sent.clear();
  }
  void TearDown() override { router.uninstall(link); }

  // Feeds reply lines as if the device sent them.
  void feed(std::initializer_list<const char*> lines) { test_support::feedLines(link, lines); }

  template <class T>
  T* find(const QString& name) {
    // Looks in the main window first, then the Matrix window. If neither has the control, it adds
    // a non-fatal failure and returns null, so callers must check the result before using it.
    T* w = host->mainWindow.findChild<T*>(name);
    if (!w) w = host->matrixWindow.findChild<T*>(name);
    if (!w) ADD_FAILURE() << "no control " << name.toStdString();
    return w;
  }
  template <class T>
  T* find(const char* name) {
    return find<T>(QString::fromLatin1(name));
  }

  // Chooses item i of a compact list as the operator does.
  static void choose(TSmallCombo* combo, int i) { test_support::chooseItem(combo, i); }

  TZelvan_d link;
  zelvan::core::TReportRouter router;
  std::unique_ptr<FakeHost> host;
  TKeyingContext ctx;
  // Every command the link sent, in send order, appended by the route added in SetUp.
  QStringList sent;
  std::vector<int> modeReruns;
  // One (output, enable) pair per setCombosEnabled call.
  std::vector<std::pair<int, bool>> comboEnabling;
};

}  // namespace keying_test
