/*
 * Builds and reads a 15 by 16 grid of chooser actions, indexed by effect kind and opening variant,
 * whose text names an effect. fillMain first fills each kind's whole row with that kind's chooser
 * item, then overwrites the cells where the opening animation tells a slide or square apart from a
 * wipe. fillSoftEdge clears the grid and keeps only kinds 4 and 14. Every lookup goes through
 * item, which checks bounds, so caption and objectName give an empty string instead of indexing
 * out of range.
 */
#include "panel/effects/effect_names.h"

#include <QAction>

#include "panel/effects/effect_chooser.h"

namespace zelvan::effects {

void TEffectNameTable::fillMain(const TEffectChooser& c) {
  for (int k = 0; k < kKinds; ++k) cells_[size_t(k)].fill(c.kindItem[size_t(k)]);
  // Slides and squares share their kind with a wipe: the opening animation tells them.
  struct Override {
    int kind, variant;
    QAction* item;
  };
  const Override overrides[] = {
      {6, 2, c.menuitem_HorizontalSlideLeftToRight}, {7, 3, c.menuitem_HorizontalSlideRightToLeft},
      {8, 14, c.menuitem_SquareToCenter},            {9, 15, c.menuitem_SquareFromCenter},
      {10, 4, c.menuitem_VerticalSlideUp},           {11, 5, c.menuitem_VerticalSlideDown},
      {12, 14, c.menuitem_SquareToCenter},           {13, 15, c.menuitem_SquareFromCenter},
  };
  // For example, kind 6 with opening 2 reads menuitem_HorizontalSlideLeftToRight, while kind 6
  // with any other opening keeps kindItem[6].
  for (const auto& o : overrides) cells_[size_t(o.kind)][size_t(o.variant)] = o.item;
}

void TEffectNameTable::fillSoftEdge(QAction* pip, QAction* doublePip) {
  for (auto& row : cells_) row.fill(nullptr);
  cells_[4].fill(pip);
  cells_[14].fill(doublePip);
}

QAction* TEffectNameTable::item(int kind, int variant) const {
  if (kind < 0 || kind >= kKinds || variant < 0 || variant >= kVariants) return nullptr;
  return cells_[size_t(kind)][size_t(variant)];
}

QString TEffectNameTable::caption(int kind, int variant) const {
  const QAction* a = item(kind, variant);
  return a ? a->text() : QString();
}

QString TEffectNameTable::objectName(int kind, int variant) const {
  const QAction* a = item(kind, variant);
  return a ? a->objectName() : QString();
}

}  // namespace zelvan::effects
