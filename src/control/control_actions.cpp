/*
 * Carries out one decoded Request on the device link and answers with a Reply. run looks the
 * action up in the command table and checks the client's mode first. It answers register reads and
 * writes (reg), dumps (from the feedback model) and subscriptions before it asks for a ready link.
 * Every other action checks its arguments, then writes one register or calls the host. Every
 * refusal goes through fail, which names the action. T-bar positions pass through writeTBar and
 * paceTBar, which share m_tbarPending and one single-shot timer so that at most one position goes
 * out per pause.
 */
#include "control/control_actions.h"

#include <QTimer>
#include <cmath>
#include <unordered_map>

#include "gateway/client_session.h"

namespace zelvan::control {

// Built once, on the first call: a map from property name to register index covering only
// registers of type U32, BOOL, U32X8 or BOOLX8, so a register of any other type gives -1 just as
// an unknown name does. If two registers shared a property name, emplace would keep the lower
// index.
int registerByProperty(std::string_view name) {
  static const auto table = [] {
    std::unordered_map<std::string_view, int> t;
    for (int i = 0; i < kRegisterCount; ++i) {
      const RegType type = registerInfo(i).type;
      if (type == RegType::U32 || type == RegType::BOOL || type == RegType::U32X8 || type == RegType::BOOLX8)
        t.emplace(registerInfo(i).property, i);
    }
    return t;
  }();
  const auto it = table.find(name);
  return it == table.end() ? -1 : it->second;
}

namespace {
// The length is passed explicitly because a string_view need not end in a null character.
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

// A double counts only when it is finite and whole and below 1e12 in size, which keeps the cast
// inside int64_t: 3.0 gives 3, but 3.5, NaN and 1e15 give nothing. A string never counts.
std::optional<int64_t> intArg(const Arg& a) {
  if (const auto* i = std::get_if<int64_t>(&a)) return *i;
  if (const auto* d = std::get_if<double>(&a))
    if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e12) return int64_t(*d);
  return std::nullopt;
}

// Any finite number is accepted, an integer widened to double; strings, NaN and infinities are
// refused.
std::optional<double> numberArg(const Arg& a) {
  if (const auto* i = std::get_if<int64_t>(&a)) return double(*i);
  if (const auto* d = std::get_if<double>(&a))
    if (std::isfinite(*d)) return *d;
  return std::nullopt;
}
}  // namespace

// Single-shot, so each start() opens exactly one pause of kTBarPaceMs, and its timeout hands over
// to paceTBar. Parented to this object, so it is deleted with it.
TControlActions::TControlActions(TZelvan_d& link, ControlHost& host, TFeedbackModel& feedback, QObject* parent)
    : QObject(parent), m_link(link), m_host(host), m_feedback(feedback), m_tbarPace(new QTimer(this)) {
  m_tbarPace->setSingleShot(true);
  m_tbarPace->setInterval(kTBarPaceMs);
  connect(m_tbarPace, &QTimer::timeout, this, &TControlActions::paceTBar);
}

// The text is "ACTION: why", for example "preview/input: N must be 0 (Black) to 8, or an input's
// label".
Reply TControlActions::fail(const Request& r, const QString& why) const {
  return Reply{false, QStringLiteral("%1: %2").arg(QString::fromStdString(r.action), why), {}};
}

// `why` is set first so every false return carries a reason; only unmatched text replaces it.
// Exactly one argument is accepted: a whole number 0..8 as it stands (2.0 counts as 2), "Black" in
// any case as 0, or else the first input 1..8 whose current label equals the trimmed text,
// ignoring case. Empty text matches no input.
bool TControlActions::inputArg(const Request& r, int& input, QString& why) const {
  why = QStringLiteral("N must be 0 (Black) to 8, or an input's label");
  if (r.args.size() != 1) return false;
  if (const auto n = intArg(r.args[0])) {
    if (*n < 0 || *n > 8) return false;
    input = int(*n);
    return true;
  }
  if (const auto* text = std::get_if<std::string>(&r.args[0])) {
    const QString label = QString::fromStdString(*text).trimmed();
    if (label.compare(QLatin1String("Black"), Qt::CaseInsensitive) == 0) {
      input = 0;
      return true;
    }
    for (int n = 1; n <= 8; ++n)
      if (!label.isEmpty() && m_feedback.inputLabel(n).compare(label, Qt::CaseInsensitive) == 0) {
        input = n;
        return true;
      }
    why = QStringLiteral("no input is labelled \"%1\"").arg(label.left(32));
  }
  return false;
}

// The mode check comes before everything else. Register requests, dumps and subscriptions are
// answered before the readiness check, so reads are served from the link's mirror even while the
// link is down. A dump taken then holds no register values.
Reply TControlActions::run(const Request& r, ClientMode mode) {
  const CommandEntry* command = findCommand(r.action);
  if (!command) return fail(r, QStringLiteral("no such action"));
  if (!modeAllows(mode, command->access))
    return fail(r, QStringLiteral("not allowed in %1 mode (allowed: %2)").arg(gateway::modeName(mode), accessText(command->access)));
  if (command->action == Action::Reg) return reg(r, mode);
  if (command->action == Action::Dump) {
    Reply reply;
    m_feedback.fullState(reply.values);
    return reply;
  }
  // A default Reply is ok and carries no values.
  if (command->action == Action::Subscribe || command->action == Action::Unsubscribe) return {};
  if (!m_link.Ready()) return fail(r, QStringLiteral("the device is not ready (link %1)").arg(m_feedback.linkState()));
  if (command->matrixOnly && !m_link.MTRXMOD()) return fail(r, QStringLiteral("the device is in Mixer mode, not Matrix"));

  // An action whose synopsis in the table is empty must get no arguments; the others count their
  // own in their cases below.
  const bool noArgs = command->args.empty();
  if (noArgs && !r.args.empty()) return fail(r, QStringLiteral("takes no arguments"));
  int input = 0;
  QString why;
  switch (command->action) {
    // Output 2 in Matrix mode follows the Preview input register, so both actions write the same
    // register.
    case Action::PreviewInput:
    case Action::MatrixOutput2:
      if (!inputArg(r, input, why)) return fail(r, why);
      m_link.setICHNP(uint32_t(input));
      return {};
    case Action::MainInput:
    case Action::MatrixOutput1:
      if (!inputArg(r, input, why)) return fail(r, why);
      m_link.setICHNM(uint32_t(input));
      return {};
    // The new value is the opposite of the mirrored one, that is, of what the device last
    // reported.
    case Action::Take:
      m_link.setTAKE(!m_link.TAKE());
      return {};
    case Action::TBar: {
      const auto t = r.args.size() == 1 ? numberArg(r.args[0]) : std::nullopt;
      if (!t || *t < 0.0 || *t > 1.0) return fail(r, QStringLiteral("T must be a number from 0 to 1"));
      // T is scaled to 0..255 and rounded to the nearest step: 0.5 gives 127.5, which becomes 128,
      // and 1.0 gives 255.
      const int position = int(std::lround(*t * 255.0));
      writeTBar(position);
      return {};
    }
    case Action::FreezeMain:
      m_link.setIFRZM(!m_link.IFRZM());
      return {};
    case Action::FreezePreview:
      m_link.setIFRZP(!m_link.IFRZP());
      return {};
    // The host fills `why` when it refuses the key press.
    case Action::EffectKey: {
      const auto k = r.args.size() == 1 ? intArg(r.args[0]) : std::nullopt;
      if (!k || *k < 1 || *k > 6) return fail(r, QStringLiteral("K must be 1 to 6"));
      if (!m_host.pressEffectKey(int(*k), &why)) return fail(r, why);
      return {};
    }
    case Action::Resync:
      m_link.SendRaw(QByteArray("#\r\n"));
      return {};
    default:
      break;
  }
  // Reached only by an action in the table that has no case here; it is answered as an unknown
  // one.
  return fail(r, QStringLiteral("no such action"));
}

// The register is named by the path after "reg/". A per-channel register takes [INPUT] [VALUE],
// any other [VALUE], and valueAt is where VALUE sits. For a per-channel register, no arguments
// reads every channel, [3] reads channel 3 and [3, 10] writes 10 to channel 3.
Reply TControlActions::reg(const Request& r, ClientMode mode) {
  const std::string_view name = std::string_view(r.action).substr(4);
  const int index = registerByProperty(name);
  if (index < 0) return fail(r, QStringLiteral("no register has the property name %1").arg(qs(name).left(32)));
  const RegisterInfo& info = registerInfo(index);
  const bool perChannel = isPerChannel(info.type);
  const size_t valueAt = perChannel ? 1 : 0;
  int channel = 0;
  if (perChannel && !r.args.empty()) {
    const auto n = intArg(r.args[0]);
    if (!n || *n < 1 || *n > kChannels) return fail(r, QStringLiteral("INPUT must be 1 to 8"));
    channel = int(*n);
  }
  if (r.args.size() > valueAt + 1) return fail(r, QStringLiteral("too many arguments"));
  // Reads come from the link's mirror and do not need the link to be ready.
  if (r.args.size() <= valueAt) {
    // A read of the mirror.
    Reply reply;
    if (!perChannel) {
      reply.values.push_back(Event{Event::Kind::Reg, index, 0, m_link.registerValue(index), {}});
    } else {
      // A channel of 0 means no INPUT was given, so the loop covers 1..kChannels; otherwise it
      // covers that one channel.
      for (int ch = channel ? channel : 1; ch <= (channel ? channel : kChannels); ++ch)
        reply.values.push_back(Event{Event::Kind::Reg, index, ch, m_link.channelValue(index, ch), {}});
    }
    return reply;
  }
  // A write is checked in this order: the register is writable, the session's rule admits it for
  // this mode, the value is whole and inside the link's range, and the link is ready. A
  // per-channel write always has a channel from 1..kChannels here, because without INPUT the
  // argument count makes the request a read.
  if (!info.writable) return fail(r, QStringLiteral("the register is reported only, not written"));
  if (!gateway::ClientSession::admitsValue(mode, index))
    return fail(r, QStringLiteral("not allowed in %1 mode (it changes the Main output)").arg(gateway::modeName(mode)));
  const auto value = intArg(r.args[valueAt]);
  const RangePair range = m_link.Range(index);
  // With a range of 0..255, both 256 and 2.5 are refused; 2.5 fails because intArg does not accept
  // it.
  if (!value || *value < int64_t(range.min) || *value > int64_t(range.max))
    return fail(r, QStringLiteral("VALUE must be %1 to %2").arg(range.min).arg(range.max));
  if (!m_link.Ready()) return fail(r, QStringLiteral("the device is not ready (link %1)").arg(m_feedback.linkState()));
  // A per-channel register is written as the panels write it: the channel
  // selected first.
  if (perChannel) m_link.setPCHAN(uint32_t(channel));
  m_link.SendRegister(index, uint32_t(*value));
  return {};
}

// While a pause runs, the position only replaces any waiting one. Otherwise it goes out at once
// and a new pause starts. Example: 10, 20 and 30 within one pause apply 10 at once and 30 when the
// pause ends; 20 is never sent.
void TControlActions::writeTBar(int position) {
  if (m_tbarPace->isActive()) {
    m_tbarPending = position;
    return;
  }
  applyTBar(position);
  // No older waiting position may follow the one just applied.
  m_tbarPending = -1;
  m_tbarPace->start();
}

// When a position was waiting, it is applied and a new pause starts, so a steady stream goes out
// once per kTBarPaceMs. When none waited, the timer stays off and the next writeTBar goes out at
// once.
void TControlActions::paceTBar() {
  if (m_tbarPending < 0) return;
  const int p = m_tbarPending;
  m_tbarPending = -1;
  applyTBar(p);
  m_tbarPace->start();
}

}  // namespace zelvan::control

namespace zelvan::control {
void TControlActions::applyTBar(int position) {
  // Through the T-bar itself where there is one (it writes its position the
  // way it does for the operator's hand), else the position register.
  if (!m_host.moveTBar(position)) m_link.setTBARPO(uint32_t(position));
}
}  // namespace zelvan::control
