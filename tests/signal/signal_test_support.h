// Harness of the signal panel tests: a plain main window with a tab widget
// holding the pages, a host that records what the panels ask of it (and
// plays the Matrix window's buttons), and a real device link with the
// accepted ranges installed, made connected without a device.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTableWidget>
#include <array>
#include <ostream>
#include <map>
#include <memory>

#include "../support/operator_actions.h"
#include "core/report_router.h"
#include "panel/signal/signal_feature.h"
#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/signal_tables.h"
#include "widgets/tsmallcombo.h"
#include "tools/tools_order.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace signal_test {

using zelvan::signal::TSignalPanels;

// Stands in for the Matrix window and for every peer the panels talk to. Each call is recorded in
// a public field that the tests read back. The buttons it hands out live in the hidden matrix
// widget. Setting withMatrix to false makes every button getter return null, as if the Matrix
// window were absent.
class FakeHost : public TSignalHost,
                 public zelvan::signal::TMatrixControls,
                 public zelvan::signal::TKeyingPeer,
                 public zelvan::signal::TSettingsPeer,
                 public zelvan::signal::TEffectsPeer,
                 public zelvan::signal::TSoftEdgePeer {
 public:
  // Builds two rows of nine checkable input buttons (inputs 0..8), one Take button, two Freeze
  // buttons and eight display buttons. All of them are children of matrix, so they are destroyed
  // with it.
  FakeHost() {
    for (int row = 1; row <= 2; ++row)
      for (int n = 0; n <= 8; ++n) {
        auto* b = new QPushButton(QStringLiteral("M%1_%2").arg(row).arg(n), &matrix);
        b->setCheckable(true);
        // Rows are numbered 1..2 and stored at 0..1, so M2_3 lands in matrixButtons[1][3].
        matrixButtons[static_cast<size_t>(row - 1)][static_cast<size_t>(n)] = b;
      }
    take = new QPushButton(QStringLiteral("Take"), &matrix);
    freeze1 = new QPushButton(QStringLiteral("Freeze"), &matrix);
    freeze2 = new QPushButton(QStringLiteral("Freeze"), &matrix);
    // Display buttons exist for inputs 1..8 only, stored at index input-1.
    for (int n = 1; n <= 8; ++n) display2[static_cast<size_t>(n - 1)] = new QPushButton(QStringLiteral("ON"), &matrix);
  }

  // A name set in labels wins over the default table; outside 0..14 the default is an empty
  // string. For example, labels[11] = "Sunset" gives "Sunset", while an unset 11 gives "Frame 3".
  QString memoryLabel(int i) const override {
    const auto it = labels.find(i);
    static const std::array<const char*, 15> kDefaults = {"None",   "Frame 1", "Frame 2", "Logo 1", "Logo 2",
                                                          "Logo 3", "Logo 4",  "Logo 5",  "Logo 6", "Logo 7",
                                                          "Logo 8", "Frame 3", "Frame 4", "Frame 5", "Frame 6"};
    if (it != labels.end()) return it->second;
    return i >= 0 && i < 15 ? QString::fromLatin1(kDefaults[static_cast<size_t>(i)]) : QString();
  }
  // Outside 0..14 a memory is never reported empty; inside, the answer is whatever the test put in
  // empty, false by default.
  bool memoryEmpty(int i) const override { return i >= 0 && i < 15 && empty[static_cast<size_t>(i)]; }
  int modelIndex(uint32_t dev) const override { return zelvan::signal::modelIndexOfDev(dev); }
  // Returns null when the matrix is switched off or when row or input is out of range. Row 2,
  // input 3 gives matrixButtons[1][3], whose cursor the transition tests check.
  QAbstractButton* inputButton(int row, int input) const override {
    if (!withMatrix || row < 1 || row > 2 || input < 0 || input > 8) return nullptr;
    return matrixButtons[static_cast<size_t>(row - 1)][static_cast<size_t>(input)];
  }
  QAbstractButton* displayButton(int input) const override {
    return withMatrix && input >= 1 && input <= 8 ? display2[static_cast<size_t>(input - 1)] : nullptr;
  }
  QAbstractButton* takeButton() const override { return withMatrix ? take : nullptr; }
  // Output 1 gets freeze1 and any other output gets freeze2.
  QAbstractButton* freezeButton(int output) const override {
    return withMatrix ? (output == 1 ? freeze1 : freeze2) : nullptr;
  }
  // There is no status grid, so a panel that asks for one gets null.
  QTableWidget* statusGrid() const override { return nullptr; }
  void hintsChanged() override { ++matrixHints; }
  // Kind 0 reads "None" and any other kind reads "Logo <input>". The outer arg only copies that
  // text.
  QString memoryListText(int kind, int input) const override {
    return QStringLiteral("%1").arg(kind == 0 ? QStringLiteral("None") : QStringLiteral("Logo %1").arg(input));
  }
  // Keyed by the (kind, input) pair, so a later hint for the same pair replaces the earlier one.
  void setMemoryListHint(int kind, int input, const QString& hint) override { listHints[{kind, input}] = hint; }
  void popupRenameMenu(int input, const QPoint&) override { renamed.push_back(input); }
  void refreshInputLabels() override { ++inputLabels; }
  void refreshLogoIndicators(int output) override { logoIndicators.push_back(output); }
  // Outputs 1 and 2 are stored at indexes 0 and 1; the same mapping is used by
  // setSettingsNotAvailable and fadeColourChanged.
  void setLogoTabAvailable(int output, bool available) override { logoTab[static_cast<size_t>(output - 1)] = available; }
  void setSettingsNotAvailable(int output, bool covered) override { settingsCover[static_cast<size_t>(output - 1)] = covered; }
  void refreshLogoFormatRows(int output) override { logoFormatRows.push_back(output); }
  void restartNoSignalCountdown() override { ++countdowns; }
  void reapplyModelLayout() override { ++modelLayouts; }
  void setCoveringPatternPressed(bool pressed) override { covering = pressed; }
  void refreshLogoFraming(int output) override { framing.push_back(output); }
  void setStoringLabelVisible(bool visible) override { storing = visible; }
  void enableTick() override { ++tickEnabled; }
  void fadeColourChanged(int output, const QColor& c) override { fade[static_cast<size_t>(output - 1)] = c; }
  // Keeps the last reported transition code for output 2; it stays -1 until one is reported.
  void output2TransitionReported(uint32_t code) override { output2Kind = static_cast<int>(code); }
  void storeEffectDuration(int tenths) override { durations.push_back(tenths); }

  // The peers the panels see: this host plays every one of them.
  zelvan::signal::TSignalPeers peers() { return {this, this, this, this, this}; }

  // Read on every button request, so a test may switch it between calls.
  bool withMatrix = true;
  // Parent of every fake Matrix button, which makes the raw pointers below owned by it.
  QWidget matrix;
  std::array<std::array<QPushButton*, 9>, 2> matrixButtons{};
  std::array<QPushButton*, 8> display2{};
  QPushButton* take = nullptr;
  QPushButton* freeze1 = nullptr;
  QPushButton* freeze2 = nullptr;
  std::map<int, QString> labels;
  // Value-initialised, so every memory starts not empty.
  std::array<bool, 15> empty{};
  int matrixHints = 0;
  std::map<std::pair<int, int>, QString> listHints;
  std::vector<int> renamed;
  int inputLabels = 0;
  std::vector<int> logoIndicators;
  // Both logo tabs start available, so a call with false shows up as a change.
  std::array<bool, 2> logoTab{{true, true}};
  std::array<bool, 2> settingsCover{};
  std::vector<int> logoFormatRows;
  int countdowns = 0;
  int modelLayouts = 0;
  bool covering = false;
  std::vector<int> framing;
  bool storing = false;
  int tickEnabled = 0;
  std::array<QColor, 2> fade{};
  int output2Kind = -1;
  std::vector<int> durations;
};

// Fixture holding a real link, a report router, a fake host and the signal panels inside a plain
// main window. Each command the link sends is collected in sent.
class SignalTest : public ::testing::Test {
 protected:
  // The order matters. Ranges and a connected link come first, then the sent route, then the
  // widgets and pages, then the panels with their routes, and last the router's installation on
  // the link.
  void SetUp() override {
    link.SetRanges(zelvan::acceptedRanges());
    // The supervisor stays quiet during a test: its next step lies far away.
    link.setSupervisorTimeScale(1000000);
    // Forcing the connection and running one supervisor tick leaves the link connected with no
    // device attached.
    link.setForceConn(true);
    link.SupervisorTick();
    // Every command sent, through the router like any other link event.
    router.add(zelvan::core::LinkEvent::SentString, zelvan::tools::kToolsRoutes, QStringLiteral("test: sent"),
               [this] { sent << link.sentString(); });

    // Everything hangs under window, so findChild on the window reaches the pages, the grid and
    // the menu.
    auto* central = new QWidget(&window);
    auto* lay = new QHBoxLayout(central);
    ichmp = new QWidget(central);
    ichmp->setObjectName(QStringLiteral("Panel_ichmp"));
    ichmp->setMinimumSize(860, 120);
    control = new QWidget(central);
    control->setObjectName(QStringLiteral("Panel_controls"));
    tabs = new QTabWidget(central);
    lay->addWidget(ichmp);
    lay->addWidget(control);
    lay->addWidget(tabs);
    window.setCentralWidget(central);
    // StringGrid1 has 16 rows and 3 columns; the status tests read it through cell().
    grid1 = new QTableWidget(16, 3, central);
    grid1->setObjectName(QStringLiteral("StringGrid1"));
    lay->addWidget(grid1);
    controls = window.menuBar()->addMenu(QStringLiteral("Controls"));

    zelvan::signal::TSignalPages pages;
    pages.Panel_ichmp = ichmp;
    pages.controlArea = control;
    // names and targets are matched by index, and the loop below runs over exactly these seven
    // pairs.
    const char* names[] = {"Input", "Output", "Image_Main", "Image_Preview", "TabSheet_audio", "TabSheet_transition", "Effects"};
    QWidget** targets[] = {&pages.Input, &pages.Output, &pages.Image_Main, &pages.Image_Preview, &pages.TabSheet_audio,
                         &pages.TabSheet_transition, &pages.Effects};
    for (size_t i = 0; i < 7; ++i) {
      // Created without a parent; addTab makes the tab widget its owner.
      auto* p = new QWidget();
      p->setObjectName(QString::fromLatin1(names[i]));
      tabs->addTab(p, QString::fromLatin1(names[i]));
      *targets[i] = p;
    }
    pages.StringGrid1 = grid1;
    pages.controlsMenu = controls;
    pages.menuBar = window.menuBar();
    pages.peers = host.peers();
    // The panels are built only after every page pointer is filled in. Their routes are added
    // before the router is installed on the link.
    panels = std::make_unique<TSignalPanels>(link, host, pages);
    panels->addRoutes(router);
    router.install(link);
    // Drops whatever the panels sent while being built, so each test sees only its own commands.
    sent.clear();
  }

  // The panels go first, while the host, router, link and window they refer to still exist.
  void TearDown() override { panels.reset(); }

  // Feeds reply lines as if the device sent them.
  void feed(std::initializer_list<const char*> lines) { test_support::feedLines(link, lines); }

  // Searches the window first and then the panels' own children. If the name is found in neither,
  // it records a non-fatal failure and returns null.
  template <class T>
  T* find(const QString& name) {
    T* w = window.findChild<T*>(name);
    if (!w) w = panels->findChild<T*>(name);
    if (!w) ADD_FAILURE() << "no control " << name.toStdString();
    return w;
  }
  template <class T>
  T* find(const char* name) {
    return find<T>(QString::fromLatin1(name));
  }

  // Chooses item i of a compact list as the operator does.
  static void choose(TSmallCombo* combo, int i) { test_support::chooseItem(combo, i); }

  // Reads Main's grid, StringGrid1.
  QString cell(int row, int column) const { return zelvan::ui::cell(grid1, row, column); }

  QMainWindow window;
  QWidget* ichmp = nullptr;
  QWidget* control = nullptr;
  QTabWidget* tabs = nullptr;
  QTableWidget* grid1 = nullptr;
  QMenu* controls = nullptr;
  TZelvan_d link;
  zelvan::core::TReportRouter router;
  FakeHost host;
  std::unique_ptr<TSignalPanels> panels;
  // Filled by the SentString route installed in SetUp, one entry per command, in order.
  QStringList sent;
};

}  // namespace signal_test
