// The Audio tab (Panel_audio): the audio group of each output ("Main" and
// "Prelist", TAudioOutput), and the level and balance of each of the eight
// audio inputs. Level and balance are per-channel registers
// addressed through PCHAN; a drag selects its channel once, at its start,
// and the balance bars are paced so that one command waits for its answer.
#pragma once

#include <QObject>
#include <array>

#include "widgets/widget_helpers.h"
#include "panel/signal/signal_context.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QWidget;
class TTamponVar;

namespace zelvan::signal {

class TAdjustTriple;
class TAudioOutput;

class TAudioPanel : public QObject {
  Q_OBJECT

 public:
  TAudioPanel(TSignalContext& ctx, QWidget* audioPage);

  // ---- Controls (output 1 = Main, 2 = Prelist; input n = 1..8) ----
  QWidget* Panel_audio() const { return panel_; }
  // The audio group of an output (1 = Main, anything else Prelist).
  TAudioOutput* output(int output) const { return output == 1 ? main_ : preview_; }
  QRadioButton* Radiobutton_audio_ACHAN(int output, int n) const;
  QRadioButton* LMDRadioButton_AMODE(int output) const;
  QScrollBar* ScrollBar_AMAST(int output) const;
  QLineEdit* Edit_AMAST(int output) const;
  QToolButton* SpeedButton_AMUTE(int output) const;
  QToolButton* SpeedButton_AAUXM(int output) const;
  QToolButton* SpeedButton_AMONO(int output) const;
  QScrollBar* ScrollBar_ALEV_PCHAN(int n) const { return levelBars_[idx(n)]; }
  QLineEdit* Edit_ALEV_PCHAN(int n) const { return levelFields_[idx(n)]; }
  QScrollBar* ScrollBar_ABAL_PCHAN(int n) const { return balanceBars_[idx(n)]; }
  QLineEdit* Edit_ABAL_PCHAN(int n) const { return balanceFields_[idx(n)]; }
  QLabel* Label_Audio(int n) const { return labels_[idx(n)]; }
  TTamponVar* Tamponvar_ABAL() const { return tampon_; }
  TAdjustTriple* masterTriple(int output) const;
  bool audioChannelFlag() const { return channelFlag_; }

  // ---- Operator handlers ----
  void ScrollBar_ALEV_PCHANScroll(int n, zelvan::ui::TScrollCode code, int pos);
  void Edit_ALEV_PCHANKeyPress(int n, QChar key);
  void ScrollBar_ABAL_PCHANScroll(int n, zelvan::ui::TScrollCode code, int pos);
  void Edit_ABAL_PCHANKeyPress(int n, QChar key);
  // The paced balance send.
  void Zelvan_d1_ABAL(int32_t value);

  // ---- Report handlers ----
  // After the input table stored an ABAL report: the next buffered balance.
  void balanceReported();

  // Display of input n's level and balance (from the input settings table).
  void showLevel(int n, int64_t value);
  void showBalance(int n, int64_t value);

 private:
  static size_t idx(int n) { return static_cast<size_t>(n < 1 ? 0 : (n > 8 ? 7 : n - 1)); }
  void levelScroll(bool balance, int n, zelvan::ui::TScrollCode code, int pos);
  void levelKeyPress(bool balance, int n, QChar key);

  TSignalContext& ctx_;
  QWidget* panel_ = nullptr;
  TAudioOutput* main_ = nullptr;
  TAudioOutput* preview_ = nullptr;
  std::array<QScrollBar*, 8> levelBars_{};
  std::array<QLineEdit*, 8> levelFields_{};
  std::array<QScrollBar*, 8> balanceBars_{};
  std::array<QLineEdit*, 8> balanceFields_{};
  std::array<QLabel*, 8> labels_{};
  TTamponVar* tampon_ = nullptr;
  bool channelFlag_ = true;
};

}  // namespace zelvan::signal
