#include "content/cityscene/CityPeopleBuilder.h"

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
}

}  // namespace

void CityPeopleBuilder::build(World& world) {
  CastLibrary cast(world);
  // Pedestrians wear white under the suit each one draws when it starts.
  Object& man = cast.pedestrian(PersonModel::suited(0));
  behave(man, false);
  Object& popo = cast.police(0);
  behave(popo, true);
  auto& templates = world.create("PeopleTemplates").add<PopulationTemplates>();
  templates.man = man;
  templates.popo = popo;
  templates.clotheTextures = SuitTextures::all();
}

}  // namespace gx
