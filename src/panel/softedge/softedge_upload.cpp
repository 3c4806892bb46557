/*
 * Sends a 512-entry blending table to the device one entry at a time through LUTCTRL and LUTDATA.
 * start opens the session and sends entry 0. Each step is driven either by the matching echo
 * passed to echoed or by the repeating timer. A step advances position_ and progress_ and sends
 * the next entry, until a 255 entry or the last position ends the session in finish.
 * connectionLost stops the timer and reports the upload as incomplete.
 */
#include "panel/softedge/softedge_upload.h"

#include <algorithm>

#include "device/zelvan_d.h"

namespace zelvan::softedge {

TSoftEdgeUpload::TSoftEdgeUpload(TZelvan_d& link, QObject* parent) : QObject(parent), link_(link) {
  timer_.setObjectName(QStringLiteral("Timer_send_SE"));
  timer_.setSingleShot(false);
  timer_.setInterval(1000);
  // The timer repeats, so even with no echo at all the upload advances one entry per interval.
  connect(&timer_, &QTimer::timeout, this, [this] { step(true); });
}

void TSoftEdgeUpload::start(const Table& table) {
  // A second start while sending is ignored, so the table in flight cannot be replaced.
  if (sending_) return;
  table_ = table;
  sending_ = true;
  position_ = 0;
  progress_ = 0;
  const auto full = std::find(table_.begin(), table_.end(), uint8_t(255));
  // maximum_ is the index of the first 255. If entry 200 is the first 255, maximum_ is 200, and
  // the 200 steps for entries 0..199 bring the progress up to it.
  maximum_ = full == table_.end() ? kLast : int(full - table_.begin());
  link_.setLUTCTRL(5);
  link_.setLUTCTRL(1);
  link_.setLUTCTRL(3);
  link_.setLUTDATA(table_[0]);
  emit progress(0);
  timer_.start();
}

void TSoftEdgeUpload::echoed(uint32_t value) {
  if (!sending_ || position_ >= kLast) return;
  // An echo of anything but the entry in flight changes nothing.
  if (value != table_[size_t(position_)]) return;
  step(false);
}

void TSoftEdgeUpload::step(bool fromTimer) {
  (void)fromTimer;
  if (!sending_) return;
  if (position_ < kLast) {
    progress_ = std::min(progress_ + 1, maximum_);
    emit progress(progress_);
    timer_.start();  // a fresh second for the next entry
    position_ = std::min(position_ + 1, kLast);
    // If the table holds no 255, the step from position 510 sends entry 511, and the check below
    // ends the session at once without waiting for that entry's echo.
    if (table_[size_t(position_)] == 255)
      position_ = kLast;
    else
      link_.setLUTDATA(table_[size_t(position_)]);
  }
  if (position_ >= kLast) finish();
}

void TSoftEdgeUpload::finish() {
  // LUTCTRL 0 closes the device session before the finished signal reaches the window.
  link_.setLUTCTRL(0);
  timer_.stop();
  sending_ = false;
  emit finished(true);
}

void TSoftEdgeUpload::connectionLost() {
  if (!sending_) return;
  timer_.stop();
  sending_ = false;
  emit finished(false);
}

}  // namespace zelvan::softedge
