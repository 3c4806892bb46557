/*
 * Builds the store progress window: a gauge, an Abort button and a run-out timer. Gauge values
 * change through setMaxValue and setProgress, and the bar repaints at most once per event-loop
 * turn. A close before the gauge is full is refused and starts the run-out timer instead. Each
 * run-out tick adds 2 until the gauge reaches 100 %, and then the window closes itself.
 */
#include "app/tstatus.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "device/zelvan_d.h"

Tstatus::Tstatus(TZelvan_d* link, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      link_(link) {
  setObjectName(QStringLiteral("Tstatus"));
  setWindowTitle(QStringLiteral("Please Wait ....."));
  setCursor(Qt::WaitCursor);
  setFixedSize(516, 88);

  Gauge_store = new QProgressBar(this);
  Gauge_store->setObjectName(QStringLiteral("Gauge_store"));
  Gauge_store->setGeometry(8, 8, 500, 33);
  Gauge_store->setTextVisible(true);

  BitBtn1 = new QPushButton(QStringLiteral("Abort"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(221, 50, 75, 28);
  BitBtn1->setCursor(Qt::ArrowCursor);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  runOut_ = new QTimer(this);
  runOut_->setObjectName(QStringLiteral("Timer_runout"));
  // The default period is 1 ms; setRunOutInterval raises any value below 1 to 1.
  runOut_->setInterval(1);
  connect(runOut_, &QTimer::timeout, this, &Tstatus::runOutTick);
  // Paints at once so the first show already has a value: the default maximum of 180 with progress
  // 0 shows "0 %".
  updateBar();
}

void Tstatus::setMaxValue(int64_t m) {
  max_ = m;
  updateBarLater();
}

void Tstatus::setProgress(int64_t p) {
  progress_ = p;
  updateBarLater();
}

void Tstatus::updateBarLater() {
  // The bar paints itself at once whenever its text changes: once per turn
  // of the event loop, however many progress reports a burst carried.
  barLater_.request();
}

int64_t Tstatus::percent() const {
  // A maximum of 0 or less counts as complete, so a close is accepted at once.
  if (max_ <= 0) return 100;
  return progress_ * 100 / max_;
}

void Tstatus::updateBar() {
  // The bar works in per-mille of the store so that any maximum fits its int range.
  Gauge_store->setRange(0, 1000);
  // Example: a maximum of 180 and progress 45 give 250 per-mille, shown as "25 %". Progress past
  // the maximum is held at 1000.
  int64_t v = max_ <= 0 ? 1000 : progress_ * 1000 / max_;
  if (v < 0) v = 0;
  if (v > 1000) v = 1000;
  Gauge_store->setValue(static_cast<int>(v));
  Gauge_store->setFormat(QStringLiteral("%1 %").arg(v / 10));
}

bool Tstatus::runOutActive() const { return runOut_->isActive(); }
void Tstatus::setRunOutInterval(int ms) { runOut_->setInterval(ms < 1 ? 1 : ms); }

void Tstatus::BitBtn1Click() {
  if (link_) {
    if (link_->LSTOREP())
      link_->setLABORTP(true);
    else
      link_->setLABORTM(true);
  }
  // With StoreAborted set, the next close is accepted even while the gauge is not full.
  if (setStoreAborted) setStoreAborted();
}

void Tstatus::runOutTick() {
  if (percent() >= 100) {
    runOut_->stop();
    // The flag lets closeEvent accept this close; it is cleared again once close() returns.
    closingFromRunOut_ = true;
    close();
    closingFromRunOut_ = false;
    return;
  }
  addProgress(2);
}

void Tstatus::showEvent(QShowEvent* e) {
  if (anchor_) move(anchor_->x() + 252, anchor_->y() + 413);
  QWidget::showEvent(e);
}

void Tstatus::closeEvent(QCloseEvent* e) {
  const bool aborted = isStoreAborted && isStoreAborted();
  // The close is accepted on a run-out close, on a full gauge or after an abort.
  if (closingFromRunOut_ || percent() >= 100 || aborted) {
    runOut_->stop();
    e->accept();
    return;
  }
  // Otherwise the window stays open, and the run-out fills the gauge and closes it later.
  e->ignore();
  if (!runOut_->isActive()) runOut_->start();
}
