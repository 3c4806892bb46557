/*
 * Builds the gateway window and keeps it in step with the controller. refresh copies the settings
 * into the fields and the server's clients into the table. apply turns the fields back into
 * settings for the controller, and showStatus reports the listening endpoints and the last error.
 * Client changes are merged through a single-shot timer while the window is visible, and showEvent
 * refreshes everything on each show.
 */
#include "app/remote_access_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "gateway/gateway_controller.h"

namespace zelvan::app {

using gateway::ClientMode;

namespace {
// The combo data holds the mode's integer value, which refresh (through findData), apply and the
// Set mode button convert back to a ClientMode.
void fillModes(QComboBox* box) {
  box->addItem(QStringLiteral("Live: everything"), int(ClientMode::Live));
  box->addItem(QStringLiteral("Safe: Preview side and queries"), int(ClientMode::Safe));
  box->addItem(QStringLiteral("Read: queries only"), int(ClientMode::Read));
}
}  // namespace

TRemoteAccessWindow::TRemoteAccessWindow(gateway::TGatewayController& gateway, QWidget* parent)
    : QWidget(parent, Qt::Window), gateway_(gateway) {
  setWindowTitle(QStringLiteral("Remote access"));
  auto* form = new QFormLayout;
  enable_ = new QCheckBox(QStringLiteral("Let other controllers use the device through this application"));
  enable_->setObjectName(QStringLiteral("RemoteEnable"));
  address_ = new QLineEdit;
  address_->setObjectName(QStringLiteral("RemoteAddress"));
  address_->setToolTip(
      QStringLiteral("127.0.0.1: this computer only; 0.0.0.0 or a LAN address: other machines too"));
  port_ = new QSpinBox;
  port_->setObjectName(QStringLiteral("RemotePort"));
  // Port 0 is excluded, so the text apply builds always carries a port from 1 to 65535.
  port_->setRange(1, 65535);
  mode_ = new QComboBox;
  mode_->setObjectName(QStringLiteral("RemoteMode"));
  fillModes(mode_);
  apply_ = new QPushButton(QStringLiteral("Apply"));
  apply_->setObjectName(QStringLiteral("RemoteApply"));
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("RemoteStatus"));
  status_->setWordWrap(true);
  form->addRow(enable_);
  form->addRow(QStringLiteral("Address"), address_);
  form->addRow(QStringLiteral("Port"), port_);
  form->addRow(QStringLiteral("Mode of new clients"), mode_);

  // Five columns, matching the five cells refreshClients builds per client; selectedClient reads
  // the id from the column-0 item.
  clients_ = new QTableWidget(0, 5);
  clients_->setObjectName(QStringLiteral("RemoteClients"));
  clients_->setHorizontalHeaderLabels({QStringLiteral("Address"), QStringLiteral("Mode"),
                                       QStringLiteral("Commands sent"), QStringLiteral("Refused"),
                                       QStringLiteral("Connected since")});
  clients_->setSelectionBehavior(QAbstractItemView::SelectRows);
  clients_->setSelectionMode(QAbstractItemView::SingleSelection);
  clients_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  clients_->horizontalHeader()->setStretchLastSection(true);
  clients_->verticalHeader()->hide();
  clientMode_ = new QComboBox;
  clientMode_->setObjectName(QStringLiteral("RemoteClientMode"));
  fillModes(clientMode_);
  setMode_ = new QPushButton(QStringLiteral("Set mode"));
  setMode_->setObjectName(QStringLiteral("RemoteSetMode"));
  drop_ = new QPushButton(QStringLiteral("Drop"));
  drop_->setObjectName(QStringLiteral("RemoteDrop"));
  auto* clientButtons = new QHBoxLayout;
  clientButtons->addWidget(clientMode_);
  clientButtons->addWidget(setMode_);
  clientButtons->addStretch();
  clientButtons->addWidget(drop_);

  auto* top = new QVBoxLayout(this);
  top_ = top;
  top->addLayout(form);
  auto* applyRow = new QHBoxLayout;
  applyRow->addWidget(status_, 1);
  applyRow->addWidget(apply_);
  top->addLayout(applyRow);
  top->addWidget(new QLabel(QStringLiteral("Connected clients")));
  top->addWidget(clients_, 1);
  top->addLayout(clientButtons);
  resize(560, 380);

  refreshLater_ = new QTimer(this);
  refreshLater_->setSingleShot(true);
  // With a 250 ms single shot, ten clientsChanged signals within 100 ms lead to one
  // refreshClients, which reads the list as it is when the timer fires.
  refreshLater_->setInterval(250);
  connect(refreshLater_, &QTimer::timeout, this, &TRemoteAccessWindow::refreshClients);
  connect(&gateway_.server(), &gateway::TGatewayServer::clientsChanged, this, [this] {
    // A hidden window ignores the signal; showEvent later calls refresh, which rebuilds the table
    // from the current list.
    if (isVisible() && !refreshLater_->isActive()) refreshLater_->start();
  });
  connect(&gateway_, &gateway::TGatewayController::listeningChanged, this, &TRemoteAccessWindow::showStatus);
  connect(apply_, &QPushButton::clicked, this, &TRemoteAccessWindow::apply);
  connect(drop_, &QPushButton::clicked, this, [this] {
    // selectedClient gives 0 when no row is selected, and 0 is skipped.
    if (const quint64 id = selectedClient()) gateway_.server().dropClient(id);
  });
  connect(setMode_, &QPushButton::clicked, this, [this] {
    if (const quint64 id = selectedClient())
      gateway_.server().setClientMode(id, ClientMode(clientMode_->currentData().toInt()));
  });
  refresh();
}

void TRemoteAccessWindow::addPanel(QWidget* panel) {
  top_->addWidget(panel, 1);
  resize(width(), height() + 300);
}

void TRemoteAccessWindow::showEvent(QShowEvent* event) {
  refresh();
  QWidget::showEvent(event);
}

void TRemoteAccessWindow::refresh() {
  const gateway::Settings& s = gateway_.settings();
  enable_->setChecked(s.enabled);
  address_->setText(s.endpoint.address);
  port_->setValue(s.endpoint.port);
  // findData gives -1 for a mode that is not among the three items, which leaves the combo with no
  // selection.
  mode_->setCurrentIndex(mode_->findData(int(s.endpoint.mode)));
  showStatus();
  refreshClients();
}

void TRemoteAccessWindow::apply() {
  // Starts from the current settings so values this window does not show keep theirs.
  gateway::Settings s = gateway_.settings();
  s.enabled = enable_->isChecked();
  QString why;
  const auto endpoint = gateway::parseEndpoint(
      QStringLiteral("%1:%2").arg(address_->text().trimmed()).arg(port_->value()), &why);
  // On a parse failure nothing is applied, including the checkbox, and the parser's reason in why
  // gives way to a fixed message.
  if (!endpoint) {
    lastError_ = QStringLiteral("The address must be an IPv4 address such as 127.0.0.1 or 0.0.0.0.");
    showStatus();
    return;
  }
  s.endpoint = *endpoint;
  // Set after parsing, so the combo's mode overrides whatever mode the parsed endpoint carries.
  s.endpoint.mode = ClientMode(mode_->currentData().toInt());
  // Cleared first so a successful apply removes an earlier error from the status.
  lastError_.clear();
  if (!gateway_.applySettings(s, &why)) lastError_ = why;
  showStatus();
}

void TRemoteAccessWindow::showStatus() {
  QStringList where;
  for (const gateway::Endpoint& e : gateway_.server().endpoints()) where << gateway::endpointText(e);
  // The text follows what the server listens on, not the checkbox.
  QString text =
      where.isEmpty() ? QStringLiteral("Off.") : QStringLiteral("Listening on %1.").arg(where.join(", "));
  if (gateway_.runEndpointsActive()) text += QStringLiteral(" (from the command line, for this run)");
  if (!lastError_.isEmpty()) text += QLatin1Char(' ') + lastError_;
  status_->setText(text);
}

void TRemoteAccessWindow::refreshClients() {
  // The selected id is read before the rebuild so the same client stays selected while it is still
  // listed; rows are matched by id, not position.
  const quint64 keep = selectedClient();
  const auto list = gateway_.server().clients();
  clients_->setRowCount(int(list.size()));
  int row = 0;
  for (const gateway::ClientInfo& c : list) {
    const QStringList cells{QStringLiteral("%1:%2").arg(c.address).arg(c.port), gateway::modeName(c.mode),
                            QString::number(c.commands), QString::number(c.refused),
                            c.since.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    for (int col = 0; col < cells.size(); ++col) {
      auto* item = new QTableWidgetItem(cells[col]);
      item->setData(Qt::UserRole, c.id);
      clients_->setItem(row, col, item);
    }
    if (c.id == keep) clients_->selectRow(row);
    ++row;
  }
}

quint64 TRemoteAccessWindow::selectedClient() const {
  const auto rows = clients_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return 0;
  const QTableWidgetItem* item = clients_->item(rows.first().row(), 0);
  return item ? item->data(Qt::UserRole).toULongLong() : 0;
}

}  // namespace zelvan::app
