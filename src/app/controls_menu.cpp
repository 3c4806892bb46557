/*
 * Connects the Controls menu's actions to one-shot register writes on the device link and keeps
 * the radio items matched to the reported registers. Each radio action carries the value to write
 * as its action data. After a write, the check goes back to the register's current value and moves
 * only when a report arrives. addRoutes lets the report router call the EPD and DEMO handlers when
 * those registers are reported.
 */
#include "app/controls_menu.h"

#include <QAction>
#include <QMenu>
#include <functional>

#include "app/main_menus.h"
#include "core/report_router.h"
#include "device/zelvan_d.h"
#include "widgets/uidialogs.h"
#include "app/shell_order.h"

namespace zelvan::app {

TControlsMenu::TControlsMenu(TMainMenus& menus, TZelvan_d& link, QWidget* dialogParent)
    : menus_(menus), link_(link), parent_(dialogParent) {
  TMainMenus* m = &menus_;
  // Connects an action to `write` with its data as an int; the connection's context is the menus
  // object, so it ends when that object is destroyed.
  auto send = [m](QAction* a, std::function<void(int)> write) {
    QObject::connect(a, &QAction::triggered, m, [a, write] { write(a->data().toInt()); });
  };
  // The radio check stays on the last reported value until the device
  // answers (the menu follows the device, not the click).
  for (QAction* a : {m->PullDown_Auto, m->PullDown_Off})
    send(a, [this](int t) {
      // Any non-zero action data turns the register on; the handler then re-checks the item that
      // matches link_.EPD().
      link_.setEPD(t != 0);
      Zelvan_d1EPDchange();
    });
  for (QAction* a : {m->Demo_Yes, m->Demo_No})
    send(a, [this](int t) {
      // Handled the same way as EPD, with link_.DEMO() deciding which item stays checked.
      link_.setDEMO(t != 0);
      Zelvan_d1DEMOchange();
    });
  // The sync-loss check follows the FRAMEALERT report only: the click's own
  // check goes back to the device's value at once.
  for (QAction* a : m->Input_Sync_Loss->actions())
    send(a, [this, m](int t) {
      // Writes the action's data, then checks only the item whose data equals FRAMEALERT as read
      // back; if none matches, all are left unchecked.
      link_.setFRAMEALERT(uint32_t(t));
      const int current = int(link_.FRAMEALERT());
      for (QAction* item : m->Input_Sync_Loss->actions()) item->setChecked(item->data().toInt() == current);
    });
  // Writes ERAPOS only after the user confirms; declining sends nothing.
  QObject::connect(m->EraseAllMemories, &QAction::triggered, m, [this] {
    if (zelvan::ui::dialogs().confirm(parent_, QStringLiteral("Confirmation"),
                                      QStringLiteral("Are you sure you want erase all memories ?")))
      link_.setERAPOS(true);
  });
  QObject::connect(m->Resync, &QAction::triggered, m, [this] { link_.Resync(); });
  // FRESET likewise is written only after confirmation.
  QObject::connect(m->DefaultValues, &QAction::triggered, m, [this] {
    if (zelvan::ui::dialogs().confirm(parent_, QStringLiteral("Confirmation"),
                                      QStringLiteral("Are you sure you want default value ?")))
      link_.setFRESET(true);
  });
}

void TControlsMenu::addRoutes(core::TReportRouter& router) {
  // Only EPD and DEMO are routed here; FRAMEALERT's items are set from a report handler outside
  // this class.
  router.add(Reg::EPD, zelvan::app::kShellRoutes, QStringLiteral("TControlsMenu::Zelvan_d1EPDchange"), [this] { Zelvan_d1EPDchange(); });
  router.add(Reg::DEMO, zelvan::app::kShellRoutes, QStringLiteral("TControlsMenu::Zelvan_d1DEMOchange"), [this] { Zelvan_d1DEMOchange(); });
}

void TControlsMenu::Zelvan_d1EPDchange() {
  (link_.EPD() ? menus_.PullDown_Auto : menus_.PullDown_Off)->setChecked(true);
}

void TControlsMenu::Zelvan_d1DEMOchange() { (link_.DEMO() ? menus_.Demo_Yes : menus_.Demo_No)->setChecked(true); }

}  // namespace zelvan::app
