// One gateway client's side of the protocol, without any socket: its bytes
// cut into whole commands with the device's own framing, its mode's rules,
// its own channel (PCHAN) and address set (PADIP) selection, and the
// answers the link's mirror gives in the device's place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device/command_parser.h"
#include "gateway/gateway_config.h"

namespace zelvan::gateway {

// What a session needs from the gateway around it.
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  virtual bool linkReady() const = 0;
  virtual bool linkConnected() const = 0;
  // The device's channel and address set selection as the commands sent to
  // it left them; -1 when it is not known.
  virtual int deviceChannel() const = 0;
  virtual int deviceAddressSet() const = 0;
  // One whole command to the device.
  virtual void sendToDevice(std::string_view command) = 0;
  // Bytes for this session's client alone.
  virtual void sendToClient(std::string_view bytes) = 0;
  // The mirror's answers (MirrorAnswers): false when it cannot answer.
  virtual bool mirrorReport(int index, int channel, int addressSet, std::string& out) const = 0;
  virtual void mirrorFullState(int channel, int addressSet, std::string& out) const = 0;
  // The client has been dropped (its output passed the bound): the rest of
  // what it sent is not worth handling.
  virtual bool clientGone() const { return false; }
};

class ClientSession {
 public:
  // Bytes that are no commands a client may send in a row before it is dropped.
  static constexpr uint64_t kDefaultGarbageBound = 256;

  ClientSession(SessionHost& host, ClientMode mode, uint64_t garbageBound = kDefaultGarbageBound)
      : m_host(host), m_mode(mode), m_garbageBound(garbageBound) {}

  // Cuts the bytes into commands and handles each in order. False once the
  // client has sent more bytes that are no commands in a row than the bound:
  // the client is to be dropped.
  bool feed(std::string_view bytes);

  ClientMode mode() const { return m_mode; }
  void setMode(ClientMode mode) { m_mode = mode; }
  uint64_t commands() const { return m_commands; }  // whole commands received
  uint64_t refused() const { return m_refused; }    // dropped by the mode's rules
  // The client's own selection; -1 while it has chosen none (it then shares
  // the device's).
  int channel() const { return m_channel; }
  int addressSet() const { return m_set; }

  // Whether the mode lets a value command for the register through.
  static bool admitsValue(ClientMode mode, int index);

 private:
  void handle(const Command& c);
  void handleSelection(const Command& c);
  void handleQuery(const Command& c);
  // Sends the client's selection first when the register needs one and the
  // device's differs.
  void selectFor(int index);
  void forward(const Command& c);

  SessionHost& m_host;
  ClientMode m_mode;
  uint64_t m_garbageBound;
  CommandParser m_parser;
  std::vector<Command> m_batch;
  uint64_t m_garbageRun = 0;
  uint64_t m_commands = 0;
  uint64_t m_refused = 0;
  int m_channel = -1;
  int m_set = -1;
  std::string m_text;  // scratch for answers
};

}  // namespace zelvan::gateway
