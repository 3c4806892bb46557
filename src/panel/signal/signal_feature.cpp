#include "panel/signal/signal_feature.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QtGlobal>

#include "panel/signal/audio_panel.h"
#include "panel/signal/image_panel.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "panel/signal/signal_order.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/transition_panel.h"

namespace zelvan::signal {

using core::ShellPage;

void TSignalFeature::build(core::IShell& shell) {
  shell_ = shell.service<TSignalShell>();
  if (!shell_) qFatal("The shell offers no TSignalShell: the signal panels cannot be built");
  TSignalPages pages;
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
  pages.controlsMenu = shell_->controlsMenu();
  pages.menuBar = shell.mainWindow()->menuBar();
  pages.Conversion1 = shell_->conversion();
  // Matrix mode's windows: the Matrix window's rows, strip and grid, and
  // the settings window's output 2 group and covers.
  pages.peers.matrix = shell_->matrixControls();
  pages.peers.settings = shell_->matrixSettings();
  pages.output2Settings = shell_->output2SettingsArea();
  panels_ = new TSignalPanels(*shell.link(), *shell_, pages, shell.mainWindow());
  panels_->setObjectName(QStringLiteral("SignalPanels"));
  shell_->adoptSignalMenus();
}

void TSignalFeature::addRoutes(core::TReportRouter& router) { panels_->addRoutes(router); }

void TSignalFeature::addTickSteps(core::TTickSchedule& tick) {
  TSignalPanels* p = panels_;
  tick.add(kFreezeStep, QStringLiteral("signal: freeze buttons"), [p] { p->tickFreeze(); });
  tick.add(kInputsStep, QStringLiteral("signal: input buttons"), [p] { p->tickInputs(); });
  tick.add(kTakeStep, QStringLiteral("signal: TAKE"), [p] { p->tickTake(); });
  tick.add(kPipSwitchesStep, QStringLiteral("signal: PIP switches"), [p] { p->tickPipSwitches(); });
}

void TSignalFeature::startUp() {
  // The input buttons' hints, then the PIP switch timer (its tick disables
  // itself and releases both switch buttons).
  panels_->inputRow()->hinthinthint_ichm();
  QTimer* pip = panels_->inputRow()->pipSwitchTimer();
  pip->setInterval(5000);
  pip->stop();
}

void TSignalFeature::shuttingDown() { panels_->inputRow()->pipSwitchTimer()->stop(); }

QWidget* TSignalFeature::transitionFrameButton(int k) const {
  // Transition kinds: Fade Frame 3 to Fade Frame 6 are codes 4 to 7.
  return k >= 3 && k <= 6 ? panels_->transition()->transitionRadio(k + 1) : nullptr;
}

QList<QAction*> TSignalFeature::secondSdiItems() const {
  QList<QAction*> out;
  for (QAction* a : panels_->inputTable()->PopupMenu_SIGNAL_TYPE()->actions())
    if (a->objectName() == QLatin1String("SDTV_SDI_2") || a->objectName() == QLatin1String("HDTV_SDI_2")) out.append(a);
  return out;
}

void TSignalFeature::showAudioLabels() {
  for (int n = 1; n <= 8; ++n)  // Label_Audio_1..8
    if (QLabel* l = panels_->audio()->Label_Audio(n)) l->setText(shell_->audioLabel(n));
}

void TSignalFeature::resetNotAvailablePanel() {
  if (QWidget* w = panels_->image(1)->Panel_notavailble()) w->move(0, w->y());
}

}  // namespace zelvan::signal
