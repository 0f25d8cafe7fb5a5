/*
 * Sorts renderers that stand still into square cells on the ground plane and keeps the rest in a
 * loose list. add() starts a renderer loose; settle() counts its still frames and hands it to
 * file(), which also makes it the watcher of its transform. A move then leads through unfile()
 * back to the loose list. Each renderer stores its own slot in every list, so removal swaps the
 * last entry into the gap without a search.
 */
#include "engine/render/RendererGrid.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace gx {

namespace {

// Bigger than this (the ground, the city's facades) stays loose: in a square it would make
// that square's box the whole city and the square worth nothing.
constexpr float kLargestFiled = 2.f * RendererGrid::kCellSize;

}  // namespace

void RendererGrid::add(MeshRenderer& r) {
  if (r.looseSlot_ >= 0 || r.cell_ >= 0) return;
  r.looseSlot_ = static_cast<int>(loose_.size());
  r.stillFrames_ = 0;
  r.stillVersion_ = r.object().transform().version();
  loose_.push_back(&r);
}

void RendererGrid::removeLoose(MeshRenderer& r) {
  MeshRenderer* last = loose_.back();
  loose_[static_cast<size_t>(r.looseSlot_)] = last;
  last->looseSlot_ = r.looseSlot_;
  loose_.pop_back();
  // Must come after the swap: when the renderer is itself the last entry, the line above has just
  // written its old slot back.
  r.looseSlot_ = -1;
}

// Works in any state, even for a renderer never added. The cell's box is not shrunk here, so it
// may be larger than its members need but still holds them.
void RendererGrid::remove(MeshRenderer& r) {
  hide(r);
  if (r.looseSlot_ >= 0) removeLoose(r);
  if (r.cell_ < 0) return;
  auto& members = cells_[static_cast<size_t>(r.cell_)].members;
  MeshRenderer* last = members.back();
  members[static_cast<size_t>(r.cellSlot_)] = last;
  last->cellSlot_ = r.cellSlot_;
  members.pop_back();
  r.cell_ = r.cellSlot_ = -1;
  --filed_;
  Transform& t = r.object().transform();
  // Lets go of the transform only if this renderer is the one listening, so another's watch
  // survives.
  if (t.watcher() == &r) t.setWatcher(nullptr);
}

void RendererGrid::show(MeshRenderer& r) {
  if (r.shownSlot_ >= 0) return;
  r.shownSlot_ = static_cast<int>(shown_.size());
  shown_.push_back(&r);
}

void RendererGrid::hide(MeshRenderer& r) {
  if (r.shownSlot_ < 0) return;
  MeshRenderer* last = shown_.back();
  shown_[static_cast<size_t>(r.shownSlot_)] = last;
  last->shownSlot_ = r.shownSlot_;
  shown_.pop_back();
  r.shownSlot_ = -1;
}

void RendererGrid::unfile(MeshRenderer& r) {
  if (r.cell_ < 0) return;
  // remove() also hides the renderer, so its place among the shown ones has to be remembered and
  // restored.
  const bool shown = r.shownSlot_ >= 0;
  remove(r);
  add(r);
  if (shown) show(r);
}

void RendererGrid::file(MeshRenderer& r) {
  const Bounds& b = r.worldBounds();
  const glm::vec3 c = b.center();
  // floor() keeps cells equally wide across zero: a centre just below 0 goes to cell -1, where a
  // plain cast would put it in 0.
  const int x = static_cast<int>(std::floor(c.x / kCellSize));
  const int z = static_cast<int>(std::floor(c.z / kCellSize));
  // The index offered is the size before the push, which is exactly where a new cell lands.
  auto [it, added] = cellIndex_.try_emplace(key(x, z), static_cast<int>(cells_.size()));
  if (added) cells_.push_back({b, {}});
  Cell& cell = cells_[static_cast<size_t>(it->second)];
  // A cell that has emptied starts its box afresh instead of growing the one left by former
  // members.
  if (cell.members.empty()) cell.bounds = b;
  cell.bounds.encapsulate(b.min);
  cell.bounds.encapsulate(b.max);
  removeLoose(r);
  r.cell_ = it->second;
  r.cellSlot_ = static_cast<int>(cell.members.size());
  cell.members.push_back(&r);
  ++filed_;
  r.object().transform().setWatcher(&r);
}

void RendererGrid::settle() {
  for (size_t i = 0; i < loose_.size();) {
    MeshRenderer& r = *loose_[i];
    Transform& t = r.object().transform();
    if (t.version() != r.stillVersion_) {
      r.stillVersion_ = t.version();
      r.stillFrames_ = 0;
    }
    // Another renderer on the same object already listens to its transform; this one is
    // tested loose, which is always right.
    const bool canFile = r.mesh && !t.watcher();
    // The count rises only while filing is possible, and a move resets it to 0 just above.
    if (canFile && ++r.stillFrames_ >= kSettleFrames) {
      const glm::vec3 size = r.worldBounds().max - r.worldBounds().min;
      // Height is not checked, since cells divide only x and z.
      if (size.x <= kLargestFiled && size.z <= kLargestFiled) {
        file(r);  // swaps the last loose renderer into slot i
        continue;
      }
    }
    ++i;
  }
}

}  // namespace gx
