#include "gateway/client_session.h"

#include "device/catalogue.h"
#include "device/twins.h"
#include "gateway/mirror_answers.h"

namespace zelvan::gateway {

namespace {
bool isAddressSetType(RegType t) {
  return t == RegType::OCTET || t == RegType::PORT;
}
constexpr uint32_t kLastChannel = 8;
constexpr uint32_t kLastAddressSet = 3;
}  // namespace

bool ClientSession::admitsValue(ClientMode mode, int index) {
  switch (mode) {
    case ClientMode::Live:
      return true;
    case ClientMode::Safe:
      return outputOf(index) == 2;
    case ClientMode::Read:
      return false;
  }
  return false;
}

bool ClientSession::feed(std::string_view bytes) {
  const uint64_t skippedBefore = m_parser.skipped();
  m_batch.clear();
  m_parser.feed(bytes, m_batch);
  const uint64_t skipped = m_parser.skipped() - skippedBefore;
  // Garbage is judged per piece received: a piece with commands in it
  // restarts the run with its own garbage, one without adds to it.
  m_garbageRun = m_batch.empty() ? m_garbageRun + skipped : skipped;
  if (m_garbageRun > m_garbageBound) return false;
  for (const Command& c : m_batch) {
    if (m_host.clientGone()) break;
    handle(c);
  }
  return true;
}

void ClientSession::handle(const Command& c) {
  ++m_commands;
  switch (c.kind) {
    case Command::Kind::FullState:
      if (!m_host.linkReady()) return;
      m_text.clear();
      m_host.mirrorFullState(m_channel, m_set, m_text);
      m_host.sendToClient(m_text);
      return;
    case Command::Kind::Query:
      handleQuery(c);
      return;
    case Command::Kind::Value:
      if (c.index == Reg::PCHAN || c.index == Reg::PADIP) {
        handleSelection(c);
        return;
      }
      if (!admitsValue(m_mode, c.index)) {
        ++m_refused;
        return;
      }
      selectFor(c.index);
      forward(c);
      return;
  }
}

void ClientSession::handleSelection(const Command& c) {
  const bool channel = c.index == Reg::PCHAN;
  const auto v = c.wireValue();
  const bool valid = v && *v <= (channel ? kLastChannel : kLastAddressSet);
  if (m_mode == ClientMode::Live) {
    // The device takes the selection as any controller's; the client keeps
    // it as its own from now on.
    forward(c);
  }
  if (valid) (channel ? m_channel : m_set) = int(*v);
  if (m_mode != ClientMode::Live) {
    // Kept for the client's own queries, never sent on its own: the answer
    // is the device's to a selection, for this client alone.
    m_text.clear();
    if (m_host.mirrorReport(c.index, m_channel, m_set, m_text)) m_host.sendToClient(m_text);
  }
}

void ClientSession::handleQuery(const Command& c) {
  if (c.index == Reg::DEV) {
    // The identity comes from the mirror while the link is Ready, and not at
    // all otherwise: the client's own supervisor then sees the device lost.
    if (!m_host.linkReady()) return;
    m_text.clear();
    if (m_host.mirrorReport(c.index, m_channel, m_set, m_text)) m_host.sendToClient(m_text);
    return;
  }
  if (m_host.linkReady()) {
    m_text.clear();
    const RegType t = registerInfo(c.index).type;
    // A query the client addresses by its own selection is answered for
    // that selection; one that shares the device's selection, for the device's.
    const int ch = m_channel >= 0 ? m_channel : m_host.deviceChannel();
    const int set = m_set >= 0 ? m_set : m_host.deviceAddressSet();
    const bool known = (!isPerChannel(t) || ch >= 0) && (!isAddressSetType(t) || set >= 0);
    if (known && m_host.mirrorReport(c.index, ch, set, m_text)) {
      m_host.sendToClient(m_text);
      return;
    }
  }
  selectFor(c.index);
  forward(c);
}

void ClientSession::selectFor(int index) {
  if (!m_host.linkConnected()) return;
  const RegType t = registerInfo(index).type;
  if (isPerChannel(t) && m_channel >= 0 && m_host.deviceChannel() != m_channel) {
    m_text.clear();
    m_text += std::to_string(m_channel);
    m_text += registerInfo(Reg::PCHAN).code;
    m_host.sendToDevice(m_text);
  } else if (isAddressSetType(t) && m_set >= 0 && m_host.deviceAddressSet() != m_set) {
    m_text.clear();
    m_text += std::to_string(m_set);
    m_text += registerInfo(Reg::PADIP).code;
    m_host.sendToDevice(m_text);
  }
}

void ClientSession::forward(const Command& c) {
  if (!m_host.linkConnected()) return;
  if (c.kind == Command::Kind::Value && c.overflow) {
    // A value no register can hold: the device answers it with the register
    // as it stands, which its query does too.
    m_host.sendToDevice(registerInfo(c.index).code);
    return;
  }
  m_host.sendToDevice(c.text);
}

}  // namespace zelvan::gateway
