// The control surfaces' one command table: every action a button panel or
// show controller may ask for and every feedback family pushed back, with
// its arguments, ranges, the client modes that may use it and its help
// text. OSC addresses (/zelvan/NAME), WebSocket actions and events and the
// README's address space are all read from here, so they cannot disagree.
#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "gateway/gateway_config.h"

namespace zelvan::control {

using gateway::ClientMode;

// Who may use an action.
enum class Access {
  Query,    // every mode (live, safe, read): reads and subscriptions
  Preview,  // live and safe: changes the Preview side only
  Main,     // live only: changes what is on the Main output
  Register  // reg/NAME VALUE: live; safe for the Preview side's registers
};

enum class Action {
  PreviewInput,
  MainInput,
  Take,
  TBar,
  FreezeMain,
  FreezePreview,
  EffectKey,
  MatrixOutput1,
  MatrixOutput2,
  Reg,
  Dump,
  Resync,
  Subscribe,
  Unsubscribe,
};

struct CommandEntry {
  Action action;
  std::string_view name;  // "preview/input"; reg/NAME is written "reg/NAME"
  std::string_view args;  // argument synopsis: "N", "T", "[INPUT] [VALUE]"
  std::string_view range; // what the arguments accept
  Access access;
  bool matrixOnly;        // refused unless the device is in Matrix mode
  std::string_view help;
};

struct FeedbackEntry {
  std::string_view name;  // "reg/NAME", "tally/N" ...
  std::string_view args;  // OSC argument synopsis
  std::string_view json;  // the WebSocket event
  std::string_view help;
};

std::span<const CommandEntry> commands();
std::span<const FeedbackEntry> feedbackFamilies();

// The table entry of an action path ("preview/input", "reg/ALEV"); nullptr
// for a name not in the table.
const CommandEntry* findCommand(std::string_view path);

bool modeAllows(ClientMode mode, Access access);
QString accessText(Access access);

// The address space as Markdown tables, for the README (a test holds the
// README to it).
QString addressSpaceMarkdown();

}  // namespace zelvan::control
