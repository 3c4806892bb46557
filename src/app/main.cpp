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
#include "device/wire_log.h"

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
  if (cl.action == CommandLine::Action::Error && !cl.unknownOption) {
    print(stderr, cl.text + QLatin1Char('\n'));
    return zelvan::app::kUsageExitStatus;
  }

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

  // The working directory holds the customization and option files.
  if (cl.options.userDir) {
    QString why;
    if (!zelvan::app::enterUserWorkingDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), &why)) {
      print(stderr, QStringLiteral("zelvan-remote: ") + why + QLatin1Char('\n'));
      return 1;
    }
  }
  std::shared_ptr<zelvan::TWireLog> wireLog;
  if (!cl.options.wireLog.isEmpty()) {
    wireLog = std::make_shared<zelvan::TWireLog>();
    QString why;
    if (!wireLog->open(cl.options.wireLog, &why)) {
      print(stderr, QStringLiteral("zelvan-remote: ") + why + QLatin1Char('\n'));
      return 1;
    }
  }

  // The application ends when the main window closes, also while it is
  // hidden behind the Matrix window.
  QApplication::setQuitOnLastWindowClosed(false);

  TZelvanApplication windows;
  if (wireLog) windows.setWireLog(wireLog);
  if (cl.options.link) windows.setLinkOverride(*cl.options.link);
  QObject::connect(windows.main(), &TZelvan_main::mainWindowClosed, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  // Logout, Ctrl+C or a closed terminal: closed as File > Exit closes it.
  const zelvan::app::TQuitSignals quitSignals([&windows] { windows.main()->Exit1Click(); });
  windows.start();
  return app.exec();
}
