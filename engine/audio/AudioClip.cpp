/*
 * Turns WAV or OGG bytes into clips that are shared through a cache. Loading resolves the path to
 * a key, reads the file on a miss and passes the bytes to decode, which picks a reader by the
 * leading magic. Failures are logged and come back as null.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace gx {

namespace {
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
  return clips;
}

// The size test comes first so that short or empty input never reads past its end.
bool startsWith(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

float AudioClip::length() const {
  return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0.f;
}

std::shared_ptr<AudioClip> AudioClip::decode(std::span<const uint8_t> bytes, const std::string& name) {
  std::string error;
  std::shared_ptr<AudioClip> clip;
  if (startsWith(bytes, "RIFF")) {
    clip = WavReader::decode(bytes, name, error);
  } else if (startsWith(bytes, "OggS")) {
    clip = OggReader::decode(bytes, name, error);
  } else {
    error = "neither a WAV nor an OGG file";
  }
  if (!clip) Log::error(fmt::format("sound \"{}\": {}; it stays silent", name, error));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file) {
  std::error_code ec;
  // Resolving the path lets different spellings, such as "a/../b.wav" and "b.wav", share one
  // entry; if that fails, a purely textual cleanup serves as the key.
  std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
  if (ec) key = file.lexically_normal();
  if (auto it = cache().find(key.string()); it != cache().end()) return it->second;

  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::error(fmt::format("sound file {} cannot be opened; it stays silent", file.string()));
    return nullptr;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto clip = decode(bytes, file.stem().string());
  // Failures are not cached, so a later call tries the file again and logs again.
  if (clip) cache()[key.string()] = clip;
  return clip;
}

// Clips still held elsewhere live on through their shared pointers.
void AudioClip::clearCache() { cache().clear(); }

}  // namespace gx
