// Arbitrary bytes as the debug console's settings file (captions and
// commands of its 26 buttons). A rejected file changes nothing; what an
// accepted one gives is clean (no control characters, within the lengths),
// and comes back unchanged through the writer and the reader again.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/debug_settings.h"
#include "fuzz_support.h"

using namespace zelvan::debugconsole;

namespace {

bool clean(const QString& s, int maxLength) {
  if (s.size() > maxLength) return false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      return false;
    // Whole characters only: no half of a surrogate pair.
    if (c.isHighSurrogate() && (i + 1 >= s.size() || !s[i + 1].isLowSurrogate())) return false;
    if (c.isLowSurrogate() && (i == 0 || !s[i - 1].isHighSurrogate())) return false;
  }
  return true;
}

bool same(const ButtonSettings& a, const ButtonSettings& b) { return a.captions == b.captions && a.commands == b.commands; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // Start from settings that differ from the defaults, so that "nothing
  // changed" means something.
  ButtonSettings settings;
  settings.captions[3] = QStringLiteral("Quatre");
  settings.commands[25] = QStringLiteral("5H");
  const ButtonSettings before = settings;

  QString why;
  const LoadResult result = parseButtonSettings(bytes, settings, &why);
  CHECK(result != LoadResult::Missing);
  if (result == LoadResult::Rejected) {
    CHECK(same(settings, before) && !why.isEmpty() && bytes.contains('\0'));
    return 0;
  }
  CHECK(!bytes.contains('\0'));
  for (const QString& s : settings.captions) CHECK(clean(s, kMaxCaptionLength));
  for (const QString& s : settings.commands) CHECK(clean(s, kMaxCommandLength));

  const QByteArray written = buttonSettingsBytes(settings);
  ButtonSettings again;
  CHECK(parseButtonSettings(written, again) == LoadResult::Loaded);
  CHECK(same(again, settings));
  CHECK(buttonSettingsBytes(again) == written);
  return 0;
}
