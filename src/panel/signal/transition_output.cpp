/*
 * Builds and drives one output's transition menu and freeze button against the device link. The
 * constructor fills the menu with eight checkable items in one exclusive group, each with its kind
 * code as Tag. Choosing an item sends LFADE; the colour item also opens the fade colour dialog,
 * which sends BCFBLUE, BCFGREEN and BCFRED. Check marks follow reports: kindReported stores LFADE
 * in shownKind_, and showKind marks the matching item and then calls kindShown. freezeReported and
 * the one-second freezeBlink keep the freeze button and any Matrix twin in step.
 */
#include "panel/signal/transition_output.h"

#include <QActionGroup>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "device/zelvan_d.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_tables.h"
#include "panel/signal/transition_panel.h"
#include "widgets/uidialogs.h"
#include "widgets/widget_helpers.h"

using namespace zelvan::ui;

namespace zelvan::signal {

namespace {
// Device memories of frames 1..6.
constexpr std::array<int, 6> kFrameMemories = {1, 2, 11, 12, 13, 14};

// Doubles each '&' so that a memory label shows literally instead of marking a menu shortcut.
QString escaped(QString s) { return s.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// The object names of the kind items on each output's menu.
constexpr TwinName kCleanCutItem{"CleanCut_Output1", "CleanCut_Output2"};
constexpr TwinName kColourItem{"Logofade_Output1", "Logofade_output2"};
constexpr TwinName kFrameItem{"FadeFrame%1_Output1", "FadeFrame%1_output2"};  // %1: frame 1..6
}  // namespace

TTransitionOutput::TTransitionOutput(TSignalContext& ctx, int output, QPushButton* freeze, QMenu* menu,
                                     QWidget* dialogParent, QObject* parent)
    : QObject(parent),
      ctx_(ctx),
      output_(output == 1 ? 1 : 2),
      regs_(zelvan::regs(output)),
      freeze_(freeze),
      menu_(menu),
      dialogParent_(dialogParent) {
  buildMenu();
}

void TTransitionOutput::buildMenu() {
  auto* group = new QActionGroup(menu_);
  // Position i in items_ matches position i in kKindCodes, the same order kindPosition uses in
  // item() and showKind().
  for (size_t i = 0; i < items_.size(); ++i) {
    const int code = TTransitionPanel::kKindCodes[i];
    QString caption;
    QString objName;
    if (i == 0) {
      caption = QStringLiteral("Clean Cut ...");
      objName = QString::fromLatin1(kCleanCutItem.of(output_));
    } else if (i == 1) {
      caption = QStringLiteral("Fade Color ...");
      objName = QString::fromLatin1(kColourItem.of(output_));
    } else {
      // Positions 2 to 7 are frames 1 to 6, and the frame number fills %1 in both the caption and
      // the object name.
      const int k = static_cast<int>(i) - 1;
      caption = QStringLiteral("Fade Frame %1...").arg(k);
      objName = QString::fromLatin1(kFrameItem.of(output_)).arg(k);
    }
    QAction* a = menu_->addAction(caption);
    a->setObjectName(objName);
    a->setProperty("Tag", code);
    a->setCheckable(true);
    group->addAction(a);
    // The colour item at position 1 goes through colourFadeClick so that its dialog opens; every
    // other item sends its own code.
    if (i == 1)
      connect(a, &QAction::triggered, this, [this] { colourFadeClick(); });
    else
      connect(a, &QAction::triggered, this, [this, code] { kindClick(code); });
    items_[i] = a;
  }
  connect(menu_, &QMenu::aboutToShow, this, [this] { menuShown(); });
}

QAction* TTransitionOutput::item(int code) const {
  const int pos = TTransitionPanel::kindPosition(static_cast<uint32_t>(code));
  // A code not in kKindCodes gives nullptr.
  return pos < 0 ? nullptr : items_[static_cast<size_t>(pos)];
}

QColor TTransitionOutput::fadeColour() const {
  // Register values above 255 are clamped, so each channel stays a valid 0 to 255 component.
  auto c = [](uint32_t v) { return static_cast<int>(std::min<uint32_t>(v, 255)); };
  return QColor(c(ctx_.link->registerValue(regs_.BCFRED)), c(ctx_.link->registerValue(regs_.BCFGREEN)),
                c(ctx_.link->registerValue(regs_.BCFBLUE)));
}

// ------------------------------------------------------------ operator

void TTransitionOutput::kindClick(int code) {
  ctx_.link->SendRegister(regs_.LFADE, static_cast<uint32_t>(code));
  showKind();
}

void TTransitionOutput::colourFadeClick() {
  // Sends kind 0, redraws the check mark from the last report, and only then opens the dialog.
  ctx_.link->SendRegister(regs_.LFADE, 0);
  showKind();
  colourDialog();
}

void TTransitionOutput::colourDialog() {
  const QColor initial = fadeColour();
  const auto chosen = zelvan::ui::dialogs().chooseColor(dialogParent_, initial);
  // The outcome is not consulted: a cancelled dialog sends the colour again.
  const QColor c = chosen ? *chosen : initial;
  ctx_.link->SendRegister(regs_.BCFBLUE, static_cast<uint32_t>(c.blue()));
  ctx_.link->SendRegister(regs_.BCFGREEN, static_cast<uint32_t>(c.green()));
  ctx_.link->SendRegister(regs_.BCFRED, static_cast<uint32_t>(c.red()));
}

void TTransitionOutput::menuShown() {
  for (int k = 1; k <= 6; ++k) {
    // Frame k sits at position k + 1 and uses memory kFrameMemories[k - 1]; for example, frame 3
    // reads memory 11.
    QAction* a = items_[static_cast<size_t>(k + 1)];
    const int memory = kFrameMemories[static_cast<size_t>(k - 1)];
    // An empty memory disables its item, so it cannot be chosen while the menu is open.
    if (ctx_.host->memoryEmpty(memory)) {
      a->setText(QStringLiteral("Frame %1 Empty.").arg(k));
      a->setEnabled(false);
    } else {
      a->setText(QStringLiteral("Fade ") + escaped(ctx_.host->memoryLabel(memory)) + QStringLiteral("..."));
      a->setEnabled(true);
    }
  }
}

void TTransitionOutput::freezeClick() {
  const int r = regs_.IFRZ;
  // Sends the opposite of the current freeze value: 0 when it is set, 1 otherwise.
  ctx_.link->SendRegister(r, ctx_.link->registerValue(r) != 0 ? 0u : 1u);
  setPressed(freeze_, ctx_.link->registerValue(r) != 0);
}

// ------------------------------------------------------------ reports

void TTransitionOutput::showKind() {
  const int pos = shownKind_ < 0 ? -1 : TTransitionPanel::kindPosition(static_cast<uint32_t>(shownKind_));
  if (pos < 0) {
    // No kind reported yet: nothing is checked.
    for (QAction* a : items_) {
      // An exclusive QActionGroup does not let its checked action be unchecked, so exclusivity is
      // lifted around each uncheck.
      QActionGroup* g = a->actionGroup();
      if (g) g->setExclusive(false);
      a->setChecked(false);
      if (g) g->setExclusive(true);
    }
  } else {
    items_[static_cast<size_t>(pos)]->setChecked(true);
  }
  // Called in both branches, so listeners also learn of -1.
  if (kindShown) kindShown(pos);
}

bool TTransitionOutput::kindReported() {
  const uint32_t v = ctx_.link->registerValue(regs_.LFADE);
  // Values above 7 are ignored, and shownKind_ and the check marks keep the previous report.
  if (v > 7) return false;
  shownKind_ = static_cast<int>(v);
  showKind();
  return true;
}

void TTransitionOutput::freezeReported() {
  const bool on = ctx_.link->registerValue(regs_.IFRZ) != 0;
  QAbstractButton* matrix = ctx_.matrixFreeze(output_);
  setPressed(freeze_, on);
  setPressed(matrix, on);
  if (on) {
    // A frozen output asks the host for the tick that drives freezeBlink; unfreezing restores the
    // plain caption.
    ctx_.host->enableTick();
  } else {
    setCaption(freeze_, colorWindowText(), false);
    if (matrix) setCaption(matrix, colorWindowText(), false);
  }
}

// ------------------------------------------------------------ tick

void TTransitionOutput::freezeBlink() {
  QAbstractButton* matrix = ctx_.matrixFreeze(output_);
  // Both buttons take their next colour from the main button's current one, so they blink in step.
  const bool wasBlue = captionColor(freeze_) == colorBlue();
  for (QWidget* w : {static_cast<QWidget*>(freeze_), static_cast<QWidget*>(matrix)}) {
    if (!w) continue;
    if (wasBlue)
      setCaption(w, colorWindowText(), true, false);
    else
      setCaption(w, colorBlue(), false, true);
  }
}

}  // namespace zelvan::signal
