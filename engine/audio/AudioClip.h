#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gx {

// Decoded sound, 16-bit PCM, mono or stereo. Clips are shared by every source that plays
// them and loaded once per path.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

  // A WAV or OGG file, cached by path. A missing or damaged file is a logged error and null.
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);
  // The same from bytes already in memory; the format is told by its magic number.
  static std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, const std::string& name);
  static void clearCache();

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Interleaved when stereo.
  const std::vector<int16_t>& samples() const { return samples_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Seconds at pitch 1.
  float length() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
};

}  // namespace gx
