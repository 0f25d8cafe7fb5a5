/*
 * Registers a console command that generates a city plan and prints its summary as JSON, without
 * touching the running scene. The config is read again on each call, so edits to the file show in
 * the next plan.
 */
#include "content/city/CityCommands.h"

#include <limits>
#include <string>
#include <nlohmann/json.hpp>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityPlanJson.h"
#include "engine/core/CommandArgs.h"

namespace gx {

void registerCityCommands(Runtime& runtime, std::filesystem::path configFile) {
  if (configFile.empty()) configFile = defaultCityConfigPath();
  // The command keeps this pointer, so the runtime must outlive it.
  Runtime* rt = &runtime;
  runtime.console().add(
      "city", "city plan [seed]: generate the city and print what it holds",
      [rt, configFile](const Console::Args& args) {
        if (args.empty() || args[0] != "plan" || args.size() > 2)
          return CommandResult::fail("usage: city plan [seed]");
        uint64_t seed = rt->random().seed();
        if (args.size() == 2) {
          // A typed seed stops at the largest signed 64-bit number; the run's own is taken as it
          // is.
          seed = static_cast<uint64_t>(CommandArgs::whole(args[1], "seed", 0, std::numeric_limits<long long>::max()));
        }
        const CityPlan plan = CityGenerator::generate(seed, loadCityConfig(configFile));
        return CommandResult::done(CityPlanJson::summary(plan).dump(2));
      });
}

}  // namespace gx
