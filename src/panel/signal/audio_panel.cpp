/*
 * Builds the Audio tab: two TAudioOutput groups stacked at the left, and a grid of level and
 * balance bars with fields for inputs 1..8 at the right. Level and balance go to one register each
 * after PCHAN picks the input. A drag sends PCHAN only on its first scroll event. Balance values
 * pass through tampon_, which balanceReported drains after each ABAL report. Accessors taking an
 * output route through output(), and those taking an input clamp n through idx.
 */
#include "panel/signal/audio_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "device/zelvan_d.h"
#include "panel/signal/audio_output.h"
#include "panel/signal/input_table.h"
#include "widgets/ttamponvar.h"

using namespace zelvan::ui;

namespace zelvan::signal {

TAudioPanel::TAudioPanel(TSignalContext& ctx, QWidget* audioPage) : QObject(audioPage), ctx_(ctx) {
  panel_ = new QWidget(audioPage);
  panel_->setObjectName(QStringLiteral("Panel_audio"));
  // Main and Prelist one above the other at the left, the eight inputs'
  // level and balance at the right, so the whole tab fits the page.
  auto* top = new QHBoxLayout(panel_);
  auto* outputs = new QVBoxLayout();
  top->addLayout(outputs);
  main_ = new TAudioOutput(ctx_, 1, panel_);
  preview_ = new TAudioOutput(ctx_, 2, panel_);
  outputs->addWidget(main_->group());
  outputs->addWidget(preview_->group());

  auto* channels = new QGroupBox(QStringLiteral("Audio inputs"), panel_);
  channels->setObjectName(QStringLiteral("GroupBox_audio_inputs"));
  auto* grid = new QGridLayout(channels);
  grid->addWidget(new QLabel(QStringLiteral("Level"), channels), 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Balance"), channels), 0, 3, 1, 2);
  // Input n sits on grid row n, below the header row. Its level bar and field take columns 1 and
  // 2, and its balance pair takes columns 3 and 4 (1 + 2 * b, 2 + 2 * b).
  for (int n = 1; n <= 8; ++n) {
    const size_t i = idx(n);
    auto* label = new QLabel(QStringLiteral("Audio %1").arg(n), channels);
    label->setObjectName(QStringLiteral("Label_Audio_%1").arg(n));
    labels_[i] = label;
    grid->addWidget(label, n, 0);
    for (int b = 0; b < 2; ++b) {
      const bool balance = b == 1;
      auto* bar = new QScrollBar(Qt::Horizontal, channels);
      bar->setObjectName(QString::fromLatin1(balance ? "ScrollBar_ABAL_PCHAN%1" : "ScrollBar_ALEV_PCHAN%1").arg(n));
      // Both bars of an input run 0..64 and start at the middle, 32.
      bar->setRange(0, 64);
      bar->setValue(32);
      bar->setPageStep(6);
      bar->setProperty("Tag", 0);
      bar->setMinimumWidth(80);
      auto* field = new QLineEdit(channels);
      field->setObjectName(QString::fromLatin1(balance ? "Edit_ABAL_PCHAN%1" : "Edit_ALEV_PCHAN%1").arg(n));
      field->setMaximumWidth(40);
      onScroll(bar, this, [this, balance, n](QScrollBar*, TScrollCode code, int pos) { levelScroll(balance, n, code, pos); });
      // Return is forwarded as a '\r' key press so that it passes the key check in levelKeyPress.
      connect(field, &QLineEdit::returnPressed, this, [this, balance, n] { levelKeyPress(balance, n, QLatin1Char('\r')); });
      grid->addWidget(bar, n, 1 + 2 * b);
      grid->addWidget(field, n, 2 + 2 * b);
      (balance ? balanceBars_ : levelBars_)[i] = bar;
      (balance ? balanceFields_ : levelFields_)[i] = field;
    }
  }
  top->addWidget(channels);
  top->setStretch(0, 3);
  top->setStretch(1, 2);
  addToPage(audioPage, panel_);

  tampon_ = new TTamponVar(this);
  tampon_->setObjectName(QStringLiteral("Tamponvar_ABAL"));
}

// Any output number other than 1 reaches the Prelist group.
QRadioButton* TAudioPanel::Radiobutton_audio_ACHAN(int o, int n) const { return output(o)->Radiobutton_audio_ACHAN(n); }
QRadioButton* TAudioPanel::LMDRadioButton_AMODE(int o) const { return output(o)->LMDRadioButton_AMODE(); }
QScrollBar* TAudioPanel::ScrollBar_AMAST(int o) const { return output(o)->ScrollBar_AMAST(); }
QLineEdit* TAudioPanel::Edit_AMAST(int o) const { return output(o)->Edit_AMAST(); }
QToolButton* TAudioPanel::SpeedButton_AMUTE(int o) const { return output(o)->SpeedButton_AMUTE(); }
QToolButton* TAudioPanel::SpeedButton_AAUXM(int o) const { return output(o)->SpeedButton_AAUXM(); }
QToolButton* TAudioPanel::SpeedButton_AMONO(int o) const { return output(o)->SpeedButton_AMONO(); }
TAdjustTriple* TAudioPanel::masterTriple(int o) const { return output(o)->masterTriple(); }

// ------------------------------------------------------------ operator

void TAudioPanel::levelScroll(bool balance, int n, TScrollCode code, int pos) {
  if (n < 1 || n > 8) return;
  // channelFlag_ is true between drags. PCHAN is therefore sent on the first scroll event of a
  // drag, and not again until scEndScroll sets the flag back.
  if (channelFlag_) {
    ctx_.link->setPCHAN(static_cast<uint32_t>(n));
    channelFlag_ = false;
  }
  // Negative positions are sent as 0.
  const auto v = static_cast<uint32_t>(std::max(pos, 0));
  if (!balance) {
    ctx_.link->setALEV(v);
  } else {
    // When tampon_ reports Vide, the value is sent at once. It is handed to setAjout either way,
    // and balanceReported sends the tampon's ExtraitReadOnly value after an ABAL report while it
    // is not Vide.
    if (tampon_->Vide()) Zelvan_d1_ABAL(static_cast<int32_t>(v));
    tampon_->setAjout(static_cast<int32_t>(v));
  }
  QScrollBar* bar = (balance ? balanceBars_ : levelBars_)[idx(n)];
  // The drag mark is 1 while the bar moves and 0 once the drag ends.
  if (code == scEndScroll) {
    setDragMark(bar, 0);
    channelFlag_ = true;
  } else {
    setDragMark(bar, 1);
  }
}

void TAudioPanel::levelKeyPress(bool balance, int n, QChar key) {
  if (key != QLatin1Char('\r') || n < 1 || n > 8) return;
  QLineEdit* field = (balance ? balanceFields_ : levelFields_)[idx(n)];
  // A field that does not parse as an integer shows the error and sends nothing, not even PCHAN.
  const auto v = readInteger(field->text());
  if (!v) {
    showNotAnInteger(field, field->text());
    return;
  }
  const int r = balance ? Reg::ABAL : Reg::ALEV;
  // A typed value selects the input every time and leaves channelFlag_ untouched.
  ctx_.link->setPCHAN(static_cast<uint32_t>(n));
  // The field accepts 0..255 although the bars stop at 64. A typed 300, for example, resends
  // channelValue(r, n) instead.
  if (*v >= 0 && *v <= 255) {
    ctx_.link->SendRegister(r, static_cast<uint32_t>(*v));
  } else {
    // Out of range: send input n's own reported value again, so that the
    // device reports it back and the field is refreshed without changing
    // the input's setting.
    ctx_.link->SendRegister(r, ctx_.link->channelValue(r, n));
  }
}

void TAudioPanel::ScrollBar_ALEV_PCHANScroll(int n, TScrollCode code, int pos) { levelScroll(false, n, code, pos); }
void TAudioPanel::Edit_ALEV_PCHANKeyPress(int n, QChar key) { levelKeyPress(false, n, key); }
void TAudioPanel::ScrollBar_ABAL_PCHANScroll(int n, TScrollCode code, int pos) { levelScroll(true, n, code, pos); }
void TAudioPanel::Edit_ABAL_PCHANKeyPress(int n, QChar key) { levelKeyPress(true, n, key); }

// Negative values are sent as 0.
void TAudioPanel::Zelvan_d1_ABAL(int32_t value) { ctx_.link->setABAL(static_cast<uint32_t>(std::max(value, 0))); }

// ------------------------------------------------------------ reports

void TAudioPanel::balanceReported() {
  if (!tampon_->Vide()) Zelvan_d1_ABAL(tampon_->ExtraitReadOnly());
}

void TAudioPanel::showLevel(int n, int64_t value) {
  // idx clamps n, so an out-of-range input redraws input 1 or input 8.
  showOnBar(levelBars_[idx(n)], value);
  levelFields_[idx(n)]->setText(QString::number(value));
}

void TAudioPanel::showBalance(int n, int64_t value) {
  showOnBar(balanceBars_[idx(n)], value);
  balanceFields_[idx(n)]->setText(QString::number(value));
}

}  // namespace zelvan::signal
