/*
 * Registers the vehicle test scene and hooks into the console twice: one callback loads that
 * scene, the other reports the speeds of the cars in the world. Both callbacks hold the runtime by
 * reference, so it must outlive them.
 */
#include "engine/vehicle/VehicleCommands.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleSandbox.h"

namespace gx {

void registerVehicleCommands(Runtime& rt) {
  if (!rt.scenes().defined(kVehicleSandboxScene)) {
    rt.scenes().define(kVehicleSandboxScene, "vehicle sandbox", buildVehicleSandbox);
  }
  rt.console().extend("sandbox", "vehicle: flat ground and a car to drive", [&rt](const Console::Args& a)
                                                                                 -> std::optional<CommandResult> {
    // Returning nullopt for any other argument list keeps this handler to exactly `sandbox
    // vehicle`.
    if (a.size() != 1 || a[0] != "vehicle") return std::nullopt;
    rt.scenes().loadNow(kVehicleSandboxScene);
    return CommandResult::done("vehicle sandbox loads at the end of this frame; arrows or WASD drive, Space drifts");
  });
  rt.console().addState("vehicles", [&rt]() -> nlohmann::json {
    nlohmann::json speeds = nlohmann::json::array();
    // Only asked for by the state dump, so a walk of the scene is cheap enough.
    for (const auto& root : rt.world().roots()) {
      for (Vehicle* v : root->getAllInChildren<Vehicle>()) speeds.push_back(v->speed());
    }
    // The count comes from the collected array, so it always matches the speeds listed.
    return {{"count", speeds.size()}, {"speeds", speeds}};
  });
}

}  // namespace gx
