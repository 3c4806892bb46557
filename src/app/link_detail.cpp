/*
 * Places a plain-text label beside the connection label, in the same parent, and rewrites its text
 * and tooltip on each link status change. An event filter on the connection label calls follow
 * whenever the connection label is reparented, moved, resized, shown or hidden. When it returns to
 * where it was made, home_ and homeAbove_ restore its stacking place.
 */
#include "app/link_detail.h"

#include <QEvent>
#include <QLabel>

#include "device/zelvan_d.h"

namespace zelvan::app {

namespace {
constexpr int kGap = 4;
constexpr int kWidth = 430;
}  // namespace

TLinkDetail::TLinkDetail(QLabel& connection, TZelvan_d& link)
    : QObject(&connection), connection_(connection), link_(link) {
  label_ = new QLabel(connection.parentWidget());
  label_->setObjectName(QStringLiteral("LinkDetail"));
  label_->setTextFormat(Qt::PlainText);
  home_ = connection.parentWidget();
  connection_.installEventFilter(this);
  connect(&link_, &TZelvan_d::linkStatusChanged, this, &TLinkDetail::refresh);
  follow();
  refresh();
}

void TLinkDetail::refresh() {
  const QString text = link_.LinkStatus().text();
  label_->setText(text);
  label_->setToolTip(text);
}

void TLinkDetail::follow() {
  QWidget* parent = connection_.parentWidget();
  if (label_->parentWidget() != parent) {
    // Records the first widget that follows the label among home's children. On return, stackUnder
    // puts the label back beneath that widget. Away from home, the label is raised above its new
    // siblings instead.
    if (label_->parentWidget() == home_) {
      // Leaving home: remember the sibling above it.
      const QObjectList& siblings = home_->children();
      homeAbove_ = nullptr;
      for (qsizetype i = siblings.indexOf(label_) + 1; i < siblings.size() && !homeAbove_; ++i)
        homeAbove_ = qobject_cast<QWidget*>(siblings[i]);
    }
    label_->setParent(parent);
    if (parent == home_ && homeAbove_ && homeAbove_->parentWidget() == home_)
      label_->stackUnder(homeAbove_);
    else if (parent != home_)
      label_->raise();
  }
  const QRect r = connection_.geometry();
  // Example: a connection label at x 10 and width 100 has right() 109, so the detail starts at x
  // 114 and is 430 wide.
  label_->setGeometry(r.right() + 1 + kGap, r.top(), kWidth, r.height());
  label_->setVisible(connection_.isVisibleTo(parent));
}

bool TLinkDetail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &connection_) {
    switch (event->type()) {
      case QEvent::ParentChange:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide: follow(); break;
      default: break;
    }
  }
  // Events are only observed, never consumed.
  return QObject::eventFilter(watched, event);
}

}  // namespace zelvan::app
