#include "panel/signal/signal_feature.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include "core/block_roles.h"
#include "core/model_items.h"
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
#include "panel/signal/optional_output.h"
#include "panel/signal/output_format.h"
#include "panel/signal/signal_tables.h"
#include "panel/signal/output_panel.h"
#include "panel/signal/signal_blocks.h"
#include "panel/signal/signal_order.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/tally_panel.h"
#include "widgets/tsmallcombo.h"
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
  shell_->adoptSignalMenus(menus());
  publishBlocks(shell.blockRoles());
}

TSignalMenus TSignalFeature::menus() const {
  TSignalMenus m;
  TTransitionPanel* t = panels_->transition();
  using Kinds = TTransitionPanel;
  for (int o = 1; o <= 2; ++o) {
    const size_t i = size_t(o - 1);
    m.transition[i] = o == 1 ? t->Transition_main_ou_output1() : t->Transition_output2();
    m.cleanCut[i] = t->transitionItem(o, Kinds::kKindCodes[0]);
    m.colourFade[i] = t->transitionItem(o, Kinds::kKindCodes[1]);
    for (size_t k = 0; k < 6; ++k) m.fadeFrame[i][k] = t->transitionItem(o, Kinds::kKindCodes[k + 2]);
  }
  m.autolockOff = panels_->tally()->menuitem_Off();
  m.autolockOn = panels_->tally()->menuitem_On();
  m.autotakeOn = t->Autotake_On1();
  m.autotakeOff = t->Autotake_Off1();
  return m;
}

void TSignalFeature::publishBlocks(core::TBlockRoles& roles) {
  using core::BlockRole;
  const TSignalBlocks b = panels_->blocks();
  QTableWidget* grid = b.statusGrid;
  // In a mode's 185 x 257 place the grid takes the Matrix window's narrower columns.
  roles.publish(BlockRole::StatusGrid, grid, [this, grid](core::OperatingMode, bool away) {
    if (away)
      grid_.narrow(grid);
    else
      grid_.restore(grid);
  });
  roles.publish(BlockRole::InputButtons, b.inputButtons);
  roles.publish(BlockRole::InputStrip1, b.strip);
  const BlockRole inputGroups[] = {BlockRole::InputGroup1, BlockRole::InputGroup2, BlockRole::InputGroup3,
                                   BlockRole::InputGroup4, BlockRole::InputGroup5, BlockRole::InputGroup6};
  for (size_t i = 0; i < b.inputGroups.size(); ++i) roles.publish(inputGroups[i], b.inputGroups[i]);
  roles.publish(BlockRole::ImagePage1, b.imagePages[0]);
  roles.publish(BlockRole::ImagePage2, b.imagePages[1]);
  roles.publish(BlockRole::AudioPanel, b.audio);
  roles.publish(BlockRole::OptionalPage1, b.optionalPages[0]);
  roles.publish(BlockRole::OptionalPage2, b.optionalPages[1]);
  roles.publish(BlockRole::TransitionKinds, b.transitionKinds);
  roles.publish(BlockRole::OutputGroup, b.outputGroup);
  roles.publish(BlockRole::OutputSync1, b.outputSync[0]);
  roles.publish(BlockRole::OutputSync2, b.outputSync[1]);
  roles.publish(BlockRole::TypeOfScreen, b.typeOfScreen);
  roles.publish(BlockRole::TestPattern1, b.testPattern[0]);
  roles.publish(BlockRole::TestPattern2, b.testPattern[1]);
  roles.publish(BlockRole::Take, b.take);
  roles.publish(BlockRole::Freeze1, b.freeze[0]);
  roles.publish(BlockRole::Freeze2, b.freeze[1]);
  // Every mode report rebuilds both outputs' rate lists for the mode.
  roles.onModeLayout([this](core::OperatingMode) {
    for (int o = 1; o <= 2; ++o) panels_->output()->side(o)->formatReported(true);
  });
  // The embedded soft-edge mode: output 1's rate lists keep their choice
  // across the moves, the Preview test pattern has no place there, and
  // each report of the mode shows the rate lists it allows.
  using core::ModeStep;
  const auto embedded = core::OperatingMode::EmbeddedSoftEdge;
  roles.keepSelection(embedded, panels_->output()->side(1)->ComboBox_freq());
  roles.keepSelection(embedded, panels_->output()->side(1)->ComboBox_freq_RACCOURCI());
  roles.onModeStep(embedded, ModeStep::Gathered, [this] { panels_->output()->LMDRadioGroup_test_pattern(2)->hide(); });
  roles.onModeStep(embedded, ModeStep::Returned, [this] { panels_->output()->LMDRadioGroup_test_pattern(2)->show(); });
  roles.onModeStep(embedded, ModeStep::FollowUp, [this] { panels_->output()->Gestion_ComboBox_freq(); });
}

void TSignalFeature::labelsChanged() {
  // Inputs: the Input tab's boxes, the tally and output rate menus, and
  // what the lists on those menus show (their choices kept).
  for (int n = 1; n <= 8; ++n) {
    const QString text = shell_->inputLabel(n);
    if (QCheckBox* c = panels_->inputTable()->Label_input_(n)) c->setText(text);
    if (QCheckBox* c = panels_->inputTable()->CheckBox_Input(n)) c->setText(text);
    const QList<QAction*> tally = panels_->tally()->PopupMenu_TALLY()->actions();
    if (n - 1 < tally.size()) tally[n - 1]->setText(text);
    const QList<QAction*> rates = panels_->output()->PopupMenu_OUTPUT_RATE()->actions();
    if (n < rates.size()) rates[n]->setText(text + QStringLiteral(" Rate"));
  }
  auto reshow = [](TSmallCombo* c) {
    if (c) c->SetItemIndex(c->ItemIndex());
  };
  for (int k = 1; k <= 3; ++k) reshow(panels_->tally()->choix_tally_entree_ichm(k));
  reshow(panels_->output()->reference_trame_voulue());
  reshow(panels_->output()->reference_trame_Preview_voulue());
  for (int o = 1; o <= 2; ++o) panels_->optional(o)->renameInputs();
  // Output 2's captions.
  const QString out2 = shell_->outputLabel(2);
  TOutputPanel* out = panels_->output();
  out->GroupBox_Output2()->setTitle(out2);
  out->LMDRadioGroup_typeofscreen_preview()->setTitle(out2);
  out->Label_Output2_rate()->setText(out2 + QStringLiteral(" Rate:"));
  out->Label_Output2_format()->setText(out2 + QStringLiteral(" format:"));
  // Audio channels: the radio buttons of both outputs and the Audio page's captions.
  for (int o = 1; o <= 2; ++o)
    for (int n = 1; n <= 8; ++n)
      if (QRadioButton* rb = panels_->audio()->Radiobutton_audio_ACHAN(o, n)) rb->setText(shell_->audioLabel(n));
  showAudioLabels();
}

void TSignalFeature::optionWordChanged(uint32_t opt) {
  auto has = [opt](int n) { return (opt & (1u << n)) != 0; };
  // Signal types of the installed inputs: the item of a signal-type code
  // and the option bit that enables it (SDI 1, DVI, SDI 2).
  struct TypeOption {
    int code, bit;
  };
  constexpr TypeOption kTypeOptions[] = {{6, 0}, {11, 0}, {9, 1}, {13, 10}, {12, 10}};
  const QList<QAction*> types = panels_->inputTable()->PopupMenu_SIGNAL_TYPE()->actions();
  for (const TypeOption& t : kTypeOptions)
    if (QAction* a = types.value(ComboBox_signaltype_IndexOf(t.code))) a->setEnabled(has(t.bit));

  // The optional video output's SDTV and HDTV pages.
  auto showTab = [](QTabWidget* tabs, QWidget* page, bool shown) {
    if (!tabs || !page) return;
    const int i = tabs->indexOf(page);
    if (i >= 0) tabs->setTabVisible(i, shown);
  };
  for (int o = 1; o <= 2; ++o) {
    TOptionalOutputPanel* p = panels_->optional(o);
    showTab(p->pageControl(), p->TabSheet(TOptionalOutputPanel::Sdtv), has(2));
    showTab(p->pageControl(), p->TabSheet(TOptionalOutputPanel::Hdtv), has(4));
  }

  // Output formats that need the SDI output (bit 11), in both outputs'
  // format menus: 1280x768, 1920x1080, 1600x1200 and 1080p B hidden
  // without it; the four HD-SDI ones (720p to 1080p) out of reach too:
  // hidden and disabled.
  constexpr int kSdiFormats[] = {4, 9, 10, 15};
  constexpr int kHdSdiFormats[] = {11, 12, 13, 14};
  for (int o = 1; o <= 2; ++o) {
    const QList<QAction*> formats = panels_->output()->side(o)->PopupMenu_OFMT()->actions();
    for (int f : kSdiFormats)
      if (QAction* a = formats.value(f)) a->setVisible(has(11));
    for (int f : kHdSdiFormats)
      if (QAction* a = formats.value(f)) {
        a->setVisible(has(11));
        a->setEnabled(has(11));
      }
  }
}

void TSignalFeature::modeChanged(core::OperatingMode mode) {
  TOutputPanel* out = panels_->output();
  if (mode == core::OperatingMode::Matrix) {
    const QString out1 = shell_->outputLabel(1);
    const QString out2 = shell_->outputLabel(2);
    out->GroupBox_Output()->setTitle(out1);
    out->Label_Output_format()->setText(out1 + QStringLiteral(" format:"));
    out->Label_Output_rate()->setText(out1 + QStringLiteral(" Rate:"));
    out->LMDRadioGroup_osyn(1)->setTitle(out1);
    out->LMDRadioGroup_osyn(2)->setTitle(out2);
    out->LMDRadioGroup_test_pattern(1)->setTitle(out1);
    out->LMDRadioGroup_test_pattern(2)->setTitle(out2);
    out->LMDRadioGroup_typeofscreen()->setTitle(out1);
  } else {
    out->GroupBox_Output()->setTitle(QStringLiteral("Output"));
    out->Label_Output_format()->setText(QStringLiteral("Output format:"));
    out->Label_Output_rate()->setText(QStringLiteral("Output Rate:"));
    out->LMDRadioGroup_osyn(1)->setTitle(QStringLiteral("Main:"));
    out->LMDRadioGroup_osyn(2)->setTitle(QStringLiteral("Preview:"));
    out->LMDRadioGroup_test_pattern(1)->setTitle(QStringLiteral("Main:"));
    out->LMDRadioGroup_test_pattern(2)->setTitle(QStringLiteral("Preview:"));
    out->LMDRadioGroup_typeofscreen()->setTitle(QStringLiteral("Main && Preview"));
  }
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

void TSignalFeature::connectPeers(core::IShell& shell) {
  // Declared once every feature is built, after the items the pages
  // declare as they are built: the model layout reaches the Effects page's
  // frame buttons before these.
  core::TModelItems& items = shell.modelItems();
  for (int k = 3; k <= 6; ++k) items.declare(core::ModelItem::FrameButton, transitionFrameButton(k), k);
  for (QAction* a : secondSdiItems()) items.declare(core::ModelItem::SecondSdiItem, a);
}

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
