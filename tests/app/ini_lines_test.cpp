// The settings file lines looked up by key (indexed), and what applying a
// customization takes from a file. Headless: no windows are built.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QChar>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QStringList>
#include <vector>

#include "app/customization_file.h"
#include "app/settings_files.h"

using namespace zelvan::app;

namespace {

// The look-up rule, one line after the other: the first line whose text
// before its first "=" equals the key without regard to case.
int linearIndex(const QStringList& lines, const QString& key) {
  for (int i = 0; i < lines.size(); ++i) {
    const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
    if (eq >= 0 && QStringView(lines[i]).left(eq).compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString linearValue(const QStringList& lines, const QString& key) {
  const int i = linearIndex(lines, key);
  return i < 0 ? QString() : lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1);
}

// Every key against every line set: has() and value() agree with the rule.
void expectSameAsLinear(const IniLines& file, const QStringList& keys) {
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    EXPECT_EQ(file.has(key), linearIndex(file.lines(), key) >= 0);
    EXPECT_EQ(file.value(key), linearValue(file.lines(), key));
  }
}

QString ch(char32_t c) { return QString::fromUcs4(&c, 1); }

// Characters whose case forms cross the Latin-1 border or need care: the
// Kelvin sign (folds to "k"), the micro sign and Greek mu (both fold to
// mu), long s (folds to "s"), the sharp s and its capital, y with
// diaeresis and its capital, dotted and dotless i, and a Deseret pair
// (outside the 16-bit range).
std::vector<QString> trickyCharacters() {
  return {ch(0x212A), ch(0x00B5), ch(0x03BC), ch(0x039C), ch(0x017F), ch(0x00DF), ch(0x1E9E), ch(0x00FF), ch(0x0178),
          ch(0x0130), ch(0x0131), ch(0x10400), ch(0x10428), QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("s"),
          QStringLiteral("S"), QStringLiteral("i"), QStringLiteral("I")};
}

}  // namespace

TEST(IniLinesIndex, EveryLatin1KeyIsFoundAsTheLinearRuleFindsIt) {
  // Lines for every Latin-1 character as a key, twice in different case,
  // so the first-line rule and case folding both count.
  QStringList lines;
  QStringList keys;
  for (int c = 0; c < 256; ++c) {
    const QChar q(c);
    if (q == QLatin1Char('=') || q == QLatin1Char('\r') || q == QLatin1Char('\n')) continue;
    // The upper case of y with diaeresis and of the micro sign lies beyond Latin-1.
    const QChar upper = q.toUpper().unicode() <= 0xFF ? q.toUpper() : q;
    lines << QString(upper) + QStringLiteral("x=upper%1").arg(c);
    lines << QString(q.toLower()) + QStringLiteral("X=lower%1").arg(c);
    keys << QString(q) + QStringLiteral("x") << QString(upper) + QStringLiteral("X");
  }
  const IniLines file(lines);
  expectSameAsLinear(file, keys);
  // Read from bytes (8-bit text) the lines are the same.
  const IniLines read = IniLines::fromBytes(linesToBytes(lines));
  ASSERT_EQ(read.lines(), lines);
  expectSameAsLinear(read, keys);
}

TEST(IniLinesIndex, KeysBeyondLatin1FollowTheLinearRuleInEitherOrder) {
  const std::vector<QString> chars = trickyCharacters();
  QStringList keys;
  for (const QString& a : chars)
    for (const QString& b : chars) keys << a + b;
  // Each character as a line key, in forward and in reverse order, so that
  // a non-Latin-1 line that matches comes both before and after the
  // Latin-1 line with the same folded key.
  for (const bool reverse : {false, true}) {
    QStringList lines;
    for (size_t i = 0; i < chars.size(); ++i) {
      const QString& c = chars[reverse ? chars.size() - 1 - i : i];
      lines << c + QStringLiteral("=one:") + c;
      lines << c + c + QStringLiteral("=two:") + c;
    }
    const IniLines file(lines);
    expectSameAsLinear(file, keys);
    QStringList singles;
    for (const QString& c : chars) singles << c;
    expectSameAsLinear(file, singles);
  }
}

TEST(IniLinesIndex, SetReplacesTheFirstMatchingLineOrAppendsAndKeepsTheLookUpInStep) {
  const std::vector<QString> chars = trickyCharacters();
  QStringList model{QStringLiteral("noequals"), QStringLiteral("Tempo=1"), ch(0x212A) + QStringLiteral("=kelvin")};
  IniLines file(model);
  // The rule applied to a plain list of lines.
  auto set = [&](const QString& key, const QString& value) {
    const int i = linearIndex(model, key);
    if (i < 0) model << key + QLatin1Char('=') + value;
    else model[i] = key + QLatin1Char('=') + value;
    file.set(key, value);
    ASSERT_EQ(file.lines(), model) << key.toStdString();
  };
  QStringList keys{QStringLiteral("tempo"), QStringLiteral("TEMPO"), QStringLiteral("new")};
  for (const QString& c : chars) keys << c << c + QStringLiteral("n") << c + QStringLiteral("N");

  // A key of other case replaces the line and is written as given.
  set(QStringLiteral("TEMPO"), QStringLiteral("2"));
  EXPECT_EQ(file.lines()[1], QStringLiteral("TEMPO=2"));
  expectSameAsLinear(file, keys);
  // A Latin-1 key replacing the Kelvin sign's line, and the other way round.
  set(QStringLiteral("k"), QStringLiteral("latin"));
  EXPECT_EQ(file.lines()[2], QStringLiteral("k=latin"));
  expectSameAsLinear(file, keys);
  set(ch(0x212A), QStringLiteral("kelvin again"));
  EXPECT_EQ(file.lines()[2], ch(0x212A) + QStringLiteral("=kelvin again"));
  expectSameAsLinear(file, keys);
  // New keys, some of them equal to earlier ones without regard to case.
  for (const QString& c : chars) {
    set(c + QStringLiteral("n"), c);
    expectSameAsLinear(file, keys);
  }
  for (const QString& c : chars) {
    set(c + QStringLiteral("N"), QStringLiteral("again"));
    expectSameAsLinear(file, keys);
  }
}

// ----------------------------------------------------------- customization

TEST(ReadCustomization, TakesConnectionLabelsAndDefaultsFromTheLines) {
  CustomizationState s;
  s.port = QStringLiteral("COM12");
  s.ipEnable = 2;
  s.remoteIp = QStringLiteral("10.0.0.9");
  s.remotePort = 4001;
  s.localPort = -3;
  for (int i = 0; i < kInputCount; ++i) s.inputNames[size_t(i)] = QStringLiteral("In %1").arg(i);
  for (int i = 0; i < kMemoryLabelCount; ++i) s.memoryLabels[size_t(i)] = QStringLiteral("Mem %1").arg(i);
  for (int n = 1; n <= kAudioCount; ++n) s.audioNames[size_t(n - 1)] = QStringLiteral("A%1").arg(n);
  s.outputNames = {QStringLiteral("Left"), QStringLiteral("Right")};
  const LoadedCustomization c = readCustomization(IniLines(customizationLines(s)));
  EXPECT_EQ(c.port, QStringLiteral("COM12"));
  EXPECT_EQ(c.comPort, 12);
  EXPECT_EQ(c.remoteIp, QStringLiteral("10.0.0.9"));
  EXPECT_EQ(c.remotePort, 4001);
  EXPECT_EQ(c.localPort, -3);
  EXPECT_EQ(c.ipEnable, 2);
  EXPECT_EQ(c.inputNames, s.inputNames);
  EXPECT_EQ(c.memoryLabels, s.memoryLabels);
  EXPECT_EQ(c.audioNames, s.audioNames);
  EXPECT_EQ(c.outputNames, s.outputNames);

  // Missing lines stay missing; empty first names bring every default back.
  const LoadedCustomization bare = readCustomization(IniLines(QStringList{QStringLiteral("AUDIO2=x"), QStringLiteral("OUTPUT2=y")}));
  EXPECT_FALSE(bare.remoteIp || bare.remotePort || bare.localPort || bare.ipEnable);
  EXPECT_EQ(bare.comPort, 0);
  EXPECT_EQ(bare.audioNames[1], defaultAudioName(2));
  EXPECT_EQ(bare.outputNames[1], defaultOutputName(2));
}

TEST(ReadCustomization, PortNumberOnlyForTheExactNameAndLinkTypeByItsDigit) {
  struct Case {
    const char* port;
    int com;
  };
  for (const Case& k : {Case{"COM1", 1}, Case{"COM16", 16}, Case{"COM17", 0}, Case{"COM0", 0}, Case{"COM01", 0},
                        Case{"com3", 0}, Case{" COM3", 0}, Case{"COM3 ", 0}, Case{"", 0}, Case{"/dev/ttyS0", 0}}) {
    SCOPED_TRACE(k.port);
    EXPECT_EQ(readCustomization(IniLines(QStringList{QStringLiteral("Port=") + QLatin1String(k.port)})).comPort, k.com);
  }
  struct Type {
    const char* text;
    int type;
  };
  for (const Type& t : {Type{"2", 2}, Type{"1", 1}, Type{"0", 0}, Type{"", 0}, Type{"02", 0}, Type{"3", 0}, Type{" 1", 0}}) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(readCustomization(IniLines(QStringList{QStringLiteral("IP_ENABLE=") + QLatin1String(t.text)})).ipEnable, t.type);
  }
  // A port number that is no number is left out; the line still exists.
  const LoadedCustomization c = readCustomization(IniLines(QStringList{QStringLiteral("REMOTE_PORT_ENTRY=12a")}));
  EXPECT_FALSE(c.remotePort.has_value());
}

// Only plain files are read: a named pipe would wait for a writer, a
// directory has no lines.
TEST(IniLinesFile, PipesAndDirectoriesAreNotRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath(QStringLiteral("Zelvan_LOGO.ini"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(IniLines::readFile(fifo).has_value());
  EXPECT_FALSE(IniLines::readFile(dir.path()).has_value());
  const QString plain = dir.filePath(QStringLiteral("Option.ini"));
  QFile f(plain);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("EmbeddedOnly=1\r\n");
  f.close();
  const auto read = IniLines::readFile(plain);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->value(QStringLiteral("EmbeddedOnly")), QStringLiteral("1"));
}
