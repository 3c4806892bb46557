/*
 * Turns the operator's format and rate choice for one output into the single code of the output
 * format register, and redraws both lists from that register. The format list is a small combo
 * driven by a popup menu; the rate list is a combo that announces its drop-down. Opening either
 * list probes every pair against the current choice in the other list through envoie_qui_va_bien
 * in probe mode. Forbidden rates get a caption suffix, a cancel picture and the forbidden icon
 * number in kIconRole. formatReported reads the register and selects both lists; on a new format
 * or a device report it re-marks the rates and rebuilds the shortcut list from the unmarked ones,
 * with map_ turning a shortcut position back into a rate index.
 */
#include "panel/signal/output_format.h"

#include "device/twins.h"

#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>

#include "device/zelvan_d.h"
#include "panel/signal/output_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_host.h"
#include "panel/signal/signal_tables.h"
#include "widgets/tsmallcombo.h"

using namespace zelvan::ui;

namespace zelvan::signal {

// Emitted before the popup opens, so the handler can mark forbidden rates in the items the
// operator is about to see.
void TDropDownCombo::showPopup() {
  Q_EMIT aboutToDropDown();
  QComboBox::showPopup();
}

TOutputFormatSide::TOutputFormatSide(TSignalContext& ctx, int output, QWidget* parent)
    : QObject(parent), ctx_(ctx), output_(output) {
  const bool main = output == 1;
  // Every shortcut position starts unmapped (-1) until rebuildShortcut fills the map.
  map_.fill(-1);
  formatMenu_ = new QMenu(parent);
  formatMenu_->setObjectName(main ? QStringLiteral("PopupMenu_OFMTM") : QStringLiteral("PopupMenu_OFMTP"));
  const auto& captions = main ? kFormatCaptionsMain : kFormatCaptionsPreview;
  for (int f = 0; f < kFormatCount; ++f) {
    QAction* a = formatMenu_->addAction(QString::fromLatin1(captions[static_cast<size_t>(f)]));
    a->setObjectName(QString::fromLatin1(kFormatItemNames[static_cast<size_t>(f)]));
  }

  formatList_ = new TSmallCombo(parent);
  formatList_->setObjectName(main ? QStringLiteral("ComboBox_follow_Main") : QStringLiteral("ComboBox_follow_Preview"));
  formatList_->SetPopUpMenu(formatMenu_);
  connect(formatList_, &TSmallCombo::clicked, this, [this] { ComboBox_followClick(); });
  connect(formatList_, &TSmallCombo::droppedDown, this, [this] { ComboBox_followDropDown(); });

  rateList_ = new TDropDownCombo(parent);
  rateList_->setObjectName(main ? QStringLiteral("ComboBox_freq_Main") : QStringLiteral("ComboBox_freq_Preview"));
  for (int r = 0; r < kRateCount; ++r) {
    rateList_->addItem(QString::fromLatin1(kRateTexts[static_cast<size_t>(r)]));
    // -1 in kIconRole means no forbidden picture; rebuildShortcut keeps only rows whose value is
    // neither 27 nor 10.
    rateList_->setItemData(r, -1, kIconRole);
  }
  connect(rateList_, &TDropDownCombo::aboutToDropDown, this, [this] { ComboBox_freqDropDown(); });
  connect(rateList_, &QComboBox::activated, this, [this](int) { ComboBox_freqClick(); });

  shortcut_ = new QComboBox(parent);
  shortcut_->setObjectName(main ? QStringLiteral("ComboBox_freq_Main_RACCOURCI")
                                : QStringLiteral("ComboBox_freq_Preview_RACCOURCI"));
  // The position is a row of the shortcut list, not a rate index; the handler translates it
  // through map_.
  connect(shortcut_, &QComboBox::activated, this, [this](int k) { ComboBox_freq_RACCOURCIClick(k); });
  // The full rate list of output 2 is hidden; the shortcut list lies over
  // the Main one.
  if (!main) rateList_->hide();
}

int TOutputFormatSide::reg() const { return regs(output_).OFMT; }

int TOutputFormatSide::modelRow() const {
  const int m = ctx_.host->modelIndex(ctx_.link->DEV());
  // Without a known model the common rows apply (every model has the same).
  return m < 0 ? 0 : m;
}

int TOutputFormatSide::shortcutRate(int k) const {
  if (k < 0 || k >= static_cast<int>(map_.size())) return -1;
  return map_[static_cast<size_t>(k)];
}

// ------------------------------------------------------------ operator

void TOutputFormatSide::ComboBox_followClick() {
  envoie_qui_va_bien(true, formatList_->ItemIndex(), rateList_->currentIndex());
}

void TOutputFormatSide::ComboBox_freqClick() {
  envoie_qui_va_bien(true, formatList_->ItemIndex(), rateList_->currentIndex());
}

void TOutputFormatSide::ComboBox_freq_RACCOURCIClick(int position) {
  // An unmapped position (-1) sends nothing; otherwise the full list moves to that rate and the
  // pair is sent as if it had been picked there.
  const int rate = shortcutRate(position);
  if (rate < 0) return;
  rateList_->setCurrentIndex(rate);
  ComboBox_freqClick();
}

void TOutputFormatSide::ComboBox_freqDropDown() {
  if (formatList_->ItemIndex() < 0) return;
  // The first drop-down saves the plain captions; later ones restore them and clear every mark, so
  // only the rates the current format forbids end up marked.
  if (savedRateCaptions_.isEmpty()) {
    for (int r = 0; r < rateList_->count(); ++r) savedRateCaptions_ << rateList_->itemText(r);
  } else {
    for (int r = 0; r < rateList_->count() && r < savedRateCaptions_.size(); ++r) {
      rateList_->setItemText(r, savedRateCaptions_[r]);
      rateList_->setItemIcon(r, QIcon());
      rateList_->setItemData(r, -1, kIconRole);
    }
  }
  const int format = formatList_->ItemIndex();
  // Probe mode: each rate index is paired with the selected format, and only pairs with no code
  // are handed on to be marked.
  for (int r = 0; r < kRateCount; ++r) envoie_qui_va_bien(false, format, r);
}

void TOutputFormatSide::ComboBox_followDropDown() {
  if (rateList_->currentIndex() < 0) return;
  const QList<QAction*> items = formatMenu_->actions();
  if (savedFormatCaptions_.isEmpty()) {
    for (QAction* a : items) savedFormatCaptions_ << a->text();
  } else {
    for (int i = 0; i < items.size() && i < savedFormatCaptions_.size(); ++i) {
      items[i]->setText(savedFormatCaptions_[i]);
      items[i]->setIcon(QIcon());
    }
  }
  // Probing the formats against the current rate marks no rate item.
  const int rate = rateList_->currentIndex();
  for (int f = 0; f < items.size(); ++f) envoie_qui_va_bien(false, f, rate, QStringLiteral("xx*xx"));
}

void TOutputFormatSide::envoie_qui_va_bien(bool sendMode, int format, int rate, const QString& probeKind) {
  if (format < 0) return;
  const int m = modelRow();
  int found = -1;
  // Linear search of the model's rows for the code whose pair matches; if format 3 sat only in
  // codes 20..22 with rates 0, 1 and 2, the pair (3, 1) would find 21 and (3, 5) none.
  for (int c = 0; c < kFormatRateCodes; ++c) {
    const FormatRate row = formatRateRow(m, c);
    if (row.format == format && row.rate == rate) {
      found = c;
      break;
    }
  }
  if (sendMode) {
    int code = found;
    if (code < 0) {
      // A forbidden pair is never sent: the format's last code stands in.
      code = 0;
      // The loop keeps overwriting code, so it ends on the format's highest code; a format with no
      // row leaves 0.
      for (int c = 0; c < kFormatRateCodes; ++c)
        if (formatRateRow(m, c).format == format) code = c;
    }
    ctx_.link->SendRegister(reg(), static_cast<uint32_t>(code));
    // Redraws without the device flag, so the marks and the shortcut list are redone only if the
    // format differs from the last one drawn.
    formatReported(false);
  } else if (found < 0) {
    interdit_pour_tel_format_ou_freq(probeKind, format, rate);
  }
}

void TOutputFormatSide::interdit_pour_tel_format_ou_freq(const QString& kind, int format, int rate) {
  // Only kind "Hz" marks, and only for a rate index inside the list: the rate's caption gets "
  // NOT IN " and the format's caption appended.
  if (kind == QLatin1String("Hz") && rate >= 0 && rate < rateList_->count()) {
    const QList<QAction*> items = formatMenu_->actions();
    const QString formatCaption = format >= 0 && format < items.size() ? items[format]->text() : QString();
    rateList_->setItemText(rate, rateList_->itemText(rate) + QStringLiteral("  NOT IN ") + formatCaption);
    rateList_->setItemIcon(rate, ctx_.stylePicture(QStyle::SP_DialogCancelButton));
    // rebuildShortcut tests this icon number, not the picture shown.
    rateList_->setItemData(rate, forbiddenIcon(), kIconRole);
  }
  // One mark arrives per forbidden rate; the flag defers the shortcut rebuild to formatReported,
  // after the last probe.
  if (rebuild_) shortcutStale_ = true;
  // Each mark also reapplies the panel's enabling of both outputs' rate lists.
  if (ctx_.outputPanel) ctx_.outputPanel->Gestion_ComboBox_freq();
}

void TOutputFormatSide::rebuildShortcut() {
  decltype(map_) map;
  map.fill(-1);
  QStringList texts;
  for (int r = 0; r < rateList_->count(); ++r) {
    const int icon = rateList_->itemData(r, kIconRole).toInt();
    // Skips rates carrying either output's forbidden icon number; position k of the new list maps
    // to rate r, but only the first 256 positions get a mapping.
    if (icon == 27 || icon == 10) continue;
    if (texts.size() < qsizetype(map.size())) map[size_t(texts.size())] = r;
    texts << rateList_->itemText(r);
  }
  // The same rates as before (every report of an unchanged format): the
  // list stays as it is.
  bool same = map == map_ && shortcut_->count() == texts.size();
  for (int k = 0; same && k < texts.size(); ++k) same = shortcut_->itemText(k) == texts[k];
  // Leaving an unchanged list alone keeps its current selection.
  if (same) return;
  // Blocked so clearing and refilling the list reach no connected handler.
  const QSignalBlocker block(shortcut_);
  shortcut_->clear();
  shortcut_->addItems(texts);
  map_ = map;
}

void TOutputFormatSide::formatReported(bool fromDevice) {
  const uint32_t c = ctx_.link->registerValue(reg());
  // A code outside 0..kFormatRateCodes-1 leaves every list as it was.
  if (c >= static_cast<uint32_t>(kFormatRateCodes)) return;
  const FormatRate row = formatRateRow(modelRow(), static_cast<int>(c));
  formatList_->SetItemIndex(row.format);
  {
    const QSignalBlocker block(rateList_);
    rateList_->setCurrentIndex(row.rate);
  }
  // Re-marking runs only for a new format or a device report, so the redraw after the operator's
  // own send with the same format keeps the marks and the shortcut list.
  if (row.format != lastFormat_ || fromDevice) {
    rebuild_ = true;
    shortcutStale_ = false;
    // Probes every rate of the new format with rebuild_ set; any forbidden one sets
    // shortcutStale_, and the list is then rebuilt once.
    ComboBox_freqDropDown();
    if (shortcutStale_) rebuildShortcut();
    shortcutStale_ = false;
    const QSignalBlocker block(shortcut_);
    for (int k = 0; k < shortcut_->count(); ++k) {
      // Selects the shortcut position whose rate is the reported one; with no match the selection
      // stays where it was.
      if (map_[static_cast<size_t>(k)] == row.rate) {
        shortcut_->setCurrentIndex(k);
        break;
      }
    }
    rebuild_ = false;
  }
  // Grid row 10, column 1 shows the format caption.
  setCell(ctx_.grid(output_), 10, 1, formatList_->Text());
  lastFormat_ = row.format;
  if (ctx_.outputPanel) ctx_.outputPanel->Gestion_ComboBox_freq();
}

void TOutputFormatSide::setRateListsEnabled(bool enabled) {
  rateList_->setEnabled(enabled);
  shortcut_->setEnabled(enabled);
}

}  // namespace zelvan::signal
