// The application's windows: created once, in a fixed order, hidden until
// shown, and destroyed in the reverse order when the application ends (the
// windows that point at the main window's device link go first).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/command_line.h"
#include "app/tzelvan_main.h"

class QWidget;
namespace zelvan {
class TWireLog;
}
namespace zelvan::app {
class TLinkOverride;
class TRemoteAccessWindow;
}
namespace zelvan::gateway {
class TGatewayController;
}
namespace zelvan::control {
class TControlController;
}
namespace zelvan::app {
class TWindowControlHost;
}

class TZelvanApplication {
 public:
  // Creates the fifteen windows; start() runs the start-up sequence.
  TZelvanApplication();
  ~TZelvanApplication();
  TZelvanApplication(const TZelvanApplication&) = delete;
  TZelvanApplication& operator=(const TZelvanApplication&) = delete;

  // The main window's start-up sequence (DEMARRAGE_SOFT), then the main window is shown.
  void start(bool showMainWindow = true);

  // Before start(): the link chosen for this run only (not written into
  // the customization), and the wire transcript of the link.
  void setLinkOverride(const zelvan::app::LinkChoice& choice) { linkChoice_ = choice; }
  void setWireLog(std::shared_ptr<zelvan::TWireLog> log);
  const zelvan::app::TLinkOverride* linkOverride() const { return override_.get(); }
  // Before start(): where the gateway listens for this run, in place of
  // its settings file.
  void setGatewayEndpoints(const QList<zelvan::gateway::Endpoint>& endpoints) { gatewayEndpoints_ = endpoints; }
  // After start(): why the gateway does not listen where it should (empty: it does).
  QString gatewayError() const { return gatewayError_; }
  zelvan::gateway::TGatewayController* gateway() const { return gateway_.get(); }
  zelvan::app::TRemoteAccessWindow* remoteAccess() const { return remoteAccess_; }
  // Before start(): the control surfaces chosen for this run, in place of
  // their settings.
  void setControlOptions(const zelvan::control::RunOptions& options) { controlOptions_ = options; }
  // After start(): why a control surface does not listen (empty: all do).
  QString controlError() const { return controlError_; }
  zelvan::control::TControlController* controls() const { return controls_.get(); }

  TZelvan_main* main() const { return main_; }
  const TZelvan_main::Windows& windows() const { return main_->windows(); }
  // Every window in creation order.
  const std::vector<QWidget*>& all() const { return order_; }

 private:
  void startGateway();

  TZelvan_main* main_ = nullptr;
  std::vector<QWidget*> order_;
  std::optional<zelvan::app::LinkChoice> linkChoice_;
  std::unique_ptr<zelvan::app::TLinkOverride> override_;
  QList<zelvan::gateway::Endpoint> gatewayEndpoints_;
  QString gatewayError_;
  // Goes before the link it watches (the main window's).
  std::unique_ptr<zelvan::gateway::TGatewayController> gateway_;
  zelvan::app::TRemoteAccessWindow* remoteAccess_ = nullptr;
  zelvan::control::RunOptions controlOptions_;
  QString controlError_;
  std::unique_ptr<zelvan::app::TWindowControlHost> controlHost_;
  std::unique_ptr<zelvan::control::TControlController> controls_;
};
