#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gx {

// The game's mixer: named parameters that scenes and managers set. "MyPitch" is the global
// pitch every source is multiplied by; slow motion lowers it.
class AudioMixer {
 public:
  static constexpr const char* kPitch = "MyPitch";

  AudioMixer();

  void expose(const std::string& name, float initial);
  // Unknown names are logged and change nothing.
  bool setFloat(std::string_view name, float value);
  bool getFloat(std::string_view name, float& value) const;

  float pitch() const { return pitch_; }

 private:
  std::map<std::string, float, std::less<>> params_;
  float pitch_ = 1.f;
};

}  // namespace gx
