/*
 * Covers the director's wanted level, the end of the loading screen and how a crowd reacts to
 * shots and throws. The tests call GameManager directly and read the results from the HUD text,
 * the officers requested from AIManager, the calls made to the host and the record of sounds
 * played. Crowd adds three pedestrians to the usual fixture for the scare tests.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Text.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "game/startup/Loader.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

TEST(Wanted, FiveStepsUpEachBringingTwoOfficersThenNothing) {
  OnFootFixture f;
  GameManager& gm = *GameManager::Instance;
  // One call more than the limit: the sixth must neither raise the level nor request officers, so
  // the list holds five twos and no more.
  for (int i = 0; i < 6; ++i) gm.WantedLevelUp();
  EXPECT_EQ(gm.wantedLevel, 5);
  EXPECT_EQ(f.ui().wantedText->text, "5/5");
  EXPECT_EQ(AIManager::Instance->policeRequests, std::vector<int>(5, 2));
}

TEST(Wanted, TheVideoClearsItAndLaterDropsStopAtZero) {
  OnFootFixture f;
  GameManager& gm = *GameManager::Instance;
  gm.WantedLevelUp();
  gm.WantedLevelUp();
  // This only asks the host for the video. The level is cleared after the reward has come in and a
  // frame has run.
  gm.VideoDownWanted();
  EXPECT_EQ(f.ctx.hostCalls("GameVideo1"), 1);
  EXPECT_EQ(gm.wantedLevel, 2) << "nothing before the reward";
  f.reward();
  f.ctx.frames(1);
  EXPECT_EQ(gm.wantedLevel, 0);
  EXPECT_EQ(f.ui().wantedText->text, "0/5");
  gm.WantedLevelDown();
  EXPECT_EQ(gm.wantedLevel, 0);
  EXPECT_EQ(f.ui().wantedText->text, "0/5");
}

TEST(Director, TheSceneStartEndsTheLoadingScreenAndDistancesAreFromThePlayer) {
  OnFootFixture f(true);
  Loader::Instance->IsLoading = true;
  // The old manager is destroyed and given a frame to go, so that a new one goes through its start
  // while the loading flag is set.
  f.world().destroy(GameManager::Instance->object());
  f.ctx.frames(1);
  gx::Object& again = f.world().create("GameManager");
  again.add<GameManager>();
  f.ctx.frames(1);
  EXPECT_FALSE(Loader::Instance->IsLoading);
  const glm::vec3 p = f.player().transform().position();
  // Offsets of 3 and 4 make a right triangle whose long side is exactly 5.
  EXPECT_FLOAT_EQ(GameManager::Instance->DistanceFromPlayer(p + glm::vec3(3.f, 0.f, 4.f)), 5.f);
}

struct Crowd : OnFootFixture {
  Crowd() {
    for (int i = 0; i < 3; ++i) {
      gx::Object& man = world().create("Man");
      man.setTag("PPL");
      // The men stand at x = 3, 4 and 5, so a scare at the first man's place is at most 2 m from
      // each.
      man.transform().setPosition({3.f + static_cast<float>(i), 1.f, 3.f});
      man.add<gx::CapsuleCollider>();
      people.push_back(&man.add<ManAI>());
    }
    ctx.frames(1);
  }
  int runMusicPlays() {
    int n = 0;
    for (const gx::PlayRecord& p : rt().system<gx::AudioSystem>()->plays())
      n += p.clip.find("police_siren") != std::string::npos;
    return n;
  }
  void calmDown() {
    // Switched off and on, people walk again.
    for (ManAI* m : people) {
      m->scared = false;
      m->object().setActive(false);
      m->object().setActive(true);
    }
  }
  std::vector<ManAI*> people;
};

TEST(ScarePeople, EveryoneFleesButOnlyAThrowPlaysTheRunMusicAtMostEveryFiveSeconds) {
  Crowd c;
  GameManager& gm = *GameManager::Instance;
  gm.ScarePeople({3.f, 1.f, 3.f}, false);  // a pistol shot
  for (ManAI* m : c.people) EXPECT_TRUE(m->scared);
  EXPECT_EQ(c.runMusicPlays(), 0);
  c.calmDown();
  // The throws come at 0, 3 and 6 s. The second is too early and silent; the third plays, being 6
  // s after the last music, which also shows that a silent throw does not restart the wait. People
  // are calmed each time because a crowd already running plays nothing.
  gm.ScarePeople({3.f, 1.f, 3.f}, true);  // a grenade
  EXPECT_EQ(c.runMusicPlays(), 1);
  c.ctx.simulate(3.0);
  c.calmDown();
  gm.ScarePeople({3.f, 1.f, 3.f}, true);
  EXPECT_EQ(c.runMusicPlays(), 1);
  c.ctx.simulate(3.0);
  c.calmDown();
  gm.ScarePeople({3.f, 1.f, 3.f}, true);
  EXPECT_EQ(c.runMusicPlays(), 2);
}

TEST(ScarePeople, PeopleAlreadyRunningOrOutOfReachPlayNoMusic) {
  Crowd c;
  for (ManAI* m : c.people) m->RunForLife();
  GameManager::Instance->ScarePeople({3.f, 1.f, 3.f}, true);
  GameManager::Instance->ScarePeople({50.f, 1.f, 50.f}, true);
  EXPECT_EQ(c.runMusicPlays(), 0);
}

}  // namespace
