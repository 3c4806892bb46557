#include "app/zelvan_application.h"

#include <QDir>
#include <QMenu>
#include <QWidget>

#include "app/link_override.h"
#include "app/main_files.h"
#include "app/main_menus.h"
#include "app/operator_keys.h"
#include "app/remote_access_window.h"
#include "app/control_access_panel.h"
#include "app/window_control_host.h"
#include "control/control_controller.h"
#include "gateway/gateway_controller.h"
#include "device/wire_log.h"
#include "panel/softedge/softedge_window.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "app/tstatus.h"
#include "panel/keying/framing_window.h"
#include "tools/tabout_graphic_install.h"
#include "tools/tform_debug.h"
#include "tools/tipconfigdlg.h"
#include "tools/trs232landlg.h"

using zelvan::softedge::TForm_Embedded_Softedge;
using zelvan::matrix::TForm_Settings_Matrix;
using zelvan::matrix::TMatrix_Zelvan_main;

TZelvanApplication::TZelvanApplication() {
  main_ = new TZelvan_main;
  TZelvan_d* link = main_->link();
  TZelvan_main::Windows w;
  w.about = new TAbout_Graphic_install(link);
  w.matrix = new TMatrix_Zelvan_main(link);
  w.settings = new TForm_Settings_Matrix;
  w.status = new Tstatus(link);
  w.lanDialog = new TRs232LanDlg;
  w.ipConfigDialog = new TIPConfigDlg;
  w.cadreMemoMain = new zelvan::keying::TCadre_logo_Memo_MAIN(link);
  w.cadreMemoPreview = new zelvan::keying::TCadre_logo_Memo_PREVIEW(link);
  w.cadre1M = new zelvan::keying::TCadre_logo_1M(link);
  w.cadre1P = new zelvan::keying::TCadre_logo_1P(link);
  w.cadre2M = new zelvan::keying::TCadre_logo_2M(link);
  w.cadre2P = new zelvan::keying::TCadre_logo_2P(link);
  w.debug = new TForm_debug(link);
  w.softEdge = new TForm_Embedded_Softedge(link);
  order_ = {main_,         w.about,   w.matrix,  w.settings, w.status,  w.lanDialog, w.ipConfigDialog, w.cadreMemoMain,
            w.cadreMemoPreview, w.cadre1M, w.cadre1P, w.cadre2M,  w.cadre2P, w.debug,     w.softEdge};
  // Every window is named after its class.
  for (QWidget* win : order_) {
    QString name = QString::fromLatin1(win->metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);  // without its namespace
    win->setObjectName(name);
  }
  main_->attachWindows(w);
  // The keys of the Preview row and TAKE (the buttons exist now).
  new zelvan::app::TOperatorKeys(*main_);
}

TZelvanApplication::~TZelvanApplication() {
  // The gateway and its window go before the link they watch.
  delete remoteAccess_;
  gateway_.reset();
  controls_.reset();
  controlHost_.reset();
  // Blocks moved into another window go home before any window goes.
  main_->giveBackMovedBlocks();
  main_->files().keepLinkSettings = nullptr;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) delete *it;
}

void TZelvanApplication::start(bool showMainWindow) {
  main_->DEMARRAGE_SOFT();
  // The command line's link wins over the customization file's, which the
  // start-up sequence has just applied, and is never written back.
  if (linkChoice_) {
    override_ = std::make_unique<zelvan::app::TLinkOverride>();
    override_->apply(*main_, *linkChoice_);
    zelvan::app::TLinkOverride* o = override_.get();
    TZelvan_d* link = main_->link();
    main_->files().keepLinkSettings = [o, link](zelvan::app::CustomizationState& s) { o->keepOperatorLink(*link, s); };
  }
  startGateway();
  if (showMainWindow) main_->show();
}

void TZelvanApplication::startGateway() {
  if (gateway_) return;
  // The gateway's settings live beside the customization file, in the
  // working directory the start-up has settled in.
  gateway_ = std::make_unique<zelvan::gateway::TGatewayController>(
      *main_->link(), QDir::current().filePath(zelvan::gateway::kSettingsFileName));
  gateway_->setRunEndpoints(gatewayEndpoints_);
  gatewayError_.clear();
  gateway_->start(&gatewayError_);
  remoteAccess_ = new zelvan::app::TRemoteAccessWindow(*gateway_);
  remoteAccess_->setObjectName(QStringLiteral("TRemoteAccessWindow"));
  // The control surfaces share the gateway's settings file and window.
  controlHost_ = std::make_unique<zelvan::app::TWindowControlHost>(*main_);
  controls_ = std::make_unique<zelvan::control::TControlController>(
      *main_->link(), *controlHost_, QDir::current().filePath(zelvan::gateway::kSettingsFileName));
  controls_->setRunOptions(controlOptions_);
  controlError_.clear();
  controls_->start(&controlError_);
  auto* panel = new zelvan::app::TControlAccessPanel(*controls_, remoteAccess_);
  panel->setObjectName(QStringLiteral("TControlAccessPanel"));
  remoteAccess_->addPanel(panel);
  // "Remote access..." at the end of the link menu.
  if (QMenu* menu = main_->menus()->Serialport1) {
    menu->addSeparator();
    QAction* item = menu->addAction(QStringLiteral("Remote access..."));
    item->setObjectName(QStringLiteral("MRemoteAccess"));
    QObject::connect(item, &QAction::triggered, remoteAccess_, [w = remoteAccess_] {
      w->show();
      w->raise();
      w->activateWindow();
    });
  }
}

void TZelvanApplication::setWireLog(std::shared_ptr<zelvan::TWireLog> log) { main_->link()->setWireLog(std::move(log)); }
