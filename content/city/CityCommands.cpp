#include "content/city/CityCommands.h"

#include <charconv>
#include <string>
#include <nlohmann/json.hpp>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityPlanJson.h"

namespace gx {

void registerCityCommands(Runtime& runtime, std::filesystem::path configFile) {
  if (configFile.empty()) configFile = defaultCityConfigPath();
  Runtime* rt = &runtime;
  runtime.console().add(
      "city", "city plan [seed]: generate the city and print what it holds",
      [rt, configFile](const Console::Args& args) {
        if (args.empty() || args[0] != "plan" || args.size() > 2)
          return CommandResult::fail("usage: city plan [seed]");
        uint64_t seed = rt->random().seed();
        if (args.size() == 2) {
          const std::string& text = args[1];
          const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
          if (ec != std::errc() || end != text.data() + text.size())
            return CommandResult::fail("city plan: the seed must be a whole number, not '" + text + "'");
        }
        const CityPlan plan = CityGenerator::generate(seed, loadCityConfig(configFile));
        return CommandResult::done(CityPlanJson::summary(plan).dump(2));
      });
}

}  // namespace gx
