// A picture of windows' widget trees and lists, to show that panels moved
// to other windows come back exactly: every widget's parent, place among
// its siblings, geometry and hidden flag, and every list's selection.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "widgets/tsmallcombo.h"

namespace test_support {

struct WidgetPlace {
  QWidget* parent = nullptr;
  int index = -1;  // among the parent's child widgets
  QRect geometry;
  bool hidden = false;
  bool operator==(const WidgetPlace&) const = default;
};

struct WidgetTree {
  std::map<QWidget*, WidgetPlace> places;
  std::map<QWidget*, int> selections;  // QComboBox and TSmallCombo
  bool operator==(const WidgetTree&) const = default;
};

inline QString widgetPath(const QWidget* w) {
  QString path;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    const QString n = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
    path = path.isEmpty() ? n : n + QLatin1Char('/') + path;
  }
  return path;
}

inline int childWidgetIndex(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent) return -1;
  // A tab sheet's place is its tab, not its stacking among the sheets.
  if (auto* tabs = parent->parentWidget() ? qobject_cast<const QTabWidget*>(parent->parentWidget()) : nullptr)
    if (tabs->indexOf(const_cast<QWidget*>(w)) >= 0) return tabs->indexOf(const_cast<QWidget*>(w));
  int i = 0;
  // Windows (menus, dialogs) parented here are not part of the layout.
  for (const QObject* o : parent->children()) {
    if (o == w) return i;
    if (o->isWidgetType() && !static_cast<const QWidget*>(o)->isWindow()) ++i;
  }
  return -1;
}

// Shows every page of every tab widget of the windows once, as the
// operator visiting them does: a page never shown has no geometry yet.
inline void visitEveryPage(const std::vector<QWidget*>& roots) {
  for (QWidget* r : roots)
    for (QTabWidget* tabs : r->findChildren<QTabWidget*>()) {
      const int current = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) tabs->setCurrentIndex(i);
      tabs->setCurrentIndex(current);
    }
}

// Lays out every pending layout, so that geometries are the layouts' own.
inline void settleLayouts(const std::vector<QWidget*>& roots) {
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* r : roots)
      for (QLayout* l : r->findChildren<QLayout*>()) l->activate();
  }
}

inline WidgetTree takeWidgetTree(const std::vector<QWidget*>& roots) {
  settleLayouts(roots);
  WidgetTree t;
  for (QWidget* r : roots) {
    std::vector<QWidget*> all{r};
    for (QWidget* w : r->findChildren<QWidget*>()) all.push_back(w);
    for (QWidget* w : all) {
      // Pop-up menus and the like are not part of the window's layout; a
      // tab bar's scroll arrows are the tab bar's own business.
      if (w != r && w->isWindow()) continue;
      if (w->parentWidget() && qobject_cast<const QTabBar*>(w->parentWidget())) continue;
      t.places[w] = WidgetPlace{w->parentWidget(), childWidgetIndex(w), w->geometry(), w->isHidden()};
      if (auto* c = qobject_cast<QComboBox*>(w)) t.selections[w] = c->currentIndex();
      if (auto* c = qobject_cast<TSmallCombo*>(w)) t.selections[w] = c->ItemIndex();
    }
  }
  return t;
}

// The differences between two pictures, one line each (empty when equal).
inline std::string widgetTreeDifferences(const WidgetTree& before, const WidgetTree& after, size_t limit = 20) {
  std::vector<std::string> lines;
  auto show = [](const WidgetPlace& p) {
    return QStringLiteral("%1 #%2 (%3,%4 %5x%6)%7")
        .arg(p.parent ? widgetPath(p.parent) : QStringLiteral("none"))
        .arg(p.index)
        .arg(p.geometry.x())
        .arg(p.geometry.y())
        .arg(p.geometry.width())
        .arg(p.geometry.height())
        .arg(p.hidden ? QStringLiteral(" hidden") : QString())
        .toStdString();
  };
  for (const auto& [w, p] : before.places) {
    const auto it = after.places.find(w);
    if (it == after.places.end())
      lines.push_back(widgetPath(w).toStdString() + ": gone");
    else if (!(it->second == p))
      lines.push_back(widgetPath(w).toStdString() + ": " + show(p) + " -> " + show(it->second));
  }
  for (const auto& [w, p] : after.places)
    if (!before.places.count(w)) lines.push_back(widgetPath(w).toStdString() + ": new");
  for (const auto& [w, s] : before.selections) {
    const auto it = after.selections.find(w);
    if (it != after.selections.end() && it->second != s)
      lines.push_back(widgetPath(w).toStdString() + ": selection " + std::to_string(s) + " -> " +
                      std::to_string(it->second));
  }
  std::string out;
  for (size_t i = 0; i < lines.size() && i < limit; ++i) out += lines[i] + "\n";
  if (lines.size() > limit) out += "... " + std::to_string(lines.size() - limit) + " more\n";
  return out;
}

}  // namespace test_support
