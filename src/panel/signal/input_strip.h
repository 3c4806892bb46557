// The input strip of one output: under each input 1..8 a column of three
// memory lists (frame, first logo, second logo), the logo display button
// and the logo transparency picture, in one frame that the operating modes
// move between windows as a whole. Output 1's strip is new_Panel1 in the
// main window's input row, output 2's is new_Panel2 in the Matrix window.
//
// The strip holds the controls and their places; the features that drive
// them (the input row, the Matrix window, the keying panels, the memory
// lists) take them through the accessors.
#pragma once

#include <QRect>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class TSmallCombo;

namespace zelvan::signal {

class TInputStrip {
 public:
  // The columns the strip lays its inputs out in: the main window's
  // (Mixer mode, and the soft-edge window's tabs) or the Matrix window's.
  enum class Columns { Mixer, Matrix };

  // Creates the strip of `output` (1 or 2) in `parent` at `geometry`, laid
  // out in output 1's Mixer columns or output 2's Matrix columns.
  TInputStrip(int output, QWidget* parent, const QRect& geometry);
  TInputStrip(const TInputStrip&) = delete;
  TInputStrip& operator=(const TInputStrip&) = delete;

  int output() const { return output_; }
  // new_Panel1 / new_Panel2.
  QFrame* frame() const { return frame_; }
  // Memory list `kind` (0 frame, 1 first logo, 2 second logo) of input
  // 1..8: FRAME_/LINDEX1_/LINDEX2_Combologo<n> (output 1),
  // FRAME_/LINDEX1_/LINDEX2_Combologo_ichp_<n> (output 2).
  TSmallCombo* list(int kind, int input) const;
  // BitBtn_Input_<n> (output 1), BitBtn_Input_ichp_<n> (output 2).
  QPushButton* displayButton(int input) const;
  // Image_Transparence_logoM_pchan<n> / ..._logoP_pchan<n>; the keying
  // panels give it its picture and its click.
  QLabel* transparencyPicture(int input) const;

  // Output 1's lists come after the rest of the main window (the shell
  // asks for them once its start-up has built everything else), so the
  // keyboard reaches them last, as it always did; output 2's are made with
  // the strip, column by column. Does nothing once they exist.
  void makeLists();

  // Places every column's lists, display button and picture.
  void layout(Columns columns);
  // The Matrix window's look: a sunken frame and bold display captions
  // (on), or the main window's plain strip (off).
  void setMatrixLook(bool on);

 private:
  struct Column {
    std::array<TSmallCombo*, 3> lists{};
    QPushButton* display = nullptr;
    QLabel* picture = nullptr;
  };
  const Column* column(int input) const;

  void makeList(int kind, int input);

  int output_;
  Columns laidOut_ = Columns::Mixer;
  QFrame* frame_ = nullptr;
  std::array<Column, 8> columns_{};
};

}  // namespace zelvan::signal
