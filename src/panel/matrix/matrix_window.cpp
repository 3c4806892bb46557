/*
 * Builds the Matrix mode main window at fixed central-panel coordinates. It holds two rows of nine
 * input buttons (Black plus inputs 1 to 8), freeze, take and settings buttons, output 2's status
 * grid and input strip, and three status groups. Operator actions write commands to the device
 * link and notify the optional TMatrixHost. Pressed looks and marks are then set from the values
 * the link reports, not from the click. The status groups and the output 2 hints are rebuilt
 * through TOncePerTurn, so a burst of grid or list changes costs one rebuild per event-loop turn.
 */
#include "panel/matrix/matrix_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "device/zelvan_d.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_tables.h"
#include "panel/signal/status_grid.h"
#include "widgets/tsmallcombo.h"

#include <algorithm>

using namespace zelvan::ui;

using namespace zelvan::signal;
using namespace zelvan::matrix;

namespace {
// The output 2 grid's column widths and row height.
constexpr int kGrid2Widths[3] = {83, 65, 32};
constexpr int kGrid2RowHeight = 15;
// Places the Black button just past input 8. 188 + 8 × 80 gives 828, while input 8 spans 748 to
// 824.
constexpr int kBlackLeft = TMatrix_Zelvan_main::kRowLeft + 8 * TMatrix_Zelvan_main::kColumnStep;

// The rows of the output 2 grid each status group sums up: input status,
// input reference, output status (the band's caption row excluded).
struct Band {
  int first;
  int last;
};
// Group heights follow from the band sizes at 26 + 16 per row. Five rows give 106, two give 58 and
// six give 122.
constexpr Band kBands[3] = {{1, 5}, {7, 8}, {10, 15}};
}  // namespace

namespace zelvan::matrix {

// `link_` may be null. Every handler that touches the device checks it first.
TMatrix_Zelvan_main::TMatrix_Zelvan_main(TZelvan_d* link, QWidget* parent) : QMainWindow(parent), link_(link) {
  setObjectName(QStringLiteral("TMatrix_Zelvan_main"));
  setWindowTitle(QStringLiteral("Zelvan remote control     (Matrix mode)"));
  central_ = new QWidget(this);
  central_->setObjectName(QStringLiteral("Panel_matrix"));
  central_->setMinimumSize(kGridColumn + 190, 540);
  setCentralWidget(central_);

  for (int o = 1; o <= 2; ++o) {
    auto* l = new QLabel(QStringLiteral("Output %1").arg(o), central_);
    l->setObjectName(QStringLiteral("Label_Output%1").arg(o));
    // Output 1's caption sits above row 1. Output 2's sits 20 pixels above row 2, at 298.
    l->setGeometry(kRowLeft, o == 1 ? 2 : kRow2Top - 20, 400, 18);
    setFontStyle(l, true);
    outputLabels_[size_t(o - 1)] = l;
  }
  buildInputRow(1);
  buildInputRow(2);

  for (int o = 1; o <= 2; ++o) {
    auto* b = new QPushButton(QStringLiteral("Freeze"), central_);
    b->setObjectName(o == 1 ? QStringLiteral("BitBtn_Freeze_main") : QStringLiteral("BitBtn_Freeze_preview"));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(kButtonColumn, o == 1 ? kRow1Top : kRow2Top, 90, 46);
    setCaption(b, colorWindowText(), false);
    // The click has already toggled the checkable button. The first line resets its look to the
    // device's current freeze state, and the handler then sends the inverted value.
    connect(b, &QPushButton::clicked, this, [this, o] {
      // The pressed look follows IFRZM / IFRZP, not the click.
      setPressed(freeze_[size_t(o - 1)], link_ && (o == 1 ? link_->IFRZM() : link_->IFRZP()));
      if (o == 1)
        BitBtn_Freeze_mainClick();
      else
        BitBtn_Freeze_previewClick();
    });
    freeze_[size_t(o - 1)] = b;
  }
  take_ = new QToolButton(central_);
  take_->setObjectName(QStringLiteral("SpeedButton_Take"));
  take_->setText(QStringLiteral("Take"));
  take_->setGeometry(kButtonColumn, 190, 90, 42);
  take_->setFocusPolicy(Qt::NoFocus);
  connect(take_, &QToolButton::clicked, this, [this] { SpeedButton_TakeClick(); });
  settings_ = new QPushButton(QStringLiteral("Settings"), central_);
  settings_->setObjectName(QStringLiteral("BitBtn_settings"));
  settings_->setGeometry(kButtonColumn, 470, 90, 30);
  connect(settings_, &QPushButton::clicked, this, [this] { Settings1Click(); });

  // The output 2 status grid: captions as the main window's, row 2 reads
  // "XGA(ifamp)"; no cell can be selected.
  grid2_ = makeStatusGrid(central_, "StringGrid2", 2);
  for (int c = 0; c < 3; ++c) grid2_->setColumnWidth(c, kGrid2Widths[c]);
  for (int r = 0; r < grid2_->rowCount(); ++r) grid2_->setRowHeight(r, kGrid2RowHeight);
  // The height covers 16 rows of 15 pixels (240) plus 4.
  grid2_->setGeometry(kGridColumn, 0, 185, 16 * kGrid2RowHeight + 4);
  grid2_->setCurrentItem(nullptr);

  buildStrip();
  buildStatusGroups();

  // On a desktop wider than 800 pixels the window takes its content's size
  // (the caller fixes it once shown); hidden until Matrix mode.
  resize(central_->minimumSize());
}

void TMatrix_Zelvan_main::buildInputRow(int row) {
  const int top = row == 1 ? kRow1Top : kRow2Top;
  for (int n = 0; n <= 8; ++n) {
    auto* b = new QPushButton(n == 0 ? QStringLiteral("Black") : QStringLiteral("Input %1").arg(n), central_);
    b->setObjectName(row == 1 ? QStringLiteral("label_input%1").arg(n) : QStringLiteral("label_input_ichnp_%1").arg(n));
    // `eventFilter` reads "Tag" back to learn which input a right-click hit.
    b->setProperty("Tag", n);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Input n sits at 188 + 80 × (n − 1), so input 3 is at 348.
    if (n == 0)
      b->setGeometry(kBlackLeft, top, 70, 46);
    else
      b->setGeometry(kRowLeft + kColumnStep * (n - 1), top, 76, 46);
    setCaption(b, colorWindowText(), false);
    // The filter catches right-button releases for the rename pop-up. Left clicks go through to
    // `clicked`.
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, row, n] {
      if (row == 1)
        label_Matrix_input_ICHNM_pour_output1_Click(n);
      else
        label_Matrix_input_ICHNP_pour_output2_Click(n);
    });
    inputs_[size_t(row - 1)][size_t(n)] = b;
  }
}

void TMatrix_Zelvan_main::buildStrip() {
  // Output 2's strip owns its display buttons 1 to 8, and each one reports its input number to the
  // host.
  strip2_ = std::make_unique<TInputStrip>(2, central_, QRect(kRowLeft, kStrip2Top, 640, 80));
  for (int n = 1; n <= 8; ++n)
    connect(strip2_->displayButton(n), &QPushButton::clicked, this, [this, n] {
      if (host_) host_->displayClicked(n);
    });
}

void TMatrix_Zelvan_main::buildStatusGroups() {
  constexpr const char* kTitles[3] = {"Input Status", "Input Reference", "Output Status"};
  constexpr const char* kTexts[3] = {"Label_input_status_output2", "Label_input_reference_output2",
                                     "Label_output_status_output2"};
  // The groups stack under the grid, 6 pixels below it and 2 pixels apart. Each group's height
  // comes from its band's row count.
  int top = grid2_->geometry().bottom() + 6;
  for (int i = 0; i < 3; ++i) {
    auto* g = new QGroupBox(QLatin1String(kTitles[i]), central_);
    g->setObjectName(QStringLiteral("GroupBox1%1").arg(i + 1));
    const int rows = kBands[i].last - kBands[i].first + 1;
    const int height = 26 + rows * 16;
    g->setGeometry(kGridColumn, top, 185, height);
    top += height + 2;
    auto* layout = new QVBoxLayout(g);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* text = new QLabel(g);
    text->setObjectName(QLatin1String(kTexts[i]));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(text);
    groups_[size_t(i)] = g;
    groupTexts_[size_t(i)] = text;
  }
  // The groups sum up the grid's bands as the status reports fill them.
  // Once per turn of the event loop, however many cells a burst changed.
  connect(grid2_->model(), &QAbstractItemModel::dataChanged, this, [this] { groupsLater_.request(); });
  // Fills the texts once at build time; later refreshes come through `groupsLater_`.
  refreshStatusGroups();
}

void TMatrix_Zelvan_main::refreshStatusGroups() {
  for (int i = 0; i < 3; ++i) {
    QStringList lines;
    for (int r = kBands[i].first; r <= kBands[i].last; ++r) {
      QStringList cells;
      for (int c = 0; c < 3; ++c) {
        const QString t = cell(grid2_, r, c).trimmed();
        if (!t.isEmpty()) cells << t;
      }
      // A row with no text still adds an empty line, so each band row keeps its own line in the
      // label.
      lines << cells.join(QLatin1Char(' '));
    }
    QLabel* label = groupTexts_[size_t(i)];
    label->setText(lines.join(QLatin1Char('\n')));
    // The label width is the group's inner width less 8, matching the layout's 4-pixel side
    // margins.
    fitLabelFont(label, lines, groups_[size_t(i)]->contentsRect().width() - 8);
  }
}

void TMatrix_Zelvan_main::fitLabelFont(QLabel* label, const QStringList& lines, int width) {
  // Each line shows whole: a line wider than the box gets a condensed face,
  // then a smaller size, never below a readable one.
  QFont f = font();
  auto widest = [&lines](const QFont& font) {
    const QFontMetrics fm(font);
    int w = 0;
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    return w;
  };
  // `pointSizeF` is −1 for a pixel-sized font, so 9 points stands in as the base.
  const double size = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
  // Each pass starts again from the window font. Step 0 only condenses; each later step takes off
  // half a point. From 9 points the sizes run 9, 8.5 … 6.5, and the loop stops when the text fits
  // or 6.0 would be next.
  for (int step = 0; widest(f) > width && size - 0.5 * step >= 6.5; ++step) {
    f.setStretch(QFont::Condensed);
    f.setPointSizeF(size - 0.5 * step);
  }
  // The font is set only when it changed, which avoids a relayout on every refresh.
  if (label->font() != f) label->setFont(f);
}

void TMatrix_Zelvan_main::mergeMenus(QMenuBar* from) {
  if (!from) return;
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu_matrix"));
  // The bar drops its own actions and takes `from`'s action objects themselves. A change to any of
  // them shows in both menu bars.
  bar->clear();
  // The same actions: a menu shown or hidden, an item checked or renamed,
  // is so in both windows.
  for (QAction* a : from->actions()) bar->addAction(a);
}

QPushButton* TMatrix_Zelvan_main::label_input(int row, int input) const {
  // Out-of-range rows or inputs give `nullptr` instead of indexing past the arrays.
  if (row < 1 || row > 2 || input < 0 || input > 8) return nullptr;
  return inputs_[size_t(row - 1)][size_t(input)];
}

// ------------------------------------------------------------ operator

void TMatrix_Zelvan_main::inputClicked(int row, int tag) {
  // The host's handler runs after the command is sent. Without a host, only the marks are redone.
  if (!link_ || tag < 0 || tag > 8) return;
  if (row == 1)
    link_->setICHNM(uint32_t(tag));
  else
    link_->setICHNP(uint32_t(tag));
  if (host_) host_->inputHandler(row);
  // The mark stays on the input the device last reported: sending changes
  // nothing stored.
  const uint32_t current = row == 1 ? link_->ICHM() : link_->ICHP();
  for (int n = 0; n <= 8; ++n) {
    QPushButton* b = inputs_[size_t(row - 1)][size_t(n)];
    // Only the reported input gets the main colour with the bold flag set to true. Every other
    // input in the row reverts to window-text colour with the flag false.
    if (uint32_t(n) == current)
      setCaption(b, colorMain(), true);
    else
      setCaption(b, colorWindowText(), false);
    // A click toggles a checkable button: its pressed look is the report's.
    setPressed(b, uint32_t(n) == current);
  }
}

void TMatrix_Zelvan_main::label_Matrix_input_ICHNM_pour_output1_Click(int tag) { inputClicked(1, tag); }
void TMatrix_Zelvan_main::label_Matrix_input_ICHNP_pour_output2_Click(int tag) { inputClicked(2, tag); }

void TMatrix_Zelvan_main::label_input1MouseUp(int tag, Qt::MouseButton button, const QPoint& globalPos) {
  // Rename is offered on the eight inputs; Black has no name.
  if (button != Qt::RightButton || tag < 1 || tag > 8) return;
  // Both rows reach here, so a right-click on an input in either row offers renaming that input.
  if (host_) host_->popupRenameMenu(tag, globalPos);
}

void TMatrix_Zelvan_main::BitBtn_Freeze_mainClick() {
  // Sends the inverse of the last reported freeze state. The button's look changes only when a
  // report says so.
  if (link_) link_->setIFRZM(!link_->IFRZM());
}

void TMatrix_Zelvan_main::BitBtn_Freeze_previewClick() {
  if (link_) link_->setIFRZP(!link_->IFRZP());
}

void TMatrix_Zelvan_main::SpeedButton_TakeClick() {
  // Toggles TAKE against its last reported value.
  if (link_) link_->setTAKE(!link_->TAKE());
}

void TMatrix_Zelvan_main::Settings1Click() {
  if (host_) host_->showSettings();
}

void TMatrix_Zelvan_main::hinthinthint() {
  for (int n = 1; n <= 8; ++n) {
    const QString frame = memoryCombo(0, n)->Text();
    const QString logo1 = memoryCombo(1, n)->Text();
    const QString logo2 = memoryCombo(2, n)->Text();
    // Row 2's input n gets a three-line hint from output 2's frame and two logo lists for the same
    // input. `\r\n` separates the lines.
    setHint(inputs_[1][size_t(n)], QStringLiteral(" FRAME  : ") + frame + QStringLiteral("\r\n1: LOGO : ") + logo1 +
                                        QStringLiteral("\r\n2: LOGO : ") + logo2);
    setHint(memoryCombo(0, n), frame);
    setHint(memoryCombo(1, n), logo1);
    setHint(memoryCombo(2, n), logo2);
  }
}

void TMatrix_Zelvan_main::hintsLater() { hintsLater_.request(); }

// ------------------------------------------------------------ TMatrixControls

QAbstractButton* TMatrix_Zelvan_main::inputButton(int row, int input) const { return label_input(row, input); }
QAbstractButton* TMatrix_Zelvan_main::displayButton(int input) const { return BitBtn_Input_ichp(input); }
QAbstractButton* TMatrix_Zelvan_main::takeButton() const { return take_; }
QAbstractButton* TMatrix_Zelvan_main::freezeButton(int output) const { return BitBtn_Freeze(output); }

// ------------------------------------------------------------ events

void TMatrix_Zelvan_main::closeEvent(QCloseEvent* event) {
  // The close is accepted before the host is told, so the window closes even without a host.
  event->accept();
  // Closing the Matrix window ends the application, as the main window's
  // closing does (the customization is saved there).
  if (host_) host_->closeApplication();
}

bool TMatrix_Zelvan_main::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // Scans all 18 input buttons to find the one the event belongs to.
    for (const auto& row : inputs_)
      for (QPushButton* b : row)
        if (watched == b) {
          auto* me = static_cast<QMouseEvent*>(event);
          if (me->button() == Qt::RightButton) {
            // Only the right button is consumed. A left release passes through so the button still
            // emits `clicked`.
            label_input1MouseUp(b->property("Tag").toInt(), me->button(), me->globalPosition().toPoint());
            return true;
          }
        }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace zelvan::matrix
