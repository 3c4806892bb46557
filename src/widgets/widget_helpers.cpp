/*
 * Shared widget helpers for the panels. Caption and background setters edit a copy of the widget's
 * palette or font and write it back only when something changes. setCell and cell read and write
 * QTableWidget items, and readInteger with the not-an-integer message handles integer fields.
 * TScrollBarEvents turns QScrollBar actions and release events into TScrollCode calls to one
 * handler. A process-wide table keeps each slider's drag mark, and TRadioGroup with checkOnly and
 * setPressed changes checked state without firing handlers.
 */
#include "widgets/widget_helpers.h"

#include <QAbstractSlider>
#include <QAbstractButton>
#include <algorithm>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHash>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/text_cell.h"
#include "widgets/uidialogs.h"

namespace zelvan::ui {

QColor captionColor(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::ButtonText); }

void setCaptionColor(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  // When both roles already hold c, nothing is written, so no palette change reaches the widget.
  if (pal.color(QPalette::Active, QPalette::ButtonText) == c && pal.color(QPalette::Active, QPalette::WindowText) == c)
    return;
  // Both Active and Inactive are set, so the colour holds when the window loses focus; the
  // Disabled group keeps the style's colours.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::ButtonText, c);
    pal.setColor(group, QPalette::WindowText, c);
  }
  w->setPalette(pal);
}

void setFontStyle(QWidget* w, bool bold, bool italic) {
  QFont f = w->font();
  if (f.bold() == bold && f.italic() == italic) return;
  f.setBold(bold);
  f.setItalic(italic);
  w->setFont(f);
}

void setCaption(QWidget* w, const QColor& c, bool bold, bool italic) {
  setCaptionColor(w, c);
  setFontStyle(w, bold, italic);
}

bool isBold(const QWidget* w) { return w->font().bold(); }
bool isItalic(const QWidget* w) { return w->font().italic(); }

void setBackground(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, c);
  pal.setColor(QPalette::Window, c);
  w->setPalette(pal);
}

void setCell(QTableWidget* grid, int row, int column, const QString& text) {
  // A null grid or a cell outside the current rows and columns is ignored; the grid is never
  // enlarged.
  if (!grid || row < 0 || column < 0 || row >= grid->rowCount() || column >= grid->columnCount()) return;
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    item = new TTextCell;
    item->setText(text);
    // The new cell is only enabled, so the operator can neither select nor edit it.
    item->setFlags(Qt::ItemIsEnabled);
    grid->setItem(row, column, item);
  } else if (item->text() != text) {
    item->setText(text);
    // A cell narrower than its text shows it elided: the tip shows it whole.
    if (item->type() != TTextCell::kType) item->setToolTip(text);
  }
}

QString cell(const QTableWidget* grid, int row, int column) {
  if (!grid) return {};
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

std::optional<int64_t> readInteger(const QString& text) {
  const QString t = text.trimmed();
  // Twenty characters is the length of the smallest 64-bit value, "-9223372036854775808". Longer
  // text is rejected before conversion, and toLongLong's ok flag catches overflow. For example, "
  // 42 " gives 42 and "4x" gives nothing.
  if (t.isEmpty() || t.size() > 20) return std::nullopt;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return static_cast<int64_t>(v);
}

QString notAnIntegerMessage(const QString& text) {
  return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

void showNotAnInteger(QWidget* parent, const QString& text) {
  zelvan::ui::dialogs().message(parent, zelvan::ui::MessageKind::Error, QStringLiteral("Error"),
                                notAnIntegerMessage(text));
}

// ------------------------------------------------------------- scroll bars

TScrollBarEvents::TScrollBarEvents(QScrollBar* bar, QObject* context, Handler handler)
    : QObject(bar), bar_(bar), context_(context), handler_(std::move(handler)) {
  connect(bar, &QAbstractSlider::actionTriggered, this, [this](int a) { action(a); });
  bar->installEventFilter(this);
}

void TScrollBarEvents::action(int a) {
  TScrollCode code = scPosition;
  switch (a) {
    case QAbstractSlider::SliderSingleStepAdd: code = scLineDown; break;
    case QAbstractSlider::SliderSingleStepSub: code = scLineUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = scPageDown; break;
    case QAbstractSlider::SliderPageStepSub: code = scPageUp; break;
    case QAbstractSlider::SliderToMinimum: code = scTop; break;
    case QAbstractSlider::SliderToMaximum: code = scBottom; break;
    // A SliderMove with the handle held down is a drag (scTrack); any other SliderMove reports
    // scPosition.
    case QAbstractSlider::SliderMove: code = bar_->isSliderDown() ? scTrack : scPosition; break;
    // Any other action, such as SliderNoAction, produces no notification.
    default: return;
  }
  // The position the action leads to (the value follows right after).
  notify(code);
}

void TScrollBarEvents::notify(TScrollCode code) {
  // context_ is a QPointer, so once the context object is destroyed every notification is dropped.
  if (context_) handler_(bar_, code, bar_->sliderPosition());
}

bool TScrollBarEvents::eventFilter(QObject* watched, QEvent* event) {
  if (watched != bar_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      // Let the bar finish the movement first, then announce the end.
      static_cast<QObject*>(bar_)->event(event);
      notify(scEndScroll);
      return true;
    }
    case QEvent::KeyRelease: {
      auto* ke = static_cast<QKeyEvent*>(event);
      switch (ke->key()) {
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
          // Releases from auto-repeat are skipped, so holding a key sends a single scEndScroll
          // after the real release. The key still reaches the bar.
          if (!ke->isAutoRepeat()) notify(scEndScroll);
          break;
        default: break;
      }
      return false;
    }
    case QEvent::Wheel: {
      // inWheel_ stops a wheel event that arrives while the bar is handling one from being handled
      // twice; the nested one goes to normal delivery.
      if (inWheel_) return false;
      inWheel_ = true;
      static_cast<QObject*>(bar_)->event(event);
      inWheel_ = false;
      notify(scEndScroll);
      return true;
    }
    default: return false;
  }
}

void onScroll(QScrollBar* bar, QObject* context, TScrollBarEvents::Handler handler) {
  // The helper's QObject parent is the bar, so it is deleted with the bar and no pointer needs
  // keeping.
  new TScrollBarEvents(bar, context, std::move(handler));
}

namespace {
// Each bar's dragging mark by bar: the reports of a bar's register read it
// at every line, and a property is found by its name. Kept for the life of
// the program (bars may outlive any static), each entry until its bar goes.
QHash<const QAbstractSlider*, int>& dragMarks() {
  static auto* marks = new QHash<const QAbstractSlider*, int>();
  return *marks;
}
}  // namespace

int dragMark(const QAbstractSlider* bar) {
  const QHash<const QAbstractSlider*, int>& marks = dragMarks();
  const auto it = marks.constFind(bar);
  // A bar never given a mark here falls back to its "Tag" property; with no property, toInt gives
  // 0.
  return it != marks.cend() ? it.value() : bar->property("Tag").toInt();
}

void setDragMark(QAbstractSlider* bar, int mark) {
  // The "Tag" property shows the mark as before.
  bar->setProperty("Tag", mark);
  QHash<const QAbstractSlider*, int>& marks = dragMarks();
  // The destroyed connection is made only on a bar's first mark, so later marks add no duplicate
  // connections.
  if (!marks.contains(bar)) QObject::connect(bar, &QObject::destroyed, [bar] { dragMarks().remove(bar); });
  marks.insert(bar, mark);
}

void showOnBar(QAbstractSlider* bar, int64_t value) {
  const QSignalBlocker block(bar);
  // Signals are blocked so valueChanged reaches no handler. Clamping before the int cast keeps
  // large device values in range: 4294967295 on a bar with maximum 1000 shows 1000.
  bar->setValue(static_cast<int>(std::clamp<int64_t>(value, bar->minimum(), bar->maximum())));
}

// ------------------------------------------------------------- radio group

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent,
                         Qt::Orientation orientation, int columns)
    : QGroupBox(caption, parent) {
  group_ = new QButtonGroup(this);
  // Rows come from a ceiling division: 7 items in 3 columns gives (7+2)/3 = 3 rows. Item i goes to
  // row i%3, column i/3, so item 4 sits at row 1, column 1. Horizontal groups use one row, with
  // item i in column i.
  const int rows = orientation == Qt::Horizontal ? 1 : (static_cast<int>(items.size()) + std::max(columns, 1) - 1) / std::max(columns, 1);
  auto* lay = new QGridLayout(this);
  lay->setContentsMargins(6, 2, 6, 2);
  lay->setSpacing(1);
  for (int i = 0; i < items.size(); ++i) {
    auto* rb = new QRadioButton(items[i], this);
    if (orientation == Qt::Horizontal)
      lay->addWidget(rb, 0, i);
    else
      lay->addWidget(rb, i % std::max(rows, 1), i / std::max(rows, 1));
    // Each button's id is its index, so checkedId gives the item index, or -1 when none is
    // checked.
    group_->addButton(rb, i);
    buttons_.push_back(rb);
  }
  // idClicked follows clicks, not setChecked, which keeps selection from code silent.
  connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::itemClicked);
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::setItemIndex(int i) { checkOnly(group_, i); }

QRadioButton* TRadioGroup::button(int i) const {
  if (i < 0 || i >= count()) return nullptr;
  return buttons_[static_cast<size_t>(i)];
}

void checkOnly(QButtonGroup* group, int id) {
  QAbstractButton* target = group->button(id);
  // When the target is already checked, nothing changes and signals stay untouched.
  if (target && target->isChecked()) return;
  const bool exclusive = group->exclusive();
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while states are set. Without this, id -1 could not clear the selection. The previous setting
  // is restored afterwards.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) {
    const QSignalBlocker block(b);
    b->setChecked(b == target);
  }
  group->setExclusive(exclusive);
}

void setPressed(QAbstractButton* b, bool pressed) {
  if (!b) return;
  // setChecked does nothing on a button that is not checkable, so the button is made checkable
  // first.
  if (!b->isCheckable()) b->setCheckable(true);
  if (b->isChecked() == pressed) return;
  const QSignalBlocker block(b);
  b->setChecked(pressed);
}

void setHint(QWidget* w, const QString& hint) {
  if (w && w->toolTip() != hint) w->setToolTip(hint);
}

}  // namespace zelvan::ui
