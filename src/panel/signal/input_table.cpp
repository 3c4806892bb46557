/*
 * Builds the Input tab as a row of seven group boxes, each holding one control per input 1..8, and
 * keeps the input settings table up to date. An operator change first selects the input with
 * setPCHAN and then sends that one setting to the device. A device report (a Zelvan_d1...change
 * handler) stores the reported value in ctx_.table at index ctx_.pchan(). It then calls
 * Tableau_input with that column's character. Tableau_input redraws the matching controls here, in
 * the input row, in the Matrix controls and in the audio panel. Channel 0 stands for all inputs
 * and is spread to entries 1..8.
 */
#include "panel/signal/input_table.h"

#include <QAbstractButton>
#include <algorithm>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include "device/zelvan_d.h"
#include "panel/signal/audio_panel.h"
#include "panel/signal/input_row.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_tables.h"
#include "widgets/tsmallcombo.h"

using namespace zelvan::ui;

namespace zelvan::signal {

// A null page is ignored; a page without a layout gets a vertical one first.
void addToPage(QWidget* page, QWidget* w) {
  if (!page) return;
  if (!page->layout()) new QVBoxLayout(page);
  page->layout()->addWidget(w);
}

namespace {
// QMenu reads '&' as a shortcut marker, so each '&' is doubled to show it literally.
QString menuCaption(const char* text) {
  QString s = QString::fromLatin1(text);
  s.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return s;
}

// The width a compact list needs to show the longest of `texts` whole: the
// text, its edit field's frame and margins, and the arrow button (a square
// of the height minus 4 with a single border).
template <size_t N>
int widthForTexts(const TSmallCombo* combo, const std::array<const char*, N>& texts) {
  const QLineEdit* edit = combo->Edit();
  const QFontMetrics fm(combo->Font());
  int text = 0;
  for (const char* t : texts) text = std::max(text, fm.horizontalAdvance(QString::fromLatin1(t)));
  QStyleOptionFrame opt;
  opt.initFrom(edit);
  // The 200-pixel probe width only serves to measure what the style's frame takes away from the
  // contents rectangle.
  opt.rect = QRect(0, 0, 200, combo->height());
  opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
  const int frame = opt.rect.width() - edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).width();
  const int editMargins = 2 * 2;  // QLineEdit's own margin on each side
  const int button = combo->height() - 4;
  // For example a 150-pixel text, a 4-pixel frame and a height of 21 give 150 + 4 + 4 + 17 + 1 =
  // 176.
  return text + frame + editMargins + button + 1;
}
}  // namespace

TInputTable::TInputTable(TSignalContext& ctx, QWidget* inputPage) : QObject(inputPage), ctx_(ctx) {
  auto* panel = new QWidget(inputPage);
  panel->setObjectName(QStringLiteral("Panel_input_settings"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(4, 4, 4, 4);

  signalTypeMenu_ = new QMenu(panel);
  signalTypeMenu_->setObjectName(QStringLiteral("PopupMenu_SIGNAL_TYPE"));
  // Menu position i is the list's ItemIndex later, and it picks entry i of kSignalTypeCodes in the
  // handler.
  for (int i = 0; i < kSignalTypeCount; ++i) {
    QAction* a = signalTypeMenu_->addAction(menuCaption(kSignalTypeTexts[static_cast<size_t>(i)]));
    a->setObjectName(QString::fromLatin1(kSignalTypeItemNames[static_cast<size_t>(i)]));
  }
  standardMenu_ = new QMenu(panel);
  standardMenu_->setObjectName(QStringLiteral("PopupMenu_STANDARD"));
  for (int i = 0; i < kStandardCount; ++i) standardMenu_->addAction(menuCaption(kStandardTexts[static_cast<size_t>(i)]));

  // The order must match the Column enum: groups_ is indexed by it, and the loop below fills
  // cols[0]..cols[6] by fixed index.
  const std::array<std::pair<const char*, const char*>, ColumnCount> groups = {{
      {"GroupBox_Used", "Used"},
      {"GroupBox_Signal_Type", "Signal Type"},
      {"GroupBox_Standard", "Standard"},
      {"GroupBox_VCR", "VCR"},
      {"GroupBox_H_sync_load", "H. sync load"},
      {"GroupBox_Vertical_input_switching", "Synchronized"},
      {"GroupBox_Extend", "Extend"},
  }};
  // Each group's vertical layout; each receives the eight controls of its column below, one per
  // input.
  std::array<QVBoxLayout*, ColumnCount> cols{};
  for (size_t g = 0; g < groups.size(); ++g) {
    auto* box = new QGroupBox(QString::fromLatin1(groups[g].second), panel);
    box->setObjectName(QString::fromLatin1(groups[g].first));
    cols[g] = new QVBoxLayout(box);
    cols[g]->setSpacing(2);
    cols[g]->setContentsMargins(4, 2, 4, 2);
    if (g == Extend) {
      // Extend stays when the other six move: it has a slot of its own.
      auto* own = new QHBoxLayout;
      own->setContentsMargins(0, 0, 0, 0);
      row->addLayout(own);
      own->addWidget(box);
    } else {
      row->addWidget(box);
    }
    groups_[g] = box;
  }

  // One row per input: each control lands in its group's column at row n, so each group lists
  // inputs 1..8 top to bottom.
  for (int n = 1; n <= 8; ++n) {
    const size_t i = idx(n);
    auto* used = new QCheckBox(QStringLiteral("Input%1").arg(n), groups_[0]);
    used->setObjectName(QStringLiteral("Label_input_%1").arg(n));
    used->setProperty("Tag", n);
    // Each lambda captures n, so the shared handler knows which input was clicked.
    connect(used, &QCheckBox::clicked, this, [this, n] { Label_Switcher_input_MouseUp(n); });
    cols[0]->addWidget(used);
    used_[i] = used;

    auto* type = new TSmallCombo(groups_[1]);
    type->setObjectName(QStringLiteral("ComboBox_signaltype%1").arg(n));
    type->setProperty("Tag", n);
    type->SetPopUpMenu(signalTypeMenu_);
    connect(type, &TSmallCombo::clicked, this, [this, n] { ComboBox_Switcher_signaltypeClick(n); });
    // At least 170 pixels wide, or wider if the longest signal type text needs it, and 21 high.
    type->setMinimumSize(std::max(170, widthForTexts(type, kSignalTypeTexts)), 21);
    // A taller list would have a wider arrow button and less room for text.
    type->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    cols[1]->addWidget(type);
    types_[i] = type;

    auto* stdList = new TSmallCombo(groups_[2]);
    stdList->setObjectName(QStringLiteral("ComboBox_standard%1").arg(n));
    stdList->setProperty("Tag", n);
    stdList->SetPopUpMenu(standardMenu_);
    connect(stdList, &TSmallCombo::clicked, this, [this, n] { ComboBox_Switcher_standard_Click(n); });
    stdList->setMinimumSize(std::max(170, widthForTexts(stdList, kStandardTexts)), 21);
    stdList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    cols[2]->addWidget(stdList);
    standards_[i] = stdList;

    auto* vcr = new QCheckBox(groups_[3]);
    vcr->setObjectName(QStringLiteral("CheckBox_PProc_pchan_%1").arg(n));
    vcr->setProperty("Tag", n);
    connect(vcr, &QCheckBox::clicked, this, [this, n] { CheckBox_Switcher_PProc_pchan_MouseUp(n); });
    cols[3]->addWidget(vcr);
    vcr_[i] = vcr;

    // Item 0 is "Hi-Z" and item 1 "75 Ohms"; the handler sends PLOAD true only for item 1.
    auto* hiz = new TRadioGroup(QString(), {QStringLiteral("Hi-Z"), QStringLiteral("75 Ohms")}, groups_[4],
                                Qt::Horizontal);
    hiz->setObjectName(QStringLiteral("LMDRadioButton_HiZ%1").arg(n));
    hiz->setProperty("Tag", n);
    hiz->setFlat(true);
    connect(hiz, &TRadioGroup::itemClicked, this, [this, n] { LMDRadioButton_Switcher_HiZChange(n); });
    cols[4]->addWidget(hiz);
    hiz_[i] = hiz;

    auto* sync = new QCheckBox(QStringLiteral("Input%1").arg(n), groups_[5]);
    sync->setObjectName(QStringLiteral("CheckBox_Input%1").arg(n));
    sync->setProperty("Tag", n);
    connect(sync, &QCheckBox::clicked, this, [this, n] { CheckBox_Input_PVISC_MouseUp(n); });
    cols[5]->addWidget(sync);
    sync_[i] = sync;

    auto* ext = new QCheckBox(groups_[6]);
    ext->setObjectName(QStringLiteral("Valid_RGB_YUV_%1").arg(n));
    ext->setProperty("Tag", n);
    connect(ext, &QCheckBox::clicked, this, [this, n] { Valid_RGB_YUVClick(n); });
    cols[6]->addWidget(ext);
    extend_[i] = ext;
  }
  // Without a page the panel is still built but is not placed in a scroll area.
  if (inputPage) {
    // The eight rows are wider than the main window's tab: the table
    // scrolls sideways rather than squeezing its lists and radio buttons
    // below their texts.
    auto* scroll = new QScrollArea(inputPage);
    scroll->setObjectName(QStringLiteral("ScrollBox_input_settings"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(panel);
    addToPage(inputPage, scroll);
  }
}

// ------------------------------------------------------------ operator

void TInputTable::sendChannel(int n) { ctx_.link->setPCHAN(static_cast<uint32_t>(n)); }

void TInputTable::Label_Switcher_input_MouseUp(int n) {
  // Inputs outside 1..8 send nothing.
  if (n < 1 || n > 8) return;
  sendChannel(n);
  ctx_.link->setPENA(used_[idx(n)]->isChecked());
}

void TInputTable::ComboBox_Switcher_signaltypeClick(int n) {
  if (n < 1 || n > 8) return;
  const int pos = types_[idx(n)]->ItemIndex();
  // No selection (-1) or a position beyond the code table sends nothing, not even the channel.
  if (pos < 0 || pos >= kSignalTypeCount) return;
  sendChannel(n);
  // The device receives the type code, not the menu position; refreshOne maps a reported code back
  // to a position with ComboBox_signaltype_IndexOf.
  ctx_.link->setPRGBI(static_cast<uint32_t>(kSignalTypeCodes[static_cast<size_t>(pos)]));
}

void TInputTable::ComboBox_Switcher_standard_Click(int n) {
  if (n < 1 || n > 8) return;
  const int pos = standards_[idx(n)]->ItemIndex();
  // Only a missing selection is rejected here; the position is sent as the standard value.
  if (pos < 0) return;
  sendChannel(n);
  ctx_.link->setPISTD(static_cast<uint32_t>(pos));
}

void TInputTable::CheckBox_Switcher_PProc_pchan_MouseUp(int n) {
  if (n < 1 || n > 8) return;
  sendChannel(n);
  ctx_.link->setPPROC(vcr_[idx(n)]->isChecked());
}

void TInputTable::LMDRadioButton_Switcher_HiZChange(int n) {
  if (n < 1 || n > 8) return;
  sendChannel(n);
  // Sends true when item 1 ("75 Ohms") is chosen and false for "Hi-Z".
  ctx_.link->setPLOAD(hiz_[idx(n)]->ItemIndex() == 1);
}

void TInputTable::CheckBox_Input_PVISC_MouseUp(int n) {
  if (n < 1 || n > 8) return;
  sendChannel(n);
  ctx_.link->setPVISC(sync_[idx(n)]->isChecked());
}

void TInputTable::Valid_RGB_YUVClick(int n) {
  if (n < 1 || n > 8) return;
  sendChannel(n);
  ctx_.link->setPEDGC(extend_[idx(n)]->isChecked());
}

// ------------------------------------------------------------ reports

#define ZSTORE(array, value, column)        \
  do {                                      \
    const int ch = ctx_.pchan();            \
    if (ch < 0) return;                     \
    ctx_.table.array[static_cast<size_t>(ch)] = (value); \
    Tableau_input(QLatin1Char(column));     \
  } while (0)

// When pchan() is negative, ZSTORE returns from the handler itself, so nothing is stored and
// nothing is redrawn.
void TInputTable::Zelvan_d1PENAchange() { ZSTORE(used, ctx_.link->PENA(), '-'); }
void TInputTable::Zelvan_d1PLOADchange() { ZSTORE(syncLoad, ctx_.link->PLOAD(), '.'); }
void TInputTable::Zelvan_d1PISTDchange() { ZSTORE(standard, ctx_.link->PISTD(), '0'); }
void TInputTable::Zelvan_d1PPROCchange() { ZSTORE(vcr, ctx_.link->PPROC(), '1'); }
void TInputTable::Zelvan_d1PVISCchange() { ZSTORE(synchronized, ctx_.link->PVISC(), '>'); }
void TInputTable::Zelvan_d1PEDGC_Zelvan_change() { ZSTORE(extend, ctx_.link->PEDGC(), '?'); }
// Both display reports redraw column '3', which sets the main and the preview buttons from
// displayMain and displayPreview.
void TInputTable::Zelvan_d1LDISPLAYMchange() { ZSTORE(displayMain, ctx_.link->LDISPLAYM(), '3'); }
void TInputTable::Zelvan_d1LDISPLAYPchange() { ZSTORE(displayPreview, ctx_.link->LDISPLAYP(), '3'); }
void TInputTable::Zelvan_d1ALEVchange() { ZSTORE(audioLevel, ctx_.link->ALEV(), ';'); }

// Written out instead of using ZSTORE because the audio panel must hear of the balance report even
// when no channel is selected.
void TInputTable::Zelvan_d1ABALchange() {
  const int ch = ctx_.pchan();
  if (ch >= 0) {
    ctx_.table.audioBalance[static_cast<size_t>(ch)] = ctx_.link->ABAL();
    Tableau_input(QLatin1Char('='));
  }
  if (ctx_.audio) ctx_.audio->balanceReported();
}

// ZSTORE returns early on a negative channel, which also skips the status and sync refreshes
// below.
void TInputTable::Zelvan_d1PRGBIchange() {
  ZSTORE(signalType, ctx_.link->PRGBI(), '/');
  ctx_.refreshStatus(1);
  ctx_.refreshStatus(2);
  ctx_.affichage_sync(1);
  ctx_.affichage_sync(2);
  ctx_.afichoupalmenimag();
}
#undef ZSTORE

// ------------------------------------------------------------ Tableau_input

void TInputTable::Tableau_input(QChar column) {
  // With a negative channel only the hints are refreshed.
  const int ch = ctx_.pchan();
  if (ch >= 0) {
    auto& t = ctx_.table;
    // Channel 0 is a report for every input at once.
    if (ch == 0) {
      // A report for all inputs: the columns that keep a copy take entry 0.
      const char c = column.toLatin1();
      // Entries 1..8 get entry 0 here. The display and audio columns ('3', ';', '=') are not
      // copied; their refresh below reads entry 0 directly.
      for (size_t n = 1; n <= 8; ++n) {
        switch (c) {
          case '-': t.used[n] = t.used[0]; break;
          case '.': t.syncLoad[n] = t.syncLoad[0]; break;
          case '/': t.signalType[n] = t.signalType[0]; break;
          case '0': t.standard[n] = t.standard[0]; break;
          case '1': t.vcr[n] = t.vcr[0]; break;
          case '>': t.synchronized[n] = t.synchronized[0]; break;
          case '?': t.extend[n] = t.extend[0]; break;
          default: break;
        }
      }
      // The entry argument is 0, so every input is drawn from the shared entry, and pchan 0
      // selects the all-input colouring.
      for (int n = 1; n <= 8; ++n) refreshOne(column, n, 0, ch);
    } else {
      // A single input is drawn from its own entry.
      refreshOne(column, ch, ch, ch);
    }
  }
  if (ctx_.inputRow) ctx_.inputRow->hintsLater();
  if (TMatrixControls* matrix = ctx_.peers.matrix) matrix->hintsChanged();
}

void TInputTable::refreshOne(QChar column, int n, int entry, int pchan) {
  const auto& t = ctx_.table;
  const size_t e = static_cast<size_t>(entry);
  const size_t i = idx(n);
  // Read from entry n even for an all-input report; the copy above has already made it equal to
  // entry 0 in that case.
  const bool usedN = t.used[static_cast<size_t>(n)];
  const QColor usedColour = usedN ? colorWhite() : colorSilver();
  switch (column.toLatin1()) {
    case '-': {
      const bool used = t.used[e];
      used_[i]->setChecked(used);
      // An unused input's buttons in the input row and in both Matrix rows are disabled.
      if (ctx_.inputRow) ctx_.inputRow->inputButton(n)->setEnabled(used);
      for (int r = 1; r <= 2; ++r)
        if (QAbstractButton* b = ctx_.matrixInput(r, n)) b->setEnabled(used);
      setCaptionColor(hiz_[i], used ? colorBlack() : colorGrey());
      types_[i]->SetColor(used ? colorWhite() : colorSilver());
      // For a single-input report, the standard list turns the inactive caption colour when the
      // signal type is 2 or more (e.g. 3). Otherwise it takes white or silver, depending on
      // whether the input is used.
      if (pchan >= 1) standards_[i]->SetColor(t.signalType[e] >= 2 ? colorInactiveCaptionText() : usedColour);
      break;
    }
    case '.': hiz_[i]->setItemIndex(t.syncLoad[e] ? 1 : 0); break;
    case '/': {
      const int pos = ComboBox_signaltype_IndexOf(t.signalType[e]);
      // A code that maps to a position at or past kSignalTypeCount shows no selection.
      types_[i]->SetItemIndex(pos < kSignalTypeCount ? pos : -1);
      if (pchan >= 1)
        standards_[i]->SetColor(t.signalType[e] >= 2 ? colorInactiveCaptionText() : usedColour);
      else
        standards_[i]->SetColor(t.signalType[0] < 2 ? colorWindowBackground() : colorInactiveCaptionText());
      break;
    }
    // A standard above 1000 shows no selection; e.g. 2 selects item 2 and 1001 clears it.
    case '0': standards_[i]->SetItemIndex(static_cast<int>(t.standard[e] > 1000 ? -1 : t.standard[e])); break;
    case '1': vcr_[i]->setChecked(t.vcr[e]); break;
    // Both buttons are redrawn whichever display report arrived; each is skipped when its row or
    // Matrix button does not exist.
    case '3': {
      if (ctx_.inputRow) {
        QPushButton* d = ctx_.inputRow->displayButton(n);
        const bool on = t.displayMain[e];
        d->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        setCaptionColor(d, on ? colorMenuText() : colorRed());
      }
      if (QAbstractButton* d2 = ctx_.matrixDisplay(n)) {
        const bool on = t.displayPreview[e];
        d2->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        setCaptionColor(d2, on ? colorMenuText() : colorRed());
      }
      break;
    }
    case ';':
      if (ctx_.audio) ctx_.audio->showLevel(n, t.audioLevel[e]);
      break;
    case '=':
      if (ctx_.audio) ctx_.audio->showBalance(n, t.audioBalance[e]);
      break;
    case '>': sync_[i]->setChecked(t.synchronized[e]); break;
    case '?': extend_[i]->setChecked(t.extend[e]); break;
    default: break;
  }
}

}  // namespace zelvan::signal
