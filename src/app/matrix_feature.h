// Matrix mode's two windows as a feature of the main window: the Matrix
// window (output 1 and output 2 input rows, freezes, take, output 2's
// memory strip and status grid) and the Matrix settings window (output 2's
// format, rate, transition, frame fade and fade colours). The signal panels
// drive both through their peers; this feature answers what the windows
// ask of the application and fits them into the shell (merged menu,
// frame-fade mirror, hints).
#pragma once

#include "core/feature.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"

class TZelvan_main;

namespace zelvan::app {

class TMatrixFeature : public core::TFeature, public zelvan::signal::TMatrixHost, public zelvan::signal::TSettingsHost {
 public:
  explicit TMatrixFeature(TZelvan_main& shell) : shell_(&shell) {}
  QString featureName() const override { return QStringLiteral("matrix"); }
  void build(core::IShell& shell) override;
  void addRoutes(core::TReportRouter&) override {}
  void startUp() override;

  // ---- TMatrixHost ----
  void inputHandler(int output) override;
  void popupRenameMenu(int input, const QPoint& globalPos) override;
  void displayClicked(int input) override;
  void showSettings() override;
  void closeApplication() override;

  // ---- TSettingsHost ----
  void chooseOutput2Transition(int code) override;
  void chooseFadeColour(int output) override;

 private:
  TZelvan_main* shell_ = nullptr;
};

}  // namespace zelvan::app
