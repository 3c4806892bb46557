#include "panel/keying/keying_feature.h"

#include <QAbstractButton>
#include <QFrame>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include "core/block_roles.h"
#include "core/model_items.h"
#include "device/twins.h"
#include "panel/effects/effects_feature.h"
#include "panel/keying/framing_window.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_memories.h"
#include "panel/keying/logo_placement.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "panel/signal/image_panel.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_strip.h"
#include "panel/signal/signal_context.h"
#include "panel/signal/signal_feature.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/signal_tables.h"
#include "widgets/tsmallcombo.h"
#include "widgets/widget_helpers.h"

namespace zelvan::keying {

using matrix::TForm_Settings_Matrix;
using matrix::TMatrix_Zelvan_main;

TKeyingFeature::TKeyingFeature() = default;
TKeyingFeature::~TKeyingFeature() = default;

void TKeyingFeature::build(core::IShell& shell) {
  shell_ = &shell;
  services_ = shell.service<TKeyingShell>();
  panels_ = new TKeyingPanels(*shell.link(), *this, shell.mainWindow());
  panels_->setObjectName(QStringLiteral("KeyingPanels"));
  panels_->build();
  publishBlocks(shell.blockRoles());
  // The logo memory tab bars of output 1 and output 2 get the frame quality
  // tab when the model has frame 3.
  for (int o = 1; o <= 2; ++o)
    shell.modelItems().declare(core::ModelItem::LogoMemoryTabs, panels_->memories(o).tabControl());
}

void TKeyingFeature::publishBlocks(core::TBlockRoles& roles) {
  using core::BlockRole;
  roles.publish(BlockRole::TransparencySlider1, panels_->placement(1).transparencySlider());
  roles.publish(BlockRole::TransparencySlider2, panels_->placement(2).transparencySlider());
  roles.publish(BlockRole::LogoPanel1, panels_->logoPanel(1));
  roles.publish(BlockRole::LogoPanel2, panels_->logoPanel(2));
  roles.publish(BlockRole::LogoStripLabels, panels_->memoryShared().StaticText1(1), {}, 0);
  roles.publish(BlockRole::LogoStripLabels, panels_->placement(1).rowCaptions(), {}, 1);
  // The strips' memory lists, display buttons and transparency pictures
  // take the columns of the place a strip goes to: output 1's the Matrix
  // window's, output 2's the soft-edge window's (which are output 1's own).
  roles.addAdjust(BlockRole::InputStrip1, [this](core::OperatingMode mode, bool away) {
    if (mode == core::OperatingMode::Matrix) layoutStrip(away);
  });
  roles.addAdjust(BlockRole::InputStrip2, [this](core::OperatingMode mode, bool away) {
    if (mode == core::OperatingMode::EmbeddedSoftEdge) stripColumns(away);
  });
  // After each report of the embedded soft-edge mode and the model layout
  // it forces, both outputs' logo modes are shown again.
  roles.onModeStep(core::OperatingMode::EmbeddedSoftEdge, core::ModeStep::AfterModel, [this] {
    if (panels_->context().rerunModeHandler)
      for (int o = 1; o <= 2; ++o) panels_->context().rerunModeHandler(o);
  });
  // Both logo transparency sliders stay hidden after every mode report.
  roles.onModeLayout([this](core::OperatingMode) {
    for (int o = 1; o <= 2; ++o)
      if (QScrollBar* s = panels_->placement(o).transparencySlider()) s->hide();
  });
}

void TKeyingFeature::stripColumns(bool embedded) {
  // The output 2 strip takes the main window's columns in the soft-edge
  // window (output 1's strip keeps them), the Matrix window's otherwise.
  if (signal::TInputStrip* strip = inputStrip(2))
    strip->layout(embedded ? signal::TInputStrip::Columns::Mixer : signal::TInputStrip::Columns::Matrix);
}

void TKeyingFeature::layoutStrip(bool matrix) {
  signal::TInputStrip* strip = inputStrip(1);
  if (!strip) return;
  strip->layout(matrix ? signal::TInputStrip::Columns::Matrix : signal::TInputStrip::Columns::Mixer);
  strip->setMatrixLook(matrix);
}

void TKeyingFeature::connectPeers(core::IShell&) {
  // The signal panels call the keying through their peer.
  if (signal::TSignalPanels* signal = signalPanels()) {
    signal->context().peers.keying = panels_;
    attachPictureCopies(*signal);
  }
  fitMatrixWindows();
}

void TKeyingFeature::fitMatrixWindows() {
  // Output 2's frame fade follows LFRAMEDUR like the logo pages' own.
  if (auto* settings = shell_->window<TForm_Settings_Matrix>())
    panels_->common().addFrameFadeMirror(settings->Edit_Frame2_Fade_duration(), settings->ScrollBar_frame2_fade_duration());
  // Output 2's logo status text stands beside the output's caption, clear
  // of the status grid the Matrix layout puts in the window's corner.
  if (auto* matrix = shell_->window<TMatrix_Zelvan_main>())
    if (QLabel* status = panels_->memoryShared().StaticText1(2)) {
      const QRect caption = matrix->Label_Output(2)->geometry();
      status->setParent(matrix->centralPanel());
      status->setGeometry(caption.x() + 420, caption.y(), 290, caption.height());
      status->hide();
    }
}

void TKeyingFeature::attachPictureCopies(signal::TSignalPanels& signal) {
  // The record frame layout's input picture controls are second views of
  // the image pages' position and size triples: same handlers, same reports.
  using P = TLogoPlacement;
  for (int o = 1; o <= 2; ++o) {
    signal::TImagePanel* image = signal.image(o);
    if (!image) continue;
    const OutputRegs& r = regs(o);
    const P& placement = panels_->placement(o);
    const std::pair<P::PictureCopy, int> copies[] = {
        {P::PictureHPos, r.HPOS}, {P::PictureVPos, r.VPOS}, {P::PictureHSize, r.HSIZ}, {P::PictureVSize, r.VSIZ}};
    for (const auto& [copy, reg] : copies) image->attachCopy(reg, placement.pictureBar(copy), placement.pictureField(copy));
  }
}

signal::TSignalPanels* TKeyingFeature::signalPanels() const {
  auto* signal = shell_ ? shell_->feature<signal::TSignalFeature>() : nullptr;
  return signal ? signal->panels() : nullptr;
}

void TKeyingFeature::addRoutes(core::TReportRouter& router) { panels_->addRoutes(router); }
void TKeyingFeature::addTickSteps(core::TTickSchedule& tick) { panels_->addTickSteps(tick); }
void TKeyingFeature::startUp() { panels_->startUp(); }
void TKeyingFeature::labelsChanged() {
  // Frames: their buttons and transition captions ("Empty" for an empty one).
  panels_->memoryShared().rewriteFrameCaptions();
  panels_->labelsChanged();
}
void TKeyingFeature::memoryLabelChanged(int) { panels_->labelsChanged(); }
void TKeyingFeature::modelLayoutApplied(int, bool) { panels_->refreshComboEnabling(); }
void TKeyingFeature::modeChanged(core::OperatingMode) { panels_->refreshComboEnabling(); }
void TKeyingFeature::pageChanged(QWidget*) { panels_->logoTabsReset(); }

// ---- TKeyingHost: what the shell answers ----

int TKeyingFeature::modelIndex(uint32_t dev) const { return services_ ? services_->modelIndex(dev) : -1; }
int TKeyingFeature::memoryAt(int model, int position) const {
  return services_ ? services_->memoryAt(model, position) : 0;
}
bool TKeyingFeature::modelHasExtraFrames(int model) const { return services_ && services_->modelHasExtraFrames(model); }
QString TKeyingFeature::memoryLabel(int i) const { return services_ ? services_->memoryLabel(i) : QString(); }
bool TKeyingFeature::memoryEmpty(int i) const { return services_ && services_->memoryEmpty(i); }
void TKeyingFeature::setMemoryEmpty(int i, bool empty) {
  if (services_) services_->setMemoryEmpty(i, empty);
}
QAction* TKeyingFeature::syncLossItem(int tag) const { return services_ ? services_->syncLossItem(tag) : nullptr; }
void TKeyingFeature::forceModelLayout() {
  if (services_) services_->forceModelLayout();
}
TLogoFramingWindow* TKeyingFeature::framingWindow(int output, Framing which) const {
  return services_ ? services_->framingWindow(output, which) : nullptr;
}
TStoreProgress* TKeyingFeature::storeProgress() { return services_ ? services_->storeProgress() : nullptr; }
bool TKeyingFeature::storeAborted() const { return services_ && services_->storeAborted(); }
void TKeyingFeature::setStoreAborted(bool aborted) {
  if (services_) services_->setStoreAborted(aborted);
}
bool TKeyingFeature::statusBlink() const { return services_ && services_->statusBlink(); }
int64_t TKeyingFeature::storeEstimate(uint32_t pixels, uint32_t lines, bool embeddedRecordFrame) {
  return services_ ? services_->storeEstimate(pixels, lines, embeddedRecordFrame) : 0;
}
int64_t TKeyingFeature::progressMaximum(int64_t estimate, bool embeddedRecordFrame, bool embeddedOn) {
  return services_ ? services_->progressMaximum(estimate, embeddedRecordFrame, embeddedOn) : 0;
}
void TKeyingFeature::saveTempo(int64_t tempo, bool embeddedRecordFrame) {
  if (services_) services_->saveTempo(tempo, embeddedRecordFrame);
}

// ---- TKeyingHost: the other features and windows ----

QList<QAbstractButton*> TKeyingFeature::transitionFrameButtons(int k) const {
  QList<QAbstractButton*> out;
  if (k < 1 || k > 6) return out;
  if (auto* signal = shell_->feature<signal::TSignalFeature>())
    if (auto* b = qobject_cast<QAbstractButton*>(signal->transitionFrameButton(k))) out.append(b);
  if (auto* settings = shell_->window<TForm_Settings_Matrix>())
    if (QAbstractButton* b = settings->transitionFrameButton(k)) out.append(b);
  return out;
}

QAbstractButton* TKeyingFeature::effectFrameButton(int k) const {
  auto* effects = shell_->feature<effects::TEffectsFeature>();
  return effects ? effects->frameButton(k) : nullptr;
}

void TKeyingFeature::refreshInputHints() {
  // Once per turn of the event loop: a burst of logo reports asks for the
  // hints at every line.
  if (signal::TSignalPanels* signal = signalPanels()) signal->inputRow()->hintsLater();
  // Output 2's buttons name the memories of the Matrix window's lists.
  if (auto* matrix = shell_->window<TMatrix_Zelvan_main>()) matrix->hintsLater();
}

QWidget* TKeyingFeature::logoPage(int output) const {
  return shell_->page(output == 1 ? core::ShellPage::LogosMain : core::ShellPage::LogosPreview);
}

signal::TInputStrip* TKeyingFeature::inputStrip(int output) const {
  // Their owners are found once (the memory lists ask at every list of
  // every rewrite) and watched, so a strip gone with its window is none.
  if (output == 1) {
    if (!inputRow_)
      if (signal::TSignalPanels* signal = signalPanels()) inputRow_ = signal->inputRow();
    return inputRow_ ? inputRow_->strip() : nullptr;
  }
  if (!matrixWindow_) matrixWindow_ = shell_->window<TMatrix_Zelvan_main>();
  return matrixWindow_ ? matrixWindow_->inputStrip() : nullptr;
}

QTableWidget* TKeyingFeature::statusGrid(int output) const {
  if (output == 1) return shell_->statusGrid();
  signal::TSignalPanels* signal = signalPanels();
  return signal ? signal->context().grid(2) : nullptr;
}

QWidget* TKeyingFeature::window(int output) const {
  if (output == 1) return shell_->mainWindow();
  return shell_->window<TMatrix_Zelvan_main>();
}

}  // namespace zelvan::keying
