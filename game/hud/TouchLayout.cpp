/*
 * Writes a layout as JSON and reads it back strictly, under a preference key made from the
 * screen's aspect. Reading is all or nothing: one bad control refuses the whole text, and
 * `problem` then says why.
 */
#include "game/hud/TouchLayout.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"

namespace {

// Further out than any screen's reference size: nothing sane lies there.
constexpr float kFarthest = 10000.f;

// Accepts only a finite number within the limit either way; null, text and the like fail.
bool sane(const nlohmann::json& v, float limit) {
  return v.is_number() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) <= limit;
}

}  // namespace

// 1920 by 1080 gives 177.8, rounded to 178. A screen without a size gives 0 instead of dividing by
// zero.
int TouchLayout::aspectOf(glm::ivec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return 0;
  return static_cast<int>(std::lround(100.0 * screen.x / screen.y));
}

std::string TouchLayout::prefsKey(int aspect) { return fmt::format("TouchLayout{}", aspect); }

std::string TouchLayout::toJson() const {
  nlohmann::json controls = nlohmann::json::object();
  for (const auto& [name, p] : placements) controls[name] = {{"x", p.position.x}, {"y", p.position.y}, {"scale", p.scale}};
  return nlohmann::json{{"aspect", aspect}, {"controls", controls}}.dump();
}

std::optional<TouchLayout> TouchLayout::fromJson(const std::string& text, int aspect, std::string& problem) {
  // Parsing is told not to throw, so broken text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problem = "it is not JSON";
    return std::nullopt;
  }
  // The aspect is also kept inside the text, so a layout copied under another shape's key is still
  // refused.
  if (!j.contains("aspect") || !j["aspect"].is_number_integer() || j["aspect"].get<int64_t>() != aspect) {
    problem = fmt::format("it was made for another screen shape than {:.2f}", aspect / 100.0);
    return std::nullopt;
  }
  if (!j.contains("controls") || !j["controls"].is_object()) {
    problem = "it lists no controls";
    return std::nullopt;
  }
  TouchLayout layout;
  layout.aspect = aspect;
  for (const auto& [name, c] : j["controls"].items()) {
    // A missing number is replaced by null, which sane() refuses, so the reads below find real
    // numbers.
    if (!c.is_object() || !sane(c.value("x", nlohmann::json()), kFarthest) ||
        !sane(c.value("y", nlohmann::json()), kFarthest) || !sane(c.value("scale", nlohmann::json()), kMaxScale)) {
      problem = fmt::format("the control \"{}\" has no usable place", name);
      return std::nullopt;
    }
    const float scale = c["scale"].get<float>();
    // The slack forgives rounding at the lower end: 0.59995 passes, 0.59 does not.
    if (scale < kMinScale - 1e-4f || scale > kMaxScale + 1e-4f) {
      problem = fmt::format("the control \"{}\" is sized {} (from {} to {} fit a thumb)", name, scale, kMinScale, kMaxScale);
      return std::nullopt;
    }
    layout.placements[name] = {{c["x"].get<float>(), c["y"].get<float>()}, scale};
  }
  return layout;
}

std::optional<TouchLayout> TouchLayout::load(const gx::Prefs& prefs, int aspect, std::string& problem) {
  const std::string key = prefsKey(aspect);
  // Nothing stored is no problem: `problem` stays as it was, which lets a caller tell this from a
  // layout that can't be read.
  if (!prefs.hasKey(key)) return std::nullopt;
  return fromJson(prefs.getString(key), aspect, problem);
}

void TouchLayout::store(gx::Prefs& prefs) const { prefs.setString(prefsKey(aspect), toJson()); }
