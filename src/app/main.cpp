// Program entry: the command line, the application object, its windows, the
// start-up sequence, and the event loop until the main window closes.
#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "app/app_info.h"
#include "app/command_line.h"
#include "app/quit_signals.h"
#include "app/zelvan_application.h"
#include "device/replay_transport.h"
#include "device/transcript_reader.h"
#include "device/wire_log.h"
#include "headless/headless_run.h"

namespace {

void setIdentity() {
  QCoreApplication::setApplicationName(zelvan::app::applicationTitle());
  QCoreApplication::setOrganizationName(zelvan::app::productName());
  const zelvan::app::FileVersion v = zelvan::app::fileVersion();
  QCoreApplication::setApplicationVersion(
      QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build));
}

void print(std::FILE* to, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
  std::fflush(to);
}

QStringList argumentList(int argc, char* argv[]) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

// The per-user working directory and the wire log, as the options ask;
// false (the reason printed) when one cannot be had.
bool prepareRun(const zelvan::app::LaunchOptions& o, std::shared_ptr<zelvan::TWireLog>& wireLog) {
  if (o.userDir) {
    QString why;
    if (!zelvan::app::enterUserWorkingDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), &why)) {
      print(stderr, QStringLiteral("zelvan-remote: ") + why + QLatin1Char('\n'));
      return false;
    }
  }
  if (!o.replay.isEmpty()) {
    zelvan::TTranscriptReader reader;
    QString why;
    if (!reader.open(o.replay, &why)) {
      print(stderr, QStringLiteral("zelvan-remote: ") + why + QLatin1Char('\n'));
      return false;
    }
  }
  if (!o.wireLog.isEmpty()) {
    wireLog = std::make_shared<zelvan::TWireLog>();
    QString why;
    if (!wireLog->open(o.wireLog, &why)) {
      print(stderr, QStringLiteral("zelvan-remote: ") + why + QLatin1Char('\n'));
      return false;
    }
  }
  return true;
}

// --headless: Qt Core only, no display needed.
int runHeadless(int argc, char* argv[], const zelvan::app::LaunchOptions& o) {
  QCoreApplication core(argc, argv);
  setIdentity();
  std::shared_ptr<zelvan::TWireLog> wireLog;
  if (!prepareRun(o, wireLog)) return 1;
  zelvan::headless::Options h;
  if (o.link) h.link = zelvan::headless::LinkTarget{o.link->type, o.link->host, o.link->port, o.link->comPort};
  h.gateways = o.gateways;
  h.control = o.control;
  h.wireLog = wireLog;
  h.replay = o.replay;
  h.replayFast = o.replayFast;
  return zelvan::headless::run(h, stdout, stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
  using zelvan::app::CommandLine;
  // --help, --version and a malformed value are answered before any window
  // system is needed. An unknown option may be one of the toolkit's own
  // (-platform ...): the arguments are read again once the application
  // object has taken those out.
  CommandLine cl = zelvan::app::parseCommandLine(argumentList(argc, argv));
  if (cl.action == CommandLine::Action::Help || cl.action == CommandLine::Action::Version) {
    QCoreApplication core(argc, argv);
    setIdentity();
    print(stdout, zelvan::app::parseCommandLine(QCoreApplication::arguments()).text);
    return 0;
  }
  // Without windows there are no toolkit options either: any error is final.
  const bool headless = argumentList(argc, argv).contains(QStringLiteral("--headless"));
  if (cl.action == CommandLine::Action::Error && (!cl.unknownOption || headless)) {
    print(stderr, cl.text + QLatin1Char('\n'));
    return zelvan::app::kUsageExitStatus;
  }
  if (cl.action == CommandLine::Action::Run && cl.options.headless) return runHeadless(argc, argv, cl.options);

  QApplication app(argc, argv);
  setIdentity();
  QApplication::setApplicationDisplayName(zelvan::app::applicationTitle());
  cl = zelvan::app::parseCommandLine(QCoreApplication::arguments());
  if (cl.action == CommandLine::Action::Error) {
    print(stderr, cl.text + QLatin1Char('\n'));
    return zelvan::app::kUsageExitStatus;
  }
  if (cl.action != CommandLine::Action::Run) {
    print(stdout, cl.text);
    return 0;
  }

  // The working directory holds the customization, option and gateway files.
  std::shared_ptr<zelvan::TWireLog> wireLog;
  if (!prepareRun(cl.options, wireLog)) return 1;

  // The application ends when the main window closes, also while it is
  // hidden behind the Matrix window.
  QApplication::setQuitOnLastWindowClosed(false);

  TZelvanApplication windows;
  if (wireLog) windows.setWireLog(wireLog);
  if (cl.options.link) windows.setLinkOverride(*cl.options.link);
  // --replay: the transcript stands in for the device on every link type.
  if (!cl.options.replay.isEmpty()) {
    auto* replay = new zelvan::TReplayTransport(cl.options.replay);
    replay->setAsFastAsPossible(cl.options.replayFast);
    replay->onFinished = [replay] { print(stderr, QStringLiteral("zelvan-remote: ") + replay->summary() + QLatin1Char('\n')); };
    windows.main()->link()->setTransport(replay);
  }
  windows.setGatewayEndpoints(cl.options.gateways);
  windows.setControlOptions(cl.options.control);
  QObject::connect(windows.main(), &TZelvan_main::mainWindowClosed, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  // Logout, Ctrl+C or a closed terminal: closed as File > Exit closes it.
  const zelvan::app::TQuitSignals quitSignals([&windows] { windows.main()->Exit1Click(); });
  windows.start();
  // A gateway that cannot listen is named; the application runs without it.
  if (!windows.gatewayError().isEmpty())
    print(stderr, QStringLiteral("zelvan-remote: ") + windows.gatewayError() + QLatin1Char('\n'));
  if (!windows.controlError().isEmpty())
    print(stderr, QStringLiteral("zelvan-remote: ") + windows.controlError() + QLatin1Char('\n'));
  return app.exec();
}
