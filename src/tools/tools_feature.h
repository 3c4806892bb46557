// The maintenance tools as a feature of the shell: the About window
// follows the version, option, multiplexer and checksum reports, the device
// LAN dialog follows the LAN reports and the connection, and the debug
// console closes with the main window. (The console's received-line
// handler is its own: it installs it on the link itself.)
#pragma once

#include "core/feature.h"

namespace zelvan::tools {

class TToolsFeature : public core::TFeature {
 public:
  QString featureName() const override { return QStringLiteral("tools"); }
  void build(core::IShell& shell) override { shell_ = &shell; }
  void addRoutes(core::TReportRouter& router) override;
  void shuttingDown() override;

 private:
  core::IShell* shell_ = nullptr;
};

}  // namespace zelvan::tools
