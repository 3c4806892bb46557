/*
 * Builds the operator's one-line link text from a TLinkStatus by switching on the phase and
 * appending whichever timing fields are set, and gives each phase a lowercase name.
 */
#include "device/link_status.h"

namespace zelvan {

QString TLinkStatus::phaseName(LinkPhase phase) {
  switch (phase) {
    case LinkPhase::Off: return QStringLiteral("off");
    case LinkPhase::Searching: return QStringLiteral("searching");
    case LinkPhase::Connected: return QStringLiteral("connected");
    case LinkPhase::Resynchronising: return QStringLiteral("resynchronising");
    case LinkPhase::Ready: return QStringLiteral("ready");
  }
  // Reached only for a value outside the enumerators, which gets an empty name.
  return {};
}

QString TLinkStatus::text() const {
  QString s;
  switch (phase) {
    case LinkPhase::Off: return QStringLiteral("Link off");
    case LinkPhase::Searching:
      s = QStringLiteral("Searching ") + where;
      if (!problem.isEmpty())
        s += QStringLiteral(": ") + problem;
      else if (silentSeconds >= 0)
        s += QStringLiteral(": no answer for %1 s").arg(silentSeconds);
      return s;
    case LinkPhase::Connected: return QStringLiteral("Connected on %1, reading the device's state").arg(where);
    case LinkPhase::Resynchronising:
      s = QStringLiteral("Resynchronising on ") + where;
      // A scheduled full read takes precedence over the retry count, and retry 0 means the first
      // read.
      if (nextReadSeconds >= 0)
        s += QStringLiteral(": reports lost, next full read in %1 s").arg(nextReadSeconds);
      else if (retry > 0)
        s += QStringLiteral(": reports lost, reading the device's state again (%1)").arg(retry);
      else
        s += QStringLiteral(": reading the device's state");
      break;
    case LinkPhase::Ready: s = QStringLiteral("Ready on ") + where; break;
  }
  // Only Resynchronising and Ready reach this point, since the others have already returned.
  // Silence wins over report age: silent 7 with age 3 gives ", no answer for 7 s".
  if (silentSeconds >= 0)
    s += QStringLiteral(", no answer for %1 s").arg(silentSeconds);
  else if (reportAgeSeconds >= 0)
    s += QStringLiteral(", last report %1 s ago").arg(reportAgeSeconds);
  return s;
}

}  // namespace zelvan
