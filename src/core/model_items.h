// TModelItems: the controls that follow the model the device reports.
//
// The model layout shows, hides and enables some controls by what the
// reported model has: the buttons of frames 3 to 6, the second SDI
// input's signal-type items, the logo memory tab bars (their frame quality
// tab) and the cover over the frame rows of the Effects page. Each feature
// declares its own, once, by kind; the shell's layout engines apply their
// rules to whatever was declared, in the order it was declared, and name
// no feature. An item destroyed since it was declared is passed over.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <map>
#include <utility>
#include <vector>

namespace zelvan::core {

enum class ModelItem {
  // A control that shows frame k (3..6): shown and enabled with the frame.
  FrameButton,
  // A signal-type item of the second SDI input.
  SecondSdiItem,
  // A logo memory tab bar: it gets the frame quality tab with frame 3.
  LogoMemoryTabs,
  // The blank room over the frame rows the model does not have.
  FrameRowsCover,
};

class TModelItems {
 public:
  // Declares an item of a kind (nullptr is ignored); a frame button tells
  // its frame by `frame`.
  void declare(ModelItem kind, QObject* item, int frame = 0);

  // The live items of a kind, in the order they were declared, as T.
  template <class T>
  QList<T*> items(ModelItem kind, int frame = 0) const {
    QList<T*> out;
    const auto it = items_.find({kind, frame});
    if (it == items_.end()) return out;
    for (const QPointer<QObject>& p : it->second)
      if (T* t = qobject_cast<T*>(p.data())) out.append(t);
    return out;
  }
  template <class T>
  T* first(ModelItem kind, int frame = 0) const {
    const QList<T*> all = items<T>(kind, frame);
    return all.isEmpty() ? nullptr : all.first();
  }

 private:
  std::map<std::pair<ModelItem, int>, std::vector<QPointer<QObject>>> items_;
};

}  // namespace zelvan::core
