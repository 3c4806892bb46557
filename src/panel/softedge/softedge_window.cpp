/*
 * Builds the embedded soft-edge window: six effect keys, the logo tabs of both outputs, four
 * blending pages (Gamma is hidden) and one Controls tab that moves to whichever page is current.
 * Operator actions write device registers through link_. The device's reports, routed through
 * addRoutes, then set the bars, fields and buttons, so what is shown follows the device rather
 * than the click. The curve editor changes curves_ through the graph and the arrow bars, and
 * curvesChanged refreshes the labels. Send turns the curves into a table for TSoftEdgeUpload,
 * which the LUTDATA and connection reports drive. While the mode is active, the host's Main test
 * pattern group is borrowed into the Controls tab and given back when the mode ends or a page
 * without the tab is shown.
 */
#include "panel/softedge/softedge_window.h"

#include <QFileInfo>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

#include "core/report_router.h"
#include "device/atomicfile.h"
#include "device/zelvan_d.h"
#include "panel/softedge/softedge_file.h"
#include "panel/softedge/softedge_graph.h"
#include "panel/softedge/softedge_upload.h"
#include "widgets/widget_helpers.h"
#include "widgets/uidialogs.h"
#include "panel/softedge/softedge_order.h"

using namespace zelvan::ui;

using namespace zelvan::softedge;
namespace Reg = zelvan::Reg;
using zelvan::ui::dragMark;
using zelvan::ui::onScroll;
using zelvan::ui::scEndScroll;
using zelvan::ui::setDragMark;
using zelvan::ui::setPressed;
using zelvan::ui::TScrollCode;

namespace {
// The dialog filter for both saving and loading: .se files first, then any file.
const QString kSeFilter = QStringLiteral("Softedge File (*.se);;All Files (*.*)");

// The black level registers: side 1 (left or top picture), side 2 (right or bottom), red, green, blue.
constexpr int kBlackRegs[2][3] = {{zelvan::Reg::EDGBLKR, zelvan::Reg::EDGBLKG, zelvan::Reg::EDGBLKB},
                                  {zelvan::Reg::EDGBLKRP, zelvan::Reg::EDGBLKGP, zelvan::Reg::EDGBLKBP}};
// Indexed like kBlackRegs as [side - 1][colour], so one (side, colour) pair finds the register,
// the bar name and the field name.
constexpr const char* kBlackBars[2][3] = {{"SBBRed", "SBBGreen", "SBBBlue"}, {"SBBRedP", "SBBGreenP", "SBBBlueP"}};
constexpr const char* kBlackEdits[2][3] = {{"EBRed", "EBGreen", "EBBlue"}, {"EBRedP", "EBGreenP", "EBBlueP"}};
constexpr const char* kColourNames[3] = {"Red", "Green", "Blue"};

// A horizontal bar from 0 to max. Here max is 255 for the covering size and the black zones, and
// 31 for the black levels.
QScrollBar* makeBar(QWidget* parent, const char* name, int max, int pageStep, const QRect& r) {
  auto* b = new QScrollBar(Qt::Horizontal, parent);
  b->setObjectName(QLatin1String(name));
  b->setRange(0, max);
  b->setPageStep(pageStep);
  b->setGeometry(r);
  return b;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& r) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(r);
  return e;
}

QToolButton* makeToggle(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(caption);
  b->setCheckable(true);
  b->setGeometry(r);
  return b;
}

// An arrow bar: only its arrows matter; after each press it sits in the
// middle again so both arrows stay usable.
QScrollBar* makeArrows(QWidget* parent, const char* name, Qt::Orientation o, const QRect& r) {
  auto* b = new QScrollBar(o, parent);
  b->setObjectName(QLatin1String(name));
  // The value starts in the middle of 0..2, so a press of either arrow can move it; the
  // valueChanged handler in onArrow puts it back to 1.
  b->setRange(0, 2);
  b->setValue(1);
  b->setPageStep(1);
  b->setGeometry(r);
  return b;
}

// +1 for the right (horizontal) or up (vertical) arrow, -1 for the other, 0 otherwise.
int arrowDelta(QScrollBar* bar, int action) {
  // Page-step actions count too, so a click in the trough nudges the point by one, just like an
  // arrow.
  const bool add = action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
  const bool sub = action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderPageStepSub;
  if (!add && !sub) return 0;
  // A vertical bar's up arrow lowers its value.
  if (bar->orientation() == Qt::Vertical) return add ? -1 : 1;
  return add ? 1 : -1;
}

// Runs `act` with +1 or -1 for each arrow pressed on the bar, which then
// goes back to its middle.
void onArrow(QScrollBar* bar, std::function<void(int)> act) {
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, act](int action) {
    // The direction comes from the triggered action, not from the value, which the second
    // connection resets anyway.
    const int d = arrowDelta(bar, action);
    if (d != 0) act(d);
  });
  QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [bar](int) {
    // The blocker keeps the reset to 1 from emitting valueChanged and re-entering this handler.
    const QSignalBlocker quiet(bar);
    bar->setValue(1);
  });
}

// One arrow step of a point, within the editing range.
void nudge(TCurvePoint& p, bool horizontal, int delta) {
  // The value stops at its range ends: a point already at kMaxX stays there on a further right
  // arrow.
  int& v = horizontal ? p.x : p.y;
  const int lo = horizontal ? kMinX : kMinY;
  const int hi = horizontal ? kMaxX : kMaxY;
  if (delta > 0 && v < hi) ++v;
  if (delta < 0 && v > lo) --v;
}
}  // namespace

namespace zelvan::softedge {

// The central panel: it paints the take frame around the two input rows.
class TForm_Embedded_Softedge::Central : public QWidget {
 public:
  // owner_ is the window whose takeFrameShown_ flag decides whether the frame is painted, so the
  // blink state lives in the window.
  explicit Central(TForm_Embedded_Softedge* owner) : QWidget(owner), owner_(owner) {}
  QRect frame;

 protected:
  void paintEvent(QPaintEvent*) override {
    // Nothing is drawn in the off half of the blink, or before setTakeFrame has given a non-empty
    // rectangle.
    if (!owner_->takeFrameShown_ || frame.isEmpty()) return;
    QPainter p(this);
    p.setPen(QPen(Qt::blue, 2));
    p.drawRect(frame);
  }

 private:
  TForm_Embedded_Softedge* owner_;
};

// The build order matters. buildControls parents the Controls tab to the screen page, so it comes
// after the pages exist. PageControl_SEChange then places that tab. screenTypeLabels and
// curvesChanged need the labels and the graph to exist already.
TForm_Embedded_Softedge::TForm_Embedded_Softedge(TZelvan_d* link, QWidget* parent)
    : QMainWindow(parent), link_(link) {
  setObjectName(QStringLiteral("TForm_Embedded_Softedge"));
  setWindowTitle(QStringLiteral("Embedded Softedge"));
  central_ = new Central(this);
  central_->setObjectName(QStringLiteral("Panel_softedge"));
  central_->setMinimumSize(1010, 575);
  setCentralWidget(central_);
  // upload_ is created before its signals are connected. Its progress moves the bar, and its end
  // re-enables Send and Swap through uploadFinished.
  upload_ = std::make_unique<TSoftEdgeUpload>(*link_, this);
  connect(upload_.get(), &TSoftEdgeUpload::progress, this, [this](int v) { progress_->setValue(v); });
  connect(upload_.get(), &TSoftEdgeUpload::finished, this, [this](bool complete) { uploadFinished(complete); });

  buildKeys();

  // The logo strips of both outputs, one tab each.
  logoTabs_ = new QTabWidget(central_);
  logoTabs_->setObjectName(QStringLiteral("PageControl_Embedded_logos"));
  logoTabs_->setGeometry(kRowLeft, 72, 745, 106);
  for (int o = 0; o < 2; ++o) {
    auto* sheet = new QWidget;
    sheet->setObjectName(o == 0 ? QStringLiteral("TabSheet_Main") : QStringLiteral("TabSheet_Preview"));
    logoTabs_->addTab(sheet, o == 0 ? QStringLiteral("Main") : QStringLiteral("Preview"));
    // logoSheets_[0] is the Main output's sheet and logoSheets_[1] is the Preview output's.
    logoSheets_[size_t(o)] = sheet;
  }
  connector_ = new QFrame(central_);
  connector_->setObjectName(QStringLiteral("LMDTechnicalLine_Embedded_MorP"));
  static_cast<QFrame*>(connector_)->setFrameShape(QFrame::VLine);
  connector_->setGeometry(kRowLeft - 6, 21, 4, 140);

  pages_ = new QTabWidget(central_);
  pages_->setObjectName(QStringLiteral("PageControl_SE"));
  pages_->setGeometry(kRowLeft, kPagesTop, 805, kPagesHeight);
  constexpr const char* kPageNames[kSePageCount] = {"TabSheet_screen_configuration", "TabSheet_black", "TabSheet_SE_curves",
                                                    "TabSheet_gamma"};
  constexpr const char* kPageCaptions[kSePageCount] = {"Screen Configuration", "Black", "SE Curves", "Gamma"};
  for (int p = 0; p < kSePageCount; ++p) {
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(kPageNames[p]));
    pages_->addTab(w, QLatin1String(kPageCaptions[p]));
    // sePages_ is filled in tab order, so sePage and the tab index use the same page numbers; this
    // is how setTabVisible(Gamma, ...) reaches the Gamma tab.
    sePages_[size_t(p)] = w;
  }
  // The Gamma page is not offered.
  pages_->setTabVisible(Gamma, false);
  buildScreenPage();
  buildBlackPage();
  buildCurvesPage();
  buildControls();
  connect(pages_, &QTabWidget::currentChanged, this, [this](int) { PageControl_SEChange(); });
  // This first call places the Controls tab. No test pattern is borrowed yet, because modeActive_
  // is still false.
  PageControl_SEChange();
  screenTypeLabels();
  curvesChanged();
  resize(central_->minimumSize());
}

QWidget* TForm_Embedded_Softedge::centralPanel() const { return central_; }

TForm_Embedded_Softedge::~TForm_Embedded_Softedge() {
  // The borrowed test pattern group goes home before this window goes.
  testPattern_.restore();
}

// Key n and its chooser share the Tag 100 + n (101..106), and each row is 26 pixels below the
// last, so key 6 sits at top 135. Keys 1 to 3 read PiP and keys 4 to 6 read Double PiP. The
// popup's two choices carry data 4 and 14.
void TForm_Embedded_Softedge::buildKeys() {
  PopupMenu_effect = new QMenu(this);
  PopupMenu_effect->setObjectName(QStringLiteral("PopupMenu_effect"));
  menuitem_Effect = PopupMenu_effect->addAction(QStringLiteral("Key effect n°...."));
  menuitem_Effect->setObjectName(QStringLiteral("menuitem_Effect"));
  // The first menu item is only a title, so it is disabled.
  menuitem_Effect->setEnabled(false);
  PopupMenu_effect->addSeparator();
  // QActionGroup is exclusive by default, so checking PiP unchecks Double PiP and the reverse.
  auto* group = new QActionGroup(PopupMenu_effect);
  menuitem_PIP = PopupMenu_effect->addAction(QStringLiteral("PiP"));
  menuitem_PIP->setObjectName(QStringLiteral("menuitem_PIP"));
  menuitem_PIP->setData(4);
  menuitem_DoublePIP = PopupMenu_effect->addAction(QStringLiteral("Double PiP"));
  menuitem_DoublePIP->setObjectName(QStringLiteral("menuitem_DoublePIP"));
  menuitem_DoublePIP->setData(14);
  for (QAction* a : {menuitem_PIP, menuitem_DoublePIP}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  for (int n = 1; n <= 6; ++n) {
    const int top = 5 + 26 * (n - 1);
    auto* key = new QToolButton(central_);
    key->setObjectName(QStringLiteral("SpeedButton_Effet%1").arg(n));
    key->setProperty("Tag", 100 + n);
    key->setCheckable(true);
    key->setText(n <= 3 ? QStringLiteral("PiP") : QStringLiteral("Double PiP"));
    key->setGeometry(3, top, 150, 24);
    keys_[size_t(n - 1)] = key;
    auto* chooser = new QPushButton(QStringLiteral("..."), central_);
    chooser->setObjectName(QStringLiteral("BitBtn_effect%1").arg(n));
    chooser->setProperty("Tag", 100 + n);
    chooser->setGeometry(155, top, 33, 24);
    choosers_[size_t(n - 1)] = chooser;
  }
}

void TForm_Embedded_Softedge::buildScreenPage() {
  QWidget* page = sePage(ScreenConfiguration);
  cutting_ = new QGroupBox(QStringLiteral("Cutting up of screen"), page);
  cutting_->setObjectName(QStringLiteral("GroupBox_Valid_cutting_up_of_screen"));
  cutting_->setGeometry(8, 8, 250, 70);
  // Shown while the embedded mode lasts.
  cutting_->hide();
  screenH_ = makeToggle(cutting_, "SBScreenTypeH", QStringLiteral("Horizontal"), QRect(10, 26, 110, 30));
  screenV_ = makeToggle(cutting_, "SBScreenTypeV", QStringLiteral("Vertical"), QRect(128, 26, 110, 30));
  // Horizontal sends screen type 0 and Vertical sends 1, through SBScreenTypeClick.
  connect(screenH_, &QToolButton::clicked, this, [this] { SBScreenTypeClick(0); });
  connect(screenV_, &QToolButton::clicked, this, [this] { SBScreenTypeClick(1); });
  auto* caption = new QLabel(QStringLiteral("Covering Size"), page);
  caption->setObjectName(QStringLiteral("Label_covering_size"));
  caption->setGeometry(8, 92, 250, 18);
  // The bar holds the size from 0 to 255, and the field shows twice that: bar 100 shows "200".
  covering_ = makeBar(page, "SBCovering", 255, 10, QRect(8, 114, 180, 20));
  coveringEdit_ = makeEdit(page, "ECovering", QRect(196, 112, 62, 24));
  coveringEdit_->setText(QStringLiteral("0"));
  // The device sees the size only when the operator lets go; the field
  // shows the overlap's width, twice the size.
  onScroll(covering_, this, [this](QScrollBar*, TScrollCode code, int) { SBCoveringScroll(code == scEndScroll); });
  connect(covering_, &QScrollBar::valueChanged, this, [this](int v) { coveringEdit_->setText(QString::number(2 * v)); });
  connect(coveringEdit_, &QLineEdit::returnPressed, this, [this] {
    const auto v = zelvan::ui::readInteger(coveringEdit_->text());
    // The field takes 0..510 and sends half of it, so "201" sends 100. The bar does not move here;
    // it moves when the device reports EDGSIZ. Unreadable or out-of-range text is replaced with
    // twice the bar's value.
    if (v && *v >= 0 && *v <= 2 * 255)
      link_->setEDGSIZ(uint32_t(*v / 2));
    else
      coveringEdit_->setText(QString::number(2 * covering_->value()));
  });
}

void TForm_Embedded_Softedge::buildBlackPage() {
  QWidget* page = sePage(Black);
  auto* area = new QGroupBox(QStringLiteral("Black Area"), page);
  area->setObjectName(QStringLiteral("GroupBox_black_area"));
  area->setGeometry(8, 8, 500, 90);
  zoneStartLabel_ = new QLabel(area);
  zoneStartLabel_->setObjectName(QStringLiteral("LBZStart"));
  zoneStartLabel_->setGeometry(10, 26, 60, 20);
  zoneStart_ = makeBar(area, "SBBZStart", 255, 10, QRect(74, 26, 330, 20));
  zoneStartEdit_ = makeEdit(area, "EBZStart", QRect(412, 24, 70, 24));
  zoneEndLabel_ = new QLabel(area);
  zoneEndLabel_->setObjectName(QStringLiteral("LBZEnd"));
  zoneEndLabel_->setGeometry(10, 58, 60, 20);
  zoneEnd_ = makeBar(area, "SBBZEnd", 255, 10, QRect(74, 58, 330, 20));
  zoneEndEdit_ = makeEdit(area, "EBZEnd", QRect(412, 56, 70, 24));
  zoneStartEdit_->setText(QStringLiteral("0"));
  zoneEndEdit_->setText(QStringLiteral("255"));
  // The start bar stands for EDGSBLKP as it is. The end bar is reversed: an EDGEBLK of 55 puts the
  // bar at 200, and its field shows "55".
  for (bool end : {false, true}) {
    QScrollBar* bar = end ? zoneEnd_ : zoneStart_;
    onScroll(bar, this, [this, end](QScrollBar*, TScrollCode code, int) { blackZoneScroll(end, code == scEndScroll); });
    // The end zone is counted from the far edge.
    connect(bar, &QScrollBar::valueChanged, this, [this, end](int v) {
      (end ? zoneEndEdit_ : zoneStartEdit_)->setText(QString::number(end ? 255 - v : v));
    });
    QLineEdit* edit = end ? zoneEndEdit_ : zoneStartEdit_;
    connect(edit, &QLineEdit::returnPressed, this, [this, end, edit] {
      const auto v = zelvan::ui::readInteger(edit->text());
      // The field already shows the register's own value, so it is sent unchanged; the end field
      // writes EDGEBLK and the start field writes EDGSBLKP.
      if (v && *v >= 0 && *v <= 255)
        link_->SendRegister(end ? Reg::EDGEBLK : Reg::EDGSBLKP, uint32_t(*v));
      else
        edit->setText(QString::number(end ? 255 - zoneEnd_->value() : zoneStart_->value()));
    });
  }

  // Side 1 is the left group and side 2 the right group. Each has three colour rows 30 pixels
  // apart, and their bars run 0..31.
  for (int side = 1; side <= 2; ++side) {
    auto* g = new QGroupBox(side == 1 ? QStringLiteral("Black Level Left") : QStringLiteral("Black Level Right"), page);
    g->setObjectName(side == 1 ? QStringLiteral("GroupBox_black_level_left") : QStringLiteral("GroupBox_black_level_right"));
    g->setGeometry(8 + (side - 1) * 254, 106, 246, 150);
    for (int c = 0; c < 3; ++c) {
      auto* l = new QLabel(QLatin1String(kColourNames[c]), g);
      l->setGeometry(10, 26 + 30 * c, 44, 20);
      BlackLevel& b = black_[size_t(side - 1)][size_t(c)];
      b.bar = makeBar(g, kBlackBars[side - 1][c], 31, 4, QRect(56, 26 + 30 * c, 120, 20));
      b.edit = makeEdit(g, kBlackEdits[side - 1][c], QRect(182, 24 + 30 * c, 52, 24));
      b.edit->setText(QStringLiteral("0"));
      onScroll(b.bar, this, [this, side, c](QScrollBar*, TScrollCode code, int) {
        blackLevelScroll(side, c, code == scEndScroll);
      });
      connect(b.bar, &QScrollBar::valueChanged, this, [e = b.edit](int v) { e->setText(QString::number(v)); });
      connect(b.edit, &QLineEdit::returnPressed, this, [this, side, c, e = b.edit] {
        const auto v = zelvan::ui::readInteger(e->text());
        // Only 0..31 is accepted. Anything else puts back the bar's value, and the bar itself
        // moves only on the device's report.
        if (v && *v >= 0 && *v <= 31)
          link_->SendRegister(kBlackRegs[side - 1][c], uint32_t(*v));
        else
          e->setText(QString::number(blackLevelBar(side, c)->value()));
      });
    }
    // The Link box is read only by blackLevelScroll, when a bar of this side is moved.
    auto* linkBox = new QCheckBox(QStringLiteral("Link"), g);
    linkBox->setObjectName(side == 1 ? QStringLiteral("CBBlackLvlLink") : QStringLiteral("CBBlackLvlLinkP"));
    linkBox->setGeometry(56, 118, 120, 22);
    links_[size_t(side - 1)] = linkBox;
  }
}

void TForm_Embedded_Softedge::buildCurvesPage() {
  QWidget* page = sePage(Curves);
  // The graph holds curves_ by reference, so a drag changes the curves directly; pointsChanged
  // then refreshes the labels.
  graph_ = new TSoftEdgeGraph(curves_, page);
  graph_->move(4, 4);
  connect(graph_, &TSoftEdgeGraph::pointsChanged, this, [this] { curvesChanged(); });

  typeTabs_ = new QTabWidget(page);
  typeTabs_->setObjectName(QStringLiteral("PgCtrl_type_SE"));
  typeTabs_->setGeometry(318, 4, 196, 214);
  auto* bezier = new QWidget;
  bezier->setObjectName(QStringLiteral("TbSht_bezier"));
  auto* poly = new QWidget;
  poly->setObjectName(QStringLiteral("TbSht_poly"));
  typeTabs_->addTab(bezier, QStringLiteral("Bezier"));
  typeTabs_->addTab(poly, QStringLiteral("PolyLine"));
  // Tab 0 is Bezier and tab 1 is PolyLine; curveTypeChanged turns the tab index into the curve
  // type.
  connect(typeTabs_, &QTabWidget::currentChanged, this, [this](int tab) { curveTypeChanged(tab); });

  // Each Bezier point has a label plus a horizontal and a vertical arrow bar, kept as
  // bezierBars_[n - 1] = {h, v}.
  for (int n = 1; n <= 2; ++n) {
    const int top = 6 + 62 * (n - 1);
    auto* l = new QLabel(QStringLiteral("128:128"), bezier);
    l->setObjectName(QStringLiteral("Lbl_Pt%1").arg(n));
    l->setGeometry(6, top, 90, 20);
    pointLabels_[size_t(n - 1)] = l;
    QScrollBar* h = makeArrows(bezier, n == 1 ? "SBBezH1" : "SBBezH2", Qt::Horizontal, QRect(6, top + 24, 90, 18));
    QScrollBar* v = makeArrows(bezier, n == 1 ? "SBBezV1" : "SBBezV2", Qt::Vertical, QRect(104, top, 18, 50));
    bezierBars_[size_t(n - 1)] = {h, v};
    for (QScrollBar* bar : {h, v}) {
      const bool horizontal = bar == h;
      onArrow(bar, [this, n, horizontal](int d) { bezierArrow(n, horizontal, d); });
    }
  }
  bezierLinear_ = new QPushButton(QStringLiteral("Linear"), bezier);
  bezierLinear_->setObjectName(QStringLiteral("BBezLin"));
  bezierLinear_->setGeometry(6, 134, 84, 26);
  connect(bezierLinear_, &QPushButton::clicked, this, [this] { BBezLinClick(); });
  toPolyLine_ = new QPushButton(QStringLiteral("To PolyLine"), bezier);
  toPolyLine_->setObjectName(QStringLiteral("BToPolyLine"));
  toPolyLine_->setGeometry(94, 134, 90, 26);
  connect(toPolyLine_, &QPushButton::clicked, this, [this] { ToPolyLineClick(); });

  auto* caption = new QLabel(QStringLiteral("Control Point"), poly);
  caption->setGeometry(6, 6, 90, 20);
  controlPoint_ = new QSpinBox(poly);
  controlPoint_->setObjectName(QStringLiteral("SECtrlPoint"));
  controlPoint_->setRange(1, 10);
  controlPoint_->setGeometry(100, 4, 60, 24);
  // Setting the spin box selects the polyline point. The pointsChanged that follows runs
  // curvesChanged, which sets the box back under a blocker, so the two do not loop.
  connect(controlPoint_, &QSpinBox::valueChanged, this, [this](int v) { graph_->setSelectedPoly(v); });
  pointLabels_[2] = new QLabel(QStringLiteral("128:128"), poly);
  pointLabels_[2]->setObjectName(QStringLiteral("Lbl_Pt3"));
  pointLabels_[2]->setGeometry(6, 36, 90, 20);
  // A single pair of arrows serves the polyline and acts on whichever point is selected.
  polyBars_[0] = makeArrows(poly, "SBPolyH", Qt::Horizontal, QRect(6, 60, 90, 18));
  polyBars_[1] = makeArrows(poly, "SBPolyV", Qt::Vertical, QRect(104, 36, 18, 50));
  for (QScrollBar* bar : polyBars_) {
    const bool horizontal = bar == polyBars_[0];
    onArrow(bar, [this, horizontal](int d) { polyArrow(horizontal, d); });
  }
  polyLinear_ = new QPushButton(QStringLiteral("Linear"), poly);
  polyLinear_->setObjectName(QStringLiteral("BPolyLin"));
  polyLinear_->setGeometry(6, 134, 84, 26);
  connect(polyLinear_, &QPushButton::clicked, this, [this] { BPolyLinClick(); });

  send_ = new QPushButton(QStringLiteral("Send"), page);
  send_->setObjectName(QStringLiteral("BitBtn_envoi"));
  send_->setGeometry(318, 224, 94, 28);
  connect(send_, &QPushButton::clicked, this, [this] { BitBtn_envoiClick(); });
  swap_ = new QPushButton(QStringLiteral("Swap Curves"), page);
  swap_->setObjectName(QStringLiteral("BSwapCurves"));
  swap_->setGeometry(418, 224, 96, 28);
  connect(swap_, &QPushButton::clicked, this, [this] { SwapCurvesClick(); });
  progress_ = new QProgressBar(page);
  progress_->setObjectName(QStringLiteral("ProgressSendSE"));
  progress_->setGeometry(318, 258, 196, 18);
  // The range 0..511 holds only until the first Send, which replaces it with the upload's own
  // maximum.
  progress_->setRange(0, TSoftEdgeUpload::kLast);
  progress_->setValue(0);
}

void TForm_Embedded_Softedge::buildControls() {
  // The tab starts on the screen page. PageControl_SEChange moves it to whichever soft-edge page
  // is current, so the three visible pages share one set of buttons.
  options_ = new QTabWidget(sePage(ScreenConfiguration));
  options_->setObjectName(QStringLiteral("PageControl_SE_Option"));
  optionsPage_ = new QWidget;
  optionsPage_->setObjectName(QStringLiteral("TabSheet_Controls"));
  options_->addTab(optionsPage_, QStringLiteral("Controls"));
  options_->setGeometry(520, 4, 272, 350);
  enableSE_ = makeToggle(optionsPage_, "SBEnableSE", QStringLiteral("Enable Softedge"), QRect(4, 8, 160, 30));
  enableCut_ = makeToggle(optionsPage_, "SBEnableCut", QStringLiteral("Extend"), QRect(4, 46, 160, 30));
  coveringPattern_ =
      makeToggle(optionsPage_, "SpeedButton_covering", QStringLiteral("Covering pattern"), QRect(4, 84, 160, 30));
  connect(enableSE_, &QToolButton::clicked, this, [this] { SBEnableSEClick(); });
  connect(enableCut_, &QToolButton::clicked, this, [this] { SBEnableCutClick(); });
  connect(coveringPattern_, &QToolButton::clicked, this, [this] { SpeedButton_coveringClick(); });
}

void TForm_Embedded_Softedge::mergeMenus(QMenuBar* from) {
  // A null menu bar leaves this window's menus unchanged. Otherwise the window's menus are cleared
  // and the source bar's own QAction objects are added, so they run the same handlers.
  if (!from) return;
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu_softedge"));
  bar->clear();
  for (QAction* a : from->actions()) bar->addAction(a);
}

// ------------------------------------------------------------ routes

void TForm_Embedded_Softedge::addRoutes(zelvan::core::TReportRouter& router) {
  using zelvan::core::LinkEvent;
  auto add = [&router](int event, const char* name, std::function<void()> run) {
    // Every route sits at kSoftEdgeRoutes, so these routines run after the panel features'
    // routines for the same event.
    router.add(event, zelvan::softedge::kSoftEdgeRoutes, QLatin1String(name), std::move(run));
  };
  add(Reg::EDGTYPE, "TForm_Embedded_Softedge::Zelvan_d1EDGTYPEchange", [this] { edgTypeReported(); });
  add(Reg::EDGSIZ, "TForm_Embedded_Softedge::Zelvan_d1EDGSIZchange", [this] { edgSizReported(); });
  add(Reg::EDGVAL, "TForm_Embedded_Softedge::Zelvan_d1EDGVALchange", [this] { edgValReported(); });
  add(Reg::EDGSBLKP, "TForm_Embedded_Softedge::Zelvan_d1EDGSBLKPchange", [this] { blackZoneReported(false); });
  add(Reg::EDGEBLK, "TForm_Embedded_Softedge::Zelvan_d1EDGEBLKchange", [this] { blackZoneReported(true); });
  // The six black level registers share one routine name, and each route captures its own side and
  // colour.
  for (int side = 1; side <= 2; ++side)
    for (int c = 0; c < 3; ++c)
      add(kBlackRegs[side - 1][c], "TForm_Embedded_Softedge::Zelvan_d1EDGBLKchange",
          [this, side, c] { blackLevelReported(side, c); });
  // LUTDATA reports are the upload's echoes. The Connected report ends an upload when the link
  // drops.
  add(Reg::LUTDATA, "TForm_Embedded_Softedge::Zelvan_d1LUTDATAchange", [this] { lutDataReported(); });
  add(zelvan::core::eventId(LinkEvent::PEDGC_Softedge_change), "TForm_Embedded_Softedge::Zelvan_d1PEDGC_Softedge_change",
      [this] { pedgcReported(); });
  add(zelvan::core::eventId(LinkEvent::Connected), "TForm_Embedded_Softedge::connectionChanged",
      [this] { connectionReported(); });
}

// ------------------------------------------------------------ operator: registers

void TForm_Embedded_Softedge::screenTypeLabels() {
  // Type 0 (horizontal) names the zones Right and Left; type 1 (vertical) names them Top and
  // Bottom.
  zoneStartLabel_->setText(screenType_ == 0 ? QStringLiteral("Right") : QStringLiteral("Top"));
  zoneEndLabel_->setText(screenType_ == 0 ? QStringLiteral("Left") : QStringLiteral("Bottom"));
}

void TForm_Embedded_Softedge::SBScreenTypeClick(int type) {
  // Any type other than 1 counts as 0, so the labels only ever show one of the two pairs.
  screenType_ = type == 1 ? 1 : 0;
  screenTypeLabels();
  link_->setEDGTYPE(uint32_t(screenType_));
  // The pressed button follows the device's EDGTYPE.
  showScreenTypeButtons();
}

void TForm_Embedded_Softedge::showScreenTypeButtons() {
  // This reads the device's value back. A value other than 0 or 1 leaves both buttons unpressed.
  const uint32_t t = link_->EDGTYPE();
  setPressed(screenH_, t == 0);
  setPressed(screenV_, t == 1);
}

void TForm_Embedded_Softedge::SBCoveringScroll(bool ended) {
  // Only the end of a drag sends the size, from sliderPosition. During the drag, only the field
  // follows the bar, through valueChanged.
  if (ended) link_->setEDGSIZ(uint32_t(covering_->sliderPosition()));
}

void TForm_Embedded_Softedge::SBEnableSEClick() {
  // The value sent is the opposite of the device's current EDGVAL, and the button is set straight
  // from the device's value.
  link_->setEDGVAL(!link_->EDGVAL());
  edgValReported();
}

void TForm_Embedded_Softedge::SBEnableCutClick() {
  // The button shows only what the device reported: the click's own toggle
  // is taken back (with Black on Main nothing is sent at all, and with
  // another channel selected the report that follows may concern another
  // input), and the device's answer sets it.
  setPressed(enableCut_, !enableCut_->isChecked());
  // The input on Main is the one to extend; with Black on Main there is
  // none (channel 0 would address every input).
  const uint32_t input = link_->ICHM();
  // ICHM 1..8 is the input on Main. For example, with input 3 on Main and channel 5 selected,
  // PCHAN is first switched to 3 and then PEDGC is sent.
  if (input >= 1 && input <= 8) {
    if (link_->PCHAN() != input) link_->setPCHAN(input);
    // The input's own stored value: reading the register right after
    // selecting the channel would still give the previous channel's.
    const bool extend = host_ && host_->inputExtend(int(input));
    // The opposite of the input's stored Extend is sent, which is what toggles it.
    link_->SendRegister(Reg::PEDGC, extend ? 0u : 1u);
  }
  // The button is set from what the device holds now. With Black on Main, nothing was sent, so the
  // button simply returns to that state.
  pedgcReported();
}

void TForm_Embedded_Softedge::SpeedButton_coveringClick() {
  // Covering pattern 5 toggles: a value of 5 becomes 0, and any other value becomes 5.
  link_->setOPATM(link_->OPATM() == 5 ? 0u : 5u);
  setPressed(coveringPattern_, link_->OPATM() == 5);
}

void TForm_Embedded_Softedge::blackZoneScroll(bool end, bool ended) {
  QScrollBar* bar = end ? zoneEnd_ : zoneStart_;
  const int pos = bar->sliderPosition();
  // The end bar is reversed: a bar position of 200 sends EDGEBLK 55. Unlike the covering size,
  // both zones are sent on every scroll step.
  if (end)
    link_->setEDGEBLK(uint32_t(255 - pos));
  else
    link_->setEDGSBLKP(uint32_t(pos));
  // Mark 1 while the bar is held makes showOnBar ignore reports, so they do not pull the bar from
  // under the hand. The mark is cleared at the end of the drag so the next report sets the bar.
  setDragMark(bar, ended ? 0 : 1);
}

void TForm_Embedded_Softedge::blackLevelScroll(int side, int colour, bool ended) {
  QScrollBar* bar = blackLevelBar(side, colour);
  const uint32_t v = uint32_t(bar->sliderPosition());
  // The value goes on every scroll step, not only at the end of a drag.
  link_->SendRegister(kBlackRegs[side - 1][colour], v);
  // Linked: the other two colours take the same value (their bars follow
  // the device's reports).
  if (links_[size_t(side - 1)]->isChecked())
    for (int c = 0; c < 3; ++c)
      if (c != colour) link_->SendRegister(kBlackRegs[side - 1][c], v);
  setDragMark(bar, ended ? 0 : 1);
}

namespace {
// The radio captions of a group squeezed into a place narrower than they
// need end in "..." and show whole in their tool tips; the whole caption is
// kept on the button to be put back.
const char* const kFullCaption = "zelvanFullCaption";

void elideRadioCaptions(QGroupBox* group) {
  // The layout is activated first so the buttons' widths are current before the room is measured.
  if (QLayout* l = group->layout()) l->activate();
  for (QRadioButton* b : group->findChildren<QRadioButton*>()) {
    // A caption that was already shortened is measured from its saved full text, so repeated calls
    // never shorten a shortened caption again.
    const QString full = b->property(kFullCaption).isValid() ? b->property(kFullCaption).toString() : b->text();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = full;
    const int room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b).width();
    // A caption that fits is left as it is, with no saved property, so restoreRadioCaptions skips
    // it.
    if (b->fontMetrics().horizontalAdvance(full) <= room) continue;
    b->setProperty(kFullCaption, full);
    b->setText(b->fontMetrics().elidedText(full, Qt::ElideRight, room));
    b->setToolTip(full);
  }
}

void restoreRadioCaptions(QGroupBox* group) {
  for (QRadioButton* b : group->findChildren<QRadioButton*>()) {
    const QVariant full = b->property(kFullCaption);
    // Only buttons this code shortened are restored, and their saved caption is removed so the
    // next borrow starts afresh.
    if (!full.isValid()) continue;
    b->setText(full.toString());
    b->setToolTip(QString());
    b->setProperty(kFullCaption, QVariant());
  }
}
}  // namespace

void TForm_Embedded_Softedge::PageControl_SEChange() {
  QWidget* current = pages_->currentWidget();
  const bool sePageActive =
      current == sePage(ScreenConfiguration) || current == sePage(Black) || current == sePage(Curves);
  // The group is borrowed only while a host exists and the mode is active; otherwise only the
  // Controls tab moves.
  QGroupBox* group = host_ && modeActive_ ? host_->testPatternMain() : nullptr;
  if (sePageActive) {
    options_->setParent(current);
    options_->setGeometry(520, 4, 272, 350);
    options_->show();
    options_->raise();
    if (group) {
      // The home is recorded only when the group is at home. Recording it again while the group is
      // away would make optionsPage_ its home.
      if (!testPattern_.isAway()) testPattern_ = TBlockHome(group);
      // The group goes at (4, 192), below the three toggles, at its preferred size limited to 262
      // x 150.
      testPattern_.moveTo(optionsPage_, QRect(QPoint(4, 192), group->sizeHint().boundedTo(QSize(262, 150))));
      group->setTitle(QStringLiteral("Test pattern Main:"));
      group->show();
      elideRadioCaptions(group);
    }
  } else {
    // Any page other than the three soft-edge pages takes the group back to the host.
    giveBackTestPattern();
  }
}

void TForm_Embedded_Softedge::setModeActive(bool active) {
  // The flag is set before PageControl_SEChange runs, because that method borrows the group only
  // while the flag is true.
  modeActive_ = active;
  if (active)
    PageControl_SEChange();
  else
    giveBackTestPattern();
}

void TForm_Embedded_Softedge::giveBackTestPattern() {
  // Nothing happens unless the group is away. Otherwise it returns to its home, its title becomes
  // Main: again, and its shortened captions are put back.
  if (!testPattern_.isAway()) return;
  testPattern_.restore();
  if (QWidget* group = testPattern_.block())
    if (auto* box = qobject_cast<QGroupBox*>(group)) {
      box->setTitle(QStringLiteral("Main:"));
      restoreRadioCaptions(box);
    }
}

// ------------------------------------------------------------ operator: curves

void TForm_Embedded_Softedge::curveTypeChanged(int tab) {
  // Tab 1 means PolyLine; any other index means Bezier.
  curves_.setType(tab == 1 ? CurveType::PolyLine : CurveType::Bezier);
  curvesChanged();
}

void TForm_Embedded_Softedge::bezierArrow(int point, bool horizontal, int delta) {
  // An arrow on point n selects it first, so the graph highlights it in red and the label shows
  // the point that moves.
  graph_->setSelectedBezier(point);
  nudge(curves_.current().bezier[size_t(point - 1)], horizontal, delta);
  curvesChanged();
}

void TForm_Embedded_Softedge::polyArrow(bool horizontal, int delta) {
  // The polyline arrows move the graph's selected polyline point by one within its range.
  nudge(curves_.current().poly[size_t(graph_->selectedPoly() - 1)], horizontal, delta);
  curvesChanged();
}

void TForm_Embedded_Softedge::BBezLinClick() {
  curves_.bezierLinear();
  curvesChanged();
}

void TForm_Embedded_Softedge::BPolyLinClick() {
  curves_.polyLinear();
  curvesChanged();
}

void TForm_Embedded_Softedge::ToPolyLineClick() {
  curves_.toPolyLine();
  // The curve is a polyline now: its tab shows.
  const QSignalBlocker quiet(typeTabs_);
  typeTabs_->setCurrentIndex(1);
  curvesChanged();
}

// Only the selected point's label is refreshed; the other Bezier label keeps the text it last
// showed.
void TForm_Embedded_Softedge::curvesChanged() {
  const TCurve& c = curves_.current();
  auto text = [](const TCurvePoint& p) { return QString::number(p.x) + QLatin1Char(':') + QString::number(p.y); };
  if (curves_.type() == CurveType::Bezier) {
    const int n = graph_->selectedBezier();
    pointLabels_[size_t(n - 1)]->setText(text(c.bezier[size_t(n - 1)]));
  } else {
    pointLabels_[2]->setText(text(c.poly[size_t(graph_->selectedPoly() - 1)]));
    const QSignalBlocker quiet(controlPoint_);
    // The blocker keeps this update from calling setSelectedPoly again and emitting pointsChanged
    // once more.
    controlPoint_->setValue(graph_->selectedPoly());
  }
  graph_->update();
}

void TForm_Embedded_Softedge::BitBtn_envoiClick() {
  // A click during an upload is ignored. The table is built from the sampled current curve and the
  // device's present EDGSIZ.
  if (upload_->sending()) return;
  table_ = TSoftEdgeCurves::buildTable(curves_.sample(), link_->EDGSIZ());
  send_->setEnabled(false);
  // Swapping would send its own table commands into the upload.
  swap_->setEnabled(false);
  upload_->start(table_);
  // A table whose entry 0 is 255 gives a maximum of 0; raising it to 1 keeps the range 0..1 rather
  // than 0..0.
  progress_->setRange(0, std::max(upload_->progressMaximum(), 1));
}

void TForm_Embedded_Softedge::uploadFinished(bool complete) {
  send_->setEnabled(true);
  swap_->setEnabled(true);
  // The bar is reset on either outcome. The warning appears only when a lost connection cut the
  // upload short.
  progress_->setValue(0);
  if (!complete)
    zelvan::ui::dialogs().message(this, zelvan::ui::MessageKind::Warning, QStringLiteral("Send"),
                                  QStringLiteral("The connection to the device was lost: the curve was not sent "
                                                 "completely. Send it again once the device is connected."));
}

void TForm_Embedded_Softedge::SwapCurvesClick() {
  // The swap is refused during an upload. The current curve's number goes to the device twice,
  // after LUTCTRL 9 and again after LUTCTRL 10, before the curves swap locally.
  if (upload_->sending()) return;
  const uint32_t current = uint32_t(curves_.currentNumber());
  link_->setLUTCTRL(9);
  link_->setLUTDATA(current);
  link_->setLUTCTRL(10);
  link_->setLUTDATA(current);
  curves_.swap();
  curvesChanged();
}

void TForm_Embedded_Softedge::MSaveSEClick() {
  const QString path =
      zelvan::ui::dialogs().saveFile(this, QStringLiteral("Save SE Curves"), QStringLiteral("."), kSeFilter, QStringLiteral("se"));
  // An empty path means the dialog was cancelled, and nothing is written.
  if (path.isEmpty()) return;
  QByteArray bytes;
  // These are the same bytes seFileBytes builds: each line followed by CR LF.
  for (const QString& line : seFileLines(curves_)) bytes += line.toLatin1() + "\r\n";
  QString error;
  if (!zelvan::writeFileAtomically(path, bytes, &error))
    zelvan::ui::dialogs().message(this, zelvan::ui::MessageKind::Error, QStringLiteral("Save SE Curves"),
                                  QStringLiteral("Could not save %1: %2").arg(path, error));
}

void TForm_Embedded_Softedge::MLoadSEClick() {
  const QString path =
      zelvan::ui::dialogs().openFile(this, QStringLiteral("Load SE Curves"), QStringLiteral("."), kSeFilter);
  if (path.isEmpty()) return;
  QFile f(path);
  // A file that cannot be read is ignored, and so is anything but a plain
  // file (a named pipe would wait for a writer).
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return;
  // One byte more than a curve file may hold tells a file that is too big.
  const QByteArray bytes = f.read(kMaxSeFileBytes + 1);
  QString error;
  // A failed read leaves curves_ untouched. The not-a-SoftEdge-File message is recognised by its
  // ending and shown through confirm; every other error goes through message.
  if (!readSeFile(bytes, path, curves_, &error)) {
    if (error.endsWith(QStringLiteral(" is not a SoftEdge File")))
      zelvan::ui::dialogs().confirm(this, QStringLiteral("Error"), error);
    else
      zelvan::ui::dialogs().message(this, zelvan::ui::MessageKind::Error, QStringLiteral("Error"), error);
    return;
  }
  // On success, the labels and the graph show the loaded points of the current type.
  curvesChanged();
}

// ------------------------------------------------------------ reports

void TForm_Embedded_Softedge::showOnBar(QScrollBar* bar, uint32_t value) {
  // A bar held by the operator (drag mark 1) keeps its place, and the report is dropped for it.
  if (dragMark(bar) == 1) return;
  zelvan::ui::showOnBar(bar, value);
}

void TForm_Embedded_Softedge::showInEdit(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }

void TForm_Embedded_Softedge::edgTypeReported() {
  // The buttons always follow the report. The labels and screenType_ change only for the types 0
  // and 1.
  showScreenTypeButtons();
  const uint32_t t = link_->EDGTYPE();
  if (t <= 1) {
    screenType_ = int(t);
    screenTypeLabels();
  }
}

void TForm_Embedded_Softedge::edgSizReported() {
  // Shown as it is, without waiting for the end of a drag: the size is sent
  // only when the operator lets go.
  if (covering_->isSliderDown()) return;
  // The blocker stops the bar's own handlers from firing, so the field is set by hand to twice the
  // shown value: 100 shows "200".
  const QSignalBlocker quiet(covering_);
  zelvan::ui::showOnBar(covering_, link_->EDGSIZ());
  coveringEdit_->setText(QString::number(2 * covering_->value()));
}

void TForm_Embedded_Softedge::edgValReported() { setPressed(enableSE_, link_->EDGVAL()); }

void TForm_Embedded_Softedge::pedgcReported() {
  const uint32_t channel = link_->PCHAN();
  const uint32_t input = link_->ICHM();
  // The report is applied only when PCHAN is 0 or the Main input. With Main on input 3 and PCHAN
  // 5, it leaves the button alone.
  if (channel == 0 || channel == input) setPressed(enableCut_, link_->PEDGC());
}

void TForm_Embedded_Softedge::blackZoneReported(bool end) {
  // The bar moves unless the operator holds it; its field follows the bar.
  if (end) {
    const uint32_t v = link_->EDGEBLK();
    // An EDGEBLK above 255 puts the bar at 0, and the field then reads the bar back: 255 - 0 shows
    // "255".
    showOnBar(zoneEnd_, v <= 255 ? 255 - v : 0);
    showInEdit(zoneEndEdit_, 255 - zoneEnd_->value());
  } else {
    showOnBar(zoneStart_, link_->EDGSBLKP());
    showInEdit(zoneStartEdit_, zoneStart_->value());
  }
}

void TForm_Embedded_Softedge::blackLevelReported(int side, int colour) {
  QScrollBar* bar = blackLevelBar(side, colour);
  showOnBar(bar, link_->registerValue(kBlackRegs[side - 1][colour]));
  showInEdit(blackLevelEdit(side, colour), bar->value());
}

// Every LUTDATA report goes to the upload, which ignores values that do not match the entry in
// flight.
void TForm_Embedded_Softedge::lutDataReported() { upload_->echoed(link_->LUTDATA()); }

void TForm_Embedded_Softedge::connectionReported() {
  // Only a drop in the connection matters here; a reconnect leaves the upload as it is.
  if (!link_->Connected()) upload_->connectionLost();
}

// ------------------------------------------------------------ the mode

void TForm_Embedded_Softedge::ClignoButtonEmbedded(bool blink) {
  // A blink of true flips the frame on each call, so it shows every other tick; a blink of false
  // hides it at once.
  takeFrameShown_ = !takeFrameShown_ && blink;
  central_->update();
}

void TForm_Embedded_Softedge::setTakeFrame(const QRect& r) {
  // The rectangle is in the central panel's coordinates, and it is drawn only when non-empty.
  central_->frame = r;
  central_->update();
}

void TForm_Embedded_Softedge::setCoveringPatternPressed(bool pressed) { setPressed(coveringPattern_, pressed); }

void TForm_Embedded_Softedge::closeEvent(QCloseEvent* event) {
  // The event is always accepted. With a host, the whole application closes; without one, only
  // this window does.
  event->accept();
  // Closing the soft-edge window ends the application.
  if (host_) host_->closeApplication();
}

}  // namespace zelvan::softedge
