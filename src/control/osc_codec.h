// OSC 1.0 packets to and from the control surfaces' requests and feedback,
// through oscpack's codec. Addresses are the command table's names under
// /zelvan/; integers go as int32, the T-bar as float32, texts as strings.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>
#include <vector>

#include "control/control_types.h"

namespace zelvan::control {

inline constexpr std::string_view kOscPrefix = "/zelvan/";

// Messages one datagram may carry, and bundles within bundles, at most.
constexpr size_t kMaxOscMessages = 64;
constexpr int kMaxOscBundleDepth = 4;

// Decodes one datagram: each message under /zelvan/ becomes a request
// (action: the address after the prefix), anything else is skipped. False,
// with `error` set, for a malformed packet; the messages decoded before the
// fault are kept.
bool decodeOscPacket(const char* data, size_t size, std::vector<Request>& out, QString* error);

// One message: the event's path under /zelvan/ and its values.
QByteArray encodeOscEvent(const Event& e);
// Many events in as few datagrams as may be: bundles of about 1200 bytes
// (the whole state is some hundreds of messages; one datagram each would
// overrun a receiver's socket buffer).
void encodeOscBundles(const std::vector<Event>& events, std::vector<QByteArray>& out);
// /zelvan/error "why" (the text cut to 200 characters).
QByteArray encodeOscError(const QString& why);

}  // namespace zelvan::control
