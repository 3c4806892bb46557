/*
 * Connects the signal feature's requests (TSignalShell and its TSignalHost part) to the main
 * window. Each method only passes the request on to the main window's state, memory lists, labels,
 * menus, tick or Matrix windows, and keeps no state of its own. The main window is held by
 * reference, so it must outlive this object.
 */
#include "app/signal_services.h"

#include <QLabel>

#include "app/labels.h"
#include "app/main_menus.h"
#include "app/main_tick.h"
#include "app/memory_lists.h"
#include "app/model_table.h"
#include "app/tzelvan_main.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"

using zelvan::matrix::TForm_Settings_Matrix;

namespace zelvan::app {

int TSignalServices::modelIndex(uint32_t dev) const { return modelIndexOf(dev); }

QString TSignalServices::memoryLabel(int memoryIndex) const { return shell_.state().memoryLabel(memoryIndex); }
bool TSignalServices::memoryEmpty(int memoryIndex) const { return shell_.state().memoryEmpty(memoryIndex); }

QString TSignalServices::memoryListText(int kind, int input) const { return shell_.memoryLists().listText(kind, input); }

void TSignalServices::setMemoryListHint(int kind, int input, const QString& hint) {
  shell_.memoryLists().setListHint(kind, input, hint);
}

void TSignalServices::popupRenameMenu(int input, const QPoint& globalPos) { shell_.labels().popupRename(input, globalPos); }

void TSignalServices::refreshInputLabels() { shell_.labelsChanged(); }
// Restarts the countdown at 6 whatever value it had.
void TSignalServices::restartNoSignalCountdown() { shell_.tick().NoSignalCountdown = 6; }
void TSignalServices::reapplyModelLayout() { shell_.reapplyModelLayout(); }
void TSignalServices::setStoringLabelVisible(bool visible) { shell_.Label_Wait_storing_setting()->setVisible(visible); }
void TSignalServices::enableTick() { shell_.enableTick(); }

zelvan::signal::TMatrixControls* TSignalServices::matrixControls() const { return shell_.windows().matrix; }
zelvan::signal::TSettingsPeer* TSignalServices::matrixSettings() const { return shell_.windows().settings; }

QWidget* TSignalServices::output2SettingsArea() const {
  TForm_Settings_Matrix* settings = shell_.windows().settings;
  // Null when the Matrix settings window does not exist.
  return settings ? settings->output2Area() : nullptr;
}

QMenu* TSignalServices::controlsMenu() const { return shell_.menus()->Controls1; }
TConversion* TSignalServices::conversion() const { return shell_.conversion(); }

QString TSignalServices::audioLabel(int n) const {
  // The number is 1-based; n = 1 reads AudioLabels[0], and 0 or anything past the table gives an
  // empty string.
  return n >= 1 && n <= int(shell_.state().AudioLabels.size()) ? shell_.state().AudioLabels[size_t(n - 1)] : QString();
}

// The range check for n is left to the label customisation.
QString TSignalServices::inputLabel(int n) const { return shell_.labels().name(TLabelCustomisation::Group::Input, n); }

QString TSignalServices::outputLabel(int n) const {
  // The table has two entries, so outputLabel(3) returns an empty string.
  return n >= 1 && n <= int(shell_.state().OutputLabels.size()) ? shell_.state().OutputLabels[size_t(n - 1)] : QString();
}

void TSignalServices::adoptSignalMenus(const zelvan::signal::TSignalMenus& menus) {
  shell_.menus()->adoptSignalMenus(menus);
}

}  // namespace zelvan::app
