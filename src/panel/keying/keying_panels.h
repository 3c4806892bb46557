// The keying panels of both outputs, built together: the memories and
// store cycle, the per-input keying and placement, the shared controls.
// The owner builds them into the host's pages, adds their report routines
// and tick steps, and tells them about start-up and label changes. They
// answer the signal panels' keying calls (TKeyingPeer).
#pragma once

#include <QObject>
#include <array>
#include <memory>

#include "panel/keying/keying_context.h"
#include "panel/signal/signal_host.h"

class QWidget;

namespace zelvan::core {
class TReportRouter;
class TTickSchedule;
}

namespace zelvan::keying {

class TKeyingPanels : public QObject, public zelvan::signal::TKeyingPeer {
  Q_OBJECT
 public:
  TKeyingPanels(TZelvan_d& link, TKeyingHost& host, QObject* parent = nullptr);
  ~TKeyingPanels() override;

  // Builds every control into the host's pages, strips and windows.
  void build();
  void addRoutes(zelvan::core::TReportRouter& router);
  void addTickSteps(zelvan::core::TTickSchedule& tick);
  // The memory lists exist: connect them, then rewrite the memory texts.
  void startUp();
  // A memory label changed: every memory list is rewritten.
  void labelsChanged();
  // The model layout or the operating mode changed: the assignment combos
  // of both outputs follow their rules again.
  void refreshComboEnabling();
  // The page control changed page: both tab controls go back to "Use".
  void logoTabsReset();

  TKeyingContext& context() { return ctx_; }
  TLogoMemories& memories(int output) const { return ctx_.memoriesOf(output); }
  TLogoMemoryShared& memoryShared() const { return *ctx_.memoryShared; }
  TLogoPlacement& placement(int output) const { return ctx_.placementOf(output); }
  TLogoCommonControls& common() const { return *ctx_.common; }
  // The whole content of an output's logo page (Panel_LOGO_M / Panel_LOGO_P),
  // which the operating modes move as one block; nullptr without a page.
  QWidget* logoPanel(int output) const { return logoPanels_[output == 1 ? 0 : 1]; }

  // The notice over an output's logo controls while the output shows
  // Black (BitBtn_Notwhenback_main / _preview); nullptr without a page.
  QWidget* blackNotice(int output) const { return pageParts_[output == 1 ? 0 : 1].notice; }

  // ---- TKeyingPeer ----
  void refreshLogoIndicators(int output) override;
  void setLogoTabAvailable(int output, bool available) override;
  void refreshLogoFormatRows(int output) override;
  void refreshLogoFraming(int output) override;

 private:
  // The parts of a logo page the Black rule acts on.
  struct PageControls {
    QWidget* bar = nullptr;
    QWidget* area = nullptr;
    QWidget* notice = nullptr;
  };

  TKeyingContext ctx_;
  std::array<QWidget*, 2> logoPanels_{};
  std::array<PageControls, 2> pageParts_{};
};

}  // namespace zelvan::keying
