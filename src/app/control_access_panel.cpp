/*
 * Builds the control-surface rows, the access-token and TSL fields, an Apply button with a status
 * line and a table of connected clients, all filled from the controller's settings. refresh()
 * copies the settings into the widgets. apply() reads them back into a copy and hands it to
 * applySettings. showStatus() describes what the controller's servers actually report, so the
 * status line can differ from the widgets until Apply succeeds. lastError_ carries apply()'s
 * failure into every later showStatus() until the next successful validation, and client changes
 * reach the table through a 250 ms single-shot timer.
 */
#include "app/control_access_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "control/control_controller.h"

namespace zelvan::app {

using gateway::ClientMode;

TControlAccessPanel::TControlAccessPanel(control::TControlController& controls, QWidget* parent)
    : QWidget(parent), controls_(controls) {
  auto* grid = new QGridLayout;
  // Captures the grid by reference and puts a surface's four widgets in columns 0..3 of one row;
  // row 0 holds the column headings.
  auto addSurface = [&](Surface& s, const QString& name, const QString& caption, int row) {
    s = makeSurface(name, caption);
    grid->addWidget(s.enable, row, 0);
    grid->addWidget(s.address, row, 1);
    grid->addWidget(s.port, row, 2);
    grid->addWidget(s.mode, row, 3);
  };
  grid->addWidget(new QLabel(QStringLiteral("Address")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Port")), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Mode")), 0, 3);
  // Row 1 is OSC and row 2 is WebSocket; the names give object names such as "ControlOscEnable"
  // and "ControlWebSocketPort".
  addSurface(osc_, QStringLiteral("Osc"), QStringLiteral("OSC (UDP)"), 1);
  addSurface(ws_, QStringLiteral("WebSocket"), QStringLiteral("WebSocket (JSON)"), 2);
  token_ = new QLineEdit;
  token_->setObjectName(QStringLiteral("ControlWebSocketToken"));
  token_->setPlaceholderText(QStringLiteral("none"));
  token_->setMaxLength(128);
  grid->addWidget(new QLabel(QStringLiteral("WebSocket access token")), 3, 0);
  // The token and TSL text fields span columns 1 to 3, under the address, port and mode columns.
  grid->addWidget(token_, 3, 1, 1, 3);
  tslEnable_ = new QCheckBox(QStringLiteral("TSL tally to"));
  tslEnable_->setObjectName(QStringLiteral("ControlTslEnable"));
  tslTargets_ = new QLineEdit;
  tslTargets_->setObjectName(QStringLiteral("ControlTslTargets"));
  tslTargets_->setPlaceholderText(QStringLiteral("HOST:PORT, HOST:PORT ..."));
  grid->addWidget(tslEnable_, 4, 0);
  grid->addWidget(tslTargets_, 4, 1, 1, 3);

  apply_ = new QPushButton(QStringLiteral("Apply"));
  apply_->setObjectName(QStringLiteral("ControlApply"));
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("ControlStatus"));
  status_->setWordWrap(true);
  // Starts with no rows; the four columns match the four strings refreshClients builds for each
  // client.
  clients_ = new QTableWidget(0, 4);
  clients_->setObjectName(QStringLiteral("ControlClients"));
  clients_->setHorizontalHeaderLabels(
      {QStringLiteral("Surface"), QStringLiteral("Address"), QStringLiteral("Mode"), QStringLiteral("Feedback")});
  clients_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  clients_->horizontalHeader()->setStretchLastSection(true);
  clients_->verticalHeader()->hide();

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(new QLabel(QStringLiteral("Control surfaces: named actions and feedback")));
  top->addLayout(grid);
  auto* applyRow = new QHBoxLayout;
  applyRow->addWidget(status_, 1);
  applyRow->addWidget(apply_);
  top->addLayout(applyRow);
  top->addWidget(clients_, 1);

  // Coalesces bursts of subscriber or client changes: any number of signals within 250 ms end in
  // one refreshClients call.
  refreshLater_ = new QTimer(this);
  refreshLater_->setSingleShot(true);
  refreshLater_->setInterval(250);
  connect(refreshLater_, &QTimer::timeout, this, &TControlAccessPanel::refreshClients);
  auto later = [this] {
    // Starts only when idle, so later signals in a burst do not push the deadline back; restarting
    // on each one could postpone the refresh for as long as changes keep arriving.
    if (!refreshLater_->isActive()) refreshLater_->start();
  };
  connect(&controls_.osc(), &control::TOscServer::subscribersChanged, this, later);
  connect(&controls_.websocket(), &control::TWebSocketServer::clientsChanged, this, later);
  // Listening changes update the status line at once, without the timer.
  connect(&controls_, &control::TControlController::listeningChanged, this, &TControlAccessPanel::showStatus);
  connect(apply_, &QPushButton::clicked, this, &TControlAccessPanel::apply);
  // Fills every widget from the settings before the panel is first shown.
  refresh();
}

// The mode combo keeps each ClientMode as integer item data, which refresh() looks up with
// findData and apply() reads with currentData.
TControlAccessPanel::Surface TControlAccessPanel::makeSurface(const QString& name, const QString& caption) {
  Surface s;
  s.enable = new QCheckBox(caption);
  s.enable->setObjectName(QStringLiteral("Control%1Enable").arg(name));
  s.address = new QLineEdit;
  s.address->setObjectName(QStringLiteral("Control%1Address").arg(name));
  s.address->setToolTip(QStringLiteral("127.0.0.1: this computer only; 0.0.0.0 or a LAN address: other machines too"));
  s.port = new QSpinBox;
  s.port->setObjectName(QStringLiteral("Control%1Port").arg(name));
  // The spin box clamps any value set on it to 1..65535, so refresh() cannot show a port of 0.
  s.port->setRange(1, 65535);
  s.mode = new QComboBox;
  s.mode->setObjectName(QStringLiteral("Control%1Mode").arg(name));
  s.mode->addItem(QStringLiteral("Live"), int(ClientMode::Live));
  s.mode->addItem(QStringLiteral("Safe"), int(ClientMode::Safe));
  s.mode->addItem(QStringLiteral("Read"), int(ClientMode::Read));
  return s;
}

// Overwrites every field from the stored settings, discarding edits not yet applied; lastError_ is
// left as it was.
void TControlAccessPanel::refresh() {
  const control::Settings& s = controls_.settings();
  auto fill = [](Surface& f, bool on, const gateway::Endpoint& e) {
    f.enable->setChecked(on);
    f.address->setText(e.address);
    f.port->setValue(e.port);
    // findData gives -1 for a mode not among the three items, which leaves the combo with no
    // selection.
    f.mode->setCurrentIndex(f.mode->findData(int(e.mode)));
  };
  fill(osc_, s.oscEnabled, s.osc);
  fill(ws_, s.wsEnabled, s.ws);
  token_->setText(s.wsToken);
  tslEnable_->setChecked(s.tslEnabled);
  QStringList targets;
  // Joins destinations as "HOST:PORT, HOST:PORT", the same form apply() splits on commas.
  for (const gateway::Endpoint& d : s.tsl) targets << QStringLiteral("%1:%2").arg(d.address).arg(d.port);
  tslTargets_->setText(targets.join(QStringLiteral(", ")));
  showStatus();
  refreshClients();
}

// Works on a copy of the current settings, so fields this panel does not show keep their values.
// Validation is all or nothing: the first bad field sets lastError_ and returns before
// applySettings is called.
void TControlAccessPanel::apply() {
  control::Settings s = controls_.settings();
  QString why;
  auto read = [&](const Surface& f, bool& on, gateway::Endpoint& e) {
    const auto p = gateway::parseEndpoint(QStringLiteral("%1:%2").arg(f.address->text().trimmed()).arg(f.port->value()), &why);
    if (!p) return false;
    on = f.enable->isChecked();
    e = *p;
    e.mode = ClientMode(f.mode->currentData().toInt());
    return true;
  };
  // Short-circuits, so a bad OSC address leaves the WebSocket row unread; the parser's own reason
  // in `why` is not shown.
  if (!read(osc_, s.oscEnabled, s.osc) || !read(ws_, s.wsEnabled, s.ws)) {
    lastError_ = QStringLiteral("An address must be an IPv4 address such as 127.0.0.1 or 0.0.0.0.");
    showStatus();
    return;
  }
  s.wsToken = token_->text().trimmed();
  s.tslEnabled = tslEnable_->isChecked();
  s.tsl.clear();
  // SkipEmptyParts makes empty text, or a stray comma, yield no destination instead of an error.
  for (const QString& t : tslTargets_->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const auto d = control::parseTslDestination(t.trimmed(), &why);
    if (!d) {
      lastError_ = QStringLiteral("A TSL destination must be HOST:PORT, HOST an IPv4 address.");
      showStatus();
      return;
    }
    s.tsl << *d;
  }
  // Cleared before applying so a previous error disappears on success; on failure the controller's
  // reason replaces it.
  lastError_.clear();
  if (!controls_.applySettings(s, &why)) lastError_ = why;
  showStatus();
}

void TControlAccessPanel::showStatus() {
  QStringList on;
  for (const gateway::Endpoint& e : controls_.osc().endpoints()) on << QStringLiteral("OSC on %1").arg(gateway::endpointText(e));
  for (const gateway::Endpoint& e : controls_.websocket().endpoints())
    on << QStringLiteral("WebSocket on %1").arg(gateway::endpointText(e));
  for (const gateway::Endpoint& e : controls_.tsl().destinations())
    on << QStringLiteral("TSL to %1:%2").arg(e.address).arg(e.port);
  QString text = on.isEmpty() ? QStringLiteral("Off.") : on.join(QStringLiteral("; ")) + QLatin1Char('.');
  // Marks when the command line's run options are in force for this run.
  if (controls_.runOptionsActive()) text += QStringLiteral(" (from the command line, for this run)");
  if (!lastError_.isEmpty()) text += QLatin1Char(' ') + lastError_;
  status_->setText(text);
}

// Rebuilds the whole table each time; OSC subscribers leave the Mode column empty.
void TControlAccessPanel::refreshClients() {
  QList<QStringList> rows;
  for (const control::OscSubscriber& s : controls_.osc().subscribers())
    rows << QStringList{QStringLiteral("OSC"), QStringLiteral("%1:%2").arg(s.address.toString()).arg(s.port),
                        QString(), QStringLiteral("subscribed")};
  for (const control::WsClientInfo& c : controls_.websocket().clients())
    rows << QStringList{QStringLiteral("WebSocket"), QStringLiteral("%1:%2").arg(c.address).arg(c.port),
                        gateway::modeName(c.mode), c.subscribed ? QStringLiteral("subscribed") : QStringLiteral("-")};
  // setRowCount drops surplus rows, and setItem replaces the item in each cell with a new one.
  clients_->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int col = 0; col < 4; ++col) clients_->setItem(r, col, new QTableWidgetItem(rows[r][col]));
}

}  // namespace zelvan::app
