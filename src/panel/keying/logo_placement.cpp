/*
 * Builds and drives the placement side of one output's logo page: groups of paced position and
 * size rows for logo 1, logo 2, the capture window and the input picture, the labels of the
 * recorded output format, and one transparency slider for the input strip. Device reports go in
 * through addRoutes. LMODE picks which groups show. LPLOGO1 and LPLOGO2 update the per-input
 * mirror and the three assignment combos. Paced registers go to their TRegisterControl and then
 * answer open framing windows. Operator actions select an input through PCHAN and send registers,
 * and the display changes only when the reports come back. build must run before any report
 * arrives, and startUp connects the combos once.
 */
#include "panel/keying/logo_placement.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <algorithm>

#include "core/report_router.h"
#include "device/twins.h"
#include "device/zelvan_d.h"
#include "panel/keying/framing_window.h"
#include "panel/keying/logo_memories.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_tables.h"
#include "widgets/register_control.h"
#include "widgets/tsmallcombo.h"
#include "widgets/ttamponvar.h"
#include "panel/keying/keying_order.h"

using namespace zelvan::ui;

namespace zelvan::keying {

using zelvan::ui::setCell;
using zelvan::ui::setHint;
using zelvan::ui::TRegisterControl;
using zelvan::ui::TRegisterLink;
using zelvan::ui::TwinName;

namespace {

// The widget's rectangle in screen coordinates, so transparencyTick can test it against the
// pointer position.
QRect globalRect(const QWidget* w) {
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The picture of the transparency buttons: a small chequer board.
QPixmap transparencyPicture() {
  // A 20 x 20 picture in 4 x 4 cells of 5 px. Cells where x + y is even are grey, e.g. (0,0) and
  // (1,1), while (1,0) stays white. A black one-pixel border is drawn on the outermost pixels
  // last.
  QPixmap pm(20, 20);
  pm.fill(Qt::white);
  QPainter p(&pm);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if ((x + y) % 2 == 0) p.fillRect(x * 5, y * 5, 5, 5, QColor(160, 160, 160));
  p.setPen(Qt::black);
  p.drawRect(0, 0, 19, 19);
  return pm;
}

// The paced position and size rows, in the order of TLogoPlacement::Paced:
// register, bar minimum, place in the group, caption, and the names of the
// row's controls and pacing buffer on each output.
struct PacedRow {
  // A pointer to member of OutputRegs, so one table serves both outputs: regs(output_).*reg gives
  // the register number of this output.
  int zelvan::OutputRegs::*reg;
  // Lowest bar value: 0 for the position rows, 5 for the size rows. The top is always 255, set in
  // buildRow.
  int minimum;
  // Top of the row inside its group. The values 22 and 58 give each group two rows.
  int y;
  const char* caption;
  TwinName label, bar, edit, bevel, buffer;
};
// buildRow indexes this table by Paced, so the entries must stay in the enum's order: HPos1,
// VPos1, HPos2, VPos2, HCap, VCap, HSiz, VSiz.
const PacedRow kPacedRows[] = {
    {&zelvan::OutputRegs::LHPOS1, 0, 22, "H position", {"Label_lhpos_1M", "Label_lhpos_1P"},
     {"ScrollBar_hpos_logo_1M", "ScrollBar_hpos_logo_1P"},
     {"Edit_lhpos_1M", "Edit_lhpos_1P"}, {"Bevel_hpos_logo_1M", "Bevel_hpos_logo_1P"},
     {"Tamponvar_LHPOS1M", "Tamponvar_LHPOS1P"}},
    {&zelvan::OutputRegs::LVPOS1, 0, 58, "V position", {"Label_lvpos_1M", "Label_lvpos_1P"},
     {"ScrollBar_vpos_logo_1M", "ScrollBar_vpos_logo_1P"},
     {"Edit_lvpos_1M", "Edit_lvpos_1P"}, {"Bevel_vpos_logo_1M", "Bevel_vpos_logo_1P"},
     {"Tamponvar_LVPOS1M", "Tamponvar_LVPOS1P"}},
    {&zelvan::OutputRegs::LHPOS2, 0, 22, "H position", {"Label_lhpos_2M", "Label_lhpos_2P"},
     {"ScrollBar_hpos_logo_2M", "ScrollBar_hpos_logo_2P"},
     {"Edit_lhpos_2M", "Edit_lhpos_2P"}, {"Bevel_hpos_logo_2M", "Bevel_hpos_logo_2P"},
     {"Tamponvar_LHPOS2M", "Tamponvar_LHPOS2P"}},
    {&zelvan::OutputRegs::LVPOS2, 0, 58, "V position", {"Label_lvpos_2M", "Label_lvpos_2P"},
     {"ScrollBar_vpos_logo_2M", "ScrollBar_vpos_logo_2P"},
     {"Edit_lvpos_2M", "Edit_lvpos_2P"}, {"Bevel_vpos_logo_2M", "Bevel_vpos_logo_2P"},
     {"Tamponvar_LVPOS2M", "Tamponvar_LVPOS2P"}},
    {&zelvan::OutputRegs::LHPCAP, 0, 22, "H position", {"new_Label_lhpos_1M", "new_Label_lhpos_1P"},
     {"new_ScrollBar_hpos_logo_1M", "new_ScrollBar_hpos_logo_1P"},
     {"new_Edit_lhpos_1M", "new_Edit_lhpos_1P"}, {"new_Bevel_hpos_logo_1M", "new_Bevel_hpos_logo_1P"},
     {"Tamponvar_LHPCAPM", "Tamponvar_LHPCAPP"}},
    {&zelvan::OutputRegs::LVPCAP, 0, 58, "V position", {"new_Label_lvpos_1M", "new_Label_lvpos_1P"},
     {"new_ScrollBar_vpos_logo_1M", "new_ScrollBar_vpos_logo_1P"},
     {"new_Edit_lvpos_1M", "new_Edit_lvpos_1P"}, {"new_Bevel_vpos_logo_1M", "new_Bevel_vpos_logo_1P"},
     {"Tamponvar_LVPCAPM", "Tamponvar_LVPCAPP"}},
    {&zelvan::OutputRegs::LHSIZ1, 5, 22, "H size", {"Label_hsize_logo_1M", "Label_hsize_logo_1P"},
     {"new_ScrollBar_hsiz_logo_1M", "new_ScrollBar_hsiz_logo_1P"},
     {"Edit_hsize_logo_1M", "Edit_hsize_logo_1P"}, {"Bevel_hsize_logo_1M", "Bevel_hsize_logo_1P"},
     {"Tamponvar_LHSIZ1M", "Tamponvar_LHSIZ1P"}},
    {&zelvan::OutputRegs::LVSIZ1, 5, 58, "V size", {"Label_vsize_logo_1M", "Label_vsize_logo_1P"},
     {"new_ScrollBar_vsiz_logo_1M", "new_ScrollBar_vsiz_logo_1P"},
     {"Edit_vsize_logo_1M", "Edit_vsize_logo_1P"}, {"Bevel_vsize_logo_1M", "Bevel_vsize_logo_1P"},
     {"Tamponvar_LVSIZ1M", "Tamponvar_LVSIZ1P"}},
};

// The read and write pair a TRegisterControl uses. Reads may yield no value, and writes narrow the
// 64-bit value to the device's 32 bits. The context is captured by reference and must outlive
// every control built with it.
TRegisterLink registerLink(TKeyingContext& ctx) {
  return {[&ctx](int reg) -> std::optional<uint32_t> { return ctx.link->registerValue(reg); },
          [&ctx](int reg, int64_t v) { ctx.link->SendRegister(reg, static_cast<uint32_t>(v)); }};
}

// Left edge of the logo 1 Mouse button in use mode, in the area's coordinates.
constexpr int kMouseLeft = 8;
// Left edge of the same button in record-logo mode (mode 1), where it stands beside the capture
// groups.
constexpr int kMouseLeftRecording = 328;
// Top of the Mouse buttons in the area's coordinates.
constexpr int kMouseTop = 100;

}  // namespace

// Any output other than 1 is treated as 2. The two hooks can be replaced: pointerPosition feeds
// transparencyTick, and framingAnswered is how a register report reaches a framing window.
TLogoPlacement::TLogoPlacement(TKeyingContext& ctx, int output, QObject* parent)
    : QObject(parent), ctx_(ctx), output_(output == 1 ? 1 : 2) {
  pointerPosition = [] { return QCursor::pos(); };
  // size chooses between sizeAnswered and positionAnswered; horizontal passes straight through.
  framingAnswered = [](TLogoFramingWindow* w, bool size, bool horizontal) {
    if (size)
      w->sizeAnswered(horizontal);
    else
      w->positionAnswered(horizontal);
  };
}

// The main or the preview spelling of a twin name, chosen by this output.
QString TLogoPlacement::name(const TwinName& n) const { return QString::fromLatin1(n.of(output_)); }

// This output's LMODE as last reported. The shown code uses 0 for use mode, 1 for recording a
// logo, 2 for recording a frame and 3 for erase.
uint32_t TLogoPlacement::mode() const {
  return ctx_.link->registerValue(zelvan::regs(output_).LMODE);
}

// ------------------------------------------------------------------ build

QWidget* TLogoPlacement::buildGroup(QWidget* parent, const TwinName& groupName, const QString& title, int x, int y,
                                    int w, int h) {
  // Every group starts hidden; Zelvan_d1LMODEMchange shows the groups the mode needs.
  auto* g = new QGroupBox(title, parent);
  g->setObjectName(name(groupName));
  g->setGeometry(x, y, w, h);
  g->hide();
  return g;
}

// One paced row: a sunken bevel, a caption, a bar and an edit, all driven by a TRegisterControl
// paced through its own TTamponVar. When controls is given, the row's widgets are added to it so
// that cacheropenclose_cadrelogo can show and enable the row together with its logo group.
void TLogoPlacement::buildRow(QWidget* group, Paced p, QList<QWidget*>* controls) {
  const PacedRow& row = kPacedRows[p];
  const int y = row.y;
  auto* bv = new QFrame(group);
  bv->setObjectName(QString::fromLatin1(row.bevel.of(output_)));
  bv->setFrameShape(QFrame::Box);
  bv->setFrameShadow(QFrame::Sunken);
  // The bevel starts 3 px above the row and is 30 px tall, so it frames the label, the bar and the
  // edit.
  bv->setGeometry(6, y - 3, 348, 30);
  auto* l = new QLabel(QString::fromLatin1(row.caption), group);
  l->setObjectName(QString::fromLatin1(row.label.of(output_)));
  l->setGeometry(12, y + 3, 74, 16);
  auto* b = new QScrollBar(Qt::Horizontal, group);
  b->setObjectName(QString::fromLatin1(row.bar.of(output_)));
  // The lower bound comes from the table. With the size rows' minimum of 5, a size bar spans
  // 5..255.
  b->setRange(row.minimum, 255);
  b->setPageStep(10);
  b->setGeometry(88, y + 2, 196, 18);
  auto* e = new QLineEdit(group);
  e->setObjectName(QString::fromLatin1(row.edit.of(output_)));
  e->setGeometry(292, y, 56, 22);

  // Paced by a value buffer, one per register.
  auto* buf = new TTamponVar(this);
  buf->setObjectName(QString::fromLatin1(row.buffer.of(output_)));
  // Resolves the table's member pointer to this output's register number.
  const int reg = zelvan::regs(output_).*row.reg;
  auto* control = new TRegisterControl(reg, registerLink(ctx_), TRegisterControl::Source::Device, this);
  control->setPacing(buf);
  control->setLabel(l);
  control->addView(b, e);
  // Once the control has taken a report, any showing framing window that draws this register gets
  // its answer.
  control->onReported = [this, reg] { answerFramingWindows(reg); };
  // Kept by Paced index. Zelvan_d1LMODEMchange uses paced_[HPos1] and paced_[VPos1] without a
  // check, so the rows must exist before LMODE is reported.
  paced_[size_t(p)] = control;
  if (controls) *controls << l << b << e << bv;
}

void TLogoPlacement::build(QWidget* page, QWidget* area) {
  (void)page;
  // Set first: both mode handlers return at once while area_ is null.
  area_ = area;

  // Logo 1: its Mouse button stays outside the group, so that the record
  // logo layout can show it on its own (it then opens the capture window).
  LogoGroup& l1 = logo_[0];
  l1.panel = buildGroup(area, {"Panel_logo1_position_M", "Panel_logo1_position_P"}, QStringLiteral("Logo 1"), 8, 4,
                        360, 92);
  buildRow(l1.panel, HPos1, &l1.controls);
  buildRow(l1.panel, VPos1, &l1.controls);
  // Parented to the area rather than the group, so the button can show while the logo 1 group
  // stays hidden in record-logo mode.
  auto* mouse1 = new QPushButton(QStringLiteral("Mouse"), area);
  mouse1->setObjectName(name({"BitBtn_mouse_menuitem_cadrelogo_1M", "BitBtn_mouse_menuitem_cadrelogo_1P"}));
  mouse1->setGeometry(kMouseLeft, kMouseTop, 80, 24);
  mouse1->hide();
  l1.mouse = mouse1;
  // Put at the head of the group's controls so it is shown and enabled together with the rows.
  l1.controls.prepend(mouse1);
  connect(mouse1, &QPushButton::clicked, this, [this] { Logo_by_mouse(1); });

  // Logo 2: hidden as a whole, Mouse button included, outside use mode.
  LogoGroup& l2 = logo_[1];
  l2.panel = buildGroup(area, {"Panel_logo2_position_M", "Panel_logo2_position_P"}, QStringLiteral("Logo 2"),
                        376, 4, 360, 124);
  buildRow(l2.panel, HPos2, &l2.controls);
  buildRow(l2.panel, VPos2, &l2.controls);
  // A child of the logo 2 group, so it hides whenever the group hides.
  auto* mouse2 = new QPushButton(QStringLiteral("Mouse"), l2.panel);
  mouse2->setObjectName(name({"BitBtn_mouse_menuitem_cadrelogo_2M", "BitBtn_mouse_menuitem_cadrelogo_2P"}));
  // The group starts at y 4 in the area, so 100 - 4 = 96 inside the group puts both Mouse buttons
  // at y 100 of the area.
  mouse2->setGeometry(kMouseLeft, kMouseTop - 4, 80, 24);
  l2.mouse = mouse2;
  l2.controls.prepend(mouse2);
  connect(mouse2, &QPushButton::clicked, this, [this] { Logo_by_mouse(2); });

  // Capture window while recording a logo: its position and its size.
  capturePosition_ = buildGroup(area, {"Panel_capture_position_M", "Panel_capture_position_P"},
                                QStringLiteral("Capture position"), 8, 4, 360, 92);
  // The capture rows belong to no LogoGroup; they show and hide only with their group through the
  // mode handler.
  buildRow(capturePosition_, HCap, nullptr);
  buildRow(capturePosition_, VCap, nullptr);
  captureSize_ = buildGroup(area, {"Panel_capture_size_M", "Panel_capture_size_P"},
                            QStringLiteral("Capture size"), 376, 4, 360, 92);
  buildRow(captureSize_, HSiz, nullptr);
  buildRow(captureSize_, VSiz, nullptr);

  // Input picture position and size while recording a frame.
  picture_ = buildGroup(area, {"Panel_record_frame_image_M", "Panel_record_frame_image_P"},
                        QStringLiteral("Input picture"), 8, 4, 728, 124);
  // The input picture group holds four plain bar and edit pairs, with no register control behind
  // them.
  buildPictureCopies();

  // Output format the keyed memories were recorded in.
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(area);
    l->setObjectName(name(i == 0 ? TwinName{"Label_outformat_logo_1", "Label_outformat_logo_1_P"}
                           : TwinName{"Label_outformat_logo_2", "Label_outformat_logo_2_P"}));
    // One label per logo, at x 8 and x 376 (8 + 368), under the groups at y 196.
    l->setGeometry(8 + 368 * i, 196, 360, 18);
    formatLabels_[size_t(i)] = l;
  }

  buildStrip();
}

void TLogoPlacement::buildPictureCopies() {
  // Positions on the left, sizes on the right; the bars span the image
  // page's range and start where its bars start.
  struct Row {
    PictureCopy copy;
    int x, y;
    TwinName label;
    const char* caption;
    TwinName bar;
    TwinName edit;
  };
  // Each row is stored by its copy field rather than by its place in this table, so the order here
  // does not matter.
  static const Row kRows[kPictureCopies] = {
      {PictureHPos, 8, 22, {"new_Label_hpos_M", "new_Label_hpos_P"}, "H. pos",
       {"new_ScrollBar_hpos_video_M", "new_ScrollBar_hpos_video_P"}, {"new_Edit_hpos_M", "new_Edit_hpos_P"}},
      {PictureVPos, 8, 58, {"new_Label_vpos_M", "new_Label_vpos_P"}, "V. pos",
       {"new_ScrollBar_vpos_video_M", "new_ScrollBar_vpos_video_P"}, {"new_Edit_vpos_M", "new_Edit_vpos_P"}},
      {PictureHSize, 368, 22, {"new_Label_hsize_M", "new_Label_hsize_P"}, "H. size",
       {"new_ScrollBar_hsiz_video_M", "new_ScrollBar_hsiz_video_P"}, {"new_Edit_hsize_M", "new_Edit_hsize_P"}},
      {PictureVSize, 368, 58, {"new_Label_vsize_M", "new_Label_vsize_P"}, "V. size",
       {"new_ScrollBar_vsiz_video_M", "new_ScrollBar_vsiz_video_P"}, {"new_Edit_vsize_M", "new_Edit_vsize_P"}},
  };
  for (const Row& r : kRows) {
    auto* l = new QLabel(QString::fromLatin1(r.caption), picture_);
    l->setObjectName(name(r.label));
    l->setGeometry(r.x + 4, r.y + 3, 70, 16);
    auto* b = new QScrollBar(Qt::Horizontal, picture_);
    b->setObjectName(name(r.bar));
    b->setRange(0, 255);
    // The bars start at 128, the middle of 0..255.
    b->setValue(128);
    b->setPageStep(10);
    b->setGeometry(r.x + 80, r.y + 2, 200, 18);
    auto* e = new QLineEdit(picture_);
    e->setObjectName(name(r.edit));
    e->setGeometry(r.x + 288, r.y, 56, 22);
    pictureCopies_[size_t(r.copy)] = {b, e};
  }
}

// With no input strip for this output, pictures_ and transparency_ stay null. The transparency
// handlers test transparency_ before use.
void TLogoPlacement::buildStrip() {
  zelvan::signal::TInputStrip* inputs = ctx_.host->inputStrip(output_);
  if (!inputs) return;
  QWidget* strip = inputs->frame();
  // The strip holds the pictures in their places; they show the
  // transparency icon and open the slider of their input.
  const QPixmap pm = transparencyPicture();
  for (int k = 1; k <= 8; ++k) {
    // Picture k (1..8) is stored at k - 1. The event filter turns a press on it into
    // Image_Transparence_logo_pchanMouseDown(k).
    QLabel* img = inputs->transparencyPicture(k);
    img->setPixmap(pm);
    img->setToolTip(output_ == 1 ? QStringLiteral("Transparency") : QStringLiteral("Transparence"));
    img->installEventFilter(this);
    pictures_[size_t(k - 1)] = img;
  }
  // Only the main output has the row captions. TLogoMemoryShared places its status text on the
  // same kRowCaptionsGeometry, so the text covers them while it shows.
  if (output_ == 1) {
    rowCaptions_ = new QLabel(QStringLiteral(":Frames\r\n\r\n:Logos\r\n\r\n:Display"), strip);
    rowCaptions_->setObjectName(QStringLiteral("new_Label_nmbr_logos"));
    rowCaptions_->setGeometry(kRowCaptionsGeometry);
  }

  // One slider serves the eight inputs; it hangs below the picture of the
  // input it edits, over whatever lies below the strip.
  QWidget* window = ctx_.host->window(output_);
  // The slider is parented to the output window so it can hang below the strip over other widgets.
  // It falls back to the strip when there is no window.
  transparency_ = new QScrollBar(Qt::Vertical, window ? window : strip);
  transparency_->setObjectName(name({"LMDScrollBar_Transparence_lptransM", "LMDScrollBar_Transparence_lptransP"}));
  // Ten bar units per device step: the device's 0..16 maps to 0..160. A device value of 7 shows at
  // 70, and a bar at 75 sends 75 / 10 = 7.
  transparency_->setRange(0, 160);
  transparency_->setPageStep(10);
  transparency_->setSingleStep(10);
  // "Tag" holds the input (1..8) the slider edits, and 0 before any picture was pressed.
  transparency_->setProperty("Tag", 0);
  transparency_->resize(20, 120);
  transparency_->hide();
  transparency_->installEventFilter(this);
  // Every bar action during a drag sends the value live; the release sends it once more and hides
  // the slider.
  connect(transparency_, &QAbstractSlider::actionTriggered, this,
          [this](int) { transparencyScroll(false, transparency_->sliderPosition()); });
  connect(transparency_, &QAbstractSlider::sliderReleased, this,
          [this] { transparencyScroll(true, transparency_->sliderPosition()); });
}

void TLogoPlacement::startUp() {
  // Guards against a second call, which would connect each combo again and make every click send
  // its writes twice.
  if (connected_) return;
  connected_ = true;
  for (int kind = 0; kind < 3; ++kind)
    for (int n = 1; n <= 8; ++n)
      if (TSmallCombo* c = memoryCombo(kind, n))
        connect(c, &TSmallCombo::clicked, this, [this, kind, n] { assignmentClick(kind, n); });
}

// Each route is named after the class and this output's handler name. LHSIZ2 and LVSIZ2 have no
// paced row, so their reports only answer the framing windows.
void TLogoPlacement::addRoutes(zelvan::core::TReportRouter& router) {
  const auto& r = zelvan::regs(output_);
  auto add = [&](int reg, const TwinName& handler, auto run) {
    router.add(reg, zelvan::keying::kKeyingRoutes, QStringLiteral("TLogoPlacement::") + name(handler), run);
  };
  add(r.LMODE, {"Zelvan_d1LMODEMchange", "Zelvan_d1LMODEPchange"}, [this] { Zelvan_d1LMODEMchange(); });
  add(r.LPLOGO1, {"Zelvan_d1LPLOGO1Mchange", "Zelvan_d1LPLOGO1Pchange"}, [this] { Zelvan_d1LPLOGO1Mchange(); });
  add(r.LPLOGO2, {"Zelvan_d1LPLOGO2Mchange", "Zelvan_d1LPLOGO2Pchange"}, [this] { Zelvan_d1LPLOGO2Mchange(); });
  add(r.LPTRANS, {"Zelvan_d1LPTRANSMchange", "Zelvan_d1LPTRANSPchange"}, [this] { Zelvan_d1LPTRANSMchange(); });
  add(r.LHPOS1, {"Zelvan_d1LHPOS1Mchange", "Zelvan_d1LHPOS1Pchange"}, [this] { pacedReported(HPos1); });
  add(r.LVPOS1, {"Zelvan_d1LVPOS1Mchange", "Zelvan_d1LVPOS1Pchange"}, [this] { pacedReported(VPos1); });
  add(r.LHPOS2, {"Zelvan_d1LHPOS2Mchange", "Zelvan_d1LHPOS2Pchange"}, [this] { pacedReported(HPos2); });
  add(r.LVPOS2, {"Zelvan_d1LVPOS2Mchange", "Zelvan_d1LVPOS2Pchange"}, [this] { pacedReported(VPos2); });
  add(r.LHSIZ1, {"Zelvan_d1LHSIZ1Mchange", "Zelvan_d1LHSIZ1Pchange"}, [this] { pacedReported(HSiz); });
  add(r.LVSIZ1, {"Zelvan_d1LVSIZ1Mchange", "Zelvan_d1LVSIZ1Pchange"}, [this] { pacedReported(VSiz); });
  add(r.LHSIZ2, {"Zelvan_d1LHSIZ2Mchange", "Zelvan_d1LHSIZ2Pchange"}, [this, reg = r.LHSIZ2] { sizeReported(reg); });
  add(r.LVSIZ2, {"Zelvan_d1LVSIZ2Mchange", "Zelvan_d1LVSIZ2Pchange"}, [this, reg = r.LVSIZ2] { sizeReported(reg); });
  add(r.LHPCAP, {"Zelvan_d1LHPCAPMchange", "Zelvan_d1LHPCAPPchange"}, [this] { pacedReported(HCap); });
  add(r.LVPCAP, {"Zelvan_d1LVPCAPMchange", "Zelvan_d1LVPCAPPchange"}, [this] { pacedReported(VCap); });
  add(r.LOFMT1, {"Zelvan_d1LOFMT1Mchange", "Zelvan_d1LOFMT1Pchange"}, [this] { Zelvan_d1LOFMTchange(1); });
  add(r.LOFMT2, {"Zelvan_d1LOFMT2Mchange", "Zelvan_d1LOFMT2Pchange"}, [this] { Zelvan_d1LOFMTchange(2); });
}

// ------------------------------------------------------- paced sliders

void TLogoPlacement::pacedReported(Paced p) {
  // Hands the report to the row's register control; a row that was never built is skipped.
  if (TRegisterControl* c = paced_[size_t(p)]) c->Changed();
}

void TLogoPlacement::sizeReported(int reg) {
  answerFramingWindows(reg);
}

// A register may match more than one field of one window, and more than one window. Each match
// gets its own answer, marked as position or size and as horizontal or vertical.
void TLogoPlacement::answerFramingWindows(int reg) {
  // Every showing window that draws the register hears the answer: the
  // capture window and the logo 1 window share the logo 1 size, and a
  // window left open would otherwise wait for it for ever.
  for (Framing which : {Framing::Capture, Framing::Logo1, Framing::Logo2}) {
    TLogoFramingWindow* w = ctx_.host->framingWindow(output_, which);
    // Hidden windows are skipped, and so is every window when the hook has been cleared.
    if (!w || !w->isVisible() || !framingAnswered) continue;
    const TFramingRegisters& fr = w->registers();
    if (fr.hpos == reg) framingAnswered(w, false, true);
    if (fr.vpos == reg) framingAnswered(w, false, false);
    if (fr.hsiz == reg) framingAnswered(w, true, true);
    if (fr.vsiz == reg) framingAnswered(w, true, false);
  }
}

// Redraws every showing framing window of this output.
void TLogoPlacement::refreshFraming() {
  for (Framing which : {Framing::Capture, Framing::Logo1, Framing::Logo2}) {
    TLogoFramingWindow* w = ctx_.host->framingWindow(output_, which);
    if (w && w->isVisible()) w->tableau_logo_IASPchange();
  }
}

// ------------------------------------------------------------ assignment

TSmallCombo* TLogoPlacement::memoryCombo(int kind, int input) const {
  return ctx_.host->memoryCombo(output_, kind, input);
}

// Turns the choice in combo kind (0 frame, 1 first logo, 2 second logo) of input k into LPLOGO1
// and LPLOGO2 writes. Index 0 clears a slot, and only when that slot holds the kind being cleared.
// A frame fills LPLOGO1 with the memory of list place i and clears LPLOGO2. Logo index i stands
// for memory i + 2. For example, second logo index 2 on an input whose slot 1 holds a frame writes
// LPLOGO1 = 0, then LPLOGO2 = 4.
void TLogoPlacement::assignmentClick(int kind, int k) {
  TSmallCombo* combo = memoryCombo(kind, k);
  if (!combo || k < 1 || k > 8) return;
  const int i = combo->ItemIndex();
  if (i < 0) return;
  const auto& r = zelvan::regs(output_);
  const uint32_t slot1 = ctx_.mirror(output_).slot1[size_t(k)];
  std::vector<std::pair<int, uint32_t>> writes;
  switch (kind) {
    case 0:  // frame
      if (i == 0) {
        if (isFrameMemory(slot1)) writes.push_back({r.LPLOGO1, 0});
      } else if (i <= 6) {
        const int memory = ctx_.host->memoryAt(0, i);
        if (memory > 0) writes = {{r.LPLOGO1, uint32_t(memory)}, {r.LPLOGO2, 0}};
      }
      break;
    case 1:  // first logo
      if (i == 0) {
        if (isLogoMemory(slot1)) writes.push_back({r.LPLOGO1, 0});
      } else if (i <= 8) {
        writes.push_back({r.LPLOGO1, uint32_t(i + 2)});
      }
      break;
    default:  // second logo
      if (i == 0) {
        writes.push_back({r.LPLOGO2, 0});
      } else if (i <= 8) {
        if (isFrameMemory(slot1)) writes.push_back({r.LPLOGO1, 0});
        writes.push_back({r.LPLOGO2, uint32_t(i + 2)});
      }
      break;
  }
  // When there is nothing to send, or no device, the combos go back to the mirror, because the
  // display only follows reports.
  if (writes.empty() || !ctx_.link->Connected()) {
    // Nothing goes to the device: the lists show what the input holds.
    restoreCombos(k);
    return;
  }
  // PCHAN selects the input first, so the writes and the reports that follow apply to input k.
  ctx_.link->setPCHAN(static_cast<uint32_t>(k));
  for (const auto& [reg, value] : writes) ctx_.link->SendRegister(reg, value);
}

// Rebuilds the three combos of input k from the mirror. Logo memories show at index memory - 2,
// and anything else shows as 0.
void TLogoPlacement::restoreCombos(int k) {
  const TInputKeying& m = ctx_.mirror(output_);
  const uint32_t s1 = m.slot1[size_t(k)];
  const uint32_t s2 = m.slot2[size_t(k)];
  if (TSmallCombo* c = memoryCombo(0, k)) c->SetItemIndex(frameNumber(s1));
  if (TSmallCombo* c = memoryCombo(1, k)) c->SetItemIndex(isLogoMemory(s1) ? int(s1) - 2 : 0);
  if (TSmallCombo* c = memoryCombo(2, k)) c->SetItemIndex(isLogoMemory(s2) ? int(s2) - 2 : 0);
}

std::vector<int> TLogoPlacement::reportedInputs() const {
  // PCHAN 0 reports apply to all eight inputs, 1..8 to that one input, and any other value to
  // none.
  const int p = ctx_.pchan();
  if (p == 0) return {1, 2, 3, 4, 5, 6, 7, 8};
  if (p >= 1 && p <= 8) return {p};
  return {};
}

// Shows slot-1 value v for input k. A value of 0..2 goes to the frame combo at index v and clears
// logo 1, and logo 2 too when v is a frame. Values 11..14 are frames at index v - 8 (11 shows at
// 3). Values 3..10 are first logos at index v - 2. Anything above 14 leaves the combos as they
// are.
void TLogoPlacement::slot1Shown(int k, uint32_t v) {
  TSmallCombo* frame = memoryCombo(0, k);
  TSmallCombo* logo1 = memoryCombo(1, k);
  TSmallCombo* logo2 = memoryCombo(2, k);
  if (!frame || !logo1 || !logo2) return;
  if (v <= 2) {
    frame->SetItemIndex(int(v));
    logo1->SetItemIndex(0);
    if (v != 0) logo2->SetItemIndex(0);
  } else if (v >= 11 && v <= 14) {
    frame->SetItemIndex(int(v) - 8);
    logo1->SetItemIndex(0);
    logo2->SetItemIndex(0);
  } else if (v <= 10) {
    frame->SetItemIndex(0);
    logo1->SetItemIndex(int(v) - 2);
  }
}

// A logo in slot 2 shows at index v - 2. When logo 2 showed none before, the frame combo is
// cleared. Values that are neither 0 nor a logo leave both combos unchanged.
void TLogoPlacement::slot2Shown(int k, uint32_t v) {
  TSmallCombo* frame = memoryCombo(0, k);
  TSmallCombo* logo2 = memoryCombo(2, k);
  if (!frame || !logo2) return;
  if (v == 0) {
    logo2->SetItemIndex(0);
  } else if (isLogoMemory(v)) {
    if (logo2->ItemIndex() == 0) frame->SetItemIndex(0);
    logo2->SetItemIndex(int(v) - 2);
  }
}

void TLogoPlacement::Zelvan_d1LPLOGO1Mchange() {
  const uint32_t v = ctx_.link->registerValue(zelvan::regs(output_).LPLOGO1);
  TInputKeying& m = ctx_.mirror(output_);
  // A report while PCHAN is 0 is what the device applies to every input.
  if (ctx_.pchan() == 0) m.slot1[0] = v;
  for (int k : reportedInputs()) {
    m.slot1[size_t(k)] = v;
    slot1Shown(k, v);
  }
  ctx_.host->refreshInputHints();
  // The logo groups' state depends on the slots of the current ICH input, so it is worked out
  // again after each slot report.
  cacheropenclose_cadrelogo();
}

void TLogoPlacement::Zelvan_d1LPLOGO2Mchange() {
  const uint32_t v = ctx_.link->registerValue(zelvan::regs(output_).LPLOGO2);
  TInputKeying& m = ctx_.mirror(output_);
  if (ctx_.pchan() == 0) m.slot2[0] = v;
  for (int k : reportedInputs()) {
    m.slot2[size_t(k)] = v;
    slot2Shown(k, v);
  }
  ctx_.host->refreshInputHints();
  cacheropenclose_cadrelogo();
}

// ---------------------------------------------------------- transparency

uint32_t TLogoPlacement::transparencyOf(int k) const {
  // k 0 is the all-inputs entry. Values outside 0..8 read as 0.
  if (k < 0 || k > 8) return 0;
  return ctx_.mirror(output_).transparency[size_t(k)];
}

void TLogoPlacement::setTransparencyHint() {
  const int k = transparency_->property("Tag").toInt();
  setHint(transparency_, QString::number(transparencyOf(k)));
}

// Pressing the picture of the input the slider already shows hides the slider. Pressing any other
// picture moves the slider just below that picture, mapped from screen to its parent's
// coordinates, and points it at input k.
void TLogoPlacement::Image_Transparence_logo_pchanMouseDown(int k) {
  if (!transparency_ || k < 1 || k > 8) return;
  const bool showingForK = !transparency_->isHidden() && transparency_->property("Tag").toInt() == k;
  if (showingForK) {
    transparency_->hide();
    return;
  }
  QLabel* img = pictures_[size_t(k - 1)];
  QWidget* parent = transparency_->parentWidget();
  if (img && parent) transparency_->move(parent->mapFromGlobal(img->mapToGlobal(QPoint(0, img->height()))));
  transparency_->setProperty("Tag", k);
  // The device value is clamped to 16, then multiplied by ten: 12 shows at 120.
  zelvan::ui::showOnBar(transparency_, std::min<uint32_t>(transparencyOf(k), 16) * 10);
  setTransparencyHint();
  transparency_->show();
  transparency_->raise();
}

// Sends pos / 10, clamped at 0: a bar at 75 sends 7. PCHAN is written only when it is not already
// k. The dragged flag keeps reports from moving the bar under the operator's hand.
void TLogoPlacement::transparencyScroll(bool released, int pos) {
  const int k = transparency_->property("Tag").toInt();
  if (k < 1 || k > 8) return;
  if (ctx_.pchan() != k) ctx_.link->setPCHAN(static_cast<uint32_t>(k));
  ctx_.link->SendRegister(zelvan::regs(output_).LPTRANS, static_cast<uint32_t>(std::max(pos, 0) / 10));
  transparencyDragged_ = true;
  setTransparencyHint();
  if (released) transparency_->hide();
}

// A negative wheel delta counts as up. At 16 going up, or at 0 going down, nothing is sent, but
// the hint is still refreshed. The flag is cleared so the next report moves the bar.
void TLogoPlacement::transparencyWheel(int delta) {
  const int k = transparency_->property("Tag").toInt();
  if (k < 1 || k > 8 || delta == 0) return;
  // The device keeps 0..16; a wheel step never leaves that range.
  const uint32_t v = std::min<uint32_t>(transparencyOf(k), 16);
  const bool up = delta < 0;
  if ((up && v < 16) || (!up && v > 0)) {
    if (ctx_.pchan() != k) ctx_.link->setPCHAN(static_cast<uint32_t>(k));
    ctx_.link->SendRegister(zelvan::regs(output_).LPTRANS, up ? v + 1 : v - 1);
  }
  setTransparencyHint();
  transparencyDragged_ = false;
}

void TLogoPlacement::Zelvan_d1LPTRANSMchange() {
  const uint32_t v = ctx_.link->registerValue(zelvan::regs(output_).LPTRANS);
  TInputKeying& m = ctx_.mirror(output_);
  // The same mirror rule as the slot reports: entry 0 for PCHAN 0, then each reported input.
  if (ctx_.pchan() == 0) m.transparency[0] = v;
  for (int k : reportedInputs()) m.transparency[size_t(k)] = v;
  if (!transparency_) return;
  setTransparencyHint();
  // While the operator drags, the bar stays where they hold it; it follows the device again after
  // a wheel step or when the pointer leaves it.
  if (!transparencyDragged_) {
    const int k = transparency_->property("Tag").toInt();
    zelvan::ui::showOnBar(transparency_, std::min<uint32_t>(transparencyOf(k), 16) * 10);
  }
}

// Hides the slider once the pointer is over neither the slider nor the picture of its input.
void TLogoPlacement::transparencyTick() {
  if (!transparency_ || transparency_->isHidden()) return;
  const QPoint pos = pointerPosition ? pointerPosition() : QCursor::pos();
  const int k = transparency_->property("Tag").toInt();
  bool keep = globalRect(transparency_).contains(pos);
  if (k >= 1 && k <= 8 && pictures_[size_t(k - 1)])
    keep = keep || globalRect(pictures_[size_t(k - 1)]).contains(pos);
  if (!keep) transparency_->hide();
}

// Wheel events on the slider are taken here and never reach its own stepping. A press on one of
// the eight pictures is consumed.
bool TLogoPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == transparency_) {
    if (event->type() == QEvent::Wheel) {
      transparencyWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
      return true;
    }
    if (event->type() == QEvent::Leave) transparencyDragged_ = false;
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    for (int k = 1; k <= 8; ++k)
      if (watched == pictures_[size_t(k - 1)]) {
        Image_Transparence_logo_pchanMouseDown(k);
        return true;
      }
  }
  return false;
}

// ------------------------------------------------------------------ page

void TLogoPlacement::Zelvan_d1LOFMTchange(int which) {
  // Writes the format and rate of LOFMT1 or LOFMT2 into the page label and the status grid. A code
  // outside the format table, or a row whose format or rate is out of range, leaves that text
  // empty, so the label can show just a space.
  const auto& r = zelvan::regs(output_);
  const uint32_t code = ctx_.link->registerValue(which == 1 ? r.LOFMT1 : r.LOFMT2);
  QString caption, rate;
  if (code < uint32_t(zelvan::signal::kFormatRateCodes)) {
    const auto row = zelvan::signal::formatRateRow(0, int(code));
    const auto& captions =
        output_ == 1 ? zelvan::signal::kFormatCaptionsMain : zelvan::signal::kFormatCaptionsPreview;
    if (row.format >= 0 && row.format < zelvan::signal::kFormatCount)
      caption = QString::fromLatin1(captions[size_t(row.format)]);
    if (row.rate >= 0 && row.rate < zelvan::signal::kRateCount)
      rate = QString::fromLatin1(zelvan::signal::kRateTexts[size_t(row.rate)]);
  }
  if (QLabel* l = formatLabels_[size_t(which - 1)]) l->setText(caption + QLatin1Char(' ') + rate);
  QTableWidget* grid = ctx_.host->statusGrid(output_);
  // LOFMT1 goes to grid row 11 and LOFMT2 to row 12, with the caption in column 1 and the rate in
  // column 2.
  const int row = which == 1 ? 11 : 12;
  setCell(grid, row, 1, caption);
  setCell(grid, row, 2, rate);
}

void TLogoPlacement::refreshFormatRows() {
  Zelvan_d1LOFMTchange(1);
  Zelvan_d1LOFMTchange(2);
}

QAbstractButton* TLogoPlacement::displayButton(int k) const { return ctx_.host->displayButton(output_, k); }

// Lays out the page for this output's LMODE. Every control is first reset to a baseline: strip
// enabled, combos and display buttons disabled, all groups and the store button hidden. Then only
// what the mode needs is turned back on, so no trace of the previous mode remains.
void TLogoPlacement::Zelvan_d1LMODEMchange() {
  if (!area_) return;
  const uint32_t m = mode();
  zelvan::signal::TInputStrip* inputs = ctx_.host->inputStrip(output_);
  QWidget* strip = inputs ? inputs->frame() : nullptr;
  QAbstractButton* store =
      ctx_.memories[size_t(output_ - 1)] ? ctx_.memoriesOf(output_).storeButton() : nullptr;

  // Everything off first.
  if (strip) strip->setEnabled(true);
  // These fields are enabled again on every mode change.
  paced_[HPos1]->field()->setEnabled(true);
  paced_[VPos1]->field()->setEnabled(true);
  if (rowCaptions_) rowCaptions_->setEnabled(false);
  if (ctx_.setCombosEnabled) ctx_.setCombosEnabled(output_, false);
  for (QWidget* g : {logo_[0].panel, static_cast<QWidget*>(logo_[0].mouse), logo_[1].panel, capturePosition_,
                     captureSize_, picture_})
    g->hide();
  if (store) store->hide();
  for (int k = 1; k <= 8; ++k)
    if (QAbstractButton* b = displayButton(k)) b->setEnabled(false);
  // The shared layout of the page follows the same mode before the switch below.
  if (ctx_.common) ctx_.common->layoutForMode(output_, m);

  switch (m) {
    // Use mode: assignments, row captions and display buttons become usable, and both logo groups
    // show with the logo 1 Mouse button at its use-mode place.
    case 0:
      if (ctx_.setCombosEnabled) ctx_.setCombosEnabled(output_, true);
      if (rowCaptions_) rowCaptions_->setEnabled(true);
      for (int k = 1; k <= 8; ++k)
        if (QAbstractButton* b = displayButton(k)) b->setEnabled(true);
      logo_[0].panel->show();
      logo_[0].mouse->move(kMouseLeft, kMouseTop);
      logo_[0].mouse->show();
      logo_[1].panel->show();
      break;
    // Logo record mode: the input strip is locked while the capture groups and the STORE button
    // show.
    case 1:
      if (strip) strip->setEnabled(false);
      // The logo 1 Mouse button opens the capture window in this mode.
      logo_[0].mouse->move(kMouseLeftRecording, kMouseTop);
      logo_[0].mouse->show();
      capturePosition_->show();
      captureSize_->show();
      if (store) {
        store->setText(QStringLiteral("STORE"));
        store->show();
      }
      break;
    // Frame record mode shows the input picture group and the store button with whatever caption
    // it already has.
    case 2:
      picture_->show();
      if (store) store->show();
      break;
    default:
      break;
  }

  // The store list closes, except in erase mode where the mode tabs have
  // just opened it.
  if (m != 3 && ctx_.memories[size_t(output_ - 1)]) {
    if (QComboBox* list = ctx_.memoriesOf(output_).storeList()) {
      list->hidePopup();
      list->hide();
    }
  }
  // Run last so the logo groups' show and enable state overrides the plain shows above.
  cacheropenclose_cadrelogo();
  // In logo record mode the logo 1 framing window, when one exists, is redrawn for the new layout.
  if (m == 1)
    if (TLogoFramingWindow* w = ctx_.host->framingWindow(output_, Framing::Logo1))
      w->tableau_logo_IASPchange();
}

void TLogoPlacement::cacheropenclose_cadrelogo() {
  if (!area_) return;
  const uint32_t m = mode();
  const uint32_t ich = ctx_.link->registerValue(zelvan::regs(output_).ICH);
  const TInputKeying& mirror = ctx_.mirror(output_);
  for (int g = 0; g < 2; ++g) {
    const bool keyed =
        ich >= 1 && ich <= 8 && isLogoMemory(g == 0 ? mirror.slot1[size_t(ich)] : mirror.slot2[size_t(ich)]);
    LogoGroup& group = logo_[size_t(g)];
    if (m == 1 || (m == 0 && keyed)) {
      for (QWidget* w : group.controls) {
        w->setEnabled(true);
        w->show();
      }
      continue;
    }
    if (m == 0) {
      for (QWidget* w : group.controls) {
        w->show();
        w->setEnabled(false);
      }
    } else {
      group.mouse->hide();
    }
    TLogoFramingWindow* w = ctx_.host->framingWindow(output_, g == 0 ? Framing::Logo1 : Framing::Logo2);
    if (w && w->isVisible()) w->close();
  }
}

// Mouse 1 opens the capture window in logo record mode and the logo 1 window otherwise, while
// Mouse 2 always opens logo 2. The window is centred over the main window for both outputs.
void TLogoPlacement::Logo_by_mouse(int which) {
  Framing f = Framing::Logo2;
  if (which == 1) f = mode() == 1 ? Framing::Capture : Framing::Logo1;
  TLogoFramingWindow* w = ctx_.host->framingWindow(output_, f);
  if (!w) return;
  w->setCentreOver(ctx_.host->window(1));
  w->show();
}

}  // namespace zelvan::keying
