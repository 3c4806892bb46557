// The keyboard habits of a vision mixer on the main window: the digits 1 to
// 8 put input N on Preview and 0 puts Black there, exactly as a click on
// that input button does (label_input0..8); Space is TAKE (BitBtn_Take).
//
// The keys act only while the keyboard focus is in the window that holds
// the button (TAKE goes to the soft-edge window in the embedded mode, the
// input row stays in the main window), and never while it is in a text
// field, a list (combo box, compact list, list or table view) or a slider,
// spin box or scroll bar: those keep their own keys. Ctrl, Alt or Meta with a key leave it alone
// (Ctrl+Insert stays the debug console's), and a held key does not repeat
// the action: a repeated Space would take back and forth.
//
// Each key is named at the end of its button's tooltip, also after the
// application rewrites the tooltip.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>

class QAbstractButton;
class QKeyEvent;
class QWidget;
class TZelvan_main;

namespace zelvan::app {

class TOperatorKeys : public QObject {
  Q_OBJECT

 public:
  // Finds the buttons in the main window and watches the application's key
  // presses; lives as long as the main window.
  explicit TOperatorKeys(TZelvan_main& shell);
  ~TOperatorKeys() override;

  // The tooltip suffix of a key: " (key 3)", " (Space)".
  static QString keyNote(int key);
  // Whether a key press aimed at `target` is the widget's own (text
  // fields, lists, sliders and spin boxes keep their keys).
  static bool keyBelongsToWidget(const QWidget* target);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The button a key press stands for, or nullptr.
  QAbstractButton* buttonFor(const QKeyEvent& e) const;
  int keyOf(const QObject* watched) const;
  void noteKey(QAbstractButton* button, int key);

  std::array<QPointer<QAbstractButton>, 9> inputs_{};
  QPointer<QAbstractButton> take_;
  bool updatingTip_ = false;
};

}  // namespace zelvan::app
