/*
 * Moves a widget ("block") between windows and puts it back where it was. The first move records
 * the home: the parent, the geometry, the siblings stacked after it and its layout slot. In a box
 * or grid layout, the block's item is swapped for a THoleItem that keeps the layout's spacing.
 * Later moves only take the block out of the foreign layout it is in. restore removes the hole and
 * reinserts the block at the recorded index or cell, restacked before its first remaining
 * follower. TComboSelections records combo indices through QPointer, to be saved before a move and
 * reapplied after it.
 */
#include "widgets/movable_block.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLayout>
#include <QLayoutItem>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "widgets/tsmallcombo.h"

namespace {

// Stands in a layout slot for a block that is away: it asks for the room
// the block's own item asked for when it left, so the layout gives the
// other items the same places as before.
class THoleItem : public QLayoutItem {
 public:
  // The sizes and policies are copied once, when the block leaves, and stay fixed even if the
  // block's own hints change while it is away.
  THoleItem(const QLayoutItem& like, QWidget* block)
      : QLayoutItem(like.alignment()),
        hint_(like.sizeHint()),
        min_(like.minimumSize()),
        max_(like.maximumSize()),
        expanding_(like.expandingDirections()),
        empty_(like.isEmpty()),
        heightForWidth_(like.hasHeightForWidth()),
        controls_(like.controlTypes()),
        block_(block) {}

  QSize sizeHint() const override { return hint_; }
  QSize minimumSize() const override { return min_; }
  QSize maximumSize() const override { return max_; }
  Qt::Orientations expandingDirections() const override { return expanding_; }
  void setGeometry(const QRect& r) override { geometry_ = r; }
  QRect geometry() const override { return geometry_; }
  bool isEmpty() const override { return empty_; }
  QSizePolicy::ControlTypes controlTypes() const override { return controls_; }
  // heightForWidth is offered only while the block still exists, because block_ is a QPointer that
  // turns null when the widget is destroyed.
  bool hasHeightForWidth() const override { return heightForWidth_ && block_; }
  int heightForWidth(int w) const override {
    if (!block_) return -1;
    // A temporary QWidgetItem asks the live block, so this value follows the block's current state
    // and not the snapshot.
    return QWidgetItem(block_).heightForWidth(w);
  }

 private:
  QSize hint_;
  QSize min_;
  QSize max_;
  Qt::Orientations expanding_;
  bool empty_;
  bool heightForWidth_;
  QSizePolicy::ControlTypes controls_;
  QRect geometry_;
  QPointer<QWidget> block_;
};

// The layout (top or nested) of `parent` whose item `index` is `w`.
QLayout* holderOf(QLayout* layout, QWidget* w, int* index) {
  // The search is depth-first in item order and writes *index only on a match.
  if (!layout) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) {
      *index = i;
      return layout;
    }
    // Widget and spacer items have no layout, so the recursive call returns null for them at once.
    // For example, a block at index 2 of an inner box that sits at index 1 of the root gives the
    // inner box and index 2.
    if (QLayout* inner = holderOf(item->layout(), w, index)) return inner;
  }
  return nullptr;
}

QLayout* holderOf(QWidget* w, int* index) {
  QWidget* parent = w->parentWidget();
  // Only the direct parent's layout tree is searched.
  return parent ? holderOf(parent->layout(), w, index) : nullptr;
}

}  // namespace

// ------------------------------------------------------------ TBlockHome

TBlockHome::TBlockHome(QWidget* block) : block_(block) {}

TBlockHome::~TBlockHome() { dropHole(); }

// The members start from their defaults, so the dropHole inside the assignment finds no hole to
// remove.
TBlockHome::TBlockHome(TBlockHome&& other) noexcept { *this = std::move(other); }

TBlockHome& TBlockHome::operator=(TBlockHome&& other) noexcept {
  if (this == &other) return *this;
  // Any hole this object already holds is removed first, so it does not stay in its old layout.
  dropHole();
  block_ = other.block_;
  away_ = other.away_;
  parent_ = other.parent_;
  followers_ = std::move(other.followers_);
  slot_ = other.slot_;
  geometry_ = other.geometry_;
  layout_ = other.layout_;
  hole_ = other.hole_;
  index_ = other.index_;
  stretch_ = other.stretch_;
  row_ = other.row_;
  column_ = other.column_;
  rowSpan_ = other.rowSpan_;
  columnSpan_ = other.columnSpan_;
  alignment_ = other.alignment_;
  // The source gives up its hole and is no longer away, so its destructor leaves the hole now
  // owned here in place, and its restore returns false.
  other.hole_ = nullptr;
  other.away_ = false;
  return *this;
}

void TBlockHome::recordHome() {
  QWidget* b = block_;
  parent_ = b->parentWidget();
  geometry_ = b->geometry();
  followers_.clear();
  if (parent_) {
    const QObjectList& kids = parent_->children();
    // A parent's children list follows stacking order, so the followers are the widgets stacked
    // above the block. Top-level windows are skipped.
    const auto self = std::find(kids.begin(), kids.end(), static_cast<QObject*>(b));
    for (auto it = self == kids.end() ? kids.end() : self + 1; it != kids.end(); ++it)
      if (auto* w = qobject_cast<QWidget*>(*it); w && !w->isWindow()) followers_.append(w);
  }

  slot_ = Slot::Geometry;
  layout_ = nullptr;
  hole_ = nullptr;
  int i = -1;
  QLayout* holder = holderOf(b, &i);
  if (holder) {
    QLayoutItem* item = holder->itemAt(i);
    alignment_ = item->alignment();
    index_ = i;
    layout_ = holder;
    if (auto* box = qobject_cast<QBoxLayout*>(holder)) {
      slot_ = Slot::Box;
      stretch_ = box->stretch(i);
      // The hole must be built before the old item is deleted, because it copies that item's
      // hints.
      hole_ = new THoleItem(*item, b);
      // takeAt returns the block's QWidgetItem. Deleting that item frees only the wrapper, never
      // the widget.
      delete box->takeAt(i);
      box->insertItem(i, hole_);
      // insertItem adds the hole with stretch 0, so the stretch recorded above is set again.
      box->setStretch(i, stretch_);
    } else if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
      slot_ = Slot::Grid;
      // The cell and spans have to be read before takeAt removes the item.
      grid->getItemPosition(i, &row_, &column_, &rowSpan_, &columnSpan_);
      hole_ = new THoleItem(*item, b);
      delete grid->takeAt(i);
      grid->addItem(hole_, row_, column_, rowSpan_, columnSpan_, alignment_);
    } else {
      slot_ = Slot::Other;
      // No hole is put in, so restore will append the block at the end.
      delete holder->takeAt(i);
    }
  }
  away_ = true;
}

void TBlockHome::leaveCurrentPlace() {
  int i = -1;
  // At home, only the hole sits in the layout, so this finds and removes the block's item in
  // whichever foreign layout now holds it. A block in no layout is left alone.
  if (QLayout* holder = holderOf(block_, &i)) {
    delete holder->takeAt(i);
    holder->invalidate();
  }
}

void TBlockHome::place(QWidget* parent, bool hidden) {
  QWidget* b = block_;
  if (b->parentWidget() != parent) b->setParent(parent);
  // setParent hides the block when its new parent is visible; a hidden one
  // is hidden explicitly, or a layout taking it would show it again.
  if (hidden)
    b->hide();
  else if (b->isHidden())
    b->show();
}

bool TBlockHome::leaveHome() {
  if (!block_) return false;
  if (away_)
    leaveCurrentPlace();
  else
    recordHome();
  return true;
}

void TBlockHome::moveTo(QWidget* parent) {
  if (!parent || !block_) return;
  // The hidden state is read before leaving, because setParent may hide the block and place has to
  // restore what it was.
  const bool hidden = block_->isHidden();
  if (!leaveHome()) return;
  place(parent, hidden);
}

void TBlockHome::moveTo(QWidget* parent, const QRect& geometry) {
  if (!parent || !block_) return;
  moveTo(parent);
  // The geometry is applied after place, once the block is under its new parent.
  block_->setGeometry(geometry);
}

void TBlockHome::moveInto(QBoxLayout* layout, int index, int stretch, Qt::Alignment alignment) {
  // The layout must already be set on a widget, because that widget becomes the block's parent.
  if (!layout || !layout->parentWidget() || !block_) return;
  const bool hidden = block_->isHidden();
  if (!leaveHome()) return;
  place(layout->parentWidget(), hidden);
  layout->insertWidget(index, block_, stretch, alignment);
}

void TBlockHome::moveInto(QGridLayout* layout, int row, int column, int rowSpan, int columnSpan,
                          Qt::Alignment alignment) {
  if (!layout || !layout->parentWidget() || !block_) return;
  const bool hidden = block_->isHidden();
  if (!leaveHome()) return;
  place(layout->parentWidget(), hidden);
  layout->addWidget(block_, row, column, rowSpan, columnSpan, alignment);
}

bool TBlockHome::restore() {
  if (!away_) return false;
  QWidget* b = block_;
  QWidget* p = parent_;
  // When the block or its home parent has been destroyed, the home is forgotten: the hole goes and
  // away_ is cleared.
  if (!b || !p) {
    dropHole();
    away_ = false;
    return false;
  }
  // What happened to the block's visibility while it was away stands: a
  // notice hidden (or shown) in the other window stays so at home.
  const bool hidden = b->isHidden();
  // The block leaves the foreign layout before it is reparented.
  leaveCurrentPlace();
  place(p, hidden);
  // Back in front of the first widget that followed it and is there now,
  // so blocks of one parent may come back in any order.
  QWidget* next = nullptr;
  // Example: siblings A, B, C, with A and B moved away. Restoring B first stacks it under C;
  // restoring A then stacks it under B, giving A, B, C again.
  for (const QPointer<QWidget>& f : followers_)
    if (f && f != b && f->parentWidget() == p) {
      next = f;
      break;
    }
  if (next)
    b->stackUnder(next);
  else
    b->raise();

  QLayout* layout = layout_;
  // The hole's index is looked up now, because the layout's other items may have changed while the
  // block was away.
  const int at = layout && hole_ ? layout->indexOf(hole_) : -1;
  if (at >= 0) delete layout->takeAt(at);
  hole_ = nullptr;
  if (!layout) {
    b->setGeometry(geometry_);
  } else if (slot_ == Slot::Box) {
    auto* box = static_cast<QBoxLayout*>(layout);
    // When the hole is gone, the recorded index is clamped to the item count: index 5 with 3 items
    // inserts at 3.
    box->insertWidget(at >= 0 ? at : std::min(index_, box->count()), b, stretch_, alignment_);
  } else if (slot_ == Slot::Grid) {
    static_cast<QGridLayout*>(layout)->addWidget(b, row_, column_, rowSpan_, columnSpan_, alignment_);
  } else {
    // Other layout types get the block appended, so its original position there is not kept.
    layout->addWidget(b);
  }
  if (slot_ == Slot::Geometry) b->setGeometry(geometry_);
  away_ = false;
  return true;
}

void TBlockHome::dropHole() {
  // When the layout has been destroyed, its items, the hole included, went with it, so only the
  // pointer is cleared.
  if (layout_ && hole_) {
    const int at = layout_->indexOf(hole_);
    if (at >= 0) delete layout_->takeAt(at);
  }
  hole_ = nullptr;
}

// ------------------------------------------------------------ TComboSelections

void TComboSelections::save(QWidget* root) {
  // The root itself is checked first, then every descendant at any depth.
  if (!root) return;
  if (auto* c = qobject_cast<QComboBox*>(root)) add(c);
  if (auto* s = qobject_cast<TSmallCombo*>(root)) add(s);
  for (QComboBox* c : root->findChildren<QComboBox*>()) add(c);
  for (TSmallCombo* s : root->findChildren<TSmallCombo*>()) add(s);
}

void TComboSelections::add(QComboBox* combo) {
  // currentIndex is -1 for an empty combo, and -1 is what restore will set back.
  if (combo) combos_.emplace_back(combo, combo->currentIndex());
}

void TComboSelections::add(TSmallCombo* combo) {
  if (combo) smallCombos_.emplace_back(combo, combo->ItemIndex());
}

void TComboSelections::restore() const {
  // Combos that were destroyed are skipped, and those already at their index are not touched, so
  // they send no change notification.
  for (const auto& [combo, index] : combos_)
    if (combo && combo->currentIndex() != index) combo->setCurrentIndex(index);
  for (const auto& [combo, index] : smallCombos_)
    if (combo && combo->ItemIndex() != index) combo->SetItemIndex(index);
}

void TComboSelections::clear() {
  // Only the records are dropped; the combos keep their current selections.
  combos_.clear();
  smallCombos_.clear();
}
