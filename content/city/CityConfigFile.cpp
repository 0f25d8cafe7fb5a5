#include "content/city/CityConfigFile.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace gx {
namespace {

// Reads one table of the file into the config, one key at a time, so a bad value costs only
// itself.
class Reader {
 public:
  Reader(const std::filesystem::path& file, const toml::table& root) : file_(file.string()), root_(root) {}

  void number(std::string_view key, float& out, bool positive = false) {
    const toml::node* node = find(key);
    if (!node) return;
    if (!node->is_number()) return wrongType(*node, key, "a number");
    const double v = node->value<double>().value_or(out);
    if (positive && v <= 0.0) return outOfRange(*node, key, "above 0");
    if (!positive && v < 0.0) return outOfRange(*node, key, "0 or more");
    out = static_cast<float>(v);
  }
  void count(std::string_view key, int& out) {
    const toml::node* node = find(key);
    if (!node) return;
    if (!node->is_integer()) return wrongType(*node, key, "a whole number");
    const int64_t v = node->as_integer()->get();
    if (v < 0 || v > 1'000'000) return outOfRange(*node, key, "between 0 and 1000000");
    out = static_cast<int>(v);
  }
  void flag(std::string_view key, bool& out) {
    const toml::node* node = find(key);
    if (!node) return;
    if (!node->is_boolean()) return wrongType(*node, key, "true or false");
    out = node->as_boolean()->get();
  }
  void text(std::string_view key, std::string& out) {
    const toml::node* node = find(key);
    if (!node) return;
    if (!node->is_string()) return wrongType(*node, key, "a text");
    out = node->as_string()->get();
  }
  void texts(std::string_view key, std::vector<std::string>& out) {
    const toml::node* node = find(key);
    if (!node) return;
    const toml::array* array = node->as_array();
    if (!array || !array->is_homogeneous(toml::node_type::string))
      return wrongType(*node, key, "a list of texts");
    out.clear();
    for (const toml::node& item : *array) out.push_back(item.as_string()->get());
  }
  void colours(std::string_view key, std::vector<glm::vec3>& out) {
    const toml::node* node = find(key);
    if (!node) return;
    const toml::array* array = node->as_array();
    std::vector<glm::vec3> read;
    for (size_t i = 0; array && i < array->size(); ++i) {
      glm::vec3 c;
      if (!triple((*array)[i], c)) {
        array = nullptr;
        break;
      }
      read.push_back(c);
    }
    if (!array) return wrongType(*node, key, "a list of [red, green, blue] colours from 0 to 1");
    out = std::move(read);
  }
  void spot(std::string_view key, CityConfig::Spot& out) {
    const toml::node* node = find(key);
    if (!node) return;
    const toml::table* table = node->as_table();
    if (!table) return wrongType(*node, key, "a table with block and at");
    Reader inner(*this, *table, key);
    inner.spot(out);
  }
  void spot(CityConfig::Spot& out) {
    if (const toml::node* node = find("block")) {
      const toml::array* a = node->as_array();
      if (!a || a->size() != 2 || !a->is_homogeneous(toml::node_type::integer))
        wrongType(*node, "block", "[column, row] whole numbers");
      else
        out.block = {static_cast<int>((*a)[0].as_integer()->get()),
                     static_cast<int>((*a)[1].as_integer()->get())};
    }
    if (const toml::node* node = find("at")) {
      const toml::array* a = node->as_array();
      if (!a || a->size() != 2 || !(*a)[0].is_number() || !(*a)[1].is_number())
        wrongType(*node, "at", "[across, up] fractions of the lot");
      else
        out.at = {static_cast<float>((*a)[0].value<double>().value_or(0.5)),
                  static_cast<float>((*a)[1].value<double>().value_or(0.5))};
    }
  }
  // Calls `each` with a reader on every table of an array of tables.
  template <class Each>
  void tables(std::string_view key, Each each) {
    const toml::node* node = find(key);
    if (!node) return;
    const toml::array* array = node->as_array();
    if (!array || !array->is_homogeneous(toml::node_type::table))
      return wrongType(*node, key, "a list of tables");
    for (size_t i = 0; i < array->size(); ++i) {
      Reader inner(*this, *(*array)[i].as_table(), fmt::format("{}[{}]", key, i));
      each(inner);
    }
  }
  // A reader on a sub-table; a missing one keeps every built-in value.
  Reader section(std::string_view key) {
    static const toml::table kEmpty;
    const toml::node* node = find(key);
    if (node && !node->is_table()) wrongType(*node, key, "a table");
    return Reader(*this, node && node->is_table() ? *node->as_table() : kEmpty, key);
  }

 private:
  Reader(const Reader& parent, const toml::table& table, std::string_view key)
      : file_(parent.file_), root_(table), prefix_(parent.prefix_ + std::string(key) + ".") {}

  const toml::node* find(std::string_view key) const { return root_.get(key); }

  static bool triple(const toml::node& node, glm::vec3& out) {
    const toml::array* a = node.as_array();
    if (!a || a->size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
      if (!(*a)[i].is_number()) return false;
      out[static_cast<int>(i)] = static_cast<float>((*a)[i].value<double>().value_or(0.0));
    }
    return true;
  }
  void wrongType(const toml::node& node, std::string_view key, std::string_view expected) const {
    Log::error(fmt::format("{}:{}: {}{} should be {}; keeping the built-in value", file_,
                           node.source().begin.line, prefix_, key, expected));
  }
  void outOfRange(const toml::node& node, std::string_view key, std::string_view range) const {
    Log::error(fmt::format("{}:{}: {}{} should be {}; keeping the built-in value", file_,
                           node.source().begin.line, prefix_, key, range));
  }

  std::string file_;
  const toml::table& root_;
  std::string prefix_;
};

void readConfig(Reader& file, CityConfig& c) {
  Reader grid = file.section("grid");
  grid.number("size", c.size, true);
  grid.number("block_spacing", c.blockSpacing, true);
  grid.number("verge", c.verge);

  Reader roads = file.section("roads");
  roads.number("street_width", c.streetWidth, true);
  roads.count("street_lanes", c.streetLanes);
  roads.number("main_width", c.mainRoadWidth, true);
  roads.count("main_lanes", c.mainRoadLanes);
  roads.count("main_every", c.mainRoadEvery);
  roads.number("pavement_width", c.pavementWidth, true);
  roads.number("kerb_height", c.kerbHeight);
  roads.number("crossing_width", c.crossingWidth, true);
  roads.texts("names", c.streetNames);
  roads.texts("districts", c.districtNames);

  Reader buildings = file.section("buildings");
  buildings.number("min_height", c.minBuildingHeight, true);
  buildings.number("max_height", c.maxBuildingHeight, true);
  buildings.number("gap", c.buildingGap);
  buildings.number("interior_chance", c.interiorChance);
  buildings.number("interior_height", c.interiorHeight, true);
  buildings.colours("palette", c.palette);

  file.spot("park", c.park);
  file.spot("ferris_wheel", c.ferrisWheel);
  file.spot("dinosaur", c.dinosaur);
  file.spot("hill", c.hill);
  file.section("hill").number("height", c.hillHeight);
  file.spot("tv", c.tv);
  file.spot("cassette", c.cassette);

  file.spot("gun_shop", c.gunShop);
  Reader shop = file.section("gun_shop");
  bool gunsGiven = false;
  std::vector<CityConfig::ShopGun> guns;
  shop.tables("guns", [&](Reader& r) {
    gunsGiven = true;
    CityConfig::ShopGun gun;
    r.text("name", gun.name);
    r.text("weapon", gun.weapon);
    r.count("price", gun.price);
    r.flag("bought", gun.bought);
    guns.push_back(std::move(gun));
  });
  if (gunsGiven) c.shopGuns = std::move(guns);

  std::vector<CityConfig::Property> properties;
  bool propertiesGiven = false;
  file.tables("properties", [&](Reader& r) {
    propertiesGiven = true;
    CityConfig::Property property;
    r.text("name", property.name);
    r.count("price", property.price);
    r.spot(property.spot);
    properties.push_back(std::move(property));
  });
  if (propertiesGiven) c.properties = std::move(properties);

  std::vector<CityConfig::Garage> garages;
  bool garagesGiven = false;
  file.tables("garages", [&](Reader& r) {
    garagesGiven = true;
    CityConfig::Garage garage;
    r.count("id", garage.id);
    r.spot(garage.spot);
    garages.push_back(garage);
  });
  if (garagesGiven) c.garages = std::move(garages);

  std::vector<CityConfig::Spot> saves;
  bool savesGiven = false;
  file.tables("save_points", [&](Reader& r) {
    savesGiven = true;
    CityConfig::Spot spot;
    r.spot(spot);
    saves.push_back(spot);
  });
  if (savesGiven) c.savePoints = std::move(saves);

  Reader billboards = file.section("billboards");
  billboards.count("count", c.billboards);
  billboards.texts("texts", c.billboardTexts);

  Reader start = file.section("player_start");
  CityConfig::Spot startSpot{c.playerStartBlock, {0.5f, 0.5f}};
  start.spot(startSpot);
  c.playerStartBlock = startSpot.block;
  start.text("side", c.playerStartSide);

  Reader scatter = file.section("scatter");
  scatter.count("park_trees", c.parkTrees);
  scatter.count("hill_trees", c.hillTrees);
  scatter.number("street_tree_spacing", c.streetTreeSpacing, true);
  scatter.number("lamp_spacing", c.lampSpacing, true);
  scatter.count("benches_per_block", c.benchesPerBlock);
  scatter.count("park_benches", c.parkBenches);
  scatter.count("litter_per_block", c.litterPerBlock);
  scatter.count("window_props_per_building", c.windowPropsPerBuilding);

  Reader pickups = file.section("pickups");
  pickups.count("money", c.moneyPickups);
  pickups.count("money_amount", c.moneyAmount);
  pickups.count("loose_props", c.looseProps);
  pickups.count("music_props", c.musicProps);

  Reader fences = file.section("fences");
  fences.number("piece_length", c.fencePieceLength, true);
  fences.number("height", c.fenceHeight, true);

  Reader traffic = file.section("traffic");
  traffic.count("route_blocks", c.routeBlocks);
  traffic.count("parked_cars", c.parkedCars);
  traffic.count("ai_cars", c.aiCars);

  Reader people = file.section("people");
  people.count("man_targets_per_block", c.manTargetsPerBlock);
  people.count("spawns_per_block", c.peopleSpawnsPerBlock);
  people.count("idle", c.idlePeople);
  people.count("shopkeepers", c.shopkeepers);
}

}  // namespace

std::filesystem::path defaultCityConfigPath() { return GX_CITY_CONFIG_FILE; }

CityConfig loadCityConfig(const std::filesystem::path& file) {
  CityConfig config;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::error(fmt::format("{}: no such file; using the built-in city", file.string()));
    return config;
  }
  toml::table root;
  try {
    root = toml::parse_file(file.string());
  } catch (const toml::parse_error& e) {
    Log::error(fmt::format("{}:{}:{}: {}; using the built-in city", file.string(), e.source().begin.line,
                           e.source().begin.column, e.description()));
    return config;
  }
  Reader reader(file, root);
  readConfig(reader, config);
  return config;
}

}  // namespace gx
