// The cell of a status grid: its tool tip is its text.
#pragma once

#include <QTableWidgetItem>

namespace zelvan::ui {

// A status cell whose tool tip is its text (a cell narrower than its text
// shows it elided; the tip shows it whole). Changing the text is one item
// change, where a text and a tip of their own would be two.
class TTextCell : public QTableWidgetItem {
 public:
  static constexpr int kType = QTableWidgetItem::UserType + 1;
  TTextCell() : QTableWidgetItem(kType) {}
  QVariant data(int role) const override {
    return QTableWidgetItem::data(role == Qt::ToolTipRole ? int(Qt::DisplayRole) : role);
  }
  QTableWidgetItem* clone() const override { return new TTextCell(*this); }
};

}  // namespace zelvan::ui
