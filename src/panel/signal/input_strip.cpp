/*
 * Builds one output's input strip: a frame with one column per input 1..8, each holding a display
 * button, a transparency picture and, once made, three memory lists. The constructor makes the
 * buttons and pictures. For output 2 it also makes each column's lists just before that column's
 * button. Output 1 gets its lists later through makeLists. layout() moves every existing control
 * to the left edges of the chosen column table. makeList() reads the remembered layout, so a list
 * made after a layout change still lands in the current columns.
 */
#include "panel/signal/input_strip.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "panel/signal/signal_tables.h"
#include "widgets/tsmallcombo.h"
#include "widgets/widget_helpers.h"

namespace zelvan::signal {

namespace {
// The three list rows, top to bottom, and the row of the display buttons
// and pictures below them.
constexpr std::array<int, 3> kListTops = {1, 20, 39};
// Every list is 76 by 20 pixels. The display buttons and the 20-pixel pictures share the row at y
// 59, under the third list row.
constexpr int kListWidth = 76;
constexpr int kListHeight = 20;
constexpr int kDisplayTop = 59;
constexpr int kDisplayWidth = 56;
constexpr int kDisplayHeight = 20;
constexpr int kPictureSize = 20;
constexpr std::array<const char*, 3> kListNames = {"FRAME_Combologo", "LINDEX1_Combologo", "LINDEX2_Combologo"};
}  // namespace

// Any output other than 2, such as 0 or 3, is treated as output 1.
TInputStrip::TInputStrip(int output, QWidget* parent, const QRect& geometry) : output_(output == 2 ? 2 : 1) {
  const bool main = output_ == 1;
  frame_ = new QFrame(parent);
  frame_->setObjectName(main ? QStringLiteral("new_Panel1") : QStringLiteral("new_Panel2"));
  frame_->setGeometry(geometry);
  // Qt's default focus chain follows creation order, so output 2 gets each column's lists and
  // button together, one input at a time.
  for (int n = 1; n <= 8; ++n) {
    // Output 2's column: its three lists, then its display button.
    if (!main)
      for (int kind = 0; kind < int(kListNames.size()); ++kind) makeList(kind, n);
    auto* d = new QPushButton(QStringLiteral("ON"), frame_);
    d->setObjectName((main ? QStringLiteral("BitBtn_Input_%1") : QStringLiteral("BitBtn_Input_ichp_%1")).arg(n));
    d->setProperty("Tag", n);
    d->setToolTip(QStringLiteral("Logo / frame\r\ndisplay:"));
    columns_[size_t(n - 1)].display = d;
  }
  // Pictures are made in a second pass, after all eight buttons.
  for (int n = 1; n <= 8; ++n) {
    auto* p = new QLabel(frame_);
    p->setObjectName(QStringLiteral("Image_Transparence_logo%1_pchan%2").arg(main ? 'M' : 'P').arg(n));
    p->setProperty("Tag", n);
    columns_[size_t(n - 1)].picture = p;
  }
  // layout() reads every column's button and picture without a null check, so it can only run
  // after both loops above; lists that do not exist yet are skipped.
  layout(main ? Columns::Mixer : Columns::Matrix);
  setMatrixLook(!main);
}

void TInputStrip::makeList(int kind, int input) {
  // A reference into the column's slot, so the assignment below fills the column directly.
  TSmallCombo*& c = columns_[size_t(input - 1)].lists[size_t(kind)];
  // This guard makes makeLists a no-op for lists that already exist, for example output 2's lists
  // made by the constructor.
  if (c) return;
  c = new TSmallCombo(frame_);
  // For kind 1, input 3 on output 2 the name is "LINDEX1_Combologo_ichp_3"; on output 1 it is
  // "LINDEX1_Combologo3".
  c->setObjectName(QLatin1String(kListNames[size_t(kind)]) + (output_ == 1 ? QString() : QStringLiteral("_ichp_")) +
                   QString::number(input));
  c->setProperty("Tag", input);
  // Uses the last layout chosen, so a list made after layout(Matrix) is placed in the Matrix
  // columns.
  const auto& lefts = laidOut_ == Columns::Mixer ? kStripColumnsMixer : kStripColumnsMatrix;
  c->setGeometry(lefts[size_t(input - 1)], kListTops[size_t(kind)], kListWidth, kListHeight);
}

void TInputStrip::makeLists() {
  // Row by row: the frame lists, then the first and the second logo lists.
  for (int kind = 0; kind < int(kListNames.size()); ++kind)
    for (int n = 1; n <= 8; ++n) makeList(kind, n);
}

const TInputStrip::Column* TInputStrip::column(int input) const {
  // Inputs outside 1..8 give nullptr, which every accessor below passes on.
  return input >= 1 && input <= 8 ? &columns_[size_t(input - 1)] : nullptr;
}

TSmallCombo* TInputStrip::list(int kind, int input) const {
  const Column* c = column(input);
  // Returns null for a kind outside 0..2, and for output 1 before makeLists has run.
  return c && kind >= 0 && kind <= 2 ? c->lists[size_t(kind)] : nullptr;
}

QPushButton* TInputStrip::displayButton(int input) const {
  const Column* c = column(input);
  return c ? c->display : nullptr;
}

QLabel* TInputStrip::transparencyPicture(int input) const {
  const Column* c = column(input);
  return c ? c->picture : nullptr;
}

void TInputStrip::layout(Columns columns) {
  laidOut_ = columns;
  const bool mixer = columns == Columns::Mixer;
  const auto& lefts = mixer ? kStripColumnsMixer : kStripColumnsMatrix;
  const auto& pictures = mixer ? kTransparencyColumnsMixer : kTransparencyColumnsMatrix;
  // Column i takes entry i of both left-edge tables.
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    for (size_t kind = 0; kind < c.lists.size(); ++kind)
      if (c.lists[kind]) c.lists[kind]->setGeometry(lefts[i], kListTops[kind], kListWidth, kListHeight);
    c.display->setGeometry(lefts[i], kDisplayTop, kDisplayWidth, kDisplayHeight);
    c.picture->setGeometry(pictures[i], kDisplayTop, kPictureSize, kPictureSize);
  }
}

void TInputStrip::setMatrixLook(bool on) {
  frame_->setFrameShape(on ? QFrame::Panel : QFrame::NoFrame);
  frame_->setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
  for (const Column& c : columns_) zelvan::ui::setFontStyle(c.display, on);
}

}  // namespace zelvan::signal
