// What the control surfaces pass around: a request decoded from OSC or JSON,
// its reply, and one piece of feedback.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zelvan::control {

using Arg = std::variant<int64_t, double, std::string>;

struct Request {
  std::string action;  // "preview/input", "reg/ALEV"
  std::vector<Arg> args;
};

struct Event {
  enum class Kind { Reg, Tally, InputLabel, OutputLabel, Link, Mode };
  Kind kind = Kind::Reg;
  int reg = -1;        // Reg: register index
  int number = 0;      // Reg: the input of a per-channel register (0: none); Tally, labels: the input or output
  uint32_t value = 0;  // Reg: the value; Link: the device's identity
  QString text;        // Tally: main/preview/both/off; labels; Link: state; Mode: mixer/matrix
  QString detail = {}; // Link: what the link is doing and why, in the operator's words

  // "reg/ICHP", "tally/3", "label/input/3", "link", "mode".
  std::string path() const;
};

struct Reply {
  bool ok = true;
  QString error;               // when !ok
  std::vector<Event> values;   // what a read or dump answers
};

}  // namespace zelvan::control
