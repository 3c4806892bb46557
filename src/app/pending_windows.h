// Placeholder windows of features that are built later: the embedded
// soft-edge window. It is a real window with its class name as object name,
// created hidden at start-up like the finished ones, and carries only the
// controls the application shell itself addresses by name (the soft-edge
// chooser items). The feature that builds a window replaces its class here.
#pragma once

#include <QWidget>

class QMenu;

// Base of the placeholders: a top-level window named after its class.
class TPendingWindow : public QWidget {
  Q_OBJECT
 public:
  TPendingWindow(const char* className, const QString& title, QWidget* parent = nullptr);
};

// Embedded soft-edge window: its own effect chooser `PopupMenu_effect` with
// menuitem_Effect (title), menuitem_PIP ("PiP", kind 4) and
// menuitem_DoublePIP ("Double PiP", kind 14).
class TForm_Embedded_Softedge : public TPendingWindow {
  Q_OBJECT
 public:
  explicit TForm_Embedded_Softedge(QWidget* parent = nullptr);
  QMenu* PopupMenu_effect = nullptr;
};
