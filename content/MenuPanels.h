#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx
class MenuUI;

// The menu's two panels, each a child of the menu hidden until asked for: the settings, wired
// to the menu's operations, and the service screen with the host's privacy, customer-service,
// more-games and quit screens.
void buildSettingsPanel(gx::World& world, gx::Object& menu, MenuUI& ui);
gx::Object& buildServicePanel(gx::World& world, gx::Object& menu);
