#include "panel/signal/status_grid.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTableWidget>
#include <array>

#include "widgets/once_per_turn.h"
#include "widgets/text_cell.h"
#include "widgets/widget_helpers.h"

namespace zelvan::signal {

namespace {
struct Caption {
  int row;
  const char* c0;
  const char* c1;  // nullptr: left as it is
  const char* c2;
};
constexpr Caption kCaptions[] = {
    {0, "                INPUT", "STATUS:", ""},   {1, "computer", nullptr, nullptr},
    {2, "XGA(ifamm)", nullptr, nullptr},           {3, "Line freq:", nullptr, nullptr},
    {4, "Fram freq:", nullptr, nullptr},           {5, "Sync:", nullptr, nullptr},
    {6, "                INPUT", "REF:", ""},      {7, "Internal ref.", nullptr, nullptr},
    {9, "            OUTPUT", "STATUS:", ""},      {10, "Output format:", nullptr, nullptr},
    {11, "Logo or Frame(1):", nullptr, nullptr},   {12, "Logo or Frame(2):", nullptr, nullptr},
    {13, "................", nullptr, nullptr},    {14, "Frame freq:", nullptr, nullptr},
    {15, "Output sync:", nullptr, nullptr},
};
constexpr int kRows = 16;
constexpr int kColumns = 3;
constexpr int kColumnWidths[kColumns] = {118, 65, 32};
constexpr int kRowHeight = 16;

// Keeps one status grid's columns and font fitted to its width. Lives as a
// child of the grid.
class StatusGridFit : public QObject {
 public:
  explicit StatusGridFit(QTableWidget* grid)
      : QObject(grid), grid_(grid), base_(grid->font()), refit_(this, [this] { fit(); }) {
    registry().insert(grid, this);
    grid->installEventFilter(this);
    connect(grid->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { cellsChanged(from, to); });
  }
  ~StatusGridFit() override { registry().remove(grid_); }

  static StatusGridFit* of(const QTableWidget* grid) { return registry().value(grid, nullptr); }

  void fit() {
    if (fitting_) return;
    fitting_ = true;
    const int have = grid_->width() - 2 * grid_->frameWidth();
    // The columns take the widths of the texts they show now: the base
    // font first; then a condensed face, then smaller sizes, until every
    // text fits (never below a readable size).
    QFont f = base_;
    std::array<int, kColumns> need = needs(f);
    const double size = base_.pointSizeF() > 0 ? base_.pointSizeF() : 9.0;
    for (int step = 0; total(need) > have && step < 12; ++step) {
      f.setStretch(QFont::Condensed);
      f.setPointSizeF(std::max(kMinimumPointSize, size - 0.5 * step));
      need = needs(f);
      if (f.pointSizeF() <= kMinimumPointSize) break;
    }
    if (grid_->font() != f) grid_->setFont(f);
    if (f != metricsFont_) {
      metrics_ = QFontMetricsF(f);
      metricsFont_ = f;
      widths_.clear();
    }
    reduced_ = f != base_;
    if (const int sum = total(need); sum > have) {
      // Even the smallest size is too wide: every column gives up its
      // share, and the cut texts end in "..." with their tool tips.
      for (int& n : need) n = n * have / sum;
    }
    // What is left over goes to the first column, where the captions are.
    need[0] += std::max(0, have - total(need));
    for (int c = 0; c < kColumns; ++c)
      if (grid_->columnWidth(c) != need[size_t(c)]) grid_->setColumnWidth(c, need[size_t(c)]);
    fitting_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == grid_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) fit();
    return false;
  }

 private:
  static constexpr double kMinimumPointSize = 6.0;

  static QHash<const QTableWidget*, StatusGridFit*>& registry() {
    static QHash<const QTableWidget*, StatusGridFit*> r;
    return r;
  }
  static int total(const std::array<int, kColumns>& need) { return need[0] + need[1] + need[2]; }

  // The text margins on both sides, the grid line and a pixel for the
  // rounding of fractional advances: a text with exactly its own width
  // would still be elided.
  int margin() const {
    return 2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1) +
           (grid_->showGrid() ? 1 : 0) + 1;
  }
  static int advance(const QFontMetricsF& fm, const QString& text) {
    return int(std::ceil(fm.horizontalAdvance(text)));
  }

  std::array<int, kColumns> needs(const QFont& f) const {
    const QFontMetricsF fm(f);
    std::array<int, kColumns> need{};
    for (int c = 0; c < kColumns; ++c) {
      int w = 0;
      for (int r = 0; r < grid_->rowCount(); ++r)
        if (const QTableWidgetItem* item = grid_->item(r, c)) w = std::max(w, advance(fm, item->text()));
      need[size_t(c)] = w + margin();
    }
    return need;
  }

  // A text wider than its column fits the grid again, and so does any
  // change while the font is reduced (a shorter text may give the size
  // back): once per turn of the event loop, however many cells a burst of
  // reports changed.
  void cellsChanged(const QModelIndex& from, const QModelIndex& to) {
    if (fitting_) return;
    bool needed = reduced_;
    for (int r = from.row(); !needed && r <= to.row(); ++r)
      for (int c = from.column(); !needed && c <= to.column(); ++c)
        if (const QTableWidgetItem* item = grid_->item(r, c))
          needed = shownWidth(item->text()) + margin() > grid_->columnWidth(c);
    if (needed) refit_.request();
  }

  // The width of a text in the grid's font. Status texts come from a small
  // set and repeat with every report: each is measured once per font.
  int shownWidth(const QString& text) {
    auto it = widths_.constFind(text);
    if (it == widths_.cend()) {
      if (widths_.size() > kMaxRememberedWidths) widths_.clear();
      it = widths_.insert(text, advance(metrics_, text));
    }
    return *it;
  }

  QTableWidget* grid_;
  QFont base_;
  QFont metricsFont_{base_};
  QFontMetricsF metrics_{base_};
  // Widths in metrics_ of the texts the grid showed (bounded: a device
  // sending ever new texts cannot grow it without end).
  static constexpr qsizetype kMaxRememberedWidths = 512;
  QHash<QString, int> widths_;
  bool fitting_ = false;
  bool reduced_ = false;
  zelvan::ui::TOncePerTurn refit_;
};

}  // namespace

void buildStatusGrid(QTableWidget* g, int output) {
  g->setRowCount(kRows);
  g->setColumnCount(kColumns);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->verticalHeader()->setMinimumSectionSize(12);
  // An empty column may be as narrow as its margins: the fitting decides.
  g->horizontalHeader()->setMinimumSectionSize(1);
  for (int c = 0; c < kColumns; ++c) g->setColumnWidth(c, kColumnWidths[c]);
  for (int r = 0; r < kRows; ++r) {
    g->setRowHeight(r, kRowHeight);
    for (int c = 0; c < kColumns; ++c)
      if (!g->item(r, c)) g->setItem(r, c, new zelvan::ui::TTextCell);
  }
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::NoSelection);
  g->setFocusPolicy(Qt::NoFocus);
  // Columns and font are fitted so that every text shows whole; should a
  // text still be wider, it ends in "..." and the cell's tool tip holds it.
  g->setTextElideMode(Qt::ElideRight);
  g->setWordWrap(false);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  writeStatusGridCaptions(g, output);
  if (!StatusGridFit::of(g)) new StatusGridFit(g);
  fitStatusGrid(g);
}

void fitStatusGrid(QTableWidget* g) {
  if (StatusGridFit* fit = StatusGridFit::of(g)) fit->fit();
}

QTableWidget* makeStatusGrid(QWidget* parent, const char* name, int output) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(QLatin1String(name));
  buildStatusGrid(g, output);
  return g;
}

void writeStatusGridCaptions(QTableWidget* g, int output) {
  for (const Caption& c : kCaptions) {
    const char* first = c.row == 2 && output == 2 ? "XGA(ifamp)" : c.c0;
    zelvan::ui::setCell(g, c.row, 0, QLatin1String(first));
    if (c.c1) zelvan::ui::setCell(g, c.row, 1, QLatin1String(c.c1));
    if (c.c2) zelvan::ui::setCell(g, c.row, 2, QLatin1String(c.c2));
  }
}

namespace {
// The output status grid's column widths in the Matrix window (the
// narrower columns of the Matrix window's own grid).
constexpr int kMatrixGridWidths[3] = {83, 65, 32};
constexpr int kMatrixGridRowHeight = 15;
}  // namespace

void TGridColumns::narrow(QTableWidget* g) {
  if (!saved_.empty()) return;
  for (int c = 0; c < g->columnCount(); ++c) saved_.push_back(g->columnWidth(c));
  for (int r = 0; r < g->rowCount(); ++r) savedRows_.push_back(g->rowHeight(r));
  for (int c = 0; c < 3 && c < g->columnCount(); ++c) g->setColumnWidth(c, kMatrixGridWidths[c]);
  // The 257-pixel place holds sixteen rows only at the Matrix window's
  // row height: at the main window's the last row would be cut.
  for (int r = 0; r < g->rowCount(); ++r) g->setRowHeight(r, kMatrixGridRowHeight);
  fitStatusGrid(g);
}

void TGridColumns::restore(QTableWidget* g) {
  for (int c = 0; c < int(saved_.size()) && c < g->columnCount(); ++c) g->setColumnWidth(c, saved_[size_t(c)]);
  for (int r = 0; r < int(savedRows_.size()) && r < g->rowCount(); ++r) g->setRowHeight(r, savedRows_[size_t(r)]);
  saved_.clear();
  savedRows_.clear();
  fitStatusGrid(g);
}

}  // namespace zelvan::signal
