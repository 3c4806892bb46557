/*
 * Builds the transition controls and routes them to the device link. These are the TAKE button, a
 * 0 to 255 vertical T-bar, two freeze buttons, a Transition group of eight kind radios with a fade
 * colour sample, 1, 3 and 5 second duration presets, and the Transition, Autotake and Transition
 * output 2 menus. Each output's kind menu, fade colour and freeze button belong to a
 * TTransitionOutput, main_ for output 1 and preview_ for output 2, and the panel's handlers
 * forward to them. The Zelvan_d1...change methods redraw controls from link reports, and the tick
 * methods blink the TAKE and freeze captions.
 */
#include "panel/signal/transition_panel.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "device/twins.h"
#include "device/zelvan_d.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_tables.h"
#include "panel/signal/transition_output.h"

using namespace zelvan::ui;

namespace zelvan::signal {

namespace {

// Runs a function when the watched widget is clicked.
class ClickFilter : public QObject {
 public:
  // Parented to its owner, so it is deleted with it; fn_ runs on each left-button release over the
  // watched widget.
  ClickFilter(QObject* parent, std::function<void()> fn) : QObject(parent), fn_(std::move(fn)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) fn_();
    // Returns false, so the watched widget still receives the event.
    return false;
  }

 private:
  std::function<void()> fn_;
};
}  // namespace

// A linear search of kKindCodes that returns the first position holding code, or -1 if none does.
int TTransitionPanel::kindPosition(uint32_t code) {
  for (size_t i = 0; i < kKindCodes.size(); ++i)
    if (static_cast<uint32_t>(kKindCodes[i]) == code) return static_cast<int>(i);
  return -1;
}

TTransitionPanel::TTransitionPanel(TSignalContext& ctx, QWidget* controlArea, QWidget* transitionPage,
                                   QWidget* effectsPage, QMenu* controlsMenu, QMenuBar* menuBar)
    : QObject(controlArea), ctx_(ctx) {
  // ---- TAKE, T-bar and freeze ----
  auto* takeArea = new QWidget(controlArea);
  takeArea->setObjectName(QStringLiteral("Panel_take"));
  auto* takeLayout = new QVBoxLayout(takeArea);
  take_ = new QPushButton(QStringLiteral("TAKE"), takeArea);
  take_->setObjectName(QStringLiteral("BitBtn_Take"));
  take_->setToolTip(QStringLiteral("Transition"));
  take_->setMinimumHeight(40);
  connect(take_, &QPushButton::clicked, this, [this] { BitBtn_TakeClick(); });
  takeLayout->addWidget(take_);

  tbarPanel_ = new QFrame(takeArea);
  tbarPanel_->setObjectName(QStringLiteral("PanelTBAR"));
  auto* tbarLayout = new QVBoxLayout(tbarPanel_);
  tbarLabel_ = new QLabel(QStringLiteral("TBAR"), tbarPanel_);
  tbarLabel_->setObjectName(QStringLiteral("Label203"));
  tbar_ = new QSlider(Qt::Vertical, tbarPanel_);
  tbar_->setObjectName(QStringLiteral("TBar"));
  // 0 to 255 is the range sent as TBARPO.
  tbar_->setRange(0, 255);
  tbar_->setTickInterval(15);
  tbar_->setTickPosition(QSlider::TicksBothSides);
  // Position 0 at the top, as the operator pushes it downwards first.
  tbar_->setInvertedAppearance(true);
  tbar_->setMinimumHeight(120);
  connect(tbar_, &QSlider::valueChanged, this, [this](int v) { TBarChange(v); });
  tbarLayout->addWidget(tbarLabel_);
  tbarLayout->addWidget(tbar_);
  // TAKE and the freeze buttons move to other windows in some modes; the
  // T-bar between them stays, in a slot of its own.
  auto* tbarSlot = new QVBoxLayout;
  tbarSlot->setContentsMargins(0, 0, 0, 0);
  takeLayout->addLayout(tbarSlot);
  tbarSlot->addWidget(tbarPanel_);

  auto* freezeMain = new QPushButton(QStringLiteral("FREEZE\nMain"), takeArea);
  freezeMain->setObjectName(QStringLiteral("BitBtn_Freeze_main"));
  auto* freezePreview = new QPushButton(QStringLiteral("FREEZE\nPreview"), takeArea);
  freezePreview->setObjectName(QStringLiteral("BitBtn_Freeze_preview"));
  // Checkable so that setPressed can show the freeze state that freezeReported reads from the
  // device.
  for (QPushButton* b : {freezeMain, freezePreview}) {
    b->setCheckable(true);
    takeLayout->addWidget(b);
  }
  connect(freezeMain, &QPushButton::clicked, this, [this] { BitBtn_Freeze_mainClick(); });
  connect(freezePreview, &QPushButton::clicked, this, [this] { BitBtn_Freeze_previewClick(); });
  addToPage(controlArea, takeArea);

  // ---- Transition tab ----
  QWidget* tPage = transitionPage ? transitionPage : controlArea;
  fadeGroup_ = new QGroupBox(QStringLiteral("Transition"), tPage);
  fadeGroup_->setObjectName(QStringLiteral("ListBox_Fade_output1"));
  auto* fadeLayout = new QVBoxLayout(fadeGroup_);
  const std::array<const char*, 8> radioNames = {
      "RadioButton_TranstionCleanCut_M", "RadioButton_TranstionColor_M",  "RadioButton_TranstionFrame1_M",
      "RadioButton_TranstionFrame2_M",   "RadioButton_TranstionFrame3_M", "RadioButton_TranstionFrame4_M",
      "RadioButton_TranstionFrame5_M",   "RadioButton_TranstionFrame6_M"};
  for (size_t i = 0; i < radios_.size(); ++i) {
    const QString caption = i == 0   ? QStringLiteral("Clean cut ...")
                            : i == 1 ? QStringLiteral("Fade color ...")
                                     : QStringLiteral("Fade frame %1 ...").arg(i - 1);
    auto* rb = new QRadioButton(caption, fadeGroup_);
    rb->setObjectName(QString::fromLatin1(radioNames[i]));
    // Not auto-exclusive, so only kindShown, through setPressed, decides which radio is marked.
    rb->setAutoExclusive(false);
    const int code = kKindCodes[i];
    rb->setProperty("Tag", code);
    // pressed sends the kind before clicked fires; clicked then re-marks the radios from the last
    // report, undoing the toggle the click made.
    connect(rb, &QRadioButton::pressed, this, [this, code] { transitionRadioMouseDown(code); });
    // The check mark follows the device, not the click.
    connect(rb, &QRadioButton::clicked, this, [this] { main_->showKind(); });
    fadeLayout->addWidget(rb);
    radios_[i] = rb;
  }
  fadeSample_ = new QLabel(QStringLiteral("Fade Color"), fadeGroup_);
  fadeSample_->setObjectName(QStringLiteral("LMDGraphicLabel_Transition"));
  fadeSample_->setToolTip(QStringLiteral("Click to choose fade color"));
  // The filter is owned by the panel and opens only the Main colour dialog.
  fadeSample_->installEventFilter(new ClickFilter(this, [this] { LMDGraphicLabel_TransitionClick(); }));
  fadeLayout->addWidget(fadeSample_);
  addToPage(tPage, fadeGroup_);

  // ---- Duration presets on the Effects tab ----
  QWidget* ePage = effectsPage ? effectsPage : controlArea;
  auto* presetRow = new QWidget(ePage);
  presetRow->setObjectName(QStringLiteral("Panel_duration_presets"));
  auto* presetLayout = new QHBoxLayout(presetRow);
  const std::array<int, 3> seconds = {1, 3, 5};
  for (size_t i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QStringLiteral("%1s").arg(seconds[i]), presetRow);
    b->setObjectName(QStringLiteral("Button_%1s").arg(seconds[i]));
    // Durations travel in tenths of a second: the 3 s button sends 30.
    const int tenths = seconds[i] * 10;
    connect(b, &QPushButton::clicked, this, [this, tenths] { durationPreset(tenths); });
    presetLayout->addWidget(b);
    presets_[i] = b;
  }
  addToPage(ePage, presetRow);

  // ---- Menus ----
  QMenu* menu1 = controlsMenu ? controlsMenu->addMenu(QStringLiteral("Transition"))
                              : new QMenu(QStringLiteral("Transition"), controlArea);
  menu1->setObjectName(QStringLiteral("Transition_main_ou_output1"));
  // Output 1 takes the Main freeze button and this menu; the colour dialogs of both outputs are
  // parented to the Transition group.
  main_ = new TTransitionOutput(ctx_, 1, freezeMain, menu1, fadeGroup_, this);
  // The Transition tab's radios show the Main kind.
  main_->kindShown = [this](int pos) {
    // Marks the radio at the reported position and clears the rest; with -1, no radio stays
    // marked.
    for (size_t i = 0; i < radios_.size(); ++i) setPressed(radios_[i], static_cast<int>(i) == pos);
  };
  autotakeMenu_ = controlsMenu ? controlsMenu->addMenu(QStringLiteral("Autotake"))
                               : new QMenu(QStringLiteral("Autotake"), controlArea);
  autotakeMenu_->setObjectName(QStringLiteral("Autotake1"));
  auto* autoGroup = new QActionGroup(autotakeMenu_);
  autoOn_ = autotakeMenu_->addAction(QStringLiteral("On"));
  autoOn_->setObjectName(QStringLiteral("Autotake_On1"));
  autoOff_ = autotakeMenu_->addAction(QStringLiteral("Off"));
  autoOff_->setObjectName(QStringLiteral("Autotake_Off1"));
  // Both items share one exclusive group, so checking one unchecks the other.
  for (QAction* a : {autoOn_, autoOff_}) {
    a->setCheckable(true);
    autoGroup->addAction(a);
  }
  connect(autoOn_, &QAction::triggered, this, [this] { Autotake_On1Click(); });
  connect(autoOff_, &QAction::triggered, this, [this] { Autotake_Off1Click(); });

  QMenu* menu2 = menuBar ? menuBar->addMenu(QStringLiteral("Transition output 2"))
                         : new QMenu(QStringLiteral("Transition output 2"), controlArea);
  menu2->setObjectName(QStringLiteral("Transition_output2"));
  // Output 2 takes the Preview freeze button and the Transition output 2 menu.
  preview_ = new TTransitionOutput(ctx_, 2, freezePreview, menu2, fadeGroup_, this);
  // Shown only in Matrix mode.
  menu2->menuAction()->setVisible(false);
}

QPushButton* TTransitionPanel::BitBtn_Freeze_main() const { return main_->freezeButton(); }
QPushButton* TTransitionPanel::BitBtn_Freeze_preview() const { return preview_->freezeButton(); }
QMenu* TTransitionPanel::Transition_main_ou_output1() const { return main_->menu(); }
QMenu* TTransitionPanel::Transition_output2() const { return preview_->menu(); }

QRadioButton* TTransitionPanel::transitionRadio(int code) const {
  const int pos = kindPosition(static_cast<uint32_t>(code));
  return pos < 0 ? nullptr : radios_[static_cast<size_t>(pos)];
}

QAction* TTransitionPanel::transitionItem(int o, int code) const { return output(o)->item(code); }

QPushButton* TTransitionPanel::presetButton(int seconds) const {
  // Only 1, 3 and 5 have buttons; any other value gives nullptr.
  return seconds == 1 ? presets_[0] : seconds == 3 ? presets_[1] : seconds == 5 ? presets_[2] : nullptr;
}

// ------------------------------------------------------------ operator

void TTransitionPanel::BitBtn_TakeClick() { ctx_.link->setTAKE(!ctx_.link->TAKE()); }

void TTransitionPanel::TBarChange(int position) {
  // Once tbarDown_ is set after a completed transition, positions are mirrored. For example,
  // position 200 sends 55, so moving the bar back up still counts upward to 255.
  ctx_.link->setTBARPO(static_cast<uint32_t>(tbarDown_ ? 255 - position : position));
}

void TTransitionPanel::Autotake_On1Click() {
  ctx_.link->setTAKEAUTO(true);
  // Checks On or Off from the link's TAKEAUTO value rather than from the click itself.
  Zelvan_d1TAKEAUTOchange();
}

void TTransitionPanel::Autotake_Off1Click() {
  ctx_.link->setTAKEAUTO(false);
  Zelvan_d1TAKEAUTOchange();
}

void TTransitionPanel::FramefadeClick(int tag) { main_->kindClick(tag); }
void TTransitionPanel::FadeFrame_output2Click(int tag) { preview_->kindClick(tag); }
void TTransitionPanel::LogofadeClick() { main_->colourFadeClick(); }
void TTransitionPanel::Logofade_output2Click() { preview_->colourFadeClick(); }

void TTransitionPanel::transitionRadioMouseDown(int code) {
  // Code 0 goes to the Main colour fade and its dialog; every other code is sent as the Main kind.
  if (code == 0)
    LogofadeClick();
  else
    FramefadeClick(code);
}

void TTransitionPanel::LMDGraphicLabel_TransitionClick() { Palette_RGB_Main(); }

void TTransitionPanel::Palette_RGB_Main() { main_->colourDialog(); }
void TTransitionPanel::Palette_RGB_Preview() { preview_->colourDialog(); }
QColor TTransitionPanel::fadeColour(int o) const { return output(o)->fadeColour(); }
void TTransitionPanel::Transition_main_ou_output1Click() { main_->menuShown(); }
void TTransitionPanel::Transition_output2Click() { preview_->menuShown(); }

void TTransitionPanel::durationPreset(int tenths) {
  // The effects peer, when present, stores the duration before it is sent as EFFDUR.
  if (TEffectsPeer* effects = ctx_.peers.effects) effects->storeEffectDuration(tenths);
  ctx_.link->setEFFDUR(static_cast<uint32_t>(tenths));
}

void TTransitionPanel::BitBtn_Freeze_mainClick() { main_->freezeClick(); }
void TTransitionPanel::BitBtn_Freeze_previewClick() { preview_->freezeClick(); }

// ------------------------------------------------------------ reports

void TTransitionPanel::Zelvan_d1TAKEchange() {
  // Both pip/pop buttons are enabled only while pipOnAir is true; without an input row, nothing
  // changes.
  const bool pip = ctx_.inputRow && ctx_.inputRow->pipOnAir();
  if (ctx_.inputRow) {
    ctx_.inputRow->SpeedButton_pippop_main()->setEnabled(pip);
    ctx_.inputRow->SpeedButton_pippop_preview()->setEnabled(pip);
  }
}

void TTransitionPanel::Zelvan_d1TAKEEVAchange() {
  const bool possible = ctx_.link->TAKEEVA();
  take_->setEnabled(possible);
  if (QAbstractButton* mt = ctx_.matrixTake()) mt->setEnabled(possible);
  // While a TAKE is not possible, the input buttons show a busy cursor instead of a pointing hand.
  const QCursor cursor(possible ? Qt::PointingHandCursor : Qt::BusyCursor);
  // Covers inputs 0 to 8 on the input row and on Matrix rows 1 and 2, skipping absent Matrix
  // buttons.
  for (int n = 0; n <= 8; ++n) {
    if (ctx_.inputRow) ctx_.inputRow->inputButton(n)->setCursor(cursor);
    for (int row = 1; row <= 2; ++row)
      if (QAbstractButton* b = ctx_.matrixInput(row, n)) b->setCursor(cursor);
  }
}

void TTransitionPanel::Zelvan_d1TBARAVchange() {
  // When the T-bar is not available, its ticks are hidden and the label, slider and panel are
  // disabled.
  if (ctx_.link->TBARAV()) {
    tbarPanel_->setEnabled(true);
    tbarLabel_->setEnabled(true);
    tbar_->setEnabled(true);
    tbar_->setTickPosition(QSlider::TicksBothSides);
  } else {
    tbarLabel_->setEnabled(false);
    tbar_->setTickPosition(QSlider::NoTicks);
    tbar_->setEnabled(false);
    tbarPanel_->setEnabled(false);
  }
}

void TTransitionPanel::Zelvan_d1TAKEAUTOchange() {
  if (ctx_.link->TAKEAUTO())
    autoOn_->setChecked(true);
  else
    autoOff_->setChecked(true);
}

void TTransitionPanel::Zelvan_d1LFADEMchange() { main_->kindReported(); }

void TTransitionPanel::Zelvan_d1LFADEPchange() {
  // The settings peer hears of output 2's kind only when the value is one the menu knows.
  if (!preview_->kindReported()) return;
  if (TSettingsPeer* settings = ctx_.peers.settings) settings->output2TransitionReported(ctx_.link->LFADEP());
}

void TTransitionPanel::Zelvan_d1BCFchange() {
  const QColor main = fadeColour(1);
  // Text and background take the same colour, so the label shows as a swatch of the Main fade
  // colour.
  QPalette pal = fadeSample_->palette();
  pal.setColor(QPalette::WindowText, main);
  pal.setColor(QPalette::Window, main);
  fadeSample_->setPalette(pal);
  fadeSample_->setProperty("GradientColor", main);
  if (TSettingsPeer* settings = ctx_.peers.settings) {
    // On each colour report, settings receive the colours of both outputs.
    settings->fadeColourChanged(1, main);
    settings->fadeColourChanged(2, fadeColour(2));
  }
}

void TTransitionPanel::Zelvan_d1IFRZMchange() { main_->freezeReported(); }
void TTransitionPanel::Zelvan_d1IFRZPchange() { preview_->freezeReported(); }

void TTransitionPanel::TBar_EFFONchange() {
  // When an effect ends with the T-bar at 255, the direction flips and TBARPO restarts from 0, as
  // TBarChange then mirrors positions.
  if (!ctx_.link->EFFON() && ctx_.link->TBARPO() == 255) {
    tbarDown_ = !tbarDown_;
    ctx_.link->setTBARPO(0);
  }
}

// ------------------------------------------------------------ tick

void TTransitionPanel::clignotantfreeze_M() { main_->freezeBlink(); }
void TTransitionPanel::clignotantfreeze_P() { preview_->freezeBlink(); }

void TTransitionPanel::cligno_take() {
  // With no effect running, the TAKE caption stays plain; during an effect, each tick switches
  // between the two caption styles, depending on whether it is bold now.
  if (!ctx_.link->EFFON()) {
    setCaption(take_, colorWindowText(), false);
  } else if (isBold(take_)) {
    setCaption(take_, colorWindowText(), false, true);
  } else {
    setCaption(take_, colorBlue(), true, false);
  }
}

}  // namespace zelvan::signal
