// The link chosen on the command line (--connect): it replaces the link the
// customization file selected, for this run only. Every customization the
// application writes (on exit, Save, Save as) keeps the operator's own link
// settings as long as the link is still on what the command line chose:
// once the operator picks another link (the port menu, the IP dialog, a
// customization file opened) that choice is the operator's and is written.
// The link type and serial port, and the network address and port, are
// judged apart: a serial port picked during a run over TCP still leaves
// the operator's own network address in the file.
#pragma once

#include "app/command_line.h"
#include "app/customization_file.h"

class TZelvan_main;

namespace zelvan::app {

class TLinkOverride {
 public:
  // Remembers the operator's link settings as the customization would
  // write them now, then selects `choice` on the main window's link.
  void apply(TZelvan_main& shell, const LinkChoice& choice);
  // Puts the operator's link settings back into `s` while the link is
  // still on the command line's choice.
  void keepOperatorLink(const TZelvan_d& link, CustomizationState& s) const;
  bool active() const { return applied_; }

 private:
  bool applied_ = false;
  LinkChoice choice_;
  // What the command line's choice looks like on the link.
  QString overriddenPort_;
  // The operator's own settings, as the customization had them.
  QString port_;
  int ipEnable_ = 0;
  QString remoteIp_;
  int remotePort_ = 0;
};

}  // namespace zelvan::app
