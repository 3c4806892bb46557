// The keying registers both outputs share: luma key and background colour
// (used while recording), logo fade and frame fade durations. Each logo
// page carries its own copy of the controls; other windows add frame fade
// copies of their own. Every copy follows the device's reports.
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <optional>

#include "core/report_router.h"
#include "device/zelvan_d.h"
#include "panel/keying/logo_placement.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_tables.h"
#include "widgets/uidialogs.h"
#include "panel/keying/keying_order.h"

namespace zelvan::keying {

namespace {

// Frame fade limits in tenths of a second. The maximum of 50 is 5.0 s. The logo pages accept
// values from 5 (0.5 s), and the mirror controls of other windows accept values from 10 (1.0 s).
constexpr int kFrameFadeMaximum = 50;
constexpr int kFrameFadeMinimumPage = 5;
constexpr int kFrameFadeMinimumMirror = 10;

// Seconds typed into a frame fade box, read as tenths of a second rounded
// to the nearest (halves away from zero): "1.25" is 13, "2" is 20, "0.8"
// is 8. Nothing for a text that is not a decimal number; a value too large
// for any duration reads as INT64_MAX so that the range check refuses it.
std::optional<int64_t> readTenths(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
    negative = t[i++] == QLatin1Char('-');
  int64_t whole = 0;
  int wholeDigits = 0;
  bool tooLarge = false;
  while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
    if (whole > 100000000)
      tooLarge = true;
    else
      whole = whole * 10 + (t[i].unicode() - '0');
    ++wholeDigits;
    ++i;
  }
  int tenth = 0;
  int hundredth = 0;
  int fractionDigits = 0;
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    ++i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
      // Only the first two fraction digits are read, and any later digit is ignored: "1.249" gives
      // tenth 2 and hundredth 4, which rounds to 12.
      if (fractionDigits == 0) tenth = t[i].unicode() - '0';
      if (fractionDigits == 1) hundredth = t[i].unicode() - '0';
      ++fractionDigits;
      ++i;
    }
  }
  // This refuses trailing text such as "1.5s" and texts with no digit at all, such as "." or "-".
  // "5." is accepted and reads as 50.
  if (i != t.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
  // A negative overflow reads as INT64_MIN, so it falls below any minimum in the same way
  // INT64_MAX exceeds the maximum.
  if (tooLarge) return negative ? INT64_MIN : INT64_MAX;
  int64_t tenths = whole * 10 + tenth + (hundredth >= 5 ? 1 : 0);
  return negative ? -tenths : tenths;
}

}  // namespace

TLogoCommonControls::TLogoCommonControls(TKeyingContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {}

// Frame fade register units are tenths of a second: 25 shows as 2.5.
QString TLogoCommonControls::Conv_fade_frame_en_seconde(uint32_t units) {
  return zelvan::signal::formatGeneral(double(units) / 10.0, 2);
}

// Logo fade register units are 0.02 s each: 135 shows as 2.7 and 255 as 5.1.
QString TLogoCommonControls::Conv_fade_logo_en_seconde(uint32_t units) {
  return zelvan::signal::formatGeneral(double(units) * 0.02, 2);
}

// Any kind that is not Luma, BackColour or LogoFade, FrameFade included, maps to the frame fade
// duration register.
int TLogoCommonControls::regOf(Kind kind) {
  switch (kind) {
    case Luma:
      return Reg::LLEVEL;
    case BackColour:
      return Reg::LBACKCOLOR;
    case LogoFade:
      return Reg::LLOGODUR;
    default:
      return Reg::LFRAMEDUR;
  }
}

// The two fade kinds are shown in seconds. Luma and background colour show the raw register value.
QString TLogoCommonControls::text(Kind kind, uint32_t value) const {
  if (kind == LogoFade) return Conv_fade_logo_en_seconde(value);
  if (kind == FrameFade) return Conv_fade_frame_en_seconde(value);
  return QString::number(value);
}

// Output 1 is the main page and output 2 the preview page. A null area skips its page.
void TLogoCommonControls::build(QWidget* areaMain, QWidget* areaPreview) {
  if (areaMain) buildPage(1, areaMain);
  if (areaPreview) buildPage(2, areaPreview);
}

void TLogoCommonControls::buildPage(int output, QWidget* area) {
  using zelvan::ui::TwinName;
  struct Row {
    Kind kind;
    TwinName group;
    const char* title;
    TwinName bar;
    TwinName edit;
    int x, minimum, maximum;
  };
  // Each row gives the twin object names (main or preview, picked by the output), the group's
  // column and the slider range: luma 0 to 255, background colour 0 to 7, logo fade 15 to 255
  // units and frame fade 5 to 50 tenths.
  const Row rows[] = {
      {Luma, {"Panel_luma_key_M", "Panel_luma_key_P"}, "Luma key",
       {"new_ScrollBar_luma_key_", "new_ScrollBar_luma_key__P"}, {"new_Edit_luma_key_", "new_Edit_luma_key__P"}, 8,
       0, 255},
      {BackColour, {"Panel_back_colour_M", "Panel_back_colour_P"}, "Background colour",
       {"ScrollBar_black_logo", "ScrollBar_black_logo_P"}, {"Edit_black_logo", "Edit_black_logo_P"}, 376, 0, 7},
      {LogoFade, {"Panel_logo_fade_M", "Panel_logo_fade_P"}, "Logo fade",
       {"ScrollBar_Logo_Fade_duration", "ScrollBar_Logo_Fade_duration_P"},
       {"Edit_Logo_Fade_duration", "Edit_Logo_Fade_duration_P"}, 8, 15, 255},
      {FrameFade, {"Panel_frame_fade_M", "Panel_frame_fade_P"}, "Frame fade",
       {"ScrollBar_Frame_Fade_dration", "ScrollBar_Frame_Fade_dration_P"},
       {"Edit_Frame_Fade_duration_M", "Edit_Frame_Fade_duration_P"}, 376, kFrameFadeMinimumPage, kFrameFadeMaximum},
  };
  auto name = [output](const TwinName& n) { return QString::fromLatin1(n.of(output)); };
  for (const Row& s : rows) {
    // The controls are indexed by output minus one, then by kind. reported() and layoutForMode()
    // read them back in the same way.
    Control& c = pages_[size_t(output - 1)][size_t(s.kind)];
    auto* g = new QGroupBox(QString::fromLatin1(s.title), area);
    g->setObjectName(name(s.group));
    g->setGeometry(s.x, 132, 360, 52);
    // Every group starts hidden; layoutForMode decides which groups each mode shows.
    g->hide();
    auto* bar = new QScrollBar(Qt::Horizontal, g);
    bar->setObjectName(name(s.bar));
    bar->setRange(s.minimum, s.maximum);
    // The background colour has only eight values, so a page click moves it by one step.
    bar->setPageStep(s.kind == BackColour ? 1 : 5);
    bar->setGeometry(12, 24, 272, 18);
    // A drag mark of 0 lets device reports move the bar; scrolled sets it to 1 while the operator
    // scrolls.
    zelvan::ui::setDragMark(bar, 0);
    auto* edit = new QLineEdit(g);
    edit->setObjectName(name(s.edit));
    edit->setGeometry(292, 22, 56, 22);
    c.group = g;
    c.bar = bar;
    c.edit = edit;
    connectSlider(bar, s.kind);
    // Every page box gets the page minimum, which only frame fade uses.
    connectEdit(edit, s.kind, kFrameFadeMinimumPage);
  }
}

// Either pointer may be null. The slider takes the mirror range of 10 to 50 and shows the current
// register value at once, while the box is filled by the next frame fade report.
void TLogoCommonControls::addFrameFadeMirror(QLineEdit* edit, QAbstractSlider* slider) {
  Control c;
  c.edit = edit;
  c.bar = slider;
  if (slider) {
    slider->setRange(kFrameFadeMinimumMirror, kFrameFadeMaximum);
    zelvan::ui::setDragMark(slider, 0);
    connectSlider(slider, FrameFade);
    zelvan::ui::showOnBar(slider, ctx_.link->registerValue(Reg::LFRAMEDUR));
  }
  if (edit) connectEdit(edit, FrameFade, kFrameFadeMinimumMirror);
  frameFadeMirrors_.push_back(c);
}

// A scroll bar reports an end-of-scroll code through onScroll. Other sliders send on each action
// and once more on release, which clears the drag mark.
void TLogoCommonControls::connectSlider(QAbstractSlider* bar, Kind kind) {
  if (auto* sb = qobject_cast<QScrollBar*>(bar)) {
    zelvan::ui::onScroll(sb, this, [this, kind](QScrollBar* b, zelvan::ui::TScrollCode code, int) {
      scrolled(b, kind, code == zelvan::ui::scEndScroll);
    });
    return;
  }
  connect(bar, &QAbstractSlider::actionTriggered, this,
          [this, bar, kind](int) { scrolled(bar, kind, false); });
  connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, kind] { scrolled(bar, kind, true); });
}

// The Return key commits the typed value. The two fade boxes also get the click filter.
void TLogoCommonControls::connectEdit(QLineEdit* edit, Kind kind, int frameFadeMinimum) {
  connect(edit, &QLineEdit::returnPressed, this,
          [this, edit, kind, frameFadeMinimum] { keyPress(edit, kind, frameFadeMinimum); });
  if (kind == LogoFade || kind == FrameFade) edit->installEventFilter(this);
}

bool TLogoCommonControls::eventFilter(QObject* watched, QEvent* event) {
  // The fade boxes select their whole text when clicked.
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // The release goes to the edit first so that its own handling runs before selectAll.
      // Returning true keeps it from being delivered a second time.
      static_cast<QObject*>(edit)->event(event);
      edit->selectAll();
      return true;
    }
  }
  return false;
}

void TLogoCommonControls::scrolled(QAbstractSlider* bar, Kind kind, bool ended) {
  // Not paced: every position goes to the device.
  ctx_.link->SendRegister(regOf(kind), static_cast<uint32_t>(std::max(bar->sliderPosition(), 0)));
  zelvan::ui::setDragMark(bar, ended ? 0 : 1);
}

// Every branch sends a value. Text that is out of range resends the register's current value, and
// unreadable text shows an error and sends nothing.
void TLogoCommonControls::keyPress(QLineEdit* edit, Kind kind, int frameFadeMinimum) {
  const int reg = regOf(kind);
  const uint32_t current = ctx_.link->registerValue(reg);
  if (kind == FrameFade) {
    const auto tenths = readTenths(edit->text());
    if (!tenths) {
      zelvan::ui::dialogs().message(
          edit, zelvan::ui::MessageKind::Error, QStringLiteral("Error"),
          QStringLiteral("'%1' is not a valid floating point value").arg(edit->text()));
      return;
    }
    // For example, "0.7" reads as 7: a page box accepts it (minimum 5), while a mirror box
    // (minimum 10) resends the current value. "6" reads as 60, which is above 50, so it is
    // refused.
    if (*tenths < frameFadeMinimum || *tenths > kFrameFadeMaximum)
      ctx_.link->SendRegister(reg, current);
    else
      ctx_.link->SendRegister(reg, static_cast<uint32_t>(*tenths));
    return;
  }
  const auto v = zelvan::ui::readInteger(edit->text());
  if (!v) {
    zelvan::ui::showNotAnInteger(edit, edit->text());
    return;
  }
  if (kind == LogoFade) {
    // Whole seconds 1 to 5.
    if (*v < 1 || *v > 5)
      ctx_.link->SendRegister(reg, current);
    else
      ctx_.link->SendRegister(reg, static_cast<uint32_t>(*v * 60 - 45));
    return;
  }
  // Luma and background colour both accept 0 to 255 from the box.
  if (*v < 0 || *v > 255)
    ctx_.link->SendRegister(reg, current);
  else
    ctx_.link->SendRegister(reg, static_cast<uint32_t>(*v));
}

// Reads the register once, writes its text to every box of that kind and moves only the bars whose
// drag mark is 0. The frame fade value also goes to every mirror.
void TLogoCommonControls::reported(Kind kind) {
  const uint32_t v = ctx_.link->registerValue(regOf(kind));
  const QString t = text(kind, v);
  auto show = [&](const Control& c) {
    if (c.edit) c.edit->setText(t);
    if (c.bar && zelvan::ui::dragMark(c.bar) == 0) zelvan::ui::showOnBar(c.bar, v);
  };
  for (const auto& page : pages_) show(page[size_t(kind)]);
  if (kind == FrameFade)
    for (const Control& c : frameFadeMirrors_) show(c);
}

void TLogoCommonControls::addRoutes(zelvan::core::TReportRouter& router) {
  router.add(Reg::LLEVEL, zelvan::keying::kKeyingRoutes, QStringLiteral("TLogoCommonControls::Zelvan_d1LLEVELchange"),
             [this] { reported(Luma); });
  router.add(Reg::LBACKCOLOR, zelvan::keying::kKeyingRoutes,
             QStringLiteral("TLogoCommonControls::Zelvan_d1LBACKCOLORchange"),
             [this] { reported(BackColour); });
  router.add(Reg::LLOGODUR, zelvan::keying::kKeyingRoutes, QStringLiteral("TLogoCommonControls::Zelvan_d1LLOGODURchange"),
             [this] { reported(LogoFade); });
  router.add(Reg::LFRAMEDUR, zelvan::keying::kKeyingRoutes,
             QStringLiteral("TLogoCommonControls::Zelvan_d1LFRAMEDURchange"),
             [this] { reported(FrameFade); });
}

// Output 1 lays out the main page and any other value the preview page. Modes 1 and 2 show luma
// and background colour, mode 0 shows only the logo fade, and the page frame fade group is never
// shown, so mode 3 hides all four.
void TLogoCommonControls::layoutForMode(int output, uint32_t mode) {
  auto& page = pages_[output == 1 ? 0 : 1];
  const bool recording = mode == 1 || mode == 2;
  const bool shown[kKindCount] = {recording, recording, mode == 0, false};
  for (int k = 0; k < kKindCount; ++k)
    if (QWidget* g = page[size_t(k)].group) g->setVisible(shown[k]);
}

}  // namespace zelvan::keying
