// The blocks the operating modes move between windows: each one moves alone
// and comes back to exactly where it was, the controls that stay do not
// move meanwhile, and no selection is lost on the way.
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <set>

#include "panel/signal/input_table.h"
#include "panel/signal/output_format.h"
#include "panel/signal/output_panel.h"
#include "panel/signal/signal_blocks.h"
#include "panel/signal/status_grid.h"
#include "panel/signal/tally_panel.h"
#include "panel/signal/transition_panel.h"
#include "signal_test_support.h"
#include "widgets/movable_block.h"

namespace signal_test {
namespace {

// A widget's recorded place; the defaulted == compares every field, so a change of parent,
// stacking index, geometry or either visibility flag makes two records differ.
struct Place {
  QWidget* parent = nullptr;
  int index = -1;  // among the parent's child widgets (stacking order)
  QRect geometry;
  bool visible = false;
  // isHidden is kept beside isVisible because visible also turns false under a hidden ancestor,
  // while hidden is true only for a widget hidden itself; together they tell an explicitly hidden
  // block from one that merely sits in a hidden parent.
  bool hidden = false;
  bool operator==(const Place&) const = default;
};
using Tree = std::map<QWidget*, Place>;

// Builds a slash-separated path from w upward for failure messages, using the class name for
// unnamed widgets and stopping at the first named ancestor above w; e.g. an unnamed QFrame
// directly inside the window "Scratch" gives "Scratch/QFrame".
QString nameOf(const QWidget* w) {
  QString path;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    const QString n = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
    path = path.isEmpty() ? n : n + QLatin1Char('/') + path;
    // The p != w test lets a named w still show its nearest named ancestor, so widgets with the
    // same name in different groups stay distinguishable in messages.
    if (!p->objectName().isEmpty() && p != w) break;
  }
  return path;
}

std::string show(const Place& p) {
  return QStringLiteral("parent %1, index %2, (%3, %4) %5 x %6, %7%8")
      .arg(p.parent ? nameOf(p.parent) : QStringLiteral("none"))
      .arg(p.index)
      .arg(p.geometry.x())
      .arg(p.geometry.y())
      .arg(p.geometry.width())
      .arg(p.geometry.height())
      .arg(p.visible ? QStringLiteral("visible") : QStringLiteral("not visible"))
      .arg(p.hidden ? QStringLiteral(", hidden") : QString())
      .toStdString();
}

// Counts only widget children before w, so layouts and other plain QObject children do not shift
// the index; w must have a parent widget, and -1 comes back only if w is not among that parent's
// children.
int widgetIndex(const QWidget* w) {
  int i = 0;
  for (QObject* o : w->parentWidget()->children()) {
    if (o == w) return i;
    if (qobject_cast<QWidget*>(o)) ++i;
  }
  return -1;
}

// Every widget under root (menus and other windows left out), keeping what
// is already there.
void recordUnder(QWidget* root, Tree& tree) {
  // findChildren searches recursively, so every descendant is visited; windows such as menus and
  // popups, and anything under them, are skipped because they are not part of the laid-out page.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->isWindow()) continue;
    bool inWindow = false;
    // Walks from w's parent up to root; any window on the way means w lives in a separate window.
    for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) inWindow = inWindow || p->isWindow();
    if (inWindow) continue;
    // emplace leaves an existing entry untouched, so the first time a widget is recorded is the
    // one that counts.
    tree.emplace(w, Place{w->parentWidget(), widgetIndex(w), w->geometry(), w->isVisible(), w->isHidden()});
  }
}

// The current choice of each list in the main window; comparing the maps also fails if a list
// appears or disappears.
struct Selections {
  std::map<QComboBox*, int> combos;
  std::map<TSmallCombo*, int> small;
  bool operator==(const Selections&) const = default;
};

// The layout item holding w in its parent's layout tree, with that layout.
QLayout* holderOf(QLayout* layout, QWidget* w) {
  if (!layout) return nullptr;
  // Depth-first over the items, descending into nested layouts, so the layout returned is the
  // innermost one whose own item holds w, and null when none does.
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) return layout;
    if (QLayout* inner = holderOf(item->layout(), w)) return inner;
  }
  return nullptr;
}

// True when w is a block or lies inside one, that is, when w travels with a block.
bool inside(const QWidget* w, const std::set<QWidget*>& blocks) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (blocks.count(const_cast<QWidget*>(p))) return true;
  return false;
}

// Fixture with the main window shown at a fixed size and a second top-level window, scratch, that
// the blocks are moved into.
class BlocksTest : public SignalTest {
 protected:
  void SetUp() override {
    SignalTest::SetUp();
    // A fixed size keeps geometry comparable between records.
    window.resize(1800, 900);
    window.show();
    scratch.setObjectName(QStringLiteral("Scratch"));
    scratch.resize(900, 700);
    // scratch gets a vertical layout, parented to it, before any block arrives.
    new QVBoxLayout(&scratch);
    scratch.show();
    feed({"OFTM1"});  // 800x600 at 60 Hz: the rate lists fill
    settle();
  }

  // Handling posted events can post further ones (a reparent schedules a layout request, whose
  // handling may resize children and schedule more), so three rounds are run before geometry is
  // read.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }

  // Lays out every page in turn (a tab widget lays out only its current
  // page) and records the whole main window.
  Tree record() {
    Tree tree;
    // The current page is put back at the end so recording does not change what is shown.
    const int current = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      settle();
      // Each page is recorded while it is current, since only then is it laid out; as recordUnder
      // keeps first entries, the whole-window pass below adds only widgets outside the pages and
      // overwrites none of these.
      recordUnder(tabs->widget(i), tree);
    }
    tabs->setCurrentIndex(current);
    settle();
    recordUnder(&window, tree);
    return tree;
  }

  Selections selections() {
    Selections s;
    for (QComboBox* c : window.findChildren<QComboBox*>()) s.combos[c] = c->currentIndex();
    // TSmallCombo is read through its own ItemIndex rather than a QComboBox index.
    for (TSmallCombo* c : window.findChildren<TSmallCombo*>()) s.small[c] = c->ItemIndex();
    return s;
  }

  // Every list with a choice to make gets its last item.
  void chooseLastItems() {
    int chosen = 0;
    for (QComboBox* c : window.findChildren<QComboBox*>())
      if (c->count() >= 2) {
        c->setCurrentIndex(c->count() - 1);
        ++chosen;
      }
    for (TSmallCombo* c : window.findChildren<TSmallCombo*>()) {
      // A TSmallCombo with a popup menu holds its items as menu actions; otherwise ItemCount gives
      // the count.
      const int n = c->PopUpMenu() ? static_cast<int>(c->PopUpMenu()->actions().size()) : c->ItemCount();
      if (n >= 2) {
        c->SetItemIndex(n - 1);
        ++chosen;
      }
    }
    // Keeps the test from passing with hardly any lists to check.
    ASSERT_GE(chosen, 10) << "too few lists to check";
  }

  // Fails for every widget recorded before that is missing after or sits in a different place;
  // widgets present only after are caught by the size check alone. when labels the pass that
  // failed.
  static void expectSame(const Tree& before, const Tree& after, const char* when) {
    EXPECT_EQ(before.size(), after.size()) << when;
    for (const auto& [w, place] : before) {
      const auto it = after.find(w);
      if (it == after.end()) {
        ADD_FAILURE() << when << ": " << nameOf(w).toStdString() << " is gone";
        continue;
      }
      EXPECT_EQ(place, it->second) << when << ": " << nameOf(w).toStdString() << "\n  was " << show(place)
                                   << "\n  now " << show(it->second);
    }
  }

  // Stands for the other window the blocks move to.
  QWidget scratch;
};

}  // namespace

TEST_F(BlocksTest, EveryBlockIsOneWidgetThatSitsOnlyWithOtherBlocks) {
  const zelvan::signal::TSignalBlocks b = panels->blocks();
  const std::vector<QWidget*> all = panels->movableBlocks();
  // The panels' list and the blocks struct must give the same widgets in the same order.
  ASSERT_EQ(all, b.all());
  QStringList names;
  for (QWidget* w : all) {
    ASSERT_NE(w, nullptr);
    names << w->objectName();
  }
  EXPECT_EQ(names, QStringList({"GroupBox_Used", "GroupBox_Signal_Type", "GroupBox_Standard", "GroupBox_VCR",
                                "GroupBox_H_sync_load", "GroupBox_Vertical_input_switching", "Panel_input_buttons",
                                "new_Panel1", "StringGrid1", "GroupBox_Output", "LMDRadioGroup_osyn_Main",
                                "LMDRadioGroup_osyn_Preview", "LMDRadioGroup_test_pattern_Main",
                                "LMDRadioGroup_test_pattern_Preview", "LMDRadioGroup_typeofscreen",
                                "PageControl_image_Main", "PageControl_image_Preview",
                                "PageControl_optional_video_output_M", "PageControl_optional_video_output_P", "Panel_audio",
                                "ListBox_Fade_output1", "BitBtn_Take", "BitBtn_Freeze_main", "BitBtn_Freeze_preview"}));
  const std::set<QWidget*> blocks(all.begin(), all.end());
  // The set drops duplicates, so equal sizes mean no block is listed twice.
  ASSERT_EQ(blocks.size(), all.size()) << "a block listed twice";
  for (QWidget* w : all) {
    // Blocks do not hold one another: each moves on its own.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      EXPECT_FALSE(blocks.count(p)) << nameOf(w).toStdString() << " lies in block " << nameOf(p).toStdString();
    if (w == b.statusGrid) continue;  // placed by the main window
    // Whatever shares its layout also moves: the controls that stay sit in
    // slots of their own.
    QLayout* holder = w->parentWidget()->layout() ? holderOf(w->parentWidget()->layout(), w) : nullptr;
    if (!holder) continue;
    for (int i = 0; i < holder->count(); ++i) {
      QWidget* other = holder->itemAt(i)->widget();
      if (!other) continue;
      EXPECT_TRUE(blocks.count(other)) << nameOf(w).toStdString() << " shares a layout with "
                                       << nameOf(other).toStdString();
    }
  }
  // The controls that stay are no blocks.
  EXPECT_FALSE(blocks.count(panels->inputTable()->group(zelvan::signal::TInputTable::Extend)));
  EXPECT_FALSE(blocks.count(panels->tally()->GroupBox_Tally()));
  EXPECT_FALSE(blocks.count(panels->transition()->PanelTBAR()));
}

TEST_F(BlocksTest, OutputTabKeepsTheFormatGroupBesideTheTalliesAboveTheRadioRows) {
  settle();
  tabs->setCurrentWidget(find<QWidget>("Output"));
  settle();
  QWidget* format = panels->output()->GroupBox_Output();
  QWidget* tally = panels->tally()->GroupBox_Tally();
  QWidget* radios = find<QWidget>("Panel_output_radios");
  EXPECT_EQ(format->parentWidget(), tally->parentWidget());
  EXPECT_EQ(format->y(), tally->y());
  EXPECT_GT(tally->x(), format->geometry().right());
  // The row is shared three to two.
  EXPECT_NEAR(double(format->width()) / tally->width(), 1.5, 0.05);
  EXPECT_GT(radios->y(), format->geometry().bottom());
  EXPECT_GT(radios->y(), tally->geometry().bottom());
  auto* sync = panels->output()->LMDRadioGroup_osyn(1);
  auto* pattern = panels->output()->LMDRadioGroup_test_pattern(1);
  EXPECT_LT(sync->y(), pattern->y()) << "sync and screen row above the test patterns";
  // The screen-type group shares the sync row.
  EXPECT_EQ(panels->output()->LMDRadioGroup_typeofscreen()->y(), sync->y());
}

TEST_F(BlocksTest, EveryBlockGoesAwayAndComesBackWithTheWindowAndTheSelectionsUnchanged) {
  // Lists are set to their last items first so the records carry selections that differ from the
  // defaults.
  chooseLastItems();
  // A block hidden at home stays hidden on the way and back.
  panels->transition()->BitBtn_Freeze_preview()->hide();
  settle();
  const Tree before = record();
  const Selections chosen = selections();
  const std::vector<QWidget*> all = panels->movableBlocks();
  const std::set<QWidget*> blockSet(all.begin(), all.end());

  // Each pass builds fresh homes and moves every block away, then restores them first-to-last and,
  // in the second pass, last-to-first, so no block's return may depend on another coming back
  // first.
  for (bool reverse : {false, true}) {
    std::vector<std::unique_ptr<TBlockHome>> homes;
    for (QWidget* w : all) {
      // The home is made while w still sits in its place, then w moves into scratch.
      homes.push_back(std::make_unique<TBlockHome>(w));
      homes.back()->moveTo(&scratch);
    }
    const Tree away = record();
    for (QWidget* w : all) EXPECT_EQ(w->parentWidget(), &scratch) << nameOf(w).toStdString();
    // scratch is shown, yet the block hidden at home stays not visible, while the block beside it
    // is visible.
    EXPECT_FALSE(panels->transition()->BitBtn_Freeze_preview()->isVisible());
    EXPECT_TRUE(panels->transition()->BitBtn_Take()->isVisible());
    // The controls that stay keep their places meanwhile.
    for (const auto& [w, place] : before) {
      // Widgets that travel with a block are skipped; the stacking index is not compared for the
      // rest because blocks leaving a shared parent shift the index of the siblings that stay.
      if (inside(w, blockSet)) continue;
      const auto it = away.find(w);
      ASSERT_NE(it, away.end()) << nameOf(w).toStdString();
      EXPECT_EQ(place.parent, it->second.parent) << nameOf(w).toStdString();
      EXPECT_EQ(place.geometry, it->second.geometry) << nameOf(w).toStdString() << " moved while the blocks were away";
      EXPECT_EQ(place.visible, it->second.visible) << nameOf(w).toStdString();
    }

    if (reverse)
      for (auto it = homes.rbegin(); it != homes.rend(); ++it) EXPECT_TRUE((*it)->restore());
    else
      for (auto& h : homes) EXPECT_TRUE(h->restore());
    // Back home, the full record, index and hidden flag included, must match the one taken before.
    expectSame(before, record(), reverse ? "back in reverse order" : "back in order");
    EXPECT_EQ(selections(), chosen);
  }
}

TEST_F(BlocksTest, RateListSelectionsSurviveAModeChangeThatLosesThem) {
  // The output-follow list, the rate list and its shortcut list of output 1
  // are remembered before the moves and given back after them.
  chooseLastItems();
  zelvan::signal::TOutputFormatSide* side = panels->output()->side(1);
  TComboSelections saved;
  saved.add(side->ComboBox_follow());
  saved.add(side->ComboBox_freq());
  saved.add(side->ComboBox_freq_RACCOURCI());
  const int follow = side->ComboBox_follow()->ItemIndex();
  const int rate = side->ComboBox_freq()->currentIndex();
  const int shortcut = side->ComboBox_freq_RACCOURCI()->currentIndex();
  // All three lists are held by saved.
  EXPECT_EQ(saved.count(), 3);
  // Each index must be at least 1 so it differs from both the reset value -1 and the first item.
  ASSERT_GE(follow, 1);
  ASSERT_GE(rate, 1);
  ASSERT_GE(shortcut, 1);

  TBlockHome home(panels->output()->GroupBox_Output());
  home.moveTo(&scratch);
  // While the block is away the three lists lose their selection, as a mode change can do.
  side->ComboBox_follow()->SetItemIndex(-1);
  side->ComboBox_freq()->setCurrentIndex(-1);
  side->ComboBox_freq_RACCOURCI()->setCurrentIndex(-1);
  ASSERT_TRUE(home.restore());
  // Runs after the block is home again and gives back the three indices read before the move.
  saved.restore();
  EXPECT_EQ(side->ComboBox_follow()->ItemIndex(), follow);
  EXPECT_EQ(side->ComboBox_freq()->currentIndex(), rate);
  EXPECT_EQ(side->ComboBox_freq_RACCOURCI()->currentIndex(), shortcut);
}

TEST(StatusGrid, OneBuilderForBothOutputs) {
  for (int output : {1, 2}) {
    // Built without a parent and owned by the unique_ptr, so each pass starts from a fresh grid.
    std::unique_ptr<QTableWidget> g(zelvan::signal::makeStatusGrid(nullptr, "StringGrid", output));
    EXPECT_EQ(g->objectName(), QStringLiteral("StringGrid"));
    ASSERT_EQ(g->rowCount(), 16);
    ASSERT_EQ(g->columnCount(), 3);
    // The columns share the grid's width.
    g->resize(219, 260);
    zelvan::signal::fitStatusGrid(g.get());
    // The frame is taken off both sides; with a frame width of 1 the three columns add up to 217.
    EXPECT_EQ(g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2), 219 - 2 * g->frameWidth());
    for (int r = 0; r < 16; ++r) {
      EXPECT_EQ(g->rowHeight(r), 16) << r;
      for (int c = 0; c < 3; ++c) EXPECT_NE(g->item(r, c), nullptr) << r << "," << c;
    }
    EXPECT_TRUE(g->horizontalHeader()->isHidden());
    EXPECT_TRUE(g->verticalHeader()->isHidden());
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(g->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(g->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(g->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(g->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Only the caption in row 2 differs between the two outputs.
    EXPECT_EQ(g->item(2, 0)->text(), output == 1 ? QStringLiteral("XGA(ifamm)") : QStringLiteral("XGA(ifamp)"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("STATUS:"));
    EXPECT_EQ(g->item(6, 1)->text(), QStringLiteral("REF:"));
    EXPECT_EQ(g->item(15, 0)->text(), QStringLiteral("Output sync:"));

    // Writing the captions again keeps what the status rows show.
    g->item(1, 1)->setText(QStringLiteral("Input 3"));
    g->item(0, 1)->setText(QStringLiteral("stale"));
    zelvan::signal::writeStatusGridCaptions(g.get(), output);
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("Input 3"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("STATUS:"));
  }
}

// Uses the base fixture; the grid for output 2 held by the panels must carry output 2's captions
// and the settings makeStatusGrid gives.
TEST_F(SignalTest, PanelsOwnStatusGridsAreBuiltLikeTheMainWindows) {
  QTableWidget* g2 = panels->StringGrid2();
  ASSERT_NE(g2, nullptr);
  EXPECT_EQ(g2->rowHeight(15), 16);
  EXPECT_EQ(g2->item(2, 0)->text(), QStringLiteral("XGA(ifamp)"));
  EXPECT_EQ(g2->editTriggers(), QAbstractItemView::NoEditTriggers);
}

}  // namespace signal_test
