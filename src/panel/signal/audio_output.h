// One output's audio group ("Main" for output 1, "Prelist" for output 2):
// the audio input routed to the output or automatic routing, the master
// volume, mute, auxiliary mute and mono/stereo, with their operator and
// report handlers. Each output has its own instance, which names its
// registers through regs(output).
#pragma once

#include <QObject>
#include <array>

#include "device/twins.h"
#include "panel/signal/signal_context.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QWidget;

namespace zelvan::signal {

class TAdjustTriple;

class TAudioOutput : public QObject {
  Q_OBJECT

 public:
  TAudioOutput(TSignalContext& ctx, int output, QWidget* parent);

  // ---- Controls (input n = 1..8) ----
  QGroupBox* group() const { return group_; }
  QRadioButton* Radiobutton_audio_ACHAN(int n) const;
  QRadioButton* LMDRadioButton_AMODE() const { return automatic_; }
  QScrollBar* ScrollBar_AMAST() const { return masterBar_; }
  QLineEdit* Edit_AMAST() const { return masterField_; }
  QToolButton* SpeedButton_AMUTE() const { return mute_; }
  QToolButton* SpeedButton_AAUXM() const { return auxMute_; }
  QToolButton* SpeedButton_AMONO() const { return mono_; }
  TAdjustTriple* masterTriple() const { return master_; }

  // ---- Operator handlers ----
  void Radiobutton_audio_ACHAN_MouseUp(int tag);
  void LMDRadioButton_AMODEMouseUp();
  void SpeedButton_AMUTEClick();
  void SpeedButton_AAUXMClick();
  void SpeedButton_AMONOClick();

  // ---- Report handlers ----
  void Zelvan_d1ACHANchange();
  void Zelvan_d1AMODEchange();
  void Zelvan_d1AMASTchange();
  void Zelvan_d1AMUTEchange();
  void Zelvan_d1AAUXMchange();
  void Zelvan_d1AMONOchange();

 private:
  void restoreChannels();
  void showToggle(QToolButton* b, bool on, bool glyph);
  // Sends the opposite of a 0/1 register's reported value.
  void toggle(int reg);

  TSignalContext& ctx_;
  const zelvan::OutputRegs& regs_;
  QGroupBox* group_ = nullptr;
  std::array<QRadioButton*, 8> channels_{};
  QButtonGroup* channelGroup_ = nullptr;
  QRadioButton* automatic_ = nullptr;
  QScrollBar* masterBar_ = nullptr;
  QLineEdit* masterField_ = nullptr;
  TAdjustTriple* master_ = nullptr;
  QToolButton* mute_ = nullptr;
  QToolButton* auxMute_ = nullptr;
  QToolButton* mono_ = nullptr;
};

}  // namespace zelvan::signal
