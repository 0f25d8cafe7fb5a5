#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class Text;
class World;
}  // namespace gx

// Short texts at the bottom of the screen for the sounds that tell the player something: a
// scream, a passer-by's cry, the police siren, the jukebox, a delivered car's horn, a blast.
// A sound has a subtitle when the text table has "subtitles.<its clip>"; one placed in the
// world shows only within earshot. Shown when the player turned subtitles on.
class Subtitles : public gx::Component {
 public:
  static constexpr double kShowSeconds = 3.0;
  static constexpr float kEarshot = 30.f;
  static constexpr size_t kLines = 2;

  gx::Ref<gx::Object> box;
  gx::Ref<gx::Text> label;
  bool on = false;

  // The bottom line of the HUD, hidden until a sound has something to say.
  static Subtitles& build(gx::World& world, gx::Object& canvas);

  void onStart() override;
  void onFrame() override;

  // What shows now, oldest first.
  std::vector<std::string> lines() const;

 private:
  struct Line {
    std::string text;
    double until;
  };
  void add(const std::string& text, double until);
  bool inEarshot(const gx::Object* source) const;

  std::vector<Line> lines_;
  uint64_t heard_ = 0;
};
