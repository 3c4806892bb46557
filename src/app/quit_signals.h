// SIGTERM, SIGINT and SIGHUP (the session's logout, Ctrl+C in the terminal,
// the terminal closed) end the application the way File > Exit does: the
// customization saved, the moved blocks given back, the link closed. The
// signal only writes a byte into a pipe; the event thread reads it and runs
// the closing there. A second signal of the same kind while the first is
// still being handled ends the program at once (the default action).
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace zelvan::app {

class TQuitSignals : public QObject {
 public:
  // Installs the handlers; `quit` runs on the event thread for the first
  // signal. Only one instance may exist at a time.
  explicit TQuitSignals(std::function<void()> quit, QObject* parent = nullptr);
  ~TQuitSignals() override;
  TQuitSignals(const TQuitSignals&) = delete;
  TQuitSignals& operator=(const TQuitSignals&) = delete;

  bool installed() const { return notifier_ != nullptr; }

 private:
  void readPipe();

  std::function<void()> quit_;
  QSocketNotifier* notifier_ = nullptr;
  bool quitting_ = false;
};

}  // namespace zelvan::app
