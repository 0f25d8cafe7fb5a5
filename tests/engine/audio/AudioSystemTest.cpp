/*
 * Checks how the audio system starts, ends, stops and reports sounds by running small scenes
 * against the null backend in simulated time. A typical test adds an AudioSource, plays clips of
 * known length, moves time on with simulate or frames, and reads two records: plays() holds the
 * sounds that were started, in order, while state()["playing"] lists those still sounding. Where
 * positions matter, a backend that keeps the last parameters of a voice is used instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/audio/ToneClip.h"
#include "tests/support/SceneTestContext.h"

using gx::AudioSource;
using gx::AudioSystem;
using gx::test::toneClip;

namespace {

struct AudioScene : gx::test::SceneTestContext {
  AudioSystem& audio = rt().addSystem<AudioSystem>(rt(), std::make_unique<gx::NullAudioBackend>());
  AudioSource& source(const std::string& name) { return world().create(name).add<AudioSource>(); }
};

// Remembers what the system last handed over, to see positions arrive.
class WatchingBackend : public gx::NullAudioBackend {
 public:
  // Entries stay after a voice ends, so begin() means the playing voice only while a test starts a
  // single one.
  std::map<gx::VoiceId, gx::VoiceParams> last;
  gx::ListenerState listener;
  gx::VoiceId start(const std::shared_ptr<gx::AudioClip>& clip, const gx::VoiceParams& p) override {
    gx::VoiceId id = NullAudioBackend::start(clip, p);
    last[id] = p;
    return id;
  }
  void update(gx::VoiceId id, const gx::VoiceParams& p) override {
    NullAudioBackend::update(id, p);
    last[id] = p;
  }
  void setListener(const gx::ListenerState& l) override { listener = l; }
};

}  // namespace

TEST(AudioSystem, OneShotPlaysOverALoopAndStopSilencesBoth) {
  AudioScene s;
  AudioSource& car = s.source("Car");
  car.clip = toneClip("engine", 0.5f);
  car.loop = true;
  car.play();
  car.playOneShot(toneClip("horn", 0.3f), 0.5f);

  ASSERT_EQ(s.audio.plays().size(), 2u);
  EXPECT_EQ(s.audio.plays()[0].clip, "engine");
  EXPECT_FALSE(s.audio.plays()[0].oneShot);
  EXPECT_TRUE(s.audio.plays()[0].loop);
  EXPECT_EQ(s.audio.plays()[1].clip, "horn");
  EXPECT_TRUE(s.audio.plays()[1].oneShot);
  EXPECT_EQ(s.audio.plays()[1].sourceName, "Car");
  EXPECT_EQ(s.audio.plays()[1].source.get(), &car.object());
  EXPECT_FLOAT_EQ(s.audio.plays()[1].volume, 0.5f);

  s.simulate(2.0);  // the horn is long over, the engine loops on
  EXPECT_TRUE(car.isPlaying());
  auto playing = s.audio.state()["playing"];
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]["clip"], "engine");

  car.stop();
  EXPECT_FALSE(car.isPlaying());
  s.frames(1);
  EXPECT_TRUE(s.audio.state()["playing"].empty());
}

TEST(AudioSystem, PlayRestartsTheClipButKeepsOneShotsGoing) {
  AudioScene s;
  AudioSource& src = s.source("Gun");
  src.clip = toneClip("reload", 1.f);
  src.play();
  src.playOneShot(toneClip("bang", 1.f));
  s.simulate(0.6);
  src.play();
  s.simulate(0.6);  // the first reload would be over by now; the restarted one is not
  EXPECT_TRUE(src.isPlaying());
  // At 1.2 s the bang ended 0.2 s ago and the reload restarted at 0.6 s has 0.4 s left, so one
  // sound remains.
  EXPECT_EQ(s.audio.state()["playing"].size(), 1u);
  EXPECT_EQ(s.audio.state()["playing"][0]["clip"], "reload");
}

TEST(AudioSystem, ASoundEndsAfterItsLengthOverSourceAndMixerPitch) {
  struct Case {
    float pitch, mixerPitch, seconds;
  };
  // seconds is the clip's 1 s divided by both pitches: 2 x 1 gives 0.5 s, 0.5 x 0.33 gives about
  // 6.06 s.
  const Case cases[] = {{1.f, 1.f, 1.f}, {2.f, 1.f, 0.5f}, {1.f, 0.5f, 2.f}, {0.5f, 0.33f, 1.f / (0.5f * 0.33f)}};
  for (const Case& c : cases) {
    AudioScene s;
    ASSERT_TRUE(s.audio.mixer().setFloat("MyPitch", c.mixerPitch));
    AudioSource& src = s.source("Src");
    src.clip = toneClip("beep", 1.f);
    src.pitch = c.pitch;
    src.play();
    EXPECT_FLOAT_EQ(s.audio.plays().back().pitch, c.pitch * c.mixerPitch);
    // The end must fall between 95% and 105% of the expected length; for the 0.5 s case that
    // leaves 25 ms on either side.
    s.simulate(0.95 * c.seconds);
    EXPECT_TRUE(src.isPlaying()) << c.pitch << " x " << c.mixerPitch;
    s.simulate(0.1 * c.seconds);
    EXPECT_FALSE(src.isPlaying()) << c.pitch << " x " << c.mixerPitch;
  }
}

TEST(AudioSystem, MixerPitchReachesSoundsAlreadyPlayingAndIgnoresTheTimeScale) {
  AudioScene s;
  AudioSource& src = s.source("Src");
  src.clip = toneClip("beep", 1.f);
  src.play();
  s.simulate(0.5);
  // Set after play(), so the running sound has to take it up; at full speed the clip would be over
  // 0.5 s from here and the first check below would fail.
  s.audio.mixer().setFloat("MyPitch", 0.5f);
  s.rt().time().setTimeScale(0.f);  // paused: real time still runs the sound
  s.simulate(0.9);                  // 0.45 s of the clip at half speed
  EXPECT_TRUE(src.isPlaying());
  // 0.5 s plus 0.45 s have played; 0.2 s more at half speed adds 0.1 s and passes the 1 s end.
  s.simulate(0.2);
  EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSystem, MixerRefusesUnknownParametersAndNonsense) {
  AudioScene s;
  float value = 0.f;
  EXPECT_FALSE(s.audio.mixer().setFloat("Pitch", 2.f));
  EXPECT_EQ(s.log().count("warn", "no parameter \"Pitch\""), 1);
  EXPECT_FALSE(s.audio.mixer().setFloat("MyPitch", std::nanf("")));
  EXPECT_TRUE(s.audio.mixer().getFloat("MyPitch", value));
  // The refused NaN left the old value in place, and value began at 0, so the 1 was really read
  // from the mixer.
  EXPECT_EQ(value, 1.f);
  EXPECT_FALSE(s.audio.mixer().getFloat("Pitch", value));
}

TEST(AudioSystem, SwitchedOffOrClipLessSourcesPlayNothingAndSayWhy) {
  AudioScene s;
  AudioSource& off = s.source("Off");
  off.clip = toneClip("beep", 1.f);
  off.object().setActive(false);
  off.play();
  AudioSource& empty = s.source("Empty");
  empty.play();
  empty.playOneShot(nullptr);
  EXPECT_TRUE(s.audio.plays().empty());
  EXPECT_FALSE(off.isPlaying());
  EXPECT_EQ(s.log().count("warn", "\"Off\"", "switched off"), 1);
  EXPECT_EQ(s.log().count("warn", "\"Empty\"", "no clip"), 2);
}

TEST(AudioSystem, DisablingOrRemovingASourceStopsItsSounds) {
  AudioScene s;
  AudioSource& a = s.source("A");
  AudioSource& b = s.source("B");
  for (AudioSource* src : {&a, &b}) {
    src->clip = toneClip("siren", 1.f);
    src->loop = true;
    src->play();
  }
  a.object().setActive(false);
  EXPECT_FALSE(a.isPlaying());
  s.world().destroy(b.object());
  s.frames(2);
  EXPECT_TRUE(s.audio.state()["playing"].empty());
  // The record of B's play outlives the object, and its handle reads as empty once the object is
  // destroyed.
  EXPECT_FALSE(s.audio.plays().back().source);
}

TEST(AudioSystem, PlayOnEnableStartsWhenTheObjectComesOn) {
  AudioScene s;
  gx::Object& siren = s.world().create("Siren");
  // Switched off before the source is added, so clip and playOnEnable are both set by the time the
  // object comes on.
  siren.setActive(false);
  AudioSource& src = siren.add<AudioSource>();
  src.clip = toneClip("siren", 1.f);
  src.playOnEnable = true;
  EXPECT_TRUE(s.audio.plays().empty());
  siren.setActive(true);
  EXPECT_TRUE(src.isPlaying());
}

TEST(AudioSystem, SpatialSourcesAndTheListenerFollowTheirObjects) {
  gx::test::SceneTestContext ctx;
  auto backend = std::make_unique<WatchingBackend>();
  // Taken before the move: ownership passes on with the pointer, but the backend stays at the same
  // address.
  WatchingBackend& watch = *backend;
  ctx.rt().addSystem<AudioSystem>(ctx.rt(), std::move(backend));
  gx::Object& ears = ctx.world().create("Camera");
  ears.add<gx::AudioListener>();
  ears.transform().setEulerAngles({0.f, 90.f, 0.f});
  AudioSource& src = ctx.world().create("Car").add<AudioSource>();
  src.clip = toneClip("engine", 1.f);
  src.loop = true;
  src.spatialBlend = 1.f;
  src.play();
  ctx.frames(1);
  for (int i = 0; i < 10; ++i) {
    src.transform().translate({0.f, 0.f, 1.f / 6.f}, gx::Space::World);  // 10 m/s north
    ctx.frames(1);
  }
  const gx::VoiceParams& p = watch.last.begin()->second;
  EXPECT_TRUE(p.spatial);
  // Ten steps of 1/6 m add up to 1.667 m, and 1/6 m in a frame of 1/60 s is 10 m/s.
  EXPECT_NEAR(p.position.z, 10.f / 6.f, 1e-4f);
  EXPECT_NEAR(p.velocity.z, 10.f, 1e-2f);
  EXPECT_NEAR(watch.listener.forward.x, 1.f, 1e-5f);

  src.spatialBlend = 0.f;
  ctx.frames(1);
  EXPECT_FALSE(watch.last.begin()->second.spatial);
}

TEST(AudioSystem, StateListsWhatPlaysAndTheLastTwentyPlays) {
  AudioScene s;
  AudioSource& src = s.source("Aud");
  auto click = toneClip("click", 0.01f);
  for (int i = 0; i < 25; ++i) src.playOneShot(click);
  src.clip = toneClip("music", 3.f);
  src.play();
  // Three frames outlast the 10 ms clicks but not the 3 s of music.
  s.frames(3);
  nlohmann::json state = s.rt().console().state()["audio"];
  EXPECT_EQ(state["backend"], "null");
  ASSERT_EQ(state["playing"].size(), 1u);
  EXPECT_EQ(state["playing"][0]["source"], "Aud");
  // 26 plays were made; keeping the newest 20 leaves 19 clicks, oldest first, and then the music.
  ASSERT_EQ(state["recent"].size(), 20u);
  EXPECT_EQ(state["recent"].back()["clip"], "music");
  EXPECT_EQ(state["recent"].front()["clip"], "click");
}
