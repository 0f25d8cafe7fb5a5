/*
 * Reads the city's settings from TOML in two layers. `builtInCityConfig()` fills a blank config
 * from the text embedded in the game, and `loadCityConfig()` then reads a file on disk over it.
 * Both go through `readConfig()`, which names the keys and their ranges, while `Reader` checks one
 * value at a time and writes it only if it is good. What is absent or refused therefore keeps what
 * the earlier layer put there.
 */
#include "content/city/CityConfigFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/AtomicFile.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataToml.h"
#include "engine/core/Log.h"

// Declared outside `gx` because the linker must find the definition under this global name.
std::string_view embeddedCityToml();

namespace gx {
namespace {

// Stands where a path would in log messages, so errors in the embedded text can be told from
// errors in the file on disk.
constexpr const char* kBuiltInName = "city.toml (built in)";

// A grid of more blocks than this is not a city a phone can hold.
constexpr int64_t kMostBlocks = 64;
// Well below the largest 32-bit `int`, so a price that passes the check also survives the
// narrowing in `count()`.
constexpr int64_t kHighestPrice = 100'000'000;

// Reads one table of the file into the config, one key at a time, so a bad value costs only
// itself. With `complete`, a key left out is as wrong as a bad one: that is how the copy
// built into the game is held to naming every value, since it is what every other file
// falls back to.
class Reader {
 public:
  // Only a reference to `root` is kept: the parsed table must outlive this reader and the readers
  // made from it.
  Reader(std::string file, const toml::table& root, bool complete)
      : file_(std::move(file)), root_(root), complete_(complete) {}

  // Every number has a stated range: a NaN, an infinity or a size of 1e30 m once sent the
  // ground mesh into endless refinement or asked for gigabytes.
  void number(std::string_view key, float& out, double lo, double hi) {
    const toml::node* node = find(key);
    if (!node) return;
    // Whole numbers pass as well, so `size = 500` is as good as `size = 500.0`.
    if (!node->is_number()) return wrongType(*node, key, "a number");
    const double v = node->value<double>().value_or(out);
    // The finite test is needed by itself: a NaN compares false with both bounds and would slip
    // through them.
    if (!std::isfinite(v) || v < lo || v > hi) return outOfRange(*node, key, v, lo, hi);
    out = static_cast<float>(v);
  }
  void count(std::string_view key, int& out, int64_t lo, int64_t hi) {
    const toml::node* node = find(key);
    if (!node) return;
    // Stricter than `number()`: 4.0 is refused here, even though its value is whole.
    if (!node->is_integer()) return wrongType(*node, key, "a whole number");
    const int64_t v = node->as_integer()->get();
    // Compared in 64 bits before the cast. Narrowed first, 4294967298 would typically turn into 2
    // and pass as a valid count.
    if (v < lo || v > hi) return outOfRange(*node, key, static_cast<double>(v), static_cast<double>(lo), static_cast<double>(hi));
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
    // One entry of another type refuses the whole list. toml++ also calls an empty array not
    // homogeneous, so an empty list is refused and the old texts stay.
    if (!array || !array->is_homogeneous(toml::node_type::string))
      return wrongType(*node, key, "a list of texts");
    // Cleared only after the checks, since the new list replaces the old one and is not added to
    // it.
    out.clear();
    for (const toml::node& item : *array) out.push_back(item.as_string()->get());
  }
  void colours(std::string_view key, std::vector<glm::vec3>& out) {
    const toml::node* node = find(key);
    if (!node) return;
    const toml::array* array = node->as_array();
    // Collected aside so that a bad colour late in the list leaves `out` untouched.
    std::vector<glm::vec3> read;
    for (size_t i = 0; array && i < array->size(); ++i) {
      glm::vec3 c;
      if (!triple((*array)[i], c)) {
        // Null doubles as the mark of failure, so a value that is no array and an array with a bad
        // colour end in the same message. An empty array is neither, and leaves the list empty.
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
    // The inner reader adds `key` to the path, so a complaint about the park's block reads
    // `park.block`. Other keys in the same table are ignored here, which lets a landmark hold more
    // than its spot.
    Reader inner(*this, *table, key);
    inner.spot(out);
  }
  // Reads `block` and `at` straight from this reader's own table. They are judged apart: a bad
  // `block` does not cost a good `at`.
  void spot(CityConfig::Spot& out) {
    if (const toml::node* node = find("block")) {
      const toml::array* a = node->as_array();
      if (!a || a->size() != 2 || !a->is_homogeneous(toml::node_type::integer))
        wrongType(*node, "block", "[column, row] whole numbers");
      else
      {
        const int64_t col = (*a)[0].as_integer()->get(), row = (*a)[1].as_integer()->get();
        // Checked as 64-bit numbers, before the casts below could wrap them into range.
        if (col < 0 || row < 0 || col > kMostBlocks || row > kMostBlocks)
          outOfRange(*node, "block", static_cast<double>(std::max(col, row)), 0, kMostBlocks);
        else
          out.block = {static_cast<int>(col), static_cast<int>(row)};
      }
    }
    // Where in the lot is the one thing a spot may leave out: the middle, then.
    if (const toml::node* node = find("at", true)) {
      // When `at` is left out, `out.at` keeps what it held: the middle for a fresh spot, or the
      // built-in place when a file is read over the built-in config.
      const toml::array* a = node->as_array();
      // Looks into the array without checks, so it may run only after the tests for null, size and
      // number in the condition below, which stops at the first that fails.
      const auto fraction = [&](size_t i) { return (*a)[i].value<double>().value_or(-1.0); };
      // The comparisons are negated so that a NaN, which fails both, is refused.
      if (!a || a->size() != 2 || !(*a)[0].is_number() || !(*a)[1].is_number() || !(fraction(0) >= 0.0) ||
          !(fraction(0) <= 1.0) || !(fraction(1) >= 0.0) || !(fraction(1) <= 1.0))
        wrongType(*node, "at", "[across, up] fractions of the lot, each from 0 to 1");
      else
        out.at = {static_cast<float>(fraction(0)), static_cast<float>(fraction(1))};
    }
  }
  // Calls `each` with a reader on every table of an array of tables.
  template <class Each>
  void tables(std::string_view key, Each each) {
    const toml::node* node = find(key);
    if (!node) return;
    const toml::array* array = node->as_array();
    // `each` does not run for a list that is absent, mistyped or empty. `readConfig()` relies on
    // this to tell whether a list was given.
    if (!array || !array->is_homogeneous(toml::node_type::table))
      return wrongType(*node, key, "a list of tables");
    for (size_t i = 0; i < array->size(); ++i) {
      // The index goes into the path, counted from 0: the second gun's price is reported as
      // `gun_shop.guns[1].price`.
      Reader inner(*this, *(*array)[i].as_table(), fmt::format("{}[{}]", key, i));
      each(inner);
    }
  }
  // A reader on a sub-table; a missing one keeps every built-in value.
  Reader section(std::string_view key) {
    // Static because the returned reader holds a reference to it after this call has ended.
    static const toml::table kEmpty;
    const toml::node* node = find(key);
    // A missing section passes without a word from here, while one of the wrong type is reported.
    // Either way the caller gets a working reader that finds nothing.
    if (node && !node->is_table()) wrongType(*node, key, "a table");
    return Reader(*this, node && node->is_table() ? *node->as_table() : kEmpty, key);
  }

 private:
  // For a reader on part of the parent's table: it takes over the file name and strictness, and
  // extends the path with `key` and a dot.
  Reader(const Reader& parent, const toml::table& table, std::string_view key)
      : file_(parent.file_), root_(table), prefix_(parent.prefix_ + std::string(key) + "."), complete_(parent.complete_) {}

  // The one place where a missing key is noticed. It is logged only for a complete file, and the
  // null tells the caller to leave its value alone.
  const toml::node* find(std::string_view key, bool optional = false) const {
    const toml::node* node = root_.get(key);
    if (!node && complete_ && !optional)
      Log::error(fmt::format("{}: {}{} is missing; the game has no value for it", file_, prefix_, key));
    return node;
  }

  // May have written part of `out` when it returns false, so the caller must then drop it, as
  // `colours()` does.
  static bool triple(const toml::node& node, glm::vec3& out) {
    const toml::array* a = node.as_array();
    if (!a || a->size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
      if (!(*a)[i].is_number()) return false;
      const double v = (*a)[i].value<double>().value_or(-1.0);
      // Written as a negated range so that a NaN is refused too.
      if (!(v >= 0.0 && v <= 1.0)) return false;
      out[static_cast<int>(i)] = static_cast<float>(v);
    }
    return true;
  }
  // Logs and returns nothing, so the caller decides whether to stop. The line number comes from
  // the parsed node, which points to the value itself.
  void wrongType(const toml::node& node, std::string_view key, std::string_view expected) const {
    Log::error(fmt::format("{}:{}: {}{} should be {}; keeping the built-in value", file_,
                           node.source().begin.line, prefix_, key, expected));
  }
  void outOfRange(const toml::node& node, std::string_view key, double value, double lo, double hi) const {
    Log::error(fmt::format("{}:{}: {}{} = {} is out of range ({} to {}); keeping the built-in value", file_,
                           node.source().begin.line, prefix_, key, value, lo, hi));
  }

  std::string file_;
  const toml::table& root_;
  // Dotted path of this table, ending in a dot, or empty at the root; it serves the messages only
  // and takes no part in lookups.
  std::string prefix_;
  bool complete_;
};

// `c` must already hold the values to fall back on, as only good ones are written. A new setting
// needs a field in `CityConfig`, a line here and a value in the embedded file, or the built-in
// read logs it as missing.
void readConfig(Reader& file, CityConfig& c) {
  Reader grid = file.section("grid");
  grid.number("size", c.size, 100, 3000);
  grid.number("block_spacing", c.blockSpacing, 20, 500);
  grid.number("verge", c.verge, 0, 200);

  Reader roads = file.section("roads");
  roads.number("street_width", c.streetWidth, 2, 60);
  roads.count("street_lanes", c.streetLanes, 1, 8);
  roads.number("main_width", c.mainRoadWidth, 2, 80);
  roads.count("main_lanes", c.mainRoadLanes, 1, 12);
  roads.count("main_every", c.mainRoadEvery, 1, 20);
  roads.number("pavement_width", c.pavementWidth, 0.5, 20);
  roads.number("kerb_height", c.kerbHeight, 0, 1);
  roads.number("crossing_width", c.crossingWidth, 1, 20);
  roads.texts("names", c.streetNames);
  roads.texts("districts", c.districtNames);

  Reader buildings = file.section("buildings");
  buildings.number("min_height", c.minBuildingHeight, 2, 300);
  buildings.number("max_height", c.maxBuildingHeight, 2, 500);
  buildings.number("gap", c.buildingGap, 0, 50);
  buildings.number("interior_chance", c.interiorChance, 0, 1);
  buildings.number("interior_height", c.interiorHeight, 2, 20);
  buildings.colours("palette", c.palette);

  file.spot("park", c.park);
  file.spot("ferris_wheel", c.ferrisWheel);
  file.spot("dinosaur", c.dinosaur);
  file.spot("hill", c.hill);
  // The hill's table is read twice, once as a spot and once for the height beside it.
  file.section("hill").number("height", c.hillHeight, 0, 200);
  file.spot("tv", c.tv);
  file.spot("cassette", c.cassette);

  file.spot("gun_shop", c.gunShop);
  Reader shop = file.section("gun_shop");
  // Lists of tables are built aside and replace the old list whole; entries are not merged by name
  // or position. A gun without a price thus gets the 100 of a fresh `ShopGun`, not the price of a
  // built-in gun.
  bool gunsGiven = false;
  std::vector<CityConfig::ShopGun> guns;
  shop.tables("guns", [&](Reader& r) {
    gunsGiven = true;
    CityConfig::ShopGun gun;
    r.text("name", gun.name);
    r.text("weapon", gun.weapon);
    r.count("price", gun.price, 0, kHighestPrice);
    r.flag("bought", gun.bought);
    guns.push_back(std::move(gun));
  });
  // Without the flag, a file that says nothing about guns would empty the shop. The lists below
  // follow the same pattern.
  if (gunsGiven) c.shopGuns = std::move(guns);

  std::vector<CityConfig::Property> properties;
  bool propertiesGiven = false;
  file.tables("properties", [&](Reader& r) {
    propertiesGiven = true;
    CityConfig::Property property;
    r.text("name", property.name);
    r.count("price", property.price, 0, kHighestPrice);
    // `block` and `at` stand directly in the property's own table, with no table around them.
    r.spot(property.spot);
    properties.push_back(std::move(property));
  });
  if (propertiesGiven) c.properties = std::move(properties);

  std::vector<CityConfig::Garage> garages;
  bool garagesGiven = false;
  file.tables("garages", [&](Reader& r) {
    garagesGiven = true;
    CityConfig::Garage garage;
    r.count("id", garage.id, 0, 1000000);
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
  billboards.count("count", c.billboards, 0, 200);
  billboards.texts("texts", c.billboardTexts);

  Reader start = file.section("player_start");
  // Only the block is kept, so the spot is a temporary. It starts from the current block, which
  // means a missing or refused one is written back unchanged; the 0.5s are just filler.
  CityConfig::Spot startSpot{c.playerStartBlock, {0.5f, 0.5f}};
  start.spot(startSpot);
  c.playerStartBlock = startSpot.block;
  start.text("side", c.playerStartSide);

  Reader scatter = file.section("scatter");
  scatter.count("park_trees", c.parkTrees, 0, 2000);
  scatter.count("hill_trees", c.hillTrees, 0, 2000);
  scatter.number("street_tree_spacing", c.streetTreeSpacing, 2, 500);
  scatter.number("lamp_spacing", c.lampSpacing, 2, 500);
  scatter.count("benches_per_block", c.benchesPerBlock, 0, 50);
  scatter.count("park_benches", c.parkBenches, 0, 200);
  scatter.count("litter_per_block", c.litterPerBlock, 0, 100);
  scatter.count("window_props_per_building", c.windowPropsPerBuilding, 0, 20);

  Reader pickups = file.section("pickups");
  pickups.count("money", c.moneyPickups, 0, 1000);
  pickups.count("money_amount", c.moneyAmount, 0, 100000);
  pickups.count("loose_props", c.looseProps, 0, 1000);
  pickups.count("music_props", c.musicProps, 0, 100);

  Reader fences = file.section("fences");
  fences.number("piece_length", c.fencePieceLength, 0.5, 20);
  fences.number("height", c.fenceHeight, 0.2, 10);

  Reader traffic = file.section("traffic");
  traffic.count("route_blocks", c.routeBlocks, 0, 100);
  traffic.count("parked_cars", c.parkedCars, 0, 500);
  traffic.count("ai_cars", c.aiCars, 0, 100);

  Reader people = file.section("people");
  people.count("man_targets_per_block", c.manTargetsPerBlock, 0, 50);
  people.count("spawns_per_block", c.peopleSpawnsPerBlock, 0, 20);
  people.count("idle", c.idlePeople, 0, 200);
  people.count("shopkeepers", c.shopkeepers, 0, 50);
}

}  // namespace

std::filesystem::path defaultCityConfigPath() { return contentFile("data/city.toml"); }

CityConfig builtInCityConfig() {
  CityConfig config;
  std::string error;
  // `root` owns the table that the reader below refers to, so it has to stay alive until
  // `readConfig()` is done.
  const std::optional<toml::table> root = DataToml::parse(embeddedCityToml(), kBuiltInName, error);
  if (!root) {
    // Only a build from a broken file gets here, and the tests stop that build.
    Log::error(error);
    // Still blank at this point: sizes and counts are 0 and the lists are empty.
    return config;
  }
  // `true` demands that each key is present, since no earlier layer lies beneath this one.
  Reader reader(kBuiltInName, *root, true);
  readConfig(reader, config);
  return config;
}

CityConfig loadCityConfig(const std::filesystem::path& file) {
  // Filled first, so each early return below hands back the whole built-in city.
  CityConfig config = builtInCityConfig();
  std::error_code ec;
  // The overload with an error code does not throw when the path cannot be examined. A folder is
  // not a regular file and ends here as well.
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::error(fmt::format("{}: no such file; using the built-in city", file.string()));
    return config;
  }
  const std::optional<std::string> text = readWholeFile(file);
  if (!text) {
    Log::error(fmt::format("{}: cannot read it; using the built-in city", file.string()));
    return config;
  }
  std::string error;
  const std::optional<toml::table> root = DataToml::parse(*text, file.string(), error);
  // A syntax error costs the whole file, as there is no table to read from, unlike a bad value,
  // which costs only itself.
  if (!root) {
    Log::error(error + "; using the built-in city");
    return config;
  }
  // `false` because a file may name just the few values it changes; the others are already in
  // `config`.
  Reader reader(file.string(), *root, false);
  readConfig(reader, config);
  return config;
}

}  // namespace gx
