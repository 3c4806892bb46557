// Matrix mode's two windows as a feature of the shell: the Matrix window
// (output 1 and output 2 input rows, freezes, take, output 2's memory strip
// and status grid) and the Matrix settings window (output 2's format, rate,
// transition, frame fade and fade colours). The signal panels drive both
// through their peers; this feature answers what the windows ask, from the
// signal panels and the shell's main window, and asks the shell the rest
// through TMatrixShell, a service the shell offers.
#pragma once

#include "core/feature.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"

namespace zelvan::signal {
class TSignalPanels;
}

namespace zelvan::matrix {

// What the Matrix windows ask of the shell: the rename menu of the input
// labels and the settings window's showing.
class TMatrixShell {
 public:
  virtual ~TMatrixShell() = default;
  virtual void popupRenameMenu(int input, const QPoint& globalPos) = 0;
  virtual void showSettings() = 0;
  // The operator's names of input 1..8 and output 1..2.
  virtual QString inputLabel(int n) const = 0;
  virtual QString outputLabel(int n) const = 0;
};

class TMatrixFeature : public core::TFeature, public signal::TMatrixHost, public signal::TSettingsHost {
 public:
  QString featureName() const override { return QStringLiteral("matrix"); }
  void build(core::IShell& shell) override;
  void addRoutes(core::TReportRouter&) override {}
  // Declares the settings window's controls that follow the reported model.
  void connectPeers(core::IShell& shell) override;
  void startUp() override;
  // The inputs' and outputs' names in both windows.
  void labelsChanged() override;
  // The settings window's optional output and audio tabs follow the option word.
  void optionWordChanged(uint32_t opt) override;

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
  // Where Matrix mode puts each block, in the order the blocks move.
  void hostBlocks(core::TBlockRoles& roles, TMatrix_Zelvan_main& matrix, TForm_Settings_Matrix& settings);
  signal::TSignalPanels* signalPanels() const;
  core::IShell* shell_ = nullptr;
  TMatrixShell* services_ = nullptr;
};

}  // namespace zelvan::matrix
