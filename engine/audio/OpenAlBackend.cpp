/*
 * Plays each voice on an OpenAL source. start finds or uploads the clip's buffer, takes a source
 * from a pool, sets it up and files it under a new id; stop and advance put the source back. A
 * voice that ends by itself holds its source until the next advance, so that must be called
 * regularly for the pool to refill. The AL calls act on the current context, which the constructor
 * sets.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace gx {

namespace {
// OpenAL Soft mixes at most 256 sources; leave headroom for other users of the device.
constexpr size_t kMaxSources = 128;

// Looks for signs of sound output without calling OpenAL: a PulseAudio server variable, a
// PulseAudio or PipeWire socket, or a card known to ALSA. The error codes make a path that cannot
// be checked count as absent instead of throwing.
bool soundHardwareLikely() {
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR")) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(runtimeDir) / "pulse" / "native", ec) ||
        std::filesystem::exists(std::filesystem::path(runtimeDir) / "pipewire-0", ec))
      return true;
  }
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (!cards || !std::getline(cards, first)) return false;
  // ALSA's list can exist with no card in it; its first line then says so.
  return first.find("no soundcards") == std::string::npos;
}

ALenum formatOf(const AudioClip& clip) { return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }
}  // namespace

// Owns the device, the context and all that is made in them. Between calls each source is either
// in voices or in freeSources, and sourceCount covers both, so it does not fall when a voice ends.
struct OpenAlBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  // The shared pointer keeps the clip alive, so no other clip can turn up at the address used as
  // key.
  std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, ALuint>> buffers;
  std::unordered_map<VoiceId, ALuint> voices;
  std::vector<ALuint> freeSources;
  size_t sourceCount = 0;
  VoiceId next = 1;

  // Uploads a clip on its first play and shares that buffer among its later voices; buffers stay
  // until the backend goes. A failure returns 0 and is not stored, so the next play tries the
  // upload again.
  ALuint buffer(const std::shared_ptr<AudioClip>& clip) {
    if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, formatOf(*clip), clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      Log::error(fmt::format("sound \"{}\" could not be handed to OpenAL; it stays silent", clip->name()));
      alDeleteBuffers(1, &b);
      return 0;
    }
    buffers[clip.get()] = {clip, b};
    return b;
  }

  // Prefers a returned source to a new one. Gives 0 when kMaxSources exist and none is free, or
  // when OpenAL refuses another.
  ALuint takeSource() {
    if (!freeSources.empty()) {
      ALuint s = freeSources.back();
      freeSources.pop_back();
      return s;
    }
    if (sourceCount >= kMaxSources) return 0;
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sourceCount;
    return s;
  }

  // The stop comes first because OpenAL does not let the buffer of a playing source change. Other
  // settings stay on the pooled source, so apply has to set each of them for the next voice.
  void release(ALuint s) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    freeSources.push_back(s);
  }

  static void apply(ALuint s, const VoiceParams& p) {
    alSourcef(s, AL_GAIN, std::max(0.f, p.volume));
    // OpenAL refuses a pitch of 0; the mixer's slowest is close enough to still.
    alSourcef(s, AL_PITCH, std::max(0.01f, p.pitch));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
    // Never below the near distance: near 5 and far 2 give 5 for both, which means no fading.
    alSourcef(s, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
    if (p.spatial) {
      alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
      alSource3f(s, AL_VELOCITY, p.velocity.x, p.velocity.y, -p.velocity.z);
    } else {
      // A 2D sound sits at the listener's own origin, so its distance stays 0 wherever the
      // listener goes. Position and velocity are reset because the source may have served a 3D
      // voice before.
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
      alSource3f(s, AL_VELOCITY, 0.f, 0.f, 0.f);
    }
  }

  ~Impl() {
    // The order matters: release moves the sources of live voices into freeSources, so the next
    // loop deletes them all, and only then can the buffers go, since OpenAL keeps a buffer that a
    // source still uses. The context must go before its device. Either may be null when opening
    // stopped halfway.
    if (context) {
      alcMakeContextCurrent(context);
      for (auto& [id, s] : voices) release(s);
      for (ALuint s : freeSources) alDeleteSources(1, &s);
      for (auto& [clip, entry] : buffers) alDeleteBuffers(1, &entry.second);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

// Needs an impl whose context exists; it is made current first because the distance model is a
// setting of the current context.
OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  alcMakeContextCurrent(impl_->context);
  // Sounds fade as 1/distance past the near distance and stop fading at the far one.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::openDevice() {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  // A driver already named in the environment is kept; an empty value counts as none.
  if ((!drivers || !*drivers) && !soundHardwareLikely()) setenv("ALSOFT_DRIVERS", "null", 1);
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (!impl->device) {
    Log::warn("no sound device opens");
    return nullptr;
  }
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context) {
    Log::warn("the sound device opens but takes no mixing context");
    // Impl's destructor closes the device on this path.
    return nullptr;
  }
  Log::info(fmt::format("sound device: {}", alcGetString(impl->device, ALC_DEVICE_SPECIFIER)));
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::warn("OpenAL has no loopback device");
    return nullptr;
  }
  // Extension functions are looked up by name at run time and may come back null, so both are
  // checked before a context is made.
  auto openLoopbackDevice =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto impl = std::make_unique<Impl>();
  impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  impl->loopback = true;
  impl->device = openLoopbackDevice ? openLoopbackDevice(nullptr) : nullptr;
  if (!impl->device || !impl->renderSamples) {
    Log::warn("the OpenAL loopback device does not open");
    return nullptr;
  }
  // Stereo floats are what render makes room for; the list of pairs ends with 0.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  impl->context = alcCreateContext(impl->device, attrs);
  if (!impl->context) {
    Log::warn(fmt::format("the OpenAL loopback device takes no context at {} Hz", sampleRate));
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

VoiceId OpenAlBackend::start(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) {
  if (!clip || clip->frames() == 0) return kNoVoice;
  // The buffer comes before the source, so a clip that fails to upload takes nothing out of the
  // pool.
  ALuint b = impl_->buffer(clip);
  if (b == 0) return kNoVoice;
  ALuint s = impl_->takeSource();
  if (s == 0) {
    Log::warn(fmt::format("sound \"{}\" skipped: all {} voices are busy", clip->name(), kMaxSources));
    return kNoVoice;
  }
  alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
  Impl::apply(s, params);
  alSourcePlay(s);
  VoiceId id = impl_->next++;
  // When the counter wraps, the id that means failure is skipped.
  if (impl_->next == kNoVoice) impl_->next = 1;
  impl_->voices[id] = s;
  return id;
}

void OpenAlBackend::update(VoiceId voice, const VoiceParams& params) {
  if (auto it = impl_->voices.find(voice); it != impl_->voices.end()) Impl::apply(it->second, params);
}

void OpenAlBackend::stop(VoiceId voice) {
  if (auto it = impl_->voices.find(voice); it != impl_->voices.end()) {
    impl_->release(it->second);
    impl_->voices.erase(it);
  }
}

bool OpenAlBackend::playing(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  // False for ids that were never given out, were stopped or have been collected, so callers may
  // ask about old ones.
  if (it == impl_->voices.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlBackend::setListener(const ListenerState& l) {
  alListener3f(AL_POSITION, l.position.x, l.position.y, -l.position.z);
  alListener3f(AL_VELOCITY, l.velocity.x, l.velocity.y, -l.velocity.z);
  // Forward comes first, then up, as OpenAL expects. Our forward (0, 0, 1) becomes (0, 0, -1).
  const ALfloat orientation[] = {l.forward.x, l.forward.y, -l.forward.z, l.up.x, l.up.y, -l.up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

// The device keeps its own time, so the seconds are not used; this only collects the sources of
// voices that have stopped.
void OpenAlBackend::advance(float) {
  for (auto it = impl_->voices.begin(); it != impl_->voices.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      impl_->release(it->second);
      it = impl_->voices.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<float> OpenAlBackend::render(int frames) {
  // Two values a frame, so 480 frames give 960 floats. They start at zero, so a device that is not
  // loopback returns silence.
  std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * 2);
  if (!impl_->loopback) {
    Log::error("render() is only for loopback sound devices");
    return out;
  }
  impl_->renderSamples(impl_->device, out.data(), frames);
  return out;
}

}  // namespace gx
