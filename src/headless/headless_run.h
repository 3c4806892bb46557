// `zelvan-remote --headless`: the device link, its supervisor, the gateway,
// the control surfaces (OSC, WebSocket, TSL)
// and the wire transcript without any window (Qt Core only). The link comes
// from the command line or the customization file of the working directory,
// the gateway from its settings file or the command line. One line per link
// state change goes to standard output; SIGINT and SIGTERM end the run.
#pragma once

#include <QList>
#include <QString>
#include <cstdio>
#include <memory>
#include <optional>

#include "device/zelvan_d.h"
#include "control/control_config.h"
#include "gateway/gateway_config.h"

namespace zelvan {
class TWireLog;
}

namespace zelvan::headless {

// A link named on the command line.
struct LinkTarget {
  tConnectionType type = CON_NONE;
  QString host;     // TCP, UDP
  int port = 0;     // TCP, UDP
  int comPort = 0;  // serial: 1..16
};

struct Options {
  std::optional<LinkTarget> link;     // otherwise the customization file's
  QList<gateway::Endpoint> gateways;  // otherwise the settings file's
  control::RunOptions control;        // otherwise the settings file's
  std::shared_ptr<TWireLog> wireLog;  // nullptr: none
  QString replay;                     // a transcript played in place of the device; empty: none
  bool replayFast = false;            // as fast as possible, not at its recorded times
};

// Runs until SIGINT or SIGTERM (0) or until it cannot start (1, with the
// reason on `err`). Needs a QCoreApplication.
int run(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace zelvan::headless
