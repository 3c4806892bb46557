// TMatrix_Zelvan_main: the window of Matrix mode. Output 1 and output 2 are
// driven independently, each from its own row of input buttons (output 1
// sends ICHNM, output 2 ICHNP), with its own freeze button, and output 2
// has its own memory strip new_Panel2 and status grid StringGrid2. The
// operating-mode layout moves the main window's status grid, memory strip,
// connection indication and notices into the window's central panel while
// Matrix mode lasts.
//
// The window follows the device: an input click sends and shows the mark
// of the input last reported; the report handlers of the input row keep the
// rows up to date afterwards (the window is their TMatrixControls).
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <array>
#include <memory>

#include "panel/signal/input_strip.h"
#include "panel/signal/signal_host.h"
#include "widgets/once_per_turn.h"

class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QToolButton;
class TSmallCombo;
class TZelvan_d;

namespace zelvan::signal {

// What the Matrix window asks of the application.
class TMatrixHost {
 public:
  virtual ~TMatrixHost() = default;
  // The main window's change handler of the input of output 1 (ICHM) or
  // output 2 (ICHP), run after an input click.
  virtual void inputHandler(int output) = 0;
  // The rename pop-up of input 1..8 at a screen position.
  virtual void popupRenameMenu(int input, const QPoint& globalPos) = 0;
  // The display button of input 1..8 of output 2 (BitBtn_Input_ichp_n).
  virtual void displayClicked(int input) = 0;
  // Shows the Matrix settings window.
  virtual void showSettings() = 0;
  // The window closes: the application ends.
  virtual void closeApplication() = 0;
};

}  // namespace zelvan::signal

namespace zelvan::matrix {

class TMatrix_Zelvan_main : public QMainWindow, public zelvan::signal::TMatrixControls {
  Q_OBJECT

 public:
  // Geometry of the window's own controls (central panel coordinates).
  static constexpr int kRowLeft = 188;        // input rows and strips
  static constexpr int kColumnStep = 80;      // input n at kRowLeft + 80 (n - 1)
  static constexpr int kRow1Top = 22;
  static constexpr int kRow2Top = 318;
  static constexpr int kStrip2Top = 368;      // new_Panel2; the output 2 slider hangs at 448
  static constexpr int kButtonColumn = 905;   // freeze, take, settings
  static constexpr int kGridColumn = 1000;    // StringGrid2 and the status groups

  explicit TMatrix_Zelvan_main(TZelvan_d* link, QWidget* parent = nullptr);

  void setHost(zelvan::signal::TMatrixHost* host) { host_ = host; }

  // ---- Controls ----
  // The central panel the operating-mode layout moves blocks into.
  QWidget* centralPanel() const { return central_; }
  QPushButton* label_input(int row, int input) const;
  QLabel* Label_Output(int output) const { return output == 1 || output == 2 ? outputLabels_[size_t(output - 1)] : nullptr; }
  QPushButton* BitBtn_Freeze(int output) const { return output == 1 || output == 2 ? freeze_[size_t(output - 1)] : nullptr; }
  QToolButton* SpeedButton_Take() const { return take_; }
  QPushButton* BitBtn_settings() const { return settings_; }
  QTableWidget* StringGrid2() const { return grid2_; }
  // Output 2's input strip new_Panel2.
  zelvan::signal::TInputStrip* inputStrip() const { return strip2_.get(); }
  QFrame* new_Panel2() const { return strip2_->frame(); }
  // FRAME_Combologo_ichp_<n> (kind 0), LINDEX1_ (1), LINDEX2_ (2), input 1..8.
  TSmallCombo* memoryCombo(int kind, int n) const { return strip2_->list(kind, n); }
  TSmallCombo* frameCombo(int n) const { return memoryCombo(0, n); }
  // BitBtn_Input_ichp_<n>.
  QPushButton* BitBtn_Input_ichp(int n) const { return strip2_->displayButton(n); }
  // GroupBox11 "Input Status", GroupBox12 "Input Reference", GroupBox13 "Output Status" (i 1..3).
  QGroupBox* statusGroup(int i) const { return i >= 1 && i <= 3 ? groups_[size_t(i - 1)] : nullptr; }
  QLabel* statusGroupText(int i) const { return i >= 1 && i <= 3 ? groupTexts_[size_t(i - 1)] : nullptr; }

  // The window's menu bar: the same menus and items as `from` (one set of
  // items serves both windows, so checks and captions agree).
  void mergeMenus(QMenuBar* from);

  // ---- Operator handlers ----
  void label_Matrix_input_ICHNM_pour_output1_Click(int tag);
  void label_Matrix_input_ICHNP_pour_output2_Click(int tag);
  void label_input1MouseUp(int tag, Qt::MouseButton button, const QPoint& globalPos);
  void BitBtn_Freeze_mainClick();
  void BitBtn_Freeze_previewClick();
  void SpeedButton_TakeClick();
  void Settings1Click();
  // Rebuilds the hints of the output 2 input buttons and their lists.
  void hinthinthint();
  // hinthinthint once the event loop turns, however many reports of a burst
  // asked for it before.
  void hintsLater();

  // ---- TMatrixControls ----
  QAbstractButton* inputButton(int row, int input) const override;
  QAbstractButton* displayButton(int input) const override;
  QAbstractButton* takeButton() const override;
  QAbstractButton* freezeButton(int output) const override;
  QTableWidget* statusGrid() const override { return grid2_; }
  void hintsChanged() override { hintsLater(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildInputRow(int row);
  void buildStrip();
  void buildStatusGroups();
  void inputClicked(int row, int tag);
  void refreshStatusGroups();
  void fitLabelFont(QLabel* label, const QStringList& lines, int width);

  TZelvan_d* link_;
  zelvan::signal::TMatrixHost* host_ = nullptr;
  QWidget* central_ = nullptr;
  std::array<std::array<QPushButton*, 9>, 2> inputs_{};
  std::array<QLabel*, 2> outputLabels_{};
  std::array<QPushButton*, 2> freeze_{};
  QToolButton* take_ = nullptr;
  QPushButton* settings_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  std::unique_ptr<zelvan::signal::TInputStrip> strip2_;
  std::array<QGroupBox*, 3> groups_{};
  std::array<QLabel*, 3> groupTexts_{};
  zelvan::ui::TOncePerTurn groupsLater_{this, [this] { refreshStatusGroups(); }};
  zelvan::ui::TOncePerTurn hintsLater_{this, [this] { hinthinthint(); }};
};

}  // namespace zelvan::matrix
