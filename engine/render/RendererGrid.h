#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"

namespace gx {

class MeshRenderer;

// The enabled renderers, with those that have stood still a while filed by the map square
// their box's centre falls in: a camera then tests a square's box before any of its
// thousands of buildings, lamps and trees. Whatever moves (people, awake cars, swinging
// doors) stays loose and is tested one by one; a filed renderer that moves is told by its
// transform and goes back to the loose ones at once.
class RendererGrid {
 public:
  static constexpr float kCellSize = 32.f;
  // Frames a renderer must stand still before it is filed.
  static constexpr int kSettleFrames = 30;

  struct Cell {
    Bounds bounds;  // around every member's box; grows, never shrinks, so it is never too small
    std::vector<MeshRenderer*> members;
  };

  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);
  // A filed renderer moved: loose again.
  void unfile(MeshRenderer& r);
  // Files the loose renderers that have stood still long enough.
  void settle();

  // The renderers some camera saw in the last pass, so the pass can tell which it lost
  // without looking at those it never tested.
  void show(MeshRenderer& r);
  void hide(MeshRenderer& r);
  const std::vector<MeshRenderer*>& shown() const { return shown_; }

  const std::vector<Cell>& cells() const { return cells_; }
  const std::vector<MeshRenderer*>& loose() const { return loose_; }
  size_t filedCount() const { return filed_; }

 private:
  void removeLoose(MeshRenderer& r);
  void file(MeshRenderer& r);
  static int64_t key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }

  std::vector<Cell> cells_;
  std::unordered_map<int64_t, int> cellIndex_;
  std::vector<MeshRenderer*> loose_;
  std::vector<MeshRenderer*> shown_;
  size_t filed_ = 0;
};

}  // namespace gx
