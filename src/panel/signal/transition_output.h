// One output's transition: its kind (clean cut, fade through the fade
// colour, fade through one of six stored frames) chosen from its menu and
// reported in LFADE, its fade colour dialog, and its freeze button with
// the blink while the output is frozen. Output 1 is Main, output 2
// Preview; each instance names its registers through regs(output).
#pragma once

#include <QColor>
#include <QObject>
#include <array>
#include <functional>

#include "device/twins.h"
#include "panel/signal/signal_context.h"

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace zelvan::signal {

class TTransitionOutput : public QObject {
  Q_OBJECT

 public:
  // Fills `menu` with the output's kind items; `dialogParent` parents the
  // fade colour dialog.
  TTransitionOutput(TSignalContext& ctx, int output, QPushButton* freeze, QMenu* menu, QWidget* dialogParent,
                    QObject* parent);

  QPushButton* freezeButton() const { return freeze_; }
  QMenu* menu() const { return menu_; }
  // The menu item of a kind code (nullptr for another code).
  QAction* item(int code) const;
  QColor fadeColour() const;

  // ---- Operator ----
  // A clean cut or fade frame item (FramefadeClick, FadeFrame_output2Click).
  void kindClick(int code);
  // "Fade Color ...": the colour fade, then the colour dialog.
  void colourFadeClick();
  // Palette_RGB_Main / Palette_RGB_Preview.
  void colourDialog();
  // The menu opens: the frame items show the memories' labels.
  void menuShown();
  // BitBtn_Freeze_mainClick / BitBtn_Freeze_previewClick.
  void freezeClick();

  // ---- Reports ----
  // LFADE reported: false (and nothing shown) for a code beyond the table.
  bool kindReported();
  void freezeReported();
  // ---- One-second tick: the freeze captions blink. ----
  void freezeBlink();

  // Checks the item of the last reported kind (none before a report).
  void showKind();
  // Runs after showKind with the kind's position in kKindCodes (-1: none).
  std::function<void(int position)> kindShown;

 private:
  void buildMenu();

  TSignalContext& ctx_;
  const int output_;
  const zelvan::OutputRegs& regs_;
  QPushButton* freeze_;
  QMenu* menu_;
  QWidget* dialogParent_;
  std::array<QAction*, 8> items_{};
  int shownKind_ = -1;  // last transition kind reported
};

}  // namespace zelvan::signal
