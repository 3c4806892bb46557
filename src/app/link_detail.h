// The detail line beside the connection label: what the device link is
// doing and why ("Searching serial COM3: device unplugged", "Ready on TCP
// 10.0.0.5:10500, last report 6 s ago"). It follows the connection label
// wherever the operating modes move it (the Matrix window, the embedded
// soft-edge window) and back.
#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class TZelvan_d;

namespace zelvan::app {

class TLinkDetail : public QObject {
  Q_OBJECT

 public:
  TLinkDetail(QLabel& connection, TZelvan_d& link);

  QLabel* label() const { return label_; }
  // Shows the link's current state.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Beside the connection label, in the same parent.
  void follow();

  QLabel& connection_;
  TZelvan_d& link_;
  QLabel* label_ = nullptr;
  // Where it was made, and the sibling it lay under there, so it comes back
  // to the same place among its siblings.
  QPointer<QWidget> home_;
  QPointer<QWidget> homeAbove_;
};

}  // namespace zelvan::app
