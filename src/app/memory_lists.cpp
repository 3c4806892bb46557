/*
 * Gathers the input label buttons, the per-input frame and logo memory lists, and the two store
 * lists from the signal and keying panels, then fills them with the memory labels.
 * ensureInputLabels and ensureMemoryCombos take the widgets over and must run before
 * fillWithLabels, which appends only to the lists the arrays hold at that moment. Where the input
 * row has no button for an input, a plain push button is made in its place. list, listText and
 * setListHint read the arrays by kind and by 1-based input, and answer out-of-range arguments with
 * null, empty text or nothing.
 */
#include "app/memory_lists.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>

#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "app/settings_files.h"
#include "app/tzelvan_main.h"
#include "panel/keying/keying_feature.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_memories.h"
#include "panel/signal/input_row.h"
#include "panel/signal/signal_feature.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/signal_tables.h"
#include "widgets/tsmallcombo.h"

using zelvan::matrix::TMatrix_Zelvan_main;

namespace zelvan::app {

namespace {
// Appends an item to a compact combo or a standard combo box and selects
// the first item.
void appendAndSelectFirst(QWidget* w, const QString& text) {
  // qobject_cast returns nullptr for a null widget or a widget of another type, so a list that was
  // never taken over is skipped without effect. The compact combo type is tried first.
  if (auto* sc = qobject_cast<TSmallCombo*>(w)) {
    sc->AddItem(text);
    // Selecting index 0 after each append keeps the first label selected, however many labels
    // follow it.
    sc->SetItemIndex(0);
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    cb->addItem(text);
    cb->setCurrentIndex(0);
  }
}
}  // namespace

namespace {
// The signal panels' input row, nullptr when the shell runs without them.
zelvan::signal::TInputRow* inputRowOf(const TZelvan_main& shell) {
  auto* signal = shell.feature<zelvan::signal::TSignalFeature>();
  return signal && signal->panels() ? signal->panels()->inputRow() : nullptr;
}
}  // namespace

void TMemoryLists::ensureInputLabels() {
  // The list is cleared first, so it always holds exactly eight buttons in input order 1 to 8,
  // even when this runs again.
  InputLabelList.clear();
  zelvan::signal::TInputRow* row = inputRowOf(shell_);
  for (int n = 1; n <= 8; ++n) {
    QAbstractButton* b = row ? row->inputButton(n) : nullptr;
    if (!b) {
      // When there is no input row, or it has no button for input n, a button named label_inputN
      // is made in Panel_ichmp. It is tagged with n and placed at the mixer strip's column for n,
      // 4 pixels down, sized 78x30.
      auto* pb = new QPushButton(defaultInputName(n), shell_.Panel_ichmp());
      pb->setObjectName(QStringLiteral("label_input%1").arg(n));
      pb->setProperty("Tag", n);
      pb->setGeometry(zelvan::signal::kStripColumnsMixer[size_t(n - 1)], 4, 78, 30);
      b = pb;
    }
    InputLabelList.append(b);
  }
}

void TMemoryLists::ensureMemoryCombos() {
  // Without the input row the three memory arrays keep what they held before, which is null at
  // first.
  if (zelvan::signal::TInputRow* row = inputRowOf(shell_)) {
    row->strip()->makeLists();
    for (int n = 1; n <= 8; ++n) {
      const auto i = size_t(n - 1);
      FRAME_Combologo[i] = row->strip()->list(0, n);
      LINDEX1_Combologo[i] = row->strip()->list(1, n);
      LINDEX2_Combologo[i] = row->strip()->list(2, n);
    }
  }
  if (auto* keying = shell_.feature<zelvan::keying::TKeyingFeature>(); keying && keying->panels()) {
    // The store lists are taken from the keying memories of output 1 (main) and output 2
    // (preview).
    ComboBox_lstore_main = keying->panels()->memories(1).storeList();
    ComboBox_lstore_preview = keying->panels()->memories(2).storeList();
  }
}

void TMemoryLists::fillWithLabels() {
  const auto& labels = shell_.state().MemoryLabels;
  TMatrix_Zelvan_main* matrix = shell_.windows().matrix;
  // Each label index chooses its lists. Indexes 0 to 2 and 11 upward go to the frame lists, 0 and
  // 3 to 10 go to both logo lists, and 3 to 10 go to the store lists. For example, label 0 reaches
  // the frame and logo lists, label 5 the logo and store lists, and label 12 only the frame lists.
  for (int i = 0; i < kMemoryLabelCount; ++i) {
    const QString& label = labels[size_t(i)];
    // The Matrix window's output 2 lists by the same rule as the main window's.
    for (int n = 1; n <= 8 && matrix; ++n) {
      if (i <= 2 || i >= 11) appendAndSelectFirst(matrix->memoryCombo(0, n), label);
      if (i == 0 || (i >= 3 && i <= 10)) {
        appendAndSelectFirst(matrix->memoryCombo(1, n), label);
        appendAndSelectFirst(matrix->memoryCombo(2, n), label);
      }
    }
    if (i <= 2 || i >= 11)
      for (TSmallCombo* c : FRAME_Combologo) appendAndSelectFirst(c, label);
    if (i == 0 || (i >= 3 && i <= 10)) {
      for (TSmallCombo* c : LINDEX1_Combologo) appendAndSelectFirst(c, label);
      for (TSmallCombo* c : LINDEX2_Combologo) appendAndSelectFirst(c, label);
    }
    // Unlike the logo lists, the store lists leave out index 0.
    if (i >= 3 && i <= 10) {
      appendAndSelectFirst(ComboBox_lstore_main, label);
      appendAndSelectFirst(ComboBox_lstore_preview, label);
    }
  }
}

TSmallCombo* TMemoryLists::list(int kind, int input) const {
  // Inputs outside 1 to 8, and kinds other than 0, 1 and 2, give nullptr; listText turns that into
  // an empty string and setListHint ignores it.
  if (input < 1 || input > 8) return nullptr;
  const auto i = size_t(input - 1);
  switch (kind) {
    case 0:
      return FRAME_Combologo[i];
    case 1:
      return LINDEX1_Combologo[i];
    case 2:
      return LINDEX2_Combologo[i];
    default:
      return nullptr;
  }
}

QString TMemoryLists::listText(int kind, int input) const {
  const TSmallCombo* c = list(kind, input);
  return c ? c->Text() : QString();
}

void TMemoryLists::setListHint(int kind, int input, const QString& hint) {
  if (TSmallCombo* c = list(kind, input)) c->setToolTip(hint);
}

// Null entries are left out. The main window's combos come first, then the Matrix window's in
// input order, so the result holds at most 16 combos.
QList<TSmallCombo*> TMemoryLists::allFrameCombos() const {
  QList<TSmallCombo*> out;
  for (TSmallCombo* c : FRAME_Combologo)
    if (c) out.append(c);
  if (TMatrix_Zelvan_main* matrix = shell_.windows().matrix)
    for (int n = 1; n <= 8; ++n)
      if (TSmallCombo* c = matrix->frameCombo(n)) out.append(c);
  return out;
}

}  // namespace zelvan::app
