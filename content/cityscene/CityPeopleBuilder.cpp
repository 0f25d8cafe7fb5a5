#include "content/cityscene/CityPeopleBuilder.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/cast/CastLibrary.h"
#include "content/cast/SuitTextures.h"
#include "content/city/CityGeometry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/population/Culler.h"
#include "game/population/ManAI.h"
#include "game/population/PoliceTrigger.h"
#include "game/population/PopulationTemplates.h"

namespace gx {
namespace {

Object* descendant(Object& root, std::string_view name) {
  for (Object* c : root.children()) {
    if (c->name() == name) return c;
    if (Object* found = descendant(*c, name)) return found;
  }
  return nullptr;
}

void behave(Object& person, bool officer) {
  auto& agent = person.add<NavAgent>();
  agent.setRadius(0.3f);
  agent.setHeight(1.8f);
  // People turn on the spot; the agent's default turn rate has a runner rounding a corner
  // sideways for metres.
  agent.setAngularSpeed(360.f);
  // Officers cut across roads to reach the player; walkers keep to pavements and crossings.
  if (!officer) agent.setAreaMask(CityGeometry::kWalkerAreas);
  auto& man = person.add<ManAI>();
  man.IsPolice = officer;
  if (officer) man.walkSpeed = man.runSpeed;
  if (Object* reach = person.findChild("HitTrigger")) reach->add<PoliceTrigger>();
  Object* hips = person.findChild("Hips");
  man.rig = hips;
  if (Object* seen = person.findChild("Body")) seen->add<Culler>().root = hips;
  // The gear hangs in the hand, deep in the skeleton.
  if (officer) {
    man.bat = descendant(person, "Bat");
    man.pistol = descendant(person, "Pistol");
    man.muzzle = descendant(person, "Muzzle");
  }
}

// The cast's accessories under the head, each group padded with empty places so that only
// some people wear a hat, glasses, a moustache or a beard.
void accessorise(World& world, Object& person) {
  Object* head = descendant(person, "Head");
  ManAI* man = person.get<ManAI>();
  if (!head || !man) return;
  auto group = [&](std::vector<Ref<Object>>& list, const auto& names, int bare) {
    for (std::string_view name : names)
      if (Object* worn = head->findChild(name)) list.emplace_back(*worn);
    for (int k = 0; k < bare; ++k) {
      Object& none = world.create("Bare" + std::to_string(k), head);
      none.setActive(false);
      list.emplace_back(none);
    }
  };
  group(man->Headwear, PersonModel::kHeadwear, 2);
  group(man->Eyewear, PersonModel::kEyewear, 3);
  group(man->Moustaches, PersonModel::kMoustaches, 3);
  group(man->Beards, PersonModel::kBeards, 4);
}

}  // namespace

void CityPeopleBuilder::build(World& world) {
  CastLibrary cast(world);
  // Pedestrians wear white under the suit each one draws when it starts.
  Object& man = cast.pedestrian(PersonModel::suited(0));
  behave(man, false);
  accessorise(world, man);
  Object& popo = cast.police(0);
  behave(popo, true);
  auto& templates = world.create("PeopleTemplates").add<PopulationTemplates>();
  templates.man = man;
  templates.popo = popo;
  templates.clotheTextures = SuitTextures::all();
}

}  // namespace gx
