#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace gx {

// The player's stored preferences: ints, floats and texts by key, in one JSON file that is
// only ever replaced atomically. A key holds one type at a time; reading it as another type
// gives the default, as the game's code expects from a fresh install.
class Prefs {
 public:
  static constexpr int kVersion = 1;

  // Loads the file. A damaged file is logged, set aside as "<name>.damaged" and never deleted.
  explicit Prefs(std::filesystem::path file);
  ~Prefs();  // flushes
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.f) const;
  std::string getString(const std::string& key, const std::string& def = "") const;
  bool hasKey(const std::string& key) const;

  void setInt(const std::string& key, int value);
  // NaN and infinity cannot be stored in JSON; they are refused with a warning.
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);

  // Writes the file if anything changed since the last flush. On failure it logs, returns
  // false and keeps everything in memory so the next flush tries again.
  bool flush();
  bool dirty() const { return dirty_; }

  nlohmann::json toJson() const;  // {"key": value, ...}
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void load();
  bool loadText(const std::string& text, std::string& problem);
  void setAside(const std::string& problem);
  bool writeFile();

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  // Set when a damaged file could not be moved out of the way: overwriting it would lose it.
  bool protectDamaged_ = false;
  int failedWrites_ = 0;
};

}  // namespace gx
