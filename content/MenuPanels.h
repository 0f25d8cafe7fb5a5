#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx
class ComfortSettings;
class DrivingSettings;
class MenuUI;
class MoreSettings;
class TouchLayoutEditor;

// The menu's panels, each a child of the menu hidden until asked for: the settings, wired to
// the menu's operations, with the way to the page of more settings; that page; and the
// service screen with the host's privacy, customer-service, more-games and quit screens.
// The comfort and the driving-controls pages open from the page of more settings, which
// builds them.
void buildSettingsPanel(gx::World& world, gx::Object& menu, MenuUI& ui, MoreSettings& more);
gx::Object& buildMoreSettingsPanel(gx::World& world, gx::Object& menu, MoreSettings& more);
gx::Object& buildComfortPanel(gx::World& world, gx::Object& menu, ComfortSettings& comfort);
gx::Object& buildDrivingSettingsPanel(gx::World& world, gx::Object& menu, DrivingSettings& driving);
gx::Object& buildServicePanel(gx::World& world, gx::Object& menu);
// The touch layout screen, a canvas of its own over the menu, hidden until the editor shows it.
void buildTouchLayoutScreen(gx::World& world, TouchLayoutEditor& editor);
