// "Remote access...": the gateway's window. It turns the gateway on for good
// (its settings file) with the address, port and client mode it listens
// with, and lists the connected clients (address, mode, commands sent,
// connected since) with buttons to change a client's mode or drop it.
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
class QVBoxLayout;

namespace zelvan::gateway {
class TGatewayController;
}

namespace zelvan::app {

class TRemoteAccessWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TRemoteAccessWindow(gateway::TGatewayController& gateway, QWidget* parent = nullptr);

  // Writes the fields into the settings and restarts the gateway with them.
  void apply();
  // Fills the fields from the settings and the list from the clients.
  void refresh();
  // Adds another remote surface's panel below the gateway's.
  void addPanel(QWidget* panel);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refreshClients();
  void showStatus();
  quint64 selectedClient() const;

  gateway::TGatewayController& gateway_;
  QCheckBox* enable_ = nullptr;
  QLineEdit* address_ = nullptr;
  QSpinBox* port_ = nullptr;
  QComboBox* mode_ = nullptr;
  QPushButton* apply_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* clients_ = nullptr;
  QComboBox* clientMode_ = nullptr;
  QPushButton* setMode_ = nullptr;
  QPushButton* drop_ = nullptr;
  // Clients' counters change often: the list follows at most 4 times a second.
  QTimer* refreshLater_ = nullptr;
  QString lastError_;
  QVBoxLayout* top_ = nullptr;
};

}  // namespace zelvan::app
