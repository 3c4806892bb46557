#include "app/operator_keys.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/tzelvan_main.h"
#include "panel/signal/input_row.h"
#include "panel/signal/signal_feature.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/transition_panel.h"

namespace zelvan::app {

namespace {
constexpr int kNoKey = -1;
}  // namespace

// The key of a watched button: 0..8 for the inputs, Qt::Key_Space for TAKE.
// Every tooltip change of the application passes here: a comparison of
// pointers, no look-up.
int TOperatorKeys::keyOf(const QObject* watched) const {
  if (watched == take_.data()) return Qt::Key_Space;
  for (size_t n = 0; n < inputs_.size(); ++n)
    if (watched == inputs_[n].data()) return int(n);
  return kNoKey;
}

TOperatorKeys::TOperatorKeys(TZelvan_main& shell) : QObject(&shell) {
  setObjectName(QStringLiteral("OperatorKeys"));
  // The input buttons and TAKE are the signal panels'.
  auto* signal = shell.feature<zelvan::signal::TSignalFeature>();
  zelvan::signal::TSignalPanels* panels = signal ? signal->panels() : nullptr;
  for (int n = 0; n <= 8; ++n) {
    QAbstractButton* b = panels ? panels->inputRow()->inputButton(n) : nullptr;
    inputs_[size_t(n)] = b;
    if (b) noteKey(b, n);
  }
  take_ = panels ? panels->transition()->BitBtn_Take() : nullptr;
  if (take_) noteKey(take_, Qt::Key_Space);
  // The application's filter sees the key presses of every widget of the
  // window and the tooltip changes of the buttons.
  qApp->installEventFilter(this);
}

TOperatorKeys::~TOperatorKeys() {
  if (qApp) qApp->removeEventFilter(this);
}

QString TOperatorKeys::keyNote(int key) {
  if (key == Qt::Key_Space) return QStringLiteral(" (Space)");
  return QStringLiteral(" (key %1)").arg(key);
}

void TOperatorKeys::noteKey(QAbstractButton* button, int key) {
  const QString note = keyNote(key);
  const QString tip = button->toolTip();
  if (tip.endsWith(note)) return;
  updatingTip_ = true;
  button->setToolTip(tip.isEmpty() ? note.trimmed() : tip + note);
  updatingTip_ = false;
}

bool TOperatorKeys::keyBelongsToWidget(const QWidget* target) {
  for (const QWidget* w = target; w; w = w->parentWidget()) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
        qobject_cast<const QAbstractSlider*>(w) || w->inherits("TSmallCombo"))
      return true;
    if (w->isWindow()) break;
  }
  return false;
}

QAbstractButton* TOperatorKeys::buttonFor(const QKeyEvent& e) const {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return nullptr;
  const int key = e.key();
  if (key == Qt::Key_Space) return take_;
  if (key >= Qt::Key_0 && key <= Qt::Key_8) return inputs_[size_t(key - Qt::Key_0)];
  return nullptr;
}

bool TOperatorKeys::eventFilter(QObject* watched, QEvent* event) {
  // A watched button's tooltip was rewritten: its key goes back at the end.
  if (event->type() == QEvent::ToolTipChange) {
    if (!updatingTip_ && watched->isWidgetType()) {
      const int key = keyOf(watched);
      if (key != kNoKey) noteKey(static_cast<QAbstractButton*>(watched), key);
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  QAbstractButton* button = buttonFor(*e);
  if (!button) return false;
  const auto* target = static_cast<QWidget*>(watched);
  // Only in the window that holds the button, and not where the key is the
  // focused control's own.
  // A key a control ignored travels on to its parents: what counts is the
  // control that has the focus.
  if (target->window() != button->window() || keyBelongsToWidget(target)) return false;
  const QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() == target->window() && keyBelongsToWidget(focus)) return false;
  // A hidden button (an input the model lacks) or a disabled one (TAKE
  // while no take is possible) does what a click would: nothing. The key
  // is used up either way, so that it does not press the focused button.
  if (!e->isAutoRepeat() && button->isEnabled() && button->isVisibleTo(button->window())) button->click();
  return true;
}

}  // namespace zelvan::app
