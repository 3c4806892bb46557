#include "panel/matrix/matrix_feature.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include "panel/signal/input_row.h"
#include "panel/signal/signal_feature.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/transition_panel.h"

namespace zelvan::matrix {

void TMatrixFeature::build(core::IShell& shell) {
  shell_ = &shell;
  services_ = shell.service<TMatrixShell>();
  if (auto* matrix = shell.window<TMatrix_Zelvan_main>()) matrix->setHost(this);
  if (auto* settings = shell.window<TForm_Settings_Matrix>()) settings->setHost(this);
}

void TMatrixFeature::startUp() {
  auto* matrix = shell_->window<TMatrix_Zelvan_main>();
  if (!matrix) return;
  // Every menu of the main window, once every feature has added its own.
  matrix->mergeMenus(shell_->mainWindow()->menuBar());
  // On a desktop wider than 800 pixels the window takes the size of its
  // content, fixed.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen && screen->geometry().width() > 800) {
    matrix->adjustSize();
    matrix->setFixedSize(matrix->size());
  }
  matrix->hinthinthint();
}

signal::TSignalPanels* TMatrixFeature::signalPanels() const {
  auto* signal = shell_ ? shell_->feature<signal::TSignalFeature>() : nullptr;
  return signal ? signal->panels() : nullptr;
}

void TMatrixFeature::inputHandler(int output) {
  signal::TSignalPanels* signal = signalPanels();
  if (!signal) return;
  if (output == 1)
    signal->inputRow()->Zelvan_d1ICHMchange();
  else
    signal->inputRow()->Zelvan_d1ICHPchange();
}

void TMatrixFeature::popupRenameMenu(int input, const QPoint& globalPos) {
  if (services_) services_->popupRenameMenu(input, globalPos);
}

void TMatrixFeature::displayClicked(int input) {
  if (signal::TSignalPanels* signal = signalPanels()) signal->inputRow()->BitBtn_Input_output2_Click(input);
}

void TMatrixFeature::showSettings() {
  if (services_) services_->showSettings();
}

void TMatrixFeature::closeApplication() { shell_->mainWindow()->close(); }

void TMatrixFeature::chooseOutput2Transition(int code) {
  signal::TSignalPanels* signal = signalPanels();
  if (!signal) return;
  signal::TTransitionPanel* t = signal->transition();
  if (code == 0)
    t->Logofade_output2Click();
  else
    t->FadeFrame_output2Click(code);
}

void TMatrixFeature::chooseFadeColour(int output) {
  signal::TSignalPanels* signal = signalPanels();
  if (!signal) return;
  if (output == 1)
    signal->transition()->Palette_RGB_Main();
  else
    signal->transition()->Palette_RGB_Preview();
}

}  // namespace zelvan::matrix
