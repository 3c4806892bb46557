/*
 * Connects the maintenance windows to the shell's report router. Each About line and each LAN line
 * in the tables below becomes one route, plus one route for the TCPIP register and one for the
 * connection event, all placed at kToolsRoutes. Each route looks up its window through the shell
 * when the report arrives, reads the current value from the link and does nothing when that window
 * does not exist. build must have stored the shell before addRoutes or shuttingDown run. At
 * shutdown, a visible debug console gets its own close handling.
 */
#include "tools/tools_feature.h"

#include "core/report_router.h"
#include "device/zelvan_d.h"
#include "tools/tabout_graphic_install.h"
#include "tools/tform_debug.h"
#include "tools/trs232landlg.h"
#include "tools/tools_order.h"

namespace zelvan::tools {

namespace {
using About = TAbout_Graphic_install;
using Link = TZelvan_d;
struct AboutLine {
  int reg;
  const char* name;
  // The table entries are captureless lambdas, which is what lets them convert to this plain
  // function pointer.
  void (*show)(About&, const Link&);
};
// The About window's lines, each with the register it shows.
const AboutLine kAboutLines[] = {
    {Reg::VERUPD, "TAbout_Graphic_install::SetVERUPD", [](About& a, const Link& l) { a.SetVERUPD(l.VERUPD()); }},
    {Reg::VERK, "TAbout_Graphic_install::SetVERK", [](About& a, const Link& l) { a.SetVERK(l.VERK()); }},
    {Reg::VERI, "TAbout_Graphic_install::SetVERI", [](About& a, const Link& l) { a.SetVERI(l.VERI()); }},
    {Reg::VERE, "TAbout_Graphic_install::SetVERE", [](About& a, const Link& l) { a.SetVERE(l.VERE()); }},
    {Reg::VERF, "TAbout_Graphic_install::SetVERF", [](About& a, const Link& l) { a.SetVERF(l.VERF()); }},
    {Reg::VERP, "TAbout_Graphic_install::SetVERP", [](About& a, const Link& l) { a.SetVERP(l.VERP()); }},
    {Reg::VERA, "TAbout_Graphic_install::SetVERA", [](About& a, const Link& l) { a.SetVERA(l.VERA()); }},
    {Reg::VERC, "TAbout_Graphic_install::SetVERC", [](About& a, const Link& l) { a.SetVERC(l.VERC()); }},
    {Reg::MUXOUT, "TAbout_Graphic_install::SetMUXOUT", [](About& a, const Link& l) { a.SetMUXOUT(l.MUXOUT()); }},
    // The option word's effect on tabs and menus belongs to the mode layout;
    // the About window shows the word and its option lines.
    {Reg::OPT, "TAbout_Graphic_install::SetOPT", [](About& a, const Link& l) { a.SetOPT(l.OPT()); }},
    {Reg::SCANVKM, "TAbout_Graphic_install::SetSCANVKM", [](About& a, const Link& l) { a.SetSCANVKM(l.SCANVKM()); }},
    {Reg::SCANVKP, "TAbout_Graphic_install::SetSCANVKP", [](About& a, const Link& l) { a.SetSCANVKP(l.SCANVKP()); }},
    {Reg::SCANVSM, "TAbout_Graphic_install::SetSCANVSM", [](About& a, const Link& l) { a.SetSCANVSM(l.SCANVSM()); }},
    {Reg::SCANVSP, "TAbout_Graphic_install::SetSCANVSP", [](About& a, const Link& l) { a.SetSCANVSP(l.SCANVSP()); }},
    {Reg::SCANVVM, "TAbout_Graphic_install::SetSCANVVM", [](About& a, const Link& l) { a.SetSCANVVM(l.SCANVVM()); }},
    {Reg::SCANVVP, "TAbout_Graphic_install::SetSCANVVP", [](About& a, const Link& l) { a.SetSCANVVP(l.SCANVVP()); }},
    {Reg::SCANVFM, "TAbout_Graphic_install::SetSCANVFM", [](About& a, const Link& l) { a.SetSCANVFM(l.SCANVFM()); }},
    {Reg::SCANVFP, "TAbout_Graphic_install::SetSCANVFP", [](About& a, const Link& l) { a.SetSCANVFP(l.SCANVFP()); }},
    {Reg::DOLLARS, "TAbout_Graphic_install::SetDOLLARS", [](About& a, const Link& l) { a.SetDOLLARS(l.DOLLARS()); }},
};

struct LanLine {
  core::LinkEvent event;
  const char* name;
  // This is a pointer to a member function, called through ->* on the dialog found at report time.
  void (TRs232LanDlg::*show)(const TZelvan_d&);
};
// The device LAN dialog follows the device's LAN registers, shown or not.
const LanLine kLanLines[] = {
    {core::LinkEvent::LOCAL_IPchange, "TRs232LanDlg::LocalIpChanged", &TRs232LanDlg::LocalIpChanged},
    {core::LinkEvent::REMOTE_IPchange, "TRs232LanDlg::RemoteIpChanged", &TRs232LanDlg::RemoteIpChanged},
    {core::LinkEvent::GATEWAY_IPchange, "TRs232LanDlg::GatewayIpChanged", &TRs232LanDlg::GatewayIpChanged},
    {core::LinkEvent::LOCAL_PORTchange, "TRs232LanDlg::LocalPortChanged", &TRs232LanDlg::LocalPortChanged},
    {core::LinkEvent::REMOTE_PORTchange, "TRs232LanDlg::RemotePortChanged", &TRs232LanDlg::RemotePortChanged},
    {core::LinkEvent::NETMASKchange, "TRs232LanDlg::NetmaskChanged", &TRs232LanDlg::NetmaskChanged},
};
}  // namespace

void TToolsFeature::addRoutes(core::TReportRouter& router) {
  // The routes capture the shell pointer, not this, and each one copies its function pointer, so a
  // lambda does not refer to the loop variable.
  core::IShell* shell = shell_;
  for (const AboutLine& line : kAboutLines) {
    auto show = line.show;
    // The entry's name is passed as the route's label, and the route fires for its register.
    router.add(line.reg, kToolsRoutes, QLatin1String(line.name), [shell, show] {
      // The window is looked up on each report, so an About window opened later is still served,
      // and the value shown is the link's value at that moment.
      if (About* about = shell->window<About>()) show(*about, *shell->link());
    });
  }
  for (const LanLine& line : kLanLines) {
    auto show = line.show;
    router.add(line.event, kToolsRoutes, QLatin1String(line.name), [shell, show] {
      if (TRs232LanDlg* lan = shell->window<TRs232LanDlg>()) (lan->*show)(*shell->link());
    });
  }
  // TCPIP is a register, not a LinkEvent, so it is routed apart from the LAN table.
  router.add(Reg::TCPIP, kToolsRoutes, QStringLiteral("TRs232LanDlg::TcpipChanged"), [shell] {
    if (TRs232LanDlg* lan = shell->window<TRs232LanDlg>()) lan->TcpipChanged(*shell->link());
  });
  router.add(core::LinkEvent::Connected, kToolsRoutes, QStringLiteral("TRs232LanDlg::SetConnected"), [shell] {
    // The dialog receives only the link's Connected() flag, not the link itself.
    if (TRs232LanDlg* lan = shell->window<TRs232LanDlg>()) lan->SetConnected(shell->link()->Connected());
  });
}

void TToolsFeature::shuttingDown() {
  // The debug console's own close handling, when it is showing.
  if (TForm_debug* debug = shell_->window<TForm_debug>(); debug && debug->isVisible()) debug->FormClose();
}

}  // namespace zelvan::tools
