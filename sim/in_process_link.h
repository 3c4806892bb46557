// InProcessLink: a link transport whose device is a SimDevice in the same
// process. What the link sends is parsed and executed by the device at
// once; its reports reach the link from the event loop (one turn later,
// never from inside the link's own send), with CR LF as on the wire. No
// socket, port or timing margin is involved: tests and tools get a device
// that answers as fast as the event loop turns.
//
// The device's clock follows a real one (scaled like the simulator's
// --time-scale through the scheduler), so input settles, takes and memory
// stores happen as they do on the wire; advanceClock() steps it by hand.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>

#include "device/link_transport.h"
#include "sim/sim_device.h"

namespace zsim {

class InProcessLink : public TLinkTransport {
 public:
  explicit InProcessLink(const SimConfig& config = {}, QObject* parent = nullptr);
  ~InProcessLink() override;

  void open() override;
  void close() override;
  bool isOpen() const override { return m_open; }
  void send(const QByteArray& bytes) override;
  QString label() const override { return QStringLiteral("in-process"); }

  SimDevice& device() { return m_device; }
  // Runs the device's clock forward by ms (beyond the real time passed).
  void advanceClock(int64_t ms);
  // Bytes the device has sent since the last delivery and not yet handed
  // to the link.
  qsizetype undelivered() const { return m_out.size(); }

 private:
  void catchUp();
  void arm();
  void deliver();

  SimDevice m_device;
  bool m_open = false;
  QByteArray m_out;
  bool m_deliveryPosted = false;
  QElapsedTimer m_clock;
  int64_t m_offset = 0;  // device time added by advanceClock
  QTimer m_wake;         // the device's next task
};

}  // namespace zsim
