/*
 * Holds the control protocol's fixed catalogue of fourteen commands and six feedback families,
 * each with its name, argument syntax, range, access level and help text. findCommand maps an
 * incoming path to its entry, and all "reg/..." paths share the single Reg entry. modeAllows gates
 * an entry by the client's mode. addressSpaceMarkdown renders both tables as Markdown from the
 * same data, so the documented list is the list that lookup uses.
 */
#include "control/command_table.h"

#include <array>

namespace zelvan::control {

namespace {

// Fields in order: action, path name, argument syntax, range text, access level, Matrix-only flag
// and help. findCommand returns kCommands[9] for every register path, so the Reg entry must stay
// at index 9: an entry inserted before it would make "reg/ALEV" resolve to the wrong command.
constexpr std::array<CommandEntry, 14> kCommands = {{
    {Action::PreviewInput, "preview/input", "N", "0 (Black) to 8, or an input's label", Access::Preview, false,
     "Puts input N on Preview, as its input button does."},
    {Action::MainInput, "main/input", "N", "0 (Black) to 8, or an input's label", Access::Main, false,
     "Puts input N on Main (the Main input register, as the PiP and Matrix buttons write it)."},
    {Action::Take, "take", "", "", Access::Main, false, "Presses TAKE."},
    {Action::TBar, "tbar", "T", "0.0 to 1.0 (float)", Access::Main, false,
     "Moves the T-bar to T, paced as the T-bar is."},
    {Action::FreezeMain, "freeze/main", "", "", Access::Main, false, "Presses the Main freeze button."},
    {Action::FreezePreview, "freeze/preview", "", "", Access::Preview, false, "Presses the Preview freeze button."},
    {Action::EffectKey, "effect/key", "K", "1 to 6", Access::Main, false,
     "Presses effect key K: the key's memory is sent."},
    {Action::MatrixOutput1, "matrix/output/1/input", "N", "0 (Black) to 8, or an input's label", Access::Main, true,
     "Puts input N on output 1 (Matrix mode only)."},
    {Action::MatrixOutput2, "matrix/output/2/input", "N", "0 (Black) to 8, or an input's label", Access::Main, true,
     "Puts input N on output 2 (Matrix mode only)."},
    {Action::Reg, "reg/NAME", "[INPUT] [VALUE]", "NAME a register's property name; VALUE within its accepted range",
     Access::Register, false,
     "With VALUE: writes a writable register (per-channel registers take the input first: reg/ALEV 3 120). "
     "Without: reads the mirror (reg/ALEV 3 for one input, reg/ALEV for all)."},
    {Action::Dump, "dump", "", "", Access::Query, false, "Sends the whole state once to the asking client."},
    {Action::Resync, "resync", "", "", Access::Query, false, "Asks the device for its full state."},
    {Action::Subscribe, "subscribe", "[PORT]", "OSC: 1 to 65535", Access::Query, false,
     "Feedback from now on, after the whole state once. OSC: to the sender's port, or PORT at the sender's address; "
     "renew within 60 s."},
    {Action::Unsubscribe, "unsubscribe", "[PORT]", "OSC: 1 to 65535", Access::Query, false, "No more feedback."},
}};

// These entries are not looked up by path; they only feed the documentation. The third column is
// an example WebSocket event.
constexpr std::array<FeedbackEntry, 6> kFeedback = {{
    {"reg/NAME", "[INPUT] VALUE (int32)", R"({"event":"reg","name":"ICHP","value":3}, per-channel with "input")",
     "Every register the device reports, by property name."},
    {"tally/N", "STATE (string)", R"({"event":"tally","input":3,"state":"main"})",
     "Input N (1 to 8): main, preview, both or off (Matrix mode: output 1 is main, output 2 preview)."},
    {"label/input/N", "TEXT (string)", R"({"event":"label","kind":"input","number":3,"text":"Cam"})",
     "The operator's name of input N."},
    {"label/output/N", "TEXT (string)", R"({"event":"label","kind":"output","number":1,"text":"Output 1"})",
     "The operator's name of output N (1 or 2)."},
    {"link", "STATE (string) MODEL (int32) DETAIL (string)",
     R"({"event":"link","state":"ready","model":27,"detail":"Ready on TCP 127.0.0.1:10500"})",
     "searching, connected, resynchronising or ready, with the device's identity (0 while unknown) and what the "
     "link is doing and why (\"Searching TCP 10.0.0.5:10500: address refused\")."},
    {"mode", "MODE (string)", R"({"event":"mode","mode":"mixer"})", "The operating mode: mixer or matrix."},
}};

}  // namespace

std::span<const CommandEntry> commands() { return kCommands; }
std::span<const FeedbackEntry> feedbackFamilies() { return kFeedback; }

const CommandEntry* findCommand(std::string_view path) {
  // "reg/" alone has no name and gives nullptr. "reg/ALEV" gives the Reg entry whatever the name
  // is, because the name is not checked here.
  if (path.starts_with("reg/")) return path.size() > 4 ? &kCommands[9] : nullptr;
  // Exact match only: "take" finds its entry, while "take/" or "Take" gives nullptr. The Reg
  // placeholder name is skipped so that it never matches literally.
  for (const CommandEntry& c : kCommands)
    if (c.name == path && c.action != Action::Reg) return &c;
  return nullptr;
}

// Example: a Read client may send "dump" (Query) but not "preview/input". A client in any mode
// other than Read or Live may use Preview and Register entries but not "take" (Main).
bool modeAllows(ClientMode mode, Access access) {
  switch (access) {
    case Access::Query: return true;
    case Access::Preview: return mode != ClientMode::Read;
    case Access::Main: return mode == ClientMode::Live;
    case Access::Register: return mode != ClientMode::Read;  // each register is checked again
  }
  // Reached only for an access value outside the listed cases, which is refused.
  return false;
}

// This is the Modes column's wording of modeAllows, and the two must change together.
QString accessText(Access access) {
  switch (access) {
    case Access::Query: return QStringLiteral("live, safe, read");
    case Access::Preview: return QStringLiteral("live, safe");
    case Access::Main: return QStringLiteral("live");
    case Access::Register: return QStringLiteral("live; safe: Preview registers; read: reading only");
  }
  return {};
}

namespace {
// Converts using the view's explicit size, because a string_view need not end with a null.
QString s(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }
}  // namespace

// Empty arguments or ranges print as "-", and Matrix-only commands get " (Matrix mode)" after
// their range. For example, the take entry renders as "| `take` | - | - | live | Presses TAKE. |".
QString addressSpaceMarkdown() {
  QString t;
  t += QStringLiteral("| Action (OSC `/zelvan/...`, JSON `action`) | Arguments | Range | Modes | What it does |\n");
  t += QStringLiteral("| --- | --- | --- | --- | --- |\n");
  for (const CommandEntry& c : kCommands) {
    const QString range = s(c.range) + (c.matrixOnly ? QStringLiteral(" (Matrix mode)") : QString());
    t += QStringLiteral("| `%1` | %2 | %3 | %4 | %5 |\n")
             .arg(s(c.name), c.args.empty() ? QStringLiteral("-") : QStringLiteral("`%1`").arg(s(c.args)),
                  range.isEmpty() ? QStringLiteral("-") : range, accessText(c.access), s(c.help));
  }
  t += QStringLiteral("\n| Feedback (OSC `/zelvan/...`) | OSC arguments | WebSocket event | Meaning |\n");
  t += QStringLiteral("| --- | --- | --- | --- |\n");
  for (const FeedbackEntry& f : kFeedback)
    t += QStringLiteral("| `%1` | %2 | `%3` | %4 |\n").arg(s(f.name), s(f.args), s(f.json), s(f.help));
  return t;
}

}  // namespace zelvan::control
