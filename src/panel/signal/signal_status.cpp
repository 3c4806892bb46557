/*
 * Fills one output's input-status rows in its status grid from the device registers: the signal
 * family, line and frame frequencies, the sync kind and polarities, the interlace mark and the
 * signal type. signal() runs on a signal report and decides whether the frequency rows are shown.
 * freq_ligne_trame() recomputes the cached frequency texts on a timing report. Both end in
 * affichage_sync(), which writes the type row and rewrites the sync and family rows for that type.
 * lineText_, frameText_ and freqShown_ are shared: texts computed while no signal is shown are
 * kept and appear when signal() next finds one.
 */
#include "panel/signal/signal_status.h"

#include <QTableWidget>

#include "device/zelvan_d.h"
#include "panel/signal/image_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_tables.h"

using namespace zelvan::ui;

namespace zelvan::signal {

// regs_ is this output's register set, so every read below names ICH, ILD and so on without
// checking which output it serves.
TSignalStatus::TSignalStatus(TSignalContext& ctx, int output, QObject* parent)
    : QObject(parent), ctx_(ctx), output_(output), regs_(zelvan::regs(output)) {}

uint32_t TSignalStatus::value(int index) const { return ctx_.link->registerValue(index); }

uint32_t TSignalStatus::input() const { return value(regs_.ICH); }

int64_t TSignalStatus::signalType() const {
  const uint32_t in = input();
  // Inputs 0 to 8 index the table directly; any larger input reads entry 0.
  return in <= 8 ? ctx_.table.signalType[in] : ctx_.table.signalType[0];
}

bool TSignalStatus::signalValid() const { return value(regs_.IPSIG) != 0 && value(regs_.IOOR) != 1; }

void TSignalStatus::signal() {
  QTableWidget* g = ctx_.grid(output_);
  setCell(g, 2, 0, familyLongName(value(regs_.IFAM)));
  // With no signal, or IOOR not zero, the value cells of rows 3 to 5 are emptied and freqShown_
  // drops. freq_ligne_trame then keeps updating its texts without writing them.
  if (value(regs_.IPSIG) == 0 || value(regs_.IOOR) != 0) {
    setCell(g, 3, 1, QString());
    setCell(g, 3, 2, QString());
    setCell(g, 4, 1, QString());
    setCell(g, 5, 1, QString());
    setCell(g, 5, 2, QString());
    syncText_.clear();
    freqShown_ = false;
  } else {
    // Each cell is written once, with its final text (the interlace mark
    // and the polarities below), so a report changes a cell at most once.
    freqShown_ = true;
    // These are the texts freq_ligne_trame last computed, possibly while the rows were hidden.
    setCell(g, 3, 1, lineText_);
    setCell(g, 4, 1, frameText_);
    const uint32_t sync = value(regs_.ISYNC);
    // Sync 0 is separate H and V sync, the only kind whose polarities are read here; 1 to 3 name
    // composite kinds, and any other value shows an error text.
    if (sync == 0) {
      syncText_ = QStringLiteral("H & V");
      setCell(g, 5, 1, syncText_);
      hPol_ = value(regs_.IHPOL) ? QStringLiteral("H+") : QStringLiteral("H-");
      vPol_ = value(regs_.IVPOL) ? QStringLiteral("V+") : QStringLiteral("V-");
      setCell(g, 5, 2, hPol_ + QLatin1Char(' ') + vPol_);
    } else {
      syncText_ = sync == 1   ? QStringLiteral("TTL Composite")
                  : sync == 2 ? QStringLiteral("SOG")
                  : sync == 3 ? QStringLiteral("Analog Composite")
                              : QStringLiteral("! error sync..");
      setCell(g, 5, 1, syncText_);
      setCell(g, 5, 2, QStringLiteral(" "));
    }
    setCell(g, 3, 2, value(regs_.IINT) ? QStringLiteral("i") : QString());
  }
  // Output 1 lays out the Main image panel and any other output the Preview one; nothing is done
  // when that panel is absent.
  if (TImagePanel* image = output_ == 1 ? ctx_.imageM : ctx_.imageP) image->layoutBySignal();
  // Runs last, so rows 5 and 2 end with the type-dependent text that affichage_sync chooses.
  affichage_sync();
}

void TSignalStatus::freq_ligne_trame() {
  QTableWidget* g = ctx_.grid(output_);
  // 64-bit arithmetic: UNITy x 10 does not always fit in 32 bits.
  const uint64_t unit10 = static_cast<uint64_t>(ctx_.link->UNITy()) * 10u;
  const uint32_t ld = value(regs_.ILD);
  const uint32_t fd = value(regs_.IFD);
  if (ld != 0) {
    // Integer division, so the line rate shows in whole KHz.
    lineText_ = QString::number(unit10 / ld) + QStringLiteral("KHz");
    if (freqShown_) setCell(g, 3, 1, lineText_);
    if (fd != 0) {
      const bool interlaced = value(regs_.IINT) != 0;
      // An interlaced frame counts fd plus 0.525 lines. Example: unit10 / ld = 31.5 with fd = 525
      // progressive gives f = 31500 / 525 = 60, at precision 2; from 100 upwards the precision is
      // 3, and interlaced signals use 4.
      const double d = interlaced ? fd + 0.525 : static_cast<double>(fd);
      const double f = (static_cast<double>(unit10) / ld) * 1000.0 / d;
      const int precision = interlaced ? 4 : (f >= 100.0 ? 3 : 2);
      frameText_ = formatGeneral(f, precision) + QStringLiteral("Hz");
      if (freqShown_) setCell(g, 4, 1, frameText_);
    }
  }
  affichage_sync();
}

void TSignalStatus::affichage_sync() {
  QTableWidget* g = ctx_.grid(output_);
  const int64_t t = signalType();
  setCell(g, 1, 0, signalTypeName(t));
  // Types above 6 show the sync text and polarities kept by signal(); lower types leave row 5
  // blank.
  if (t > 6) {
    setCell(g, 5, 1, syncText_);
    setCell(g, 5, 2, hPol_ + QLatin1Char(' ') + vPol_);
  } else {
    setCell(g, 5, 1, QString());
    setCell(g, 5, 2, QString());
  }
  const uint64_t unit10 = static_cast<uint64_t>(ctx_.link->UNITy()) * 10u;
  const uint32_t ld = value(regs_.ILD);
  const uint32_t fd = value(regs_.IFD);
  // For type 2, a whole-number frame rate of exactly 50 leaves row 2 empty. Example: unit10 / ld =
  // 15 and fd = 300 give 15 × 1000 / 300 = 50.
  if (ld != 0 && fd != 0 && t == 2 && ((unit10 / ld) * 1000u) / fd == 50)
    setCell(g, 2, 0, QString());
  else
    setCell(g, 2, 0, familyLongName(value(regs_.IFAM)));
}

}  // namespace zelvan::signal
