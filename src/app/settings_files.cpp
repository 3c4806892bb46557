#include "app/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "device/atomicfile.h"
#include "device/numbers.h"

namespace zelvan::app {

namespace {

bool isLatin1(QStringView text) { return QtPrivate::isLatin1(text); }

// The case folding of the Latin-1 characters, worked out once for all 256.
const char16_t* latin1Folding() {
  static const auto table = [] {
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[size_t(i)] = QChar(char16_t(i)).toCaseFolded().unicode();
    return t;
  }();
  return table.data();
}

// Hash and equality of Latin-1 keys by their case-folded form.
size_t foldedHash(QStringView key) {
  const char16_t* fold = latin1Folding();
  const char16_t* c = key.utf16();
  size_t h = 1469598103934665603ull;
  for (const char16_t* end = c + key.size(); c != end; ++c) h = (h ^ fold[*c]) * 1099511628211ull;
  return h;
}

bool sameFolded(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  const char16_t* fold = latin1Folding();
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  for (const char16_t* end = x + a.size(); x != end; ++x, ++y)
    if (*x != *y && fold[*x] != fold[*y]) return false;
  return true;
}

}  // namespace

IniLines::IniLines(QStringList lines) : lines_(std::move(lines)) { rebuildIndex(); }

const QStringList& IniLines::lines() const {
  takeLines();
  return lines_;
}

void IniLines::takeLines() const {
  if (spans_.empty()) return;
  QStringList lines;
  lines.reserve(qsizetype(spans_.size()));
  for (const auto& [start, length] : spans_) lines.append(text_.sliced(start, length));
  lines_ = std::move(lines);
  spans_.clear();
  text_.clear();
}

void IniLines::rebuildIndex() {
  const int count = lineCount();
  keyLength_.assign(size_t(count), -1);
  others_.clear();
  // At most half the slots taken, so a probe ends soon at a free one.
  size_t size = 8;
  while (size < 2 * size_t(count)) size *= 2;
  slots_.assign(size, -1);
  hashes_.assign(size, 0);
  used_ = 0;
  for (int i = 0; i < count; ++i) indexLine(i);
}

void IniLines::indexLine(int i) {
  const qsizetype eq = line(i).indexOf(QLatin1Char('='));
  keyLength_[size_t(i)] = int(eq);
  if (eq < 0) return;
  const QStringView key = keyOf(i);
  if (!isLatin1(key)) {
    others_.append(i);
    return;
  }
  const size_t mask = slots_.size() - 1;
  const size_t h = foldedHash(key);
  size_t j = h & mask;
  for (; slots_[j] >= 0; j = (j + 1) & mask)
    if (hashes_[j] == h && sameFolded(keyOf(slots_[j]), key)) return;  // an earlier line with the key keeps it
  slots_[j] = i;
  hashes_[j] = h;
  ++used_;
}

IniLines IniLines::fromBytes(const QByteArray& bytes) {
  IniLines out;
  // Latin-1: one character per byte, so the spans found in the bytes are
  // the spans of the text.
  out.text_ = QString::fromLatin1(bytes);
  const char* const begin = bytes.constData();
  const char* at = begin;
  const char* const end = at + bytes.size();
  // The next CR and the next LF from `at` on (end when there is none),
  // each looked for again once it is passed.
  auto find = [end](const char* from, char c) {
    const void* hit = std::memchr(from, c, size_t(end - from));
    return hit ? static_cast<const char*>(hit) : end;
  };
  const char* cr = find(at, '\r');
  const char* lf = find(at, '\n');
  while (at < end) {
    if (cr < at) cr = find(at, '\r');
    if (lf < at) lf = find(at, '\n');
    const char* stop = std::min(cr, lf);
    out.spans_.emplace_back(at - begin, stop - at);
    if (stop == end) break;
    at = stop + 1;
    if (*stop == '\r' && at < end && *at == '\n') ++at;
  }
  if (out.spans_.empty()) out.text_.clear();
  out.rebuildIndex();
  return out;
}

std::optional<IniLines> IniLines::readFile(const QString& path) {
  // Only a plain file is read: a named pipe would wait for a writer on the
  // event thread, a device could deliver without end.
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  // Never read more than the limit, whatever size the file claims, into a
  // buffer sized for what it claims (grown when it holds more).
  QByteArray bytes(std::min(std::max(f.size(), qint64(0)), kMaxSettingsFileSize) + 1, Qt::Uninitialized);
  qint64 got = 0;
  for (;;) {
    const qint64 n = f.read(bytes.data() + got, bytes.size() - got);
    if (n < 0) return fromBytes(QByteArray());  // a read error reads as an empty file
    if (n == 0) break;
    got += n;
    if (got < bytes.size()) continue;
    if (got > kMaxSettingsFileSize) return std::nullopt;
    bytes.resize(std::min(2 * got, kMaxSettingsFileSize + 1));
  }
  bytes.truncate(got);
  return fromBytes(bytes);
}

int IniLines::indexOf(const QString& key) const {
  auto matches = [&](int i) {
    const int k = keyLength_[size_t(i)];
    return k >= 0 && line(i).left(k).compare(key, Qt::CaseInsensitive) == 0;
  };
  if (!isLatin1(key)) {
    for (int i = 0, n = lineCount(); i < n; ++i)
      if (matches(i)) return i;
    return -1;
  }
  int found = -1;
  if (!slots_.empty()) {
    const size_t mask = slots_.size() - 1;
    const size_t h = foldedHash(key);
    for (size_t j = h & mask; slots_[j] >= 0; j = (j + 1) & mask) {
      if (hashes_[j] == h && sameFolded(keyOf(slots_[j]), key)) {
        found = slots_[j];
        break;
      }
    }
  }
  // A key with other characters may still equal this one (the Kelvin sign
  // folds to "k"), and comes first when its line does.
  for (const int i : others_) {
    if (found >= 0 && i > found) break;
    if (matches(i)) return i;
  }
  return found;
}

QString IniLines::value(const QString& key) const {
  const int i = indexOf(key);
  if (i < 0) return {};
  return line(i).sliced(keyLength_[size_t(i)] + 1).toString();
}

QStringView IniLines::valueView(const QString& key) const {
  const int i = indexOf(key);
  if (i < 0) return {};
  return line(i).sliced(keyLength_[size_t(i)] + 1);
}

void IniLines::set(const QString& key, const QString& value) {
  takeLines();
  const int i = indexOf(key);
  const QString line = key + QLatin1Char('=') + value;
  if (i < 0) {
    lines_.append(line);
    keyLength_.push_back(-1);
    if (2 * size_t(used_ + 1) > slots_.size()) rebuildIndex();
    else indexLine(int(lines_.size()) - 1);
    return;
  }
  // The new key equals the old one without regard to case: its slot stays
  // where it is, and the index only changes when one of them is Latin-1
  // and the other is not.
  const bool wasLatin1 = isLatin1(keyOf(i));
  lines_[i] = line;
  keyLength_[size_t(i)] = int(line.indexOf(QLatin1Char('=')));
  if (wasLatin1 != isLatin1(key)) rebuildIndex();
}

std::optional<int32_t> parseSettingsInt(QStringView text) {
  if (text.size() > 64) return std::nullopt;
  // As 8-bit text, a character beyond Latin-1 reading as "?".
  char latin1[64];
  for (qsizetype i = 0; i < text.size(); ++i) latin1[i] = text[i].unicode() > 0xFF ? '?' : char(text[i].unicode());
  const auto v = zelvan::parseNumber(std::string_view(latin1, size_t(text.size())));
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*v);
}

QByteArray linesToBytes(const QStringList& lines) {
  QByteArray out;
  qsizetype total = 0;
  for (const QString& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const QString& l : lines) {
    out.append(l.toLatin1());
    out.append("\r\n", 2);
  }
  return out;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
  return zelvan::writeFileAtomically(path, bytes);
}

bool writeLinesAtomically(const QString& path, const QStringList& lines) {
  return writeFileAtomically(path, linesToBytes(lines));
}

namespace logo_settings {

bool verify(const IniLines& lines, const QString& repairDir) {
  const auto tempo = parseSettingsInt(lines.value(QStringLiteral("Tempo")));
  if (tempo && *tempo > 0) return true;
  writeLinesAtomically(QDir(repairDir).filePath(kFileName), {QStringLiteral("Tempo=240")});
  return false;
}

int64_t storeEstimate(uint32_t pixels, uint32_t lines, int64_t tempo) {
  // 128 bits: the device reports sizes up to 2^32 - 1.
  const __int128 steps = static_cast<__int128>(static_cast<unsigned __int128>(pixels) * lines * 3u >> 16);
  const __int128 v = steps * tempo / 100 + 1;
  return v < 0 || v > INT32_MAX ? kDefaultTempo : static_cast<int64_t>(v);
}

int64_t progressMaximum(int64_t estimate, bool embeddedWithLmode2, bool embeddedOn, const QString& doublerFlag) {
  // The flag counts only as written by the learning step: "True", or
  // "False" / missing (empty). Anything else leaves the estimate alone.
  const bool flagTrue = doublerFlag.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
  const bool flagFalse =
      doublerFlag.isEmpty() || doublerFlag.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0;
  if (embeddedWithLmode2 && flagFalse) return estimate * 4;
  if (flagTrue && !embeddedOn) return estimate / 4;
  return estimate;
}

static QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

IniLines readOrCreate(const QString& dir, bool embeddedWithLmode2) {
  const QString path = QDir(dir).filePath(kFileName);
  if (auto file = IniLines::readFile(path)) return *file;
  IniLines fresh;
  fresh.set(QStringLiteral("Tempo"), QString::number(kDefaultTempo));
  fresh.set(QStringLiteral("TempsDoublerEDSEBLMODE2"), boolText(embeddedWithLmode2));
  writeLinesAtomically(path, fresh.lines());
  return fresh;
}

int64_t estimateSeconds(const IniLines& file, uint32_t pixels, uint32_t lines) {
  const auto tempo = parseSettingsInt(file.value(QStringLiteral("Tempo")));
  if (!tempo || *tempo <= 0) return kDefaultTempo;
  return storeEstimate(pixels, lines, *tempo);
}

QString doublerFlag(const QString& dir) {
  const auto file = IniLines::readFile(QDir(dir).filePath(kFileName));
  return file ? file->value(QStringLiteral("TempsDoublerEDSEBLMODE2")) : QString();
}

int64_t estimateFromFile(const QString& workingDir, uint32_t pixels, uint32_t lines, bool embeddedWithLmode2,
                         bool embeddedOn) {
  const IniLines file = readOrCreate(workingDir, embeddedWithLmode2);
  return progressMaximum(estimateSeconds(file, pixels, lines), embeddedWithLmode2, embeddedOn,
                         file.value(QStringLiteral("TempsDoublerEDSEBLMODE2")));
}

std::optional<int64_t> learnedTempo(int64_t elapsedTicks, uint32_t pixels, uint32_t lines) {
  if (pixels == 0 || lines == 0) return std::nullopt;
  const int64_t size = static_cast<int64_t>(pixels) * static_cast<int64_t>(lines) * 3;
  return (elapsedTicks - 1) * 100 * 65536 / size;
}

bool saveLearned(const QString& readDir, const QString& writeDir, int64_t tempo, bool embeddedWithLmode2) {
  IniLines file = IniLines::readFile(QDir(readDir).filePath(kFileName)).value_or(IniLines{});
  file.set(QStringLiteral("Tempo"), QString::number(tempo));
  file.set(QStringLiteral("TempsDoublerEDSEBLMODE2"), boolText(embeddedWithLmode2));
  return writeLinesAtomically(QDir(writeDir).filePath(kFileName), file.lines());
}

}  // namespace logo_settings

namespace option_file {
bool embeddedOnly(const QString& dir) {
  const auto file = IniLines::readFile(QDir(dir).filePath(kFileName));
  return file && embeddedOnly(*file);
}

bool embeddedOnly(const IniLines& file) { return file.value(QStringLiteral("EmbeddedOnly")) == QLatin1String("1"); }
}  // namespace option_file

}  // namespace zelvan::app
