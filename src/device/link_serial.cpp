#include "device/link_serial.h"

#include <QSerialPort>

#include "device/comports.h"

TSerialTransport::TSerialTransport(QObject* parent) : TLinkTransport(parent), m_port(new QSerialPort(this)) {
  connect(m_port, &QSerialPort::readyRead, this, &TSerialTransport::readPending);
  // The port vanished: it will never read again (its read notifications
  // are off), so it is handed to the link to close.
  connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
    if (e == QSerialPort::ResourceError && m_port->isOpen()) {
      m_problem = QStringLiteral("device unplugged");
      failed(m_port->errorString());
    }
  });
}

bool TSerialTransport::isOpen() const { return m_port->isOpen(); }

void TSerialTransport::open() {
  if (m_name.isEmpty() || m_port->isOpen()) return;
  m_port->setPortName(zelvan::resolveComPort(m_name));
  // A port that is missing or in use simply stays closed.
  if (!m_port->open(QIODevice::ReadWrite)) {
    switch (m_port->error()) {
      case QSerialPort::PermissionError:
      case QSerialPort::OpenError: m_problem = QStringLiteral("port busy"); break;
      case QSerialPort::DeviceNotFoundError: m_problem = QStringLiteral("device unplugged"); break;
      default: m_problem = m_port->errorString(); break;
    }
    return;
  }
  m_problem.clear();
  m_port->setBaudRate(QSerialPort::Baud9600);
  m_port->setDataBits(QSerialPort::Data8);
  m_port->setParity(QSerialPort::NoParity);
  m_port->setStopBits(QSerialPort::OneStop);
  m_port->setFlowControl(QSerialPort::NoFlowControl);
  m_port->clear(QSerialPort::AllDirections);
  // Some ports (pseudo-terminals) have no modem lines; that is no failure.
  m_port->setDataTerminalReady(false);
  m_port->setRequestToSend(false);
  m_port->clearError();
}

void TSerialTransport::close() {
  if (m_port->isOpen()) m_port->close();
}

void TSerialTransport::send(const QByteArray& bytes) {
  if (m_port->isOpen()) m_port->write(bytes);
}

void TSerialTransport::readPending() {
  // Always drained, so nothing piles up while another transport is selected.
  const QByteArray data = m_port->readAll();
  if (!data.isEmpty()) received(data.constData(), data.size());
}

qint64 TSerialTransport::pendingBytes() const { return m_port->bytesToWrite(); }
