/*
 * Keeps and spreads the operator's names. Menu items and the input pop-up call renameCommand,
 * which asks until a name passes acceptable, stores it with setName, and then lets refreshAfter
 * pick the refreshes for that group. Those are the shell's labelsChanged, logorename, or the mode
 * layout's output captions. logorename reaches every feature through memoryLabelChanged.
 * Default_Rename resets whole groups through the shell's files and then refreshes every memory
 * index. rename updates only the shell's own menu items, the input caption and the status grid.
 */
#include "app/labels.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "app/main_files.h"
#include "app/main_menus.h"
#include "app/memory_lists.h"
#include "app/mode_layout.h"
#include "app/tzelvan_main.h"
#include "device/zelvan_d.h"
#include "widgets/widget_helpers.h"
#include "widgets/tsmallcombo.h"
#include "widgets/uidialogs.h"

namespace zelvan::app {

namespace {
// Device memory index of frame k (1..6) and of logo n (1..8).
int frameIndex(int k) { return k <= 2 ? k : k + 8; }
// Logos 1..8 land on 3..10, between frames 1..2 (1, 2) and frames 3..6 (11..14). Frames and logos
// together fill indexes 1..14, the range logorename accepts.
int logoIndex(int n) { return n + 2; }

// Input, Logo and Audio fall to the default and hold 8 members.
int groupSize(TLabelCustomisation::Group g) {
  using G = TLabelCustomisation::Group;
  switch (g) {
    case G::Frame:
      return 6;
    case G::Output:
      return 2;
    default:
      return 8;
  }
}

}  // namespace

TLabelCustomisation::TLabelCustomisation(TZelvan_main& shell) : QObject(&shell), shell_(shell) {
  // The pop-up and its two actions are children of the shell. Both actions work on popupInput_,
  // which popupRename sets.
  popup_ = new QMenu(&shell);
  popup_->setObjectName(QStringLiteral("PopupMenu_Rename"));
  rename_ = popup_->addAction(QStringLiteral("&Rename"));
  rename_->setObjectName(QStringLiteral("Rename1"));
  reset_ = popup_->addAction(QStringLiteral("R&eset"));
  reset_->setObjectName(QStringLiteral("Reset1"));
  connect(rename_, &QAction::triggered, this, [this] { Rename1Click(); });
  connect(reset_, &QAction::triggered, this, [this] { Reset1Click(); });
}

void TLabelCustomisation::wireMenus(TMainMenus& m) {
  // Menu entries that are null are skipped. Array slots are number minus one, so Input[0] renames
  // input 1.
  auto on = [this](QAction* a, auto run) {
    if (a) connect(a, &QAction::triggered, this, run);
  };
  for (int n = 1; n <= 8; ++n) {
    on(m.Input[size_t(n - 1)], [this, n] { renameCommand(Group::Input, n); });
    on(m.Logo[size_t(n - 1)], [this, n] { renameCommand(Group::Logo, n); });
    on(m.Audio[size_t(n - 1)], [this, n] { renameCommand(Group::Audio, n); });
  }
  for (int k = 1; k <= 6; ++k) on(m.Frame[size_t(k - 1)], [this, k] { renameCommand(Group::Frame, k); });
  on(m.Output11, [this] { renameCommand(Group::Output, 1); });
  on(m.Output21, [this] { renameCommand(Group::Output, 2); });
  on(m.Defaultinput1, [this] { Defaultinput1Click(); });
  on(m.Default_frame, [this] { Default_frameClick(); });
  on(m.Default_logo, [this] { Default_logoClick(); });
  on(m.DefaultAudio1, [this] { DefaultAudio1Click(); });
  on(m.Defaultoutput, [this] { DefaultoutputClick(); });
  on(m.Default_ALL, [this] { Default_ALLClick(); });
}

// ------------------------------------------------------------ names

QString TLabelCustomisation::name(Group group, int number) const {
  // A number outside the group, or an input beyond the labels in InputLabelList, yields an empty
  // string.
  if (number < 1 || number > groupSize(group)) return {};
  const TShellState& s = shell_.state();
  switch (group) {
    case Group::Input: {
      const auto& list = shell_.memoryLists().InputLabelList;
      return number <= list.size() ? list[number - 1]->text() : QString();
    }
    case Group::Frame:
      return s.MemoryLabels[size_t(frameIndex(number))];
    case Group::Logo:
      return s.MemoryLabels[size_t(logoIndex(number))];
    case Group::Audio:
      return s.AudioLabels[size_t(number - 1)];
    case Group::Output:
      return s.OutputLabels[size_t(number - 1)];
  }
  return {};
}

void TLabelCustomisation::setName(Group group, int number, const QString& text) {
  // Out-of-range numbers and inputs without a label in the list are ignored silently.
  if (number < 1 || number > groupSize(group)) return;
  TShellState& s = shell_.state();
  switch (group) {
    case Group::Input: {
      const auto& list = shell_.memoryLists().InputLabelList;
      if (number <= list.size()) list[number - 1]->setText(text);
      break;
    }
    case Group::Frame:
      s.MemoryLabels[size_t(frameIndex(number))] = text;
      break;
    case Group::Logo:
      s.MemoryLabels[size_t(logoIndex(number))] = text;
      break;
    case Group::Audio:
      s.AudioLabels[size_t(number - 1)] = text;
      break;
    case Group::Output:
      s.OutputLabels[size_t(number - 1)] = text;
      break;
  }
}

bool TLabelCustomisation::acceptable(Group group, const QString& text) {
  // Length is checked before emptiness. "Cam 1" passes, while eleven characters fail. An empty
  // name passes only for Audio and Output. A character such as é (0xE9) is accepted, but a tab
  // (0x09), DEL or anything above 0xFF is refused.
  if (text.size() > kMaxLength) return false;
  if (text.isEmpty()) return group == Group::Audio || group == Group::Output;
  for (const QChar c : text)
    if (c.unicode() > 0xFF || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

QString TLabelCustomisation::boxTitle(Group group, int number) {
  switch (group) {
    case Group::Input:
      return QStringLiteral("Change the button' label INPUT %1").arg(number);
    case Group::Frame:
      return QStringLiteral("Change the button' label Frame %1").arg(number);
    case Group::Logo:
      return QStringLiteral("Change the button' label Logo %1").arg(number);
    case Group::Audio:
      return QStringLiteral("Change the button' label AUDIO %1").arg(number);
    case Group::Output:
      return QStringLiteral("Change the label Output %1").arg(number);
  }
  return {};
}

// ------------------------------------------------------------ commands

void TLabelCustomisation::renameCommand(Group group, int number) {
  if (number < 1 || number > groupSize(group)) return;
  const QString previous = name(group, number);
  // Asked again, from the previous name, until the name can be kept; a
  // cancelled box keeps the name as it was.
  for (;;) {
    // Each round reopens with the previous name, not the refused text. A refused entry is
    // discarded without a message.
    const std::optional<QString> typed =
        zelvan::ui::dialogs().inputText(&shell_, boxTitle(group, number),
                                        QStringLiteral("Enter a new label (10 characters maximum)"), previous);
    // Cancelling returns before any refresh, so nothing changes anywhere.
    if (!typed) return;
    if (acceptable(group, *typed)) {
      setName(group, number, *typed);
      break;
    }
  }
  refreshAfter(group, number);
}

void TLabelCustomisation::refreshAfter(Group group, int number) {
  // Logos only reach the memory lists. Frames also call labelsChanged, because frame captions
  // appear in the shell's places too.
  switch (group) {
    case Group::Input:
    case Group::Audio:
      shell_.labelsChanged();
      break;
    case Group::Frame:
      logorename(frameIndex(number));
      shell_.labelsChanged();
      break;
    case Group::Logo:
      logorename(logoIndex(number));
      break;
    case Group::Output:
      shell_.labelsChanged();
      // The output captions of the mode layout carry the output names.
      shell_.modes().Zelvan_d1MTRXMODchange();
      break;
  }
}

void TLabelCustomisation::Default_Rename(bool inputs, bool frames, bool outputs, bool audio, bool logos) {
  shell_.files().resetLabels(inputs, frames, outputs, audio, logos);
  shell_.labelsChanged();
  // All 14 memory indexes are refreshed whichever groups were reset. The output captions of the
  // mode layout are redone only when outputs were reset.
  for (int i = 1; i <= 14; ++i) logorename(i);
  if (outputs) shell_.modes().Zelvan_d1MTRXMODchange();
}

void TLabelCustomisation::popupRename(int input, const QPoint& globalPos) {
  // Black has no name to change.
  if (input < 1 || input > 8) return;
  // Remembered so the later Rename or Reset click knows which input the pop-up was opened for.
  popupInput_ = input;
  popup_->popup(globalPos);
}

void TLabelCustomisation::Rename1Click() {
  if (popupInput_ >= 1 && popupInput_ <= 8) renameCommand(Group::Input, popupInput_);
}

void TLabelCustomisation::Reset1Click() {
  if (popupInput_ < 1 || popupInput_ > 8) return;
  // Resets only this input's caption and then refreshes directly, without asking the operator.
  setName(Group::Input, popupInput_, defaultInputName(popupInput_));
  shell_.labelsChanged();
}

// ------------------------------------------------------------ refreshes

void TLabelCustomisation::rename() {
  // The shell's own places; each feature renames its controls when the
  // shell tells it the labels changed.
  TMainMenus* m = shell_.menus();
  for (int n = 1; n <= 8; ++n)
    if (QAction* a = m->Switch_voie[size_t(n - 1)]) a->setText(name(Group::Input, n));
  // The input on output 1 (Main), in the status grid and its caption.
  const uint32_t input = shell_.link()->ICHM();
  QTableWidget* grid = shell_.StringGrid1();
  // Input 0 shows "No input". Inputs 1..8 show their names. A value above 8 leaves the caption and
  // cells as they were.
  if (input == 0) {
    shell_.Label_ICHM()->setText(QStringLiteral("No input"));
    zelvan::ui::setCell(grid, 1, 1, QStringLiteral("   No input"));
    zelvan::ui::setCell(grid, 1, 2, QStringLiteral("select"));
  } else if (input <= 8) {
    const QString text = name(Group::Input, int(input));
    shell_.Label_ICHM()->setText(text);
    zelvan::ui::setCell(grid, 1, 1, text);
    zelvan::ui::setCell(grid, 1, 2, QString());
  }
  // Row 9 heads the output block with output 1's name upper-cased and indented by four spaces.
  zelvan::ui::setCell(grid, 9, 0, QStringLiteral("    ") + name(Group::Output, 1).toUpper());
}

void TLabelCustomisation::logorename(int index) {
  // Indexes outside 1..14 are ignored.
  if (index < 1 || index > 14) return;
  // The memory lists of both windows, the store lists and the frame
  // captions, with every list's choice kept.
  shell_.forEachFeature([index](core::TFeature& f) { f.memoryLabelChanged(index); });
}

}  // namespace zelvan::app
