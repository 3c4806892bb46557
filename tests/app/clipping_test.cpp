// Nothing is cut off: every caption, button text, list text, tab and status
// cell of every window and page fits the room the style leaves for it, in
// width and in height, at the windows' own sizes, in the application's real
// windows, for every device model. Texts the
// device reports are tried at their longest: a status cell either shows its
// text whole or elides it and carries the whole text as its tool tip.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <set>

#include "../support/widget_tree.h"
#include "app/customization_file.h"
#include "app_test_support.h"
#include "panel/softedge/softedge_window.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_tables.h"
#include "app/tstatus.h"
#include "tools/serialportdlg.h"
#include "tools/tabout_graphic_install.h"
#include "tools/tform_debug.h"
#include "tools/tipconfigdlg.h"
#include "tools/trs232landlg.h"
#include "widgets/tsmallcombo.h"

using zelvan::matrix::TMatrix_Zelvan_main;

using namespace zelvan::ui;

namespace {

using test_support::widgetPath;

// A text shown without its mnemonic marks ("&&" is one '&').
QString withoutMnemonics(const QString& s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&')) {
      if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) out += QLatin1Char('&'), ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

// The widest line of a plain text.
int textWidth(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  const QString t = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QString& line : t.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

// How much of the widget's width its ancestors cut off at the right (a
// child reaching past its parent's edge), up to the window or a scrolled
// view, whose content the operator can scroll to.
int cutByAncestors(const QWidget* w) {
  QRect visible = w->rect();
  const QWidget* child = w;
  for (const QWidget* p = w->parentWidget(); p && !child->isWindow(); child = p, p = p->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
        static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p)
      break;
    visible &= QRect(p->mapTo(w->window(), QPoint(0, 0)) - w->mapTo(w->window(), QPoint(0, 0)), p->size());
  }
  return visible.isEmpty() ? w->width() : w->width() - visible.width();
}

class ClipFinder {
 public:
  // Every text-bearing widget now visible in `window`.
  void check(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // Hidden, or wholly outside its parent (a panel slid out of sight).
      if (!w->isVisible() || w->width() <= 0 || cutByAncestors(w) >= w->width()) continue;
      if (auto* l = qobject_cast<QLabel*>(w)) checkLabel(l);
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) checkButton(b);
      else if (auto* c = qobject_cast<QComboBox*>(w)) checkCombo(c);
      else if (auto* e = qobject_cast<QLineEdit*>(w)) checkLineEdit(e);
      else if (auto* t = qobject_cast<QTabBar*>(w)) checkTabBar(t);
      else if (auto* g = qobject_cast<QTableWidget*>(w)) checkTable(g);
      if (auto* g = qobject_cast<QGroupBox*>(w)) checkGroupBox(g);
      if (auto* s = qobject_cast<TSmallCombo*>(w)) checkSmallComboItems(s);
    }
  }

  // Text cells of the status grids: each of `texts` in cell (row, column).
  // `summaries` are labels that repeat the grid's texts (the Matrix
  // window's status boxes), measured after each text too.
  void checkCellTexts(QTableWidget* grid, int row, int column, const QStringList& texts,
                      const std::vector<QLabel*>& summaries = {}) {
    QTableWidgetItem* item = grid->item(row, column);
    ASSERT_NE(item, nullptr);
    const QString before = item->text();
    for (const QString& t : texts) {
      zelvan::ui::setCell(grid, row, column, t);
      // The grid fits its texts once per turn of the event loop.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
      checkCell(grid, row, column);
      for (QLabel* l : summaries) checkLabel(l);
    }
    zelvan::ui::setCell(grid, row, column, before);
  }

  std::vector<std::string> faults() const {
    std::vector<std::string> out;
    for (const auto& [where, what] : faults_) out.push_back(where + ": " + what);
    return out;
  }
  int checked() const { return checked_; }

 private:
  void fault(const QWidget* w, const QString& text, int need, int have, const char* what = "") {
    const std::string where = widgetPath(w).toStdString();
    faults_[where + what + " \"" + text.toStdString() + '"'] =
        "needs " + std::to_string(need) + " px, has " + std::to_string(have);
  }
  void measure(const QWidget* w, const QString& text, int need, int have, const char* what = "") {
    ++checked_;
    if (need > have) fault(w, text, need, have, what);
  }

  void checkLabel(QLabel* l) {
    if (l->text().isEmpty() || l->wordWrap()) return;
    const QFontMetrics fm = l->fontMetrics();
    int need = 0;
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      need = int(std::ceil(doc.idealWidth()));
    } else {
      need = textWidth(fm, l->buddy() ? withoutMnemonics(l->text()) : l->text());
    }
    // An elided text that carries the whole text as its tool tip is shown
    // as intended.
    if (l->text().endsWith(QChar(0x2026)) && !l->toolTip().isEmpty()) return;
    int have = l->contentsRect().width() - 2 * l->margin();
    // The indent applies on the side the text is aligned to, if any.
    if (l->alignment() & (Qt::AlignLeft | Qt::AlignRight)) {
      if (l->indent() > 0) have -= l->indent();
      else if (l->indent() < 0 && l->frameWidth() > 0) have -= fm.horizontalAdvance(QLatin1Char('x')) / 2;
    }
    measure(l, l->text(), need, have - cutByAncestors(l));
    if (!rich && !l->text().contains(QLatin1Char('\n')))
      measure(l, l->text(), fm.height(), l->contentsRect().height() - 2 * l->margin(), " height");
  }

  void checkButton(QAbstractButton* b) {
    const QString text = withoutMnemonics(b->text());
    if (text.isEmpty()) return;
    const QFontMetrics fm = b->fontMetrics();
    int need = textWidth(fm, text);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QRect room;
    if (qobject_cast<QRadioButton*>(b)) {
      room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    } else if (qobject_cast<QCheckBox*>(b)) {
      room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    } else if (auto* p = qobject_cast<QPushButton*>(b)) {
      if (p->isFlat()) opt.features |= QStyleOptionButton::Flat;
      if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
      if (p->menu()) opt.features |= QStyleOptionButton::HasMenu;
      room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
      if (p->menu()) room.setWidth(room.width() - b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b));
    } else {
      // Tool buttons and others: inside the frame.
      const int fw = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
      room = b->rect().adjusted(fw, fw, -fw, -fw);
      if (auto* t = qobject_cast<QToolButton*>(b); t && t->popupMode() == QToolButton::MenuButtonPopup)
        room.setWidth(room.width() - b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b));
    }
    if (!b->icon().isNull()) {
      auto* t = qobject_cast<QToolButton*>(b);
      if (!t || t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) need += b->iconSize().width() + 4;
    }
    measure(b, text, need, room.width() - cutByAncestors(b));
    if (!text.contains(QLatin1Char('\n'))) measure(b, text, fm.height(), room.height(), " height");
  }

  void checkCombo(QComboBox* c) {
    if (c->currentText().isEmpty()) return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    int need = textWidth(c->fontMetrics(), c->currentText()) + 2;
    if (!c->itemIcon(c->currentIndex()).isNull()) need += c->iconSize().width() + 4;
    measure(c, c->currentText(), need, field.width() - cutByAncestors(c));
    measure(c, c->currentText(), c->fontMetrics().height(), field.height(), " height");

  }

  // The room for text in a line edit: inside its frame, text margins and
  // the edit's own 2-pixel margins.
  static int lineEditRoom(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;
  }

  // Read-only fields only: an edit field scrolls its text to the cursor.
  void checkLineEdit(QLineEdit* e) {
    if (!e->isReadOnly() || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    measure(e, e->text(), textWidth(e->fontMetrics(), e->text()), lineEditRoom(e) - cutByAncestors(e));
  }

  // A compact list shows any of its choices once chosen: the longest one
  // must fit as well as the current one.
  void checkSmallComboItems(TSmallCombo* s) {
    QStringList items;
    if (QMenu* m = s->PopUpMenu())
      for (QAction* a : m->actions()) {
        if (a->isVisible() && !a->isSeparator()) items << withoutMnemonics(a->text());
      }
    else
      for (int i = 0; i < s->ItemCount(); ++i)
        if (s->GetItemVisible(i)) items << s->ItemText(i);
    if (items.isEmpty()) return;
    const QFontMetrics fm(s->Font());
    const auto longest = std::max_element(items.begin(), items.end(), [&](const QString& a, const QString& b) {
      return fm.horizontalAdvance(a) < fm.horizontalAdvance(b);
    });
    measure(s, *longest, fm.horizontalAdvance(*longest), lineEditRoom(s->Edit()) - cutByAncestors(s), " item");
  }

  void checkGroupBox(QGroupBox* g) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int need = textWidth(g->fontMetrics(), withoutMnemonics(g->title()));
    // The label's room ends at the box's right edge.
    const int have = std::min(label.width(), g->width() - label.left()) - cutByAncestors(g);
    measure(g, g->title(), need, have, " title");
  }

  void checkTabBar(QTabBar* t) {
    const int hspace = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i) {
      if (!t->isTabVisible(i)) continue;
      const QString text = withoutMnemonics(t->tabText(i));
      const QRect r = t->tabRect(i);
      int need = textWidth(t->fontMetrics(), text) + hspace;
      if (!t->tabIcon(i).isNull()) need += t->iconSize().width() + 4;
      // A tab past the bar's visible end is reached with the scroll
      // arrows, which bring it whole into the room left of them; without
      // them it is cut.
      const int visibleEnd = t->width() - cutByAncestors(t);
      int have = std::min(r.width(), visibleEnd - r.left());
      if (t->usesScrollButtons() && r.right() >= visibleEnd) {
        int arrows = 0;
        for (const QToolButton* b : t->findChildren<QToolButton*>())
          if (b->isVisible()) arrows += b->width();
        have = std::min(r.width(), visibleEnd - arrows);
      }
      measure(t, text, need, have, " tab");
    }
  }

  void checkCell(QTableWidget* g, int row, int column) {
    const QTableWidgetItem* item = g->item(row, column);
    if (!item || item->text().isEmpty() || g->isRowHidden(row) || g->isColumnHidden(column)) return;
    const QString text = item->text();
    const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : g->font();
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const int need = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2 * margin;
    const int left = g->columnViewportPosition(column);
    // The grid line takes the last pixel of the cell.
    const int have = std::min(g->columnWidth(column), g->viewport()->width() - left) - cutByAncestors(g->viewport()) -
                     (g->showGrid() ? 1 : 0);
    ++checked_;
    const bool rowShown = g->rowViewportPosition(row) >= 0 &&
                          g->rowViewportPosition(row) + g->rowHeight(row) <= g->viewport()->height();
    if (!rowShown) {
      fault(g, text, g->rowViewportPosition(row) + g->rowHeight(row), g->viewport()->height(),
            (" row " + std::to_string(row) + " height").c_str());
      return;
    }
    // Every status value is read whole without hovering.
    if (need <= have) return;
    fault(g, text, need, have, (" cell " + std::to_string(row) + "," + std::to_string(column)).c_str());
  }

  void checkTable(QTableWidget* g) {
    for (int r = 0; r < g->rowCount(); ++r)
      for (int c = 0; c < g->columnCount(); ++c) checkCell(g, r, c);
  }

  std::map<std::string, std::string> faults_;
  int checked_ = 0;
};

// Makes `page` of every tab widget above it current, so that it shows.
void bringForward(QWidget* w) {
  for (QWidget* child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()))
      if (tabs->indexOf(p) >= 0 && p != child) tabs->setCurrentWidget(p);
}

void settle(QWidget* window) {
  test_support::settleLayouts({window});
  QCoreApplication::processEvents();
}

// Shows the window at its own size and checks it with every page of
// every tab widget in turn.
void checkWindow(ClipFinder& finder, QWidget* window) {
  window->show();
  settle(window);
  finder.check(window);
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (tabs->window() != window) continue;
    const int current = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      bringForward(tabs);
      tabs->setCurrentIndex(i);
      settle(window);
      finder.check(window);
    }
    tabs->setCurrentIndex(current);
  }
}

class ClippingTest : public ShellTest {
 protected:
  // The application with a device of model `dev` identified.
  void start(const char* dev = "DEV36\r\n") {
    createApp();
    connectLink();
    if (*dev) report(dev);
  }
  TMatrix_Zelvan_main* matrix() const { return main()->windows().matrix; }

  // Tries the longest realistic texts in every status cell the device's
  // reports fill.
  void checkStatusTexts(QTableWidget* grid, int output) {
    using namespace zelvan::signal;
    std::vector<QLabel*> summaries;
    if (grid == matrix()->StringGrid2())
      for (int i = 1; i <= 3; ++i) summaries.push_back(matrix()->statusGroupText(i));
    QStringList types, families, shortFamilies, formats, rates;
    for (int code = 0; code <= 13; ++code) types << signalTypeName(code);
    for (int f = 0; f < kFamilyCount; ++f) families << familyLongName(f), shortFamilies << familyShortName(f);
    const auto& captions = output == 1 ? kFormatCaptionsMain : kFormatCaptionsPreview;
    for (const char* c : captions) formats << QString::fromLatin1(c);
    for (const char* r : kRateTexts) rates << QString::fromLatin1(r);
    QStringList inputs = {QStringLiteral("   No input")};
    for (int n = 1; n <= 8; ++n) inputs << zelvan::app::defaultInputName(n);
    QStringList refs = {QStringLiteral("Internal Rate")};
    for (int n = 1; n <= 8; ++n) refs << QStringLiteral("Input %1 Rate").arg(n);

    finder_.checkCellTexts(grid, 1, 0, types, summaries);
    finder_.checkCellTexts(grid, 1, 1, inputs, summaries);
    finder_.checkCellTexts(grid, 1, 2, {QStringLiteral("select")}, summaries);
    finder_.checkCellTexts(grid, 2, 0, families, summaries);
    finder_.checkCellTexts(grid, 3, 1, {QStringLiteral("68 Khz"), QStringLiteral("135KHz")}, summaries);
    finder_.checkCellTexts(grid, 3, 2, {QStringLiteral("i")}, summaries);
    finder_.checkCellTexts(grid, 4, 1, {QStringLiteral("85 hz"), QStringLiteral("59.94Hz"), QStringLiteral("120Hz")}, summaries);
    finder_.checkCellTexts(grid, 5, 1,
                           {QStringLiteral("H & V"), QStringLiteral("TTL Composite"), QStringLiteral("SOG"),
                            QStringLiteral("Analog Composite"), QStringLiteral("! error sync..")}, summaries);
    finder_.checkCellTexts(grid, 5, 2, {QStringLiteral("H+ V+"), QStringLiteral("H- V-")}, summaries);
    finder_.checkCellTexts(grid, 7, 0, refs, summaries);
    finder_.checkCellTexts(grid, 8, 0, shortFamilies, summaries);
    finder_.checkCellTexts(grid, 8, 1, {QStringLiteral("59.94 Hz"), QStringLiteral("23.98 Hz")}, summaries);
    finder_.checkCellTexts(grid, 9, 0, {QStringLiteral("    OUTPUT %1").arg(output)}, summaries);
    finder_.checkCellTexts(grid, 10, 1, formats, summaries);
    for (int row : {11, 12}) {
      finder_.checkCellTexts(grid, row, 1, formats, summaries);
      finder_.checkCellTexts(grid, row, 2, rates + QStringList{QStringLiteral("<--")}, summaries);
    }
    finder_.checkCellTexts(grid, 13, 0, {QStringLiteral("Recalling"), QStringLiteral("Recording"),
                                         QStringLiteral("Frame format"), QStringLiteral("Logo format"),
                                         QStringLiteral("Logo"), QStringLiteral("Flash Error")}, summaries);
    finder_.checkCellTexts(grid, 13, 1, {QStringLiteral(" Frame "), QStringLiteral("mismatch"), QStringLiteral(" is ")}, summaries);
    finder_.checkCellTexts(grid, 13, 2, {QStringLiteral(" Logo "), QStringLiteral("output format"),
                                         QStringLiteral("erasing")}, summaries);
    finder_.checkCellTexts(grid, 14, 1, {QStringLiteral("59.94 Hz"), QStringLiteral("23.98 Hz")}, summaries);
    finder_.checkCellTexts(grid, 15, 1,
                           {QStringLiteral("H & V"), QStringLiteral("Composite TTL"), QStringLiteral("SOG")}, summaries);
  }

  // `atLeast` texts were measured: the walk saw the windows' contents.
  void expectNothingClipped(int atLeast) {
    EXPECT_GE(finder_.checked(), atLeast);
    const std::vector<std::string> faults = finder_.faults();
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts cut off:" << all;
  }

  ClipFinder finder_;
};

TEST_F(ClippingTest, MixerModeMainWindowEveryTabAndItsStatusGrid) {
  start();
  checkWindow(finder_, main());
  checkStatusTexts(main()->StringGrid1(), 1);
  expectNothingClipped(2000);
}

TEST_F(ClippingTest, MixerModeMainWindowOfEveryModel) {
  // Each model shows its own tabs, captions and controls.
  start("");
  checkWindow(finder_, main());
  for (uint32_t dev : zelvan::signal::kModelDevCodes) {
    if (dev == 0) continue;
    report(("DEV" + std::to_string(dev) + "\r\n").c_str());
    checkWindow(finder_, main());
  }
  expectNothingClipped(10000);
}

TEST_F(ClippingTest, MatrixModeMatrixWindowAndEveryTabOfItsSettingsWindow) {
  start();
  report("MTRX1\r\n");
  checkWindow(finder_, matrix());
  checkWindow(finder_, main()->windows().settings);
  checkStatusTexts(matrix()->StringGrid2(), 2);
  // The output 1 grid in the Matrix window's narrower place.
  checkStatusTexts(main()->StringGrid1(), 1);
  expectNothingClipped(1000);
}

TEST_F(ClippingTest, SoftEdgeModeEveryPage) {
  start();
  report("LQTY0\r\nEDSB1\r\n");
  checkWindow(finder_, main()->windows().softEdge);
  checkStatusTexts(main()->StringGrid1(), 1);
  expectNothingClipped(2000);
}

TEST_F(ClippingTest, MaintenanceWindowsAndDialogs) {
  start();
  const TZelvan_main::Windows& w = main()->windows();
  const std::vector<QWidget*> windows = {w.about,         w.status,           w.lanDialog, w.ipConfigDialog,
                                         w.debug,         w.cadreMemoMain,    w.cadreMemoPreview, w.cadre1M,
                                         w.cadre1P,       w.cadre2M,          w.cadre2P};
  for (QWidget* window : windows) {
    if (!window) continue;
    checkWindow(finder_, window);
    window->hide();
  }
  TSerialPortDlg serial(nullptr, path(QStringLiteral("Option.ini")));
  serial.ListAdapters = [] {
    return QList<zelvan::SerialAdapter>{{QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"),
                                         QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI")}};
  };
  serial.SetPort(16);
  serial.Refresh();
  checkWindow(finder_, &serial);
  expectNothingClipped(60);
}

}  // namespace
