/*
 * Plays one long session in the city through console commands, as a chain where later steps build
 * on earlier ones. The cheat app is left before the car app is opened, a paid video unlocks that
 * app before a car can be ordered, and the camera has to be on before a photo can be taken and
 * shared. The waits between commands give the phone time to slide and change screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "tests/support/CityFixture.h"

namespace {

using nlohmann::json;

class CityPhone : public gx::test::CityFixture {
 protected:
  // A failed ASSERT returns from this helper alone, so the test itself carries on to its next
  // line. The two frames let the command take effect.
  void ok(const std::string& line) {
    ASSERT_TRUE(cmd(line).ok) << line;
    frames(2);
  }
  std::vector<gx::Object*> named(const std::string& name) {
    std::vector<gx::Object*> out;
    for (const auto& o : rt().world().roots())
      if (o->name() == name) out.push_back(o.get());
    return out;
  }
};

// What a player does with the phone, start to end: a cheat, a car, a selfie.
TEST_F(CityPhone, FloatOrderACarAndKeepASelfieInThePicturesFolder) {
  ok("ui tap PhoneButton");
  run(0.5);
  ok("ui tap CheatIcon");
  run(0.4);
  ok("ui type cheatInput Floaty");
  ok("ui tap CheatOk");
  EXPECT_EQ(state("cheats")["gravity"], -2.f);
  PlayerController& p = *GameManager::Instance->player;
  const float ground = p.transform().position().y;
  ok("key space");
  float top = ground;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    top = std::max(top, p.transform().position().y);
  }
  EXPECT_GT(top - ground, 3.f) << "a jump under low gravity floats far above a normal one";
  run(3.0);

  ok("ui tap cheatAppBack");
  run(0.4);
  ok("ui tap CarIcon");
  // The first tap on the locked icon asks for a video; this message from the host reports it as
  // paid, and the second tap then opens the app.
  ok("host send AndroidObj AdSuccessCallBack 1");
  EXPECT_FALSE(state("phone")["carLocked"]);
  ok("ui tap CarIcon");
  run(0.4);
  EXPECT_EQ(state("phone")["app"], "car");
  // Cars of this name may already stand in the city, so the order is checked as one more than
  // before.
  const size_t lambos = named("O_Lambo").size();
  ok("ui tap OrderLambo");
  ok("host send AndroidObj AdSuccessCallBack 1");
  run(0.3);
  const auto after = named("O_Lambo");
  ASSERT_EQ(after.size(), lambos + 1);
  const gx::Transform& t = p.transform();
  glm::vec3 ahead = after.back()->transform().position() - t.position();
  // Dropping the height leaves distance along the ground, and the dot product keeps the part that
  // lies straight ahead.
  ahead.y = 0.f;
  EXPECT_NEAR(glm::dot(ahead, gx::math::forward(t.rotation())), 7.f, 1.f) << "it lands 7 m ahead";

  ok("ui tap HomeButton");
  run(0.4);
  ok("ui tap CameraIcon");
  run(0.4);
  json s = state("selfie");
  ASSERT_TRUE(s["on"]);
  EXPECT_TRUE(s["bodyShown"]);
  EXPECT_NE(s["hat"], "");
  ok("ui tap CapturePhoto");
  run(1.0);
  ASSERT_TRUE(state("selfie")["previewShown"]);
  ok("ui tap SharePhoto");
  const json shared = state("platform")["shared"];
  ASSERT_EQ(shared.size(), 1u);
  const std::filesystem::path picture = shared[0]["file"].get<std::string>();
  EXPECT_EQ(picture.parent_path(), rt().data().root() / "Pictures") << "a run without a player keeps to its own folder";
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(picture.extension(), ".jpg");
}

}  // namespace
