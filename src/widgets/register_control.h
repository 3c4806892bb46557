// A register-bound control: one device register seen through any number of
// scroll bars and edit fields, with an optional caption label. The parts
// every use shares are built in; the rest is switched on per control:
//   - a pacing buffer (TTamponVar): the bar keeps one value in flight and
//     the buffer hands out the next one at each report of the register;
//   - a slot field the operator's values are stored in as well as sent;
//   - a shown value (the views show a turned value, 255 minus it, say);
//   - a field text (the field shows a converted scale of the value);
//   - hooks after a report is shown and after an operator action, for
//     what the owner adds (a framing window answered, a partner coupled).
// Values shown from code never run an operator action: bars notify through
// onScroll, fields through returnPressed.
#pragma once

#include <QChar>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/widget_helpers.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;
class TTamponVar;

namespace zelvan::ui {

// What a control needs from the device link: a register's last reported
// value (nothing while there is no link) and a way to send one.
struct TRegisterLink {
  std::function<std::optional<uint32_t>(int reg)> value;
  std::function<void(int reg, int64_t value)> send;
};

class TRegisterControl : public QObject {
  Q_OBJECT

 public:
  // Who holds the value the views show.
  enum class Source {
    // The device. The bar sends at every scroll notification and keeps a
    // dragging mark; the field sends on Enter, and a number outside the
    // accepted range asks the device to report its value again; a report
    // updates every field and every bar that is not being dragged.
    Device,
    // A memory slot. An operator action stores the value in the slot and
    // sends it, and the bar and field echo each other; a number outside the
    // accepted range is a range error; reports show nothing (the owner
    // shows the slot when another one is selected).
    Slot,
  };

  // A field accepts 0..255 for the device and 0..2147483647 for a slot
  // (setAccepted changes it).
  TRegisterControl(int reg, TRegisterLink link, Source source, QObject* parent);

  int reg() const { return reg_; }
  Source source() const { return source_; }

  // ---- options ----
  void setAccepted(int64_t minimum, int64_t maximum);
  void setPacing(TTamponVar* buffer);
  TTamponVar* pacing() const { return buffer_; }
  // The slot field, looked up at every use (the selected slot changes).
  void setSlot(std::function<int32_t&()> slot);
  // The value shown for a register value; the same map turns a shown value
  // back into a register value (it is its own inverse).
  void setShownValue(std::function<int64_t(int64_t)> map);
  // The field text of a shown value and the register value of a typed
  // number (decimal numbers both ways by default).
  void setFieldText(std::function<QString(int64_t)> text, std::function<int64_t(int64_t)> typed);
  void setLabel(QLabel* label) { label_ = label; }
  // Runs after a report is shown, before a paced value goes.
  std::function<void()> onReported;
  // Runs after an operator action on a slot control, with the value.
  std::function<void(int64_t)> onOperated;

  // ---- views ----
  // Adds a bar and/or a field (either may be nullptr) and connects them.
  void addView(QScrollBar* bar, QLineEdit* field);
  const std::vector<QScrollBar*>& bars() const { return bars_; }
  const std::vector<QLineEdit*>& fields() const { return fields_; }
  QScrollBar* bar() const { return bars_.empty() ? nullptr : bars_.front(); }
  QLineEdit* field() const { return fields_.empty() ? nullptr : fields_.front(); }
  QLabel* label() const { return label_; }
  // The label, bars and fields, for showing and hiding them together.
  std::vector<QWidget*> widgets() const;

  // ---- handlers ----
  // ScrollBar_xxxScroll: a bar moved.
  void Scroll(QScrollBar* bar, TScrollCode code, int pos);
  // Edit_xxxKeyPress: only Enter ('\r') acts.
  void KeyPress(QLineEdit* field, QChar key);
  // Zelvan_d1xxxchange: the register was reported.
  void Changed();

  // ---- from code ----
  // Every bar and field shows a register value.
  void show(int64_t value);
  void showOnBars(int64_t value);
  // Every bar and field shows the slot's value.
  void showSlot();
  // Stores and sends a value as an operator's action would, every bar and
  // field showing it; onOperated does not run (a size lock partner).
  void apply(int64_t value);
  // The field text of a register value.
  QString fieldText(int64_t value) const;
  // The label's caption, and the label, bars and fields enabled or not.
  void setCaption(const QString& caption, bool enabled);

 private:
  int64_t shown(int64_t value) const { return map_ ? map_(value) : value; }
  void sendNow(int64_t value);
  void store(int64_t value);

  int reg_;
  TRegisterLink link_;
  Source source_;
  int64_t acceptMin_;
  int64_t acceptMax_;
  TTamponVar* buffer_ = nullptr;
  std::function<int32_t&()> slot_;
  std::function<int64_t(int64_t)> map_;
  std::function<QString(int64_t)> text_;
  std::function<int64_t(int64_t)> typed_;
  QLabel* label_ = nullptr;
  std::vector<QScrollBar*> bars_;
  std::vector<QLineEdit*> fields_;
};

}  // namespace zelvan::ui
