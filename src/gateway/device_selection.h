// The device's channel (PCHAN) and address set (PADIP) selection, followed
// through every command the link sends, whoever sent it (the application's
// windows, its supervisor, the gateway's clients). The device changes them
// only on a command, so what was sent is what it holds. It also counts the
// identity queries sent (the supervisor's polls), whose answers are the
// application's own.
#pragma once

#include <string_view>
#include <vector>

#include "device/command_parser.h"

namespace zelvan::gateway {

class DeviceSelection {
 public:
  void commandSent(std::string_view bytes);
  // The link lost the device (or a factory reset went out): unknown again.
  void forget() {
    m_channel = -1;
    m_set = -1;
    m_identityQueries = 0;
    m_parser.reset();
  }
  // An identity line arrived: true when it answers an identity query the
  // link sent (its supervisor's poll), which is then answered.
  bool takeIdentityAnswer() {
    if (m_identityQueries == 0) return false;
    --m_identityQueries;
    return true;
  }
  int channel() const { return m_channel; }
  int addressSet() const { return m_set; }

 private:
  CommandParser m_parser;
  std::vector<Command> m_batch;
  int m_channel = -1;
  int m_set = -1;
  int m_identityQueries = 0;  // sent and not yet answered (at most a few: a lost answer is not waited for)
};

}  // namespace zelvan::gateway
