// The operator's names of the inputs, frames, logos, audio channels and
// outputs: the rename commands of the Customize menu and of the input
// buttons' pop-up, the defaults, and the refreshes that carry a name to
// every place that shows it (rename for the inputs, audio channels,
// outputs and frame captions; logorename for the memory lists).
//
// Where a name lives: input n in the caption of the main window's input
// button n, frames and logos in MemoryLabels, audio channels in
// AudioLabels, outputs in OutputLabels (the customization file stores
// them all).
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class TMainMenus;
class TZelvan_main;

namespace zelvan::app {

class TLabelCustomisation : public QObject {
  Q_OBJECT

 public:
  // A name has at most this many characters.
  static constexpr int kMaxLength = 10;
  enum class Group { Input, Frame, Logo, Audio, Output };

  explicit TLabelCustomisation(TZelvan_main& shell);

  // Connects the Customize menu's items.
  void wireMenus(TMainMenus& menus);

  // ---- the rename commands ----
  // Input1Click .. Input8Click, Frame1Click .. Frame6Click, Logo1Click ..
  // Logo8Click, Audio1Click .. Audio8Click, Output11Click / Output21Click.
  void renameCommand(Group group, int number);
  void Defaultinput1Click() { Default_Rename(true, false, false, false, false); }
  void Default_frameClick() { Default_Rename(false, true, false, false, false); }
  void Default_logoClick() { Default_Rename(false, false, false, false, true); }
  void DefaultAudio1Click() { Default_Rename(false, false, false, true, false); }
  void DefaultoutputClick() { Default_Rename(false, false, true, false, false); }
  void Default_ALLClick() { Default_Rename(true, true, true, true, true); }
  // Resets the chosen groups to their default names, then carries every
  // name to its places.
  void Default_Rename(bool inputs, bool frames, bool outputs, bool audio, bool logos);

  // ---- the rename pop-up of the input buttons ----
  QMenu* PopupMenu_Rename() const { return popup_; }
  // Opens the pop-up for input 1..8 (Black and anything else: nothing).
  void popupRename(int input, const QPoint& globalPos);
  int popupInput() const { return popupInput_; }
  void Rename1Click();
  void Reset1Click();

  // ---- the refreshes ----
  void rename();
  void logorename(int index);

  // The current name of a group's member ("" for a number out of range).
  QString name(Group group, int number) const;
  // Whether a typed name may be kept: at most ten characters, each one the
  // customization file can hold (Latin-1, no control character), and not
  // empty for an input, frame or logo (a file with an empty one is refused
  // when it is read back).
  static bool acceptable(Group group, const QString& text);
  // The box's title for a group's member.
  static QString boxTitle(Group group, int number);

 private:
  void setName(Group group, int number, const QString& text);
  void refreshAfter(Group group, int number);

  TZelvan_main& shell_;
  QMenu* popup_ = nullptr;
  QAction* rename_ = nullptr;
  QAction* reset_ = nullptr;
  int popupInput_ = 0;
};

}  // namespace zelvan::app
