/*
 * Builds and drives the main window's input row: nine checkable input buttons (Black and inputs
 * 1..8), output 1's input strip, and two PIP switch buttons with a single-shot release timer.
 * Operator clicks go straight to the device link through setICHNP, setICHNM, setPCHAN and
 * setLDISPLAYM/P. The report handlers then repaint the row from the device's ICHM, ICHP and ICHNP,
 * so buttons show device state rather than their own toggles. The matrix buttons of context rows 1
 * and 2 are kept in step with the row. A tick run from outside blinks pending and Preview inputs
 * by flipping colour and bold face, and lastPendingMain_ and lastPendingPreview_ carry the last
 * pending inputs from one tick to the next so their marks can be cleared later.
 */
#include "panel/signal/input_row.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "device/zelvan_d.h"
#include "panel/signal/input_table.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_tables.h"

using namespace zelvan::ui;

namespace zelvan::signal {

namespace {
// Strip columns of input 1..8 in Mixer mode.
constexpr const std::array<int, 8>& kColumns = kStripColumnsMixer;
constexpr int kStripLeft = 1;
// The strip starts at y = 37; the button row is kStripTop - 1 = 36 high, so it ends just above the
// strip.
constexpr int kStripTop = 37;
// The Black button, right of input 8.
constexpr int kBlackLeft = 666;
constexpr int kBlackWidth = 70;
}  // namespace

TInputRow::TInputRow(TSignalContext& ctx, QWidget* Panel_ichmp, QWidget* switchArea)
    : QObject(Panel_ichmp), ctx_(ctx) {
  // Input buttons 1..8 above their strip columns, Black at the right end,
  // in a row of their own that covers Panel_ichmp's top left corner (so the
  // buttons keep their places in Panel_ichmp's coordinates).
  buttonRow_ = new QWidget(Panel_ichmp);
  buttonRow_->setObjectName(QStringLiteral("Panel_input_buttons"));
  // The width 1 + 666 + 70 = 737 reaches exactly the right edge of the Black button.
  buttonRow_->setGeometry(0, 0, kStripLeft + kBlackLeft + kBlackWidth, kStripTop - 1);
  // n = 0 is Black and 1..8 are the inputs. The "Tag" property is how eventFilter learns which
  // button an event came from.
  for (int n = 0; n <= 8; ++n) {
    auto* b = new QPushButton(n == 0 ? QStringLiteral("Black") : QStringLiteral("Input %1").arg(n), buttonRow_);
    b->setObjectName(QStringLiteral("label_input%1").arg(n));
    b->setProperty("Tag", n);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Black sits at x = 667. Input n sits above its strip column, at kStripLeft + kColumns[n - 1].
    if (n == 0)
      b->setGeometry(kStripLeft + kBlackLeft, 2, kBlackWidth, 32);
    else
      b->setGeometry(kStripLeft + kColumns[static_cast<size_t>(n - 1)], 2, 78, 32);
    // Mouse tracking lets move events arrive with no button held, so hovering alone rebuilds the
    // hints.
    b->setMouseTracking(true);
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, n] { label_Switcher_inputClick(n); });
    setCaption(b, colorWindowText(), false);
    inputs_[static_cast<size_t>(n)] = b;
  }

  // The strip fills the area under the button row, at (1, 37), 736 wide and 80 high.
  strip_ = std::make_unique<TInputStrip>(1, Panel_ichmp, QRect(kStripLeft, kStripTop, 736, 80));
  for (int n = 1; n <= 8; ++n)
    connect(strip_->displayButton(n), &QPushButton::clicked, this, [this, n] { BitBtn_InputClick(n); });

  QWidget* area = switchArea ? switchArea : Panel_ichmp;
  pipMain_ = new QToolButton(area);
  pipMain_->setObjectName(QStringLiteral("SpeedButton_pippop_main"));
  pipMain_->setText(QStringLiteral("Switch\nMain"));
  pipPreview_ = new QToolButton(area);
  pipPreview_->setObjectName(QStringLiteral("SpeedButton_pippop_preview"));
  pipPreview_->setText(QStringLiteral("Switch\nPreview"));
  int y = 2;
  for (QToolButton* t : {pipMain_, pipPreview_}) {
    t->setCheckable(true);
    t->setEnabled(false);
    // Without a switchArea the two buttons stack right of the strip at x = 746, Main at y = 2 and
    // Preview at y = 42.
    if (!switchArea) {
      t->setGeometry(kStripLeft + 745, y, 100, 32);
      y += 40;
    } else {
      addToPage(switchArea, t);
    }
    setCaption(t, colorWindowText(), false);
  }
  // At most one of the two is down.
  connect(pipMain_, &QToolButton::toggled, this, [this](bool on) {
    // Only a press clears the other button. Releasing one leaves the other as it is, so both may
    // be up.
    if (on) setPressed(pipPreview_, false);
  });
  connect(pipPreview_, &QToolButton::toggled, this, [this](bool on) {
    if (on) setPressed(pipMain_, false);
  });

  pipTimer_ = new QTimer(this);
  pipTimer_->setObjectName(QStringLiteral("Timer_pippop"));
  // Runs releasePipSwitches once, 5000 ms after the last restart, unless stopped first.
  pipTimer_->setSingleShot(true);
  pipTimer_->setInterval(5000);
  connect(pipTimer_, &QTimer::timeout, this, [this] { releasePipSwitches(); });
}

// Zero or negative values are raised to 1 ms, so the interval stays positive.
void TInputRow::setPipSwitchInterval(int ms) { pipTimer_->setInterval(ms > 0 ? ms : 1); }

void TInputRow::restartPipSwitchTimer() {
  pipTimer_->stop();
  pipTimer_->start();
}

// Stopping the timer first keeps a pending timeout from releasing the buttons again later.
void TInputRow::releasePipSwitches() {
  pipTimer_->stop();
  for (QToolButton* t : {pipMain_, pipPreview_}) {
    setPressed(t, false);
    setCaption(t, colorWindowText(), false);
  }
}

QString TInputRow::inputCaption(int n) const {
  // Out-of-range numbers give an empty caption instead of indexing past the array.
  if (n < 0 || n > 8) return {};
  return inputs_[static_cast<size_t>(n)]->text();
}

QAbstractButton* TInputRow::matrixButton(int row, int n) const {
  // Returns nullptr outside 0..8. ctx_.matrixInput may also return null, so callers check the
  // result.
  if (n < 0 || n > 8) return nullptr;
  return ctx_.matrixInput(row, n);
}

bool TInputRow::pipOnAir() const {
  const uint32_t e = ctx_.link->EFFECT();
  const bool pip = e == 2 || e == 3 || e == 4 || e == 5 || e == 14;
  return pip && ctx_.link->TAKE();
}

// ------------------------------------------------------------ operator

void TInputRow::label_Switcher_inputClick(int n) {
  if (n < 0 || n > 8) return;
  // With PIP on air, a click sets Main or Preview only through whichever switch button is down,
  // and then restarts the release countdown. With neither down, nothing is sent. Off air, the
  // click always sets the pending Preview input.
  if (pipOnAir()) {
    if (pipMain_->isChecked()) {
      ctx_.link->setICHNM(static_cast<uint32_t>(n));
      pipTimer_->stop();
      pipTimer_->start();
    } else if (pipPreview_->isChecked()) {
      ctx_.link->setICHNP(static_cast<uint32_t>(n));
      pipTimer_->stop();
      pipTimer_->start();
    }
  } else {
    ctx_.link->setICHNP(static_cast<uint32_t>(n));
  }
  // The row shows the device's state, not the local toggle of the button.
  Zelvan_d1ICHMchange();
}

void TInputRow::label_input1MouseUp(int n, Qt::MouseButton button, const QPoint& globalPos) {
  // Only a right release on inputs 1..8 opens the rename menu; Black cannot be renamed.
  if (button != Qt::RightButton || n < 1 || n > 8) return;
  ctx_.host->popupRenameMenu(n, globalPos);
}

void TInputRow::label_input1MouseMove(int n) {
  if (n < 1 || n > 8) return;
  suffix_.clear();
  // Only when hovering the input now on Preview does the hint get rows 0..5 of grid 2, each row's
  // three cells joined by spaces, after a dashed separator. Hovering any other button empties the
  // suffix.
  if (static_cast<uint32_t>(n) == ctx_.link->ICHP()) {
    QStringList rows;
    const QTableWidget* g = ctx_.grid(2);
    for (int r = 0; r <= 5; ++r)
      rows << (cell(g, r, 0) + QLatin1Char(' ') + cell(g, r, 1) + QLatin1Char(' ') + cell(g, r, 2));
    suffix_ = QStringLiteral("\r\n------------------------------------------\r\n") + rows.join(QStringLiteral("\r\n"));
  }
  hinthinthint_ichm();
}

void TInputRow::BitBtn_InputClick(int n) {
  if (n < 1 || n > 8) return;
  // PCHAN selects the input first, then the display flag is sent inverted. For example,
  // displayMain[3] true makes a click on button 3 send false.
  ctx_.link->setPCHAN(static_cast<uint32_t>(n));
  ctx_.link->setLDISPLAYM(!ctx_.table.displayMain[static_cast<size_t>(n)]);
}

void TInputRow::BitBtn_Input_output2_Click(int n) {
  if (n < 1 || n > 8) return;
  ctx_.link->setPCHAN(static_cast<uint32_t>(n));
  ctx_.link->setLDISPLAYP(!ctx_.table.displayPreview[static_cast<size_t>(n)]);
}

bool TInputRow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove) {
    // Only the input buttons install this filter, so the tag is 0..8. The handlers themselves drop
    // Black where it does not apply.
    const int n = watched->property("Tag").toInt();
    auto* me = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseMove)
      label_input1MouseMove(n);
    else
      label_input1MouseUp(n, me->button(), me->globalPosition().toPoint());
  }
  // Returning false lets the button still receive the event, so clicks keep working.
  return false;
}

// ------------------------------------------------------------ shared routines

void TInputRow::label_input_0a8_font_Style_empty() {
  for (QPushButton* b : inputs_) setFontStyle(b, false);
}

void TInputRow::Label_input_0a8_font_Color_clWindowText() {
  for (QPushButton* b : inputs_) setCaptionColor(b, colorWindowText());
}

void TInputRow::CASE_Zelvan_d1_ICHM_of_0_8_Label_input_0_8_Font_Style__fsBold__Color_COLOR_BTN_MAIN() {
  const uint32_t m = ctx_.link->ICHM();
  // An ICHM above 8 leaves every caption as it is.
  if (m > 8) return;
  setCaption(inputs_[m], colorMain(), true);
}

void TInputRow::hinthinthint_ichm() {
  // Black (n = 0) gets no hint. Each input's hint lists its frame and two logo memory texts plus
  // suffix_, and the same texts become the memory lists' hints.
  for (int n = 1; n <= 8; ++n) {
    const QString frame = ctx_.host->memoryListText(0, n);
    const QString logo1 = ctx_.host->memoryListText(1, n);
    const QString logo2 = ctx_.host->memoryListText(2, n);
    setHint(inputs_[static_cast<size_t>(n)], QStringLiteral(" FRAME  : ") + frame + QStringLiteral("\r\n1: LOGO : ") +
                                                 logo1 + QStringLiteral("\r\n2: LOGO : ") + logo2 + suffix_);
    ctx_.host->setMemoryListHint(0, n, frame);
    ctx_.host->setMemoryListHint(1, n, logo1);
    ctx_.host->setMemoryListHint(2, n, logo2);
  }
}

// A burst of reports within one event-loop turn leads to a single hinthinthint_ichm.
void TInputRow::hintsLater() { hintsLater_.request(); }

// ------------------------------------------------------------ reports

void TInputRow::Zelvan_d1ICHMchange() {
  const uint32_t m = ctx_.link->ICHM();
  // Every caption is reset to plain first, so exactly one button ends up bold in Main colour when
  // ICHM is 0..8.
  for (int n = 0; n <= 8; ++n) {
    setCaption(inputs_[static_cast<size_t>(n)], colorWindowText(), false);
    if (QAbstractButton* mb = matrixButton(1, n)) setCaption(mb, colorWindowText(), false);
  }
  // Logo tab 1 is offered first and withdrawn again only when Main is Black (0).
  if (TKeyingPeer* keying = ctx_.peers.keying) keying->setLogoTabAvailable(1, true);
  if (m == 0) {
    setPressed(inputs_[0], true);
    setCaption(inputs_[0], colorMain(), true);
    if (QAbstractButton* mb = matrixButton(1, 0)) {
      setPressed(mb, true);
      setCaption(mb, colorMain(), true);
    }
    setCell(ctx_.StringGrid1, 1, 1, QStringLiteral("   No input"));
    setCell(ctx_.StringGrid1, 1, 2, QStringLiteral("select"));
    if (TKeyingPeer* keying = ctx_.peers.keying) keying->setLogoTabAvailable(1, false);
  } else if (m <= 8) {
    setHint(pipMain_, inputCaption(static_cast<int>(m)));
    setPressed(inputs_[m], true);
    setCaption(inputs_[m], colorMain(), true);
    if (QAbstractButton* mb = matrixButton(1, static_cast<int>(m))) {
      setPressed(mb, true);
      setCaption(mb, colorMain(), true);
    }
    setCell(ctx_.StringGrid1, 1, 1, inputCaption(static_cast<int>(m)));
    setCell(ctx_.StringGrid1, 1, 2, QString());
  }
  // Unpressing the others afterwards leaves only Main's button down. If ICHM is above 8, all
  // buttons end up up.
  for (int n = 0; n <= 8; ++n) {
    if (static_cast<uint32_t>(n) == m) continue;
    setPressed(inputs_[static_cast<size_t>(n)], false);
    setPressed(matrixButton(1, n), false);
  }
  // The status, picture tab and sync displays are refreshed only after the buttons show the new
  // Main input.
  ctx_.refreshStatus(1);
  ctx_.afichoupalmenimag();
  ctx_.affichage_sync(1);
  ctx_.host->refreshInputLabels();
  if (TKeyingPeer* keying = ctx_.peers.keying) keying->refreshLogoIndicators(1);
}

void TInputRow::Zelvan_d1ICHPchange() {
  const uint32_t p = ctx_.link->ICHP();
  // Preview only recolours the input buttons and never presses them. In the matrix, row 2's
  // Preview button is pressed instead.
  Label_input_0a8_font_Color_clWindowText();
  for (int n = 0; n <= 8; ++n)
    if (QAbstractButton* mb = matrixButton(2, n)) setCaption(mb, colorWindowText(), false);
  if (TKeyingPeer* keying = ctx_.peers.keying) keying->setLogoTabAvailable(2, true);
  QTableWidget* g2 = ctx_.grid(2);
  if (p == 0) {
    setCaptionColor(inputs_[0], colorPreview());
    if (QAbstractButton* mb = matrixButton(2, 0)) {
      setPressed(mb, true);
      setCaption(mb, colorMain(), true);
    }
    setCell(g2, 1, 1, QStringLiteral("   No input"));
    setCell(g2, 1, 2, QStringLiteral("select"));
    if (TKeyingPeer* keying = ctx_.peers.keying) keying->setLogoTabAvailable(2, false);
  } else if (p <= 8) {
    setHint(pipPreview_, inputCaption(static_cast<int>(p)));
    setCaptionColor(inputs_[p], colorPreview());
    if (QAbstractButton* mb = matrixButton(2, static_cast<int>(p))) {
      setPressed(mb, true);
      setCaption(mb, colorMain(), true);
    }
    setCell(g2, 1, 1, inputCaption(static_cast<int>(p)));
    setCell(g2, 1, 2, QString());
  }
  for (int n = 0; n <= 8; ++n)
    if (static_cast<uint32_t>(n) != p) setPressed(matrixButton(2, n), false);
  // Main's mark is painted last, so when Main and Preview are the same input, the button shows
  // Main colour in bold.
  CASE_Zelvan_d1_ICHM_of_0_8_Label_input_0_8_Font_Style__fsBold__Color_COLOR_BTN_MAIN();
  ctx_.refreshStatus(2);
  ctx_.afichoupalmenimag();
  ctx_.affichage_sync(2);
  // The Preview logo position controls follow the logos of the input now
  // on Preview, as the Main ones follow the Main input.
  if (TKeyingPeer* keying = ctx_.peers.keying) keying->refreshLogoIndicators(2);
}

void TInputRow::Zelvan_d1ICHNPchange() {
  label_input_0a8_font_Style_empty();
  // The range check keeps a stale or negative lastPendingPreview_ from indexing inputs_. A pending
  // input that became Preview keeps its colour.
  if (static_cast<uint32_t>(lastPendingPreview_) != ctx_.link->ICHP() && lastPendingPreview_ >= 0 &&
      lastPendingPreview_ <= 8) {
    setCaptionColor(inputs_[static_cast<size_t>(lastPendingPreview_)], colorWindowText());
    if (QAbstractButton* mb = matrixButton(2, lastPendingPreview_)) setCaption(mb, colorWindowText(), false);
  }
  CASE_Zelvan_d1_ICHM_of_0_8_Label_input_0_8_Font_Style__fsBold__Color_COLOR_BTN_MAIN();
}

// ------------------------------------------------------------ tick

void TInputRow::flipBoldPreview(QWidget* w) {
  if (!w) return;
  // Each call swaps between plain text colour and bold Preview colour; repeated ticks make the
  // blink.
  if (isBold(w))
    setCaption(w, colorWindowText(), false);
  else
    setCaption(w, colorPreview(), true);
}

void TInputRow::cligno_matrix_output1_et_output2() {
  const uint32_t ichm = ctx_.link->ICHM();
  const uint32_t ichnm = ctx_.link->ICHNM();
  const uint32_t ichp = ctx_.link->ICHP();
  const uint32_t ichnp = ctx_.link->ICHNP();
  // lastPendingMain_ still holds the previous tick's value here, because tick updates it only
  // afterwards. A matrix button left from an old pending Main input is thus returned to plain.
  if (static_cast<uint32_t>(lastPendingMain_) != ichnm)
    if (QAbstractButton* b = matrixButton(1, lastPendingMain_)) setCaption(b, colorWindowText(), false);
  // A matrix button blinks only while its pending input differs from the one on air.
  if (ichnm != ichm && ichnm <= 8) flipBoldPreview(matrixButton(1, static_cast<int>(ichnm)));
  if (ichnp != ichp && ichnp <= 8) flipBoldPreview(matrixButton(2, static_cast<int>(ichnp)));
}

void TInputRow::remember_pending_main() {
  const uint32_t ichnm = ctx_.link->ICHNM();
  // Clamping to INT_MAX keeps the cast from going negative. Values above 8 then find no matrix
  // button.
  if (ichnm != ctx_.link->ICHM()) lastPendingMain_ = static_cast<int>(std::min<uint32_t>(ichnm, 0x7FFFFFFF));
}

void TInputRow::cligno_inputs() {
  const uint32_t ichm = ctx_.link->ICHM();
  const uint32_t ichp = ctx_.link->ICHP();
  const uint32_t ichnp = ctx_.link->ICHNP();
  // Pending equal to Preview: the Preview button blinks, alternating Main and Preview colour if it
  // is also Main. Pending different from both Preview and Main: the pending button blinks in
  // pending colour. Pending equal to Main only: nothing blinks.
  if (ichp == ichnp) {
    if (ichp > 8) return;
    QPushButton* b = inputs_[ichp];
    if (ichp == ichm) {
      // On Main and Preview: red and green in turn, always bold.
      setCaption(b, captionColor(b) == colorMain() ? colorPreview() : colorMain(), true);
    } else {
      flipBoldPreview(b);
    }
  } else if (ichnp != ichm) {
    if (ichnp <= 8) {
      QPushButton* b = inputs_[ichnp];
      setCaptionColor(b, captionColor(b) == colorPending() ? colorWindowText() : colorPending());
    }
    // Remembered so Zelvan_d1ICHNPchange can clear this button's pending colour once the device
    // moves on.
    lastPendingPreview_ = static_cast<int>(std::min<uint32_t>(ichnp, 0x7FFFFFFF));
  }
}

void TInputRow::tick() {
  // The matrix blink must run before remember_pending_main, so it compares ICHNM with the previous
  // tick's pending Main.
  if (ctx_.link->MTRXMOD() || ctx_.link->EDSEB()) cligno_matrix_output1_et_output2();
  remember_pending_main();
  cligno_inputs();
}

void TInputRow::cligno_pippop() {
  if (pipOnAir()) {
    for (QToolButton* t : {pipMain_, pipPreview_}) {
      // A checked switch alternates between plain green and bold text colour. Unchecked switches
      // are left alone.
      if (!t->isChecked()) continue;
      if (isBold(t))
        setCaption(t, colorGreen(), false);
      else
        setCaption(t, colorWindowText(), true);
    }
  } else {
    // Off air, both switches are reset to plain captions whether or not they are checked.
    for (QToolButton* t : {pipMain_, pipPreview_}) setCaption(t, colorWindowText(), false);
  }
}

}  // namespace zelvan::signal
