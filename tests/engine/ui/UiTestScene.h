#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace gx::test {

// A runtime with the interface system and one canvas on a 1920x1080 screen, where
// reference units are pixels: positions in tests read as the screen's.
class UiTestScene {
 public:
  UiTestScene() : run_(TestRuntime::Setup{.screen = {1920, 1080}}), runtime_(run_.rt()) {
    ui_ = &runtime_.addSystem<UiSystem>(runtime_);
    canvas_ = &runtime_.world().create("Canvas");
    canvas_->add<RectTransform>();
    canvas_->add<Canvas>();
  }

  Runtime& rt() { return runtime_; }
  UiSystem& ui() { return *ui_; }
  Object& canvas() { return *canvas_; }
  const LogCapture& log() const { return run_.log(); }

  // An element whose centre sits `centre` pixels from the screen's centre.
  Object& element(const std::string& name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr) {
    Object& o = runtime_.world().create(name, parent ? parent : canvas_);
    RectTransform& r = o.add<RectTransform>();
    r.sizeDelta = size;
    r.setAnchoredPosition(centre);
    return o;
  }
  // The same with a solid picture that takes touches.
  Object& box(const std::string& name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr) {
    Object& o = element(name, centre, size, parent);
    o.add<UiImage>();
    return o;
  }

  void frames(int n = 1) { run_.frames(n); }
  void down(glm::vec2 p, int id = 0) {
    runtime_.input().touchDown(id, p);
    frames();
  }
  void move(glm::vec2 p, int id = 0) {
    runtime_.input().touchMove(id, p);
    frames();
  }
  void up(int id = 0) {
    runtime_.input().touchUp(id);
    frames();
  }
  void tap(glm::vec2 p) {
    down(p);
    up();
  }
  // Screen position of a point given from the screen's centre.
  static glm::vec2 at(glm::vec2 fromCentre) { return glm::vec2(960.f, 540.f) + fromCentre; }

 private:
  TestRuntime run_;
  Runtime& runtime_;
  UiSystem* ui_ = nullptr;
  Object* canvas_ = nullptr;
};

}  // namespace gx::test
