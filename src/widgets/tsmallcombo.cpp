/*
 * Builds the selector from a read-only line edit filling the widget, with a small arrow button
 * over its right end; this widget's event filter watches both. Choices come from the own item
 * list, turned into a fresh private menu at each drop-down, or from an assigned menu that other
 * combos may share. A dynamic property on that menu names the combo that opened it last, and the
 * triggered and aboutToShow handlers act only for that owner or the private menu. A choice goes
 * through SetItemIndex, which rewrites the text and notifies only when the index differs, before
 * OnClick and clicked.
 */
#include "widgets/tsmallcombo.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>

#include "widgets/tsmallbitbtn.h"

namespace {

// The combo that opened a shared menu last: it takes the menu's choice and
// its pop-up notification. Kept on the menu so that every combo sharing it
// sees the same owner.
const char* const kOwnerProperty = "zelvanSmallComboOwner";

// An unset property reads as nullptr, so a menu no combo has opened has no owner.
QObject* menuOwner(const QMenu* menu) { return menu->property(kOwnerProperty).value<QObject*>(); }

void setMenuOwner(QMenu* menu, QObject* owner) { menu->setProperty(kOwnerProperty, QVariant::fromValue(owner)); }

// A menu caption as plain text: "&&" stands for "&", a single "&" marks
// the hot key and is not shown.
QString captionText(const QString& caption) {
  // Example: "Save && &Load" gives "Save & Load", and a trailing lone "&" is dropped.
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

}  // namespace

TSmallCombo::TSmallCombo(QWidget* parent) : QWidget(parent) {
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("Edit"));
  edit_->setReadOnly(true);
  // Mouse tracking makes move events arrive without a pressed button, so OnMouseMoveChange follows
  // a hovering mouse.
  edit_->setMouseTracking(true);
  // The filter lets this widget see the children's mouse, focus and key events.
  edit_->installEventFilter(this);

  button_ = new TSmallBitBtn(this);
  button_->setObjectName(QStringLiteral("SmallBitBtn"));
  button_->setMouseTracking(true);
  button_->installEventFilter(this);
  button_->OnOpen = [this] { DropDown(); };

  // Focus given to the combo passes to the edit, whose focus events drive OnEnter and OnExit.
  setFocusProxy(edit_);
  setFocusPolicy(Qt::StrongFocus);
  // The starting font colour is the edit's own text colour, which applyTextColor restores on
  // enabling before any SetFontColor.
  fontColor_ = edit_->palette().color(QPalette::Active, QPalette::Text);
  resize(145, 21);
  layoutChildren();
}

TSmallCombo::~TSmallCombo() {
  // A shared menu outlives the combo, so its owner property is cleared when it still names this
  // widget.
  if (popUpMenu_ && menuOwner(popUpMenu_) == this) setMenuOwner(popUpMenu_, nullptr);
  // The private menu is a child of this widget and goes with it.
}

void TSmallCombo::showText(const QString& text) {
  // A report repeats the choice shown far more often than it changes it: the
  // same text, cursor at its end and nothing selected is what setText would
  // leave, and laying the text out again costs more than the comparison.
  if (edit_->text() == text && edit_->cursorPosition() == text.size() && !edit_->hasSelectedText()) return;
  if (text.isEmpty())
    edit_->clear();
  else
    edit_->setText(text);
}

void TSmallCombo::SetItemIndex(int i) {
  const int before = itemIndex_;
  if (popUpMenu_) {
    const QList<QAction*> actions = popUpMenu_->actions();
    if (i >= 0 && i < actions.size()) {
      itemIndex_ = i;
      // Menu captions carry hot-key markers, which captionText removes before the text is shown.
      showText(captionText(actions[i]->text()));
    } else {
      itemIndex_ = -1;
      showText(QString());
    }
  } else if (i >= 0 && i < ItemCount()) {
    itemIndex_ = i;
    showText(items_[static_cast<size_t>(i)].text);
  } else {
    itemIndex_ = -1;
    showText(QString());
  }
  // Only a different index notifies: choosing item 2 twice fires OnChange once, and clearing an
  // empty choice fires nothing.
  if (itemIndex_ != before) {
    if (OnChange) OnChange(this);
    Q_EMIT changed();
  }
}

void TSmallCombo::AddItem(const QString& text) {
  items_.push_back(Item{text, true, true});
  // Re-applying the current index refreshes the text but never notifies, since the index is
  // unchanged.
  SetItemIndex(itemIndex_);
}

void TSmallCombo::Clear() {
  items_.clear();
  SetItemIndex(-1);
}

QString TSmallCombo::ItemText(int i) const {
  return i >= 0 && i < ItemCount() ? items_[static_cast<size_t>(i)].text : QString();
}

void TSmallCombo::SetItemText(int i, const QString& text) {
  if (i < 0 || i >= ItemCount()) return;
  items_[static_cast<size_t>(i)].text = text;
  // A menu built from the list and still open shows the new text too.
  if (privateMenu_) {
    const QList<QAction*> actions = privateMenu_->actions();
    if (i < actions.size()) {
      QString caption = text;
      // Each "&" is doubled so the action shows the text as typed rather than marking a hot key.
      caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
      actions[i]->setText(caption);
    }
  }
  // With an assigned menu the edit shows an action's caption, not the list, so the edit is left as
  // it is.
  if (!popUpMenu_ && i == itemIndex_) edit_->setText(text);
}

void TSmallCombo::SetItemVisible(int i, bool visible) {
  // The flags are only stored; they take effect in the menu built at the next drop-down.
  if (i >= 0 && i < ItemCount()) items_[static_cast<size_t>(i)].visible = visible;
}

bool TSmallCombo::GetItemVisible(int i) const {
  return i >= 0 && i < ItemCount() && items_[static_cast<size_t>(i)].visible;
}

void TSmallCombo::SetItemEnabled(int i, bool enabled) {
  if (i >= 0 && i < ItemCount()) items_[static_cast<size_t>(i)].enabled = enabled;
}

bool TSmallCombo::GetItemEnabled(int i) const {
  return i >= 0 && i < ItemCount() && items_[static_cast<size_t>(i)].enabled;
}

void TSmallCombo::SetPopUpMenu(QMenu* menu) {
  discardPrivateMenu();
  if (popUpMenu_ != menu) {
    if (popUpMenu_) {
      // Only this combo's connections are cut, so other combos sharing the old menu keep theirs.
      disconnect(popUpMenu_, nullptr, this, nullptr);
      if (menuOwner(popUpMenu_) == this) setMenuOwner(popUpMenu_, nullptr);
    }
    popUpMenu_ = menu;
    if (menu) {
      // Every combo sharing a menu receives each of its signals; menuItemChosen and
      // menuAboutToShow pick out the owner.
      connect(menu, &QMenu::triggered, this, [this, menu](QAction* a) { menuItemChosen(menu, a); });
      connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuAboutToShow(menu); });
    }
  }
  // Item 0 is chosen on every call; for an empty menu, or an empty list after nullptr, that means
  // no choice.
  SetItemIndex(0);
}

QString TSmallCombo::Text() const { return edit_->text(); }

QFont TSmallCombo::Font() const { return edit_->font(); }

void TSmallCombo::SetFont(const QFont& font) { edit_->setFont(font); }

void TSmallCombo::SetFont(const QFont& font, const QColor& fontColor) {
  edit_->setFont(font);
  SetFontColor(fontColor);
}

void TSmallCombo::SetFontColor(const QColor& c) {
  fontColor_ = c;
  applyTextColor();
}

QColor TSmallCombo::Color() const { return edit_->palette().color(QPalette::Active, QPalette::Base); }

void TSmallCombo::SetColor(const QColor& c) {
  // The same colour again changes nothing (reports repeat it often).
  if (colorSet_ && Color() == c) return;
  colorSet_ = true;
  QPalette pal = edit_->palette();
  pal.setColor(QPalette::Base, c);
  edit_->setPalette(pal);
}

void TSmallCombo::SetBorderStyle(TBorderStyle b) {
  borderStyle_ = b;
  edit_->setFrame(b == bsSingle);
  button_->SetFrameWidth(b == bsSingle ? 2 : 1);
  layoutChildren();
}

bool TSmallCombo::DroppedDown() const {
  const QMenu* m = ActiveMenu();
  if (!m || !m->isVisible()) return false;
  // Another combo's open shared menu does not count as this combo dropped down.
  return m == privateMenu_ || menuOwner(m) == this;
}

void TSmallCombo::SetDroppedDown(bool down) {
  if (down) {
    if (!DroppedDown()) DropDown();
  } else if (DroppedDown()) {
    ActiveMenu()->hide();
  }
}

// An assigned menu comes first; each QPointer reads as nullptr once its menu is deleted.
QMenu* TSmallCombo::ActiveMenu() const { return popUpMenu_ ? popUpMenu_.data() : privateMenu_.data(); }

void TSmallCombo::DropDown() {
  QMenu* menu = nullptr;
  if (popUpMenu_) {
    menu = popUpMenu_;
    // The owner is set before popup, so the aboutToShow it raises passes the owner check and the
    // choice comes here.
    setMenuOwner(menu, this);
  } else {
    discardPrivateMenu();
    menu = buildPrivateMenu();
  }
  menu->popup(mapToGlobal(QPoint(0, height())));
}

QMenu* TSmallCombo::buildPrivateMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("SmallComboMenu"));
  // Hidden items still get an action, so action positions equal item positions, which
  // menuItemChosen relies on.
  for (const Item& item : items_) {
    QString caption = item.text;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // shown as typed
    QAction* a = menu->addAction(caption);
    a->setVisible(item.visible);
    a->setEnabled(item.enabled);
  }
  connect(menu, &QMenu::triggered, this, [this, menu](QAction* a) { menuItemChosen(menu, a); });
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuAboutToShow(menu); });
  privateMenu_ = menu;
  return menu;
}

void TSmallCombo::discardPrivateMenu() {
  if (!privateMenu_) return;
  QMenu* m = privateMenu_;
  // The menu is cleared and disconnected before hide, so nothing it emits from here reaches this
  // combo.
  privateMenu_ = nullptr;
  disconnect(m, nullptr, this, nullptr);
  m->hide();
  m->deleteLater();  // may be inside one of its own signals
}

void TSmallCombo::menuAboutToShow(QMenu* menu) {
  if (menu != privateMenu_ && menuOwner(menu) != this) return;
  if (OnDropDown) OnDropDown(this);
  Q_EMIT droppedDown();
}

void TSmallCombo::menuItemChosen(QMenu* menu, QAction* action) {
  const bool isPrivate = menu == privateMenu_;
  // A shared menu counts only while it is still the assigned menu and this combo opened it last.
  if (!isPrivate && (menu != popUpMenu_ || menuOwner(menu) != this)) return;
  // Actions of a submenu reach the menu's signal too; they are no item.
  const int index = static_cast<int>(menu->actions().indexOf(action));
  if (index < 0) return;
  // SetItemIndex runs OnChange before OnClick; the private menu is dropped after the choice.
  SetItemIndex(index);
  if (isPrivate) discardPrivateMenu();
  if (OnClick) OnClick(this);
  Q_EMIT clicked();
}

void TSmallCombo::layoutChildren() {
  const int w = width();
  const int h = height();
  // Below 5 pixels high or 3 wide the children keep their old geometry.
  if (h < 5 || w < 3) return;
  edit_->setGeometry(0, 0, w, h);
  int side = 0;
  if (borderStyle_ == bsSingle) {
    // At 145 x 21 with a single border, side is 17 and the button sits at (126, 2, 17, 17). With
    // no border it is 21 square at (124, 0).
    side = h - 4;
    button_->setGeometry(w - 2 - side, 2, side, side);
  } else {
    side = h;
    button_->setGeometry(w - side, 0, side, side);
  }
  // The edit covers the whole widget, so the button is raised to stay on top.
  button_->raise();
  // Keep the text clear of the button.
  edit_->setTextMargins(0, 0, side, 0);
}

void TSmallCombo::applyTextColor() {
  QPalette pal = edit_->palette();
  // A disabled combo uses the Dark colour of its own palette. Setting it in every group keeps the
  // edit's own disabled colours from overriding it.
  const QColor c = isEnabled() ? fontColor_ : palette().color(QPalette::Active, QPalette::Dark);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) pal.setColor(group, QPalette::Text, c);
  edit_->setPalette(pal);
}

void TSmallCombo::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutChildren();
}

void TSmallCombo::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) applyTextColor();
}

bool TSmallCombo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ || watched == button_) {
    switch (event->type()) {
      case QEvent::MouseMove:
        if (OnMouseMoveChange) {
          auto* me = static_cast<QMouseEvent*>(event);
          // The position is mapped from the child that got the event into the combo's coordinates.
          const QPoint pos = static_cast<QWidget*>(watched)->mapTo(this, me->position().toPoint());
          OnMouseMoveChange(this, me->modifiers(), pos.x(), pos.y());
        }
        break;
      case QEvent::FocusIn:
        if (watched == edit_ && OnEnter) OnEnter(this);
        break;
      case QEvent::FocusOut:
        if (watched == edit_ && OnExit) OnExit(this);
        break;
      case QEvent::KeyPress:
        if (watched == edit_) {
          auto* ke = static_cast<QKeyEvent*>(event);
          // F4 or Alt+Down opens the menu, and the key is consumed so the edit never sees it.
          if (ke->key() == Qt::Key_F4 || (ke->key() == Qt::Key_Down && (ke->modifiers() & Qt::AltModifier))) {
            DropDown();
            return true;
          }
        }
        break;
      default:
        break;
    }
  }
  // All other events pass on unconsumed.
  return QWidget::eventFilter(watched, event);
}
