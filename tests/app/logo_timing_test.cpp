// The logo timing file is read when a store needs it, not again for every
// size report the device sends; a file changed on disk is read afresh.
#include <QDir>
#include <QFile>

#include "app/feature_services.h"
#include "app/logo_timing_cache.h"
#include "app_test_support.h"
#include "device/zelvan_d.h"

TEST_F(ShellTest, LogoTimingFileIsReadOnceForAllSizeReports) {
  createApp();
  zelvan::app::TKeyingServices* keying = &main()->keyingServices();
  ASSERT_TRUE(keying);
  const int before = keying->timingCache().reads();
  for (int i = 0; i < 200; ++i) link()->ProcessReceived(QByteArray("LPXA1920\r\nLLNA1080\r\nlpxa720\r\nllna576\r\n"));
  EXPECT_EQ(keying->timingCache().reads(), before + 1);
  const int64_t estimate = keying->storeEstimate(1920, 1080, false);
  // Another Tempo written by hand (another size, so it is seen at once).
  QFile f(QDir(path(QStringLiteral("appdir"))).filePath(QStringLiteral("Zelvan_LOGO.ini")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("Tempo=4800\r\nTempsDoublerEDSEBLMODE2=False\r\n");
  f.close();
  link()->ProcessReceived(QByteArray("LPXA1920\r\n"));
  EXPECT_EQ(keying->timingCache().reads(), before + 2);
  EXPECT_GT(keying->storeEstimate(1920, 1080, false), estimate * 10);
}
