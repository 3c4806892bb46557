/*
 * Builds and drives the effect page's animation panel (opening and closing radio columns with
 * their duration bars), the Double PiP panel with its position, size and mask rows and its folding
 * background-and-inlay panel, and a 32 x 32 preview label. Operator actions store a value in the
 * selected EffectSlot through ctx_ and send its register; refreshAnimationButtons and loadValues
 * go the other way, showing the slot on the widgets. The 25 ms preview timer steps
 * ANIMATION_EFFECT through frames of the host's strip for the state Button_test sets. The 10 ms
 * slide timer runs ObjectAnimation, which steps each requested fold or unfold and stops itself
 * once no request is left.
 */
#include "panel/effects/effect_animation.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "panel/effects/animation_strip.h"
#include "panel/effects/effect_keys.h"
#include "panel/effects/effect_names.h"
#include "panel/effects/effects_page.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_tables.h"

using namespace zelvan::ui;

namespace zelvan::effects {

namespace {

using zelvan::ui::TScrollCode;

// ---- Geometry of the Effects container (737 x 348) ----
constexpr int kAreaWidth = 737;
// Top-left of the preview label in the effects area; its size is the preview frame size.
constexpr int kPreviewX = 410, kPreviewY = 34;

// Panel_Animation_Effect: right-aligned, folded at top 32 with only its
// button showing; unfolded it drops from -264 to 26 (10 pixels a step).
constexpr int kAnimationWide = 289;
// One column: the width used for kinds without a closing, when the closing column and durations
// are hidden.
constexpr int kAnimationNarrow = 144;
constexpr int kColumnWidth = 144;
constexpr int kButtonHeight = 17;  // clear of the groups' titles at 17
// Folded, the panel sits at top 32 and is one pixel taller than its button (see
// finishCloseAnimation).
constexpr int kAnimationFoldedTop = 32;
constexpr int kAnimationHighTop = -264;
constexpr int kAnimationOpenHeight = 314;
constexpr int kAnimationOpenPast = 25;     // unfolding moves down until the top is past this
constexpr int kAnimationOpenTop = 26;      // where it then is
constexpr int kAnimationClosedBelow = -255; // folding moves up until the top is below this
constexpr int kAnimationClosedTop = -264;  // where it then is
// The down button's top inside the panel when unfolding starts: with the panel at -264 it shows at
// 297 - 264 = 33, where the folded button was (32 + 1).
constexpr int kAnimationButtonStart = 297;
constexpr int kGroupTop = 17;
constexpr int kGroupHeight = 256;
constexpr int kDurationCaptionTop = 274;
constexpr int kDurationTop = 291;
// Unfolding from -264 reaches 26 after 29 steps of 10, the first top past 25.
constexpr int kStep = 10;
// One slide step every 10 ms: the longest slide (29 steps) takes under 300 ms.
constexpr int kSlideIntervalMs = 10;

// Panel_Double_PIP: on the page for the Double PiP kind, off it otherwise.
constexpr int kDoublePipX = 0, kDoublePipY = 32, kDoublePipWidth = 737, kDoublePipHeight = 334;
// Off to the right, where only 9 pixels of the 737-wide area would show; the panel is also hidden
// there.
constexpr int kDoublePipAwayX = 728;

// panel_incrustation_et_choixframe inside Panel_Double_PIP: folded at its
// Tag (-151) it shows its bottom 19 pixels, the tab with its button at 152.
constexpr int kInlayTag = -151;
// Open, the inlay's top is its Tag plus height less the tab: -151 + 170 - 19 = 0; folded at -151
// it shows 170 - 151 = 19 pixels.
constexpr int kInlayHeight = 170;
constexpr int kInlayTab = 19;
constexpr int kInlayX = 448;
constexpr int kInlayWidth = 289;
constexpr int kInlayButtonTop = 152;
constexpr int kInlayButtonHeight = 18;
constexpr int kInlayButtonWidth = 144;
constexpr int kFrameGroupX = 4, kFrameGroupWidth = 136, kFrameGroupHeight = 136;

constexpr int kEditHeight = 15;
// Interval of the preview timer: one strip frame every 25 ms.
constexpr int kPreviewIntervalMs = 25;

// The opening and closing duration edits: tenths of a second as seconds.
QString secondsText(int tenths) { return QString::number(double(tenths) / 10.0); }

// No focus, so the keyboard never presses these panel buttons.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// ------------------------------------------------------------------ build

TEffectAnimation::TEffectAnimation(TEffectsContext& ctx, QWidget* area, QObject* parent)
    : QObject(parent), ctx_(ctx) {
  // The Double PiP panel first, so that the animation panel stays above it.
  buildDoublePipPanel(area);
  buildAnimationPanel(area);

  preview_ = new QLabel(area);
  preview_->setObjectName(QStringLiteral("Image_animation_effect"));
  preview_->setGeometry(kPreviewX, kPreviewY, TAnimationStrip::kPreviewSize, TAnimationStrip::kPreviewSize);
  preview_->setScaledContents(true);
  zelvan::ui::setHint(preview_, QStringLiteral("Effect animation demo"));

  previewTimer_ = new QTimer(this);
  previewTimer_->setObjectName(QStringLiteral("Timer_Animation_EFFECTS"));
  previewTimer_->setInterval(kPreviewIntervalMs);
  connect(previewTimer_, &QTimer::timeout, this, &TEffectAnimation::ANIMATION_EFFECT);

  slideTimer_ = new QTimer(this);
  slideTimer_->setObjectName(QStringLiteral("Timer_ObjectAnimation"));
  slideTimer_->setInterval(kSlideIntervalMs);
  connect(slideTimer_, &QTimer::timeout, this, &TEffectAnimation::ObjectAnimation);

  // Both panels start folded.
  finishCloseInlay();
  // finishCloseInlay only places buttons and groups, so the panel itself is put at its folded Tag
  // here.
  inlayPanel_->move(kInlayX, kInlayTag);
  // Lays out both columns at full width before folding; finishCloseAnimation then sets the folded
  // top and height.
  applyAnimationWidth(kAnimationWide);
  finishCloseAnimation();

  // Both PiP switch buttons, when the host offers them, run pipSwitchClicked; only with a host,
  // which pipSwitchClicked dereferences.
  if (ctx_.host)
    for (int o = 1; o <= 2; ++o)
      if (QAbstractButton* b = ctx_.host->pipSwitch(o))
        connect(b, &QAbstractButton::clicked, this, [this] { pipSwitchClicked(); });
}

TEffectAnimation::~TEffectAnimation() = default;

// A duration in tenths of a second, 0 to 255 (0 to 25.5 s), starting at 10, shown as 1.
TEffectAnimation::DurationRow TEffectAnimation::buildDuration(QWidget* parent, const char* name, const QString& caption,
                                                              int reg, int32_t EffectSlot::*field) {
  DurationRow row;
  row.label = new QLabel(caption, parent);
  row.label->setObjectName(QStringLiteral("Label_%1").arg(QLatin1String(name)));
  row.bar = new QScrollBar(Qt::Horizontal, parent);
  row.bar->setObjectName(QStringLiteral("ScrollBar_%1").arg(QLatin1String(name)));
  row.bar->setRange(0, 255);
  row.bar->setValue(10);
  row.edit = new QLineEdit(secondsText(10), parent);
  row.edit->setObjectName(QStringLiteral("Edit_%1").arg(QLatin1String(name)));
  row.edit->setReadOnly(true);
  row.edit->setFixedHeight(kEditHeight);
  QLineEdit* edit = row.edit;
  // The change event only shows the value; the operator's scroll events
  // store and send it.
  connect(row.bar, &QScrollBar::valueChanged, edit, [edit](int v) { edit->setText(secondsText(v)); });
  // Writes the slot field through the member pointer, then sends the register, with the bar's
  // position as the value.
  zelvan::ui::onScroll(row.bar, this, [this, reg, field](QScrollBar*, TScrollCode, int pos) {
    ctx_.selected().*field = pos;
    ctx_.send(reg, pos);
  });
  return row;
}

void TEffectAnimation::buildAnimationPanel(QWidget* area) {
  auto* panel = new QFrame(area);
  panel->setObjectName(QStringLiteral("Panel_Animation_Effect"));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  // Smaller, so that the longest captions fit their column.
  QFont small = panel->font();
  // Shrinks by 2 points only fonts above 8 points, so a small font is kept as it is.
  if (small.pointSizeF() > 8.0) {
    small.setPointSizeF(small.pointSizeF() - 2.0);
    panel->setFont(small);
  }
  animationPanel_ = panel;

  openingGroup_ = new QGroupBox(QStringLiteral("Effect Opening"), panel);
  openingGroup_->setObjectName(QStringLiteral("GroupBox_Effect_Opening"));
  closingGroup_ = new QGroupBox(QStringLiteral("Effect Closing"), panel);
  closingGroup_->setObjectName(QStringLiteral("GroupBox_Effect_Closing"));
  openingButtons_ = new QButtonGroup(this);
  closingButtons_ = new QButtonGroup(this);
  // One row per animation value: opening button n has id and Tag n; the closing button named n is
  // filed under its value v, so closings_ is indexed by value.
  for (int n = 0; n < kAnimationValues; ++n) {
    auto* o = new QRadioButton(openingCaption(n), openingGroup_);
    o->setObjectName(openingButtonName(n));
    o->setProperty("Tag", n);
    // 15-pixel rows under the group's title; the same rows serve both columns.
    o->setGeometry(3, 16 + 15 * n, kColumnWidth - 4, 15);
    openingButtons_->addButton(o, n);
    openings_[size_t(n)] = o;

    // Closing button n carries the reverse of opening n: its value differs
    // from the number in its name.
    const int v = closingValueOfButton(n);
    auto* c = new QRadioButton(closingCaption(v), closingGroup_);
    c->setObjectName(QStringLiteral("RadioButton_Close%1").arg(n));
    c->setProperty("Tag", v);
    c->setGeometry(3, 16 + 15 * n, kColumnWidth - 4, 15);
    closingButtons_->addButton(c, v);
    closings_[size_t(v)] = c;
  }
  connect(openingButtons_, &QButtonGroup::idClicked, this, &TEffectAnimation::openingClicked);
  connect(closingButtons_, &QButtonGroup::idClicked, this, &TEffectAnimation::closingClicked);

  // Each duration row pairs a register with the slot field it mirrors.
  openDur_ = buildDuration(panel, "Opening_Duration", QStringLiteral("Opening Duration"), Reg::EFFOPNDUR,
                           &EffectSlot::EFFOPNDUR);
  closeDur_ = buildDuration(panel, "Closing_Duration", QStringLiteral("Closing Duration"), Reg::EFFCLSDUR,
                            &EffectSlot::EFFCLSDUR);

  // animDown_ unfolds the panel and animUp_ folds it; only one of them is shown at a time.
  animDown_ = makeButton(panel, "BitBtn_DOWN_panel_Effect_Animation", QStringLiteral("EFFECT ANIMATION"));
  animUp_ = makeButton(panel, "BitBtn_Up_panel_Effect_Animation", QStringLiteral("Close"));
  connect(animDown_, &QPushButton::clicked, this, &TEffectAnimation::BitBtn_DOWN_panel_Effect_AnimationClick);
  connect(animUp_, &QPushButton::clicked, this, &TEffectAnimation::BitBtn_Up_panel_Effect_AnimationClick);
}

void TEffectAnimation::buildDoublePipPanel(QWidget* area) {
  auto* panel = new QFrame(area);
  panel->setObjectName(QStringLiteral("Panel_Double_PIP"));
  panel->setFrameShape(QFrame::NoFrame);
  panel->setAutoFillBackground(true);
  // Starts out of place and hidden; Affichage_et_reglage_position_doublePIP moves it in for the
  // Double PiP kind.
  panel->setGeometry(kDoublePipAwayX, kDoublePipY, kDoublePipWidth, kDoublePipHeight);
  panel->hide();
  doublePip_ = panel;

  // The second picture's column on the left (the page's moved controls take
  // the right-hand column), below the top 26 pixels.
  struct RowInit {
    int reg;
    int32_t EffectSlot::*field;
    const char* bar;
    const char* edit;
    const char* label;
    const char* caption;
    int minimum;
    int start;
  };
  // Table order is K, L, M, N, O, P, Q, R: rows 2 and 3 (M, N) are the sizes with 1:1 buttons and
  // a minimum of 30, handled apart in connectToPage and loadValues.
  static const RowInit rows[8] = {
      {Reg::EFFPK, &EffectSlot::EFFPK, "ScrollBar_EFFPK", "Edit_EFFPK", "Label_EFFPK", "Horizontal position", 0, 128},
      {Reg::EFFPL, &EffectSlot::EFFPL, "ScrollBar_EFFPL", "Edit_EFFPL", "Label_EFFPL", "Vertical position", 0, 128},
      {Reg::EFFPM, &EffectSlot::EFFPM, "ScrollBar__Horizontale_size_EFFP", "Edit_EFFPM", "Label_EFFPM", "Horizontal Size",
       30, 128},
      {Reg::EFFPN, &EffectSlot::EFFPN, "ScrollBar__Vertical_Size_EFFP", "Edit_EFFPN", "Label_EFFPN", "Vertical Size.", 30,
       128},
      {Reg::EFFPO, &EffectSlot::EFFPO, "ScrollBar_EFFPO", "Edit_EFFPO", "Label_EFFPO", "Horizontal position", 0, 128},
      {Reg::EFFPP, &EffectSlot::EFFPP, "ScrollBar_EFFPP", "Edit_EFFPP", "Label_EFFPP", "Vertical position", 0, 128},
      {Reg::EFFPQ, &EffectSlot::EFFPQ, "ScrollBar_EFFPQ", "Edit_EFFPQ", "Label_EFFPQ", "Horizontal Size", 0, 255},
      {Reg::EFFPR, &EffectSlot::EFFPR, "ScrollBar_EFFPR", "Edit_EFFPR", "Label_EFFPR", "Vertical Size.", 0, 255},
  };
  maskGroup_ = new QGroupBox(QStringLiteral("Mask"), panel);
  maskGroup_->setObjectName(QStringLiteral("GroupBox_Mask_EFFP"));
  maskGroup_->setGeometry(4, 134, 400, 112);
  // Rows: K, L, M, N on the panel; Q, R, O, P in the mask group.
  const int panelRows[4] = {32, 54, 84, 106};
  const int maskRows[4] = {62, 84, 18, 40};  // O, P, Q, R
  for (size_t i = 0; i < 8; ++i) {
    const RowInit& s = rows[i];
    const bool inMask = i >= 4;
    QWidget* parent = inMask ? static_cast<QWidget*>(maskGroup_) : panel;
    // Inside the mask group O and P take 62 and 84, Q and R 18 and 40, so Q and R are shown above
    // O and P.
    const int y = inMask ? maskRows[i - 4] : panelRows[i];
    const int x = inMask ? 4 : 8;
    DoublePipRow& row = dpipRows_[i];
    row.reg = s.reg;
    row.field = s.field;
    row.label = new QLabel(QString::fromLatin1(s.caption), parent);
    row.label->setObjectName(QLatin1String(s.label));
    row.label->setGeometry(x, y, 116, kEditHeight);
    row.bar = new QScrollBar(Qt::Horizontal, parent);
    row.bar->setObjectName(QLatin1String(s.bar));
    row.bar->setRange(s.minimum, 255);
    row.bar->setValue(s.start);
    // Each row: caption at x, bar at x + 120 (190 wide), edit at x + 316.
    row.bar->setGeometry(x + 120, y - 1, 190, 17);
    row.edit = new QLineEdit(QString::number(s.start), parent);
    row.edit->setObjectName(QLatin1String(s.edit));
    row.edit->setGeometry(x + 316, y, 40, kEditHeight);
  }
  oneToOneH_ = new QToolButton(panel);
  oneToOneH_->setObjectName(QStringLiteral("SpeedButton_Horizontale_size_EFFP"));
  oneToOneV_ = new QToolButton(panel);
  oneToOneV_->setObjectName(QStringLiteral("SpeedButton_Vertical_Size_EFFP"));
  for (QToolButton* b : {oneToOneH_, oneToOneV_}) {
    b->setText(QStringLiteral("1:1"));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  // The 1:1 buttons line up with the M and N rows, one pixel higher like the bars.
  oneToOneH_->setGeometry(370, panelRows[2] - 1, 30, 17);
  oneToOneV_->setGeometry(370, panelRows[3] - 1, 30, 17);

  buildInlayPanel();
}

void TEffectAnimation::buildInlayPanel() {
  auto* panel = new QFrame(doublePip_);
  panel->setObjectName(QStringLiteral("panel_incrustation_et_choixframe"));
  // The Tag holds the folded top; stepCloseInlay and stepOpenInlay read it back as their limits.
  panel->setProperty("Tag", kInlayTag);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  panel->setGeometry(kInlayX, kInlayTag, kInlayWidth, kInlayHeight);
  inlayPanel_ = panel;

  frameGroup_ = new QGroupBox(QStringLiteral("Background"), panel);
  frameGroup_->setObjectName(QStringLiteral("GroupBox_Frame"));
  frameGroup_->setGeometry(kFrameGroupX, 11, kFrameGroupWidth, kFrameGroupHeight);
  // The room of the Frame4 to Frame6 rows, blank behind them (made first, so
  // every shown button stands in front of it). The model layout and the
  // embedded soft-edge mode set its height: the 57 pixels of those three
  // rows while they are out of reach, 0 otherwise.
  frameRowsCover_ = new QFrame(frameGroup_);
  frameRowsCover_->setObjectName(QStringLiteral("Panel_unvisible_frame_effect_pour_edseb"));
  frameRowsCover_->setGeometry(2, 16 + 19 * 3, kFrameGroupWidth - 4, 0);
  frameButtons_ = new QButtonGroup(this);
  for (int k = 1; k <= 6; ++k) {
    auto* rb = new QRadioButton(QStringLiteral("Frame%1").arg(k), frameGroup_);
    rb->setObjectName(QStringLiteral("RadioButton_Frame%1").arg(k));
    rb->setProperty("Tag", k - 1);
    // 19-pixel rows; Tag and button id are k - 1, so Frame1 to Frame6 stand for values 0 to 5.
    rb->setGeometry(8, 16 + 19 * (k - 1), 120, 18);
    // Only the mouse chooses a frame (the press sends it); the keyboard
    // could check one without telling the device.
    rb->setFocusPolicy(Qt::NoFocus);
    // Presses reach eventFilter, which sends the frame; no clicked connection is made.
    rb->installEventFilter(this);
    frameButtons_->addButton(rb, k - 1);
    frames_[size_t(k - 1)] = rb;
  }

  inlayDown_ = makeButton(panel, "BitBtn_DOWN_panel_incrustation_et_choixframe", QStringLiteral("Background && Inlay"));
  inlayUp_ = makeButton(panel, "BitBtn_UP_panel_incrustation_et_choixframe", QStringLiteral("Close"));
  // Both buttons share one place; finishCloseInlay and finishOpenInlay show one and hide the
  // other.
  for (QPushButton* b : {inlayDown_, inlayUp_}) b->setGeometry(0, kInlayButtonTop, kInlayButtonWidth, kInlayButtonHeight);
  connect(inlayDown_, &QPushButton::clicked, this, &TEffectAnimation::BitBtn_DOWN_panel_incrustation_et_choixframeClick);
  connect(inlayUp_, &QPushButton::clicked, this, &TEffectAnimation::BitBtn_UP_panel_incrustation_et_choixframeClick);
}

// Does nothing without a page; otherwise binds the six plain rows to the page and hands M and N
// over with their 1:1 buttons.
void TEffectAnimation::connectToPage() {
  TEffectsPage* page = ctx_.page;
  if (!page) return;
  for (const DoublePipRow& row : dpipRows_)
    if (row.reg != Reg::EFFPM && row.reg != Reg::EFFPN) page->bindParameter(row.bar, row.edit, row.field, row.reg);
  page->addDoublePipSizes(dpipRows_[2].bar, dpipRows_[2].edit, oneToOneH_, dpipRows_[3].bar, dpipRows_[3].edit,
                          oneToOneV_);
}

// --------------------------------------------------------------- accessors

QRadioButton* TEffectAnimation::RadioButton_Open(int v) const {
  // Indexed by animation value; out-of-range values give nullptr.
  return validAnimation(v) ? openings_[size_t(v)] : nullptr;
}
QRadioButton* TEffectAnimation::RadioButton_Close(int v) const {
  return validAnimation(v) ? closings_[size_t(v)] : nullptr;
}
QRadioButton* TEffectAnimation::RadioButton_Frame(int k) const {
  // k counts from 1 (Frame1) while frames_ counts from 0.
  return k >= 1 && k <= 6 ? frames_[size_t(k - 1)] : nullptr;
}

// First of the eight rows with this register; nullptr when none has it.
QScrollBar* TEffectAnimation::doublePipBar(int reg) const {
  for (const DoublePipRow& row : dpipRows_)
    if (row.reg == reg) return row.bar;
  return nullptr;
}
QLineEdit* TEffectAnimation::doublePipEdit(int reg) const {
  for (const DoublePipRow& row : dpipRows_)
    if (row.reg == reg) return row.edit;
  return nullptr;
}

// ---------------------------------------------------------- page refresh

void TEffectAnimation::refreshAnimationButtons() {
  const EffectSlot& slot = ctx_.selected();
  const int kind = slot.kind;
  for (int v = 0; v < kAnimationValues; ++v) {
    // Openings also depend on the slot's openDisabled hint; closings only on the kind.
    openings_[size_t(v)]->setEnabled(openingEnabled(kind, v, slot.openDisabled));
    closings_[size_t(v)]->setEnabled(closingAllowed(kind, v));
  }
  // Kinds without an opening-and-closing pair hide the closing column and both duration rows and
  // narrow the panel to one column.
  const bool both = hasOpenClose(kind);
  closingGroup_->setVisible(both);
  for (const DurationRow* row : {&openDur_, &closeDur_})
    for (QWidget* w : {static_cast<QWidget*>(row->label), static_cast<QWidget*>(row->bar), static_cast<QWidget*>(row->edit)})
      w->setVisible(both);
  applyAnimationWidth(both ? kAnimationWide : kAnimationNarrow);

  // The key's own values when the kind offers them, else the defaults.
  if (openingEnabled(kind, slot.EFFOPEN, slot.openDisabled))
    zelvan::ui::checkOnly(openingButtons_, slot.EFFOPEN);
  else
    RadioButton_OpenDefault();
  // Kinds 6 to 13 keep their default closing on a hidden, disabled button:
  // holding it already is no reason to send it again on every refresh.
  if (closingAllowed(kind, slot.EFFCLOSE) || slot.EFFCLOSE == animationDefault(kind))
    zelvan::ui::checkOnly(closingButtons_, slot.EFFCLOSE);
  else
    RadioButton_CloseDefault();
  // Durations are shown last, after the width and visibility above.
  showDurations();
}

// When false, defaults are only shown on the buttons and not stored or sent.
bool TEffectAnimation::correctsSelected() const {
  // Slot 7 mirrors the device, possibly from a report burst not yet
  // complete: a refresh run by a report shows the default and corrects
  // nothing. The operator's own change of it is corrected as a key's is.
  return ctx_.memory().ButtonEffect() != EffectKeyMemory::kCurrentEffectSlot || operatorChangesCurrent_;
}

void TEffectAnimation::RadioButton_OpenDefault() {
  EffectSlot& slot = ctx_.selected();
  // The kind's default, or the first enabled opening when the key's hint
  // rules the default out (a slide keeps being a slide).
  const int v = fallbackOpening(slot.kind, slot.openDisabled);
  zelvan::ui::checkOnly(openingButtons_, v);
  // A negative value leaves every opening unchecked and sends nothing.
  if (v < 0) return;
  if (!correctsSelected()) return;
  // Stored and sent as if the operator had clicked it, which also restarts the preview.
  openingClicked(v);
}

void TEffectAnimation::RadioButton_CloseDefault() {
  EffectSlot& slot = ctx_.selected();
  // The closing default comes from the kind alone, without the key's hint.
  const int v = animationDefault(slot.kind);
  zelvan::ui::checkOnly(closingButtons_, v);
  if (!correctsSelected()) return;
  closingClicked(v);
}

void TEffectAnimation::showDurations() {
  const EffectSlot& slot = ctx_.selected();
  zelvan::ui::showOnBar(openDur_.bar, slot.EFFOPNDUR);
  // The edit takes the bar's value rather than the slot's, so both always show the same number.
  openDur_.edit->setText(secondsText(openDur_.bar->value()));
  zelvan::ui::showOnBar(closeDur_.bar, slot.EFFCLSDUR);
  closeDur_.edit->setText(secondsText(closeDur_.bar->value()));
}

void TEffectAnimation::loadValues() {
  const EffectSlot& slot = ctx_.selected();
  for (const DoublePipRow& row : dpipRows_) {
    const int32_t value = slot.*row.field;
    zelvan::ui::showOnBar(row.bar, value);
    // The edit shows the slot's value as stored, in the register's own units.
    row.edit->setText(QString::number(value));
  }
  // The sizes' 1:1: size 0 puts the button down, locks the slider and edit
  // and shows the size that 1:1 will give back.
  struct OneToOne {
    QToolButton* button;
    const DoublePipRow& row;
    int32_t saved;
  };
  for (const OneToOne& o : {OneToOne{oneToOneH_, dpipRows_[2], slot.OLD_EFFPM},
                            OneToOne{oneToOneV_, dpipRows_[3], slot.OLD_EFFPN}}) {
    // A size of 0 stands for 1:1.
    const bool oneToOne = slot.*o.row.field == 0;
    zelvan::ui::setPressed(o.button, oneToOne);
    o.row.bar->setEnabled(!oneToOne);
    o.row.edit->setEnabled(!oneToOne);
    // While 1:1 holds, the locked edit shows the saved size (OLD_EFFPM or OLD_EFFPN) instead of 0.
    if (oneToOne) o.row.edit->setText(QString::number(o.saved));
  }
  // A frame value outside 0 to 5 leaves every frame button unchecked.
  zelvan::ui::checkOnly(frameButtons_, slot.EFFPI >= 0 && slot.EFFPI <= 5 ? slot.EFFPI : -1);
  showDurations();
}

void TEffectAnimation::Affichage_et_reglage_position_doublePIP(bool dpip) {
  // The page's opacity row is restored before either layout is applied.
  if (ctx_.page) ctx_.page->restoreOpacityRow();
  dpipLayout_ = dpip;
  if (dpip) {
    doublePip_->setGeometry(kDoublePipX, kDoublePipY, kDoublePipWidth, kDoublePipHeight);
    doublePip_->show();
    // Raise order matters: the Double PiP panel first, then the inlay, key row, preview and
    // animation panel, so the animation panel ends up on top.
    doublePip_->raise();
    if (ctx_.page) ctx_.page->arrangeForDoublePip(doublePip_, true, ctx_.model36());
    inlayPanel_->raise();
    // What stays visible above the Double PiP panel: the key name row, the
    // preview and the animation panel.
    if (TEffectKeys* keys = ctx_.keys) {
      for (QWidget* w : {static_cast<QWidget*>(keys->StaticText_page_effect_n()),
                         static_cast<QWidget*>(keys->StaticText_nro_effect()),
                         static_cast<QWidget*>(keys->BitBtn_Nom_effect_dynamique()),
                         static_cast<QWidget*>(keys->BitBtn_reset_effet())})
        if (w) w->raise();
    }
    preview_->raise();
    animationPanel_->raise();
  } else {
    doublePip_->move(kDoublePipAwayX, kDoublePipY);
    doublePip_->hide();
    if (ctx_.page) ctx_.page->arrangeForDoublePip(doublePip_, false, false);
  }
  // The folded button's width depends on dpipLayout_, so it is placed again after each change of
  // layout.
  if (!animationOpen_) placeFoldedAnimationButton();
}

// -------------------------------------------------------- operator actions

void TEffectAnimation::openingClicked(int v) {
  // Values outside the animation range are ignored: nothing stored, nothing sent.
  if (!validAnimation(v)) return;
  ctx_.selected().EFFOPEN = v;
  ctx_.send(Reg::EFFOPEN, v);
  // Not a hover, so the preview starts over when the effect's kind or animations changed.
  Button_test(ctx_.memory().ButtonEffect(), false);
}

void TEffectAnimation::closingClicked(int v) {
  if (!validAnimation(v)) return;
  ctx_.selected().EFFCLOSE = v;
  ctx_.send(Reg::EFFCLOSE, v);
  Button_test(ctx_.memory().ButtonEffect(), false);
}

// Only tags 0 to 5 are stored and sent.
void TEffectAnimation::framePressed(int tag) {
  if (tag < 0 || tag > 5) return;
  ctx_.selected().EFFPI = tag;
  ctx_.send(Reg::EFFPI, tag);
}

bool TEffectAnimation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* rb = qobject_cast<QRadioButton*>(watched);
    // Acts on the press of an enabled frame button, before its release; returning false lets the
    // button handle the press and check itself.
    if (rb && rb->isEnabled() && std::find(frames_.begin(), frames_.end(), rb) != frames_.end())
      framePressed(rb->property("Tag").toInt());
  }
  return false;
}

void TEffectAnimation::setEffectRunning(bool running) {
  // While an effect runs, the animation choices and durations are locked; the Double PiP rows are
  // left as they are.
  for (QWidget* w : {static_cast<QWidget*>(openingGroup_), static_cast<QWidget*>(closingGroup_)}) w->setEnabled(!running);
  for (const DurationRow* row : {&openDur_, &closeDur_})
    for (QWidget* w : {static_cast<QWidget*>(row->label), static_cast<QWidget*>(row->bar), static_cast<QWidget*>(row->edit)})
      w->setEnabled(!running);
}

// ---------------------------------------------------------------- preview

QString TEffectAnimation::effectDescription(int key) const {
  // Without a host the caption part is empty; open-close kinds append their animation captions, as
  // in "name : opening -> closing".
  const EffectSlot& slot = ctx_.memory().slot(key);
  QString text = ctx_.host ? ctx_.host->effectNames().caption(slot.kind, slot.EFFOPEN) : QString();
  if (hasOpenClose(slot.kind))
    text += QStringLiteral(" : ") + openingCaption(slot.EFFOPEN) + QStringLiteral(" -> ") + closingCaption(slot.EFFCLOSE);
  return text;
}

void TEffectAnimation::Button_test(int key, bool hovering) {
  const EffectSlot& slot = ctx_.memory().slot(key);
  const bool closingOnEntry = closingFlag_;
  const int kind = slot.kind;
  // Kinds 0 and 6 to 13 never preview a closing, kind 1 always does, open-close kinds do when
  // their closing is nonzero; any other kind keeps the previous flag.
  if (kind == 0 || (kind >= 6 && kind <= 13))
    closingFlag_ = false;
  else if (kind == 1)
    closingFlag_ = true;
  if (hasOpenClose(kind)) closingFlag_ = slot.EFFCLOSE != 0;

  if (key >= 1 && key <= 6 && ctx_.keys) {
    QString hint = effectDescription(key);
    // Drops each ampersand that follows a space, keeping the space.
    hint.replace(QStringLiteral(" &"), QStringLiteral(" "));
    zelvan::ui::setHint(ctx_.keys->SpeedButton_Effet(key), QStringLiteral("Push TAKE to Validate ") + hint);
  }
  if (hovering) {
    // A hover only updates the key's hint; the flag is put back so the running preview is left
    // untouched.
    closingFlag_ = closingOnEntry;
    return;
  }
  const int opening = slot.EFFOPEN;
  // Without a closing phase the closing is taken as 0.
  const int closing = closingFlag_ ? slot.EFFCLOSE : 0;
  PreviewState& p = previewState_;
  // The same effect again keeps its place in the demonstration; only a different kind, opening or
  // closing starts it over.
  if (p.kind != kind || p.opening != opening || p.closing != closing) {
    // Another effect: its demonstration starts from the beginning.
    p.kind = kind;
    p.opening = opening;
    p.closing = closing;
    p.c = 0;
    p.closingPhase = false;
  }
}

void TEffectAnimation::ANIMATION_EFFECT() {
  PreviewState& p = previewState_;
  const int index =
      previewFrameIndex(p.kind, p.closingPhase, p.closingPhase ? p.closing : p.opening, p.c);
  const QImage picture = ctx_.host ? ctx_.host->animationStrip().frame(index) : QImage();
  // -1 marks a missing frame (no host, or an index past the strip), shown as an empty label.
  const int shown = picture.isNull() ? -1 : index;
  // A still frame is set once, not every 25 ms.
  if (shown != p.shownIndex || p.framesShown == 0) {
    if (picture.isNull())
      preview_->clear();
    else
      preview_->setPixmap(QPixmap::fromImage(picture));
    p.shownIndex = shown;
  }
  ++p.framesShown;
  // After kPreviewFramesPerPhase frames, c wraps to 0 and the phase flips, so opening and closing
  // alternate; the flip happens even when the closing is 0.
  if (p.c >= kPreviewFramesPerPhase - 1) {
    p.c = 0;
    p.closingPhase = !p.closingPhase;
  } else {
    ++p.c;
  }
}

void TEffectAnimation::setPreviewActive(bool active) {
  if (active) {
    // Starting only when stopped keeps a running timer's interval from restarting.
    if (!previewTimer_->isActive()) previewTimer_->start();
  } else {
    previewTimer_->stop();
  }
}

// ------------------------------------------------------------ panel slides

bool TEffectAnimation::animationRequested() const {
  return closeInlayRequested_ || openInlayRequested_ || openAnimationRequested_ || closeAnimationRequested_;
}

void TEffectAnimation::ObjectAnimation() {
  // Each requested slide moves one step per tick; the click handlers clear a slide's opposite
  // request, so a panel never gets both.
  if (closeInlayRequested_) stepCloseInlay();
  if (openInlayRequested_) stepOpenInlay();
  if (openAnimationRequested_) stepOpenAnimation();
  if (closeAnimationRequested_) stepCloseAnimation();
  if (!animationRequested()) slideTimer_->stop();
}

void TEffectAnimation::startSlides() {
  // The first step at once, the rest on the slide timer.
  ObjectAnimation();
  // The timer starts only when the first step left a request unfinished.
  if (animationRequested() && !slideTimer_->isActive()) slideTimer_->start();
}

// Folds both panels, cancelling any unfold under way.
void TEffectAnimation::requestFolds() {
  openInlayRequested_ = false;
  openAnimationRequested_ = false;
  closeInlayRequested_ = true;
  closeAnimationRequested_ = true;
  startSlides();
}

void TEffectAnimation::BitBtn_DOWN_panel_incrustation_et_choixframeClick() {
  closeInlayRequested_ = false;
  openInlayRequested_ = true;
  // Raised so the sliding inlay passes over its neighbours.
  inlayPanel_->raise();
  startSlides();
}

void TEffectAnimation::BitBtn_UP_panel_incrustation_et_choixframeClick() {
  openInlayRequested_ = false;
  closeInlayRequested_ = true;
  startSlides();
}

void TEffectAnimation::BitBtn_DOWN_panel_Effect_AnimationClick() {
  closeAnimationRequested_ = false;
  if (!animationOpen_) {
    // Unfolding starts with the panel high above, its button where the
    // folded button was.
    if (animationPanel_->isVisible()) animationPanel_->raise();
    animationOpen_ = true;
    animationPanel_->clearMask();
    // Moved high above with its open height, so it can slide down from -264.
    animationPanel_->setGeometry(animationPanel_->x(), kAnimationHighTop, animationPanel_->width(), kAnimationOpenHeight);
    // The down button is placed so it shows where the folded one was (297 - 264 = 33).
    animDown_->setGeometry(0, kAnimationButtonStart, animationPanel_->width(), kButtonHeight);
  }
  openAnimationRequested_ = true;
  startSlides();
}

void TEffectAnimation::BitBtn_Up_panel_Effect_AnimationClick() {
  openAnimationRequested_ = false;
  closeAnimationRequested_ = true;
  startSlides();
}

void TEffectAnimation::stepCloseInlay() {
  const int tag = inlayPanel_->property("Tag").toInt();
  // Up 10 a step, clamped at the Tag: from 0 it takes 16 steps, the last one from -150 to -151.
  if (inlayPanel_->y() > tag) inlayPanel_->move(inlayPanel_->x(), std::max(inlayPanel_->y() - kStep, tag));
  if (inlayPanel_->y() <= tag) finishCloseInlay();
}

void TEffectAnimation::stepOpenInlay() {
  // With Tag -151, height 170 and tab 19 the end is 0.
  const int end = inlayPanel_->property("Tag").toInt() + inlayPanel_->height() - kInlayTab;
  if (inlayPanel_->y() < end) inlayPanel_->move(inlayPanel_->x(), std::min(inlayPanel_->y() + kStep, end));
  if (inlayPanel_->y() >= end) finishOpenInlay();
}

void TEffectAnimation::stepOpenAnimation() {
  // From -264 the top reaches 26 after 29 steps, the first top past 25, and the unfold finishes
  // there.
  const int top = std::min(animationPanel_->y() + kStep, kAnimationOpenTop);
  animationPanel_->move(animationPanel_->x(), top);
  if (top > kAnimationOpenPast) finishOpenAnimation();
}

void TEffectAnimation::stepCloseAnimation() {
  // A folded panel is already where a close leads.
  if (!animationOpen_) {
    // Also clears the request when a close comes before any unfold.
    finishCloseAnimation();
    return;
  }
  // From 26 it takes 29 steps, to -264, before the top is below -255; finishCloseAnimation then
  // sets the folded top 32.
  const int top = std::max(animationPanel_->y() - kStep, kAnimationClosedTop);
  animationPanel_->move(animationPanel_->x(), top);
  if (top < kAnimationClosedBelow) finishCloseAnimation();
}

// The frame group and the page's inlay group (when the page offers it) move down 16 pixels when
// the inlay is open, clear of the button at its top.
void TEffectAnimation::placeInlayGroups(int frameTop, int inlayTop) {
  frameGroup_->move(frameGroup_->x(), frameTop);
  if (ctx_.page)
    if (QWidget* inlay = ctx_.page->LMDRadioGroup_EFFOPT())
      inlay->move(inlay->x(), inlayTop);
}

void TEffectAnimation::finishCloseInlay() {
  closeInlayRequested_ = false;
  inlayUp_->hide();
  inlayDown_->show();
  inlayUp_->move(0, kInlayButtonTop);
  inlayDown_->move(0, kInlayButtonTop);
  // Folded, both buttons sit in the 19-pixel tab at 152 and the groups move back up.
  placeInlayGroups(11, 10);
}

void TEffectAnimation::finishOpenInlay() {
  openInlayRequested_ = false;
  inlayUp_->show();
  inlayDown_->hide();
  inlayUp_->move(0, 0);
  inlayDown_->move(0, 0);
  // Open, the buttons go to the panel's top and the groups 16 pixels lower.
  placeInlayGroups(27, 26);
}

void TEffectAnimation::finishOpenAnimation() {
  openAnimationRequested_ = false;
  animUp_->show();
  animDown_->hide();
  const int w = animationPanel_->width();
  animUp_->setGeometry(0, 0, w, kButtonHeight);
  animDown_->setGeometry(0, 0, w, kButtonHeight);
  openingGroup_->move(openingGroup_->x(), kGroupTop);
  closingGroup_->move(closingGroup_->x(), kGroupTop);
  for (const DurationRow* row : {&openDur_, &closeDur_}) {
    row->label->move(row->label->x(), kDurationCaptionTop);
    row->bar->move(row->bar->x(), kDurationTop);
    row->edit->move(row->edit->x(), kDurationTop);
  }
}

void TEffectAnimation::finishCloseAnimation() {
  closeAnimationRequested_ = false;
  animationOpen_ = false;
  animUp_->hide();
  animDown_->show();
  // Folded height is the button plus one pixel.
  animationPanel_->setGeometry(animationPanel_->x(), kAnimationFoldedTop, animationPanel_->width(), kButtonHeight + 1);
  placeFoldedAnimationButton();
}

void TEffectAnimation::placeFoldedAnimationButton() {
  const int w = animationPanel_->width();
  // In the Double PiP layout the Background and Inlay tab takes the left
  // half of the strip the folded button would cover: the button keeps the
  // right half and the folded panel lets the tab through.
  const bool half = dpipLayout_ && w > kColumnWidth;
  // At 289 wide in the Double PiP layout the button takes x 145 with width 144; at 144 wide it is
  // not split and takes the whole width.
  animDown_->setGeometry(half ? w - kColumnWidth : 0, 1, half ? kColumnWidth : w, kButtonHeight);
  if (half)
    animationPanel_->setMask(QRegion(animDown_->geometry()));
  else
    animationPanel_->clearMask();
}

void TEffectAnimation::applyAnimationWidth(int width) {
  // Right-aligned: x is 737 less the width, 448 at 289 wide, which is also the inlay's x; the
  // height is kept, at least 1.
  animationPanel_->setGeometry(kAreaWidth - width, animationPanel_->y(), width, std::max(animationPanel_->height(), 1));
  // Openings in the left column, closings in the right one (hidden when narrow).
  openingGroup_->setGeometry(0, kGroupTop, kColumnWidth, kGroupHeight);
  closingGroup_->setGeometry(kColumnWidth + 1, kGroupTop, kColumnWidth, kGroupHeight);
  const DurationRow* rows[2] = {&openDur_, &closeDur_};
  for (int i = 0; i < 2; ++i) {
    // Column x is 0 for opening and 145 for closing, a one-pixel gap between them.
    const int x = i * (kColumnWidth + 1);
    rows[i]->label->setGeometry(x + 4, kDurationCaptionTop, kColumnWidth - 8, kEditHeight);
    rows[i]->bar->setGeometry(x + 4, kDurationTop, 96, 17);
    rows[i]->edit->setGeometry(x + 102, kDurationTop, 38, kEditHeight);
  }
  animUp_->setGeometry(0, animUp_->y(), width, kButtonHeight);
  // An open panel keeps its down button full width; a folded one places it by layout.
  if (animationOpen_)
    animDown_->setGeometry(0, animDown_->y(), width, kButtonHeight);
  else
    placeFoldedAnimationButton();
}

// ------------------------------------------------------- PiP switch buttons

void TEffectAnimation::activation_des_boutons_choix_pip_pop() {
  if (!ctx_.host) return;
  // Both switches are enabled only with a link whose EFFECT is a keyed kind and whose TAKE is set.
  const bool on = ctx_.link && isKeyedKind(ctx_.link->EFFECT()) && ctx_.link->TAKE();
  for (int o = 1; o <= 2; ++o)
    if (QAbstractButton* b = ctx_.host->pipSwitch(o)) b->setEnabled(on);
}

void TEffectAnimation::pipSwitchClicked() {
  // Only connected in the constructor when a host exists, so ctx_.host is not null here.
  ctx_.host->restartPipSwitchTimer();
  for (int o = 1; o <= 2; ++o)
    if (QAbstractButton* b = ctx_.host->pipSwitch(o)) zelvan::ui::setCaption(b, zelvan::signal::colorWindowText(), false);
}

}  // namespace zelvan::effects
