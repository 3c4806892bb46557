// What the device link is doing and why, in the operator's words: the
// detail line beside the connection label, and the same text for the
// headless output and the control API's link feedback.
#pragma once

#include <QString>

namespace zelvan {

enum class LinkPhase { Off, Searching, Connected, Resynchronising, Ready };

struct TLinkStatus {
  LinkPhase phase = LinkPhase::Off;
  QString where;             // "serial COM3", "UDP 192.168.0.10:10500", "TCP 10.0.0.5:10500"
  QString problem;           // "port busy", "device unplugged", "address refused", ... or empty
  int silentSeconds = -1;    // no answer for this long (more than a poll period), else -1
  int reportAgeSeconds = -1; // the last report came this long ago (more than a poll period), else -1
  int nextReadSeconds = -1;  // reports were lost: the next full read in this long, else -1
  int retry = 0;             // the full state is being read again, the n-th time in a row

  // One line, e.g. "Searching serial COM3: device unplugged",
  // "Ready on TCP 127.0.0.1:10500, last report 5 s ago".
  QString text() const;
  // "off", "searching", "connected", "resynchronising" or "ready".
  static QString phaseName(LinkPhase phase);

  bool operator==(const TLinkStatus&) const = default;
};

}  // namespace zelvan
