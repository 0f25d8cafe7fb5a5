/*
 * Holds what renderers share: billboards gathered during a frame and dropped at its end, captures
 * queued until a frame is finished or fails, and the frame timer.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/QualitySettings.h"

namespace gx {

void Renderer::submitBillboards(std::span<const Billboard> billboards, std::shared_ptr<Image> texture) {
  if (billboards.empty()) return;
  // Only neighbouring submissions with one texture share a batch, which keeps the order: textures
  // A, A, B, A make three batches.
  if (billboards_.empty() || billboards_.back().texture != texture) billboards_.push_back({std::move(texture), {}});
  auto& items = billboards_.back().items;
  items.insert(items.end(), billboards.begin(), billboards.end());
}

void Renderer::captureNextFrame(std::filesystem::path file, CaptureDone done) {
  captures_.push_back({std::move(file), std::move(done)});
}

uintptr_t Renderer::textureHandle(const std::shared_ptr<Image>&) { return 0; }

const QualitySettings& Renderer::quality() const {
  return QualitySettings::forLevel(runtime_.device().qualityLevel);
}

void Renderer::endFrame() { billboards_.clear(); }

float Renderer::measureFrameMs() {
  const auto now = std::chrono::steady_clock::now();
  // The first draw has nothing to measure from and reports 0.
  const bool first = lastDraw_ == std::chrono::steady_clock::time_point{};
  const float ms = first ? 0.f : std::chrono::duration<float, std::milli>(now - lastDraw_).count();
  lastDraw_ = now;
  return ms;
}

void Renderer::finishCaptures(const Image& frame) {
  std::vector<Capture> batch;
  // Emptying the queue before any callback runs lets a callback ask for another capture: it joins
  // the next batch and does not disturb this loop.
  batch.swap(captures_);
  for (auto& c : batch) {
    bool saved = frame.save(c.file);
    if (c.done) c.done(saved);
  }
}

void Renderer::failCaptures() {
  std::vector<Capture> batch;
  batch.swap(captures_);
  for (auto& c : batch) {
    if (c.done) c.done(false);
  }
}

}  // namespace gx
