/*
 * Connects the Matrix window and the Matrix settings window to the rest of the application. build
 * makes this feature the host of whichever of the two windows exists. It also mirrors the settings
 * window's output 2 frame fade controls into the keying panels' common fade setting, and moves
 * output 2's logo status label next to that output's caption. startUp then merges the menus, fixes
 * the window size on wide screens and calls hinthinthint. The host callbacks turn window requests
 * into calls on the signal panels' input row and transition panel, or on the shell; those that use
 * the signal panels do nothing when the signal feature or its panels are absent.
 */
#include "app/matrix_feature.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

#include "app/keying_feature.h"
#include "app/labels.h"
#include "panel/signal/signal_feature.h"
#include "app/tzelvan_main.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_memories.h"
#include "panel/keying/logo_placement.h"
#include "panel/signal/input_row.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/transition_panel.h"

namespace zelvan::app {

void TMatrixFeature::build(core::IShell& shell) {
  // Each window is checked on its own, so either can exist without the other and still reach this
  // feature's callbacks.
  if (auto* matrix = shell.window<TMatrix_Zelvan_main>()) matrix->setHost(this);
  if (auto* settings = shell.window<TForm_Settings_Matrix>()) {
    settings->setHost(this);
    // Output 2's frame fade follows LFRAMEDUR like the logo pages' own.
    if (auto* keying = shell.feature<TKeyingFeature>(); keying && keying->panels())
      keying->panels()->common().addFrameFadeMirror(settings->Edit_Frame2_Fade_duration(),
                                                    settings->ScrollBar_frame2_fade_duration());
  }
  // Output 2's logo status text stands beside the output's caption, clear
  // of the status grid the Matrix layout puts in the window's corner.
  auto* matrix = shell.window<TMatrix_Zelvan_main>();
  // The label moves only when the Matrix window and the keying panels both exist. It is placed 420
  // pixels right of output 2's caption, 290 wide and as tall as the caption: a caption at (10, 40)
  // sized 200x24 puts the label at (430, 40), 290x24.
  if (auto* keying = shell.feature<TKeyingFeature>(); matrix && keying && keying->panels())
    if (QLabel* status = keying->panels()->memoryShared().StaticText1(2)) {
      const QRect caption = matrix->Label_Output(2)->geometry();
      status->setParent(matrix->centralPanel());
      status->setGeometry(caption.x() + 420, caption.y(), 290, caption.height());
      status->hide();
    }
}

void TMatrixFeature::startUp() {
  // Without a Matrix window none of the start-up steps run, not even the menu merge.
  TMatrix_Zelvan_main* matrix = shell_->windows().matrix;
  if (!matrix) return;
  // Every menu of the main window, once every feature has added its own.
  matrix->mergeMenus(shell_->menuBar());
  // On a desktop wider than 800 pixels the window takes the size of its
  // content, fixed.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, or on one 800 pixels wide or less, the size fixing is skipped and
  // the window keeps whatever size it has.
  if (screen && screen->geometry().width() > 800) {
    // The menus are merged before the size is fixed, so the fixed size is computed with the menu
    // bar in place.
    matrix->adjustSize();
    matrix->setFixedSize(matrix->size());
  }
  matrix->hinthinthint();
}

void TMatrixFeature::inputHandler(int output) {
  auto* signal = shell_->feature<signal::TSignalFeature>();
  if (!signal || !signal->panels()) return;
  // Output 1 calls Zelvan_d1ICHMchange; any other value, 2 or not, calls Zelvan_d1ICHPchange.
  if (output == 1)
    signal->panels()->inputRow()->Zelvan_d1ICHMchange();
  else
    signal->panels()->inputRow()->Zelvan_d1ICHPchange();
}

// Renaming goes straight to the shell's labels and does not depend on the signal panels.
void TMatrixFeature::popupRenameMenu(int input, const QPoint& globalPos) { shell_->labels().popupRename(input, globalPos); }

void TMatrixFeature::displayClicked(int input) {
  if (auto* signal = shell_->feature<signal::TSignalFeature>(); signal && signal->panels())
    signal->panels()->inputRow()->BitBtn_Input_output2_Click(input);
}

void TMatrixFeature::showSettings() { shell_->Setting1Click(); }

void TMatrixFeature::closeApplication() { shell_->close(); }

void TMatrixFeature::chooseOutput2Transition(int code) {
  auto* signal = shell_->feature<signal::TSignalFeature>();
  if (!signal || !signal->panels()) return;
  zelvan::signal::TTransitionPanel* t = signal->panels()->transition();
  // Code 0 selects the logo fade for output 2; any other code is passed unchanged to
  // FadeFrame_output2Click.
  if (code == 0)
    t->Logofade_output2Click();
  else
    t->FadeFrame_output2Click(code);
}

void TMatrixFeature::chooseFadeColour(int output) {
  auto* signal = shell_->feature<signal::TSignalFeature>();
  if (!signal || !signal->panels()) return;
  // Output 1 goes through Palette_RGB_Main; any other value goes through Palette_RGB_Preview.
  if (output == 1)
    signal->panels()->transition()->Palette_RGB_Main();
  else
    signal->panels()->transition()->Palette_RGB_Preview();
}

}  // namespace zelvan::app
