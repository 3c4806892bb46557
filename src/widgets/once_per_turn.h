// A refresh that runs once at the next turn of the event loop, however
// often it is asked for before then: a burst of reports changes many values
// a derived text or layout depends on, and the text is worked out once.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <utility>

namespace zelvan::ui {

class TOncePerTurn {
 public:
  // `owner` outlives this object (it is usually its member); the refresh is
  // dropped when the owner goes first.
  TOncePerTurn(QObject* owner, std::function<void()> refresh) : owner_(owner), refresh_(std::move(refresh)) {}

  void request() {
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        owner_,
        [this] {
          queued_ = false;
          refresh_();
        },
        Qt::QueuedConnection);
  }

 private:
  QObject* owner_;
  std::function<void()> refresh_;
  bool queued_ = false;
};

}  // namespace zelvan::ui
