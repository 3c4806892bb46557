// Test entry: the windows need a QApplication; without a display the
// offscreen platform is used. A control looked up by a name that finds
// nothing fails the test that made the look-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>

namespace {
QtMessageHandler g_previous = nullptr;

void failOnMissingControl(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg && context.category && std::strcmp(context.category, "zelvan.controls") == 0)
    ADD_FAILURE() << message.toStdString();
  if (g_previous) g_previous(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  g_previous = qInstallMessageHandler(failOnMissingControl);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
