/*
 * Binds one register to its bars, fields and label. Operator input arrives through Scroll and
 * KeyPress, device reports through Changed, and code shows values through show, showSlot and
 * apply. Every outgoing value passes sendNow, which never sends below zero. Every stored value
 * passes store, which writes the slot field only when setSlot gave one. The shown map sits between
 * register values and what the views show, but a Slot control stores and sends its bar position
 * unmapped.
 */
#include "widgets/register_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "widgets/ttamponvar.h"
#include "widgets/uidialogs.h"

namespace zelvan::ui {

namespace {
// The slot fields are 32-bit: a larger number cannot be stored.
constexpr int64_t kSlotMaximum = INT32_MAX;
}  // namespace

TRegisterControl::TRegisterControl(int reg, TRegisterLink link, Source source, QObject* parent)
    : QObject(parent),
      reg_(reg),
      link_(std::move(link)),
      source_(source),
      acceptMin_(0),
      acceptMax_(source == Source::Slot ? kSlotMaximum : 255) {}

// The bounds are inclusive and taken as given: a minimum above the maximum makes KeyPress refuse
// every number.
void TRegisterControl::setAccepted(int64_t minimum, int64_t maximum) {
  acceptMin_ = minimum;
  acceptMax_ = maximum;
}

void TRegisterControl::setPacing(TTamponVar* buffer) { buffer_ = buffer; }

void TRegisterControl::setSlot(std::function<int32_t&()> slot) { slot_ = std::move(slot); }

void TRegisterControl::setShownValue(std::function<int64_t(int64_t)> map) { map_ = std::move(map); }

void TRegisterControl::setFieldText(std::function<QString(int64_t)> text, std::function<int64_t(int64_t)> typed) {
  text_ = std::move(text);
  typed_ = std::move(typed);
}

// A device bar starts with its drag mark cleared so the first report moves it. Views are kept in
// the order added, so bar() and field() return the first one.
void TRegisterControl::addView(QScrollBar* bar, QLineEdit* field) {
  if (bar) {
    if (source_ == Source::Device) setDragMark(bar, 0);
    onScroll(bar, this, [this](QScrollBar* b, TScrollCode code, int pos) { Scroll(b, code, pos); });
    bars_.push_back(bar);
  }
  if (field) {
    // Only Enter reaches KeyPress from a field, passed as the carriage return KeyPress acts on.
    connect(field, &QLineEdit::returnPressed, this, [this, field] { KeyPress(field, QLatin1Char('\r')); });
    fields_.push_back(field);
  }
}

std::vector<QWidget*> TRegisterControl::widgets() const {
  std::vector<QWidget*> all;
  if (label_) all.push_back(label_);
  all.insert(all.end(), bars_.begin(), bars_.end());
  all.insert(all.end(), fields_.begin(), fields_.end());
  return all;
}

// ---------------------------------------------------------------- handlers

void TRegisterControl::Scroll(QScrollBar* bar, TScrollCode code, int pos) {
  // A slot bar echoes its raw position: it is stored, sent, written into every field as a decimal
  // number and handed to onOperated, with no shown map and no pacing.
  if (source_ == Source::Slot) {
    store(pos);
    sendNow(pos);
    for (QLineEdit* f : fields_) f->setText(QString::number(pos));
    if (onOperated) onOperated(pos);
    return;
  }
  // A device bar sends the mapped position: with a map of 255 minus the value, position 10 sends
  // 245.
  const auto value = static_cast<int32_t>(shown(pos));
  if (!buffer_) {
    sendNow(value);
  } else {
    // One value in flight: the first goes at once, the others wait in the
    // buffer for the device's answers.
    if (buffer_->Vide()) sendNow(value);
    // The value is added to the buffer even when it was just sent; Changed reads the buffer after
    // each report.
    buffer_->setAjout(value);
  }
  store(value);
  // The mark stays 1 while scrolling goes on and drops to 0 at scEndScroll. Changed leaves bars
  // marked 1 where they are, so a report does not pull a bar from under the operator's drag.
  if (bar) setDragMark(bar, code == scEndScroll ? 0 : 1);
}

void TRegisterControl::KeyPress(QLineEdit* field, QChar key) {
  if (key != QLatin1Char('\r') || !field) return;
  const QString text = field->text();
  const auto typed = readInteger(text);
  // A text that does not read as an integer is reported to the operator and nothing is stored or
  // sent.
  if (!typed) {
    showNotAnInteger(field, text);
    return;
  }
  // Both bounds are inclusive: with 0..255, 255 passes and 256 is refused.
  if (*typed < acceptMin_ || *typed > acceptMax_) {
    if (source_ == Source::Slot) {
      dialogs().message(field, MessageKind::Error, QStringLiteral("Error"), QStringLiteral("Range check error"));
      return;
    }
    // The device is asked to report the valid value again.
    link_.send(reg_, link_.value(reg_).value_or(0));
    return;
  }
  if (source_ == Source::Slot) {
    // The typed number goes to the device as typed; the bar shows it
    // within its own range.
    apply(*typed);
    if (onOperated) onOperated(*typed);
    return;
  }
  // typed_ turns the number into a register value, then the shown map (its own inverse) is
  // applied: typed 10 with a 255-minus map sends 245. The value is sent at once and is not paced.
  const int64_t value = shown(typed_ ? typed_(*typed) : *typed);
  store(value);
  sendNow(value);
}

void TRegisterControl::Changed() {
  // A slot control shows the selected slot, not the register, so reports are ignored. Nothing
  // happens either while the link has no value.
  if (source_ == Source::Slot) return;
  const auto reported = link_.value(reg_);
  if (!reported) return;
  const int64_t v = shown(*reported);
  const QString text = fieldText(*reported);
  // A field that already shows the text is left alone, so a repeated report does not reset its
  // text and cursor.
  for (QLineEdit* f : fields_)
    if (f->text() != text) f->setText(text);
  for (QScrollBar* b : bars_)
    if (dragMark(b) != 1) showOnBar(b, v);
  // onReported runs before any paced value goes, so the owner's hook sees the report before the
  // next send.
  if (onReported) onReported();
  // Each report is the moment a waiting value is sent; nothing is sent while the buffer is Vide.
  if (buffer_ && !buffer_->Vide()) sendNow(buffer_->ExtraitReadOnly());
}

// --------------------------------------------------------------- from code

void TRegisterControl::show(int64_t value) {
  // Fields get the converted text and bars the mapped value; neither sends, stores or runs
  // onOperated.
  const QString text = fieldText(value);
  for (QLineEdit* f : fields_) f->setText(text);
  showOnBars(value);
}

void TRegisterControl::showOnBars(int64_t value) {
  const int64_t v = shown(value);
  for (QScrollBar* b : bars_) showOnBar(b, v);
}

void TRegisterControl::showSlot() {
  if (slot_) show(slot_());
}

// Bars are set first, then the value is stored and sent. Fields then get the plain decimal number
// rather than fieldText.
void TRegisterControl::apply(int64_t value) {
  showOnBars(value);
  store(value);
  sendNow(value);
  for (QLineEdit* f : fields_) f->setText(QString::number(value));
}

QString TRegisterControl::fieldText(int64_t value) const {
  const int64_t v = shown(value);
  // The map is applied before the text function: with 255 minus the value and no text function,
  // register 5 reads "250".
  return text_ ? text_(v) : QString::number(v);
}

void TRegisterControl::setCaption(const QString& caption, bool enabled) {
  if (label_) {
    label_->setText(caption);
    label_->setEnabled(enabled);
  }
  // Bars and fields follow `enabled` even without a label; without a label the caption is dropped.
  for (QScrollBar* b : bars_) b->setEnabled(enabled);
  for (QLineEdit* f : fields_) f->setEnabled(enabled);
}

// ----------------------------------------------------------------- private

void TRegisterControl::sendNow(int64_t value) { link_.send(reg_, std::max<int64_t>(value, 0)); }

void TRegisterControl::store(int64_t value) {
  // The slot field is 32-bit, so the value is clamped: 3000000000 is stored as 2147483647. Without
  // a slot nothing is stored.
  if (slot_) slot_() = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace zelvan::ui
