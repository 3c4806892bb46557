// TForm_Embedded_Softedge: the window of the embedded soft-edge mode
// ("Embedded Softedge"). Its own pages set up the blending of two
// overlapping projectors: the overlap's orientation and size, the black
// level lift outside the overlap and the black correction zone, and the
// fade curve, drawn, sampled into a 512-entry table and uploaded entry by
// entry; two curves are kept, swapped, saved and loaded as ".se" files.
//
// In the embedded mode the mode's own code moves the input rows, freezes,
// TAKE, status grid, connection indication, the main window's tab sheets
// (as the first pages of PageControl_SE) and both logo strips (onto the
// tabs of PageControl_Embedded_logos) into this window, and gives them back
// when the mode ends. The window's six effect keys and their chooser are
// built here; their behaviour is the effect panels'.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "panel/softedge/softedge_curves.h"
#include "panel/signal/signal_host.h"
#include "widgets/movable_block.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TZelvan_d;

namespace zelvan::core {
class TReportRouter;
}

namespace zelvan::softedge {

class TSoftEdgeGraph;
class TSoftEdgeUpload;

// What the soft-edge window asks of the application.
class TSoftEdgeHost {
 public:
  virtual ~TSoftEdgeHost() = default;
  // The main window's Main test pattern group, which the "Controls" page
  // borrows while a soft-edge page is shown.
  virtual QGroupBox* testPatternMain() const = 0;
  // The stored "Extend" (PEDGC) of input 1..8, as the device last reported it.
  virtual bool inputExtend(int input) const = 0;
  // The window closes: the application ends.
  virtual void closeApplication() = 0;
};

}  // namespace zelvan::softedge

namespace zelvan::softedge {

class TForm_Embedded_Softedge : public QMainWindow, public zelvan::signal::TSoftEdgePeer {
  Q_OBJECT

 public:
  // Pages of PageControl_SE that belong to the window (after the main
  // window's sheets while the mode lasts).
  enum SePage { ScreenConfiguration, Black, Curves, Gamma, kSePageCount };
  // Geometry of the mode's layout, in the central panel.
  static constexpr int kRowLeft = 199;
  static constexpr int kColumnStep = 83;
  static constexpr int kRow1Top = 5;
  static constexpr int kRow2Top = 38;
  static constexpr int kFreezeLeft = 905;
  static constexpr int kPagesTop = 180;
  static constexpr int kPagesHeight = 388;

  explicit TForm_Embedded_Softedge(TZelvan_d* link, QWidget* parent = nullptr);
  ~TForm_Embedded_Softedge() override;

  void setHost(zelvan::softedge::TSoftEdgeHost* host) { host_ = host; }
  void addRoutes(zelvan::core::TReportRouter& router);
  // The window's menu bar: the same menus and items as `from`.
  void mergeMenus(QMenuBar* from);

  // ---- the curves and the upload ----
  zelvan::softedge::TSoftEdgeCurves& curves() { return curves_; }
  zelvan::softedge::TSoftEdgeUpload& upload() const { return *upload_; }
  zelvan::softedge::TSoftEdgeGraph* PBx_softedge() const { return graph_; }
  // The table the last "Send" built.
  const zelvan::softedge::Table& lastTable() const { return table_; }

  // ---- controls ----
  QWidget* centralPanel() const;
  QTabWidget* PageControl_SE() const { return pages_; }
  QWidget* sePage(SePage p) const { return sePages_[size_t(p)]; }
  QTabWidget* PageControl_SE_Option() const { return options_; }
  QTabWidget* PgCtrl_type_SE() const { return typeTabs_; }
  QTabWidget* PageControl_Embedded_logos() const { return logoTabs_; }
  QWidget* TabSheet_Main() const { return logoSheets_[0]; }
  QWidget* TabSheet_Preview() const { return logoSheets_[1]; }
  QWidget* LMDTechnicalLine_Embedded_MorP() const { return connector_; }
  QGroupBox* GroupBox_Valid_cutting_up_of_screen() const { return cutting_; }
  QToolButton* SBScreenTypeH() const { return screenH_; }
  QToolButton* SBScreenTypeV() const { return screenV_; }
  QScrollBar* SBCovering() const { return covering_; }
  QLineEdit* ECovering() const { return coveringEdit_; }
  QScrollBar* SBBZStart() const { return zoneStart_; }
  QScrollBar* SBBZEnd() const { return zoneEnd_; }
  QLineEdit* EBZStart() const { return zoneStartEdit_; }
  QLineEdit* EBZEnd() const { return zoneEndEdit_; }
  QLabel* LBZStart() const { return zoneStartLabel_; }
  QLabel* LBZEnd() const { return zoneEndLabel_; }
  // Black level bars of the left (side 1) and right (side 2) picture, colour 0 red, 1 green, 2 blue.
  QScrollBar* blackLevelBar(int side, int colour) const { return black_[size_t(side - 1)][size_t(colour)].bar; }
  QLineEdit* blackLevelEdit(int side, int colour) const { return black_[size_t(side - 1)][size_t(colour)].edit; }
  QCheckBox* CBBlackLvlLink(int side) const { return links_[size_t(side - 1)]; }
  QToolButton* SBEnableSE() const { return enableSE_; }
  QToolButton* SBEnableCut() const { return enableCut_; }
  QToolButton* SpeedButton_covering() const { return coveringPattern_; }
  QLabel* Lbl_Pt(int n) const { return pointLabels_[size_t(n - 1)]; }  // 1..3
  QScrollBar* SBBezH(int n) const { return bezierBars_[size_t(n - 1)][0]; }
  QScrollBar* SBBezV(int n) const { return bezierBars_[size_t(n - 1)][1]; }
  QScrollBar* SBPolyH() const { return polyBars_[0]; }
  QScrollBar* SBPolyV() const { return polyBars_[1]; }
  QSpinBox* SECtrlPoint() const { return controlPoint_; }
  QPushButton* BBezLin() const { return bezierLinear_; }
  QPushButton* BPolyLin() const { return polyLinear_; }
  QPushButton* BToPolyLine() const { return toPolyLine_; }
  QPushButton* BitBtn_envoi() const { return send_; }
  QProgressBar* ProgressSendSE() const { return progress_; }
  QPushButton* BSwapCurves() const { return swap_; }
  // The effect keys of the mode (1..6: tags 101..106), their chooser
  // buttons and chooser menu.
  QToolButton* SpeedButton_Effet(int n) const { return n >= 1 && n <= 6 ? keys_[size_t(n - 1)] : nullptr; }
  QPushButton* BitBtn_effect(int n) const { return n >= 1 && n <= 6 ? choosers_[size_t(n - 1)] : nullptr; }
  QMenu* PopupMenu_effect = nullptr;
  QAction* menuitem_Effect = nullptr;
  QAction* menuitem_PIP = nullptr;
  QAction* menuitem_DoublePIP = nullptr;

  // ---- operator handlers ----
  void SBScreenTypeClick(int type);  // 0 horizontal, 1 vertical
  void SBCoveringScroll(bool ended);
  void SBEnableSEClick();
  void SBEnableCutClick();
  void SpeedButton_coveringClick();
  void blackZoneScroll(bool end, bool ended);
  void blackLevelScroll(int side, int colour, bool ended);
  void PageControl_SEChange();
  // The embedded mode shows the window: only then does the "Controls" page
  // borrow the main window's Main test pattern group. Ending the mode gives
  // the group back to the Output page with its caption "Main:".
  void setModeActive(bool active);
  bool modeActive() const { return modeActive_; }
  void curveTypeChanged(int tab);
  void bezierArrow(int point, bool horizontal, int delta);
  void polyArrow(bool horizontal, int delta);
  void BBezLinClick();
  void BPolyLinClick();
  void ToPolyLineClick();
  void BitBtn_envoiClick();
  void SwapCurvesClick();
  void MSaveSEClick();
  void MLoadSEClick();
  // The point labels and the graph after any change of the curves.
  void curvesChanged();

  // ---- the mode's take frame ----
  // One tick of the frame around both input rows: blue while `blink` and
  // the frame was off, off otherwise.
  void ClignoButtonEmbedded(bool blink);
  bool takeFrameShown() const { return takeFrameShown_; }
  // Where the frame is drawn (around both input rows); empty until set.
  void setTakeFrame(const QRect& r);

  // ---- TSoftEdgePeer ----
  void setCoveringPatternPressed(bool pressed) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct BlackLevel {
    QScrollBar* bar = nullptr;
    QLineEdit* edit = nullptr;
  };
  class Central;
  void buildKeys();
  void buildScreenPage();
  void buildBlackPage();
  void buildCurvesPage();
  void buildControls();
  void screenTypeLabels();
  void uploadFinished(bool complete);
  // Shows a register value on a bar unless the operator is dragging it.
  void showOnBar(QScrollBar* bar, uint32_t value);
  static void showInEdit(QLineEdit* edit, int value);
  void showScreenTypeButtons();
  // Reports.
  void edgTypeReported();
  void edgSizReported();
  void edgValReported();
  void pedgcReported();
  void blackZoneReported(bool end);
  void blackLevelReported(int side, int colour);
  void lutDataReported();
  void connectionReported();

  TZelvan_d* link_;
  zelvan::softedge::TSoftEdgeHost* host_ = nullptr;
  zelvan::softedge::TSoftEdgeCurves curves_;
  zelvan::softedge::Table table_{};
  int screenType_ = 0;
  Central* central_ = nullptr;
  QTabWidget* pages_ = nullptr;
  std::array<QWidget*, kSePageCount> sePages_{};
  QTabWidget* options_ = nullptr;
  QWidget* optionsPage_ = nullptr;
  QTabWidget* typeTabs_ = nullptr;
  QTabWidget* logoTabs_ = nullptr;
  std::array<QWidget*, 2> logoSheets_{};
  QWidget* connector_ = nullptr;
  QGroupBox* cutting_ = nullptr;
  QToolButton* screenH_ = nullptr;
  QToolButton* screenV_ = nullptr;
  QScrollBar* covering_ = nullptr;
  QLineEdit* coveringEdit_ = nullptr;
  QScrollBar* zoneStart_ = nullptr;
  QScrollBar* zoneEnd_ = nullptr;
  QLineEdit* zoneStartEdit_ = nullptr;
  QLineEdit* zoneEndEdit_ = nullptr;
  QLabel* zoneStartLabel_ = nullptr;
  QLabel* zoneEndLabel_ = nullptr;
  std::array<std::array<BlackLevel, 3>, 2> black_{};
  std::array<QCheckBox*, 2> links_{};
  QToolButton* enableSE_ = nullptr;
  QToolButton* enableCut_ = nullptr;
  QToolButton* coveringPattern_ = nullptr;
  zelvan::softedge::TSoftEdgeGraph* graph_ = nullptr;
  std::array<QLabel*, 3> pointLabels_{};
  std::array<std::array<QScrollBar*, 2>, 2> bezierBars_{};
  std::array<QScrollBar*, 2> polyBars_{};
  QSpinBox* controlPoint_ = nullptr;
  QPushButton* bezierLinear_ = nullptr;
  QPushButton* polyLinear_ = nullptr;
  QPushButton* toPolyLine_ = nullptr;
  QPushButton* send_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* swap_ = nullptr;
  std::array<QToolButton*, 6> keys_{};
  std::array<QPushButton*, 6> choosers_{};
  std::unique_ptr<zelvan::softedge::TSoftEdgeUpload> upload_;
  // The Main test pattern group while the "Controls" page borrows it.
  TBlockHome testPattern_{nullptr};
  bool takeFrameShown_ = false;
  bool modeActive_ = false;
  void giveBackTestPattern();
};

}  // namespace zelvan::softedge
