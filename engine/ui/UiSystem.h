#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/OverlayDraws.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiLayout.h"

namespace gx {

class Canvas;
class Object;
class Runtime;
class UiDrawer;
class UiGlRenderer;

// The on-screen interface: lays out the canvases, routes touches to their elements at the
// start of each frame (before the game's frame hooks, so they see this frame's presses and
// stick axes), feeds typed text to the field being edited, and draws when the renderer asks.
// Without a GPU everything but the drawing still runs.
class UiSystem : public System {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  void beginFrame() override;
  // Draws into the current GL framebuffer of that size; the renderer's overlay pass calls it
  // after the 3D cameras, with the context current.
  void drawOverlay(glm::ivec2 viewportPixels);
  // Drops the GPU side while its GL context still exists.
  void releaseGpu();
  // What the last overlay drew: draw calls, vertices, pixels covered, blended and sampled.
  OverlayCensus overlayCensus() const;

  // The element the last touch went down on (null when it hit none).
  Object* selected() const { return events_.selected(); }
  std::string selectedName() const;
  void setSelected(Object* object);
  bool pointerOverUi(int touchId) const { return events_.pointerOverUi(touchId); }
  // Characters to have in the font before any label shows them: the game's text table.
  void addGlyphs(std::string_view utf8);

  const UiLayout& layout() const { return layout_; }
  UiDrawer& drawer();

 private:
  std::vector<Canvas*> liveCanvases();
  void relayout(glm::vec2 screen);
  void feedText();
  void registerCommands();
  // The named element if a finger could reach it now: shown, and not under anything else.
  Object* reachable(const std::string& name, std::string& problem);
  CommandResult setControl(const std::string& name, const std::string& value);
  CommandResult typeInto(const std::string& name, const std::string& text);

  Runtime& runtime_;
  std::vector<Ref<Canvas>> canvases_;
  UiLayout layout_;
  UiEvents events_;
  Ref<Object> editing_;
  std::unique_ptr<UiDrawer> drawer_;
  std::unique_ptr<UiGlRenderer> gl_;
};

}  // namespace gx
