/*
 * Starts the device link, the gateway and the control servers with no window, then runs the Qt
 * event loop until SIGINT or SIGTERM. Each signal handler writes one byte to a pipe, and a socket
 * notifier on the pipe's read end quits the application, so the handler itself does nothing more.
 * The link gets its accepted ranges and optional wire log first; the gateway then the controls
 * start, and either failing ends the run with 1. An optional replay transport and the link
 * selection follow, and StateLines prints a line for every change of state or problem until the
 * loop returns and the servers are stopped.
 */
#include "headless/headless_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSocketNotifier>
#include <csignal>

#include "app/customization_file.h"
#include "device/comports.h"
#include "device/replay_transport.h"
#include "device/wire_log.h"
#include "control/control_controller.h"
#include "control/file_control_host.h"
#include "gateway/gateway_controller.h"

namespace zelvan::headless {

namespace {

// The self-pipe: index 0 is watched by the event loop, index 1 is written by onSignal; both stay
// -1 until run creates the pipe.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
  // The byte's value is never read; only its arrival matters, to wake the notifier.
  const char b = 1;
  // Nothing else is safe in a signal handler; the event loop does the rest.
  [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &b, 1);
}

// Appends a newline and flushes at once, so each line reaches a pipe or log file as soon as it is
// said.
void say(std::FILE* to, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit() + '\n';
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
  std::fflush(to);
}

// Prints the link's state, with the link's own words for what it is doing
// and why, each time the state or the reason changes (not as seconds count).
class StateLines : public TLinkObserver {
 public:
  // The connection's context is m_context, a member: when StateLines is destroyed the connection
  // goes with it, so the lambda never runs on a dead object.
  StateLines(TZelvan_d& link, std::FILE* out) : m_link(link), m_out(out) {
    QObject::connect(&link, &TZelvan_d::linkStatusChanged, &m_context, [this] { print(); });
  }
  void linkStateChanged() override { print(); }
  void print() {
    const TLinkStatus status = m_link.LinkStatus();
    const QString state = TLinkStatus::phaseName(status.phase);
    // Only the phase name and the problem are compared: a change in status text alone (a
    // countdown, say) prints nothing.
    if (state == m_last && status.problem == m_lastProblem) return;
    m_last = state;
    m_lastProblem = status.problem;
    say(m_out, QStringLiteral("%1 link %2: %3 (%4)")
                   .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), m_link.transportLabel(), state,
                        status.text()));
  }

 private:
  TZelvan_d& m_link;
  std::FILE* m_out;
  QObject m_context;
  QString m_last, m_lastProblem;
};

// Selects the link as the customization file of the working directory names it.
bool linkFromCustomization(TZelvan_d& link, QString* why) {
  const QString path = QDir::current().filePath(app::kDefaultCustomizationFile);
  const auto lines = app::IniLines::readFile(path);
  if (!lines) {
    *why = QStringLiteral("no link: %1 cannot be read (give one with --connect)").arg(path);
    return false;
  }
  if (!app::verifyCustomization(*lines)) {
    *why =
        QStringLiteral("no link: %1 is not a valid customization file (give one with --connect)").arg(path);
    return false;
  }
  const app::LoadedCustomization file = app::readCustomization(*lines);
  // The IP fields are applied whenever the file gives them, before the link type is chosen,
  // whatever type that turns out to be.
  if (file.remoteIp) link.setIpRemoteAddress(*file.remoteIp);
  if (file.remotePort) link.setIpRemotePort(*file.remotePort);
  if (file.localPort) link.setIpLocalPort(*file.localPort);
  // A missing ipEnable counts as 0: 2 gives TCP, 1 gives UDP, anything else falls back to the
  // serial port, which must then be nonzero.
  const int type = file.ipEnable.value_or(0);
  if (type == 2 || type == 1) {
    link.setConType(type == 2 ? CON_TCP : CON_UDP);
  } else if (file.comPort != 0) {
    link.setPort(comPortName(file.comPort));
    link.setConType(CON_RS232);
  } else {
    *why = QStringLiteral("no link: %1 names no serial port COM1 to COM%2").arg(path).arg(kComPortCount);
    return false;
  }
  return true;
}

// Serial targets use only comPort, network targets only host and port; the type is set last, after
// the address it needs.
void selectLink(TZelvan_d& link, const LinkTarget& t) {
  if (t.type == CON_RS232) {
    link.setPort(comPortName(t.comPort));
  } else {
    link.setIpRemoteAddress(t.host);
    link.setIpRemotePort(t.port);
  }
  link.setConType(t.type);
}

}  // namespace

int run(const Options& options, std::FILE* out, std::FILE* err) {
  auto fail = [&](const QString& why) {
    say(err, QStringLiteral("zelvan-remote: ") + why);
    return 1;
  };
  // The pipe must exist before the handlers are installed, since onSignal writes to its write end.
  if (::pipe(g_signalPipe) != 0) return fail(QStringLiteral("cannot set up the signal handling"));
  ::fcntl(g_signalPipe[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(g_signalPipe[1], F_SETFD, FD_CLOEXEC);
  ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
  QSocketNotifier stopper(g_signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&stopper, &QSocketNotifier::activated, QCoreApplication::instance(),
                   &QCoreApplication::quit);
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);

  TZelvan_d link;
  // The ranges are set before the gateway or controls are given the link.
  link.SetRanges(acceptedRanges());
  if (options.wireLog) link.setWireLog(options.wireLog);

  // The gateway and the controls read the same settings file from the working directory.
  gateway::TGatewayController gateway(link, QDir::current().filePath(gateway::kSettingsFileName));
  gateway.setRunEndpoints(options.gateways);
  QString why;
  if (!gateway.start(&why)) return fail(why);
  for (const gateway::Endpoint& e : gateway.server().endpoints())
    say(out, QStringLiteral("gateway: listening on %1").arg(gateway::endpointText(e)));
  // With no endpoint listening the run goes on, saying only that the gateway is off.
  if (!gateway.server().isListening()) say(out, QStringLiteral("gateway: off"));

  // The control surfaces: labels and effect keys from the customization file.
  control::FileControlHost host(link, QDir::current().filePath(app::kDefaultCustomizationFile));
  control::TControlController controls(link, host, QDir::current().filePath(gateway::kSettingsFileName));
  controls.setRunOptions(options.control);
  if (!controls.start(&why)) return fail(why);
  for (const gateway::Endpoint& e : controls.osc().endpoints())
    say(out, QStringLiteral("osc: listening on %1").arg(gateway::endpointText(e)));
  for (const gateway::Endpoint& e : controls.websocket().endpoints())
    say(out, QStringLiteral("websocket: listening on %1").arg(gateway::endpointText(e)));
  for (const gateway::Endpoint& e : controls.tsl().destinations())
    say(out, QStringLiteral("tsl: sending to %1:%2").arg(e.address).arg(e.port));

  // Declared after the gateway and controls, so it is destroyed first on return; every return
  // after addObserver removes it first.
  StateLines states(link, out);
  link.addObserver(&states);
  if (!options.replay.isEmpty()) {
    // The transcript stands in for the device on every link type; without
    // --connect no customization file is needed.
    auto* replay = new TReplayTransport(options.replay);
    replay->setAsFastAsPossible(options.replayFast);
    // The callback captures the raw transport pointer, so it relies on the transport living as
    // long as its own callback.
    replay->onFinished = [replay, out] { say(out, QStringLiteral("replay: ") + replay->summary()); };
    link.setTransport(replay);
  }
  // An explicit link wins; a replay alone uses the TCP type so that no customization file is
  // needed; otherwise the file decides.
  if (options.link) {
    selectLink(link, *options.link);
  } else if (!options.replay.isEmpty()) {
    link.setConType(CON_TCP);
  } else if (!linkFromCustomization(link, &why)) {
    // The observer is removed before returning, since states is about to go out of scope.
    link.removeObserver(&states);
    return fail(why);
  }
  // Prints the starting state at once, even when it never changes afterwards.
  states.print();

  // Returns the code given to quit, which is 0 for the signal path.
  const int status = QCoreApplication::exec();
  link.removeObserver(&states);
  gateway.server().stop();
  controls.osc().stop();
  controls.websocket().stop();
  say(out, QStringLiteral("stopped"));
  return status;
}

}  // namespace zelvan::headless
