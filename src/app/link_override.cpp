/*
 * apply snapshots the operator's link settings from the current customization, then points the
 * link at the command-line choice. keepOperatorLink later compares the live link with that choice,
 * and writes the snapshot back into each state about to be saved while they still match.
 */
#include "app/link_override.h"

#include "app/main_files.h"
#include "app/tzelvan_main.h"
#include "device/comports.h"
#include "tools/serialportmenu.h"

namespace zelvan::app {

void TLinkOverride::apply(TZelvan_main& shell, const LinkChoice& choice) {
  shell.ensureSerialPorts();
  const CustomizationState own = shell.files().currentCustomization();
  port_ = own.port;
  ipEnable_ = own.ipEnable;
  remoteIp_ = own.remoteIp;
  remotePort_ = own.remotePort;

  TZelvan_d& link = *shell.link();
  TSerialPortMenu* ports = shell.serialPorts();
  switch (choice.type) {
    case CON_TCP:
    case CON_UDP: {
      const bool tcp = choice.type == CON_TCP;
      link.setIpRemoteAddress(choice.host);
      link.setIpRemotePort(choice.port);
      link.setConType(choice.type);
      shell.setWindowTitles(tcp ? QStringLiteral("TCP") : QStringLiteral("UDP"));
      if (ports) ports->SetMIPConfigChecked(true);
      break;
    }
    case CON_RS232:
      if (ports) {
        ports->comClick(choice.comPort);
        ports->SetMIPConfigChecked(false);
      } else {
        // Without a port menu, the port and type are set on the link directly.
        link.setPort(comPortName(choice.comPort));
        link.setConType(CON_RS232);
      }
      break;
    case CON_NONE:
      // CON_NONE returns before applied_ is set, so keepOperatorLink leaves every state untouched.
      return;
  }
  choice_ = choice;
  overriddenPort_ = link.Port();
  applied_ = true;
}

void TLinkOverride::keepOperatorLink(const TZelvan_d& link, CustomizationState& s) const {
  if (!applied_) return;
  const bool network = choice_.type == CON_TCP || choice_.type == CON_UDP;
  // A serial choice still counts only while the link's port equals the one recorded after apply. A
  // network choice compares the type alone here.
  const bool sameType = link.ConType() == choice_.type && (network || link.Port() == overriddenPort_);
  if (sameType) {
    s.port = port_;
    s.ipEnable = ipEnable_;
  }
  // The address and port are judged separately from the type. They are kept only while both still
  // equal the command line's host and port.
  if (network && link.IpRemoteAddress() == choice_.host && link.IpRemotePort() == choice_.port) {
    s.remoteIp = remoteIp_;
    s.remotePort = remotePort_;
  }
}

}  // namespace zelvan::app
