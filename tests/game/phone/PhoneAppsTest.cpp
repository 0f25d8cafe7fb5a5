/*
 * Taps through the phone's slide, its car app and its coin app, and checks which cars appear, what
 * they cost and how many videos are asked for. Videos run in two halves: a tap makes the request,
 * counted by videos(), and nothing is handed over until f.on.reward() reports it as paid. Cars
 * come from templates that the tests assign to the director themselves.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/phone/PhoneSlide.h"
#include "game/hud/Mission.h"
#include "tests/game/phone/PhoneFixture.h"

namespace {

using gx::test::PhoneFixture;

GameManager& director() { return *GameManager::Instance; }

// Counts requests to the host, not payouts, so it rises on the tap whether or not a reward
// follows.
int videos(PhoneFixture& f) { return f.on.ctx.hostCalls("GameVideo1"); }

// Live copies of a template, by the name a copy keeps.
int copiesOf(PhoneFixture& f, const std::string& name) {
  int n = 0;
  for (const auto& o : f.on.world().roots()) n += o->name() == name && o->activeSelf();
  return n;
}

// Gives the first active copy, or null when there is none, so check copiesOf before using the
// result.
gx::Object* copyOf(PhoneFixture& f, const std::string& name) {
  for (const auto& o : f.on.world().roots())
    if (o->name() == name && o->activeSelf()) return o.get();
  return nullptr;
}

TEST(Phone, SlidesUpWithTheHudsFlagAndDownAgain) {
  PhoneFixture f;
  gx::Object& body = f.phone().body->object();
  EXPECT_FALSE(body.activeSelf()) << "out of sight, out of the way";
  f.ui().Mission->get<Mission>()->MissionIndex = 4;
  const int ads = f.on.ctx.hostCalls("ChaPing");
  f.tap("PhoneButton");
  // The flag flips at the tap while the body is still moving. On the way down it is the same:
  // shown turns false at once, and the body is switched off after the slide.
  EXPECT_TRUE(f.state("phone")["shown"]);
  EXPECT_EQ(f.ui().Mission->get<Mission>()->MissionIndex, 5) << "opening the phone is the tutorial's step";
  EXPECT_EQ(f.on.ctx.hostCalls("ChaPing"), ads + 2) << "with an interstitial, and the finished step's own";
  const float startY = body.get<gx::RectTransform>()->anchoredPosition().y;
  f.run(0.1);
  const float midY = body.get<gx::RectTransform>()->anchoredPosition().y;
  EXPECT_GT(midY, startY) << "it is on its way up";
  f.run(0.4);
  EXPECT_NEAR(body.get<gx::RectTransform>()->anchoredPosition().y, f.phone().body->shownAt.y, 0.01f);
  EXPECT_FALSE(f.ui().dateTxt->text.empty()) << "the clock is set";
  f.tap("HomeButton");
  EXPECT_FALSE(f.state("phone")["shown"]);
  f.run(0.5);
  EXPECT_FALSE(body.activeSelf());
}

TEST(Phone, TheCarAppOpensOnlyOnceAVideoHasUnlockedItForGood) {
  PhoneFixture f;
  f.openApp("CarIcon");
  EXPECT_EQ(f.state("phone")["app"], "") << "the first press asks for a video instead";
  EXPECT_EQ(videos(f), 1);
  EXPECT_TRUE(f.state("phone")["carLocked"]);
  f.on.reward();
  f.run(0.1);
  EXPECT_FALSE(f.state("phone")["carLocked"]);
  EXPECT_EQ(f.rt().prefs().getInt("UnlockCarAPP", 0), 1);
  EXPECT_EQ(f.state("phone")["app"], "") << "the app does not open by itself";
  f.tap("CarIcon");
  EXPECT_EQ(f.state("phone")["app"], "car");
  EXPECT_EQ(videos(f), 1);
}

TEST(Phone, TheLastCarPressedBeforeTheVideoPaysIsTheOneThatLandsAhead) {
  PhoneFixture f;
  // The saved unlock lets the app open at once, so the videos counted below are for the cars
  // alone.
  f.rt().prefs().setInt("UnlockCarAPP", 1);
  gx::Object& lambo = f.on.world().createTemplate("Lambo");
  gx::Object& delorean = f.on.world().createTemplate("Delorean");
  director().O_Lambo = lambo;
  director().O_Delorean = delorean;
  f.openApp("CarIcon");
  f.tap("OrderLambo");
  f.tap("OrderDelorean");
  EXPECT_EQ(videos(f), 2);
  // Two videos were asked for but one order is remembered, the latest. This reward delivers the
  // Delorean and clears the order, which is why the second reward brings nothing.
  f.on.reward();
  f.run(0.3);
  EXPECT_EQ(copiesOf(f, "Lambo"), 0);
  ASSERT_EQ(copiesOf(f, "Delorean"), 1);
  const gx::Transform& p = f.on.player().transform();
  glm::vec3 ahead = copyOf(f, "Delorean")->transform().position() - p.position();
  ahead.y = 0.f;
  EXPECT_NEAR(glm::dot(ahead, gx::math::forward(p.rotation())), 7.f, 0.5f);
  f.on.reward();
  f.run(0.3);
  EXPECT_EQ(copiesOf(f, "Delorean"), 1) << "the host paying twice brings no second car";
}

TEST(Phone, TheFormulaCarCostsOverAThousandElseAVideoAndFreeCoinsAddUp) {
  PhoneFixture f;
  f.rt().prefs().setInt("UnlockCarAPP", 1);
  director().O_Formula = f.on.world().createTemplate("Formula");
  Bank& bank = *Bank::Instance;
  // The price is 1000 but the balance has to be above it: 1001 buys the car and leaves 1, while
  // exactly 1000 leads to a video instead.
  bank.MyMoney = 1001;
  f.openApp("CarIcon");
  f.tap("GetFormulaCar_Coins");
  EXPECT_EQ(copiesOf(f, "Formula"), 1);
  EXPECT_EQ(bank.MyMoney, 1);
  EXPECT_EQ(videos(f), 0);
  bank.MyMoney = 1000;
  f.tap("GetFormulaCar_Coins");
  EXPECT_EQ(copiesOf(f, "Formula"), 1) << "not enough money: a video first";
  EXPECT_EQ(videos(f), 1);
  f.on.reward();
  f.run(0.1);
  EXPECT_EQ(copiesOf(f, "Formula"), 2);
  EXPECT_EQ(bank.MyMoney, 1000) << "a car a video paid for is free";

  f.tap("carAppBack");
  f.run(0.4);
  f.tap("CoinIcon");
  f.run(0.4);
  // Three presses at 200 each take the balance from 1000 to 1600, and the HUD label follows.
  for (int i = 0; i < 3; ++i) f.tap("Click_GetFreeCoins");
  EXPECT_EQ(bank.MyMoney, 1600);
  EXPECT_EQ(f.ui().moneyText->text, "1600$");
  f.tap("Click_BuyCash2");
  f.tap("Click_RemoveAds");
  EXPECT_EQ(bank.MyMoney, 1600) << "the shop's buttons change nothing";
}

}  // namespace
