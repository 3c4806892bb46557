/*
 * Builds every signal-path panel into the pages it is given, or into a hidden holder widget when a
 * page is nullptr, and links the panels through one shared TSignalContext. The context carries the
 * link, the host, the peers, the status grids and a pointer to each panel, so the panels reach
 * each other only through it. addRoutes() must run after construction: it registers one router
 * routine per followed register and records each in added_ for handledRegisters() and
 * describeRoutes(). The tick methods forward the Timer1 steps to the transition and input row
 * panels.
 */
#include "panel/signal/signal_panels.h"

#include <QApplication>
#include <QPointer>
#include <QBoxLayout>
#include <QTableWidget>

#include "core/report_router.h"
#include "device/twins.h"
#include "device/zelvan_d.h"
#include "panel/signal/audio_output.h"
#include "panel/signal/audio_panel.h"
#include "panel/signal/image_panel.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "panel/signal/optional_output.h"
#include "panel/signal/output_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_order.h"
#include "panel/signal/signal_status.h"
#include "panel/signal/status_grid.h"
#include "panel/signal/tally_panel.h"
#include "panel/signal/transition_panel.h"
#include "widgets/tconversion.h"

namespace zelvan::signal {

namespace {
// The route names of each output's signal status.
constexpr zelvan::ui::TwinName kStatusSignal{"TSignalStatus::signal_M", "TSignalStatus::signal_P"};
constexpr zelvan::ui::TwinName kStatusFrequencies{"TSignalStatus::freq_ligne_trame_M",
                                                  "TSignalStatus::freq_ligne_trame_P"};
}  // namespace

// ------------------------------------------------------------ context

QTableWidget* TSignalContext::grid(int output) const {
  // Output 1 is always StringGrid1. Any other number means output 2, which uses the Matrix
  // window's grid when that peer exists and returns a non-null grid, and falls back to the panels'
  // own unparented grid otherwise.
  if (output == 1) return StringGrid1;
  if (peers.matrix)
    if (QTableWidget* g = peers.matrix->statusGrid()) return g;
  return ownGrid2;
}

// Only channel numbers 0..8 pass through unchanged; for example a reported 9 or 255 gives -1, so
// callers must check for -1 before using the result as an index.
int TSignalContext::pchan() const {
  const uint32_t ch = link->PCHAN();
  return ch <= 8 ? static_cast<int>(ch) : -1;
}

// When the output's status object exists and holds a valid signal, the status redraws it.
// Otherwise the image panel lays itself out from the signal, and if both are null nothing happens.
void TSignalContext::refreshStatus(int output) const {
  TSignalStatus* status = output == 1 ? statusM : statusP;
  TImagePanel* image = output == 1 ? imageM : imageP;
  if (status && status->signalValid())
    status->signal();
  else if (image)
    image->layoutBySignal();
}

// Both image panels show their not-available state, and each one is skipped when it has not been
// built.
void TSignalContext::afichoupalmenimag() const {
  if (imageM) imageM->notAvailable();
  if (imageP) imageP->notAvailable();
}

void TSignalContext::affichage_sync(int output) const {
  // A null status, which is the case after the destructor resets the context, is skipped.
  if (TSignalStatus* status = output == 1 ? statusM : statusP) status->affichage_sync();
}

// Icons are cached by pixmap kind. The first request for a kind asks the application style for its
// standard icon and later requests return the cached one, so a QApplication must exist before the
// first call.
const QIcon& TSignalContext::stylePicture(QStyle::StandardPixmap which) {
  auto it = stylePictures.find(int(which));
  if (it == stylePictures.end()) it = stylePictures.emplace(int(which), QApplication::style()->standardIcon(which)).first;
  return it->second;
}

// ------------------------------------------------------------ panels

TSignalPanels::TSignalPanels(TZelvan_d& link, TSignalHost& host, const TSignalPages& pages, QObject* parent)
    : QObject(parent) {
  // The context is filled before any panel is built, because every panel constructor receives ctx_
  // and may read the link, host and peers at once.
  ctx_.link = &link;
  ctx_.host = &host;
  ctx_.peers = pages.peers;
  holder_ = std::make_unique<QWidget>();
  holder_->setObjectName(QStringLiteral("Holder_signal_panels"));
  holder_->hide();
  // Returns the given page unchanged, or else a new named child of the holder, so each panel
  // always gets a non-null parent.
  auto page = [this](QWidget* given, const char* name) -> QWidget* {
    if (given) return given;
    auto* w = new QWidget(holder_.get());
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  QWidget* ichmp = page(pages.Panel_ichmp, "Panel_ichmp");
  QWidget* control = page(pages.controlArea, "Panel_controls");
  QWidget* input = page(pages.Input, "Input");
  QWidget* outputPage = page(pages.Output, "Output");
  QWidget* imageMain = page(pages.Image_Main, "Image_Main");
  QWidget* imagePreview = page(pages.Image_Preview, "Image_Preview");
  QWidget* audioPage = page(pages.TabSheet_audio, "TabSheet_audio");
  QWidget* transitionPage = page(pages.TabSheet_transition, "TabSheet_transition");
  QWidget* effectsPage = page(pages.Effects, "Effects");
  QWidget* optionalMain = page(pages.OptionalMain, "TabSheet_Optional_video_output_Main");
  QWidget* optionalPreview = page(pages.OptionalPreview, "TabSheet_Optional_video_output_Preview");

  if (pages.Conversion1) {
    ctx_.Conversion1 = pages.Conversion1;
  } else {
    // The default conversion maps driver values 0..255 onto displayed values -128..127, so a
    // driver value of 128 shows as 0. It is parented to this object.
    auto* conv = new TConversion(this);
    conv->setObjectName(QStringLiteral("Conversion1"));
    conv->setValMinDriver(0);
    conv->setValMaxDriver(255);
    conv->setValMinAffichage(-128);
    conv->setValMaxAffichage(127);
    ctx_.Conversion1 = conv;
  }
  // StringGrid1 is the host's grid when one is given, otherwise a grid in the holder. The own
  // StringGrid2 is always created, has no parent and is owned by ownGrid2_; grid(2) uses it only
  // when the Matrix window supplies no grid.
  ctx_.StringGrid1 = pages.StringGrid1 ? pages.StringGrid1 : makeStatusGrid(holder_.get(), "StringGrid1", 1);
  ownGrid2_.reset(makeStatusGrid(nullptr, "StringGrid2", 2));
  ctx_.ownGrid2 = ownGrid2_.get();

  // The order matters: the output panel must exist before the tally panel, because the tally is
  // placed beside outputPanel->formatRow().
  ctx_.inputRow = new TInputRow(ctx_, ichmp, pages.controlArea);
  ctx_.inputTable = new TInputTable(ctx_, input);
  // The two status objects are parented to this object at construction, so the reparenting loop
  // below leaves them out.
  ctx_.statusM = new TSignalStatus(ctx_, 1, this);
  ctx_.statusP = new TSignalStatus(ctx_, 2, this);
  ctx_.outputPanel = new TOutputPanel(ctx_, outputPage, pages.output2Settings);
  // The tally group beside the output format group, on the Output page's first row.
  ctx_.tally = new TTallyPanel(ctx_, outputPage, pages.controlsMenu, ctx_.outputPanel->formatRow());
  ctx_.imageM = new TImagePanel(ctx_, 1, imageMain);
  ctx_.imageP = new TImagePanel(ctx_, 2, imagePreview);
  ctx_.transition = new TTransitionPanel(ctx_, control, transitionPage, effectsPage, pages.controlsMenu, pages.menuBar);
  ctx_.audio = new TAudioPanel(ctx_, audioPage);
  ctx_.optionalM = new TOptionalOutputPanel(ctx_, 1, optionalMain);
  ctx_.optionalP = new TOptionalOutputPanel(ctx_, 2, optionalPreview);
  // The panels live exactly as long as this object (their controls live
  // with the pages).
  for (QObject* o : std::initializer_list<QObject*>{ctx_.inputRow, ctx_.inputTable, ctx_.outputPanel, ctx_.tally,
                                                    ctx_.imageM, ctx_.imageP, ctx_.transition, ctx_.audio,
                                                    ctx_.optionalM, ctx_.optionalP})
    o->setParent(this);

  // The input row's hints are built only now, once every panel in the context exists.
  ctx_.inputRow->hinthinthint_ichm();
}

// The panels are deleted here, before the holder_ and ownGrid2_ members are destroyed after the
// body. Deleting a QObject removes it from its parent's child list, so ~QObject does not delete
// these a second time.
TSignalPanels::~TSignalPanels() {
  // Panels first: they refer to the context and the grids below.
  for (QObject* o : std::initializer_list<QObject*>{ctx_.inputRow, ctx_.inputTable, ctx_.outputPanel, ctx_.tally,
                                                    ctx_.statusM, ctx_.statusP, ctx_.imageM, ctx_.imageP,
                                                    ctx_.transition, ctx_.audio, ctx_.optionalM, ctx_.optionalP})
    delete o;
  // Resetting the context nulls every panel pointer, so context helpers that check for null, such
  // as affichage_sync(), do nothing afterwards.
  ctx_ = TSignalContext{};
}

// ------------------------------------------------------------ routes

void TSignalPanels::add(int reg, const QString& handler,
                        std::initializer_list<std::pair<QString, std::function<void()>>> calls) {
  // Splits the calls into their names, which form the route's description, and their functions,
  // which run in the given order.
  QStringList names;
  std::vector<std::function<void()>> run;
  for (const auto& c : calls) {
    names << c.first;
    run.push_back(c.second);
  }
  const QString joined = names.join(QStringLiteral(", "));
  // The recorded description takes the form "handler: name, name", for example
  // "Zelvan_d1IINTMchange: TSignalStatus::signal_M, TSignalStatus::freq_ligne_trame_M".
  added_.push_back({reg, handler + QStringLiteral(": ") + joined});
  // Every register hangs on the event id equal to its register number, except PEDGC, which hangs
  // on the link's PEDGC_Zelvan_change event.
  const int event = reg == Reg::PEDGC ? core::eventId(core::LinkEvent::PEDGC_Zelvan_change) : reg;
  // The router may outlive the panels. The QPointer turns a routine of destroyed panels into a
  // no-op, which also guards the raw panel pointers captured inside run.
  QPointer<TSignalPanels> self(this);
  router_->add(event, kSignalRoutes, joined, [self, run = std::move(run)] {
    if (!self) return;
    for (const auto& fn : run) fn();
  });
}

// router_ is valid only while this method runs, because add() relies on it. Calling addRoutes()
// again clears added_ first, so the records describe only the latest registration.
void TSignalPanels::addRoutes(core::TReportRouter& router) {
  router_ = &router;
  added_.clear();
  // Builds the handler name from the register's property name, so for example ICHM gives
  // "Zelvan_d1ICHMchange".
  auto h = [](int reg) {
    return QStringLiteral("Zelvan_d1") + QString::fromLatin1(registerInfo(reg).property.data(),
                                                             qsizetype(registerInfo(reg).property.size())) +
           QStringLiteral("change");
  };
  TInputRow* row = ctx_.inputRow;
  TInputTable* table = ctx_.inputTable;
  TTallyPanel* tally = ctx_.tally;
  TOutputPanel* out = ctx_.outputPanel;
  TTransitionPanel* tr = ctx_.transition;
  TAudioPanel* au = ctx_.audio;

  // ---- Inputs and tally ----
  add(Reg::ICHM, h(Reg::ICHM), {{"TInputRow::Zelvan_d1ICHMchange", [row] { row->Zelvan_d1ICHMchange(); }}});
  add(Reg::ICHP, h(Reg::ICHP), {{"TInputRow::Zelvan_d1ICHPchange", [row] { row->Zelvan_d1ICHPchange(); }}});
  add(Reg::ICHNP, h(Reg::ICHNP), {{"TInputRow::Zelvan_d1ICHNPchange", [row] { row->Zelvan_d1ICHNPchange(); }}});
  add(Reg::PENA, h(Reg::PENA), {{"TInputTable::Zelvan_d1PENAchange", [table] { table->Zelvan_d1PENAchange(); }}});
  add(Reg::PLOAD, h(Reg::PLOAD), {{"TInputTable::Zelvan_d1PLOADchange", [table] { table->Zelvan_d1PLOADchange(); }}});
  add(Reg::PRGBI, h(Reg::PRGBI), {{"TInputTable::Zelvan_d1PRGBIchange", [table] { table->Zelvan_d1PRGBIchange(); }}});
  add(Reg::PISTD, h(Reg::PISTD), {{"TInputTable::Zelvan_d1PISTDchange", [table] { table->Zelvan_d1PISTDchange(); }}});
  add(Reg::PPROC, h(Reg::PPROC), {{"TInputTable::Zelvan_d1PPROCchange", [table] { table->Zelvan_d1PPROCchange(); }}});
  add(Reg::PVISC, h(Reg::PVISC), {{"TInputTable::Zelvan_d1PVISCchange", [table] { table->Zelvan_d1PVISCchange(); }}});
  add(Reg::PEDGC, QStringLiteral("Zelvan_d1PEDGC_Zelvan_change"),
      {{"TInputTable::Zelvan_d1PEDGC_Zelvan_change", [table] { table->Zelvan_d1PEDGC_Zelvan_change(); }}});
  add(Reg::LDISPLAYM, h(Reg::LDISPLAYM),
      {{"TInputTable::Zelvan_d1LDISPLAYMchange", [table] { table->Zelvan_d1LDISPLAYMchange(); }}});
  add(Reg::LDISPLAYP, h(Reg::LDISPLAYP),
      {{"TInputTable::Zelvan_d1LDISPLAYPchange", [table] { table->Zelvan_d1LDISPLAYPchange(); }}});
  add(Reg::ALEV, h(Reg::ALEV), {{"TInputTable::Zelvan_d1ALEVchange", [table] { table->Zelvan_d1ALEVchange(); }}});
  add(Reg::ABAL, h(Reg::ABAL),
      {{"TInputTable::Zelvan_d1ABALchange (then TAudioPanel::balanceReported)", [table] { table->Zelvan_d1ABALchange(); }}});
  // The two arrays are indexed k-1 so that tally k (1..3) pairs TALLYk with TAkON, and k is passed
  // to the handler.
  const int tallies[] = {Reg::TALLY1, Reg::TALLY2, Reg::TALLY3};
  const int tallyOn[] = {Reg::TA1ON, Reg::TA2ON, Reg::TA3ON};
  for (int k = 1; k <= 3; ++k) {
    add(tallies[k - 1], h(tallies[k - 1]),
        {{QStringLiteral("TTallyPanel::Zelvan_d1TALLYchange(%1)").arg(k), [tally, k] { tally->Zelvan_d1TALLYchange(k); }}});
    add(tallyOn[k - 1], h(tallyOn[k - 1]),
        {{QStringLiteral("TTallyPanel::Zelvan_d1TAONchange(%1)").arg(k), [tally, k] { tally->Zelvan_d1TAONchange(k); }}});
  }
  add(Reg::EIPSIGP, h(Reg::EIPSIGP),
      {{"TTallyPanel::Zelvan_d1EIPSIGPchange", [tally] { tally->Zelvan_d1EIPSIGPchange(); }}});

  // ---- Signal status ----
  for (int o = 1; o <= 2; ++o) {
    // Six signal registers redraw the signal only. IINT redraws the signal and then the
    // frequencies, and ILD and IFD redraw the frequencies only.
    TSignalStatus* st = o == 1 ? ctx_.statusM : ctx_.statusP;
    const QString sig = QString::fromLatin1(kStatusSignal.of(o));
    const QString freq = QString::fromLatin1(kStatusFrequencies.of(o));
    const OutputRegs& r = regs(o);
    for (int reg : {r.IPSIG, r.IOOR, r.IFAM, r.ISYNC, r.IHPOL, r.IVPOL})
      add(reg, h(reg), {{sig, [st] { st->signal(); }}});
    add(r.IINT, h(r.IINT), {{sig, [st] { st->signal(); }}, {freq, [st] { st->freq_ligne_trame(); }}});
    for (int reg : {r.ILD, r.IFD})
      add(reg, h(reg), {{freq, [st] { st->freq_ligne_trame(); }}});
  }
  {
    TSignalStatus* m = ctx_.statusM;
    TSignalStatus* p = ctx_.statusP;
    // A single UNITy routine refreshes the Main frequencies first and then the Preview
    // frequencies.
    add(Reg::UNITy, QStringLiteral("Zelvan_d1UNITYchange"),
        {{kStatusFrequencies.main, [m] { m->freq_ligne_trame(); }},
         {kStatusFrequencies.preview, [p] { p->freq_ligne_trame(); }}});
  }

  // ---- Output ----
  for (int o = 1; o <= 2; ++o) {
    const OutputRegs& r = regs(o);
    const QString arg = QStringLiteral("(%1)").arg(o);
    add(r.OFMT, h(r.OFMT), {{"TOutputPanel::Zelvan_d1OFMTchange" + arg, [out, o] { out->Zelvan_d1OFMTchange(o); }}});
    add(r.REFREQ, h(r.REFREQ),
        {{"TOutputPanel::Zelvan_d1REFREQchange" + arg, [out, o] { out->Zelvan_d1REFREQchange(o); }}});
    add(r.REFSTA, h(r.REFSTA),
        {{"TOutputPanel::Zelvan_d1REFSTAchange" + arg, [out, o] { out->Zelvan_d1REFSTAchange(o); }}});
    add(r.REFFAM, h(r.REFFAM), {{"TOutputPanel::input_ref" + arg, [out, o] { out->input_ref(o); }}});
    add(r.REFFRQ, h(r.REFFRQ), {{"TOutputPanel::input_ref" + arg, [out, o] { out->input_ref(o); }}});
    add(r.OSYNC, h(r.OSYNC), {{"TOutputPanel::Zelvan_d1OSYNCchange" + arg, [out, o] { out->Zelvan_d1OSYNCchange(o); }}});
    add(r.OPAT, h(r.OPAT), {{"TOutputPanel::Zelvan_d1OPATchange" + arg, [out, o] { out->Zelvan_d1OPATchange(o); }}});
    add(r.OSCREEN, h(r.OSCREEN),
        {{"TOutputPanel::Zelvan_d1OSCREENchange" + arg, [out, o] { out->Zelvan_d1OSCREENchange(o); }}});
  }

  // ---- Image ----
  for (int o = 1; o <= 2; ++o) {
    TImagePanel* im = o == 1 ? ctx_.imageM : ctx_.imageP;
    const OutputRegs& r = regs(o);
    const QString arg = QStringLiteral("(%1)").arg(o);
    // All seventeen adjustment registers share one handler and pass their register number to it,
    // so the image panel tells them apart.
    for (int reg : {r.HPOS, r.VPOS, r.HSIZ, r.VSIZ, r.BRGT, r.CONTR, r.COLOR, r.HUE, r.RLV, r.GLV, r.BLV, r.DIV, r.PHASE,
                    r.ZMHP, r.ZMVP, r.ZMHSZ, r.ZMVSZ})
      add(reg, h(reg), {{QStringLiteral("TImagePanel::adjustmentReported") + arg, [im, reg] { im->adjustmentReported(reg); }}});
    add(r.IASP, h(r.IASP), {{"TImagePanel::Zelvan_d1IASPchange" + arg, [im] { im->Zelvan_d1IASPchange(); }}});
    add(r.OVER, h(r.OVER), {{"TImagePanel::Zelvan_d1OVERchange" + arg, [im] { im->Zelvan_d1OVERchange(); }}});
    add(r.PROC, h(r.PROC), {{"TImagePanel::Zelvan_d1PROCchange" + arg, [im] { im->Zelvan_d1PROCchange(); }}});
  }
  {
    TImagePanel* im = ctx_.imageM;
    // STORE is followed only by the Main image panel.
    add(Reg::STORE, h(Reg::STORE), {{"TImagePanel::Zelvan_d1STOREchange", [im] { im->Zelvan_d1STOREchange(); }}});
  }

  // ---- Transitions and take ----
  add(Reg::TAKE, h(Reg::TAKE), {{"TTransitionPanel::Zelvan_d1TAKEchange", [tr] { tr->Zelvan_d1TAKEchange(); }}});
  add(Reg::TAKEEVA, h(Reg::TAKEEVA), {{"TTransitionPanel::Zelvan_d1TAKEEVAchange", [tr] { tr->Zelvan_d1TAKEEVAchange(); }}});
  add(Reg::TBARAV, h(Reg::TBARAV), {{"TTransitionPanel::Zelvan_d1TBARAVchange", [tr] { tr->Zelvan_d1TBARAVchange(); }}});
  add(Reg::TAKEAUTO, h(Reg::TAKEAUTO),
      {{"TTransitionPanel::Zelvan_d1TAKEAUTOchange", [tr] { tr->Zelvan_d1TAKEAUTOchange(); }}});
  add(Reg::LFADEM, h(Reg::LFADEM), {{"TTransitionPanel::Zelvan_d1LFADEMchange", [tr] { tr->Zelvan_d1LFADEMchange(); }}});
  add(Reg::LFADEP, h(Reg::LFADEP), {{"TTransitionPanel::Zelvan_d1LFADEPchange", [tr] { tr->Zelvan_d1LFADEPchange(); }}});
  // All six fade colour registers, three per output, run the same handler without an output
  // argument.
  for (int o = 1; o <= 2; ++o)
    for (int reg : {regs(o).BCFRED, regs(o).BCFGREEN, regs(o).BCFBLUE})
      add(reg, h(reg), {{"TTransitionPanel::Zelvan_d1BCFchange", [tr] { tr->Zelvan_d1BCFchange(); }}});
  add(Reg::IFRZM, h(Reg::IFRZM), {{"TTransitionPanel::Zelvan_d1IFRZMchange", [tr] { tr->Zelvan_d1IFRZMchange(); }}});
  add(Reg::IFRZP, h(Reg::IFRZP), {{"TTransitionPanel::Zelvan_d1IFRZPchange", [tr] { tr->Zelvan_d1IFRZPchange(); }}});
  add(Reg::EFFON, h(Reg::EFFON), {{"TTransitionPanel::TBar_EFFONchange", [tr] { tr->TBar_EFFONchange(); }}});

  // ---- Audio ----
  for (int o = 1; o <= 2; ++o) {
    const OutputRegs& r = regs(o);
    const QString arg = QStringLiteral("(%1)").arg(o);
    // The per-output audio object is fetched once here and captured, instead of being looked up on
    // every report.
    TAudioOutput* audio = au->output(o);
    add(r.ACHAN, h(r.ACHAN), {{"TAudioPanel::Zelvan_d1ACHANchange" + arg, [audio] { audio->Zelvan_d1ACHANchange(); }}});
    add(r.AMODE, h(r.AMODE), {{"TAudioPanel::Zelvan_d1AMODEchange" + arg, [audio] { audio->Zelvan_d1AMODEchange(); }}});
    add(r.AMAST, h(r.AMAST), {{"TAudioPanel::Zelvan_d1AMASTchange" + arg, [audio] { audio->Zelvan_d1AMASTchange(); }}});
    add(r.AMUTE, h(r.AMUTE), {{"TAudioPanel::Zelvan_d1AMUTEchange" + arg, [audio] { audio->Zelvan_d1AMUTEchange(); }}});
    add(r.AAUXM, h(r.AAUXM), {{"TAudioPanel::Zelvan_d1AAUXMchange" + arg, [audio] { audio->Zelvan_d1AAUXMchange(); }}});
    add(r.AMONO, h(r.AMONO), {{"TAudioPanel::Zelvan_d1AMONOchange" + arg, [audio] { audio->Zelvan_d1AMONOchange(); }}});
  }

  // ---- Optional video output ----
  for (int o = 1; o <= 2; ++o) {
    TOptionalOutputPanel* op = optional(o);
    const OutputRegs& r = regs(o);
    const QString arg = QStringLiteral("(%1)").arg(o);
    const QString cls = QStringLiteral("TOptionalOutputPanel::");
    add(r.SCANREQ, h(r.SCANREQ),
        {{cls + "Zelvan_d1SCANREQchange" + arg, [op] { op->Zelvan_d1SCANREQchange(); }}});
    add(r.SCANSTA, h(r.SCANSTA),
        {{cls + "no_signal_scanreq_et_sta" + arg, [op] { op->Zelvan_d1SCANSTAchange(); }}});
    add(r.SCANFAM, h(r.SCANFAM),
        {{cls + "Zelvan_d1SCANFAMchange" + arg, [op] { op->Zelvan_d1SCANFAMchange(); }}});
    add(r.SCANFRQ, h(r.SCANFRQ),
        {{cls + "Zelvan_d1SCANFRQchange" + arg, [op] { op->Zelvan_d1SCANFRQchange(); }}});
    add(r.SCANSTD, h(r.SCANSTD),
        {{cls + "Zelvan_d1SCANSTDchange" + arg, [op] { op->Zelvan_d1SCANSTDchange(); }}});
    add(r.SCANOV, h(r.SCANOV), {{cls + "Zelvan_d1SCANOVchange" + arg, [op] { op->Zelvan_d1SCANOVchange(); }}});
    add(r.SCANVCR, h(r.SCANVCR),
        {{cls + "Zelvan_d1SCANVCRchange" + arg, [op] { op->Zelvan_d1SCANVCRchange(); }}});
    add(r.SCANAF, h(r.SCANAF), {{cls + "Zelvan_d1SCANAFchange" + arg, [op] { op->Zelvan_d1SCANAFchange(); }}});
    // Like the image panel, the optional output panel gets the register number so one handler
    // serves all five scan adjustments.
    for (int reg : {r.SCANHPOS, r.SCANVPOS, r.SCANHSIZ, r.SCANVSIZ, r.SCANTRACK})
      add(reg, h(reg), {{cls + "adjustmentReported" + arg, [op, reg] { op->adjustmentReported(reg); }}});
  }

  // After this line add() must not be called, because it would dereference the null router.
  router_ = nullptr;
}

// Returns one entry per add() call, in the order the calls were made, and an empty list before
// addRoutes() has run.
std::vector<int> TSignalPanels::handledRegisters() const {
  std::vector<int> regs;
  regs.reserve(added_.size());
  for (const Added& a : added_) regs.push_back(a.reg);
  return regs;
}

QStringList TSignalPanels::describeRoutes() const {
  QStringList lines;
  for (const Added& a : added_) lines << a.description;
  return lines;
}

// ------------------------------------------------------------ tick

void TSignalPanels::tickFreeze() {
  // A freeze button blinks only while the link reports that output's freeze as on.
  if (ctx_.link->IFRZM()) ctx_.transition->clignotantfreeze_M();
  if (ctx_.link->IFRZP()) ctx_.transition->clignotantfreeze_P();
}

void TSignalPanels::tickInputs() { ctx_.inputRow->tick(); }
void TSignalPanels::tickTake() { ctx_.transition->cligno_take(); }
void TSignalPanels::tickPipSwitches() { ctx_.inputRow->cligno_pippop(); }

// Runs the four steps in their tick order (freeze, inputs, take, PIP switches), the same order as
// the step positions in signal_order.h.
void TSignalPanels::tick() {
  tickFreeze();
  tickInputs();
  tickTake();
  tickPipSwitches();
}

}  // namespace zelvan::signal
