/*
 * Builds the effect chooser pop-up and its action group, both parented to `owner`. The pop-up
 * starts with a disabled title item and a separator, followed by checkable effect items. Each
 * effect item stores its kind as data and joins one group. Wipe, square and slide items also carry
 * a hint in their tool tip and status tip. The items are created in menu order, and that order
 * decides which item `kindItem` keeps when several items share a kind.
 */
#include "panel/effects/effect_chooser.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace zelvan::effects {

namespace {
// Adds a named action to `menu`. Data is set only when `kind` is 0 or more, so the title item,
// which uses the default -1, carries no data.
QAction* item(QMenu* menu, const char* name, const QString& caption, int kind = -1) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QLatin1String(name));
  if (kind >= 0) a->setData(kind);
  return a;
}

// Adds a named submenu under `parent` and returns it, so the caller can put items into it.
QMenu* subMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(QLatin1String(name));
  return m;
}
}  // namespace

void TEffectChooser::build(QWidget* owner) {
  PopupMenu_effect = new QMenu(owner);
  PopupMenu_effect->setObjectName(QStringLiteral("PopupMenu_effect"));
  EffectGroup = new QActionGroup(owner);
  EffectGroup->setObjectName(QStringLiteral("EffectGroup"));
  // Disabled, so it can never be triggered as an effect.
  menuitem_Effect = item(PopupMenu_effect, "menuitem_Effect", QStringLiteral("Key effect n°...."));
  menuitem_Effect->setEnabled(false);
  PopupMenu_effect->addSeparator();

  // Makes every effect item checkable and puts it in `EffectGroup`. When a hint is given, it goes
  // into both the tool tip and the status tip.
  auto effect = [this](QMenu* menu, const char* name, const QString& caption, int kind, const char* hint) {
    QAction* a = item(menu, name, caption, kind);
    a->setCheckable(true);
    if (hint) {
      a->setToolTip(QLatin1String(hint));
      a->setStatusTip(QLatin1String(hint));
    }
    EffectGroup->addAction(a);
    // Only the first item of a kind in 0..14 is recorded. For example, kind 8 is first taken by
    // the Horizontal Wipe to Center item; Square to Center, which also uses kind 8, leaves that
    // entry unchanged.
    if (kind >= 0 && kind < int(kindItem.size()) && !kindItem[size_t(kind)]) kindItem[size_t(kind)] = a;
    return a;
  };
  menuitem_Cut = effect(PopupMenu_effect, "menuitem_Cut", QStringLiteral("Cut"), 0, nullptr);
  menuitem_Fading = effect(PopupMenu_effect, "menuitem_Fading", QStringLiteral("Fade"), 1, nullptr);
  menuitem_title = effect(PopupMenu_effect, "menuitem_title", QStringLiteral("Title"), 2, nullptr);
  menuitem_ShadowTitle = effect(PopupMenu_effect, "menuitem_ShadowTitle", QStringLiteral("Shadow Title"), 3, nullptr);

  QMenu* hwipe = subMenu(PopupMenu_effect, "menuitem_HorizontalWipe", QStringLiteral("Horizontal Wipe"));
  // The wipes use kinds 6..13 in order, so `wipes[i]` holds kind 6 + i.
  wipes[0] = effect(hwipe, "menuitem_HorizontalWipeLefttoRight", QStringLiteral("Horizontal Wipe Left to Right"), 6,
         "RadioButton_Open2");
  wipes[1] = effect(hwipe, "menuitem_HorizontalWipeRighttoLeft", QStringLiteral("Horizontal Wipe Right to Left"), 7,
         "RadioButton_Open3");
  wipes[2] = effect(hwipe, "menuitem_HorizontalWipetoCenter", QStringLiteral("Horizontal Wipe to Center"), 8,
         "RadioButton_Open14");
  wipes[3] = effect(hwipe, "menuitem_HorizontalWipefromCenter", QStringLiteral("Horizontal Wipe from Center"), 9,
         "RadioButton_Open15");
  QMenu* vwipe = subMenu(PopupMenu_effect, "menuitem_VerticalWipe", QStringLiteral("Vertical Wipe"));
  wipes[4] = effect(vwipe, "menuitem_VerticalWipeUp", QStringLiteral("Vertical Wipe Up"), 10, "RadioButton_Open4");
  wipes[5] = effect(vwipe, "menuitem_VerticalWipeDown", QStringLiteral("Vertical Wipe Down"), 11, "RadioButton_Open5");
  // The Vertical Wipe to Center and from Center items reuse the hints of the horizontal center
  // wipes.
  wipes[6] = effect(vwipe, "menuitem_VerticalWipetoCenter", QStringLiteral("Vertical Wipe to Center"), 12, "RadioButton_Open14");
  wipes[7] = effect(vwipe, "menuitem_VerticalWipefromCenter", QStringLiteral("Vertical Wipe from Center"), 13,
         "RadioButton_Open15");
  QMenu* square = subMenu(PopupMenu_effect, "menuitem_SquareWipe", QStringLiteral("Square Wipe"));
  menuitem_SquareToCenter =
      effect(square, "menuitem_SquareToCenter", QStringLiteral("Square to Center"), 8, "RadioButton_Open8");
  menuitem_SquareFromCenter =
      effect(square, "menuitem_SquareFromCenter", QStringLiteral("Square from Center"), 9, "RadioButton_Open9");
  QMenu* slide = subMenu(PopupMenu_effect, "menuitem_Slide", QStringLiteral("Slide"));
  // The slides reuse kinds 6, 7, 10 and 11, which the wipes already hold in `kindItem`.
  menuitem_HorizontalSlideLeftToRight = effect(slide, "menuitem_HorizontalSlideLeftToRight",
                                               QStringLiteral("Horizontal Slide Left to Right"), 6, "RadioButton_Open6");
  menuitem_HorizontalSlideRightToLeft = effect(slide, "menuitem_HorizontalSlideRightToLeft",
                                               QStringLiteral("Horizontal Slide Right to Left"), 7, "RadioButton_Open7");
  menuitem_VerticalSlideUp =
      effect(slide, "menuitem_VerticalSlideUp", QStringLiteral("Vertical Slide Up"), 10, "RadioButton_Open10");
  menuitem_VerticalSlideDown =
      effect(slide, "menuitem_VerticalSlideDown", QStringLiteral("Vertical Slide Down"), 11, "RadioButton_Open11");

  menuitem_PIP = effect(PopupMenu_effect, "menuitem_PIP", QStringLiteral("PiP"), 4, nullptr);
  // Kind 14 is the last index `kindItem` can hold, since it has 15 entries.
  menuitem_DoublePIP = effect(PopupMenu_effect, "menuitem_DoublePIP", QStringLiteral("Double PiP"), 14, nullptr);
  menuitem_PIPFade = effect(PopupMenu_effect, "menuitem_PIPFade", QStringLiteral("PiP Fade"), 5, nullptr);
  // The item is still in the group and still holds `kindItem[5]`, even though it is hidden and
  // disabled.
  menuitem_PIPFade->setVisible(false);
  menuitem_PIPFade->setEnabled(false);
}

}  // namespace zelvan::effects
