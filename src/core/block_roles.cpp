/*
 * Keeps what features register, in ordered maps keyed by role and slot, by mode, or by mode and
 * step, and hands it back to the layout engines on request. Registration only appends or
 * overwrites; nothing here moves a widget. Lookups of a key never registered return nullptr or a
 * shared empty list, so engines can query any mode or role without checking first.
 */
#include "core/block_roles.h"

namespace zelvan::core {

// The place's kind stays at its default, Geometry; with w and h left at 0 the rectangle is empty.
TBlockPlace TBlockPlace::at(QWidget* parent, int x, int y, int w, int h) {
  TBlockPlace p;
  p.parent = parent;
  p.rect = QRect(x, y, w, h);
  return p;
}

TBlockPlace TBlockPlace::into(QBoxLayout* layout, int index, int stretch, Qt::Alignment alignment) {
  TBlockPlace p;
  p.kind = Kind::Layout;
  p.layout = layout;
  p.index = index;
  p.stretch = stretch;
  p.alignment = alignment;
  return p;
}

void TBlockRoles::publish(BlockRole role, QWidget* block, Adjust adjust, int slot) {
  if (!block) return;
  // operator[] creates the entry on first use; publishing the same role and slot again replaces
  // the widget but keeps the adjusts already added and appends the new one.
  Published& p = blocks_[Slot{role, slot}];
  p.block = block;
  if (adjust) p.adjusts.push_back(std::move(adjust));
}

void TBlockRoles::addAdjust(BlockRole role, Adjust adjust, int slot) {
  // May create an entry whose block is still nullptr, so block() returns nullptr until the owner
  // publishes; a later publish keeps these adjusts.
  if (adjust) blocks_[Slot{role, slot}].adjusts.push_back(std::move(adjust));
}

void TBlockRoles::onModeLayout(ModeContribution contribution) {
  if (contribution) contributions_.push_back(std::move(contribution));
}

void TBlockRoles::host(OperatingMode mode, BlockRole role, const TBlockPlace& place, int slot) {
  // Appends without checking for duplicates: a slot declared twice for a mode appears twice in
  // places().
  places_[mode].emplace_back(Slot{role, slot}, place);
}

QWidget* TBlockRoles::block(Slot which) const {
  const auto it = blocks_.find(which);
  return it == blocks_.end() ? nullptr : it->second.block;
}

void TBlockRoles::adjust(Slot which, OperatingMode mode, bool away) const {
  const auto it = blocks_.find(which);
  if (it == blocks_.end()) return;
  // Adjusts run in the order they were added, whether they came from publish or addAdjust.
  for (const Adjust& a : it->second.adjusts) a(mode, away);
}

const std::vector<std::pair<TBlockRoles::Slot, TBlockPlace>>& TBlockRoles::places(OperatingMode mode) const {
  // A function-local static gives a reference that stays valid for modes that have no places.
  static const std::vector<std::pair<Slot, TBlockPlace>> none;
  const auto it = places_.find(mode);
  return it == places_.end() ? none : it->second;
}

void TBlockRoles::modeLayoutApplied(OperatingMode mode) const {
  // Every contribution runs for every mode; each one decides for itself what the mode means to it.
  for (const ModeContribution& c : contributions_) c(mode);
}

void TBlockRoles::onModeStep(OperatingMode mode, ModeStep step, std::function<void()> action) {
  // An empty action is ignored, so runModeStep never calls an empty function.
  if (action) steps_[{mode, step}].push_back(std::move(action));
}

void TBlockRoles::runModeStep(OperatingMode mode, ModeStep step) const {
  const auto it = steps_.find({mode, step});
  if (it == steps_.end()) return;
  for (const auto& action : it->second) action();
}

void TBlockRoles::keepSelection(OperatingMode mode, QComboBox* list) {
  // nullptr is ignored; the same list kept twice is listed twice.
  if (list) kept_[mode].push_back(list);
}

const std::vector<QComboBox*>& TBlockRoles::keptSelections(OperatingMode mode) const {
  static const std::vector<QComboBox*> none;
  const auto it = kept_.find(mode);
  return it == kept_.end() ? none : it->second;
}

void TBlockRoles::setModeWindow(OperatingMode mode, QWidget* window, QTabWidget* sheets) {
  // A later call for the same mode replaces both the window and the page control.
  windows_[mode] = {window, sheets};
}

QWidget* TBlockRoles::modeWindow(OperatingMode mode) const {
  const auto it = windows_.find(mode);
  return it == windows_.end() ? nullptr : it->second.first;
}

QTabWidget* TBlockRoles::modeSheets(OperatingMode mode) const {
  const auto it = windows_.find(mode);
  return it == windows_.end() ? nullptr : it->second.second;
}

}  // namespace zelvan::core
