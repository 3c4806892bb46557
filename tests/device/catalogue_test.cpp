/*
 * Checks the register catalogue and the parsers built on it: the table's size and fields, the
 * value ranges a TZelvan_d link keeps, lookup by code, the number and dotted-address syntax, and
 * the reply-line matcher. Reply-line tests feed lines through ProcessReceived and read the link's
 * mirror back. The fast code lookup and the indexed matcher are each compared against a plain walk
 * in index order. The comparisons cover every catalogue entry, every pair of names and a
 * fixed-seed stream of random lines.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <random>
#include <set>
#include <string>

#include "device/catalogue.h"
#include "device/numbers.h"
#include "device/zelvan_d.h"

using namespace zelvan;

TEST(Catalogue, TableShape) {
  const auto& cat = catalogue();
  // Every reply name is unique, so each reply line can map to at most one register.
  ASSERT_EQ(cat.size(), 316u);
  std::set<std::string_view> names;
  int kind0 = 0, kind1 = 0;
  for (const auto& r : cat) {
    EXPECT_TRUE(r.name.size() >= 1 && r.name.size() <= 4) << r.name;
    EXPECT_TRUE(r.code.size() >= 1 && r.code.size() <= 2) << r.code;
    EXPECT_LE(r.min, r.max) << r.name;
    names.insert(r.name);
    // Only kinds 0 and 1 are counted; entries of any other kind are not checked here.
    kind0 += r.kind == 0;
    kind1 += r.kind == 1;
  }
  EXPECT_EQ(names.size(), 316u) << "reply names must be unique";
  EXPECT_EQ(kind0, 54);
  EXPECT_EQ(kind1, 15);
  EXPECT_EQ(registerInfo(Reg::HPOSM).name, "HP");
  EXPECT_EQ(registerInfo(Reg::HPOSM).code, "H");
  EXPECT_EQ(registerInfo(Reg::HPOSP).name, "hp");
  EXPECT_EQ(registerInfo(Reg::DEV).code, "?");
  EXPECT_FALSE(registerInfo(Reg::DEV).writable);
  EXPECT_TRUE(registerInfo(Reg::PCHAN).writable);
  EXPECT_EQ(registerInfo(Reg::UNITy).property, "UNITy");
  EXPECT_EQ(registerInfo(Reg::queryall).name, "#");
  // The four Preview codes that do not follow the Main pattern.
  EXPECT_EQ(registerInfo(Reg::LHSIZ2P).code, "lW");
  EXPECT_EQ(registerInfo(Reg::LVSIZ2P).code, "lS");
  EXPECT_EQ(registerInfo(Reg::LOFMT2P).code, "lO");
  EXPECT_EQ(registerInfo(Reg::LLINESIZ2P).code, "lI");
  EXPECT_EQ(registerInfo(Reg::IPA_).type, RegType::OCTET);
  EXPECT_EQ(registerInfo(Reg::PORT_).type, RegType::PORT);
  EXPECT_EQ(registerInfo(Reg::NTMK_).type, RegType::NTMK);
  EXPECT_EQ(registerInfo(Reg::PEDGC).type, RegType::BOOLX8);
  EXPECT_EQ(registerInfo(Reg::PVISC).kind, 0);
}

// The installed ranges decide what the link stores: a report at either bound
// is kept, one just outside is dropped and the mirror keeps its value.
TEST(Catalogue, AcceptedRangesBoundWhatTheLinkStores) {
  const auto& r = acceptedRanges();
  // Each row gives the range the installed table must hold for that register.
  const struct {
    int reg;
    uint32_t min, max;
  } bounded[] = {{Reg::PCHAN, 0, 8},  {Reg::EFFECT, 0, 14}, {Reg::IFAMM, 0, 42},
                 {Reg::OFMTM, 0, 49}, {Reg::LSTATUSM, 0, 5}};
  TZelvan_d link;
  link.SetRanges(r);
  auto report = [&](int reg, uint64_t v) {
    const auto name = registerInfo(reg).name;
    // Builds a reply line as name, decimal value and CRLF; for HPOSM, whose name is "HP", a value
    // of 0 gives "HP0\r\n".
    link.ProcessReceived(QByteArray(name.data(), qsizetype(name.size())) + QByteArray::number(qulonglong(v)) + "\r\n");
  };
  for (const auto& b : bounded) {
    SCOPED_TRACE(std::string(registerInfo(b.reg).name));
    EXPECT_EQ(r[b.reg].min, b.min);
    EXPECT_EQ(r[b.reg].max, b.max);
    // The order max, max + 1, min shows that the out-of-range report left the mirror unchanged.
    // Ending at min proves reports are still accepted after one is dropped.
    report(b.reg, b.max);
    EXPECT_EQ(link.registerValue(b.reg), b.max);
    report(b.reg, uint64_t{b.max} + 1);
    EXPECT_EQ(link.registerValue(b.reg), b.max) << "one above the range is dropped";
    report(b.reg, b.min);
    EXPECT_EQ(link.registerValue(b.reg), b.min);
  }
  // A full 32-bit register takes every value the wire can carry.
  EXPECT_EQ(r[Reg::HPOSM].max, 4294967295u);
  // The 32-bit maximum is stored as is, and 0 afterwards shows the value really changes.
  report(Reg::HPOSM, 4294967295u);
  EXPECT_EQ(link.HPOSM(), 4294967295u);
  report(Reg::HPOSM, 0);
  EXPECT_EQ(link.HPOSM(), 0u);
}

// When several registers share a code, the highest index wins; an empty or unknown code gives -1.
TEST(Catalogue, CodeLookupTakesTheLastRegister) {
  EXPECT_EQ(lastRegisterWithCode("lW"), Reg::LHSIZ2P);
  EXPECT_EQ(lastRegisterWithCode("lS"), Reg::LVSIZ2P);
  EXPECT_EQ(lastRegisterWithCode("lO"), Reg::LOFMT2P);
  EXPECT_EQ(lastRegisterWithCode("MM"), Reg::MTRXMOD);
  EXPECT_EQ(lastRegisterWithCode("PC"), Reg::PCHAN);
  EXPECT_EQ(lastRegisterWithCode(""), -1);
  EXPECT_EQ(lastRegisterWithCode("zz"), -1);
  // Every code, and every code with a character more or less, agrees with
  // a walk of the whole catalogue.
  auto walk = [](std::string_view code) {
    int found = -1;
    for (int i = 0; i < kRegisterCount; ++i)
      if (registerInfo(i).code == code) found = i;
    return found;
  };
  for (int i = 0; i < kRegisterCount; ++i) {
    const std::string code(registerInfo(i).code);
    // Each code is tried as is, with an extra character, one character short and doubled. For
    // one-character codes the short form is empty, which the walk answers with -1.
    for (const std::string& c : {code, code + "x", code.substr(0, code.size() - 1), code + code})
      EXPECT_EQ(lastRegisterWithCode(c), walk(c)) << c;
  }
}

// Leading blanks are allowed but trailing or inner ones are not. A sign may come before the $, x,
// X or 0x hex prefixes. Values above 32 bits are still returned, so range checks are left to the
// caller.
TEST(NumberSyntax, AcceptsAndRejects) {
  EXPECT_EQ(parseNumber("42"), 42);
  EXPECT_EQ(parseNumber("  42"), 42);
  EXPECT_EQ(parseNumber("+7"), 7);
  EXPECT_EQ(parseNumber("-7"), -7);
  EXPECT_EQ(parseNumber("$A"), 10);
  EXPECT_EQ(parseNumber("$ff"), 255);
  EXPECT_EQ(parseNumber("x10"), 16);
  EXPECT_EQ(parseNumber("X10"), 16);
  EXPECT_EQ(parseNumber("0x1F"), 31);
  EXPECT_EQ(parseNumber("0X1f"), 31);
  EXPECT_EQ(parseNumber("-$10"), -16);
  EXPECT_EQ(parseNumber("4294967295"), 4294967295ll);
  EXPECT_EQ(parseNumber("4294967296"), 4294967296ll);
  EXPECT_FALSE(parseNumber(""));
  EXPECT_FALSE(parseNumber(" "));
  EXPECT_FALSE(parseNumber("42 "));
  EXPECT_FALSE(parseNumber("4 2"));
  EXPECT_FALSE(parseNumber("$"));
  EXPECT_FALSE(parseNumber("0x"));
  EXPECT_FALSE(parseNumber("-"));
  EXPECT_FALSE(parseNumber("12a"));
  EXPECT_FALSE(parseNumber("N3"));
  EXPECT_FALSE(parseNumber("\t3"));
  // Thousands of digits neither overflow nor wrap into range.
  const auto huge = parseNumber(std::string(5000, '9'));
  ASSERT_TRUE(huge);
  EXPECT_GT(*huge, 4294967295ll);
}

TEST(NumberSyntax, DottedAndNetmask) {
  EXPECT_EQ(parseDotted("192.168.0.10"), 0xC0A8000Au);
  EXPECT_EQ(parseDotted("0.0.0.0"), 0u);
  EXPECT_EQ(parseDotted("$FF.x10.0.1"), 0xFF100001u);
  EXPECT_FALSE(parseDotted("1.2.3"));
  EXPECT_FALSE(parseDotted("1.2.3.4.5"));
  EXPECT_FALSE(parseDotted("1.2.3.256"));
  EXPECT_FALSE(parseDotted("1.-2.3.4"));
  EXPECT_FALSE(parseDotted("1..3.4"));
  EXPECT_FALSE(parseDotted("a.b.c.d"));
  // The result is 32 minus the run of leading one bits: 0xFF00FF00 starts with 8 ones, so it gives
  // 24, and later ones do not count.
  EXPECT_EQ(netmaskHostBits(0xFFFFFF00u), 8);
  EXPECT_EQ(netmaskHostBits(0xFFFF0000u), 16);
  EXPECT_EQ(netmaskHostBits(0xFFFFFFFFu), 0);
  EXPECT_EQ(netmaskHostBits(0xFF00FF00u), 24);
  EXPECT_EQ(netmaskHostBits(0u), 32);
  // 31 host bits leave only the top bit set, and 32 or more give 0.
  EXPECT_EQ(netmaskFromHostBits(8), 0xFFFFFF00u);
  EXPECT_EQ(netmaskFromHostBits(0), 0xFFFFFFFFu);
  EXPECT_EQ(netmaskFromHostBits(31), 0x80000000u);
  EXPECT_EQ(netmaskFromHostBits(32), 0u);
  EXPECT_EQ(netmaskFromHostBits(4294967295u), 0u);
}

namespace {
// The ASSERTs return only from this helper, so a mismatch stops this one line while the calling
// test goes on to the next.
void expectSameMatch(const std::string& line) {
  const LineMatch a = matchReplyLine(line);
  const LineMatch b = matchReplyLineLinear(line);
  ASSERT_EQ(a.index, b.index) << "line '" << line << "'";
  ASSERT_EQ(a.valueValid, b.valueValid) << line;
  ASSERT_EQ(a.value, b.value) << line;
}
}  // namespace

TEST(ReplyMatching, DocumentedCases) {
  // "CHN3" goes to ICHNM rather than ICHM, and the lower-case "chn3" goes to the Preview register
  // ICHNP.
  EXPECT_EQ(matchReplyLine("CH3").index, Reg::ICHM);
  EXPECT_EQ(matchReplyLine("CHN3").index, Reg::ICHNM);
  EXPECT_EQ(matchReplyLine("chn3").index, Reg::ICHNP);
  EXPECT_EQ(matchReplyLine("EFOP7").index, Reg::EFFOPEN);
  EXPECT_EQ(matchReplyLine("EFO7").index, Reg::EFFOPT);
  EXPECT_EQ(matchReplyLine("TBAV1").index, Reg::TBARAV);
  EXPECT_EQ(matchReplyLine("SHPO4").index, Reg::SCANHPOSM);
  EXPECT_EQ(matchReplyLine("SH4").index, Reg::SCANHPHM);
  EXPECT_EQ(matchReplyLine("LHCP5").index, Reg::LHPCAPM);
  EXPECT_EQ(matchReplyLine("L5").index, Reg::LUTDATA);
  EXPECT_EQ(matchReplyLine("LQTY5").index, Reg::LQTY);
  // One blank between name and value is accepted, but a trailing blank makes the line unmatched.
  const LineMatch blank = matchReplyLine("CH 3");
  EXPECT_EQ(blank.index, Reg::ICHM);
  EXPECT_EQ(blank.value, 3u);
  EXPECT_EQ(matchReplyLine("CH3 ").index, -1);
  EXPECT_EQ(matchReplyLine("CH$A").value, 10u);
  EXPECT_EQ(matchReplyLine("CHx10").value, 16u);
  // TAKE carries no value and is matched with value 0.
  const LineMatch take = matchReplyLine("TAKE");
  EXPECT_EQ(take.index, Reg::TAKE);
  EXPECT_EQ(take.value, 0u);
  EXPECT_EQ(matchReplyLine("").index, -1);
  EXPECT_EQ(matchReplyLine("BG4294967295").index, -1);
  EXPECT_EQ(matchReplyLine("ZZZ1").index, -1);
  // A negative or over-32-bit value still finds its register but marks the value invalid.
  const LineMatch neg = matchReplyLine("HP-1");
  EXPECT_EQ(neg.index, Reg::HPOSM);
  EXPECT_FALSE(neg.valueValid);
  EXPECT_FALSE(matchReplyLine("HP4294967296").valueValid);
  EXPECT_TRUE(matchReplyLine("HP4294967295").valueValid);
}

// The indexed matcher must give exactly what the plain scan in index order
// gives: every name alone and with every kind of rest, every pair of names
// (which covers every name that is a prefix of another), and random lines.
TEST(ReplyMatching, IndexedMatchesLinearRule) {
  const auto& cat = catalogue();
  // The endings cover none, digits, blanks on either side, both hex prefixes, signs, letters and a
  // value one above 32 bits.
  const char* rests[] = {"", "0", "12", " 12", "12 ", "$1F", "x1f", "0x", "-3", "+3", "N3", "P", "4294967296", "q"};
  for (const auto& a : cat) {
    for (const char* rest : rests) expectSameMatch(std::string(a.name) + rest);
    // Name pairs make 316 × 316 lines, each tried bare and with "7" after it.
    for (const auto& b : cat) {
      expectSameMatch(std::string(a.name) + std::string(b.name));
      expectSameMatch(std::string(a.name) + std::string(b.name) + "7");
    }
  }
  // The fixed seed makes a failing random line the same on every run. The alphabet mixes letters
  // used in names with the number syntax, and lines are 0 to 8 characters long.
  std::mt19937 rng(12345);
  const std::string alphabet = "LlHhPpCcSsEeTtAaBbNn_#$x0123456789 -+";
  for (int i = 0; i < 100000; ++i) {
    std::string line;
    const int len = static_cast<int>(rng() % 9);
    for (int k = 0; k < len; ++k) line += alphabet[rng() % alphabet.size()];
    expectSameMatch(line);
  }
}
