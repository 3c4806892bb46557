// The signal path as a feature of the shell: the input row, Input tab,
// tally, status rows, Output tab, Image tabs, transitions and take, Audio
// tab and the optional video output tabs (TSignalPanels), built into the
// shell's pages, with their report routines and tick steps at the places
// signal_order.h declares. What the panels ask of the application, the
// shell answers through TSignalShell, a service it offers.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "core/feature.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/status_grid.h"

class QAction;
class QMenu;
class QWidget;
class TConversion;

namespace zelvan::signal {

class TSignalPanels;

// The panels' menus and items the shell's menu bar takes over: both
// outputs' transition menus and their items (clean cut, colour fade, fade
// frames 1 to 6), the no-signal autolock items and the autotake items.
struct TSignalMenus {
  std::array<QMenu*, 2> transition{};
  std::array<QAction*, 2> cleanCut{};
  std::array<QAction*, 2> colourFade{};
  std::array<std::array<QAction*, 6>, 2> fadeFrame{};
  QAction* autolockOff = nullptr;  // captioned "On", tag 0
  QAction* autolockOn = nullptr;   // captioned "Off", tag 1
  QAction* autotakeOn = nullptr;
  QAction* autotakeOff = nullptr;
};

// What the signal feature asks of the shell: what the panels ask
// (TSignalHost), the shell's Controls menu and conversion tables, the audio
// labels, Matrix mode's windows as the panels' peers, and taking the
// panels' menus into the menu bar.
class TSignalShell : public TSignalHost {
 public:
  // The Matrix window and the Matrix settings window, nullptr without them.
  virtual TMatrixControls* matrixControls() const = 0;
  virtual TSettingsPeer* matrixSettings() const = 0;
  // The Matrix settings window's OUTPUT tab, where output 2's group goes.
  virtual QWidget* output2SettingsArea() const = 0;
  virtual QMenu* controlsMenu() const = 0;
  virtual TConversion* conversion() const = 0;
  // Input label n (1..8), audio label n (1..8) and output label n (1..2).
  virtual QString inputLabel(int n) const = 0;
  virtual QString audioLabel(int n) const = 0;
  virtual QString outputLabel(int n) const = 0;
  // The panels' menus are built: the shell adopts them.
  virtual void adoptSignalMenus(const TSignalMenus& menus) = 0;
};

class TSignalFeature : public core::TFeature {
 public:
  QString featureName() const override { return QStringLiteral("signal"); }
  void build(core::IShell& shell) override;
  void addRoutes(core::TReportRouter& router) override;
  void addTickSteps(core::TTickSchedule& tick) override;
  // Declares the controls that follow the reported model.
  void connectPeers(core::IShell& shell) override;
  void startUp() override;
  void shuttingDown() override;
  // The operator's input, output and audio names on the panels' controls.
  void labelsChanged() override;
  // The output tab's captions name the outputs in Matrix mode.
  void modeChanged(core::OperatingMode mode) override;
  // The installed inputs' signal types, the optional output's pages and
  // the SDI output formats follow the option word.
  void optionWordChanged(uint32_t opt) override;

  TSignalPanels* panels() const { return panels_; }
  // The transition radio button of frame 3..6 (RadioButton_TranstionFrame<k>_M).
  QWidget* transitionFrameButton(int k) const;
  // The signal-type items of the second SDI input (SDTV_SDI_2, HDTV_SDI_2).
  QList<QAction*> secondSdiItems() const;
  // The Audio page's captions Label_Audio_1..8 show the audio labels.
  void showAudioLabels();
  // The Main not-available panel goes back to the left edge of its page.
  void resetNotAvailablePanel();

 private:
  // The blocks the operating modes move, published by role.
  void publishBlocks(core::TBlockRoles& roles);
  TSignalMenus menus() const;
  TSignalShell* shell_ = nullptr;
  TSignalPanels* panels_ = nullptr;
  TGridColumns grid_;
};

}  // namespace zelvan::signal
