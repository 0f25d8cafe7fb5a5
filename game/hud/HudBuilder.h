#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Text.h"

namespace gx {
class Object;
class UiImage;
class World;
}  // namespace gx

class UIManager;

// Lays the HUD out as a phone player expects it: the stick bottom left, the look area over
// the right two-thirds, fire, jump and the context buttons bottom right, health, money and
// wanted level top left, the minimap, phone and pause top right. Every element is named
// after the UIManager field that holds it, so scripts reach them by that name.
class HudBuilder {
 public:
  // Under `parent` when given: the touch layout editor builds a never-live sample to show.
  static UIManager& build(gx::World& world, gx::Object* parent = nullptr);
  // A weapon's name between the weapon-change arrows, hidden until the weapon is held; null
  // when the scene has no HUD.
  static gx::Object* weaponIcon(gx::World& world, const std::string& name);

  // Shared with the HUD's other builders.
  static gx::Object& full(gx::World& world, const std::string& name, gx::Object& parent);
  static gx::Text& label(gx::Object& o, const std::string& text, float size, glm::vec4 color = glm::vec4(1.f),
                         gx::Text::Align align = gx::Text::Align::MiddleCenter);
  static gx::UiImage& image(gx::Object& o, glm::vec4 color);
  static gx::Object& button(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 anchor,
                            glm::vec2 offset, glm::vec2 size, const std::string& text, glm::vec4 color,
                            std::function<void()> onClick);

 private:
  static void buildControls(gx::World& world, UIManager& ui, gx::Object& hud);
  static void buildCounters(gx::World& world, UIManager& ui, gx::Object& hud);
  static void buildPanels(gx::World& world, UIManager& ui, gx::Object& canvas);
  static void buildThirdView(gx::World& world, UIManager& ui);
  // A lock over a control, as large as it, that takes the touches meant for it.
  static gx::Object& lockOver(gx::World& world, const std::string& name, gx::Object& control,
                              std::function<void()> onClick);
};
