// The control surfaces' part of the "Remote access..." window: OSC,
// WebSocket (with its access token) and TSL tally turned on for good (the
// settings file) with the address, port and client mode of each, and the
// list of OSC subscribers and WebSocket clients.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace zelvan::control {
class TControlController;
}

namespace zelvan::app {

class TControlAccessPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TControlAccessPanel(control::TControlController& controls, QWidget* parent = nullptr);

  void apply();
  void refresh();

 private:
  struct Surface {
    QCheckBox* enable = nullptr;
    QLineEdit* address = nullptr;
    QSpinBox* port = nullptr;
    QComboBox* mode = nullptr;
  };
  Surface makeSurface(const QString& name, const QString& caption);
  void showStatus();
  void refreshClients();

  control::TControlController& controls_;
  Surface osc_, ws_;
  QLineEdit* token_ = nullptr;
  QCheckBox* tslEnable_ = nullptr;
  QLineEdit* tslTargets_ = nullptr;
  QPushButton* apply_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* clients_ = nullptr;
  QTimer* refreshLater_ = nullptr;
  QString lastError_;
};

}  // namespace zelvan::app
