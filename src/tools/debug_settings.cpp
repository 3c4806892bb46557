/*
 * Reads and writes the debug console's button settings as desc<n>= and adon<n>= lines. Loading
 * accepts only a plain file within kMaxSettingsFileSize, then hands the bytes to parsing. Parsing
 * refuses NUL bytes, decodes UTF-8 with a Latin-1 fallback, and fills a copy that is assigned to
 * the caller's settings at the end. Saving writes all 52 lines, cleaned as on reading, in UTF-8
 * with CR LF, through writeFileAtomically.
 */
#include "tools/debug_settings.h"

#include <QFileInfo>
#include <QFile>
#include "device/atomicfile.h"
#include <QStringDecoder>

namespace zelvan::debugconsole {

ButtonSettings::ButtonSettings() {
  captions.fill(defaultCaption());
}

QString ButtonSettings::defaultCaption() {
  return QStringLiteral("..@..> Click");
}

QString cleanValue(const QString& value, int maxLength) {
  QString out;
  out.reserve(std::min<qsizetype>(value.size(), maxLength));
  for (const QChar c : value) {
    // The limit counts kept characters only: dropped controls do not use up room.
    if (out.size() >= maxLength) break;
    // Other_Control covers CR, LF and tab, so a value always stays on one line when written back.
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      continue;
    out += c;
  }
  return out;
}

namespace {

// The file's text: UTF-8 when it is valid UTF-8, otherwise Latin-1 (files
// written by older Windows tools).
QString decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  // A single invalid sequence makes the whole file Latin-1, never a mix.
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

// "desc12" -> 12 for prefix "desc"; 0 when the key is not prefix + 1..26.
int keyNumber(const QString& key, QLatin1String prefix) {
  if (!key.startsWith(prefix)) return 0;
  const QString digits = key.mid(prefix.size());
  // At most two digits: "desc07" gives 7, "desc0" and "desc27" fail the range, "desc007" fails
  // here.
  if (digits.isEmpty() || digits.size() > 2) return 0;
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
  const int n = digits.toInt();
  return n >= 1 && n <= kCommandButtonCount ? n : 0;
}

}  // namespace

LoadResult loadButtonSettings(const QString& path, ButtonSettings& settings, QString* why) {
  QFile f(path);
  if (!f.exists()) return LoadResult::Missing;
  auto reject = [&](const QString& reason) {
    if (why) *why = reason;
    return LoadResult::Rejected;
  };
  // Only a plain file: a named pipe would wait for a writer.
  if (!QFileInfo(path).isFile()) return reject(QStringLiteral("ce n'est pas un fichier ordinaire"));
  if (!f.open(QIODevice::ReadOnly))
    return reject(QStringLiteral("fichier illisible (%1)").arg(f.errorString()));
  // The size is checked before reading and again on what was read: reading one byte past the limit
  // shows a file that grew in between.
  if (f.size() > kMaxSettingsFileSize) return reject(QStringLiteral("fichier trop grand"));
  const QByteArray bytes = f.read(kMaxSettingsFileSize + 1);
  if (bytes.size() > kMaxSettingsFileSize) return reject(QStringLiteral("fichier trop grand"));
  if (f.error() != QFileDevice::NoError)
    return reject(QStringLiteral("erreur de lecture (%1)").arg(f.errorString()));
  return parseButtonSettings(bytes, settings, why);
}

LoadResult parseButtonSettings(const QByteArray& bytes, ButtonSettings& settings, QString* why) {
  auto reject = [&](const QString& reason) {
    if (why) *why = reason;
    return LoadResult::Rejected;
  };
  if (bytes.size() > kMaxSettingsFileSize) return reject(QStringLiteral("fichier trop grand"));
  if (bytes.contains('\0')) return reject(QStringLiteral("ce n'est pas un fichier texte"));

  ButtonSettings read = settings;
  // Marks keys already met, so a later duplicate is ignored even when the first value was empty.
  std::array<bool, kCommandButtonCount> seenCaption{};
  std::array<bool, kCommandButtonCount> seenCommand{};
  const QString text = decode(bytes);
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    // Splitting on LF and dropping one CR reads both LF and CR LF files; a lone CR stays in the
    // value until cleanValue drops it.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines with no '=' or starting with '=' are skipped. The key is trimmed, the value keeps its
    // blanks.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toString();
    const QString value = line.mid(eq + 1).toString();
    // The first line of a key wins, as a key look-up finds it.
    if (const int n = keyNumber(key, QLatin1String("desc")); n > 0) {
      if (!seenCaption[size_t(n - 1)]) read.captions[size_t(n - 1)] = cleanValue(value, kMaxCaptionLength);
      seenCaption[size_t(n - 1)] = true;
    } else if (const int m = keyNumber(key, QLatin1String("adon")); m > 0) {
      if (!seenCommand[size_t(m - 1)]) read.commands[size_t(m - 1)] = cleanValue(value, kMaxCommandLength);
      seenCommand[size_t(m - 1)] = true;
    }
  }
  // Only keys found in the file changed in the copy; every other entry keeps the caller's value.
  settings = read;
  return LoadResult::Loaded;
}

QByteArray buttonSettingsBytes(const ButtonSettings& settings) {
  // Each piece appended in place, the lines in one buffer.
  QByteArray out;
  out.reserve(kCommandButtonCount * 32);
  for (int i = 0; i < kCommandButtonCount; ++i) {
    // Unpadded numbers, 1 to 26, matching what keyNumber accepts.
    const auto n = QByteArray::number(i + 1);
    out.append("desc").append(n).append('=');
    // Cleaned again, so a caption set in code with a line break cannot split the line in the file.
    out.append(cleanValue(settings.captions[size_t(i)], kMaxCaptionLength).toUtf8()).append("\r\n");
    out.append("adon").append(n).append('=');
    out.append(cleanValue(settings.commands[size_t(i)], kMaxCommandLength).toUtf8()).append("\r\n");
  }
  return out;
}

bool saveButtonSettings(const QString& path, const ButtonSettings& settings, QString* why) {
  return zelvan::writeFileAtomically(path, buttonSettingsBytes(settings), why);
}

}  // namespace zelvan::debugconsole
