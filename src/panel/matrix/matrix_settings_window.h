// TForm_Settings_Matrix: the tabbed "Settings" window of Matrix mode. Most
// of its tab content is the main window's, moved in by the operating-mode
// layout while Matrix mode lasts (input groups, image and logo panels,
// audio, optional video output, output and transition groups); the window
// itself owns output 2's controls: the "Output 2" group (built into
// output2Area() by the output panel), the output 2 transition choice, the
// frame-fade duration, the fade colour samples and the covers that other
// panels show over controls that do not apply.
//
// Every page is laid out by a box layout (pageLayout()); the mode layout
// inserts the moved blocks into those layouts and takes them out again.
#pragma once

#include <QWidget>
#include <array>

#include "panel/signal/signal_host.h"

class QBoxLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace zelvan::signal {

// What the settings window asks of the application.
class TSettingsHost {
 public:
  virtual ~TSettingsHost() = default;
  // Runs the "Transition output 2" menu item of a transition kind code
  // (3 clean cut, 0 fade colour, 1, 2, 4..7 fade frames 1 to 6).
  virtual void chooseOutput2Transition(int code) = 0;
  // The fade colour choice of output 1 or 2.
  virtual void chooseFadeColour(int output) = 0;
};

}  // namespace zelvan::signal

namespace zelvan::matrix {

class TForm_Settings_Matrix : public QWidget, public zelvan::signal::TSettingsPeer {
  Q_OBJECT

 public:
  // The ten pages, in tab order.
  enum Page {
    Input,
    Output,
    ImageMain,
    ImagePreview,
    LogosOutput1,
    LogosOutput2,
    Transition,
    OptionalOutput1,
    OptionalOutput2,
    Audio,
    kPageCount
  };
  // Rows of the OUTPUT page's layout: the output groups, the sync and
  // screen groups, the test-pattern groups.
  enum OutputRow { OutputGroups, OutputSyncRow, OutputPatternRow, kOutputRowCount };

  explicit TForm_Settings_Matrix(QWidget* parent = nullptr);

  void setHost(zelvan::signal::TSettingsHost* host) { host_ = host; }

  // ---- Controls ----
  QTabWidget* PageControls() const { return pages_; }
  QWidget* page(Page p) const { return pageWidgets_[size_t(p)]; }
  // The box layout a page's moved blocks go into (OUTPUT: one per row).
  QBoxLayout* pageLayout(Page p) const { return layouts_[size_t(p)]; }
  QBoxLayout* outputRow(OutputRow r) const { return outputRows_[size_t(r)]; }
  // Where the output panel builds the "Output 2" group.
  QWidget* output2Area() const { return output2Area_; }
  QFrame* Panel_notavailble(int output) const { return notAvailable_[size_t(output == 1 ? 0 : 1)]; }
  QFrame* Panel_cache_verticale_grey_scale(int output) const { return greyCovers_[size_t(output == 1 ? 0 : 1)]; }
  QFrame* PanelUnivisible_FrameP3et4() const { return frames34Cover_; }
  QGroupBox* ListBox_Fade_output2() const { return transition2_; }
  // The output 2 transition buttons by kind code (0 colour, 3 clean cut,
  // 1, 2, 4..7 frames 1 to 6); RadioButton_TranstionFrame<k>_P for frame k.
  QRadioButton* transitionButton(int code) const;
  QRadioButton* transitionFrameButton(int k) const;
  QScrollBar* ScrollBar_frame2_fade_duration() const { return fadeBar_; }
  QLineEdit* Edit_Frame2_Fade_duration() const { return fadeEdit_; }
  QLabel* LMDGraphicLabel_Fade_output(int output) const { return fadeSamples_[size_t(output == 1 ? 0 : 1)]; }

  // ---- Operator handlers ----
  void transitionMouseDown(int code);  // RadioButton_Transtion..._PMouseDown
  void LMDGraphicLabel_Fade_output1Click();
  void LMDGraphicLabel_Fade_output2Click();
  void PageControlsChange() {}

  // ---- TSettingsPeer ----
  void setSettingsNotAvailable(int output, bool covered) override;
  void fadeColourChanged(int output, const QColor& colour) override;
  void output2TransitionReported(uint32_t code) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPages();
  void buildTransition(QWidget* page);
  void showTransition(int code);

  zelvan::signal::TSettingsHost* host_ = nullptr;
  QTabWidget* pages_ = nullptr;
  std::array<QWidget*, kPageCount> pageWidgets_{};
  std::array<QBoxLayout*, kPageCount> layouts_{};
  std::array<QBoxLayout*, kOutputRowCount> outputRows_{};
  QWidget* output2Area_ = nullptr;
  std::array<QFrame*, 2> notAvailable_{};
  std::array<QFrame*, 2> greyCovers_{};
  QFrame* frames34Cover_ = nullptr;
  QGroupBox* transition2_ = nullptr;
  // By position: clean cut, colour, frames 1..6.
  std::array<QRadioButton*, 8> transitions_{};
  QScrollBar* fadeBar_ = nullptr;
  QLineEdit* fadeEdit_ = nullptr;
  std::array<QLabel*, 2> fadeSamples_{};
  int reportedTransition_ = -1;
};

}  // namespace zelvan::matrix
