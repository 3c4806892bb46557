// Logo and frame keying as a feature of the shell: the memories and store
// cycle, the per-input keying and placement and the framing windows
// (TKeyingPanels) built into the logo pages, the input strips and the
// Matrix window, with their report routines at the router's Keying
// position and their tick steps 3, 4 and 14. It answers what the panels
// ask about the other features and windows itself, and asks the shell the
// rest through TKeyingShell, a service the shell offers. It is the signal
// panels' keying peer.
#pragma once

#include <QPointer>

#include <memory>

#include "core/feature.h"
#include "panel/keying/keying_host.h"

class QAction;

namespace zelvan::signal {
class TInputRow;
class TSignalPanels;
}
namespace zelvan::matrix {
class TMatrix_Zelvan_main;
}

namespace zelvan::keying {

class TKeyingPanels;

// What the keying asks of the shell: the model table, the operator's
// memory names and the MemoryEmpty table, the Input Sync-Loss menu, the
// model layout, the framing windows, the store progress window and its
// flags, the tick's blink and the logo timing file.
class TKeyingShell {
 public:
  virtual ~TKeyingShell() = default;
  virtual int modelIndex(uint32_t dev) const = 0;
  virtual int memoryAt(int modelIndex, int position) const = 0;
  virtual bool modelHasExtraFrames(int modelIndex) const = 0;
  virtual QString memoryLabel(int memoryIndex) const = 0;
  virtual bool memoryEmpty(int memoryIndex) const = 0;
  virtual void setMemoryEmpty(int memoryIndex, bool empty) = 0;
  virtual QAction* syncLossItem(int tag) const = 0;
  virtual void forceModelLayout() = 0;
  virtual TLogoFramingWindow* framingWindow(int output, Framing which) const = 0;
  virtual TStoreProgress* storeProgress() = 0;
  virtual bool storeAborted() const = 0;
  virtual void setStoreAborted(bool aborted) = 0;
  virtual bool statusBlink() const = 0;
  virtual int64_t storeEstimate(uint32_t pixels, uint32_t lines, bool embeddedRecordFrame) = 0;
  virtual int64_t progressMaximum(int64_t estimate, bool embeddedRecordFrame, bool embeddedOn) = 0;
  virtual void saveTempo(int64_t tempo, bool embeddedRecordFrame) = 0;
};

class TKeyingFeature : public core::TFeature, public TKeyingHost {
 public:
  TKeyingFeature();
  ~TKeyingFeature() override;

  QString featureName() const override { return QStringLiteral("keying"); }
  void build(core::IShell& shell) override;
  void addRoutes(core::TReportRouter& router) override;
  void connectPeers(core::IShell& shell) override;
  void addTickSteps(core::TTickSchedule& tick) override;
  void startUp() override;
  void labelsChanged() override;
  void memoryLabelChanged(int index) override;
  void modelLayoutApplied(int modelIndex, bool refreshMemories) override;
  void modeChanged(core::OperatingMode mode) override;
  void pageChanged(QWidget* activePage) override;

  TKeyingPanels* panels() const { return panels_; }

  // ---- TKeyingHost ----
  int modelIndex(uint32_t dev) const override;
  int memoryAt(int modelIndex, int position) const override;
  bool modelHasExtraFrames(int modelIndex) const override;
  QString memoryLabel(int memoryIndex) const override;
  bool memoryEmpty(int memoryIndex) const override;
  void setMemoryEmpty(int memoryIndex, bool empty) override;
  QList<QAbstractButton*> transitionFrameButtons(int k) const override;
  QAbstractButton* effectFrameButton(int k) const override;
  QAction* syncLossItem(int tag) const override;
  void refreshInputHints() override;
  void forceModelLayout() override;
  QWidget* logoPage(int output) const override;
  zelvan::signal::TInputStrip* inputStrip(int output) const override;
  QTableWidget* statusGrid(int output) const override;
  QWidget* window(int output) const override;
  TLogoFramingWindow* framingWindow(int output, Framing which) const override;
  TStoreProgress* storeProgress() override;
  bool storeAborted() const override;
  void setStoreAborted(bool aborted) override;
  bool statusBlink() const override;
  int64_t storeEstimate(uint32_t pixels, uint32_t lines, bool embeddedRecordFrame) override;
  int64_t progressMaximum(int64_t estimate, bool embeddedRecordFrame, bool embeddedOn) override;
  void saveTempo(int64_t tempo, bool embeddedRecordFrame) override;

 private:
  void attachPictureCopies(signal::TSignalPanels& signal);
  // Output 2's frame fade and logo status text in Matrix mode's windows.
  void fitMatrixWindows();
  // The logo blocks the operating modes move, and what follows a mode.
  void publishBlocks(core::TBlockRoles& roles);
  // Output 1's memory strip in Mixer or Matrix columns: its memory lists,
  // display buttons and transparency pictures.
  void layoutStrip(bool matrix);
  // Output 2's memory strip in the soft-edge window's or the Matrix window's columns.
  void stripColumns(bool embedded);
  signal::TSignalPanels* signalPanels() const;
  core::IShell* shell_ = nullptr;
  TKeyingShell* services_ = nullptr;
  TKeyingPanels* panels_ = nullptr;
  mutable QPointer<signal::TInputRow> inputRow_;
  mutable QPointer<matrix::TMatrix_Zelvan_main> matrixWindow_;
};

}  // namespace zelvan::keying
