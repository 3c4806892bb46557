// What the shell offers the signal feature (TSignalShell): the memories'
// names and lists, the rename menu, the tick's countdown, the model
// layout, the storing notice, the Controls menu, the audio labels and
// Matrix mode's windows.
#pragma once

#include "panel/signal/signal_feature.h"

class TZelvan_main;

namespace zelvan::app {

class TSignalServices : public zelvan::signal::TSignalShell {
 public:
  explicit TSignalServices(TZelvan_main& shell) : shell_(shell) {}

  // ---- TSignalHost ----
  int modelIndex(uint32_t dev) const override;
  QString memoryLabel(int memoryIndex) const override;
  bool memoryEmpty(int memoryIndex) const override;
  QString memoryListText(int kind, int input) const override;
  void setMemoryListHint(int kind, int input, const QString& hint) override;
  void popupRenameMenu(int input, const QPoint& globalPos) override;
  void refreshInputLabels() override;
  void restartNoSignalCountdown() override;
  void reapplyModelLayout() override;
  void setStoringLabelVisible(bool visible) override;
  void enableTick() override;

  // ---- TSignalShell ----
  zelvan::signal::TMatrixControls* matrixControls() const override;
  zelvan::signal::TSettingsPeer* matrixSettings() const override;
  QWidget* output2SettingsArea() const override;
  QMenu* controlsMenu() const override;
  TConversion* conversion() const override;
  QString inputLabel(int n) const override;
  QString audioLabel(int n) const override;
  QString outputLabel(int n) const override;
  void adoptSignalMenus(const zelvan::signal::TSignalMenus& menus) override;

 private:
  TZelvan_main& shell_;
};

}  // namespace zelvan::app
