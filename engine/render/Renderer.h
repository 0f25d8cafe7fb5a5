#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Billboard.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderStats.h"

namespace gx {

class Image;
class Runtime;
class VisibilitySystem;
struct QualitySettings;

// What every renderer offers the rest of the engine, drawn or not: the interface's overlay
// passes, the effects' billboards, screen captures, the sky and fog, and the frame's numbers.
// The windowed game gets the GL renderer; headless runs and tests the null one, which draws
// nothing but still finishes captures so photo flows run without a GPU.
class Renderer : public System {
 public:
  using OverlayPass = std::function<void(glm::ivec2 viewportPixels)>;
  using CaptureDone = std::function<void(bool saved)>;

  Renderer(Runtime& runtime, VisibilitySystem& visibility) : runtime_(runtime), visibility_(visibility) {}

  // Called after all cameras, GL context current, with the screen's size in pixels.
  void addOverlayPass(OverlayPass pass) { overlays_.push_back(std::move(pass)); }
  // Camera-facing squares for this frame only; call again every frame they should show.
  void submitBillboards(std::span<const Billboard> billboards, std::shared_ptr<Image> texture = nullptr);
  // Saves the frame being drawn, interface included, once it is finished (.png or .jpg).
  void captureNextFrame(std::filesystem::path file, CaptureDone done = nullptr);
  // A handle the interface can draw a picture with (a GL texture name; 0 headless).
  virtual uintptr_t textureHandle(const std::shared_ptr<Image>& image);

  Environment& environment() { return environment_; }
  const RenderStats& stats() const { return stats_; }
  const QualitySettings& quality() const;

  void endFrame() override;

 protected:
  struct BillboardBatch {
    std::shared_ptr<Image> texture;
    std::vector<Billboard> items;
  };
  bool capturePending() const { return !captures_.empty(); }
  // Wall time since the last frame's draw: a scripted run steps the game by a fixed time,
  // and the overlay must show what a frame really took.
  float measureFrameMs();
  void finishCaptures(const Image& frame);
  void failCaptures();

  Runtime& runtime_;
  VisibilitySystem& visibility_;
  Environment environment_;
  RenderStats stats_;
  std::vector<OverlayPass> overlays_;
  std::vector<BillboardBatch> billboards_;

 private:
  struct Capture {
    std::filesystem::path file;
    CaptureDone done;
  };
  std::vector<Capture> captures_;
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace gx
