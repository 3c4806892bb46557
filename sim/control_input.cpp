#include "sim/control_input.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "sim/sim_hub.h"

namespace zsim {

ControlInput::ControlInput(int fd, SimHub& hub, MessageSink messages, QObject* parent)
    : QObject(parent), m_fd(fd), m_hub(hub), m_messages(std::move(messages)) {}

ControlInput::~ControlInput() = default;

bool ControlInput::start(QString* error) {
  if (m_notifier) return true;
  if (m_fd < 0 || ::fcntl(m_fd, F_GETFL) < 0) {
    if (error) *error = QStringLiteral("control input: descriptor %1 is not open").arg(m_fd);
    return false;
  }
  m_notifier = new QSocketNotifier(static_cast<qintptr>(m_fd), QSocketNotifier::Read, this);
  QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] { readable(); });
  return true;
}

void ControlInput::readable() {
  char buf[kReadSize];
  const ssize_t n = ::read(m_fd, buf, sizeof buf);
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return;
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    stop();
    if (m_messages) m_messages(QStringLiteral("control input: read error, no longer reading: %1").arg(why));
    return;
  }
  const bool end = n == 0;
  // The notifier goes before the hub runs: at end of input the descriptor
  // stays readable and would fire again and again.
  if (end) stop();
  const QStringList messages = m_hub.controlInput(std::string_view(buf, static_cast<size_t>(n)), end);
  if (m_messages)
    for (const QString& m : messages) m_messages(m);
}

void ControlInput::stop() {
  if (!m_notifier) return;
  m_notifier->setEnabled(false);
  // Deleted later: stop() can run inside the notifier's own signal.
  m_notifier->deleteLater();
  m_notifier = nullptr;
}

}  // namespace zsim
