/*
 * Builds and drives one output's audio group: eight input radio buttons in a button group, an
 * Automatic radio button, a master volume bar and field bound to a TAdjustTriple, and three
 * checkable tool buttons. Operator handlers send a register through ctx_.link and then redraw from
 * the link's registerValue rather than from the widget's own state. Report handlers redraw from
 * the same values. regs_ names every register for the output chosen at construction.
 */
#include "panel/signal/audio_output.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include "device/zelvan_d.h"
#include "panel/signal/adjust_triple.h"

using namespace zelvan::ui;

namespace zelvan::signal {

namespace {
// The trailing spaces are part of the captions. Stereo and Mono are both 13 characters, so
// swapping them keeps the button text the same length.
const QString kMuteCaption = QStringLiteral("Audio mute     ");
const QString kAuxCaption = QStringLiteral("Auxiliary mute");
const QString kStereoCaption = QStringLiteral("Stereo       ");
const QString kMonoCaption = QStringLiteral("Mono         ");
}  // namespace

// Output 1 gets the M suffix and the Main title; any other output number gets P and Prelist. regs_
// is a reference to what regs(output) returns.
TAudioOutput::TAudioOutput(TSignalContext& ctx, int output, QWidget* parent)
    : QObject(parent), ctx_(ctx), regs_(zelvan::regs(output)) {
  const QString sfx = output == 1 ? QStringLiteral("M") : QStringLiteral("P");
  group_ = new QGroupBox(output == 1 ? QStringLiteral("Main") : QStringLiteral("Prelist"), parent);
  group_->setObjectName(output == 1 ? QStringLiteral("GroupBox_audio_Main") : QStringLiteral("GroupBox_audio_Prelist"));
  auto* lay = new QGridLayout(group_);
  channelGroup_ = new QButtonGroup(group_);
  // Inputs fill a four-column grid: n = 6 gives row (5 / 4) = 1 and column (5 % 4) = 1. The button
  // id and the Tag property are both n.
  for (int n = 1; n <= 8; ++n) {
    auto* rb = new QRadioButton(QStringLiteral("Audio %1").arg(n), group_);
    rb->setObjectName(QStringLiteral("Radiobutton_audio_ACHAN%1_%2").arg(sfx).arg(n));
    rb->setProperty("Tag", n);
    channelGroup_->addButton(rb, n);
    // React to the mouse button being released; the check follows the device.
    connect(rb, &QRadioButton::clicked, this, [this, n] { Radiobutton_audio_ACHAN_MouseUp(n); });
    lay->addWidget(rb, (n - 1) / 4, (n - 1) % 4);
    channels_[static_cast<size_t>(n - 1)] = rb;
  }
  automatic_ = new QRadioButton(QStringLiteral("Automatic"), group_);
  automatic_->setObjectName(QStringLiteral("LMDRadioButton_AMODE%1").arg(sfx));
  // Not auto-exclusive, so its check state is set only by the code below and stays independent of
  // the channel buttons.
  automatic_->setAutoExclusive(false);
  connect(automatic_, &QRadioButton::clicked, this, [this] { LMDRadioButton_AMODEMouseUp(); });
  lay->addWidget(automatic_, 2, 0);

  masterBar_ = new QScrollBar(Qt::Horizontal, group_);
  masterBar_->setObjectName(QStringLiteral("ScrollBar_AMAST%1").arg(sfx));
  masterBar_->setRange(0, 255);
  masterBar_->setValue(191);
  masterBar_->setPageStep(10);
  masterField_ = new QLineEdit(group_);
  masterField_->setObjectName(QStringLiteral("Edit_AMAST%1").arg(sfx));
  masterField_->setMaximumWidth(50);
  lay->addWidget(masterBar_, 2, 2);
  lay->addWidget(masterField_, 2, 3);
  master_ = new TAdjustTriple(ctx_, regs_.AMAST, false, 0, 255, this);
  master_->addView(masterBar_, masterField_);

  // Mute and auxiliary mute share the last row; Stereo sits beside Automatic.
  auto makeToggle = [&](const char* name, const QString& caption, int row, int column, int span, auto handler) {
    auto* b = new QToolButton(group_);
    b->setObjectName(QString::fromLatin1(name) + sfx);
    b->setText(caption);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setProperty("GlyphIndex", 0);
    // handler is a pointer to a TAudioOutput member taking no arguments; it is copied into the
    // lambda and called on this.
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lay->addWidget(b, row, column, 1, span);
    return b;
  };
  mute_ = makeToggle("SpeedButton_AMUTE", kMuteCaption, 3, 0, 2, &TAudioOutput::SpeedButton_AMUTEClick);
  auxMute_ = makeToggle("SpeedButton_AAUXM", kAuxCaption, 3, 2, 2, &TAudioOutput::SpeedButton_AAUXMClick);
  mono_ = makeToggle("SpeedButton_AMONO", kStereoCaption, 2, 1, 1, &TAudioOutput::SpeedButton_AMONOClick);
  // Only the two mute buttons carry an icon; showToggle later switches it between the muted and
  // unmuted volume pictures.
  for (QToolButton* b : {mute_, auxMute_}) b->setIcon(ctx_.stylePicture(QStyle::SP_MediaVolume));
}

// n is clamped: 0 or less returns input 1's button, 9 or more returns input 8's.
QRadioButton* TAudioOutput::Radiobutton_audio_ACHAN(int n) const {
  return channels_[static_cast<size_t>(n < 1 ? 0 : (n > 8 ? 7 : n - 1))];
}

// ------------------------------------------------------------ operator

void TAudioOutput::restoreChannels() {
  const uint32_t v = ctx_.link->registerValue(regs_.ACHAN);
  // A register value outside 1..8 passes -1 to checkOnly instead of an input number.
  checkOnly(channelGroup_, v >= 1 && v <= 8 ? static_cast<int>(v) : -1);
}

void TAudioOutput::Radiobutton_audio_ACHAN_MouseUp(int tag) {
  ctx_.link->SendRegister(regs_.ACHAN, static_cast<uint32_t>(tag));
  // The check is redrawn from registerValue right after the send, so the widget shows what the
  // link holds rather than what was clicked.
  restoreChannels();
}

void TAudioOutput::LMDRadioButton_AMODEMouseUp() {
  const int r = regs_.AMODE;
  // Flips between manual (1) and automatic (0): any reported value other than 1 sends 1. Signals
  // are blocked while the check is redrawn.
  ctx_.link->SendRegister(r, ctx_.link->registerValue(r) == 1 ? 0u : 1u);
  const QSignalBlocker block(automatic_);
  automatic_->setChecked(ctx_.link->registerValue(r) != 1);
}

// Any nonzero reported value sends 0; zero sends 1.
void TAudioOutput::toggle(int reg) { ctx_.link->SendRegister(reg, ctx_.link->registerValue(reg) ? 0u : 1u); }

void TAudioOutput::SpeedButton_AMUTEClick() {
  toggle(regs_.AMUTE);
  // The report handler is called at once to redraw the button from the link's value.
  Zelvan_d1AMUTEchange();
}

void TAudioOutput::SpeedButton_AAUXMClick() {
  toggle(regs_.AAUXM);
  Zelvan_d1AAUXMchange();
}

void TAudioOutput::SpeedButton_AMONOClick() {
  toggle(regs_.AMONO);
  Zelvan_d1AMONOchange();
}

// ------------------------------------------------------------ reports

void TAudioOutput::Zelvan_d1ACHANchange() {
  const uint32_t v = ctx_.link->registerValue(regs_.ACHAN);
  // Unlike restoreChannels, an out-of-range report leaves the current check in place.
  if (v >= 1 && v <= 8) checkOnly(channelGroup_, static_cast<int>(v));
}

void TAudioOutput::Zelvan_d1AMODEchange() {
  const bool manual = ctx_.link->registerValue(regs_.AMODE) == 1;
  {
    const QSignalBlocker block(automatic_);
    automatic_->setChecked(!manual);
  }
  // Channel buttons are enabled only in manual mode (AMODE 1).
  for (QRadioButton* rb : channels_) rb->setEnabled(manual);
}

void TAudioOutput::Zelvan_d1AMASTchange() { master_->Changed(); }

// glyph is true for the mute buttons, which also switch GlyphIndex between 0 and 2 and the volume
// icon. The mono button only changes its pressed state and, in its caller, its caption.
void TAudioOutput::showToggle(QToolButton* b, bool on, bool glyph) {
  setPressed(b, on);
  if (glyph) {
    b->setProperty("GlyphIndex", on ? 2 : 0);
    b->setIcon(ctx_.stylePicture(on ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
  }
}

void TAudioOutput::Zelvan_d1AMUTEchange() {
  showToggle(mute_, ctx_.link->registerValue(regs_.AMUTE) != 0, true);
}

void TAudioOutput::Zelvan_d1AAUXMchange() {
  showToggle(auxMute_, ctx_.link->registerValue(regs_.AAUXM) != 0, true);
}

void TAudioOutput::Zelvan_d1AMONOchange() {
  const bool mono = ctx_.link->registerValue(regs_.AMONO) != 0;
  showToggle(mono_, mono, false);
  mono_->setText(mono ? kMonoCaption : kStereoCaption);
}

}  // namespace zelvan::signal
