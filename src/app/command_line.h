// The program's command line: --wire-log FILE, --replay FILE [--replay-fast], --connect LINK, --user-dir,
// --gateway [ADDR:]PORT[/MODE], --osc and --websocket likewise, --tsl HOST:PORT, --headless, --help and --version. Parsing needs no application object, so --help and
// --version answer without opening a window; a malformed value is a usage
// error (exit status 2).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "device/zelvan_d.h"
#include "control/control_config.h"
#include "gateway/gateway_config.h"

namespace zelvan::app {

// Exit status of a usage error (unknown option, malformed value).
constexpr int kUsageExitStatus = 2;

// A link chosen on the command line: TCP or UDP to an IPv4 address and
// port, or a serial port COM1..COM16.
struct LinkChoice {
  tConnectionType type = CON_NONE;
  QString host;  // TCP, UDP
  int port = 0;  // TCP, UDP: 1..65535
  int comPort = 0;  // serial: 1..16
  bool operator==(const LinkChoice&) const = default;
};

// Reads "tcp://HOST:PORT", "udp://HOST:PORT" or "serial:COMn"; on a
// malformed text returns nothing and `error` says what is wrong.
std::optional<LinkChoice> parseLinkChoice(const QString& text, QString* error);

struct LaunchOptions {
  QString wireLog;                  // empty: no transcript
  QString replay;                   // a transcript played back in place of the device; empty: none
  bool replayFast = false;          // play it as fast as possible, not at its recorded times
  std::optional<LinkChoice> link;   // the link for this run only
  bool userDir = false;             // run in the per-user working directory
  // Where the gateway listens for this run, in place of its settings.
  QList<zelvan::gateway::Endpoint> gateways;
  // The control surfaces for this run, in place of their settings.
  zelvan::control::RunOptions control;
  bool headless = false;            // no window: the link and the gateway only
};

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  LaunchOptions options;
  // Help: the help text; Version: the version line; Error: the message.
  QString text;
  // The error is an option this program does not know; it may still be one
  // of the toolkit's own (-platform, -style ...), which the application
  // object removes from the arguments.
  bool unknownOption = false;
};

// arguments[0] is the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

// The per-user working directory: `base`/work, created when missing, made
// the current directory. False, with `error` set, when it cannot be.
bool enterUserWorkingDir(const QString& base, QString* error, QString* dir = nullptr);

}  // namespace zelvan::app
