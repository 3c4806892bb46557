/*
 * Keeps the state the control surfaces are told about and pushes each change to every registered
 * sink. Register reports arrive through lineReceived, as an observer of the link. Link state
 * arrives through linkStatusChanged, and labels through a one-second poll of the host. Tally,
 * labels and link state are cached, so only real changes are pushed. fullState builds a complete
 * snapshot for dumps from the same sources.
 */
#include "control/feedback_model.h"

#include <QTimer>
#include <algorithm>

#include "device/catalogue.h"

namespace zelvan::control {

// For example, Tally with number 3 gives "tally/3", and Reg gives "reg/" followed by the
// register's property name.
std::string Event::path() const {
  switch (kind) {
    case Kind::Reg: return "reg/" + std::string(registerInfo(reg).property);
    case Kind::Tally: return "tally/" + std::to_string(number);
    case Kind::InputLabel: return "label/input/" + std::to_string(number);
    case Kind::OutputLabel: return "label/output/" + std::to_string(number);
    case Kind::Link: return "link";
    case Kind::Mode: return "mode";
  }
  return {};
}

namespace {
// The same four types that registerByProperty accepts, so every register a client can name is also
// the one reported and dumped.
bool reportable(int index) {
  const RegType t = registerInfo(index).type;
  return t == RegType::U32 || t == RegType::BOOL || t == RegType::U32X8 || t == RegType::BOOLX8;
}
}  // namespace

// The caches are filled with the current values, so the first comparison is against real state
// rather than against empty strings.
TFeedbackModel::TFeedbackModel(TZelvan_d& link, ControlHost& host, QObject* parent)
    : QObject(parent), m_link(link), m_host(host), m_labelPoll(new QTimer(this)) {
  for (int n = 1; n <= 8; ++n) {
    m_tally[size_t(n - 1)] = tallyOf(n);
    m_inputLabels[size_t(n - 1)] = m_host.inputLabel(n);
  }
  for (int n = 1; n <= 2; ++n) m_outputLabels[size_t(n - 1)] = m_host.outputLabel(n);
  m_linkState = linkState();
  m_linkProblem = m_link.LinkStatus().problem;
  // The link's words change with its phase and with the reason it is down.
  connect(&m_link, &TZelvan_d::linkStatusChanged, this, &TFeedbackModel::linkStateChanged);
  m_labelPoll->setInterval(1000);
  connect(m_labelPoll, &QTimer::timeout, this, &TFeedbackModel::pollLabels);
  m_labelPoll->start();
  m_link.addObserver(this);
}

// Undoes the addObserver of the constructor.
TFeedbackModel::~TFeedbackModel() { m_link.removeObserver(this); }

// Adding the same sink twice has no effect.
void TFeedbackModel::addSink(FeedbackSink* sink) {
  if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end()) m_sinks.push_back(sink);
}

void TFeedbackModel::removeSink(FeedbackSink* sink) { std::erase(m_sinks, sink); }

// Indexed rather than iterated, so a sink added during a push does not invalidate the loop.
void TFeedbackModel::push(const Event& e) {
  for (size_t i = 0; i < m_sinks.size(); ++i) m_sinks[i]->feedback(e);
}

bool TFeedbackModel::onMain(int input) const { return m_link.ICHM() == uint32_t(input); }
bool TFeedbackModel::onPreview(int input) const { return m_link.ICHP() == uint32_t(input); }

QString TFeedbackModel::tallyOf(int input) const {
  // In Matrix mode output 1 is the Main register's input and output 2 the
  // Preview one's: the tally reads them alike in both modes.
  const bool m = onMain(input), p = onPreview(input);
  // Example: with ICHM and ICHP both 3, input 3 is "both" and every other input is "off".
  return m && p ? QStringLiteral("both") : m ? QStringLiteral("main") : p ? QStringLiteral("preview") : QStringLiteral("off");
}

// Both Off and Searching are reported as "searching".
QString TFeedbackModel::linkState() const {
  // Never "ready" while the mirror is being read again.
  switch (m_link.LinkStatus().phase) {
    case LinkPhase::Ready: return QStringLiteral("ready");
    case LinkPhase::Resynchronising: return QStringLiteral("resynchronising");
    case LinkPhase::Connected: return QStringLiteral("connected");
    case LinkPhase::Off:
    case LinkPhase::Searching: break;
  }
  return QStringLiteral("searching");
}

QString TFeedbackModel::modeName() const { return m_link.MTRXMOD() ? QStringLiteral("matrix") : QStringLiteral("mixer"); }

// A per-channel register gives kChannels events numbered 1..kChannels; any other register gives
// one event numbered 0.
void TFeedbackModel::regEvents(int index, std::vector<Event>& out) const {
  if (isPerChannel(registerInfo(index).type)) {
    for (int ch = 1; ch <= kChannels; ++ch)
      out.push_back(Event{Event::Kind::Reg, index, ch, m_link.channelValue(index, ch), {}});
  } else {
    out.push_back(Event{Event::Kind::Reg, index, 0, m_link.registerValue(index), {}});
  }
}

// The order is link, mode, 8 tallies, 8 input labels, 2 output labels, then registers. Registers
// are included only while the link is ready. The tallies here are computed fresh, not taken from
// the cache.
void TFeedbackModel::fullState(std::vector<Event>& out) const {
  out.push_back(linkEvent());
  out.push_back(Event{Event::Kind::Mode, -1, 0, 0, modeName()});
  for (int n = 1; n <= 8; ++n) out.push_back(Event{Event::Kind::Tally, -1, n, 0, tallyOf(n)});
  for (int n = 1; n <= 8; ++n) out.push_back(Event{Event::Kind::InputLabel, -1, n, 0, m_inputLabels[size_t(n - 1)]});
  for (int n = 1; n <= 2; ++n) out.push_back(Event{Event::Kind::OutputLabel, -1, n, 0, m_outputLabels[size_t(n - 1)]});
  if (!m_link.Ready()) return;
  for (int i = 0; i < kRegisterCount; ++i)
    if (reportable(i)) regEvents(i, out);
}

void TFeedbackModel::lineReceived(std::string_view line) {
  const LineMatch m = matchReplyLine(line);
  // Unknown or unparsed lines, and registers that are not reportable, push nothing.
  if (m.index < 0 || !m.valueValid || !reportable(m.index)) return;
  // Only what the link accepted (and as it keeps it): a report outside the
  // register's range is dropped there, a flag is kept as 0 or 1.
  const RangePair range = m_link.Range(m.index);
  if (m.value < range.min || m.value > range.max) return;
  // A flag keeps only whether its low byte is nonzero, so 2 becomes 1.
  const uint32_t value = isBool(registerInfo(m.index).type) ? ((m.value & 0xFFu) != 0 ? 1u : 0u) : m.value;
  // The link stored the report before telling its observers: a per-channel
  // register went to the channel PCHAN selects (0: every channel, so every
  // input is told).
  if (isPerChannel(registerInfo(m.index).type)) {
    const int channel = int(m_link.PCHAN());
    if (channel >= 1 && channel <= kChannels) {
      push(Event{Event::Kind::Reg, m.index, channel, value, {}});
    } else {
      for (int ch = 1; ch <= kChannels; ++ch) push(Event{Event::Kind::Reg, m.index, ch, value, {}});
    }
  } else {
    push(Event{Event::Kind::Reg, m.index, 0, value, {}});
  }
  // Tally depends on these three registers. For MTRXMOD the tally is checked before the new mode
  // is pushed.
  if (m.index == Reg::ICHM || m.index == Reg::ICHP || m.index == Reg::MTRXMOD) checkTally();
  if (m.index == Reg::MTRXMOD) push(Event{Event::Kind::Mode, -1, 0, 0, modeName()});
}

// Pushes one event for each input whose tally text changed, then emits tallyChanged once.
void TFeedbackModel::checkTally() {
  bool changed = false;
  for (int n = 1; n <= 8; ++n) {
    const QString t = tallyOf(n);
    if (t == m_tally[size_t(n - 1)]) continue;
    m_tally[size_t(n - 1)] = t;
    changed = true;
    push(Event{Event::Kind::Tally, -1, n, 0, t});
  }
  if (changed) emit tallyChanged();
}

Event TFeedbackModel::linkEvent() const {
  // The device's identity is reported only while the link is ready, otherwise 0.
  Event e{Event::Kind::Link, -1, 0, m_link.Ready() ? m_link.DEV() : 0u, linkState()};
  e.detail = m_link.LinkStatus().text();
  return e;
}

void TFeedbackModel::linkStateChanged() {
  // Told when the state or the reason changes, not as seconds count up.
  const QString s = linkState();
  const QString problem = m_link.LinkStatus().problem;
  // When only the reason changed, the link event is pushed but mode and tally are not.
  if (s == m_linkState && problem == m_linkProblem) return;
  const bool stateChanged = s != m_linkState;
  m_linkState = s;
  m_linkProblem = problem;
  push(linkEvent());
  if (!stateChanged) return;
  // After a change of state, the mirror may hold values read again, so the mode is re-sent (when
  // ready) and the tally is rechecked.
  if (m_link.Ready()) push(Event{Event::Kind::Mode, -1, 0, 0, modeName()});
  checkTally();
}

// Changed output labels push events but do not set `changed`, so tallyChanged follows only a
// change of an input label.
void TFeedbackModel::pollLabels() {
  bool changed = false;
  for (int n = 1; n <= 8; ++n) {
    const QString l = m_host.inputLabel(n);
    if (l == m_inputLabels[size_t(n - 1)]) continue;
    m_inputLabels[size_t(n - 1)] = l;
    changed = true;
    push(Event{Event::Kind::InputLabel, -1, n, 0, l});
  }
  for (int n = 1; n <= 2; ++n) {
    const QString l = m_host.outputLabel(n);
    if (l == m_outputLabels[size_t(n - 1)]) continue;
    m_outputLabels[size_t(n - 1)] = l;
    push(Event{Event::Kind::OutputLabel, -1, n, 0, l});
  }
  if (changed) emit tallyChanged();
}

}  // namespace zelvan::control
