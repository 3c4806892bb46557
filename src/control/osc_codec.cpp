/*
 * Converts OSC datagrams to requests and events to OSC datagrams. Incoming bytes first pass
 * wellFormed, a bounds walk over the raw packet. Only then does oscpack parse them, and
 * decodeBundle and decodeMessage turn each /zelvan/ message into a Request within the message and
 * depth limits. On the way out, writeEvent lays out one event's arguments. encodeOscEvent,
 * encodeOscBundles and encodeOscError write into fixed stack buffers, so an oscpack overflow gives
 * an empty result or an unsent bundle.
 */
#include "control/osc_codec.h"

#include <cstring>
#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include "device/catalogue.h"

namespace zelvan::control {

namespace {

// The structure of a packet checked before oscpack reads it: oscpack trusts
// some sizes it reads (a blob's length sends it outside the datagram), so
// only the argument types the actions can use are let through, and every
// string, argument and bundle element must lie within the packet.
size_t padded(size_t n) { return (n + 3) & ~size_t(3); }

// Finds the NUL that ends the string at pos and moves pos to the next multiple of four after it.
// For "/a" at pos 0 the NUL is at 2, so pos becomes padded(3) = 4. Fails when no NUL lies before n
// or the padding runs past n.
bool stringAt(const char* p, size_t n, size_t& pos) {
  const void* z = pos < n ? std::memchr(p + pos, 0, n - pos) : nullptr;
  if (!z) return false;
  pos = padded(size_t(static_cast<const char*>(z) - p) + 1);
  return pos <= n;
}

bool wellFormed(const char* p, size_t n, int depth) {
  if (n == 0 || n % 4 != 0) return false;
  // A bundle is "#bundle" with its NUL (8 bytes) and an 8-byte time tag, so elements start at 16.
  // Each element is a big-endian 32-bit size followed by that many bytes, checked recursively one
  // level deeper.
  if (n >= 8 && std::memcmp(p, "#bundle", 8) == 0) {
    if (depth > kMaxOscBundleDepth || n < 16) return false;
    for (size_t pos = 16; pos < n;) {
      if (pos + 4 > n) return false;
      const uint32_t size = (uint32_t(uint8_t(p[pos])) << 24) | (uint32_t(uint8_t(p[pos + 1])) << 16) |
                            (uint32_t(uint8_t(p[pos + 2])) << 8) | uint32_t(uint8_t(p[pos + 3]));
      pos += 4;
      // The size is compared with n - pos, which cannot underflow after the check above, so a huge
      // size cannot wrap a sum.
      if (size == 0 || size % 4 != 0 || size > n - pos || !wellFormed(p + pos, size, depth + 1)) return false;
      pos += size;
    }
    return true;
  }
  if (p[0] != '/') return false;
  size_t pos = 0;
  if (!stringAt(p, n, pos)) return false;
  if (pos == n) return true;  // no type tags
  if (p[pos] != ',') return false;
  const size_t tags = pos + 1;
  if (!stringAt(p, n, pos)) return false;
  // stringAt has already found the tag string's NUL, so this scan stays inside the packet. pos
  // advances by each argument's size and must not pass n.
  for (size_t t = tags; p[t] != 0; ++t) {
    switch (p[t]) {
      case 'i': case 'f': case 'c': case 'r': case 'm': pos += 4; break;
      case 'h': case 'd': case 't': pos += 8; break;
      case 's': case 'S':
        if (!stringAt(p, n, pos)) return false;
        break;
      case 'T': case 'F': case 'N': case 'I': break;
      default: return false;  // blobs, arrays and unknown types: no action takes them
    }
    if (pos > n) return false;
  }
  return true;
}

bool decodeMessage(const osc::ReceivedMessage& m, std::vector<Request>& out) {
  // Checked before each message, so one packet yields at most kMaxOscMessages requests. Returning
  // false ends the decode, and out keeps the requests already decoded.
  if (out.size() >= kMaxOscMessages) return false;
  const std::string_view address = m.AddressPattern();
  if (!address.starts_with(kOscPrefix) || address.size() > 128) return true;  // not ours
  Request r;
  r.action.assign(address.substr(kOscPrefix.size()));
  for (auto a = m.ArgumentsBegin(); a != m.ArgumentsEnd(); ++a) {
    if (r.args.size() >= 8) break;
    if (a->IsInt32()) r.args.emplace_back(int64_t(a->AsInt32Unchecked()));
    else if (a->IsInt64()) r.args.emplace_back(int64_t(a->AsInt64Unchecked()));
    else if (a->IsFloat()) r.args.emplace_back(double(a->AsFloatUnchecked()));
    else if (a->IsDouble()) r.args.emplace_back(a->AsDoubleUnchecked());
    else if (a->IsString()) r.args.emplace_back(std::string(a->AsStringUnchecked()).substr(0, 64));
    else if (a->IsBool()) r.args.emplace_back(int64_t(a->AsBoolUnchecked() ? 1 : 0));
    else r.args.emplace_back(std::string());  // a type no action takes: the action refuses it
  }
  out.push_back(std::move(r));
  return true;
}

bool decodeBundle(const osc::ReceivedBundle& b, std::vector<Request>& out, int depth) {
  if (depth > kMaxOscBundleDepth) return false;
  for (auto e = b.ElementsBegin(); e != b.ElementsEnd(); ++e) {
    if (e->IsBundle()) {
      if (!decodeBundle(osc::ReceivedBundle(*e), out, depth + 1)) return false;
    } else if (!decodeMessage(osc::ReceivedMessage(*e), out)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool decodeOscPacket(const char* data, size_t size, std::vector<Request>& out, QString* error) {
  try {
    // Empty, misaligned and oversized packets are refused before any parsing, through the same
    // catch as oscpack's own errors.
    if (size == 0 || size % 4 != 0 || size > 65536) throw osc::MalformedPacketException("bad packet size");
    if (!wellFormed(data, size, 1)) throw osc::MalformedPacketException("bad structure or argument type");
    const osc::ReceivedPacket p(data, osc::osc_bundle_element_size_t(size));
    const bool ok = p.IsBundle() ? decodeBundle(osc::ReceivedBundle(p), out, 1)
                                 : decodeMessage(osc::ReceivedMessage(p), out);
    if (!ok && error) *error = QStringLiteral("too many messages or nested bundles in one packet");
    return ok;
  } catch (const osc::Exception& e) {
    if (error) *error = QStringLiteral("malformed OSC packet: %1").arg(QString::fromLatin1(e.what()));
    return false;
  }
}

namespace {
constexpr size_t kOutCapacity = 512;
}

namespace {
void writeEvent(osc::OutboundPacketStream& p, const Event& e) {
  const std::string address = std::string(kOscPrefix) + e.path();
  p << osc::BeginMessage(address.c_str());
  switch (e.kind) {
    case Event::Kind::Reg:
      // A per-input register sends the input and then the value, both as int32.
      if (e.number > 0) p << osc::int32(e.number);
      p << osc::int32(e.value);
      break;
    case Event::Kind::Link:
      // A link event carries its state, the value as int32 and at most 120 characters of detail.
      p << e.text.toLatin1().constData() << osc::int32(e.value) << e.detail.left(120).toUtf8().constData();
      break;
    default:
      p << e.text.left(64).toUtf8().constData();
      break;
  }
  p << osc::EndMessage;
}
}  // namespace

QByteArray encodeOscEvent(const Event& e) {
  char buffer[kOutCapacity];
  osc::OutboundPacketStream p(buffer, sizeof buffer);
  try {
    writeEvent(p, e);
  } catch (const osc::Exception&) {
    return {};
  }
  return QByteArray(p.Data(), qsizetype(p.Size()));
}

void encodeOscBundles(const std::vector<Event>& events, std::vector<QByteArray>& out) {
  constexpr size_t kBundleBytes = 1200;
  size_t i = 0;
  while (i < events.size()) {
    // The kOutCapacity headroom lets the first message, which is always written, fit even when it
    // is large.
    char buffer[kBundleBytes + kOutCapacity];
    osc::OutboundPacketStream p(buffer, sizeof buffer);
    try {
      p << osc::BeginBundleImmediate;
      // At least one message per bundle; more while the bundle stays small.
      do {
        writeEvent(p, events[i++]);
      } while (i < events.size() && p.Size() + size_t(encodeOscEvent(events[i]).size()) + 4 <= kBundleBytes);
      p << osc::EndBundle;
    } catch (const osc::Exception&) {
      // i has already moved past the events written into this bundle, so the loop goes on with the
      // next ones.
      continue;
    }
    out.emplace_back(p.Data(), qsizetype(p.Size()));
  }
}

QByteArray encodeOscError(const QString& why) {
  char buffer[kOutCapacity];
  osc::OutboundPacketStream p(buffer, sizeof buffer);
  const std::string address = std::string(kOscPrefix) + "error";
  try {
    p << osc::BeginMessage(address.c_str()) << why.left(200).toUtf8().constData() << osc::EndMessage;
  } catch (const osc::Exception&) {
    return {};
  }
  return QByteArray(p.Data(), qsizetype(p.Size()));
}

}  // namespace zelvan::control
