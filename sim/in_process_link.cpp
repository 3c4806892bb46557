/*
 * Connects a link transport to a SimDevice it owns. Sent bytes reach the device only after its
 * scheduler has been brought up to real elapsed time plus the advanceClock offset. The device's
 * reply lines collect in m_out, and one queued deliver call hands over each batch. After each
 * step, arm restarts a single-shot timer for the scheduler's next task, so timed device work runs
 * with no traffic.
 */
#include "sim/in_process_link.h"

#include <QMetaObject>
#include <algorithm>

namespace zsim {

InProcessLink::InProcessLink(const SimConfig& config, QObject* parent) : TLinkTransport(parent), m_device(config) {
  m_device.setReplySink([this](const std::string& line) {
    // A closed link hears nothing, as a closed socket would.
    if (!m_open) return;
    m_out.append(line.data(), static_cast<qsizetype>(line.size()));
    m_out.append("\r\n", 2);
    if (!m_deliveryPosted) {
      m_deliveryPosted = true;
      QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }
  });
  m_wake.setSingleShot(true);
  m_wake.setTimerType(Qt::PreciseTimer);
  connect(&m_wake, &QTimer::timeout, this, [this] {
    catchUp();
    arm();
  });
  m_clock.start();
}

// Clears the sink so that the device, which is destroyed after this body runs, cannot call back
// into the link.
InProcessLink::~InProcessLink() { m_device.setReplySink(nullptr); }

void InProcessLink::open() {
  m_open = true;
  m_problem.clear();
  arm();
}

void InProcessLink::close() {
  m_open = false;
  // A delivery that is already posted then finds m_out empty and hands over nothing.
  m_out.clear();
  m_wake.stop();
}

void InProcessLink::send(const QByteArray& bytes) {
  if (!m_open) return;
  catchUp();
  m_device.receive(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  arm();
}

void InProcessLink::advanceClock(int64_t ms) {
  m_offset += std::max<int64_t>(ms, 0);
  catchUp();
  arm();
}

void InProcessLink::catchUp() { m_device.scheduler().advanceTo(m_clock.elapsed() + m_offset); }

void InProcessLink::arm() {
  const int64_t next = m_device.scheduler().untilNext();
  if (!m_open || next < 0) {
    m_wake.stop();
    return;
  }
  // The delay is capped at 2^30 ms so that it fits the int QTimer takes.
  m_wake.start(static_cast<int>(std::min<int64_t>(next, 1 << 30)));
}

void InProcessLink::deliver() {
  m_deliveryPosted = false;
  // The link may send (and so add to m_out) while it handles these bytes:
  // they go out at the next turn.
  const QByteArray bytes = std::exchange(m_out, QByteArray());
  if (!bytes.isEmpty()) received(bytes.constData(), bytes.size());
}

}  // namespace zsim
