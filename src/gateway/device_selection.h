// The device's channel (PCHAN) and address set (PADIP) selection, followed
// through every command the link sends, whoever sent it (the application's
// windows, its supervisor, the gateway's clients). The device changes them
// only on a command, so what was sent is what it holds.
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
    m_parser.reset();
  }
  int channel() const { return m_channel; }
  int addressSet() const { return m_set; }

 private:
  CommandParser m_parser;
  std::vector<Command> m_batch;
  int m_channel = -1;
  int m_set = -1;
};

}  // namespace zelvan::gateway
