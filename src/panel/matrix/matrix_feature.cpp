/*
 * Binds Matrix mode's two windows, the Matrix window and its settings window, to the shell. build
 * must run first: it stores the shell and its TMatrixShell service, makes this object the host of
 * each window it finds, and places Matrix mode's blocks only when both windows exist. The other
 * methods look the windows up again on each call. Requests from the windows go to the signal
 * panels, or to the shell's service, and are quietly dropped when the one they need is absent.
 * labelsChanged and optionWordChanged push names and the option word into the visible texts and
 * tabs.
 */
#include "panel/matrix/matrix_feature.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QGroupBox>

#include "core/block_roles.h"
#include "core/model_items.h"
#include "device/zelvan_d.h"
#include "widgets/widget_helpers.h"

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
  auto* matrix = shell.window<TMatrix_Zelvan_main>();
  auto* settings = shell.window<TForm_Settings_Matrix>();
  if (matrix && settings) hostBlocks(shell.blockRoles(), *matrix, *settings);
}

void TMatrixFeature::hostBlocks(core::TBlockRoles& roles, TMatrix_Zelvan_main& matrix, TForm_Settings_Matrix& settings) {
  using core::BlockRole;
  using core::TBlockPlace;
  using Settings = TForm_Settings_Matrix;
  // The Matrix window's own blocks other modes move: both input rows and
  // output 2's memory strip.
  for (int input = 0; input <= 8; ++input) {
    // Index 0 is published as well, so each row gives nine entries (0..8), each tagged with its
    // input number.
    roles.publish(BlockRole::MatrixInputRow1, matrix.label_input(1, input), {}, input);
    roles.publish(BlockRole::MatrixInputRow2, matrix.label_input(2, input), {}, input);
  }
  roles.publish(BlockRole::InputStrip2, matrix.new_Panel2());
  // Matrix mode shows the Matrix window; the embedded soft-edge mode hides
  // both windows when it begins.
  roles.setModeWindow(core::OperatingMode::Matrix, &matrix);
  // The lambda holds references to both windows, so they must outlive the block roles that keep
  // the step.
  roles.onModeStep(core::OperatingMode::EmbeddedSoftEdge, core::ModeStep::Gathering, [&matrix, &settings] {
    matrix.hide();
    settings.hide();
  });

  const core::OperatingMode mode = core::OperatingMode::Matrix;
  QWidget* central = matrix.centralPanel();
  // Puts a block at fixed coordinates inside the Matrix window's central panel; a width or height
  // of zero is passed through unchanged.
  auto at = [&](BlockRole role, int x, int y, int w = 0, int h = 0) {
    roles.host(mode, role, TBlockPlace::at(central, x, y, w, h));
  };
  // Inserts a block at a position in one of the settings window's box layouts, with the given
  // stretch and alignment.
  auto into = [&](BlockRole role, QBoxLayout* layout, int index, int stretch = 0, Qt::Alignment alignment = {}) {
    roles.host(mode, role, TBlockPlace::into(layout, index, stretch, alignment));
  };

  // ---- the Matrix window ----
  at(BlockRole::StatusGrid, 0, 0, 185, 257);
  at(BlockRole::InputStrip1, TMatrix_Zelvan_main::kRowLeft, 82, 636, 80);
  at(BlockRole::TransparencySlider1, -1, 161);
  at(BlockRole::ConnectionLabel, -1, 492);
  at(BlockRole::ConnectedPicture, -1, 487);
  at(BlockRole::NotConnectedPicture, -1, 487);
  at(BlockRole::StoringNotice, -1, 500);
  at(BlockRole::UpdateNotice, -1, 240, 473, 57);
  at(BlockRole::InitialRequest, -1, 255, 625, 73);

  // ---- the settings window ----
  const BlockRole inputGroups[] = {BlockRole::InputGroup1, BlockRole::InputGroup2, BlockRole::InputGroup3,
                                   BlockRole::InputGroup4, BlockRole::InputGroup5, BlockRole::InputGroup6};
  // The six input groups fill the Input page in order, at layout positions 0 to 5.
  for (int i = 0; i < 6; ++i) into(inputGroups[i], settings.pageLayout(Settings::Input), i);
  into(BlockRole::ImagePage1, settings.pageLayout(Settings::ImageMain), 0, 1);
  into(BlockRole::ImagePage2, settings.pageLayout(Settings::ImagePreview), 0, 1);
  into(BlockRole::LogoPanel1, settings.pageLayout(Settings::LogosOutput1), 0, 1);
  into(BlockRole::LogoPanel2, settings.pageLayout(Settings::LogosOutput2), 0, 1);
  into(BlockRole::AudioPanel, settings.pageLayout(Settings::Audio), 0, 1);
  into(BlockRole::OptionalPage1, settings.pageLayout(Settings::OptionalOutput1), 0, 1);
  into(BlockRole::OptionalPage2, settings.pageLayout(Settings::OptionalOutput2), 0, 1);
  into(BlockRole::TransitionKinds, settings.pageLayout(Settings::Transition), 0);
  // The output groups row gets stretch 3 and top alignment. The sync row holds three blocks at
  // positions 0, 1 and 2, and the pattern row holds two.
  into(BlockRole::OutputGroup, settings.outputRow(Settings::OutputGroups), 0, 3, Qt::AlignTop);
  into(BlockRole::OutputSync1, settings.outputRow(Settings::OutputSyncRow), 0);
  into(BlockRole::OutputSync2, settings.outputRow(Settings::OutputSyncRow), 1);
  into(BlockRole::TypeOfScreen, settings.outputRow(Settings::OutputSyncRow), 2);
  into(BlockRole::TestPattern1, settings.outputRow(Settings::OutputPatternRow), 0);
  into(BlockRole::TestPattern2, settings.outputRow(Settings::OutputPatternRow), 1);

  // The seamless-mode covers stay over the image controls moved under them.
  Settings* s = &settings;
  for (BlockRole image : {BlockRole::ImagePage1, BlockRole::ImagePage2})
    roles.addAdjust(image, [s](core::OperatingMode to, bool away) {
      // Acts only when a move into Matrix mode takes the image page away. For outputs 1 and 2, a
      // cover that is not hidden is raised so it stays above the image controls just moved under
      // it.
      if (to != core::OperatingMode::Matrix || !away) return;
      for (int o = 1; o <= 2; ++o)
        if (!s->Panel_notavailble(o)->isHidden()) s->Panel_notavailble(o)->raise();
    });
}

// The frame buttons 3 to 6 are declared with their own number as the index, after the ones the
// main window declares.
void TMatrixFeature::connectPeers(core::IShell& shell) {
  // After the main window's frame buttons, which the signal and effects
  // features declare first: the model layout reaches this window's last.
  if (auto* settings = shell.window<TForm_Settings_Matrix>())
    for (int k = 3; k <= 6; ++k)
      shell.modelItems().declare(core::ModelItem::FrameButton, settings->transitionFrameButton(k), k);
}

void TMatrixFeature::startUp() {
  auto* matrix = shell_->window<TMatrix_Zelvan_main>();
  if (!matrix) return;
  // Every menu of the main window, once every feature has added its own.
  matrix->mergeMenus(shell_->mainWindow()->menuBar());
  // On a desktop wider than 800 pixels the window takes the size of its
  // content, fixed.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The size is fixed only when a primary screen exists and is more than 800 pixels wide. At
  // exactly 800, or with no screen, the window keeps its resizable size.
  if (screen && screen->geometry().width() > 800) {
    matrix->adjustSize();
    matrix->setFixedSize(matrix->size());
  }
  matrix->hinthinthint();
}

void TMatrixFeature::labelsChanged() {
  // Without the shell service no label is touched.
  if (!services_) return;
  const QString out1 = services_->outputLabel(1);
  const QString out2 = services_->outputLabel(2);
  if (auto* matrix = shell_->window<TMatrix_Zelvan_main>()) {
    for (int n = 1; n <= 8; ++n)
      for (int row = 1; row <= 2; ++row)
        if (QAbstractButton* b = matrix->label_input(row, n)) b->setText(services_->inputLabel(n));
    // The input on output 2, in its status grid.
    QTableWidget* grid = matrix->StringGrid2();
    const uint32_t input = shell_->link()->ICHP();
    // The input on output 2 comes from ICHP. A value of 0 writes "No input"/"select" across two
    // cells, and 1 to 8 writes that input's name and clears the second cell. Larger values leave
    // both cells as they were.
    if (input == 0) {
      ui::setCell(grid, 1, 1, QStringLiteral("   No input"));
      ui::setCell(grid, 1, 2, QStringLiteral("select"));
    } else if (input <= 8) {
      ui::setCell(grid, 1, 1, services_->inputLabel(int(input)));
      ui::setCell(grid, 1, 2, QString());
    }
    matrix->Label_Output(1)->setText(out1);
    matrix->Label_Output(2)->setText(out2);
    // Row 9 shows output 2's name in upper case after four spaces, for example "Stage" becomes "
    // STAGE".
    ui::setCell(grid, 9, 0, QStringLiteral("    ") + out2.toUpper());
  }
  if (auto* settings = shell_->window<TForm_Settings_Matrix>()) {
    QTabWidget* tabs = settings->PageControls();
    tabs->setTabText(TForm_Settings_Matrix::ImageMain, QStringLiteral("IMAGE: ") + out1);
    tabs->setTabText(TForm_Settings_Matrix::ImagePreview, QStringLiteral("IMAGE: ") + out2);
    // "&&" is needed because a tab title treats a single & as a mnemonic marker; this shows "Logo
    // & Frame: ".
    tabs->setTabText(TForm_Settings_Matrix::LogosOutput1, QStringLiteral("Logo && Frame: ") + out1);
    tabs->setTabText(TForm_Settings_Matrix::LogosOutput2, QStringLiteral("Logo && Frame: ") + out2);
    settings->ListBox_Fade_output2()->setTitle(QStringLiteral("Transition ") + out2);
  }
}

void TMatrixFeature::optionWordChanged(uint32_t opt) {
  auto* settings = shell_->window<TForm_Settings_Matrix>();
  if (!settings) return;
  QTabWidget* tabs = settings->PageControls();
  auto showTab = [tabs](QWidget* page, bool shown) {
    // A null page, or one not found among the tabs, changes nothing.
    const int i = page ? tabs->indexOf(page) : -1;
    if (i >= 0) tabs->setTabVisible(i, shown);
  };
  // The mask covers bits 2 to 5 (0x3C). Any one of them set shows the first optional output tab,
  // and bit 7 (0x80) shows the audio tab. For example, opt = 0x08 shows the optional tab and hides
  // audio. The second optional output tab is never changed here.
  constexpr uint32_t kOptionalOutputBits = (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5);
  showTab(settings->page(TForm_Settings_Matrix::OptionalOutput1), (opt & kOptionalOutputBits) != 0);
  showTab(settings->page(TForm_Settings_Matrix::Audio), (opt & (1u << 7)) != 0);
}

signal::TSignalPanels* TMatrixFeature::signalPanels() const {
  // Returns null when there is no shell, no signal feature, or no panels. Every forwarding method
  // below then does nothing.
  auto* signal = shell_ ? shell_->feature<signal::TSignalFeature>() : nullptr;
  return signal ? signal->panels() : nullptr;
}

void TMatrixFeature::inputHandler(int output) {
  signal::TSignalPanels* signal = signalPanels();
  if (!signal) return;
  // Output 1 runs the ICHM change handler, and any other number runs the ICHP one.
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

// Closes the shell's main window, so build must have stored the shell.
void TMatrixFeature::closeApplication() { shell_->mainWindow()->close(); }

void TMatrixFeature::chooseOutput2Transition(int code) {
  signal::TSignalPanels* signal = signalPanels();
  if (!signal) return;
  signal::TTransitionPanel* t = signal->transition();
  // Code 0 picks output 2's logo fade. Every other code is passed unchanged as a frame fade
  // choice.
  if (code == 0)
    t->Logofade_output2Click();
  else
    t->FadeFrame_output2Click(code);
}

void TMatrixFeature::chooseFadeColour(int output) {
  signal::TSignalPanels* signal = signalPanels();
  if (!signal) return;
  // Output 1 opens the main output's colour palette, and any other value opens the preview's.
  if (output == 1)
    signal->transition()->Palette_RGB_Main();
  else
    signal->transition()->Palette_RGB_Preview();
}

}  // namespace zelvan::matrix
