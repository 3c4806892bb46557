// The embedded soft-edge mode's six effect keys (slots 101 to 106 of the
// effect key memory) and their chooser, which offers PiP and Double PiP
// only. A key going down selects its slot and sends its whole effect (in
// its own order: no EFFPS, EFFADR last); going up does nothing. The keys
// are one group in which every key may be up.
#pragma once

#include <QObject>
#include <QPoint>
#include <array>

#include "panel/effects/effects_context.h"

class QAbstractButton;
class QAction;
class QMenu;

namespace zelvan::effects {

class TSoftEdgeKeys : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFirstTag = 101;

  // The soft-edge window's controls.
  struct Controls {
    std::array<QAbstractButton*, 6> keys{};      // SpeedButton_Effet1..6, tags 101..106
    std::array<QAbstractButton*, 6> choosers{};  // BitBtn_effect1..6
    QMenu* menu = nullptr;                       // PopupMenu_effect
    QAction* title = nullptr;                    // menuitem_Effect
    QAction* pip = nullptr;                      // menuitem_PIP (kind 4)
    QAction* doublePip = nullptr;                // menuitem_DoublePIP (kind 14)
  };

  TSoftEdgeKeys(TEffectsContext& ctx, const Controls& controls, QObject* parent = nullptr);

  // Key n (1..6) clicked: down selects and sends, up does nothing.
  void SpeedButton_Effet_EmbeddedSEClick(int n);
  // The press action of key n: put down, selected, its effect sent.
  void press(int n);
  // The chooser of key n opened at a screen position.
  void chooserClick(int n, const QPoint& globalPos);
  // An item of the chooser chosen for the chooser's key.
  void choose(QAction* item);
  // Every key up, nothing sent.
  void releaseAll();
  int chooserKey() const { return chooserKey_; }
  bool anyDown() const;
  bool keyDown(int n) const;

 private:
  void selectAndSend(int tag);

  TEffectsContext& ctx_;
  Controls c_;
  int chooserKey_ = kFirstTag;
};

}  // namespace zelvan::effects
