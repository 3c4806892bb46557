/*
 * Builds the optional video output panel of one output: two tabs, SDTV and HDTV, that show and
 * change the same registers for that output. Operator choices go straight to the device with
 * SendRegister. Each report handler reads the register back through val() and updates both sheets.
 * Each picture adjustment register has one TAdjustTriple, shared by the bar and field of both
 * sheets. The reference notices compare the requested reference (SCANREQ) with SCANSTA. They show
 * a warning on a mismatch, and a report on either output rechecks both outputs' panels.
 */
#include "panel/signal/optional_output.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "device/zelvan_d.h"
#include "panel/signal/adjust_triple.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_tables.h"

using namespace zelvan::ui;

namespace zelvan::signal {

namespace {
using Page = TOptionalOutputPanel::Page;

// The names of a control on the SDTV and on the HDTV page, each for Main
// and Preview.
struct PagedName {
  // Control names for the SDTV sheet and for the HDTV sheet.
  TwinName sdtv;
  TwinName hdtv;
  // Picks the page's name pair, then the output's name from it.
  QString of(int output, Page p) const {
    return QString::fromLatin1((p == TOptionalOutputPanel::Sdtv ? sdtv : hdtv).of(output));
  }
};

const TwinName kPageControl = {"PageControl_optional_video_output_M", "PageControl_optional_video_output_P"};
const PagedName kSheet = {{"TabSheet_1er_sortie_video_SDTV", "TabSheet1"}, {"TabSheet_1er_sortie_video_HDTV", "TabSheet2"}};
const PagedName kReference = {{"ComboBox_SCANREQM", "ComboBox_SCANREQP"},
                              {"ComboBox_SCANREQM_1er_hdtv", "ComboBox_SCANREQP_1er_hdtv"}};
const PagedName kReferenceUsed = {{"StaticText_SCANREQM", "StaticText_SCANREQP"},
                                  {"StaticText_SCANREQM_1er_hdtv", "StaticText_SCANREQP_1er_hdtv"}};
const PagedName kFamily = {{"Label_scanfamm", "Label_scanfamp"}, {"Label_scanfamm_1er_hdtv", "Label_scanfamp_1er_hdtv"}};
const PagedName kFrequency = {{"Label_scanfrqm", "Label_scanfrqp"}, {"Label_scanfrqm_1er_hdtv", "Label_scanfrqp_1er_hdtv"}};
const PagedName kStandard = {{"LMDRadioGroup_standard_M", "LMDRadioGroup_standard_P"},
                             {"LMDRadioGroup_standard_M_1er_hdtv", "LMDRadioGroup_standard_P_1er_hdtv"}};
const PagedName kOverscan = {{"LMDRadioGroup_output_under_over_M", "LMDRadioGroup_output_under_over_P"},
                             {"LMDRadioGroup_output_under_over_M_1er_hdtv", "LMDRadioGroup_output_under_over_P_1er_hdtv"}};
const PagedName kStability = {
    {"LMDRadioGroup_input_stability_dvd_VCR_M", "LMDRadioGroup_input_stability_dvd_VCR_P"},
    {"LMDRadioGroup_input_stability_dvd_VCR_M_1er_hdtv", "LMDRadioGroup_input_stability_dvd_VCR_P_1er_hdtv"}};
const PagedName kAntiFlickerBar = {{"ScrollBar_anti_flicker_M", "ScrollBar_anti_flicker_P"},
                                   {"ScrollBar_anti_flicker_M_1er_hdtv", "ScrollBar_anti_flicker_P_1er_hdtv"}};
const PagedName kAntiFlickerField = {{"Edit_anti_flicker_M", "Edit_anti_flicker_P"},
                                     {"Edit_anti_flicker_M_1er_hdtv", "Edit_anti_flicker_P_1er_hdtv"}};
const PagedName kWarning = {{"Label_no_signal_Main", "Label_no_signal_Preview"},
                            {"Label_no_signal_Main_1er_hdtv", "Label_no_signal_Preview_1er_hdtv"}};
const TwinName kTrackBar = {"ScrollBar_SCANTRACKM", "ScrollBar_SCANTRACKP"};
const TwinName kTrackField = {"Edit_SCANTRACKM", "Edit_SCANTRACKP"};

// One row of the position and size grid: its caption, the names of its bar and field on each page,
// and the OutputRegs member that holds its register for this output.
struct AdjustmentRow {
  const char* caption;
  PagedName bar;
  PagedName field;
  // Applied to regs_ with .*, this gives the register number of this output.
  int OutputRegs::*reg;
};

const std::array<AdjustmentRow, TOptionalOutputPanel::AdjustmentCount> kAdjustments = {{
    {"H. pos",
     {{"ScrollBar_SCANHPOSM", "ScrollBar_SCANHPOSP"}, {"ScrollBar_SCANHPOSM_1er_hdtv", "ScrollBar_SCANHPOSP_1er_hdtv"}},
     {{"Edit_SCANHPOSM", "Edit_SCANHPOSP"}, {"Edit_SCANHPOSM_1er_hdtv", "Edit_SCANHPOSP_1er_hdtv"}},
     &OutputRegs::SCANHPOS},
    {"V. pos",
     {{"ScrollBar_SCANVPOSM", "ScrollBar_SCANVPOSP"}, {"ScrollBar_SCANVPOSM_1er_hdtv", "ScrollBar_SCANVPOSP_1er_hdtv"}},
     {{"Edit_SCANVPOSM", "Edit_SCANVPOSP"}, {"Edit_SCANVPOSM_1er_hdtv", "Edit_SCANVPOSP_1er_hdtv"}},
     &OutputRegs::SCANVPOS},
    {"H. size",
     {{"ScrollBar_SCANHSIZM", "ScrollBar_SCANHSIZP"}, {"ScrollBar_SCANHSIZM_1er_hdtv", "ScrollBar_SCANHSIZP_1er_hdtv"}},
     {{"Edit_SCANHSIZM", "Edit_SCANHSIZP"}, {"Edit_SCANHSIZM_1er_hdtv", "Edit_SCANHSIZP_1er_hdtv"}},
     &OutputRegs::SCANHSIZ},
    {"V. size",
     {{"ScrollBar_SCANVSIZM", "ScrollBar_SCANVSIZP"}, {"ScrollBar_SCANVSIZM_1er_hdtv", "ScrollBar_SCANVSIZP_1er_hdtv"}},
     {{"Edit_SCANVSIZM", "Edit_SCANVSIZP"}, {"Edit_SCANVSIZM_1er_hdtv", "Edit_SCANVSIZP_1er_hdtv"}},
     &OutputRegs::SCANVSIZ},
}};

// The picture adjustments: register 0..255 on the bar, started in the
// middle, the field taking any register value 0..255 as typed.
constexpr int kBarMax = 255;
constexpr int kBarStart = 128;
constexpr int kLargeStep = 10;
constexpr int kFieldMax = 255;
// Anti-flicker levels on the bar.
constexpr int kAntiFlickerMax = 7;

// A horizontal bar over 0..max that starts at start and moves by largeStep on a page click.
QScrollBar* makeBar(QWidget* parent, const QString& name, int max, int start, int largeStep) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(name);
  bar->setRange(0, max);
  bar->setValue(start);
  bar->setPageStep(largeStep);
  bar->setMinimumWidth(200);
  return bar;
}

QLineEdit* makeField(QWidget* parent, const QString& name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaximumWidth(60);
  return field;
}
}  // namespace

// regs_ holds this output's register numbers, and every send and read below goes through it.
TOptionalOutputPanel::TOptionalOutputPanel(TSignalContext& ctx, int output, QWidget* page)
    : QObject(page), ctx_(ctx), output_(output), regs_(regs(output)) {
  pages_ = new QTabWidget(page);
  pages_->setObjectName(QString::fromLatin1(kPageControl.of(output_)));
  // Both sheets are built before any tab is added, and SDTV first.
  for (Page p : {Sdtv, Hdtv}) buildSheet(p);
  pages_->addTab(sheets_[Sdtv].sheet, QStringLiteral("SDTV video out"));
  pages_->addTab(sheets_[Hdtv].sheet, QStringLiteral("HDTV video out"));
  addToPage(page, pages_);
}

void TOptionalOutputPanel::buildSheet(Page p) {
  Sheet& s = sheets_[p];
  // Parentless here; addTab below reparents the sheet to the tab widget.
  s.sheet = new QWidget();
  s.sheet->setObjectName(kSheet.of(output_, p));
  auto* rows = new QVBoxLayout(s.sheet);

  // Reference wanted, reference used, and what the reference signal is.
  auto* reference = new QGridLayout();
  rows->addLayout(reference);
  s.reference = new QComboBox(s.sheet);
  s.reference->setObjectName(kReference.of(output_, p));
  s.reference->addItem(QStringLiteral("Internal Rate"));
  // Item index equals the reference number: 0 is the internal rate, n is input n.
  // ComboBox_SCANREQClick sends the index as it is.
  for (int n = 1; n <= 8; ++n) s.reference->addItem(QStringLiteral("Input %1 Rate").arg(n));
  s.reference->setMinimumWidth(150);
  // activated fires only on a user choice, so a report that sets the index does not send it back.
  connect(s.reference, &QComboBox::activated, this, [this](int i) { ComboBox_SCANREQClick(i); });
  reference->addWidget(s.reference, 0, 0);
  s.referenceUsed = new QLabel(s.sheet);
  s.referenceUsed->setObjectName(kReferenceUsed.of(output_, p));
  reference->addWidget(s.referenceUsed, 0, 1);
  s.family = new QLabel(s.sheet);
  s.family->setObjectName(kFamily.of(output_, p));
  reference->addWidget(s.family, 1, 0);
  s.frequency = new QLabel(s.sheet);
  s.frequency->setObjectName(kFrequency.of(output_, p));
  reference->addWidget(s.frequency, 1, 1);

  // Position and size of the picture.
  auto* adjustments = new QGridLayout();
  rows->addLayout(adjustments);
  for (int a = 0; a < AdjustmentCount; ++a) {
    const AdjustmentRow& row = kAdjustments[static_cast<size_t>(a)];
    auto* caption = new QLabel(QString::fromLatin1(row.caption), s.sheet);
    QScrollBar* bar = makeBar(s.sheet, row.bar.of(output_, p), kBarMax, kBarStart, kLargeStep);
    QLineEdit* field = makeField(s.sheet, row.field.of(output_, p));
    adjustments->addWidget(caption, a, 0);
    adjustments->addWidget(bar, a, 1);
    adjustments->addWidget(field, a, 2);
    s.bars[static_cast<size_t>(a)] = bar;
    s.fields[static_cast<size_t>(a)] = field;
    // Both pages are views of one triple per register.
    const int reg = regs_.*row.reg;
    TAdjustTriple*& t = triples_[reg];
    if (!t) t = new TAdjustTriple(ctx_, reg, false, 0, kFieldMax, this);
    t->addView(bar, field);
  }

  // Standard, over/underscan and reference sync stability.
  auto* choices = new QHBoxLayout();
  rows->addLayout(choices);
  s.standard = new TRadioGroup(QStringLiteral("Standard :"),
                               {QStringLiteral("NTSC"), QStringLiteral("PAL"), QStringLiteral("NTSC J (JAPAN)")}, s.sheet);
  s.standard->setObjectName(kStandard.of(output_, p));
  connect(s.standard, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_standardClick(i); });
  s.overscan = new TRadioGroup(QStringLiteral("Output :"), {QStringLiteral("Overscan"), QStringLiteral("Underscan")},
                               s.sheet);
  s.overscan->setObjectName(kOverscan.of(output_, p));
  connect(s.overscan, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_output_under_overClick(i); });
  s.stability = new TRadioGroup(QStringLiteral("Ref. sync. Stability :"),
                                {QStringLiteral("1"), QStringLiteral("2    Color tracking")}, s.sheet);
  s.stability->setObjectName(kStability.of(output_, p));
  connect(s.stability, &TRadioGroup::itemClicked, this,
          [this](int i) { LMDRadioGroup_input_stability_dvd_VCRClick(i); });
  for (TRadioGroup* g : {s.standard, s.overscan, s.stability}) choices->addWidget(g);

  // The manual colour subcarrier adjustment belongs to the SDTV output only;
  // it sits under the stability choice that enables it.
  if (p == Sdtv) {
    auto* track = new QHBoxLayout();
    rows->addLayout(track);
    // The track bar and field have one name per output, since they exist only on the SDTV sheet.
    trackBar_ = makeBar(s.sheet, QString::fromLatin1(kTrackBar.of(output_)), kBarMax, kBarStart, kLargeStep);
    trackField_ = makeField(s.sheet, QString::fromLatin1(kTrackField.of(output_)));
    track->addStretch(1);
    track->addWidget(trackBar_);
    track->addWidget(trackField_);
    // Made once per panel, because only the SDTV sheet reaches this branch.
    auto* t = new TAdjustTriple(ctx_, regs_.SCANTRACK, false, 0, kFieldMax, this);
    t->addView(trackBar_, trackField_);
    triples_[regs_.SCANTRACK] = t;
  }

  // Anti-flicker: the bar offers the levels 0..7 and sends at once (it keeps
  // no dragging mark: a report always moves it); the field takes 0..255.
  auto* flicker = new QHBoxLayout();
  rows->addLayout(flicker);
  flicker->addWidget(new QLabel(QStringLiteral("Anti Flicker :"), s.sheet));
  // The anti-flicker bar covers 0..7, starts at 0 and moves one level per page click.
  s.antiFlickerBar = makeBar(s.sheet, kAntiFlickerBar.of(output_, p), kAntiFlickerMax, 0, 1);
  s.antiFlickerField = makeField(s.sheet, kAntiFlickerField.of(output_, p));
  flicker->addWidget(s.antiFlickerBar);
  flicker->addWidget(s.antiFlickerField);
  flicker->addStretch(1);
  // Every scroll position is sent at once through ScrollBar_anti_flickerScroll.
  onScroll(s.antiFlickerBar, this, [this](QScrollBar*, TScrollCode, int pos) { ScrollBar_anti_flickerScroll(pos); });
  TAdjustTriple*& af = triples_[regs_.SCANAF];
  if (!af) af = new TAdjustTriple(ctx_, regs_.SCANAF, false, 0, kFieldMax, this);
  // The triple gets only the field; Zelvan_d1SCANAFchange moves the bars itself with showOnBar.
  af->addView(nullptr, s.antiFlickerField);

  s.warning = new QLabel(s.sheet);
  s.warning->setObjectName(kWarning.of(output_, p));
  setCaptionColor(s.warning, colorRed());
  // Hidden until a reference mismatch is found.
  s.warning->hide();
  rows->addWidget(s.warning);
  rows->addStretch(1);
}

uint32_t TOptionalOutputPanel::val(int reg) const { return ctx_.link->registerValue(reg); }

TAdjustTriple* TOptionalOutputPanel::triple(int reg) const {
  const auto it = triples_.find(reg);
  return it == triples_.end() ? nullptr : it->second;
}

// ------------------------------------------------------------ operator

void TOptionalOutputPanel::ComboBox_SCANREQClick(int position) {
  // No selection (-1) sends nothing.
  if (position < 0) return;
  ctx_.link->SendRegister(regs_.SCANREQ, static_cast<uint32_t>(position));
}

void TOptionalOutputPanel::ScrollBar_anti_flickerScroll(int position) {
  // A negative position is sent as 0.
  ctx_.link->SendRegister(regs_.SCANAF, static_cast<uint32_t>(std::max(position, 0)));
}

void TOptionalOutputPanel::LMDRadioGroup_standardClick(int position) {
  if (position < 0) return;
  ctx_.link->SendRegister(regs_.SCANSTD, static_cast<uint32_t>(position));
}

void TOptionalOutputPanel::LMDRadioGroup_output_under_overClick(int position) {
  if (position < 0) return;
  // Item 0 is "Overscan", which the device holds as true.
  ctx_.link->SendRegister(regs_.SCANOV, position == 0 ? 1u : 0u);
}

void TOptionalOutputPanel::LMDRadioGroup_input_stability_dvd_VCRClick(int position) {
  if (position < 0) return;
  ctx_.link->SendRegister(regs_.SCANVCR, static_cast<uint32_t>(position));
}

// ------------------------------------------------------------ reports

void TOptionalOutputPanel::Zelvan_d1SCANREQchange() {
  // The blocker keeps the index change from acting as a user choice. A reference beyond the list,
  // e.g. 9 with nine items, clears the selection.
  const uint32_t req = val(regs_.SCANREQ);
  for (const Sheet& s : sheets_) {
    const QSignalBlocker block(s.reference);
    s.reference->setCurrentIndex(req < static_cast<uint32_t>(s.reference->count()) ? static_cast<int>(req) : -1);
  }
  // A new request can change the warning and the reference names on both outputs.
  referenceNotices();
}

void TOptionalOutputPanel::Zelvan_d1SCANFAMchange() {
  // A family beyond the table names nothing.
  const QString name = familyLongName(val(regs_.SCANFAM));
  for (const Sheet& s : sheets_) s.family->setText(name);
}

void TOptionalOutputPanel::Zelvan_d1SCANFRQchange() {
  // Hundredths of a hertz.
  const QString text = formatGeneral(val(regs_.SCANFRQ) / 100.0, 4) + QStringLiteral(" Hz");
  for (const Sheet& s : sheets_) s.frequency->setText(text);
}

void TOptionalOutputPanel::Zelvan_d1SCANSTDchange() {
  const uint32_t v = val(regs_.SCANSTD);
  // Only a group that has the reported position selects it.
  for (const Sheet& s : sheets_)
    if (v < static_cast<uint32_t>(s.standard->count())) s.standard->setItemIndex(static_cast<int>(v));
}

void TOptionalOutputPanel::Zelvan_d1SCANOVchange() {
  // Any nonzero value selects item 0, "Overscan".
  const int item = val(regs_.SCANOV) ? 0 : 1;
  for (const Sheet& s : sheets_) s.overscan->setItemIndex(item);
}

void TOptionalOutputPanel::Zelvan_d1SCANVCRchange() {
  const bool vcr = val(regs_.SCANVCR) != 0;
  // Any nonzero value selects item 1, colour tracking.
  for (const Sheet& s : sheets_) s.stability->setItemIndex(vcr ? 1 : 0);
  // The colour subcarrier is adjusted by hand only while colour tracking is on.
  trackBar_->setEnabled(vcr);
  trackField_->setEnabled(vcr);
}

void TOptionalOutputPanel::Zelvan_d1SCANAFchange() {
  const uint32_t v = val(regs_.SCANAF);
  for (const Sheet& s : sheets_) showOnBar(s.antiFlickerBar, v);
  // The triple's Changed updates the fields from the register.
  if (TAdjustTriple* t = triple(regs_.SCANAF)) t->Changed();
}

// A register with no triple in this panel is ignored.
void TOptionalOutputPanel::adjustmentReported(int reg) {
  if (TAdjustTriple* t = triple(reg)) t->Changed();
}

// ------------------------------------------------------------ routines

QString TOptionalOutputPanel::referenceName(uint32_t reference) const {
  // Reference 0 is the internal rate. References 1..8 take the input row's caption. Anything above
  // 8, or a missing input row, gives an empty name.
  if (reference == 0) return QStringLiteral("Internal Rate");
  if (reference > 8 || !ctx_.inputRow) return {};
  return ctx_.inputRow->inputCaption(static_cast<int>(reference));
}

void TOptionalOutputPanel::no_signal_scanreq_et_sta() {
  const uint32_t req = val(regs_.SCANREQ);
  const uint32_t sta = val(regs_.SCANSTA);
  // The warning shows only while the requested reference differs from SCANSTA.
  if (req == sta) {
    for (const Sheet& s : sheets_) s.warning->hide();
  } else {
    // Two blanks before "in", as in the other reference notices.
    const QString text = QStringLiteral("No signal or uncompatible  in ") + referenceName(req);
    for (const Sheet& s : sheets_) {
      s.warning->setText(text);
      s.warning->show();
    }
    // Each mismatch found restarts the host's no-signal countdown.
    ctx_.host->restartNoSignalCountdown();
  }
  // The reference in use is shown from SCANSTA whether or not the two match.
  const QString used = referenceName(sta);
  for (const Sheet& s : sheets_) s.referenceUsed->setText(used);
}

void TOptionalOutputPanel::referenceNotices() {
  bool ownDone = false;
  // Each panel the context holds is checked once, and ownDone records whether this panel was among
  // them.
  for (TOptionalOutputPanel* panel : {ctx_.optionalM, ctx_.optionalP}) {
    if (!panel) continue;
    panel->no_signal_scanreq_et_sta();
    ownDone = ownDone || panel == this;
  }
  // A panel outside the context's pair (none is built so) still shows its own.
  if (!ownDone) no_signal_scanreq_et_sta();
}

// Only the SDTV sheet's warning is hidden; the HDTV warning stays as it is.
void TOptionalOutputPanel::hideCountdownWarnings() { sheets_[Sdtv].warning->hide(); }

void TOptionalOutputPanel::renameInputs() {
  for (const Sheet& s : sheets_) {
    const QSignalBlocker block(s.reference);
    // Items 1..8 take the inputs' current names and item 0 keeps "Internal Rate"; the count bound
    // skips items the list lacks.
    for (int n = 1; n <= 8 && n < s.reference->count(); ++n)
      s.reference->setItemText(n, referenceName(static_cast<uint32_t>(n)) + QStringLiteral(" Rate"));
  }
}

}  // namespace zelvan::signal
