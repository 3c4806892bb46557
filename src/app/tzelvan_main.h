// TZelvan_main: the main window and the shell of the application. It owns
// the device link Zelvan_d1, the report router that is the link's only
// event handler, the other windows (handed over by the program entry) and
// the features, and it keeps the frame of the main window: page control,
// status grid, connection indication and notices, menus.
//
// Where the rest lives:
//   tzelvan_main.cpp          construction of the window and its controls
//   tzelvan_main_startup.cpp  DEMARRAGE_SOFT, open, identity/connection/ready,
//                             operating-mode menu, page control, shutdown
//   model_layout.*            the model layout (visible_or_not_visible)
//   mode_layout.*             Mixer and Matrix layouts, the option word
//   labels.*                  the operator's names and their refreshes
//   main_tick.*               the one-second tick Timer1 and its steps
//   main_files.*              customization files, Files menu, snapshots
//   memory_lists.*            the input label buttons and memory lists
//   shell_state.h             labels, file names, effect memories
//   embedded_layout.*         the embedded soft-edge mode's layout
//   signal_services.*,        what the shell offers the features
//   feature_services.*
// The features live in their own folders: panel/signal, panel/keying,
// panel/effects, panel/matrix, panel/softedge and tools.
//
// A feature is a core::TFeature (core/feature.h): it builds its controls
// into the pages and windows this shell offers through core::IShell, adds
// its routines to router() at the position it declares, adds its tick
// steps, and hears the shell's moments.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/block_roles.h"
#include "core/model_items.h"
#include "core/feature.h"
#include "core/report_router.h"
#include "core/shell.h"
#include "app/shell_state.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTabWidget;
class QTableWidget;
class TAbout_Graphic_install;
class TConfigProgress;
class TConversion;
class TForm_debug;
class TIPConfigDlg;
class TMainMenus;
class TRs232LanDlg;
class TSerialPortMenu;
class TZelvan_d;
class Tstatus;

namespace zelvan::matrix {
class TForm_Settings_Matrix;
class TMatrix_Zelvan_main;
}  // namespace zelvan::matrix
namespace zelvan::softedge {
class TForm_Embedded_Softedge;
}

namespace zelvan::app {
class TConnectionIndication;
class TEffectsServices;
class TEmbeddedLayout;
class TKeyingServices;
class TMatrixServices;
class TLinkDetail;
class TControlsMenu;
class TLabelCustomisation;
class TMainFiles;
class TMainTick;
class TMemoryLists;
class TModeLayout;
class TModelLayout;
class TSignalServices;
class TUpdateNotice;
}  // namespace zelvan::app

class TZelvan_main : public QMainWindow, public zelvan::core::IShell {
  Q_OBJECT

 public:
  // The other windows, created after the main window (program entry order).
  struct Windows {
    TAbout_Graphic_install* about = nullptr;
    zelvan::matrix::TMatrix_Zelvan_main* matrix = nullptr;
    zelvan::matrix::TForm_Settings_Matrix* settings = nullptr;
    Tstatus* status = nullptr;
    TRs232LanDlg* lanDialog = nullptr;
    TIPConfigDlg* ipConfigDialog = nullptr;
    QWidget* cadreMemoMain = nullptr;
    QWidget* cadreMemoPreview = nullptr;
    QWidget* cadre1M = nullptr;
    QWidget* cadre1P = nullptr;
    QWidget* cadre2M = nullptr;
    QWidget* cadre2P = nullptr;
    TForm_debug* debug = nullptr;
    zelvan::softedge::TForm_Embedded_Softedge* softEdge = nullptr;
  };

  explicit TZelvan_main(QWidget* parent = nullptr);
  ~TZelvan_main() override;

  // Hands the other windows over and builds the features into them;
  // called once by the program entry before DEMARRAGE_SOFT (a main window
  // without them works, skipping their parts).
  void attachWindows(const Windows& w);
  // Gives every block the operating modes moved back to the main window
  // (before the other windows are destroyed).
  void giveBackMovedBlocks();
  const Windows& windows() const { return wins_; }

  // ---- the link, the router and the features (core::IShell) ----
  TZelvan_d* link() const override { return Zelvan_d1_; }
  QMainWindow* mainWindow() const override { return const_cast<TZelvan_main*>(this); }
  QWidget* page(zelvan::core::ShellPage which) const override;
  QWidget* inputArea() const override;
  QWidget* controlArea() const override;
  QTableWidget* statusGrid() const override { return StringGrid1_; }
  zelvan::core::TBlockRoles& blockRoles() override { return roles_; }
  zelvan::core::TModelItems& modelItems() override { return modelItems_; }
  std::vector<zelvan::core::TFeature*> features() const override;
  // Offers a service to the features (an interface a feature declares).
  template <class T>
  void offer(T* service) {
    services_[std::type_index(typeid(T))] = static_cast<void*>(service);
  }
  zelvan::core::TReportRouter& router() { return router_; }
  zelvan::core::TTickSchedule& tickSchedule();
  // Builds a feature into the window, adds its routes and tick steps.
  void addFeature(std::unique_ptr<zelvan::core::TFeature> feature);
  // Tells every feature about a moment of the shell.
  template <class Fn>
  void forEachFeature(Fn&& fn) const {
    for (const auto& f : features_) fn(*f);
  }

  // ---- the shell's parts ----
  zelvan::app::TShellState& state() { return state_; }
  const zelvan::app::TShellState& state() const { return state_; }
  zelvan::app::TModelLayout& modelLayout() { return *model_; }
  zelvan::app::TModeLayout& modes() { return *modes_; }
  // The embedded soft-edge mode's layout; nullptr until the windows are attached.
  zelvan::app::TEmbeddedLayout* embeddedLayout() const { return embedded_.get(); }
  zelvan::app::TKeyingServices& keyingServices() const { return *keyingServices_; }
  zelvan::app::TLabelCustomisation& labels() { return *labels_; }
  zelvan::app::TMainTick& tick() { return *tick_; }
  zelvan::app::TMainFiles& files() { return *files_; }
  zelvan::app::TMemoryLists& memoryLists() const { return *lists_; }
  TMainMenus* menus() const { return Menus_; }
  TSerialPortMenu* serialPorts() const { return SerialPorts_; }
  TConversion* conversion() const { return Conversion1_; }
  TConfigProgress* configProgress() const { return ConfigProgress_; }

  // ---- controls of the frame ----
  QTabWidget* PageControl1() const { return PageControl1_; }
  QTableWidget* StringGrid1() const { return StringGrid1_; }
  zelvan::app::TConnectionIndication& connectionIndication() const { return *indication_; }
  zelvan::app::TUpdateNotice& updateNotice() const { return *notice_; }
  QLabel* connection() const;
  QLabel* Image_connected() const;
  QLabel* Image_not_connected() const;
  QPushButton* BitBtn_initial_please() const;
  QFrame* Panel_updater() const;
  QLabel* Label_updater() const;
  QPushButton* Button_ok_updater() const;
  QLabel* Label_Wait_storing_setting() const { return Label_Wait_storing_setting_; }
  // The name of the input on Main.
  QLabel* Label_ICHM() const { return Label_ICHM_; }
  QProgressBar* RRLMDProgressFill() const { return RRLMDProgressFill_; }
  QFrame* Panel_ichmp() const { return Panel_ichmp_; }
  QFrame* Panel_controls() const { return Panel_controls_; }
  QShortcut* HotKey() const { return HotKey_; }

  // A tab page by object name ("Input", "Effects", "TabSheet_audio" ...).
  QWidget* page(const QString& name) const;
  using zelvan::core::IShell::feature;

  // A control by object name in the main window or any attached window
  // (for tests and tools; features use typed accessors).
  template <class T>
  T* findControl(const QString& name) const {
    for (QObject* root : searchRoots())
      if (T* c = root->findChild<T*>(name)) return c;
    return nullptr;
  }
  QAction* findAction(const QString& name) const;

  // ---- start-up and shutdown ----
  void DEMARRAGE_SOFT();
  void open();
  // The model layout (model_layout.h) for a DEV value, and its forced re-application.
  void visible_or_not_visible(uint32_t dev);
  void reapplyModelLayout();
  void AboutOkrimLOGOClick();
  void Exit1Click();
  // The Ctrl+Insert key: shows the debug console while the pointer is over
  // the connection label.
  void dbg();
  // Window titles: prefix + two blanks + connection part + " - " + file.
  void setWindowTitles(const QString& connectionPart);
  QString connectionPart() const;

  // ---- operating mode menu, page control ----
  void Mixer1Click();
  void Matrix1Click();
  void EmbeddedSEClick();
  void Setting1Click();
  void PageControl1Changing();
  void PageControl1Change();

  // ---- what other parts of the shell ask ----
  void Timer1Timer();
  void enableTick();
  // The input labels, audio and output labels changed: every feature follows.
  void labelsChanged();
  void memoryLabelsChanged();
  void effectMemoriesTakenOver();
  // The model layout was applied: the features hear it, then the embedded
  // soft-edge mode's handler runs.
  void modelLayoutDone();
  void ensureSerialPorts();

 Q_SIGNALS:
  // The main window closed: the application ends.
  void mainWindowClosed();

 protected:
  void closeEvent(QCloseEvent* e) override;
  QObject* windowOf(const QMetaObject& type) const override;
  void* serviceOf(const std::type_info& type) const override;

 private:
  void buildControls();
  void buildFeatures();
  // The embedded soft-edge mode's layout, its report routine and the
  // soft-edge window's menu items and page changes.
  void buildEmbeddedLayout();
  void wireMenus();
  void addShellRoutes();
  QList<QObject*> searchRoots() const;
  void FormClose();
  // Report routines of the shell.
  void Zelvan_d1DEVchange();
  void Zelvan_d1Connected();
  void Zelvan_d1Ready();
  void Zelvan_d1VERVchange();

  TZelvan_d* Zelvan_d1_ = nullptr;
  zelvan::core::TReportRouter router_;
  zelvan::core::TBlockRoles roles_;
  zelvan::core::TModelItems modelItems_;
  zelvan::app::TShellState state_;
  std::vector<std::unique_ptr<zelvan::core::TFeature>> features_;
  std::unique_ptr<zelvan::app::TModelLayout> model_;
  std::unique_ptr<zelvan::app::TModeLayout> modes_;
  zelvan::app::TLabelCustomisation* labels_ = nullptr;
  std::unique_ptr<zelvan::app::TMainTick> tick_;
  std::unique_ptr<zelvan::app::TMainFiles> files_;
  std::unique_ptr<zelvan::app::TMemoryLists> lists_;
  std::unique_ptr<zelvan::app::TEmbeddedLayout> embedded_;
  std::unique_ptr<zelvan::app::TSignalServices> signalServices_;
  std::unique_ptr<zelvan::app::TKeyingServices> keyingServices_;
  std::unique_ptr<zelvan::app::TEffectsServices> effectsServices_;
  std::unique_ptr<zelvan::app::TMatrixServices> matrixServices_;
  std::unique_ptr<zelvan::app::TControlsMenu> controls_;
  Windows wins_;
  std::unordered_map<std::type_index, void*> services_;

  TMainMenus* Menus_ = nullptr;
  TSerialPortMenu* SerialPorts_ = nullptr;
  TConversion* Conversion1_ = nullptr;
  TConfigProgress* ConfigProgress_ = nullptr;
  QTabWidget* PageControl1_ = nullptr;
  QList<QPointer<QWidget>> pages_;  // the sheets of PageControl1, in tab order
  QTableWidget* StringGrid1_ = nullptr;
  zelvan::app::TConnectionIndication* indication_ = nullptr;
  zelvan::app::TLinkDetail* linkDetail_ = nullptr;
  zelvan::app::TUpdateNotice* notice_ = nullptr;
  QLabel* Label_Wait_storing_setting_ = nullptr;
  QLabel* Label_ICHM_ = nullptr;
  QProgressBar* RRLMDProgressFill_ = nullptr;
  QFrame* Panel_ichmp_ = nullptr;
  QFrame* Panel_controls_ = nullptr;
  QShortcut* HotKey_ = nullptr;
  int previousPage_ = -1;
  bool closed_ = false;
};
