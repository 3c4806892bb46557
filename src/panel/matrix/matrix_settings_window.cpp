/*
 * Builds the tabbed Matrix settings window. Its pages and box layouts start empty, ready for
 * blocks that other code inserts. It also builds output 2's own controls: the transition buttons,
 * the fade-duration bar and edit, the fade colour samples, and hidden cover frames. Operator
 * presses and sample clicks go out through the optional TSettingsHost. Device reports come back
 * through the TSettingsPeer overrides, which update covers, sample colours and the checked
 * transition. A transition button's check always follows the last reported code, never the click.
 * `transitions_` is indexed by position in `TTransitionPanel::kKindCodes`.
 */
#include "panel/matrix/matrix_settings_window.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "widgets/widget_helpers.h"
#include "panel/signal/transition_panel.h"

using namespace zelvan::ui;

using namespace zelvan::signal;
using namespace zelvan::matrix;

namespace {
// One tab: the page widget's object name and the tab caption.
struct PageDef {
  const char* name;
  const char* caption;
};
// Indexed by the Page enum, so the order must match the enum's order. In a Qt tab caption `&&`
// shows a literal ampersand, since a single `&` would mark a mnemonic.
constexpr PageDef kPages[TForm_Settings_Matrix::kPageCount] = {
    {"Input", "INPUT"},
    {"Output", "OUTPUT"},
    {"Image_Main", "IMAGE: Output 1"},
    {"Image_Preview", "IMAGE: Output 2"},
    {"new_logos_output1", "Logo && Frame: Output 1"},
    {"new_logos_output2", "Logo && Frame: Output 2"},
    {"TabSheet_Transition", "Transition"},
    {"TabSheet_Optional_video_output_OUTPUT1", "Optional video output"},
    {"TabSheet_Optional_video_output_OUTPUT2", "Optional video output 2"},
    {"TabSheet_Audio", "Audio"},
};

// Position of a transition kind code among the buttons, -1 when none.
int positionOf(uint32_t code) {
  // A linear scan, so a repeated code resolves to its first position. The position it returns is
  // also the index into `transitions_`.
  const auto& codes = TTransitionPanel::kKindCodes;
  for (size_t i = 0; i < codes.size(); ++i)
    if (uint32_t(codes[i]) == code) return int(i);
  return -1;
}

// Returns a hidden, self-filling panel frame that is not in any layout. It gets a centred label
// named `<name>_label` only when `text` is non-empty. Callers place, show and raise it themselves.
QFrame* cover(QWidget* parent, const char* name, const QString& text) {
  auto* f = new QFrame(parent);
  f->setObjectName(QLatin1String(name));
  f->setFrameShape(QFrame::Panel);
  f->setAutoFillBackground(true);
  if (!text.isEmpty()) {
    auto* l = new QLabel(text, f);
    l->setObjectName(QLatin1String(name) + QStringLiteral("_label"));
    l->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(f);
    layout->addWidget(l);
  }
  f->hide();
  return f;
}
}  // namespace

namespace zelvan::matrix {

// With `Qt::Window` the widget is a top-level window even when it has a parent.
TForm_Settings_Matrix::TForm_Settings_Matrix(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("TForm_Settings_Matrix"));
  setWindowTitle(QStringLiteral("Settings"));
  auto* outer = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControls"));
  outer->addWidget(pages_);
  buildPages();
  // The window opens on its INPUT tab the first time; later it keeps the
  // tab last shown.
  pages_->setCurrentIndex(Input);
  // The signal is connected only after the initial tab is set, so the `currentChanged` emissions
  // from `addTab` and `setCurrentIndex` never reach `PageControlsChange`.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int) { PageControlsChange(); });
  // Wide enough for every tab caption, so none hides behind scroll arrows,
  // and never narrower than the panels moved into its tabs need: the
  // window grows with them instead of squeezing them below their texts.
  const QMargins m = outer->contentsMargins();
  // The outer margins are subtracted because the minimum applies to the tab widget, not the
  // window. For example, a tab bar hint of 900 gives 940, less the left and right margins, so the
  // 780 floor applies only to short bars.
  pages_->setMinimumSize(std::max(780, pages_->tabBar()->sizeHint().width() + 40) - m.left() - m.right(),
                         470 - m.top() - m.bottom());
  // This makes the window's minimum size follow its layout's minimum hint, so blocks inserted
  // later enlarge the window.
  outer->setSizeConstraint(QLayout::SetMinimumSize);
}

void TForm_Settings_Matrix::buildPages() {
  for (int p = 0; p < kPageCount; ++p) {
    // Created without a parent; `addTab` reparents it into the tab widget. `pageWidgets_` and
    // `kPages` share the enum index.
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(kPages[p].name));
    pages_->addTab(w, QLatin1String(kPages[p].caption));
    pageWidgets_[size_t(p)] = w;
  }

  // INPUT: the six input groups side by side.
  auto* input = new QHBoxLayout(page(Input));
  // Until blocks are inserted, this stretch is the row's only item and takes all the width.
  input->addStretch(1);
  layouts_[Input] = input;

  // OUTPUT: the output groups, then the sync and screen groups, then the
  // test patterns. Output 2's own group sits right of output 1's.
  auto* output = new QVBoxLayout(page(Output));
  layouts_[Output] = output;
  for (int r = 0; r < kOutputRowCount; ++r) {
    auto* row = new QHBoxLayout;
    output->addLayout(row);
    outputRows_[size_t(r)] = row;
  }
  // The output panel builds the "Output 2" group in this widget. The widget sits in the top row,
  // aligned to the top so it does not stretch to the row's height.
  output2Area_ = new QWidget(page(Output));
  output2Area_->setObjectName(QStringLiteral("Panel_output2"));
  auto* area = new QVBoxLayout(output2Area_);
  area->setContentsMargins(0, 0, 0, 0);
  outputRows_[OutputGroups]->addWidget(output2Area_, 0, Qt::AlignTop);
  // The trailing stretch keeps the three rows packed at the top of the page.
  output->addStretch(1);
  // Over the vertical grey-scale test patterns of either output.
  greyCovers_[0] = cover(page(Output), "Panel_cache_verticale_grey_scale_M", QString());
  greyCovers_[1] = cover(page(Output), "Panel_cache_verticale_grey_scale_P", QString());

  // IMAGE: the adjustment page control, and the seamless-mode cover.
  for (Page p : {ImageMain, ImagePreview}) {
    auto* l = new QVBoxLayout(page(p));
    layouts_[p] = l;
    // Maps the page to its output number, so `notAvailable_[0]` is the main image cover and
    // `notAvailable_[1]` the preview one.
    const int o = p == ImageMain ? 1 : 2;
    QFrame* c = cover(page(p), o == 1 ? "Panel_notavailble_M" : "Panel_notavailble_P",
                      QStringLiteral("Not available for the referenced input (SEAMLESS mode)"));
    // Fixed geometry, outside the page layout, so the cover does not follow page resizes.
    c->setGeometry(0, 0, 740, 300);
    notAvailable_[size_t(o - 1)] = c;
  }

  for (Page p : {LogosOutput1, LogosOutput2, OptionalOutput1, OptionalOutput2, Audio}) {
    auto* l = new QVBoxLayout(page(p));
    layouts_[p] = l;
  }
  // The second optional output has no tab of its own.
  pages_->setTabVisible(OptionalOutput2, false);

  // The transition layout must exist before `buildTransition`, which adds its group and side panel
  // to `layouts_[Transition]`.
  auto* transition = new QHBoxLayout(page(Transition));
  layouts_[Transition] = transition;
  buildTransition(page(Transition));
}

void TForm_Settings_Matrix::buildTransition(QWidget* tab) {
  transition2_ = new QGroupBox(QStringLiteral("Transition"), tab);
  transition2_->setObjectName(QStringLiteral("ListBox_Fade_output2"));
  auto* col = new QVBoxLayout(transition2_);
  constexpr const char* kNames[8] = {"RadioButton_TranstionCleanCut_P", "RadioButton_TranstionColor_P",
                                     "RadioButton_TranstionFrame1_P",   "RadioButton_TranstionFrame2_P",
                                     "RadioButton_TranstionFrame3_P",   "RadioButton_TranstionFrame4_P",
                                     "RadioButton_TranstionFrame5_P",   "RadioButton_TranstionFrame6_P"};
  for (size_t i = 0; i < transitions_.size(); ++i) {
    // Positions 2 to 7 read "Fade frame 1" to "Fade frame 6", since the frame number is `i - 1`.
    // For example, `i = 4` gives "Fade frame 3".
    const QString caption = i == 0   ? QStringLiteral("Clean cut ...")
                            : i == 1 ? QStringLiteral("Fade color ...")
                                     : QStringLiteral("Fade frame %1 ...").arg(i - 1);
    auto* rb = new QRadioButton(caption, transition2_);
    rb->setObjectName(QLatin1String(kNames[i]));
    // Sibling radio buttons are exclusive by default. Turning this off lets `showTransition` clear
    // every button when the report matches none of them.
    rb->setAutoExclusive(false);
    const int code = TTransitionPanel::kKindCodes[i];
    // `pressed` only asks the host for the change. The later `clicked` undoes the toggle the click
    // caused by re-showing the last reported code.
    connect(rb, &QRadioButton::pressed, this, [this, code] { transitionMouseDown(code); });
    // The check follows the device's LFADEP, not the click.
    connect(rb, &QRadioButton::clicked, this, [this] { showTransition(reportedTransition_); });
    col->addWidget(rb);
    transitions_[i] = rb;
  }
  // Covers the third and fourth frames where they do not apply.
  frames34Cover_ = cover(transition2_, "PanelUnivisible_FrameP3et4", QString());

  auto* side = new QWidget(tab);
  side->setObjectName(QStringLiteral("Panel_frame_fade_output2"));
  auto* sideLayout = new QVBoxLayout(side);
  auto* fadeRow = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("Frame fade"), side);
  caption->setObjectName(QStringLiteral("Label_Frame2_fade"));
  fadeBar_ = new QScrollBar(Qt::Horizontal, side);
  fadeBar_->setObjectName(QStringLiteral("ScrollBar_frame2_fade_duration"));
  // The bar runs from 10 to 50 and starts at its minimum. Nothing in this file links it to
  // `fadeEdit_`.
  fadeBar_->setRange(10, 50);
  fadeBar_->setValue(10);
  fadeBar_->setMinimumWidth(150);
  fadeEdit_ = new QLineEdit(side);
  fadeEdit_->setObjectName(QStringLiteral("Edit_Frame2_Fade_duration"));
  fadeEdit_->setMaximumWidth(50);
  auto* unit = new QLabel(QStringLiteral(" s"), side);
  unit->setObjectName(QStringLiteral("Label_Frame2_fade_unit"));
  fadeRow->addWidget(caption);
  fadeRow->addWidget(fadeBar_, 1);
  fadeRow->addWidget(fadeEdit_);
  fadeRow->addWidget(unit);
  sideLayout->addLayout(fadeRow);
  for (int o = 1; o <= 2; ++o) {
    auto* sample = new QLabel(QStringLiteral("Fade Color"), side);
    sample->setObjectName(QStringLiteral("LMDGraphicLabel_Fade_output%1").arg(o));
    sample->setAlignment(Qt::AlignCenter);
    sample->setAutoFillBackground(true);
    sample->setMinimumHeight(24);
    sample->setToolTip(QStringLiteral("Click to choose fade color"));
    // Clicks on the samples reach this window's `eventFilter`, which maps them to the colour
    // choice handlers.
    sample->installEventFilter(this);
    sideLayout->addWidget(sample);
    fadeSamples_[size_t(o - 1)] = sample;
  }
  sideLayout->addStretch(1);

  // Output 1's transition group goes first (moved in), then these two.
  layouts_[Transition]->addWidget(transition2_);
  layouts_[Transition]->addWidget(side, 1);
}

QRadioButton* TForm_Settings_Matrix::transitionButton(int code) const {
  const int pos = positionOf(uint32_t(code));
  // An unknown kind code gives `nullptr` rather than a button.
  return pos < 0 ? nullptr : transitions_[size_t(pos)];
}

QRadioButton* TForm_Settings_Matrix::transitionFrameButton(int k) const {
  // Frame k sits two positions after clean cut and colour, at position `k + 1`. For example, frame
  // 3 maps to `transitions_[4]`. Any k outside 1..6 gives `nullptr`.
  return k >= 1 && k <= 6 ? transitions_[size_t(k + 1)] : nullptr;
}

// ------------------------------------------------------------ operator

void TForm_Settings_Matrix::transitionMouseDown(int code) {
  // Without a host, a press does nothing, and the click handler then restores the reported check.
  if (host_) host_->chooseOutput2Transition(code);
}

void TForm_Settings_Matrix::LMDGraphicLabel_Fade_output1Click() {
  if (host_) host_->chooseFadeColour(1);
}

void TForm_Settings_Matrix::LMDGraphicLabel_Fade_output2Click() {
  if (host_) host_->chooseFadeColour(2);
}

bool TForm_Settings_Matrix::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on one of the two samples is consumed. Every other event goes on to
  // the base filter.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == fadeSamples_[0]) {
      LMDGraphicLabel_Fade_output1Click();
      return true;
    }
    if (watched == fadeSamples_[1]) {
      LMDGraphicLabel_Fade_output2Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------ reports

void TForm_Settings_Matrix::setSettingsNotAvailable(int output, bool covered) {
  QFrame* c = Panel_notavailble(output);
  // Any output other than 1 selects output 2's cover.
  c->setVisible(covered);
  // Raising puts the cover above sibling widgets inserted into the page after it was created.
  if (covered) c->raise();
}

void TForm_Settings_Matrix::fadeColourChanged(int output, const QColor& colour) {
  QLabel* sample = LMDGraphicLabel_Fade_output(output);
  // A gradient from white to the colour, captioned in the colour.
  QLinearGradient gradient(0, 0, 1, 0);
  // In bounding mode the gradient's 0..1 coordinates span the label's own rectangle, so it runs
  // across the full width at any size. The brush shows because the sample fills its background.
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0, Qt::white);
  gradient.setColorAt(1, colour);
  QPalette pal = sample->palette();
  pal.setBrush(QPalette::Window, QBrush(gradient));
  pal.setColor(QPalette::WindowText, colour);
  sample->setPalette(pal);
  // Stores the plain colour on the widget as a dynamic property, separate from the gradient brush.
  sample->setProperty("GradientColor", colour);
}

void TForm_Settings_Matrix::output2TransitionReported(uint32_t code) {
  // Values above 7 change nothing.
  if (code > 7) return;
  reportedTransition_ = int(code);
  showTransition(reportedTransition_);
}

void TForm_Settings_Matrix::showTransition(int code) {
  // Before any report the code is -1, and every button is cleared. A code from 0 to 7 that is not
  // in `kKindCodes` clears them all the same way.
  const int pos = code < 0 ? -1 : positionOf(uint32_t(code));
  for (size_t i = 0; i < transitions_.size(); ++i) setPressed(transitions_[i], int(i) == pos);
}

}  // namespace zelvan::matrix
