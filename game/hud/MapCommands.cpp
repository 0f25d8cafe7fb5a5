/*
 * Adds a console command that taps the full map and a state section that reports it. The tap turns
 * a map point into a screen point and sends it through the input system, so it takes the same path
 * as a real finger instead of calling MapView's marker code. Both callbacks look the managers up
 * at each call and cope with their absence.
 */
#include "game/hud/MapCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>

#include <glm/vector_relational.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/director/GameManager.h"
#include "game/hud/MapView.h"
#include "game/hud/UIManager.h"

namespace {

using gx::CommandResult;

// Well away from the platform's fingers and the console's other scripted ones.
constexpr int kMapFinger = 190;

// Null when there is no UIManager or when no MapView has been put on its object yet.
MapView* mapView() {
  UIManager* ui = gx::need<UIManager>();
  return ui ? ui->object().get<MapView>() : nullptr;
}

nlohmann::json vec(glm::vec2 v) { return {v.x, v.y}; }

}  // namespace

void MapCommands::registerAll(gx::Runtime& rt) {
  rt.console().add("map", "tap U V: touch the open map at map point (U, V)", [&rt](const gx::Console::Args& a) {
    // At this scale a spot 100 metres along the world's x axis is U = 42.8, and z maps to V in the
    // same way.
    const char* usage = "usage: map tap U V (map units: 0.428 a metre, the world's origin at 0 0)";
    if (a.size() != 3 || a[0] != "tap") return CommandResult::fail(usage);
    // The map shows the city and a margin; further out is nowhere to tap.
    const float u = gx::CommandArgs::real(a[1], "U", -gx::CommandArgs::kWorldLimit, gx::CommandArgs::kWorldLimit);
    const float v = gx::CommandArgs::real(a[2], "V", -gx::CommandArgs::kWorldLimit, gx::CommandArgs::kWorldLimit);
    MapView* view = mapView();
    const UIManager* ui = gx::need<UIManager>();
    // Checked before the conversion, because screenOf answers (0, 0) when there is no map picture
    // and that would pass for a real point.
    if (!view || !ui || !UIManager::shown(ui->Map)) return CommandResult::fail("the map is not open");
    const glm::vec2 screen = view->screenOf({u, v});
    // The point is tested in the panel's own units, where its rectangle is known; a point exactly
    // on the edge counts as inside. The zero used without a panel is never judged, since that case
    // fails first.
    const auto* panel = ui->Map->get<gx::RectTransform>();
    const glm::vec2 local = panel ? panel->screenToLocal(screen) : glm::vec2(0.f);
    if (!panel || glm::any(glm::lessThan(local, panel->rectMin())) || glm::any(glm::greaterThan(local, panel->rectMax())))
      return CommandResult::fail(fmt::format("map point {} {} is off the screen at this zoom and pan", u, v));
    // Down and up use one finger id and no move between them, so this is a press without a drag.
    rt.input().touchDown(kMapFinger, screen);
    rt.input().touchUp(kMapFinger);
    return CommandResult::done(fmt::format("touched the map at screen {:.0f} {:.0f}", screen.x, screen.y));
  });
  rt.console().addState("map", [] {
    const UIManager* ui = gx::need<UIManager>();
    const MapView* view = mapView();
    if (!ui || !view) return nlohmann::json();
    const GameManager* gm = gx::need<GameManager>();
    // Stays JSON null unless the marker is switched on and its world object exists.
    nlohmann::json waypoint;
    if (gm && gm->ShowMarker && gm->worldMarker) {
      const glm::vec3 w = gm->worldMarker->transform().position();
      waypoint = {w.x, w.y, w.z};
    }
    return nlohmann::json{{"open", UIManager::shown(ui->Map)},
                          {"zoom", view->zoom()},
                          {"pan", vec(view->pan())},
                          {"playerIcon", ui->mapPlayerPos ? vec(ui->mapPlayerPos->anchoredPosition()) : nlohmann::json()},
                          {"markerShown", ui->marker && ui->marker->object().activeSelf()},
                          {"waypoint", waypoint}};
  });
}
