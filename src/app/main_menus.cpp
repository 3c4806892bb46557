/*
 * Builds the main window's menu bar and the effect chooser, naming every menu, item and separator
 * so that each can be found by object name under the owner; many items carry a numeric tag as
 * their action data. The constructor runs the builders in bar order, and the private helpers
 * create the menus and items. No handler is connected here. adoptSignalMenus is meant to run after
 * the signal-path panels have added their sub-menus to Controls: it copies their pointers and
 * moves the memory commands back to the end of that menu.
 */
#include "app/main_menus.h"

#include "panel/signal/signal_feature.h"


#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {
// The menu's QObject parent is the owner, not the bar, so it is found among the owner's children
// by name; the bar only shows it.
QMenu* addMenu(QMenuBar* bar, QWidget* owner, const char* name, const QString& caption) {
  auto* m = new QMenu(caption, owner);
  m->setObjectName(QLatin1String(name));
  bar->addMenu(m);
  return m;
}

// Sub-menus are created by the parent menu through QMenu::addMenu, so only the object name is set
// here.
QMenu* subMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(QLatin1String(name));
  return m;
}

// Separators are named and returned so that later code can insert items before a fixed one.
QAction* separator(QMenu* menu, const char* name) {
  QAction* s = menu->addSeparator();
  s->setObjectName(QLatin1String(name));
  return s;
}
}  // namespace

// The call order fixes the bar's left-to-right order: Files, Mode and its hidden Settings action,
// Controls, Customize, RS232/LAN Setup, LAN Setup, then "?".
TMainMenus::TMainMenus(QMenuBar* bar, QWidget* owner) : QObject(owner) {
  setObjectName(QStringLiteral("MainMenu1"));
  buildFiles(bar, owner);
  buildMode(bar, owner);
  buildControls(bar, owner);
  buildCustomize(bar, owner);

  // The connection menu is left empty here.
  Serialport1 = addMenu(bar, owner, "Serialport1", QStringLiteral("&RS232/LAN Setup"));
  OkrimLANStatus1 = new QAction(QStringLiteral("LAN Setup"), owner);
  OkrimLANStatus1->setObjectName(QStringLiteral("OkrimLANStatus1"));
  bar->addAction(OkrimLANStatus1);

  Help1 = addMenu(bar, owner, "Help1", QStringLiteral("&?"));
  AboutOkrimLOGO = item(Help1, "AboutOkrimLOGO", QStringLiteral("About..."));

  buildEffects(owner);
}

// A tag of -1 stores no data, but 0 is stored: PullDown_Off and Frame_Alert_None both carry data
// 0.
QAction* TMainMenus::item(QMenu* menu, const char* name, const QString& caption, int tag) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QLatin1String(name));
  if (tag >= 0) a->setData(tag);
  return a;
}

void TMainMenus::buildFiles(QMenuBar* bar, QWidget* owner) {
  File1 = addMenu(bar, owner, "File1", QStringLiteral("&Files"));
  Customize_title = item(File1, "Customize_title", QStringLiteral("Customize"));
  Customize_title->setEnabled(false);
  New1 = item(File1, "New1", QStringLiteral("&New"));
  Open1 = item(File1, "Open1", QStringLiteral("&Open..."));
  Save1 = item(File1, "Save1", QStringLiteral("&Save"));
  Saveas1 = item(File1, "Saveas1", QStringLiteral("Save as..."));
  // The separator sits right after "Save as..."; recent customizations are inserted before it, so
  // they appear between the two.
  N_recent_end = separator(File1, "N_recent_end");
  Configuration_title = item(File1, "Configuration1", QStringLiteral("Configuration"));
  Configuration_title->setEnabled(false);
  Loadconfig1 = item(File1, "Loadconfig1", QStringLiteral("Load"));
  Saveconfig1 = item(File1, "Saveconfig1", QStringLiteral("Save as..."));
  N6 = separator(File1, "N6");
  SECurves1 = item(File1, "SECurves1", QStringLiteral("SE Curves"));
  SECurves1->setEnabled(false);
  MLoadSE = item(File1, "MLoadSE", QStringLiteral("Load SE Curves"));
  MSaveSE = item(File1, "MSaveSE", QStringLiteral("Save SE Curves"));
  // The soft-edge commands and their leading separator exist from the start but are hidden;
  // N_softedge_curves stays visible above Exit.
  for (QAction* a : {N6, SECurves1, MLoadSE, MSaveSE}) a->setVisible(false);
  N_softedge_curves = separator(File1, "N_softedge_curves");
  Exit1 = item(File1, "Exit1", QStringLiteral("Exit"));
}

void TMainMenus::buildMode(QMenuBar* bar, QWidget* owner) {
  Mode1 = addMenu(bar, owner, "Mode1", QStringLiteral("&Mode"));
  // A QActionGroup is exclusive by default, so checking one mode unchecks the other two; Mixer
  // starts checked and Embedded SE disabled.
  ModeGroup = new QActionGroup(owner);
  ModeGroup->setObjectName(QStringLiteral("ModeGroup"));
  Mixer1 = item(Mode1, "Mixer1", QStringLiteral("Mixer"));
  Matrix1 = item(Mode1, "Matrix1", QStringLiteral("Matrix"));
  EmbeddedSE = item(Mode1, "EmbeddedSE", QStringLiteral("Embedded SE"));
  for (QAction* a : {Mixer1, Matrix1, EmbeddedSE}) {
    a->setCheckable(true);
    ModeGroup->addAction(a);
  }
  Mixer1->setChecked(true);
  EmbeddedSE->setEnabled(false);
  Setting1 = new QAction(QStringLiteral("&Settings"), owner);
  Setting1->setObjectName(QStringLiteral("Setting1"));
  Setting1->setVisible(false);
  bar->addAction(Setting1);
}

void TMainMenus::buildControls(QMenuBar* bar, QWidget* owner) {
  Controls1 = addMenu(bar, owner, "Controls1", QStringLiteral("&Controls"));
  // Each pair gets its own exclusive group, so the pull-down choice and the demo mode choice do
  // not affect each other.
  auto radioPair = [owner](QAction* a, QAction* b) {
    auto* g = new QActionGroup(owner);
    for (QAction* x : {a, b}) {
      x->setCheckable(true);
      g->addAction(x);
    }
  };
  QMenu* pulldown = subMenu(Controls1, "PullDown1", QStringLiteral("2:2 &Pull-down"));
  PullDown_Auto = item(pulldown, "PullDown_Auto", QStringLiteral("Auto"), 1);
  PullDown_Off = item(pulldown, "PullDown_Off", QStringLiteral("Off"), 0);
  radioPair(PullDown_Auto, PullDown_Off);
  QMenu* demo = subMenu(Controls1, "DemoMode1", QStringLiteral("Demo mode"));
  Demo_Yes = item(demo, "Demo_Yes", QStringLiteral("Yes"), 1);
  Demo_No = item(demo, "Demo_No", QStringLiteral("No"), 0);
  radioPair(Demo_Yes, Demo_No);

  Input_Sync_Loss = subMenu(Controls1, "Input_Sync_Loss", QStringLiteral("Input Sync-Loss"));
  auto* alertGroup = new QActionGroup(owner);
  Frame_Alert_None = item(Input_Sync_Loss, "Frame_Alert_None", QStringLiteral("None"), 0);
  Frame_Alert_Frame[0] = item(Input_Sync_Loss, "Frame_Alert_Frame1", QStringLiteral("Frame 1"), 1);
  Frame_Alert_Frame[1] = item(Input_Sync_Loss, "Frame_Alert_Frame2", QStringLiteral("Frame 2"), 2);
  Switch_voie_Black = item(Input_Sync_Loss, "Switch_voie_Black", QStringLiteral("Black"), 3);
  // The tags continue after Black (3): Input n gets 3+n, that is 4 to 11. Frames 3 to 6 below then
  // get 9+k, 12 to 15, so the menu's tags run 0 to 15 without gaps.
  for (int n = 1; n <= 8; ++n)
    Switch_voie[size_t(n - 1)] = item(Input_Sync_Loss, QStringLiteral("Switch_voie_%1").arg(n).toLatin1().constData(),
                                      QStringLiteral("Input %1").arg(n), 3 + n);
  for (int k = 3; k <= 6; ++k)
    Frame_Alert_Frame[size_t(k - 1)] = item(Input_Sync_Loss,
                                            QStringLiteral("Frame_Alert_Frame%1").arg(k).toLatin1().constData(),
                                            QStringLiteral("Frame %1").arg(k), 9 + k);
  // This runs after all 16 items (None, Frame 1 and 2, Black, eight inputs, Frame 3 to 6) are
  // added, so they all share one exclusive group.
  for (QAction* a : Input_Sync_Loss->actions()) {
    a->setCheckable(true);
    alertGroup->addAction(a);
  }
  // These three are kept so that adoptSignalMenus can move them to the end. Resync is not moved
  // and keeps its place.
  ControlsSeparator = separator(Controls1, "N_controls_memories");
  EraseAllMemories = item(Controls1, "EraseAllMemories1", QStringLiteral("Erase all memories"));
  DefaultValues = item(Controls1, "DefaultValues1", QStringLiteral("Default values"));
  Resync = item(Controls1, "Resync1", QStringLiteral("Resync"));
}

void TMainMenus::buildCustomize(QMenuBar* bar, QWidget* owner) {
  Customize1 = addMenu(bar, owner, "Customize1", QStringLiteral("C&ustomize"));
  // The tags restart at 1 in each group (inputs, frames, logos, audio, outputs), so a handler must
  // know the group. The object names stay distinct.
  for (int n = 1; n <= 8; ++n)
    Input[size_t(n - 1)] = item(Customize1, QStringLiteral("Input%1").arg(n).toLatin1().constData(),
                                QStringLiteral("Input %1").arg(n), n);
  separator(Customize1, "N_frames_before");
  for (int k = 1; k <= 6; ++k)
    Frame[size_t(k - 1)] = item(Customize1, QStringLiteral("Frame%1").arg(k).toLatin1().constData(),
                                QStringLiteral("Frame %1").arg(k), k);
  separator(Customize1, "N_logos_before");
  for (int n = 1; n <= 8; ++n)
    Logo[size_t(n - 1)] = item(Customize1, QStringLiteral("Logo%1").arg(n).toLatin1().constData(),
                               QStringLiteral("Logo %1").arg(n), n);
  N_audio_before = separator(Customize1, "N_audio_before");
  for (int n = 1; n <= 8; ++n)
    Audio[size_t(n - 1)] = item(Customize1, QStringLiteral("Audio%1").arg(n).toLatin1().constData(),
                                QStringLiteral("Audio %1").arg(n), n);
  DefaultAudio1 = item(Customize1, "DefaultAudio1", QStringLiteral("Default(Audio)"));
  N_audio_after = separator(Customize1, "N_audio_after");
  Output11 = item(Customize1, "Output11", QStringLiteral("Output 1"), 1);
  Output21 = item(Customize1, "Output21", QStringLiteral("Output 2"), 2);
  separator(Customize1, "N_defaults_before");
  Defaultinput1 = item(Customize1, "Defaultinput1", QStringLiteral("Default(input)"));
  Default_frame = item(Customize1, "Default_frame", QStringLiteral("Default(frame)"));
  Default_logo = item(Customize1, "Default_logo", QStringLiteral("Default(logo)"));
  Defaultoutput = item(Customize1, "Defaultoutput", QStringLiteral("Default(Output)"));
  Default_ALL = item(Customize1, "Default_ALL", QStringLiteral("General Default"));
}

// The effect chooser is built with the owner but never added to the bar.
void TMainMenus::buildEffects(QWidget* owner) { Effects.build(owner); }

// This takes pointers only and creates nothing. The signal menus must already exist.
void TMainMenus::adoptSignalMenus(const zelvan::signal::TSignalMenus& m) {
  Transition1 = m.transition[0];
  Transition_output2 = m.transition[1];
  CleanCut_Output1 = m.cleanCut[0];
  CleanCut_Output2 = m.cleanCut[1];
  Logofade_Output1 = m.colourFade[0];
  Logofade_output2 = m.colourFade[1];
  FadeFrame_Output1 = m.fadeFrame[0];
  FadeFrame_output2 = m.fadeFrame[1];
  menuitem_Off = m.autolockOff;
  menuitem_On = m.autolockOn;
  Autotake_On1 = m.autotakeOn;
  Autotake_Off1 = m.autotakeOff;
  // The memory commands stay at the end of the Controls menu, after the
  // panels' own sub-menus.
  for (QAction* a : {ControlsSeparator, EraseAllMemories, DefaultValues}) {
    // Removing and re-adding each action in turn leaves the separator, "Erase all memories" and
    // "Default values" last, in that order.
    Controls1->removeAction(a);
    Controls1->addAction(a);
  }
}
