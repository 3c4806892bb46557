// The ".se" file: the 49 lines written, the round trip, line ends and
// blanks, and every kind of bad file, each of which must leave the curves
// exactly as they were and say why.
#include <gtest/gtest.h>

#include <QList>

#include "panel/softedge/softedge_file.h"

namespace zelvan::softedge {
namespace {

const QString kName = QStringLiteral("curves.se");

// Every value distinct: current Bezier (-50,307), (257,0); other Bezier
// (1,2), (3,4); current polyline point i (0-based) (10 + i, 100 + i); other
// polyline point i (-10 - i, 200 + i).
TSoftEdgeCurves marked() {
  TSoftEdgeCurves c;
  c.current().bezier = {TCurvePoint{-50, 307}, TCurvePoint{257, 0}};
  c.other().bezier = {TCurvePoint{1, 2}, TCurvePoint{3, 4}};
  for (int i = 0; i < 10; ++i) {
    c.current().poly[static_cast<size_t>(i)] = {10 + i, 100 + i};
    c.other().poly[static_cast<size_t>(i)] = {-10 - i, 200 + i};
  }
  return c;
}

QByteArray join(const QList<QByteArray>& lines, const QByteArray& eol) {
  QByteArray out;
  for (const QByteArray& l : lines) out += l + eol;
  return out;
}

QList<QByteArray> linesOf(const TSoftEdgeCurves& c) {
  QList<QByteArray> out;
  for (const QString& l : seFileLines(c)) out << l.toLatin1();
  return out;
}

// The default curves' file with line n (1-based) replaced.
QByteArray withLine(int n, const QByteArray& text) {
  QList<QByteArray> lines = linesOf(TSoftEdgeCurves());
  lines[n - 1] = text;
  return join(lines, "\n");
}

bool same(const TSoftEdgeCurves& a, const TSoftEdgeCurves& b) {
  return a.current() == b.current() && a.other() == b.other() && a.currentNumber() == b.currentNumber() &&
         a.type() == b.type();
}

// Reads a bad file into the marked curves: it must fail with `message` and change nothing.
void expectRejected(const QByteArray& bytes, const QString& message) {
  TSoftEdgeCurves curves = marked();
  curves.swap();
  curves.setType(CurveType::PolyLine);
  const TSoftEdgeCurves before = curves;
  QString error;
  EXPECT_FALSE(readSeFile(bytes, kName, curves, &error));
  EXPECT_EQ(error, message);
  EXPECT_TRUE(same(curves, before));
}

// ---------------------------------------------------------------------------
// Writing

TEST(SeFileWrite, DefaultCurvesGive49Lines) {
  const QStringList lines = seFileLines(TSoftEdgeCurves());
  ASSERT_EQ(lines.size(), 49);
  EXPECT_EQ(lines[0], QStringLiteral("Version=ZelvanSWM_1_0"));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(lines[i], QStringLiteral("85"));
  for (int i = 5; i <= 8; ++i) EXPECT_EQ(lines[i], QStringLiteral("170"));
  for (int i = 9; i <= 12; ++i) EXPECT_EQ(lines[i], QStringLiteral("23"));
  for (int i = 45; i <= 48; ++i) EXPECT_EQ(lines[i], QStringLiteral("230"));
}

TEST(SeFileWrite, EachPointGivesCurrentThenOther) {
  const QStringList lines = seFileLines(marked());
  ASSERT_EQ(lines.size(), 49);
  EXPECT_EQ(lines.mid(1, 8), (QStringList{"-50", "307", "1", "2", "257", "0", "3", "4"}));
  EXPECT_EQ(lines.mid(9, 4), (QStringList{"10", "100", "-10", "200"}));   // polyline point 1
  EXPECT_EQ(lines.mid(45, 4), (QStringList{"19", "109", "-19", "209"}));  // polyline point 10
}

TEST(SeFileWrite, BytesEndEveryLineWithCrLf) {
  const QByteArray bytes = seFileBytes(TSoftEdgeCurves());
  EXPECT_TRUE(bytes.startsWith("Version=ZelvanSWM_1_0\r\n85\r\n85\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n230\r\n230\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), 49);
  EXPECT_EQ(bytes.count('\n'), 49);
}

// ---------------------------------------------------------------------------
// Reading good files

TEST(SeFileRead, RoundTripFillsBothCurvesAndKeepsNumberAndType) {
  TSoftEdgeCurves source = marked();
  source.swap();  // current and other trade places, number 1
  source.setType(CurveType::PolyLine);
  source.current().poly[4] = {-50, 0};
  source.other().bezier[1] = {257, 307};

  TSoftEdgeCurves into;
  QString error;
  ASSERT_TRUE(readSeFile(seFileBytes(source), kName, into, &error)) << error.toStdString();
  EXPECT_EQ(into.current(), source.current());
  EXPECT_EQ(into.other(), source.other());
  EXPECT_EQ(into.currentNumber(), 0);
  EXPECT_EQ(into.type(), CurveType::Bezier);
  EXPECT_TRUE(error.isEmpty());
}

TEST(SeFileRead, ValuesGoToCurrentThenOtherPointByPoint) {
  QList<QByteArray> lines{"Version=ZelvanSWM_1_0", "-1", "2", "3", "4", "5", "6", "7", "8"};
  for (int i = 0; i < 40; ++i) lines << QByteArray::number(100 + i);
  TSoftEdgeCurves into;
  ASSERT_TRUE(readSeFile(join(lines, "\n"), kName, into, nullptr));
  EXPECT_EQ(into.current().bezier[0], (TCurvePoint{-1, 2}));
  EXPECT_EQ(into.other().bezier[0], (TCurvePoint{3, 4}));
  EXPECT_EQ(into.current().bezier[1], (TCurvePoint{5, 6}));
  EXPECT_EQ(into.other().bezier[1], (TCurvePoint{7, 8}));
  EXPECT_EQ(into.current().poly[0], (TCurvePoint{100, 101}));
  EXPECT_EQ(into.other().poly[0], (TCurvePoint{102, 103}));
  EXPECT_EQ(into.current().poly[9], (TCurvePoint{136, 137}));
  EXPECT_EQ(into.other().poly[9], (TCurvePoint{138, 139}));
}

TEST(SeFileRead, LineEndsBlanksAndSurroundingLines) {
  const TSoftEdgeCurves source = marked();
  QList<QByteArray> lines = linesOf(source);
  for (const QByteArray& eol : {QByteArray("\n"), QByteArray("\r\n")}) {
    TSoftEdgeCurves into;
    ASSERT_TRUE(readSeFile(join(lines, eol), kName, into, nullptr));
    EXPECT_EQ(into.current(), source.current());
    EXPECT_EQ(into.other(), source.other());
  }
  // No line end after the last value; blanks and tabs around lines; lines
  // before the version line and after the 48 values are not read.
  QList<QByteArray> dressed{"; saved by hand", "Gamma=2.2"};
  for (const QByteArray& l : lines) dressed << " \t" + l + "  ";
  dressed << "junk"
          << "Version=other";
  QByteArray bytes = join(dressed, "\r\n");
  bytes.chop(2);
  TSoftEdgeCurves into;
  ASSERT_TRUE(readSeFile(bytes, kName, into, nullptr));
  EXPECT_EQ(into.current(), source.current());
  EXPECT_EQ(into.other(), source.other());
  // A byte order mark before the version line.
  TSoftEdgeCurves bom;
  ASSERT_TRUE(readSeFile("\xEF\xBB\xBF" + join(lines, "\n"), kName, bom, nullptr));
  EXPECT_EQ(bom.current(), source.current());
}

TEST(SeFileRead, PlusSignLeadingZerosAndRangeLimitsAreAccepted) {
  QList<QByteArray> lines = linesOf(TSoftEdgeCurves());
  lines[1] = "-50";   // lowest x
  lines[2] = "+307";  // highest y
  lines[5] = "0257";  // highest x
  lines[6] = "-0";    // lowest y
  TSoftEdgeCurves into;
  QString error;
  ASSERT_TRUE(readSeFile(join(lines, "\n"), kName, into, &error)) << error.toStdString();
  EXPECT_EQ(into.current().bezier[0], (TCurvePoint{-50, 307}));
  EXPECT_EQ(into.current().bezier[1], (TCurvePoint{257, 0}));
}

// ---------------------------------------------------------------------------
// Reading bad files

TEST(SeFileRead, WrongOrMissingVersionIsNotASoftEdgeFile) {
  const QString msg = QStringLiteral("curves.se is not a SoftEdge File");
  expectRejected(withLine(1, "Version=ZelvanSWM_1_1"), msg);
  expectRejected(withLine(1, "Version="), msg);
  expectRejected(withLine(1, "version=ZelvanSWM_1_0"), msg);    // the name is exact
  expectRejected(withLine(1, "Version = ZelvanSWM_1_0"), msg);  // so is the value
  expectRejected(withLine(1, "ZelvanSWM_1_0"), msg);
  expectRejected(QByteArray(), msg);
  expectRejected("\n\n\r\n", msg);
  // The first Version line decides.
  expectRejected("Version=1\n" + seFileBytes(TSoftEdgeCurves()), msg);
}

TEST(SeFileRead, TruncatedFilesChangeNothing) {
  const QByteArray full = join(linesOf(marked()), "\n");
  const qsizetype lastLine = full.lastIndexOf('\n', full.size() - 2) + 1;  // start of the 48th value
  for (qsizetype n = 0; n < lastLine; ++n) {
    TSoftEdgeCurves curves;
    const TSoftEdgeCurves before = curves;
    EXPECT_FALSE(readSeFile(full.left(n), kName, curves, nullptr)) << n;
    EXPECT_TRUE(same(curves, before)) << n;
  }
  expectRejected(join(linesOf(marked()).mid(0, 31), "\n"),
                 QStringLiteral("curves.se is incomplete: 18 of its 48 values are missing"));
  expectRejected("Version=ZelvanSWM_1_0\r\n",
                 QStringLiteral("curves.se is incomplete: 48 of its 48 values are missing"));
  // A '%' in the file name stays as it is.
  TSoftEdgeCurves curves;
  QString error;
  EXPECT_FALSE(readSeFile("Version=ZelvanSWM_1_0\n1\n", QStringLiteral("50%1%2.se"), curves, &error));
  EXPECT_EQ(error, QStringLiteral("50%1%2.se is incomplete: 47 of its 48 values are missing"));
  EXPECT_FALSE(readSeFile(QByteArray(kMaxSeFileBytes + 1, ' '), QStringLiteral("%1.se"), curves, &error));
  EXPECT_EQ(error, QStringLiteral("%1.se is too large for a SoftEdge File (more than 65536 bytes)"));
}

TEST(SeFileRead, GarbageAndNulBytesChangeNothing) {
  // Pseudo-random bytes from a fixed seed, with and without a good version line before them.
  QByteArray garbage;
  uint32_t seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    seed = seed * 1103515245u + 12345u;
    garbage += static_cast<char>(seed >> 24);
  }
  expectRejected(garbage.replace("Version", "Versiom"), QStringLiteral("curves.se is not a SoftEdge File"));
  TSoftEdgeCurves curves;
  const TSoftEdgeCurves before = curves;
  QString error;
  EXPECT_FALSE(readSeFile("Version=ZelvanSWM_1_0\n" + garbage, kName, curves, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(same(curves, before));
  // A NUL inside a value; a NUL line.
  expectRejected(withLine(3, QByteArray("8\0005", 3)), QStringLiteral("'8?5' is not a valid integer value"));
  expectRejected(withLine(3, QByteArray(1, '\0')), QStringLiteral("'?' is not a valid integer value"));
  // A NUL in the version value.
  expectRejected(withLine(1, QByteArray("Version=ZelvanSWM_1_0\0", 22)),
                 QStringLiteral("curves.se is not a SoftEdge File"));
}

TEST(SeFileRead, ValuesThatAreNotDecimalIntegers) {
  const char* bad[] = {"", "+", "-", "--5", "+-5", "5-", "- 5", "1 2", "0x10", "1e2", "12.0", "١٢", "abc"};
  for (const char* text : bad)
    expectRejected(withLine(20, text),
                   QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
  // A long bad value is quoted shortened.
  expectRejected(withLine(20, QByteArray(100, 'z')),
                 QStringLiteral("'%1...' is not a valid integer value").arg(QString(40, QLatin1Char('z'))));
}

TEST(SeFileRead, NumbersBeyond32BitsAreNotIntegers) {
  for (const char* text : {"99999999999999999999", "2147483648", "-2147483649", "4294967296",
                           "000000000000000000000000000099999999999"})
    expectRejected(withLine(2, text),
                   QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(text)));
  // Within 32 bits it is an integer, just out of range.
  expectRejected(withLine(2, "-2147483648"), QStringLiteral("Line 2: -2147483648 is outside -50..257"));
  expectRejected(withLine(3, "2147483647"), QStringLiteral("Line 3: 2147483647 is outside 0..307"));
}

TEST(SeFileRead, OutOfRangeNamesTheLineAndTheRange) {
  expectRejected(withLine(7, "400"), QStringLiteral("Line 7: 400 is outside 0..307"));
  expectRejected(withLine(2, "258"), QStringLiteral("Line 2: 258 is outside -50..257"));
  expectRejected(withLine(4, "-51"),
                 QStringLiteral("Line 4: -51 is outside -50..257"));  // x of the other curve
  expectRejected(withLine(49, "-1"), QStringLiteral("Line 49: -1 is outside 0..307"));  // last value
  expectRejected(withLine(48, "308"),
                 QStringLiteral("Line 48: 308 is outside -50..257"));  // polyline 10, x other
  // Lines before the version line count in the line number.
  expectRejected("a\nb\n" + withLine(7, "400"), QStringLiteral("Line 9: 400 is outside 0..307"));
}

TEST(SeFileRead, SizeCapAppliesToTheWholeFile) {
  // A good file padded with blank lines after its values: read at the cap, refused one byte over it.
  QByteArray atCap = seFileBytes(marked());
  atCap += QByteArray(kMaxSeFileBytes - atCap.size(), '\n');
  ASSERT_EQ(atCap.size(), kMaxSeFileBytes);
  TSoftEdgeCurves into;
  EXPECT_TRUE(readSeFile(atCap, kName, into, nullptr));
  EXPECT_EQ(into.current(), marked().current());
  expectRejected(atCap + "\n",
                 QStringLiteral("curves.se is too large for a SoftEdge File (more than 65536 bytes)"));
  expectRejected(QByteArray(10 * kMaxSeFileBytes, 'x'),
                 QStringLiteral("curves.se is too large for a SoftEdge File (more than 65536 bytes)"));
}

}  // namespace
}  // namespace zelvan::softedge
