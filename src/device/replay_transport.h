// TReplayTransport: a link transport that plays a wire transcript (the
// file --wire-log writes) back into the application, so that a session
// recorded in the field can be watched again on a desk without the device.
//
// The lines the device sent are delivered at their recorded times relative
// to the first event of the transcript; the clock starts with the link's
// first command. The commands the link's supervisor sends on its own clock
// (the identity query "?" and the full-state request "#") keep the replay
// in step: playback waits at a recorded one until the application has sent
// the same (at most kStepWaitMs), and times the lines after it from that
// moment, so the recorded answers follow the application's own queries as
// they followed the recorded ones. Other recorded commands (the operator's)
// are passed over. As fast as possible, the lines go out in batches, one
// batch per turn of the event loop, and nothing waits. What the application
// sends is not sent anywhere: it is only counted and compared.
//
// The file is read one line at a time as playback reaches it; lines that
// are not events are skipped and counted (problem() names the first), a
// silence longer than kMaxGapMs is played as kMaxGapMs, and no turn of the
// event loop handles more than kBatchLines lines.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>

#include "device/link_transport.h"
#include "device/transcript_reader.h"

namespace zelvan {

class TReplayTransport : public TLinkTransport {
 public:
  static constexpr int64_t kMaxGapMs = 60000;
  static constexpr int kBatchLines = 256;
  // How long playback waits at a recorded supervisor command for the
  // application to send it (a poll period of the device).
  static constexpr int64_t kStepWaitMs = 2000;
  // The application's commands kept for comparison, and for how long.
  static constexpr size_t kKeptCommands = 16;

  explicit TReplayTransport(const QString& path, QObject* parent = nullptr);

  // Deliver every recorded line as soon as possible instead of at its time.
  void setAsFastAsPossible(bool on) { m_fast = on; }

  // Opening starts the transcript from its beginning (the clock waits for
  // the link's first command); it fails, with problem() saying why, when
  // the file cannot be read.
  void open() override;
  void close() override;
  bool isOpen() const override { return m_open; }
  void send(const QByteArray& bytes) override;
  QString label() const override { return m_label; }

  bool finished() const { return m_finished; }
  int64_t linesDelivered() const { return m_delivered; }
  int64_t commandsIgnored() const { return m_ignored; }
  int64_t linesSkipped() const { return m_reader.skipped(); }
  // How the playback ended, for the operator: lines delivered, lines skipped
  // and the first fault.
  QString summary() const;

  // The last recorded line has been delivered.
  std::function<void()> onFinished;

 private:
  void start();
  void play();
  bool readAhead();
  // Whether the pending recorded command has been answered by one of the
  // application's (playback then goes on from when it was sent).
  bool matchCommand();
  void finish();

  QString m_path;
  QString m_label;
  TTranscriptReader m_reader;
  bool m_fast = false;
  bool m_open = false;
  bool m_started = false;
  bool m_finished = false;
  bool m_havePending = false;
  bool m_haveAnchor = false;   // m_lastStamp holds the first event's stamp
  TranscriptEntry m_pending;   // the next event not yet played
  int64_t m_lastStamp = 0;     // the stamp of the event played last
  int64_t m_dueMs = 0;         // playback time of m_pending
  QElapsedTimer m_clock;       // playback time, from the first command
  QTimer m_timer;
  int64_t m_delivered = 0;
  int64_t m_ignored = 0;
  // The application's recent commands: when they were sent (playback time) and their bytes.
  std::deque<std::pair<int64_t, std::string>> m_sends;
};

}  // namespace zelvan
