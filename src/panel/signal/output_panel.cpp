/*
 * Builds and drives the output settings page: the Main output's format, rate and reference group,
 * the sync, test-pattern and screen-shape radio groups, and a second group for output 2. That
 * group is placed in output2Parent or, without one, in a hidden holder. Format and rate handling
 * is left to two TOutputFormatSide objects, one per output. This object sends the reference, sync,
 * pattern and screen registers from the operator's clicks and redraws the controls and the status
 * grid from each report. Reports of the wanted or used reference recompute both outputs' warnings
 * in Difference_entre_REFREQ_et_REFSTA, and Gestion_ComboBox_freq enables each output's rate lists
 * only while its wanted reference is 0.
 */
#include "panel/signal/output_panel.h"

#include "device/twins.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "device/zelvan_d.h"
#include "panel/signal/image_panel.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "panel/signal/output_format.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_tables.h"
#include "widgets/tsmallcombo.h"

using namespace zelvan::ui;

namespace zelvan::signal {

namespace {
// The full rate list and the shortcut list on top of it, at the same place.
QWidget* stackRates(QWidget* parent, TOutputFormatSide* side) {
  auto* holder = new QWidget(parent);
  // The size is fixed so both lists, set to the same geometry, fill the holder exactly.
  holder->setFixedSize(150, 24);
  side->ComboBox_freq()->setParent(holder);
  side->ComboBox_freq_RACCOURCI()->setParent(holder);
  side->ComboBox_freq()->setGeometry(0, 0, 150, 24);
  side->ComboBox_freq_RACCOURCI()->setGeometry(0, 0, 150, 24);
  // Raised so the shortcut list lies on top and takes the clicks; for output 2 the full list
  // beneath is also hidden by its side.
  side->ComboBox_freq_RACCOURCI()->raise();
  return holder;
}

// The page's box layout (a vertical one is made when the page has none);
// nullptr when the page is laid out otherwise.
QBoxLayout* pageRows(QWidget* page) {
  // The new layout parents itself to the page, so no pointer needs keeping.
  if (!page->layout()) new QVBoxLayout(page);
  // A grid or other non-box layout gives nullptr, and the callers then fall back to addToPage.
  return qobject_cast<QBoxLayout*>(page->layout());
}

QLabel* warningLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  setCaptionColor(l, colorRed());
  // Stays hidden until a wanted and a used reference disagree.
  l->hide();
  return l;
}
}  // namespace

TOutputPanel::TOutputPanel(TSignalContext& ctx, QWidget* outputPage, QWidget* output2Parent)
    : QObject(outputPage), ctx_(ctx) {
  // One menu serves both reference lists; item n stands for reference code n (0 Internal Rate,
  // 1..8 the inputs), so a list's item index is sent as it is.
  outputRateMenu_ = new QMenu(outputPage);
  outputRateMenu_->setObjectName(QStringLiteral("PopupMenu_OUTPUT_RATE"));
  outputRateMenu_->addAction(QStringLiteral("Internal Rate"));
  for (int n = 1; n <= 8; ++n) outputRateMenu_->addAction(QStringLiteral("Input %1 Rate").arg(n));

  // ---- Main (output 1) ----
  outputGroup_ = new QGroupBox(QStringLiteral("Output"), outputPage);
  outputGroup_->setObjectName(QStringLiteral("GroupBox_Output"));
  // Rows: 0 format, 1 frame rate, 2 wanted and used reference, 3 the warning across all three
  // columns.
  auto* grid = new QGridLayout(outputGroup_);
  main_ = new TOutputFormatSide(ctx_, 1, outputGroup_);
  formatCaption_ = new QLabel(QStringLiteral("Output format:"), outputGroup_);
  formatCaption_->setObjectName(QStringLiteral("Label_Output_format"));
  grid->addWidget(formatCaption_, 0, 0);
  main_->ComboBox_follow()->setMinimumSize(170, 21);
  grid->addWidget(main_->ComboBox_follow(), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Frame freq:"), outputGroup_), 1, 0);
  grid->addWidget(stackRates(outputGroup_, main_), 1, 1);
  rateCaption_ = new QLabel(QStringLiteral("Output Rate:"), outputGroup_);
  rateCaption_->setObjectName(QStringLiteral("Label_Output_rate"));
  grid->addWidget(rateCaption_, 2, 0);
  refMain_ = new TSmallCombo(outputGroup_);
  refMain_->setObjectName(QStringLiteral("reference_trame_voulue"));
  refMain_->SetPopUpMenu(outputRateMenu_);
  connect(refMain_, &TSmallCombo::clicked, this, [this] { reference_trame_voulueClick(); });
  grid->addWidget(refMain_, 2, 1);
  refStateMain_ = new QLabel(outputGroup_);
  refStateMain_->setObjectName(QStringLiteral("StaticText_REFREQM"));
  grid->addWidget(refStateMain_, 2, 2);
  noSignalMain_ = warningLabel(outputGroup_, "RefreqM_Label_no_signal_Main_refreq");
  grid->addWidget(noSignalMain_, 3, 0, 1, 3);
  // The format and rate group shares the first row with the tally group
  // (added by the tally panel), so the whole tab fits the page.
  QBoxLayout* rows = pageRows(outputPage);
  if (rows) {
    formatRow_ = new QHBoxLayout;
    rows->addLayout(formatRow_);
    // Stretch 3 for this group against whatever else is added to the row.
    formatRow_->addWidget(outputGroup_, 3);
  } else {
    addToPage(outputPage, outputGroup_);
  }

  auto* radios = new QWidget(outputPage);
  radios->setObjectName(QStringLiteral("Panel_output_radios"));
  // Sync and screen shape on the first row, the two test-pattern groups
  // (two columns each) on the second.
  auto* radioRows = new QVBoxLayout(radios);
  radioRows->setContentsMargins(0, 0, 0, 0);
  auto* radioRow = new QHBoxLayout;
  auto* patternRow = new QHBoxLayout;
  radioRows->addLayout(radioRow);
  radioRows->addLayout(patternRow);
  const QStringList syncItems = {QStringLiteral("H && V"), QStringLiteral("Comp"), QStringLiteral("SOG")};
  syncMain_ = new TRadioGroup(QStringLiteral("Main:"), syncItems, radios);
  syncMain_->setObjectName(QStringLiteral("LMDRadioGroup_osyn_Main"));
  syncPreview_ = new TRadioGroup(QStringLiteral("Preview:"), syncItems, radios);
  syncPreview_->setObjectName(QStringLiteral("LMDRadioGroup_osyn_Preview"));
  const QStringList patternItems = {QStringLiteral("OFF"),
                                    QStringLiteral("Centering"),
                                    QStringLiteral("Vertical color bar"),
                                    QStringLiteral("Vertical grey scale"),
                                    QStringLiteral("Horizontal grey scale"),
                                    QStringLiteral("Grid"),
                                    QStringLiteral("Burst"),
                                    QStringLiteral("Covering")};
  // Items in vertical order over two columns; a clicked position is later translated through
  // kTestPatternCodes.
  patternMain_ = new TRadioGroup(QStringLiteral("Main:"), patternItems, radios, Qt::Vertical, 2);
  patternMain_->setObjectName(QStringLiteral("LMDRadioGroup_test_pattern_Main"));
  patternPreview_ = new TRadioGroup(QStringLiteral("Preview:"), patternItems, radios, Qt::Vertical, 2);
  patternPreview_->setObjectName(QStringLiteral("LMDRadioGroup_test_pattern_Preview"));
  // Clicks on this group send only output 1's screen register; output 2 has its own group in the
  // output 2 box.
  screenMain_ = new TRadioGroup(QStringLiteral("Main && Preview"), {QStringLiteral("4/3"), QStringLiteral("16/9")}, radios);
  screenMain_->setObjectName(QStringLiteral("LMDRadioGroup_typeofscreen"));
  for (TRadioGroup* g : {syncMain_, syncPreview_, screenMain_}) radioRow->addWidget(g);
  for (TRadioGroup* g : {patternMain_, patternPreview_}) patternRow->addWidget(g);
  connect(syncMain_, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_osynClick(1, i); });
  connect(syncPreview_, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_osynClick(2, i); });
  connect(patternMain_, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_test_patternClick(1, i); });
  connect(patternPreview_, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_test_patternClick(2, i); });
  connect(screenMain_, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_typeofscreenClick(1, i); });
  if (rows)
    rows->addWidget(radios);
  else
    addToPage(outputPage, radios);

  // ---- Output 2 group (Matrix settings window) ----
  QWidget* host2 = output2Parent;
  // Without a host window the group still needs a parent; a hidden holder on the page keeps it out
  // of sight.
  if (!host2) {
    host2 = new QWidget(outputPage);
    host2->setObjectName(QStringLiteral("Holder_output2"));
    host2->hide();
  }
  output2Group_ = new QGroupBox(QStringLiteral("Output 2"), host2);
  output2Group_->setObjectName(QStringLiteral("GroupBox_Output2"));
  auto* grid2 = new QGridLayout(output2Group_);
  preview_ = new TOutputFormatSide(ctx_, 2, output2Group_);
  format2Caption_ = new QLabel(QStringLiteral("Output 2 format:"), output2Group_);
  format2Caption_->setObjectName(QStringLiteral("Label_Output2_format"));
  grid2->addWidget(format2Caption_, 0, 0);
  preview_->ComboBox_follow()->setMinimumSize(170, 21);
  grid2->addWidget(preview_->ComboBox_follow(), 0, 1);
  grid2->addWidget(new QLabel(QStringLiteral("Frame freq:"), output2Group_), 1, 0);
  grid2->addWidget(stackRates(output2Group_, preview_), 1, 1);
  rate2Caption_ = new QLabel(QStringLiteral("Output 2 Rate:"), output2Group_);
  rate2Caption_->setObjectName(QStringLiteral("Label_Output2_rate"));
  grid2->addWidget(rate2Caption_, 2, 0);
  refPreview_ = new TSmallCombo(output2Group_);
  refPreview_->setObjectName(QStringLiteral("reference_trame_Preview_voulue"));
  refPreview_->SetPopUpMenu(outputRateMenu_);
  connect(refPreview_, &TSmallCombo::clicked, this, [this] { reference_trame_Preview_voulueClick(); });
  grid2->addWidget(refPreview_, 2, 1);
  refStatePreview_ = new QLabel(output2Group_);
  refStatePreview_->setObjectName(QStringLiteral("StaticText_REFREQP"));
  grid2->addWidget(refStatePreview_, 2, 2);
  noSignalPreview_ = warningLabel(output2Group_, "RefreqP_Label_no_signal_Preview_refreq");
  grid2->addWidget(noSignalPreview_, 3, 0, 1, 3);
  screenPreview_ = new TRadioGroup(QStringLiteral("Output 2:"), {QStringLiteral("4/3"), QStringLiteral("16/9")},
                                   output2Group_);
  screenPreview_->setObjectName(QStringLiteral("LMDRadioGroup_typeofscreen_preview"));
  connect(screenPreview_, &TRadioGroup::itemClicked, this, [this](int i) { LMDRadioGroup_typeofscreenClick(2, i); });
  // Row 4 holds output 2's own screen-shape group.
  grid2->addWidget(screenPreview_, 4, 0, 1, 3);
  // On a host without a layout the group is parented but not laid out.
  if (host2->layout()) host2->layout()->addWidget(output2Group_);
}

// The value the link holds for the register; every report handler reads through this.
uint32_t TOutputPanel::val(int reg) const { return ctx_.link->registerValue(reg); }

// ------------------------------------------------------------ operator

void TOutputPanel::reference_trame_voulueClick() {
  const int pos = refMain_->ItemIndex();
  // An empty selection (-1) sends nothing.
  if (pos >= 0) ctx_.link->setREFREQM(static_cast<uint32_t>(pos));
}

void TOutputPanel::reference_trame_Preview_voulueClick() {
  const int pos = refPreview_->ItemIndex();
  if (pos >= 0) ctx_.link->setREFREQP(static_cast<uint32_t>(pos));
}

void TOutputPanel::LMDRadioGroup_osynClick(int output, int position) {
  if (position < 0) return;
  // Positions 0..2 go out unchanged as the sync code.
  ctx_.link->SendRegister(regs(output).OSYNC, static_cast<uint32_t>(position));
}

void TOutputPanel::LMDRadioGroup_test_patternClick(int output, int position) {
  // Positions follow the laid-out order; the device code comes from kTestPatternCodes, and a
  // position beyond that table sends nothing.
  if (position < 0 || position >= static_cast<int>(kTestPatternCodes.size())) return;
  ctx_.link->SendRegister(regs(output).OPAT,
                          static_cast<uint32_t>(kTestPatternCodes[static_cast<size_t>(position)]));
}

void TOutputPanel::LMDRadioGroup_typeofscreenClick(int output, int position) {
  if (position < 0) return;
  // The item order gives 0 = 4/3 and 1 = 16/9.
  ctx_.link->SendRegister(regs(output).OSCREEN, static_cast<uint32_t>(position));
}

// ------------------------------------------------------------ reports

void TOutputPanel::Zelvan_d1OFMTchange(int output) { side(output)->formatReported(true); }

void TOutputPanel::Zelvan_d1REFREQchange(int output) {
  const uint32_t v = val(regs(output).REFREQ);
  TSmallCombo* list = output == 1 ? refMain_ : refPreview_;
  // 0..8 selects the matching menu item; 9, 10 and above clear the selection, although
  // referenceName still names 9 and 10.
  list->SetItemIndex(v <= 8 ? static_cast<int>(v) : -1);
  // The warnings and then the rate lists' enabling both depend on the new wanted reference.
  Difference_entre_REFREQ_et_REFSTA();
  Gestion_ComboBox_freq();
}

void TOutputPanel::Zelvan_d1REFSTAchange(int output) {
  // The status grid first, then the format side redrawn without the device flag, so its marks are
  // redone only on a format change.
  input_ref(output);
  ctx_.afichoupalmenimag();
  side(output)->formatReported(false);
  // The keying peer, when present, refreshes its logo format rows for this output.
  if (TKeyingPeer* keying = ctx_.peers.keying) keying->refreshLogoFormatRows(output);
  Difference_entre_REFREQ_et_REFSTA();
}

void TOutputPanel::Zelvan_d1OSYNCchange(int output) {
  const uint32_t v = val(regs(output).OSYNC);
  // 0..2 selects an item and anything else clears the selection; the grid cell is written only for
  // a known code and otherwise keeps its last text.
  LMDRadioGroup_osyn(output)->setItemIndex(v <= 2 ? static_cast<int>(v) : -1);
  static const char* const kTexts[] = {"H & V", "Composite TTL", "SOG"};
  if (v <= 2) setCell(ctx_.grid(output), 15, 1, QString::fromLatin1(kTexts[v]));
}

void TOutputPanel::Zelvan_d1OPATchange(int output) {
  const uint32_t v = val(regs(output).OPAT);
  TRadioGroup* g = LMDRadioGroup_test_pattern(output);
  // Guarded by the group's item count; testPatternPosition turns the reported code into a
  // position.
  if (static_cast<int64_t>(g->count()) >= static_cast<int64_t>(v)) g->setItemIndex(testPatternPosition(v));
  ctx_.host->reapplyModelLayout();
  // Only output 1's pattern drives the soft-edge peer's covering button: pressed for code 5,
  // released for any other.
  if (output == 1)
    if (TSoftEdgePeer* softEdge = ctx_.peers.softEdge) softEdge->setCoveringPatternPressed(v == 5);
}

void TOutputPanel::Zelvan_d1OSCREENchange(int output) {
  const uint32_t v = val(regs(output).OSCREEN);
  (output == 1 ? screenMain_ : screenPreview_)->setItemIndex(v <= 1 ? static_cast<int>(v) : -1);
}

// ------------------------------------------------------------ routines

QString TOutputPanel::referenceName(uint32_t reference) const {
  if (reference == 0) return QStringLiteral("Internal Rate");
  // 9 and 10 stand for the seamless-mode reference inputs 1 and 8.
  const int input = reference <= 8 ? static_cast<int>(reference) : reference == 9 ? 1 : reference == 10 ? 8 : -1;
  // Codes beyond 10, or a context without an input row, give an empty name.
  if (input < 0 || !ctx_.inputRow) return {};
  return ctx_.inputRow->inputCaption(input);
}

void TOutputPanel::input_ref(int output) {
  QTableWidget* g = ctx_.grid(output);
  const uint32_t sta = val(regs(output).REFSTA);
  const QList<QAction*> items = outputRateMenu_->actions();
  // Same mapping as referenceName, but into the menu's captions; for example, 9 shows item 1,
  // "Input 1 Rate".
  const int item = sta <= 8 ? static_cast<int>(sta) : sta == 9 ? 1 : sta == 10 ? 8 : -1;
  setCell(g, 7, 0, item >= 0 && item < items.size() ? items[item]->text() : QString());
  // REFFRQ counts hundredths of a hertz, so a value of 5994 gives 59.94.
  const double hz = val(regs(output).REFFRQ) / 100.0;
  const QString freq = formatGeneral(hz, 4) + QStringLiteral(" Hz");
  setCell(g, 14, 1, freq);
  // Row 8 names the family and rate of an input reference; for Internal Rate (0) both cells are
  // emptied.
  if (sta != 0) {
    setCell(g, 8, 0, familyShortName(val(regs(output).REFFAM)));
    setCell(g, 8, 1, freq);
  } else {
    setCell(g, 8, 0, QString());
    setCell(g, 8, 1, QString());
  }
}

void TOutputPanel::Difference_entre_REFREQ_et_REFSTA() {
  const uint32_t reqM = ctx_.link->REFREQM();
  const uint32_t staM = ctx_.link->REFSTAM();
  const uint32_t reqP = ctx_.link->REFREQP();
  const uint32_t staP = ctx_.link->REFSTAP();
  // The used reference is named for both outputs whether or not it agrees with the wanted one.
  refStateMain_->setText(referenceName(staM));
  refStatePreview_->setText(referenceName(staP));
  // Equal codes hide the warning. A mismatch shows it with the wanted reference's name and
  // restarts the shared countdown: wanted 3 with used 0 gives a text ending in input 3's caption.
  if (reqM == staM) {
    noSignalMain_->hide();
  } else {
    noSignalMain_->setText(QStringLiteral("No signal or uncompatible  on ") + referenceName(reqM));
    noSignalMain_->show();
    ctx_.host->restartNoSignalCountdown();
  }
  // Each output is checked on its own, so one report can show or hide both warnings.
  if (reqP == staP) {
    noSignalPreview_->hide();
  } else {
    noSignalPreview_->setText(QStringLiteral("No signal or uncompatible  on ") + referenceName(reqP));
    noSignalPreview_->show();
    ctx_.host->restartNoSignalCountdown();
  }
}

void TOutputPanel::Gestion_ComboBox_freq() {
  // Only Internal Rate (0) as the wanted reference leaves an output's full and shortcut rate lists
  // enabled, for each output separately.
  main_->setRateListsEnabled(ctx_.link->REFREQM() == 0);
  preview_->setRateListsEnabled(ctx_.link->REFREQP() == 0);
}

}  // namespace zelvan::signal
