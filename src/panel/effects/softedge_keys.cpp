/*
 * Drives the six soft-edge effect keys and their chooser menu through the shared effects context.
 * When a key click leaves it down, the other keys go up, its tag (101 + key − 1) becomes the
 * selected button effect, and that slot's registers are sent. A chooser button remembers its key
 * in chooserKey_ and opens the menu. A later menu choice writes the item's kind into that slot
 * and, if the slot is the selected one, presses the key again so the changed effect is sent.
 */
#include "panel/effects/softedge_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QMenu>

#include "panel/effects/effect_animation.h"
#include "panel/effects/effect_keys.h"
#include "panel/effects/effects_page.h"
#include "widgets/widget_helpers.h"

namespace zelvan::effects {

TSoftEdgeKeys::TSoftEdgeKeys(TEffectsContext& ctx, const Controls& controls, QObject* parent)
    : QObject(parent), ctx_(ctx), c_(controls) {
  for (int n = 1; n <= 6; ++n) {
    if (QAbstractButton* k = c_.keys[size_t(n - 1)]) {
      k->setCheckable(true);
      // The lambda captures n, so each button reports its own 1-based key number.
      connect(k, &QAbstractButton::clicked, this, [this, n] { SpeedButton_Effet_EmbeddedSEClick(n); });
    }
    if (QAbstractButton* b = c_.choosers[size_t(n - 1)])
      connect(b, &QAbstractButton::clicked, this, [this, n] { chooserClick(n, QCursor::pos()); });
  }
  for (QAction* item : {c_.pip, c_.doublePip})
    if (item) connect(item, &QAction::triggered, this, [this, item] { choose(item); });
}

bool TSoftEdgeKeys::keyDown(int n) const {
  QAbstractButton* k = n >= 1 && n <= 6 ? c_.keys[size_t(n - 1)] : nullptr;
  return k && k->isChecked();
}

bool TSoftEdgeKeys::anyDown() const {
  for (int n = 1; n <= 6; ++n)
    if (keyDown(n)) return true;
  return false;
}

void TSoftEdgeKeys::SpeedButton_Effet_EmbeddedSEClick(int n) {
  if (n < 1 || n > 6) return;
  QAbstractButton* key = c_.keys[size_t(n - 1)];
  if (!key || !key->isChecked()) return;  // up does nothing
  // Only the clicked key is left down; releasing the others sends nothing.
  for (QAbstractButton* other : c_.keys)
    if (other && other != key) zelvan::ui::setPressed(other, false);
  // For example, key 3 gives tag 101 + 3 − 1 = 103.
  selectAndSend(kFirstTag + n - 1);
}

void TSoftEdgeKeys::press(int n) {
  if (n < 1 || n > 6 || !c_.keys[size_t(n - 1)]) return;
  // The key is put down first because the click handler ignores a key that is up.
  zelvan::ui::setPressed(c_.keys[size_t(n - 1)], true);
  SpeedButton_Effet_EmbeddedSEClick(n);
}

void TSoftEdgeKeys::selectAndSend(int tag) {
  ctx_.memory().setButtonEffect(tag);
  if (ctx_.page) ctx_.page->Gestion_affichage_des_cadrages_et_plus_des_EFFETS();
  const EffectSlot& s = ctx_.memory().slot(tag);
  // Each register is sent with the slot field that its member pointer names, in softEdgeKeyOrder's
  // sequence.
  for (const EffectRegister& r : softEdgeKeyOrder()) ctx_.send(r.reg, s.*r.member);
}

void TSoftEdgeKeys::chooserClick(int n, const QPoint& globalPos) {
  if (n < 1 || n > 6 || !c_.menu) return;
  chooserKey_ = kFirstTag + n - 1;
  if (c_.title) c_.title->setText(QStringLiteral("Key n°") + QString::number(n));
  const int kind = ctx_.memory().slot(chooserKey_).kind;
  for (QAction* item : {c_.pip, c_.doublePip}) {
    if (!item) continue;
    QActionGroup* g = item->actionGroup();
    // Exclusivity is off while items are set, so both items can stay unchecked when the slot's
    // kind matches neither.
    if (g) g->setExclusive(false);
    item->setChecked(item->data().toInt() == kind);
    if (g) g->setExclusive(true);
  }
  c_.menu->popup(globalPos);
}

void TSoftEdgeKeys::choose(QAction* item) {
  if (!item) return;
  const int key = chooserKey_;
  EffectSlot& s = ctx_.memory().slot(key);
  // The tooltip is kept only when it differs from the item's text; otherwise the field is emptied.
  s.openDisabled = item->toolTip() == item->text() ? QString() : item->toolTip();
  s.kind = item->data().toInt();
  const bool selected = ctx_.memory().ButtonEffect() == key;
  if (selected && ctx_.keys) ctx_.keys->Numero_et_nom_de_leffet_avec_ce_qui_vas_bien();
  if (ctx_.keys) ctx_.keys->setKeyCaption(key, item->text());
  if (selected) {
    // The tag is turned back into a key number (104 gives 4), so the new kind is sent at once.
    press(key - kFirstTag + 1);
    if (ctx_.animation) ctx_.animation->Button_test(key, false);
  }
}

void TSoftEdgeKeys::releaseAll() {
  for (QAbstractButton* k : c_.keys)
    if (k) zelvan::ui::setPressed(k, false);
}

}  // namespace zelvan::effects
