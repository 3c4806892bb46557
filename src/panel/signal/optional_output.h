// The optional video output stage of one output (output 1 = Main, output 2
// = Preview): its page control with an "SDTV video out" and an "HDTV video
// out" page carrying the same settings. The operator picks the reference
// input whose frame rate the video output follows, places and sizes the
// picture, and chooses the colour standard, over/underscan, the reference
// sync stability (with a manual colour subcarrier adjustment, SDTV page
// only) and the anti-flicker level. The pages show the family and frame
// rate of the reference signal, the reference the device actually uses and
// a red notice while the wanted reference cannot be used.
//
// Both pages are views of the same registers: each report updates both, and
// both pages' controls send the same commands. The page control is one
// widget sitting alone in its page's layout, so the operating modes can
// move it to the Matrix settings window and back.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <map>

#include "device/twins.h"
#include "panel/signal/signal_context.h"
#include "widgets/widget_helpers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace zelvan::signal {

class TAdjustTriple;

class TOptionalOutputPanel : public QObject {
  Q_OBJECT

 public:
  // The two pages of the page control.
  enum Page { Sdtv, Hdtv, PageCount };
  // The position and size adjustments, in the order they are laid out.
  enum Adjustment { HPos, VPos, HSize, VSize, AdjustmentCount };

  // Builds the page control into `page` (its layout gets the page control
  // alone; a vertical one is made when the page has none).
  TOptionalOutputPanel(TSignalContext& ctx, int output, QWidget* page);

  int output() const { return output_; }

  // ---- Controls ----
  QTabWidget* pageControl() const { return pages_; }
  QWidget* TabSheet(Page p) const { return sheets_[p].sheet; }
  QComboBox* ComboBox_SCANREQ(Page p) const { return sheets_[p].reference; }
  QLabel* StaticText_SCANREQ(Page p) const { return sheets_[p].referenceUsed; }
  QLabel* Label_scanfam(Page p) const { return sheets_[p].family; }
  QLabel* Label_scanfrq(Page p) const { return sheets_[p].frequency; }
  QScrollBar* ScrollBar_adjustment(Adjustment a, Page p) const { return sheets_[p].bars[a]; }
  QLineEdit* Edit_adjustment(Adjustment a, Page p) const { return sheets_[p].fields[a]; }
  zelvan::ui::TRadioGroup* LMDRadioGroup_standard(Page p) const { return sheets_[p].standard; }
  zelvan::ui::TRadioGroup* LMDRadioGroup_output_under_over(Page p) const { return sheets_[p].overscan; }
  zelvan::ui::TRadioGroup* LMDRadioGroup_input_stability_dvd_VCR(Page p) const { return sheets_[p].stability; }
  QScrollBar* ScrollBar_anti_flicker(Page p) const { return sheets_[p].antiFlickerBar; }
  QLineEdit* Edit_anti_flicker(Page p) const { return sheets_[p].antiFlickerField; }
  QLabel* Label_no_signal(Page p) const { return sheets_[p].warning; }
  // The colour subcarrier adjustment (SDTV page only).
  QScrollBar* ScrollBar_SCANTRACK() const { return trackBar_; }
  QLineEdit* Edit_SCANTRACK() const { return trackField_; }
  // The triple of a position, size or subcarrier register (SCANHPOSM ...
  // SCANTRACKM or the Preview twins), or of the anti-flicker field.
  TAdjustTriple* triple(int reg) const;

  // ---- Operator handlers ----
  void ComboBox_SCANREQClick(int position);
  void ScrollBar_anti_flickerScroll(int position);
  void LMDRadioGroup_standardClick(int position);
  void LMDRadioGroup_output_under_overClick(int position);
  void LMDRadioGroup_input_stability_dvd_VCRClick(int position);

  // ---- Report handlers ----
  void Zelvan_d1SCANREQchange();
  void Zelvan_d1SCANSTAchange() { referenceNotices(); }
  void Zelvan_d1SCANFAMchange();
  void Zelvan_d1SCANFRQchange();
  void Zelvan_d1SCANSTDchange();
  void Zelvan_d1SCANOVchange();
  void Zelvan_d1SCANVCRchange();
  void Zelvan_d1SCANAFchange();
  // A position, size or subcarrier register of this output.
  void adjustmentReported(int reg);

  // ---- Routines ----
  // The reference notice of this output: wanted and used reference
  // compared, the warnings shown (restarting the shared countdown) or
  // hidden, the used reference named.
  void no_signal_scanreq_et_sta();
  // Any of the four reference reports (wanted or used, of either output)
  // works out both outputs' notices, Main first: a report of one output
  // shows again, and restarts the countdown of, a warning of the other that
  // the countdown had hidden.
  void referenceNotices();
  // The shared warning countdown ran out: the SDTV page's warning goes; the
  // HDTV page's stays until the wanted and used references agree again.
  void hideCountdownWarnings();
  // Items 1..8 of both reference lists follow the input buttons' captions
  // (caption + " Rate"); item 0 stays "Internal Rate", the selection is kept.
  void renameInputs();
  // "Internal Rate" for 0, the input button's caption for 1..8, empty beyond.
  QString referenceName(uint32_t reference) const;

 private:
  struct Sheet {
    QWidget* sheet = nullptr;
    QComboBox* reference = nullptr;
    QLabel* referenceUsed = nullptr;
    QLabel* family = nullptr;
    QLabel* frequency = nullptr;
    std::array<QScrollBar*, AdjustmentCount> bars{};
    std::array<QLineEdit*, AdjustmentCount> fields{};
    zelvan::ui::TRadioGroup* standard = nullptr;
    zelvan::ui::TRadioGroup* overscan = nullptr;
    zelvan::ui::TRadioGroup* stability = nullptr;
    QScrollBar* antiFlickerBar = nullptr;
    QLineEdit* antiFlickerField = nullptr;
    QLabel* warning = nullptr;
  };
  void buildSheet(Page p);
  uint32_t val(int reg) const;

  TSignalContext& ctx_;
  int output_;
  const OutputRegs& regs_;
  QTabWidget* pages_ = nullptr;
  std::array<Sheet, PageCount> sheets_{};
  QScrollBar* trackBar_ = nullptr;
  QLineEdit* trackField_ = nullptr;
  std::map<int, TAdjustTriple*> triples_;
};

}  // namespace zelvan::signal
