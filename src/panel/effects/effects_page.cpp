// The Effects page's parameter controls. Every value lives in the selected
// key's slot of the effect key memory: an operator action stores it there
// and sends the register, and the device's answer comes back through the
// report handlers. Values shown from code never run an operator handler
// (scroll bars notify through onScroll, buttons through clicked, radio
// groups through itemClicked, edits through returnPressed).
#include "panel/effects/effects_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "panel/effects/effect_animation.h"
#include "widgets/widget_helpers.h"
#include "widgets/ttamponvar.h"
#include "widgets/uidialogs.h"

using namespace zelvan::ui;

namespace zelvan::effects {

namespace {

using zelvan::ui::setDragMark;
using zelvan::ui::setPressed;
using zelvan::ui::showOnBar;
using zelvan::ui::TRadioGroup;
using zelvan::ui::TRegisterControl;
using zelvan::ui::TRegisterLink;
using zelvan::ui::TScrollCode;

// The fixed height of every edit on the page: makeEdit sets it, bindParameter and
// addDoublePipSizes set it on edits made elsewhere, and EffectsShow sets it again on each edit
// kept in edits_.
constexpr int kEditHeight = 15;
// The EFFDUR value that means holding. The duration bar stops at 250, so only the Holding button
// or a typed value can store it.
constexpr int kHolding = 255;
// The EFFOPT value of Inlay ON. The Inlay group's ON item stores it and its OFF item stores 0.
constexpr int kInlayOn = 4;

// The caption of a paced row that has no meaning for the current option. setPacedEnabled shows it
// on a disabled row.
const char* const kNoOption = "...";
const char* const kOpacity = "Opacity";

QString holdingText() { return QStringLiteral("Holding"); }

// The duration edit's text for a duration (255 is holding).
QString durationDisplay(int64_t tenths) { return tenths == kHolding ? holdingText() : durationText(tenths); }

// Saturates a wide value into the slot's 32-bit field instead of wrapping it. For example,
// 5000000000 is stored as INT32_MAX and -5000000000 as INT32_MIN.
int32_t toField(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Tolerates nullptr, because the host may not hand over a duration preset.
void setShown(QWidget* w, bool shown) {
  if (w) w->setVisible(shown);
}

// Moves a control to another parent, keeping whether it is shown.
void moveTo(QWidget* w, QWidget* parent, const QRect& r) {
  // Nothing happens without a widget or a target parent. The geometry is set even when the parent
  // does not change.
  if (!w || !parent) return;
  if (w->parentWidget() != parent) {
    // Qt hides a widget when it is reparented, so its explicit shown state is read first with
    // isHidden (not isVisible, which also depends on the ancestors) and put back after setParent.
    const bool shown = !w->isHidden();
    w->setParent(parent);
    w->setVisible(shown);
  }
  w->setGeometry(r);
}

}  // namespace

// ------------------------------------------------------------------ build

TEffectsPage::TEffectsPage(TEffectsContext& ctx, QWidget* area, QObject* parent) : QObject(parent), ctx_(ctx) {
  // The three paced buffers are made before build, because buildOptions hands them to the EFFPI,
  // EFFPJ and EFFPS controls as their pacing.
  bufferI_ = new TTamponVar(this);
  bufferI_->setObjectName(QStringLiteral("TamponVar_EFFPI"));
  bufferJ_ = new TTamponVar(this);
  bufferJ_->setObjectName(QStringLiteral("TamponVar_EFFPJ"));
  bufferS_ = new TTamponVar(this);
  bufferS_->setObjectName(QStringLiteral("TamponVar_EFFPS"));
  // The EFFPS buffer's wrap is deliberately left unbound: it must never
  // toggle Smooth (an EFFPS drag would otherwise change EFFOPT).
  if (!area) {
    ownArea_ = new QWidget;
    area = ownArea_;
  }
  build(area);
}

TEffectsPage::~TEffectsPage() { delete ownArea_; }

// Whatever height r asks for, the edit gets kEditHeight. Each edit is kept in edits_ so that
// EffectsShow can restore its height later.
QLineEdit* TEffectsPage::makeEdit(QWidget* parent, const char* name, const QRect& r) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setFixedHeight(kEditHeight);
  e->setGeometry(r.x(), r.y(), r.width(), kEditHeight);
  e->setTextMargins(0, 0, 0, 0);
  edits_.push_back(e);
  return e;
}

// Builds a horizontal bar over [minimum, maximum] with a single step of 1 and a page step of 8.
// Callers pass empty rects when place sets the geometry afterwards.
QScrollBar* TEffectsPage::makeBar(QWidget* parent, const char* name, int minimum, int maximum, const QRect& r) {
  auto* b = new QScrollBar(Qt::Horizontal, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setRange(minimum, maximum);
  b->setSingleStep(1);
  b->setPageStep(8);
  b->setGeometry(r);
  setDragMark(b, 0);
  return b;
}

QLabel* TEffectsPage::makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(r);
  return l;
}

// Applies the page geometry now and records both rects. arrangeForDoublePip moves only these
// recorded widgets between the page and the Double PiP panel. Controls given a fixed rect
// (intensity, mask rows, options) stay where they are.
void TEffectsPage::place(QWidget* w, const QRect& page, const QRect& doublePip) {
  if (!w) return;
  w->setGeometry(page);
  moved_.push_back(Placement{w, page, doublePip});
}

// The order of the steps matters. The bevels and sizes come before the mask, so sizes_[0] and
// sizes_[1] are the main horizontal and vertical sizes that the refresh uses. The inlay comes
// last, beside the animation's panel.
void TEffectsPage::build(QWidget* area) {
  area_ = area;
  buildDuration(area);
  buildPositionsAndSizes(area);
  buildMask(area);
  buildOptions(area);
  buildInlay(area);
}

void TEffectsPage::buildDuration(QWidget* area) {
  durationLabel_ = makeLabel(area, "Label_duree", QStringLiteral("Time"), {});
  place(durationLabel_, {8, 72, 36, 15}, {432, 30, 92, 15});
  durationMin_ = makeLabel(area, "Label_duree_min", QStringLiteral("0.5s"), {});
  place(durationMin_, {46, 72, 28, 15}, {528, 47, 28, 12});
  // The range is in tenths of a second: 5 to 250 matches the 0.5s and 25s labels on either side.
  durationBar_ = makeBar(area, "ScrollBar_duree", 5, 250, {});
  place(durationBar_, {76, 71, 220, 17}, {528, 29, 121, 17});
  durationMax_ = makeLabel(area, "Label_duree_max", QStringLiteral("25s"), {});
  place(durationMax_, {300, 72, 26, 15}, {625, 47, 24, 12});
  durationEdit_ = makeEdit(area, "Edit_duree", {});
  place(durationEdit_, {328, 71, 56, kEditHeight}, {656, 30, 40, kEditHeight});
  // The button is checkable, so clicked fires after isChecked already holds the new state.
  // SpeedButton_holdingClick depends on this.
  holding_ = new QToolButton(area);
  holding_->setObjectName(QStringLiteral("SpeedButton_holding"));
  holding_->setText(holdingText());
  holding_->setCheckable(true);
  place(holding_, {388, 69, 56, 20}, {432, 60, 92, 20});

  // The presets belong to the transition panel; they sit with the duration.
  const QRect pagePresets[3] = {{76, 92, 48, 22}, {128, 92, 48, 22}, {180, 92, 48, 22}};
  const QRect dpipPresets[3] = {{528, 60, 38, 20}, {569, 60, 38, 20}, {610, 60, 39, 20}};
  for (int i = 0; i < 3; ++i) {
    QAbstractButton* b = ctx_.host ? ctx_.host->durationPreset(i) : nullptr;
    if (!b) continue;
    // The transition panel's preset buttons are reparented into this page only once. show() is
    // needed because reparenting hides them.
    if (b->parentWidget() != area) {
      b->setParent(area);
      b->show();
    }
    place(b, pagePresets[i], dpipPresets[i]);
  }

  // onScroll fires only on operator scrolling. A showOnBar from the refresh therefore never stores
  // or sends EFFDUR.
  zelvan::ui::onScroll(durationBar_, this, [this](QScrollBar*, TScrollCode, int pos) { durationScrolled(pos); });
  connect(durationEdit_, &QLineEdit::returnPressed, this, [this] { durationEntered(); });
  connect(holding_, &QToolButton::clicked, this, [this] { SpeedButton_holdingClick(); });
}

void TEffectsPage::buildPositionsAndSizes(QWidget* area) {
  // The bevels first, so that they stay behind their controls.
  bevelPosition_ = new QFrame(area);
  bevelPosition_->setObjectName(QStringLiteral("Bevel_Position"));
  bevelPosition_->setFrameShape(QFrame::Panel);
  bevelPosition_->setFrameShadow(QFrame::Sunken);
  bevelPosition_->setGeometry(4, 120, 440, 46);
  bevelSize_ = new QFrame(area);
  bevelSize_->setObjectName(QStringLiteral("Bevel_Size"));
  bevelSize_->setFrameShape(QFrame::Panel);
  bevelSize_->setFrameShadow(QFrame::Sunken);
  bevelSize_->setGeometry(448, 68, 287, 74);

  // Positions.
  hPosLabel_ = makeLabel(area, "Label_Horizontal_position", QStringLiteral("Horizontal position"), {});
  place(hPosLabel_, {8, 125, 116, 15}, {432, 86, 92, 15});
  QScrollBar* hPos = makeBar(area, "ScrollBar_Horizontal_position", 0, 255, {});
  place(hPos, {128, 124, 250, 17}, {528, 85, 121, 17});
  QLineEdit* hPosEdit = makeEdit(area, "Edit_Horizontal_position", {});
  place(hPosEdit, {384, 125, 56, kEditHeight}, {656, 86, 40, kEditHeight});
  // The returned control is kept so that the refresh can show or hide its bar and edit with the
  // HPos group.
  hPos_ = addParameter(hPos, hPosEdit, &EffectSlot::EFFPA, Reg::EFFPA);

  vPosLabel_ = makeLabel(area, "Label_Vertical_position", QStringLiteral("Vertical position"), {});
  place(vPosLabel_, {8, 145, 116, 15}, {432, 104, 92, 15});
  QScrollBar* vPos = makeBar(area, "ScrollBar_Vertical_position", 0, 255, {});
  place(vPos, {128, 144, 250, 17}, {528, 103, 121, 17});
  QLineEdit* vPosEdit = makeEdit(area, "Edit_Vertical_position", {});
  place(vPosEdit, {384, 145, 56, kEditHeight}, {656, 104, 40, kEditHeight});
  vPos_ = addParameter(vPos, vPosEdit, &EffectSlot::EFFPB, Reg::EFFPB);

  // Intensity (Shadow Title): EFFPE like the mask's horizontal position.
  intensityLabel_ = makeLabel(area, "Label_Intensity", QStringLiteral("Intensity"), {8, 176, 116, 15});
  // The intensity bar and edit get fixed rects instead of place, so they never move into the
  // Double PiP panel. They share the slot field and register with the mask's horizontal position
  // row, so both rows show the same value.
  QScrollBar* intensity = makeBar(area, "ScrollBar_Intensity", 0, 255, {128, 175, 250, 17});
  QLineEdit* intensityEdit = makeEdit(area, "Edit_Intensity", {384, 176, 56, kEditHeight});
  intensity_ = addParameter(intensity, intensityEdit, &EffectSlot::EFFPE, Reg::EFFPE);

  // Sizes with their 1:1 buttons and the size lock.
  hSizeLabel_ = makeLabel(area, "Label_Horizontale_size", QStringLiteral("Horizontal Size"), {});
  place(hSizeLabel_, {448, 73, 92, 15}, {432, 122, 92, 15});
  // The size bars start at 30, so a size of 0 (the 1:1 size) can only be reached through a 1:1
  // button.
  QScrollBar* hSize = makeBar(area, "ScrollBar_Horizontale_size", 30, 255, {});
  place(hSize, {542, 72, 120, 17}, {528, 121, 121, 17});
  QLineEdit* hSizeEdit = makeEdit(area, "Edit_Horizontale_size", {});
  place(hSizeEdit, {664, 73, 36, kEditHeight}, {656, 122, 40, kEditHeight});
  lineH_ = new QFrame(area);
  lineH_->setObjectName(QStringLiteral("Shape_1pour1_Horizontal"));
  lineH_->setFrameShape(QFrame::HLine);
  place(lineH_, {700, 80, 8, 1}, {696, 129, 4, 1});
  oneToOneH_ = new QToolButton(area);
  oneToOneH_->setObjectName(QStringLiteral("SpeedButton_1pour1_Horizontal"));
  oneToOneH_->setText(QStringLiteral("1:1"));
  place(oneToOneH_, {708, 71, 24, 19}, {700, 120, 24, 19});

  vSizeLabel_ = makeLabel(area, "Label_Vertical_Size", QStringLiteral("Vertical Size."), {});
  place(vSizeLabel_, {452, 96, 88, 15}, {432, 140, 92, 15});
  QScrollBar* vSize = makeBar(area, "ScrollBar_Vertical_Size", 30, 255, {});
  place(vSize, {542, 95, 120, 17}, {528, 139, 121, 17});
  QLineEdit* vSizeEdit = makeEdit(area, "Edit_Vertical_Size", {});
  place(vSizeEdit, {664, 96, 36, kEditHeight}, {656, 140, 40, kEditHeight});
  lineV_ = new QFrame(area);
  lineV_->setObjectName(QStringLiteral("Shape_1pour1_Vertical"));
  lineV_->setFrameShape(QFrame::HLine);
  place(lineV_, {700, 103, 8, 1}, {696, 147, 4, 1});
  oneToOneV_ = new QToolButton(area);
  oneToOneV_->setObjectName(QStringLiteral("SpeedButton_1pour1_Vertical"));
  oneToOneV_->setText(QStringLiteral("1:1"));
  place(oneToOneV_, {708, 94, 24, 19}, {700, 138, 24, 19});

  sizeLock_ = new QToolButton(area);
  sizeLock_->setObjectName(QStringLiteral("SpeedButton_size"));
  sizeLock_->setText(QStringLiteral("Lock"));
  sizeLock_->setCheckable(true);
  zelvan::ui::setHint(sizeLock_, QStringLiteral("Same horizontal and vertical size"));
  place(sizeLock_, {542, 118, 120, 20}, {528, 157, 121, 16});
  connect(sizeLock_, &QToolButton::clicked, this, [this] { SpeedButton_sizeClick(); });

  // addSize hands out indexes in call order. Called first on an empty sizes_, these are 0 and 1,
  // and each is linked to the other so that the size lock can couple them.
  const int h = addSize(hSize, hSizeEdit, oneToOneH_, &EffectSlot::EFFPC, &EffectSlot::OLD_EFFPC, Reg::EFFPC);
  const int v = addSize(vSize, vSizeEdit, oneToOneV_, &EffectSlot::EFFPD, &EffectSlot::OLD_EFFPD, Reg::EFFPD);
  sizes_[size_t(h)].partner = v;
  sizes_[size_t(v)].partner = h;
}

void TEffectsPage::buildMask(QWidget* area) {
  auto* group = new QGroupBox(QStringLiteral("Mask"), area);
  group->setObjectName(QStringLiteral("GroupBox_Mask"));
  mask_ = group;
  place(group, {456, 146, 274, 98}, {428, 196, 274, 98});
  struct Row {
    const char* label;
    const char* bar;
    const char* edit;
    const char* caption;
    int32_t EffectSlot::*field;
    int reg;
  };
  // Horizontal and vertical position, then sizes.
  const Row rows[4] = {
      {"Label_mask_Horizontal_position", "ScrollBar_mask_Horizontal_position", "Edit_mask_Horizontal_position",
       "Horizontal position", &EffectSlot::EFFPE, Reg::EFFPE},
      {"Label_mask_Vertical_position", "ScrollBar_mask_Vertical_position", "Edit_mask_Vertical_position",
       "Vertical position", &EffectSlot::EFFPF, Reg::EFFPF},
      {"Label_mask_Horizontal_size", "ScrollBar_mask_Horizontal_size", "Edit_mask_Horizontal_size", "Horizontal size",
       &EffectSlot::EFFPG, Reg::EFFPG},
      {"Label_mask_Vertical_size", "ScrollBar_mask_Vertical_size", "Edit_mask_Vertical_size", "Vertical size",
       &EffectSlot::EFFPH, Reg::EFFPH},
  };
  for (int i = 0; i < 4; ++i) {
    // The mask rows are 19 pixels apart inside the group box: y is 18, 37, 56 and 75. Each bar
    // sits one pixel higher than its label.
    const int y = 18 + 19 * i;
    // The label is wide enough for "Horizontal position"; the bar gives way.
    QLabel* l = makeLabel(group, rows[i].label, QString::fromLatin1(rows[i].caption), {6, y, 114, 15});
    QScrollBar* b = makeBar(group, rows[i].bar, 0, 255, {122, y - 1, 99, 17});
    QLineEdit* e = makeEdit(group, rows[i].edit, {228, y, 40, kEditHeight});
    // Each row's widgets are kept together so that the refresh can show each row with its own mask
    // group.
    maskRows_[i] = {l, b, e};
    // The mask controls are kept only in params_, where the refresh calls showSlot on each of
    // them.
    addParameter(b, e, rows[i].field, rows[i].reg);
  }
}

void TEffectsPage::buildOptions(QWidget* area) {
  drawEdge_ = new QFrame(area);
  drawEdge_->setObjectName(QStringLiteral("LMDDrawEdge1"));
  drawEdge_->setFrameShape(QFrame::HLine);
  drawEdge_->setFrameShadow(QFrame::Sunken);
  drawEdge_->setGeometry(4, 250, 729, 3);

  // The items 0 to 3 (Without, Shadow, Smooth, Edge) are the EFFOPT values 0 to 3 that
  // LMD_RadioGroup_Option_effect_courantClick stores.
  border_ = new TRadioGroup(QStringLiteral("Border"),
                            {QStringLiteral("Without"), QStringLiteral("Shadow"), QStringLiteral("Smooth"),
                             QStringLiteral("Edge")},
                            area);
  border_->setObjectName(QStringLiteral("LMD_RadioGroup_Option_effect_courant"));
  border_->setGeometry(4, 256, 136, 88);
  connect(border_, &TRadioGroup::itemClicked, this, [this](int i) { LMD_RadioGroup_Option_effect_courantClick(i); });

  bevelOption_ = new QFrame(area);
  bevelOption_->setObjectName(QStringLiteral("Bevel_option_effect_courant"));
  bevelOption_->setFrameShape(QFrame::Panel);
  bevelOption_->setFrameShadow(QFrame::Sunken);
  bevelOption_->setGeometry(144, 256, 340, 88);

  smooth_ = new QCheckBox(QStringLiteral("Smooth"), area);
  smooth_->setObjectName(QStringLiteral("CheckBox_EdgeSmooth"));
  smooth_->setGeometry(150, 258, 90, 17);
  connect(smooth_, &QCheckBox::clicked, this, [this] { CheckBox_EdgeSmoothClick(); });

  struct Row {
    PacedIndex index;
    const char* label;
    const char* bar;
    const char* edit;
    const char* caption;
    int y;
    TTamponVar* buffer;
    int32_t EffectSlot::*field;
    int reg;
  };
  const Row rows[3] = {
      {PacedI, "Label_EFFPI", "ScrollBar_EFFPI", "Edit_EFFPI", kNoOption, 276, bufferI_, &EffectSlot::EFFPI, Reg::EFFPI},
      {PacedS, "Label_EFFPS", "ScrollBar_EFFPS", "Edit_EFFPS", "Shadow Color", 295, bufferS_, &EffectSlot::EFFPS,
       Reg::EFFPS},
      {PacedJ, "Label_EFFPJ", "ScrollBar_EFFPJ", "Edit_EFFPJ", kNoOption, 314, bufferJ_, &EffectSlot::EFFPJ, Reg::EFFPJ},
  };
  for (const Row& r : rows) {
    // The paced trios are built with the Device source, unlike the Slot source of addParameter and
    // addSize. The PacedIndex of each row is its index in paced_.
    auto* c = new TRegisterControl(r.reg, link(), TRegisterControl::Source::Device, this);
    c->setLabel(makeLabel(area, r.label, QString::fromLatin1(r.caption), {147, r.y, 82, 15}));
    QScrollBar* bar = makeBar(area, r.bar, 0, 255, {232, r.y, 200, 17});
    c->addView(bar, makeEdit(area, r.edit, {436, r.y, 44, kEditHeight}));
    c->setPacing(r.buffer);
    // The accessor looks up the selected key at every access. Choosing another key therefore needs
    // no rebinding, only a refresh.
    c->setSlot([this, field = r.field]() -> int32_t& { return ctx_.selected().*field; });
    if (r.index == PacedJ) {
      // The Double PiP opacity is the register value turned round.
      c->setShownValue([this](int64_t v) {
        // The value is clamped before it is turned round. A register value of 200 shows 55 on a
        // Double PiP key, and 300 shows 0. Other kinds show the raw value.
        return ctx_.selectedIsDoublePip() ? 255 - std::clamp<int64_t>(v, 0, 255) : v;
      });
    }
    paced_[r.index] = c;
  }
}

void TEffectsPage::buildInlay(QWidget* area) {
  // Without an animation panel the Inlay group lands on the page area, at the origin and hidden,
  // so its handler still exists but cannot be clicked.
  QWidget* panel = ctx_.animation ? ctx_.animation->panel_incrustation_et_choixframe() : nullptr;
  inlay_ = new TRadioGroup(QStringLiteral("Inlay"), {QStringLiteral("OFF"), QStringLiteral("ON")}, panel ? panel : area);
  inlay_->setObjectName(QStringLiteral("LMDRadioGroup_EFFOPT"));
  if (panel) {
    // Beside the Background group, at the top the folded panel uses (the
    // slides move it between 10 and 26).
    const int x = panel->width() >= 200 ? panel->width() - 92 : 110;
    inlay_->setGeometry(x, 10, 84, 56);
  } else {
    inlay_->setGeometry(0, 0, 84, 56);
    inlay_->hide();
  }
  connect(inlay_, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_EFFOPTClick(i); });
}

// ---------------------------------------------------------- parameters

void TEffectsPage::storeAndSend(int32_t EffectSlot::*field, int reg, int64_t value) {
  // The slot keeps the saturated value, but the device is never sent a negative one. Storing -3
  // keeps -3 in the slot and sends 0.
  ctx_.selected().*field = toField(value);
  ctx_.send(reg, std::max<int64_t>(value, 0));
}

TRegisterLink TEffectsPage::link() const {
  // The reader gives nullopt while there is no device link, so a control built on this link can
  // tell "no value" apart from 0. The writer always goes through ctx_.send.
  return {[this](int reg) -> std::optional<uint32_t> {
            if (!ctx_.link) return std::nullopt;
            return ctx_.link->registerValue(reg);
          },
          [this](int reg, int64_t v) { ctx_.send(reg, v); }};
}

TRegisterControl* TEffectsPage::addParameter(QScrollBar* bar, QLineEdit* edit, int32_t EffectSlot::*field, int reg) {
  auto* c = new TRegisterControl(reg, link(), TRegisterControl::Source::Slot, this);
  // The control is a child of the page (parent this), so it is deleted with the page and never
  // outlives the captured this.
  c->setSlot([this, field]() -> int32_t& { return ctx_.selected().*field; });
  c->addView(bar, edit);
  params_.push_back(c);
  return c;
}

// Gives a bar and edit built elsewhere the same drag mark, height and edits_ entry as those built
// here. Without a field nothing is bound. A null bar or edit is skipped, and the rest is still
// bound.
void TEffectsPage::bindParameter(QScrollBar* bar, QLineEdit* edit, int32_t EffectSlot::*field, int reg) {
  if (!field) return;
  if (bar) setDragMark(bar, 0);
  if (edit) {
    edit->setFixedHeight(kEditHeight);
    edits_.push_back(edit);
  }
  addParameter(bar, edit, field, reg);
}

// --------------------------------------------------------------- sizes

int TEffectsPage::addSize(QScrollBar* bar, QLineEdit* edit, QAbstractButton* oneToOne, int32_t EffectSlot::*field,
                          int32_t EffectSlot::*saved, int reg) {
  // The index is taken before the push, so it is the new entry's position. partner stays -1 until
  // the caller pairs it, and until then sizeCoupled does nothing.
  const int index = static_cast<int>(sizes_.size());
  auto* c = new TRegisterControl(reg, link(), TRegisterControl::Source::Slot, this);
  c->setSlot([this, field]() -> int32_t& { return ctx_.selected().*field; });
  c->addView(bar, edit);
  // Only operator changes reach sizeCoupled. This is how the size lock drags the partner along.
  c->onOperated = [this, index](int64_t value) { sizeCoupled(index, value); };
  sizes_.push_back(SizeControl{c, oneToOne, field, saved, -1});
  if (oneToOne) {
    oneToOne->setCheckable(true);
    // clicked(bool) carries the checked state after the click: down means the button has just gone
    // down.
    connect(oneToOne, &QAbstractButton::clicked, this, [this, index](bool down) { oneToOneClicked(index, down); });
  }
  return index;
}

void TEffectsPage::addDoublePipSizes(QScrollBar* h, QLineEdit* editH, QAbstractButton* oneToOneH, QScrollBar* v,
                                     QLineEdit* editV, QAbstractButton* oneToOneV) {
  for (QLineEdit* e : {editH, editV})
    if (e) {
      e->setFixedHeight(kEditHeight);
      edits_.push_back(e);
    }
  // The indexes follow on from the main pair, so when called after build these are 2 and 3. They
  // are coupled only with each other, never with the main pair.
  const int i = addSize(h, editH, oneToOneH, &EffectSlot::EFFPM, &EffectSlot::OLD_EFFPM, Reg::EFFPM);
  const int j = addSize(v, editV, oneToOneV, &EffectSlot::EFFPN, &EffectSlot::OLD_EFFPN, Reg::EFFPN);
  sizes_[size_t(i)].partner = j;
  sizes_[size_t(j)].partner = i;
}

QWidget* TEffectsPage::layoutHost(const QWidget* w) const {
  // The nearest of the two places the size controls live in: the page's
  // container or the Double PiP panel.
  const QWidget* dpip = ctx_.animation ? ctx_.animation->Panel_Double_PIP() : nullptr;
  // Starts at the parent, not at w itself. The Double PiP panel remembered by arrangeForDoublePip
  // counts too, besides the animation's own Panel_Double_PIP. nullptr means w is in neither place.
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (p == area_ || p == dpip || p == dpipPanel_.data()) return p;
  return nullptr;
}

bool TEffectsPage::sizeLockCouples(const QScrollBar* bar) const {
  // The lock couples the sliders that sit where the lock itself sits: the
  // main pair on the page, each pair within itself in the Double PiP panel.
  if (!sizeLock_->isChecked() || !bar) return false;
  const QWidget* host = layoutHost(bar);
  // Example: while the lock has been placed into the Double PiP panel, the page's main size bars
  // find a different host, so the lock does not couple them.
  return host && host == sizeLock_->parentWidget();
}

void TEffectsPage::sizeCoupled(int index, int64_t value) {
  const SizeControl& sz = sizes_[size_t(index)];
  // Both sides must pass the check, so a pair split between the page and the panel is never
  // coupled.
  if (sz.partner < 0 || !sizeLockCouples(sz.control->bar())) return;
  const SizeControl& other = sizes_[size_t(sz.partner)];
  if (!sizeLockCouples(other.control->bar())) return;
  // The partner follows silently: it does not couple back.
  other.control->apply(value);
}

void TEffectsPage::oneToOneClicked(int index, bool down) {
  if (down)
    oneToOnePressed(index);
  else
    oneToOneReleased(index);
}

void TEffectsPage::oneToOnePressed(int index) {
  const SizeControl& sz = sizes_[size_t(index)];
  EffectSlot& s = ctx_.selected();
  // The current size is saved before 0 (the 1:1 size) replaces it. For example, EFFPC 120 becomes
  // OLD_EFFPC 120 and EFFPC 0, and 0 is sent. The bar and edit then stay disabled until release.
  s.*sz.saved = s.*sz.field;
  s.*sz.field = 0;
  ctx_.send(sz.control->reg(), 0);
  for (QWidget* w : sz.control->widgets()) w->setEnabled(false);
}

void TEffectsPage::oneToOneReleased(int index) {
  const SizeControl& sz = sizes_[size_t(index)];
  EffectSlot& s = ctx_.selected();
  // The saved size goes through the control's apply, which is the same path sizeCoupled uses to
  // set a partner.
  sz.control->apply(s.*sz.saved);
  for (QWidget* w : sz.control->widgets()) w->setEnabled(true);
}

void TEffectsPage::SpeedButton_sizeClick() {
  // isChecked already holds the state after the click. Down: every 1:1 button is released and then
  // locked. Up: every 1:1 button is unlocked again.
  if (sizeLock_->isChecked()) {
    // Every 1:1 button goes up with its size back in force. Only a button
    // that is up saves the current size: a button that is down holds 0,
    // and its saved value is the size to restore.
    EffectSlot& s = ctx_.selected();
    for (size_t i = 0; i < sizes_.size(); ++i) {
      const SizeControl& sz = sizes_[i];
      if (!sz.oneToOne) continue;
      if (!sz.oneToOne->isChecked()) s.*sz.saved = s.*sz.field;
      setPressed(sz.oneToOne, false);
      oneToOneReleased(static_cast<int>(i));
      // The 1:1 buttons stay disabled while the lock is down. The refresh keeps the same rule by
      // enabling them only while it is up.
      sz.oneToOne->setEnabled(false);
    }
  } else {
    for (const SizeControl& sz : sizes_)
      if (sz.oneToOne) sz.oneToOne->setEnabled(true);
  }
}

// ------------------------------------------------------------ duration

void TEffectsPage::durationScrolled(int pos) {
  // pos is always within the bar's 5 to 250 range, so the edit shows a time and never Holding.
  storeAndSend(&EffectSlot::EFFDUR, Reg::EFFDUR, pos);
  durationEdit_->setText(durationText(pos));
}

void TEffectsPage::durationEntered() {
  const QString text = durationEdit_->text();
  const auto tenths = durationFromText(text);
  // When the text cannot be parsed, an error dialog is shown and nothing is stored or sent.
  if (!tenths) {
    zelvan::ui::dialogs().message(durationEdit_, zelvan::ui::MessageKind::Error, QStringLiteral("Error"),
                                  QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return;
  }
  if (*tenths < 0 || *tenths > 255) {
    // Not stored: the device's own value is sent again and its answer
    // puts the display back.
    ctx_.send(Reg::EFFDUR, ctx_.link ? ctx_.link->registerValue(Reg::EFFDUR) : 0);
    return;
  }
  EffectSlot& s = ctx_.selected();
  // The old value is needed for holding. If the key already held 255, OLD_DUR keeps the duration
  // from before the holding instead of being overwritten with 255.
  const int32_t before = s.EFFDUR;
  s.EFFDUR = static_cast<int32_t>(*tenths);
  // The bar and edit show the typed value at once, without waiting for the device's answer.
  showDuration(*tenths);
  ctx_.send(Reg::EFFDUR, *tenths);
  if (*tenths == kHolding && before != kHolding) {
    // 25.5 s typed is holding: Holding goes down and can undo it.
    s.OLD_DUR = before;
    showHolding(true);
  }
}

void TEffectsPage::showDuration(int64_t tenths) {
  // A value of 255 shows Holding in the edit, through durationDisplay.
  showOnBar(durationBar_, tenths);
  durationEdit_->setText(durationDisplay(tenths));
}

void TEffectsPage::setDurationControlsEnabled(bool enabled) {
  durationBar_->setEnabled(enabled);
  durationEdit_->setEnabled(enabled);
  // The transition panel's presets lock together with the bar and edit. A preset the host does not
  // give is skipped.
  for (int i = 0; i < 3; ++i)
    if (QAbstractButton* b = ctx_.host ? ctx_.host->durationPreset(i) : nullptr) b->setEnabled(enabled);
}

void TEffectsPage::showHolding(bool holding) {
  setPressed(holding_, holding);
  // Holding cannot be toggled while an effect runs. The duration controls are live only when the
  // key is neither holding nor running.
  holding_->setEnabled(!running_);
  setDurationControlsEnabled(!holding && !running_);
}

void TEffectsPage::SpeedButton_holdingClick() {
  EffectSlot& s = ctx_.selected();
  if (holding_->isChecked()) {
    // Entering holding keeps the current duration in OLD_DUR, and leaving it stores that duration
    // back. The wire never gets a negative duration, although the slot keeps the one it had.
    s.OLD_DUR = s.EFFDUR;
    s.EFFDUR = kHolding;
    ctx_.send(Reg::EFFDUR, kHolding);
    durationEdit_->setText(holdingText());
    setDurationControlsEnabled(false);
  } else {
    s.EFFDUR = s.OLD_DUR;
    ctx_.send(Reg::EFFDUR, std::max(s.EFFDUR, 0));
    showDuration(s.EFFDUR);
    // The duration controls open again unless an effect is running. Holding has just gone up, so
    // it no longer counts.
    setDurationControlsEnabled(!running_);
  }
}

void TEffectsPage::storeEffectDuration(int tenths) {
  // Stores and shows a duration without sending it or changing the Holding state.
  ctx_.selected().EFFDUR = tenths;
  showDuration(tenths);
}

void TEffectsPage::setEffectRunning(bool running) {
  running_ = running;
  holding_->setEnabled(!running);
  // Running locks Holding, and the duration controls unlock only when neither running nor holding
  // applies.
  setDurationControlsEnabled(!running && !holding_->isChecked());
}

// --------------------------------------------------------- paced trios

void TEffectsPage::showPaced(PacedIndex p, int64_t wireValue) { paced_[p]->show(wireValue); }

void TEffectsPage::setPacedEnabled(PacedIndex p, const QString& caption, bool enabled) {
  paced_[p]->setCaption(caption, enabled);
}

// -------------------------------------------------------------- options

void TEffectsPage::showOption(int64_t option) {
  // The Double PiP kind and model36 decide the EFFPJ caption and whether Smooth can be used.
  const bool dpip = ctx_.selectedIsDoublePip();
  const bool dev36 = ctx_.model36();
  // 5 and 6 are the smooth variants of Edge (3) and Shadow (1), so they select those items. 4
  // (inlay) and unknown values select Without.
  int item = 0;
  if (option >= 0 && option <= 3)
    item = static_cast<int>(option);
  else if (option == 5)
    item = 3;
  else if (option == 6)
    item = 1;
  border_->setItemIndex(item);

  const QString none = QString::fromLatin1(kNoOption);
  const QString opacity = QString::fromLatin1(kOpacity);
  // The checkbox is set with its signals blocked, and only clicked leads to
  // CheckBox_EdgeSmoothClick.
  auto smooth = [this](bool checked, bool enabled) {
    const QSignalBlocker block(smooth_);
    smooth_->setChecked(checked);
    smooth_->setEnabled(enabled);
  };
  // The EFFPJ row when the option has no colour: the opacity of a Double
  // PiP, else nothing.
  auto noColour = [&] {
    if (dpip)
      setPacedEnabled(PacedJ, opacity, true);
    else
      setPacedEnabled(PacedJ, none, false);
  };
  switch (option) {
    case 0:
      setPacedEnabled(PacedI, none, false);
      noColour();
      setPacedEnabled(PacedS, none, false);
      smooth(false, false);
      break;
    case 1:
    case 6:
      setPacedEnabled(PacedI, QStringLiteral("Shadow size"), true);
      setPacedEnabled(PacedJ, dpip ? opacity : QStringLiteral("Shadow intensity"), true);
      setPacedEnabled(PacedS, QStringLiteral("Shadow color"), true);
      // For Shadow the box is checked and usable only at 6 on a model36 device. At 1 it shows
      // unchecked and disabled.
      smooth(option == 6, option == 6 && dev36);
      break;
    case 2:
      setPacedEnabled(PacedI, QStringLiteral("Smooth size"), true);
      noColour();
      setPacedEnabled(PacedS, none, false);
      smooth(false, false);
      break;
    case 3:
    case 5:
      setPacedEnabled(PacedI, QStringLiteral("Edge size"), true);
      setPacedEnabled(PacedJ, dpip ? opacity : QStringLiteral("Edge color"), true);
      setPacedEnabled(PacedS, none, false);
      // For Edge the box follows 5 and is usable on every model36 device, both at 3 and at 5.
      smooth(option == 5, dev36);
      break;
    case kInlayOn:
      // Inlay leaves the three paced rows with the captions they already had. Only Smooth is
      // cleared.
      smooth(false, false);
      break;
    default:
      break;  // no such option: the controls stay as they are
  }
  // The option bevel looks enabled exactly when the EFFPI row is. That row is disabled at option 0
  // and unchanged at 4 or an unknown option.
  bevelOption_->setEnabled(paced_[PacedI]->bar()->isEnabled());
}

void TEffectsPage::LMD_RadioGroup_Option_effect_courantClick(int item) {
  // Only the four border items are stored. Any other index is ignored.
  if (item < 0 || item > 3) return;
  storeAndSend(&EffectSlot::EFFOPT, Reg::EFFOPT, item);
}

void TEffectsPage::LMDRadioGroup_EFFOPTClick(int item) {
  // OFF stores 0, so turning the inlay off also clears any border option the key had.
  storeAndSend(&EffectSlot::EFFOPT, Reg::EFFOPT, item == 1 ? kInlayOn : 0);
}

void TEffectsPage::CheckBox_EdgeSmoothClick() {
  EffectSlot& s = ctx_.selected();
  // Smooth toggles between a base option and its smooth variant. From 5 or 6 the saved base comes
  // back, and only if validOption accepts it.
  if (s.EFFOPT == 5 || s.EFFOPT == 6) {
    if (validOption(s.OLD_EFFOPT)) storeAndSend(&EffectSlot::EFFOPT, Reg::EFFOPT, s.OLD_EFFOPT);
  } else {
    // The current option is always saved. Only 1 becomes 6 and only 3 becomes 5. At 0, 2 or 4
    // nothing is sent, and the box below goes back to unchecked.
    s.OLD_EFFOPT = s.EFFOPT;
    if (s.EFFOPT == 1)
      storeAndSend(&EffectSlot::EFFOPT, Reg::EFFOPT, 6);
    else if (s.EFFOPT == 3)
      storeAndSend(&EffectSlot::EFFOPT, Reg::EFFOPT, 5);
  }
  // The box shows what the key now holds (the device's answer confirms it).
  const QSignalBlocker block(smooth_);
  smooth_->setChecked(s.EFFOPT == 5 || s.EFFOPT == 6);
}

// -------------------------------------------------------------- refresh

bool TEffectsPage::optionGroupShown() const {
  // In embedded soft-edge mode the border options stay hidden, whatever the kind allows.
  return effectGroup(ctx_.selectedKind(), EffectGroup::Opt) && !ctx_.embeddedSoftEdge();
}

// Builds the whole page from the selected slot: which controls the kind shows, where the animation
// panels go, the values, Holding and the 1:1 state. The steps after the values overwrite what the
// values wrote, so their order matters.
void TEffectsPage::Gestion_affichage_des_cadrages_et_plus_des_EFFETS() {
  EffectSlot& s = ctx_.selected();
  const int kind = s.kind;
  auto shows = [kind](EffectGroup g) { return effectGroup(kind, g); };

  // 1. The groups of the kind.
  const EffectGroup presetGroups[3] = {EffectGroup::Preset1s, EffectGroup::Preset3s, EffectGroup::Preset5s};
  for (int i = 0; i < 3; ++i) setShown(ctx_.host ? ctx_.host->durationPreset(i) : nullptr, shows(presetGroups[i]));
  for (QWidget* w : {static_cast<QWidget*>(durationLabel_), static_cast<QWidget*>(durationMin_),
                     static_cast<QWidget*>(durationBar_), static_cast<QWidget*>(durationMax_),
                     static_cast<QWidget*>(durationEdit_)})
    setShown(w, shows(EffectGroup::Dur));
  const bool hSize = shows(EffectGroup::HSize);
  // sizes_[0] is the main horizontal size. The lock, both 1:1 buttons, their lines and the size
  // bevel all follow the horizontal group, not the vertical one.
  for (QWidget* w : sizes_[0].control->widgets()) setShown(w, hSize);
  for (QWidget* w : {static_cast<QWidget*>(hSizeLabel_), static_cast<QWidget*>(sizeLock_),
                     static_cast<QWidget*>(oneToOneH_), static_cast<QWidget*>(oneToOneV_),
                     static_cast<QWidget*>(lineH_), static_cast<QWidget*>(lineV_), static_cast<QWidget*>(bevelSize_)})
    setShown(w, hSize);
  const bool vSize = shows(EffectGroup::VSize);
  setShown(vSizeLabel_, vSize);
  for (QWidget* w : sizes_[1].control->widgets()) setShown(w, vSize);
  const bool hPos = shows(EffectGroup::HPos);
  setShown(bevelPosition_, hPos);
  setShown(hPosLabel_, hPos);
  for (QWidget* w : hPos_->widgets()) setShown(w, hPos);
  const bool vPos = shows(EffectGroup::VPos);
  setShown(vPosLabel_, vPos);
  for (QWidget* w : vPos_->widgets()) setShown(w, vPos);
  // The mask box follows the horizontal-size mask group, and each row inside it follows its own
  // group.
  setShown(mask_, shows(EffectGroup::MskHS));
  const EffectGroup maskGroups[4] = {EffectGroup::MskHP, EffectGroup::MskVP, EffectGroup::MskHS, EffectGroup::MskVS};
  for (int i = 0; i < 4; ++i)
    for (QWidget* w : maskRows_[i]) setShown(w, shows(maskGroups[i]));
  const bool intensity = shows(EffectGroup::Int);
  setShown(intensityLabel_, intensity);
  for (QWidget* w : intensity_->widgets()) setShown(w, intensity);
  setShown(holding_, shows(EffectGroup::Hold));
  const bool option = optionGroupShown();
  for (QWidget* w : {static_cast<QWidget*>(border_), static_cast<QWidget*>(drawEdge_),
                     static_cast<QWidget*>(bevelOption_)})
    setShown(w, option);
  for (PacedIndex p : {PacedI, PacedJ})
    for (QWidget* w : paced_[p]->widgets()) setShown(w, option);
  // The shadow colour row and Smooth appear only on a model36 device, and only when the border
  // options are shown at all.
  const bool option36 = option && ctx_.model36();
  for (QWidget* w : paced_[PacedS]->widgets()) setShown(w, option36);
  setShown(smooth_, option36);

  // The sliding panels fold, the Double PiP panel and its layout follow
  // the kind, and the animation buttons follow the key.
  const bool dpip = shows(EffectGroup::DPiP);
  if (TEffectAnimation* anim = ctx_.animation) {
    anim->requestFolds();
    setShown(anim->Panel_Double_PIP(), dpip);
    anim->Affichage_et_reglage_position_doublePIP(dpip);
    anim->refreshAnimationButtons();
  }

  // 4. The values.
  showDuration(s.EFFDUR);
  for (TRegisterControl* p : params_) p->showSlot();
  // Only the bars are refreshed here. Step 6 writes the size edits, because a 1:1 size must show
  // its saved value.
  for (const SizeControl& sz : sizes_) sz.control->showOnBars(s.*sz.field);
  showPaced(PacedI, s.EFFPI);
  showPaced(PacedS, s.EFFPS);
  showPaced(PacedJ, s.EFFPJ);
  showOption(s.EFFOPT);
  // Any EFFOPT of 4 or more, including 5 and 6, shows ON here. The report handler shows ON only
  // for exactly 4.
  inlay_->setItemIndex(s.EFFOPT >= kInlayOn ? 1 : 0);
  if (ctx_.animation) ctx_.animation->loadValues();

  // 5. Holding.
  showHolding(s.EFFDUR == kHolding);

  // 6. 1:1: a size of 0 is the 1:1 size; the edit shows the size it replaced.
  const bool locked = sizeLock_->isChecked();
  for (const SizeControl& sz : sizes_) {
    const bool oneToOne = s.*sz.field == 0;
    if (sz.oneToOne) {
      setPressed(sz.oneToOne, oneToOne);
      // The 1:1 buttons are enabled only while the size lock is up, as SpeedButton_sizeClick
      // leaves them.
      sz.oneToOne->setEnabled(!locked);
    }
    for (QScrollBar* b : sz.control->bars()) b->setEnabled(!oneToOne);
    for (QLineEdit* e : sz.control->fields()) {
      e->setEnabled(!oneToOne);
      // Example: EFFPC 0 with OLD_EFFPC 140 gives a pressed 1:1 button, a disabled bar and a
      // disabled edit that reads 140.
      e->setText(QString::number(oneToOne ? s.*sz.saved : s.*sz.field));
    }
  }

  // 7. In embedded soft-edge mode the Background and Inlay panel stays in front.
  if (ctx_.embeddedSoftEdge() && ctx_.animation)
    if (QWidget* panel = ctx_.animation->panel_incrustation_et_choixframe()) panel->raise();
}

void TEffectsPage::EffectsShow() {
  // Null entries are skipped. Each edit is forced back to kEditHeight, both its fixed height and
  // its current size.
  for (QLineEdit* e : edits_) {
    if (!e) continue;
    e->setFixedHeight(kEditHeight);
    e->resize(e->width(), kEditHeight);
  }
}

// -------------------------------------------------------------- reports

void TEffectsPage::Zelvan_d1EFFDURchange() { durationEdit_->setText(durationDisplay(ctx_.selected().EFFDUR)); }

void TEffectsPage::Zelvan_d1EFFPIchange() {
  // The trio updates itself first. Then a register value of 0 to 5 silently checks the Double PiP
  // background button of frame v + 1, so 2 checks Frame 3. Values above 5 check nothing.
  paced_[PacedI]->Changed();
  if (!ctx_.link || !ctx_.animation) return;
  const uint32_t v = ctx_.link->registerValue(Reg::EFFPI);
  if (v > 5) return;
  if (QRadioButton* frame = ctx_.animation->RadioButton_Frame(static_cast<int>(v) + 1)) {
    const QSignalBlocker block(frame);
    frame->setChecked(true);
  }
}

void TEffectsPage::Zelvan_d1EFFPJchange() { paced_[PacedJ]->Changed(); }

void TEffectsPage::Zelvan_d1EFFPSchange() { paced_[PacedS]->Changed(); }

void TEffectsPage::Zelvan_d1EFFOPTchange() {
  // Shows the device's register, not the slot, and needs the link to read it.
  if (!ctx_.link) return;
  const uint32_t v = ctx_.link->registerValue(Reg::EFFOPT);
  showOption(v);
  inlay_->setItemIndex(v == kInlayOn ? 1 : 0);
}

// ---------------------------------------------------- Double PiP layout

void TEffectsPage::restoreOpacityRow() {
  const TRegisterControl* j = paced_[PacedJ];
  // These are the page rects that buildOptions gave the EFFPJ row. Showing the value again lets
  // the opacity turn-round follow the current key.
  moveTo(j->label(), area_, {147, 314, 82, 15});
  moveTo(j->bar(), area_, {232, 314, 200, 17});
  moveTo(j->field(), area_, {436, 314, 44, kEditHeight});
  showPaced(PacedJ, ctx_.selected().EFFPJ);
}

void TEffectsPage::arrangeForDoublePip(QWidget* panel, bool dpip, bool withOpacity) {
  // The panel layout needs both a Double PiP kind and a panel. The EFFPJ row goes back to the page
  // unless it is about to move into the panel.
  const bool inPanel = dpip && panel;
  if (!inPanel || !withOpacity) restoreOpacityRow();
  if (!inPanel) {
    for (const Placement& m : moved_) moveTo(m.widget, area_, m.page);
    return;
  }
  // The panel is remembered so that layoutHost and the size lock recognise controls moved into it.
  dpipPanel_ = panel;
  for (const Placement& m : moved_) moveTo(m.widget, panel, m.doublePip);
  if (withOpacity) {
    // The opacity of the Double PiP: the EFFPJ row, enabled.
    const TRegisterControl* j = paced_[PacedJ];
    // The row goes below the panel's size rows (which end at y 157) and is re-captioned Opacity
    // and enabled, whatever the border option had set.
    moveTo(j->label(), panel, {432, 175, 92, 15});
    moveTo(j->bar(), panel, {528, 175, 121, 17});
    moveTo(j->field(), panel, {656, 175, 40, kEditHeight});
    setPacedEnabled(PacedJ, QString::fromLatin1(kOpacity), true);
    showPaced(PacedJ, ctx_.selected().EFFPJ);
  }
}

}  // namespace zelvan::effects
