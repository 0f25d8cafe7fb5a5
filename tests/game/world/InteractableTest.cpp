/*
 * Tests what a prop does when Interact is called with the point of a hit: play music with notes,
 * toggle a light with a click, or nothing. prop() builds a prop of the wanted kind together with
 * its light, and played() reads back the sounds it caused from the audio system's record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "game/world/AudioManager.h"
#include "game/world/Interactable.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// A tenth of a second of silence: 2205 samples at 22050 a second. The name is what the tests look
// for.
std::shared_ptr<gx::AudioClip> clip(const std::string& name) {
  return std::make_shared<gx::AudioClip>(name, 22050, 1, std::vector<int16_t>(2205, 0));
}

// Keeps one-shot sounds from the AudioManager's own source, so other sounds of the scene do not
// disturb the counts.
std::vector<std::string> played(OnFootFixture& f) {
  std::vector<std::string> names;
  for (const gx::PlayRecord& p : f.rt().system<gx::AudioSystem>()->plays())
    if (p.oneShot && p.sourceName == AudioManager::Instance->object().name()) names.push_back(p.clip);
  return names;
}

// References into the fixture's world, valid while the fixture lives.
struct Prop {
  Interactable& act;
  gx::Object& light;
};

Prop prop(OnFootFixture& f, bool music, bool switchLight, std::vector<std::shared_ptr<gx::AudioClip>> voices) {
  gx::Object& o = f.world().create("Prop");
  gx::Object& light = f.world().create("Light");
  auto& act = o.add<Interactable>();
  act.Music = music;
  act.switchLight = switchLight;
  act.voices = std::move(voices);
  act.thingToSwitch = light;
  return {act, light};
}

TEST(Interactable, MusicPlaysOneOfItsTunesAndTheNotesWhereItWasHit) {
  OnFootFixture f;
  // Music wins over the switch when a prop is set up as both.
  Prop p = prop(f, true, true, {clip("tune_a"), clip("tune_b")});
  gx::ParticleSystem& notes = *FxManager::Instance->musicPs;
  // Two different points, so the second hit has to move the notes and not leave them at the first.
  for (glm::vec3 point : {glm::vec3(1.f, 2.f, 3.f), glm::vec3(-4.f, 1.f, 0.5f)}) {
    p.act.Interact(point);
    EXPECT_EQ(notes.transform().position(), point);
    EXPECT_TRUE(notes.isPlaying());
  }
  const auto tunes = played(f);
  ASSERT_EQ(tunes.size(), 2u);
  for (const std::string& t : tunes) EXPECT_TRUE(t == "tune_a" || t == "tune_b") << t;
  EXPECT_TRUE(p.light.activeSelf()) << "a music prop switches nothing";
}

TEST(Interactable, SwitchTogglesItsLightAndClicksWithItsFirstVoice) {
  // The silent round shows that a switch without voices still toggles its light.
  for (bool voiced : {true, false}) {
    SCOPED_TRACE(voiced ? "with voices" : "silent");
    OnFootFixture f;
    std::vector<std::shared_ptr<gx::AudioClip>> voices;
    // The second voice is there to show that a switch does not pick at random.
    if (voiced) voices = {clip("click"), clip("other")};
    Prop p = prop(f, false, true, voices);
    p.act.Interact({0.f, 1.f, 0.f});
    EXPECT_FALSE(p.light.activeSelf());
    p.act.Interact({0.f, 1.f, 0.f});
    EXPECT_TRUE(p.light.activeSelf()) << "two hits leave the light as it was";
    const std::vector<std::string> clicks = voiced ? std::vector<std::string>{"click", "click"} : std::vector<std::string>{};
    EXPECT_EQ(played(f), clicks);
    EXPECT_FALSE(FxManager::Instance->musicPs->isPlaying());
  }
}

TEST(Interactable, NeitherMusicNorSwitchDoesNothing) {
  OnFootFixture f;
  // A voice is given on purpose, so the silence cannot come from an empty list.
  Prop p = prop(f, false, false, {clip("tune_a")});
  p.act.Interact({0.f, 1.f, 0.f});
  EXPECT_TRUE(played(f).empty());
  EXPECT_TRUE(p.light.activeSelf());
  EXPECT_FALSE(FxManager::Instance->musicPs->isPlaying());
}

}  // namespace
