/*
 * Plays clips through the OpenAL backend in loopback mode and judges the samples it mixes into
 * memory: how loud they are, when they stop and on which side they are heard. The scene joins
 * source, system and device; a test changes a source, runs a frame, and then renders a stretch of
 * sound to measure. Sound advances with what is rendered, so the order of frames and render calls
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "tests/engine/audio/ToneClip.h"
#include "tests/support/SceneTestContext.h"

using gx::AudioSource;
using gx::AudioSystem;
using gx::OpenAlBackend;

namespace {

constexpr int kRate = 22050;

float loudest(const std::vector<float>& mix) {
  float peak = 0.f;
  for (float v : mix) peak = std::max(peak, std::abs(v));
  return peak;
}

// The whole path: a source on an object, the system, and OpenAL mixing into memory.
struct LoopbackScene : gx::test::SceneTestContext {
  // Borrowed: the backend's ownership is moved into addSystem. Both pointers stay null when no
  // loopback device opens, so tests assert on device before they use either.
  OpenAlBackend* device = nullptr;
  AudioSystem* audio = nullptr;
  LoopbackScene() {
    auto backend = OpenAlBackend::openLoopback(kRate);
    device = backend.get();
    if (backend) audio = &rt().addSystem<AudioSystem>(rt(), std::move(backend));
  }
  // The fraction is dropped: 0.05 s at 22050 asks for 1102, not 1102.5.
  std::vector<float> render(float seconds) { return device->render(static_cast<int>(seconds * kRate)); }
};

}  // namespace

TEST(OpenAlLoopback, PlayedClipIsHeardAndStopIsSilence) {
  LoopbackScene s;
  ASSERT_TRUE(s.device) << s.log().all();
  AudioSource& src = s.world().create("Radio").add<AudioSource>();
  src.clip = gx::test::toneClip("tone", 1.f, kRate);
  src.loop = true;

  EXPECT_EQ(loudest(s.render(0.05f)), 0.f);
  src.play();
  s.frames(1);
  EXPECT_GT(loudest(s.render(0.1f)), 0.1f);
  src.stop();
  s.frames(1);
  EXPECT_EQ(loudest(s.render(0.1f)), 0.f);
}

TEST(OpenAlLoopback, OneShotEndsWithItsLengthOverPitch) {
  LoopbackScene s;
  ASSERT_TRUE(s.device) << s.log().all();
  s.audio->mixer().setFloat("MyPitch", 0.5f);
  AudioSource& src = s.world().create("Gun").add<AudioSource>();
  src.pitch = 4.f;  // with the mixer's half: twice as fast, 0.1 s
  src.playOneShot(gx::test::toneClip("bang", 0.2f, kRate));
  s.frames(1);
  const auto mix = s.render(0.08f);
  EXPECT_GT(loudest(mix), 0.1f);
  s.frames(1);
  EXPECT_TRUE(src.isPlaying());
  // The clip lasts 0.2 s / (4 x 0.5) = 0.1 s: 0.08 s rendered is short of its end, 0.12 s is past
  // it, and the next frame notices.
  s.render(0.04f);
  s.frames(1);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(loudest(s.render(0.05f)), 0.f);
}

TEST(OpenAlLoopback, ThreeDSoundsComeFromTheirSideOfTheListener) {
  struct Case {
    const char* what;
    float listenerYaw;
    glm::vec3 source;
    bool right;
  };
  const Case cases[] = {
      {"east of a listener facing north", 0.f, {5.f, 0.f, 0.f}, true},
      {"west of a listener facing north", 0.f, {-5.f, 0.f, 0.f}, false},
      {"north of a listener facing east", 90.f, {0.f, 0.f, 5.f}, false},
      {"south of a listener facing east", 90.f, {0.f, 0.f, -5.f}, true},
  };
  for (const Case& c : cases) {
    LoopbackScene s;
    ASSERT_TRUE(s.device) << s.log().all();
    gx::Object& ears = s.world().create("Camera");
    ears.add<gx::AudioListener>();
    ears.transform().setEulerAngles({0.f, c.listenerYaw, 0.f});
    AudioSource& src = s.world().create("Car").add<AudioSource>();
    src.transform().setPosition(c.source);
    // The clip must be mono, as toneClip makes it: OpenAL places only single-channel sounds in
    // space.
    src.clip = gx::test::toneClip("engine", 1.f, kRate);
    src.loop = true;
    src.spatialBlend = 1.f;
    src.play();
    s.frames(1);
    const auto mix = s.render(0.1f);
    double left = 0.0, right = 0.0;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
      left += std::abs(mix[i]);
      right += std::abs(mix[i + 1]);
    }
    // Silence or a centred mix fails in either case, since neither side is then more than twice
    // the other.
    EXPECT_EQ(right > 2.0 * left, c.right) << c.what << ": left " << left << ", right " << right;
    EXPECT_EQ(left > 2.0 * right, !c.right) << c.what << ": left " << left << ", right " << right;
  }
}
