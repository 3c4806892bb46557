/*
 * Connects the signal panels (TSignalPanels) to the main window as one feature. build() gathers
 * the shell's pages, menus and Matrix windows into one TSignalPages and creates the panels.
 * addRoutes() and addTickSteps() then hand those panels to the router and the tick, and startUp()
 * and shuttingDown() handle the PIP switch timer. The rest answers the panels' questions by
 * passing them to the main window's state, memory lists, labels and tick. build() must run before
 * every other member, since they all use panels_ without checking it.
 */
#include "app/signal_feature.h"

#include <QLabel>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>

#include "app/labels.h"
#include "app/main_menus.h"
#include "app/main_tick.h"
#include "app/memory_lists.h"
#include "app/model_table.h"
#include "core/report_router.h"
#include "app/tzelvan_main.h"
#include "panel/signal/audio_panel.h"
#include "panel/signal/image_panel.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "panel/signal/matrix_settings_window.h"
#include "panel/signal/matrix_window.h"
#include "panel/signal/transition_panel.h"
#include "panel/signal/signal_panels.h"
#include "widgets/tsmallcombo.h"
#include "panel/signal/signal_order.h"

namespace zelvan::app {

using zelvan::core::ShellPage;
using zelvan::signal::TSignalPanels;

void TSignalFeature::build(core::IShell& shell) {
  zelvan::signal::TSignalPages pages;
  pages.Panel_ichmp = shell.inputArea();
  pages.controlArea = shell.controlArea();
  pages.Input = shell.page(ShellPage::Input);
  pages.Output = shell.page(ShellPage::Output);
  pages.Image_Main = shell.page(ShellPage::ImageMain);
  pages.Image_Preview = shell.page(ShellPage::ImagePreview);
  pages.TabSheet_audio = shell.page(ShellPage::Audio);
  pages.TabSheet_transition = shell.page(ShellPage::Transition);
  pages.Effects = shell.page(ShellPage::Effects);
  pages.OptionalMain = shell.page(ShellPage::OptionalMain);
  pages.OptionalPreview = shell.page(ShellPage::OptionalPreview);
  pages.StringGrid1 = shell.statusGrid();
  // The Controls menu, conversion and menu adoption come from the concrete main window, not from
  // IShell.
  pages.controlsMenu = shell_->menus()->Controls1;
  pages.menuBar = shell.mainWindow()->menuBar();
  pages.Conversion1 = shell_->conversion();
  // Matrix mode's windows: the Matrix window's rows, strip and grid, and
  // the settings window's output 2 group and covers.
  pages.peers.matrix = shell.window<TMatrix_Zelvan_main>();
  // The settings window may be absent; the output 2 area is taken from it only when it exists, so
  // output2Settings keeps its default otherwise.
  pages.peers.settings = shell.window<TForm_Settings_Matrix>();
  if (auto* settings = shell.window<TForm_Settings_Matrix>()) pages.output2Settings = settings->output2Area();
  // The panels get the device link and this feature as their host, and are parented to the main
  // window, which owns them through Qt's parent rule.
  panels_ = new TSignalPanels(*shell.link(), *this, pages, shell.mainWindow());
  panels_->setObjectName(QStringLiteral("SignalPanels"));
  // Comes after the panels exist, so the menus they built can be taken into the main window's menu
  // bar.
  shell_->menus()->adoptSignalMenus(shell.mainWindow());
}

void TSignalFeature::addRoutes(core::TReportRouter& router) { panels_->addRoutes(router); }

void TSignalFeature::addTickSteps(core::TTickSchedule& tick) {
  // The steps hold the panels pointer itself rather than this feature, so each step calls the
  // panels directly.
  TSignalPanels* p = panels_;
  tick.add(zelvan::signal::kFreezeStep, QStringLiteral("signal: freeze buttons"), [p] { p->tickFreeze(); });
  tick.add(zelvan::signal::kInputsStep, QStringLiteral("signal: input buttons"), [p] { p->tickInputs(); });
  tick.add(zelvan::signal::kTakeStep, QStringLiteral("signal: TAKE"), [p] { p->tickTake(); });
  tick.add(zelvan::signal::kPipSwitchesStep, QStringLiteral("signal: PIP switches"), [p] { p->tickPipSwitches(); });
}

void TSignalFeature::startUp() {
  // The input buttons' hints, then the PIP switch timer (its tick disables
  // itself and releases both switch buttons).
  panels_->inputRow()->hinthinthint_ichm();
  // The timer is given its 5-second interval but left stopped; something else must start it when a
  // switch is pressed.
  QTimer* pip = panels_->inputRow()->pipSwitchTimer();
  pip->setInterval(5000);
  pip->stop();
}

// Stops the PIP timer so it cannot fire while the window is closing.
void TSignalFeature::shuttingDown() { panels_->inputRow()->pipSwitchTimer()->stop(); }

// For example, k = 4 (Fade Frame 4) returns transition radio 5. Any k outside 3..6 gives nullptr.
QWidget* TSignalFeature::transitionFrameButton(int k) const {
  // Transition kinds: Fade Frame 3 to Fade Frame 6 are codes 4 to 7.
  return k >= 3 && k <= 6 ? panels_->transition()->transitionRadio(k + 1) : nullptr;
}

QList<QAction*> TSignalFeature::secondSdiItems() const {
  QList<QAction*> out;
  // Matched by object name, so items of the signal-type menu with other names are left out.
  for (QAction* a : panels_->inputTable()->PopupMenu_SIGNAL_TYPE()->actions())
    if (a->objectName() == QLatin1String("SDTV_SDI_2") || a->objectName() == QLatin1String("HDTV_SDI_2")) out.append(a);
  return out;
}

void TSignalFeature::showAudioLabels() {
  // Label n shows AudioLabels[n - 1]. A label the panel does not have (null) is skipped.
  for (int n = 1; n <= kAudioCount; ++n)
    if (QLabel* l = panels_->audio()->Label_Audio(n)) l->setText(shell_->state().AudioLabels[size_t(n - 1)]);
}

void TSignalFeature::resetNotAvailablePanel() {
  // Only x is reset; the panel keeps its current vertical position.
  if (QWidget* w = panels_->image(1)->Panel_notavailble()) w->move(0, w->y());
}

int TSignalFeature::modelIndex(uint32_t dev) const { return modelIndexOf(dev); }

QString TSignalFeature::memoryLabel(int memoryIndex) const { return shell_->state().memoryLabel(memoryIndex); }
bool TSignalFeature::memoryEmpty(int memoryIndex) const { return shell_->state().memoryEmpty(memoryIndex); }

QString TSignalFeature::memoryListText(int kind, int input) const { return shell_->memoryLists().listText(kind, input); }

void TSignalFeature::setMemoryListHint(int kind, int input, const QString& hint) {
  shell_->memoryLists().setListHint(kind, input, hint);
}

void TSignalFeature::popupRenameMenu(int input, const QPoint& globalPos) { shell_->labels().popupRename(input, globalPos); }

void TSignalFeature::refreshInputLabels() { shell_->labelsChanged(); }
// Six counts of the no-signal tick step before the no-signal texts change again.
void TSignalFeature::restartNoSignalCountdown() { shell_->tick().NoSignalCountdown = 6; }
void TSignalFeature::reapplyModelLayout() { shell_->reapplyModelLayout(); }
void TSignalFeature::setStoringLabelVisible(bool visible) { shell_->Label_Wait_storing_setting()->setVisible(visible); }
void TSignalFeature::enableTick() { shell_->enableTick(); }

}  // namespace zelvan::app
