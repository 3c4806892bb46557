// The upload of a blending table to the device, entry by entry.
//
// The device takes the table through LUTCTRL and LUTDATA: a session opens
// with LUTCTRL 5, 1 and 3, each entry goes as LUTDATA, and LUTCTRL 0 ends
// it. An entry is sent once the device has echoed the previous one, or one
// second after it when the echo does not come; the entries stop at the
// first 255 (the rest of the table is 255 on the device anyway). A lost
// connection stops the upload and says so instead of walking on to a
// false end.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>

class TZelvan_d;

namespace zelvan::softedge {

class TSoftEdgeUpload : public QObject {
  Q_OBJECT

 public:
  using Table = std::array<uint8_t, 512>;
  static constexpr int kLast = 511;

  explicit TSoftEdgeUpload(TZelvan_d& link, QObject* parent = nullptr);

  // Opens the session and sends entry 0; the progress runs up to the first
  // 255 of the table (511 when there is none).
  void start(const Table& table);
  // LUTDATA reported: the next entry goes when the echo is the entry sent.
  void echoed(uint32_t value);
  // The connection dropped: the upload ends unfinished.
  void connectionLost();

  bool sending() const { return sending_; }
  int position() const { return position_; }
  int progressMaximum() const { return maximum_; }
  const Table& table() const { return table_; }
  // The time an entry waits for its echo (1000 ms; tests shorten it).
  void setEchoTimeout(int ms) { timer_.setInterval(ms > 0 ? ms : 1); }
  int echoTimeout() const { return timer_.interval(); }
  QTimer* timer() { return &timer_; }

 Q_SIGNALS:
  // Progress within 0..progressMaximum().
  void progress(int value);
  // The upload ended: completely, or cut short by a lost connection.
  void finished(bool complete);

 private:
  void step(bool fromTimer);
  void finish();

  TZelvan_d& link_;
  QTimer timer_;
  Table table_{};
  bool sending_ = false;
  int position_ = 0;
  int maximum_ = 0;
  int progress_ = 0;
};

}  // namespace zelvan::softedge
