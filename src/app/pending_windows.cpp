/*
 * Builds hidden top-level placeholder windows, each using its class name as object name. The
 * embedded soft-edge window also builds its effect chooser menu, whose items the shell finds by
 * object name.
 */
#include "app/pending_windows.h"

#include <QAction>
#include <QMenu>

TPendingWindow::TPendingWindow(const char* className, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(QLatin1String(className));
  setWindowTitle(title);
}

TForm_Embedded_Softedge::TForm_Embedded_Softedge(QWidget* parent)
    : TPendingWindow("TForm_Embedded_Softedge", QStringLiteral("Zelvan remote control     (Embedded Softedge)"),
                     parent) {
  PopupMenu_effect = new QMenu(this);
  PopupMenu_effect->setObjectName(QStringLiteral("PopupMenu_effect"));
  // The title item is disabled so it cannot be chosen; the two choices carry their effect kind in
  // data() for whoever handles the triggered action.
  QAction* title = PopupMenu_effect->addAction(QStringLiteral("Key effect n°...."));
  title->setObjectName(QStringLiteral("menuitem_Effect"));
  title->setEnabled(false);
  PopupMenu_effect->addSeparator();
  QAction* pip = PopupMenu_effect->addAction(QStringLiteral("PiP"));
  pip->setObjectName(QStringLiteral("menuitem_PIP"));
  pip->setData(4);
  QAction* dpip = PopupMenu_effect->addAction(QStringLiteral("Double PiP"));
  dpip->setObjectName(QStringLiteral("menuitem_DoublePIP"));
  dpip->setData(14);
}
