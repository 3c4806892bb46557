// Reads the control input (--control) from a file descriptor, normally
// standard input, on the event thread: each readable moment takes one
// bounded read and hands the bytes to the hub; end of input stops reading.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>

namespace zsim {

class SimHub;

class ControlInput : public QObject {
 public:
  using MessageSink = std::function<void(const QString& text)>;
  static constexpr qsizetype kReadSize = 4096;

  // `messages` receives the reason for every refused line and read error.
  ControlInput(int fd, SimHub& hub, MessageSink messages, QObject* parent = nullptr);
  ~ControlInput() override;

  // Starts watching the descriptor; false (with the reason) when it is not open.
  bool start(QString* error);
  bool reading() const { return m_notifier != nullptr; }

 private:
  void readable();
  void stop();

  int m_fd;
  SimHub& m_hub;
  MessageSink m_messages;
  QSocketNotifier* m_notifier = nullptr;  // child of this object while reading
};

}  // namespace zsim
