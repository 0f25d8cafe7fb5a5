#include "content/onfoot/OnFootScene.h"

#include <string>

#include <utility>

#include "content/cast/CastAnimations.h"
#include "content/cast/CastLibrary.h"
#include "content/cast/CastTags.h"
#include "content/onfoot/SelfieRig.h"
#include "engine/core/Managers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/director/GameManager.h"
#include "content/onfoot/WaypointBuilder.h"
#include "game/economy/AutoSave.h"
#include "game/economy/Bank.h"
#include "game/economy/Inventory.h"
#include "game/economy/MoneyTrigger.h"
#include "game/economy/ShopStock.h"
#include "game/host/AndroidTool.h"
#include "game/hud/DeerControls.h"
#include "game/hud/HudBuilder.h"
#include "game/hud/UIManager.h"
#include "game/phone/PhoneScene.h"
#include "game/player/ArmSway.h"
#include "game/player/HeadBob.h"
#include "game/player/FirstPersonController.h"
#include "game/player/Grabber.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"
#include "game/population/AIManager.h"
#include "game/weapons/AimAssist.h"
#include "game/weapons/Shooter.h"
#include "content/onfoot/WeaponRack.h"
#include "game/world/AudioManager.h"
#include "content/onfoot/DrivingScene.h"
#include "game/world/FxManager.h"
#include "content/onfoot/MissionScene.h"

namespace {

// Runs when the scene goes live: every object of the build exists by then.
class OnFootSetup : public gx::Component {
 public:
  void onCreate() override { OnFootScene::furnish(object().world()); }
};

std::shared_ptr<const gx::AnimatorController> playerController() {
  gx::AnimatorControllerData data;
  data.name = "Player";
  data.parameters = {{"walkSpeed", gx::ParameterType::Float}, {"Aim", gx::ParameterType::Bool},
                     {"ShowFx", gx::ParameterType::Bool}};
  return gx::AnimatorController::parametersOnly(std::move(data));
}

AudioManager::Clip sound(const char* file) {
  return gx::AudioClip::load(gx::contentFile(std::string("sounds/") + file));
}

void loadClips(AudioManager& a) {
  a.grenadeSound = sound("explosion.wav");
  a.slap = sound("slap.wav");
  a.punch = sound("punch.wav");
  a.woosh = sound("woosh.wav");
  a.DigiButton = sound("menu_click.wav");
  a.shoot = sound("pistol.wav");
  a.wasted = sound("wasted.wav");
  a.hiThere = sound("bark_hi.wav");
  a.shockSound = sound("bark_shock.wav");
  a.runMusic = sound("police_siren_loop.wav");
  a.cash = sound("cash.wav");
  a.orderSound = sound("car_horn.wav");
  a.shutter = sound("shutter.wav");
  a.tick = sound("tick.wav");
  a.rocketLaunch = sound("rocket_launch.wav");
  a.throwSound = sound("throw.wav");
  a.blip = sound("blip.wav");
  a.Dun = sound("dun.wav");
  a.door = sound("door.wav");
  a.cycleJump = sound("throw.wav");
  a.manScream = {sound("scream.wav")};
  a.fearSounds = {sound("bark_ouch.wav"), sound("bark_help.wav")};
  a.carManHits = {sound("crash.wav")};
  a.collisionHits = {sound("crash.wav"), sound("glass.wav")};
}

gx::Ref<gx::ParticleSystem> effect(gx::World& world, gx::Object& parent, const char* name, gx::ParticleSettings s) {
  s.playOnEnable = false;
  return world.create(name, &parent).add<gx::ParticleSystem>(std::move(s));
}

void furnishPlayer(gx::World& world, gx::Object& player) {
  // Off while it is furnished: the controller's create step hides the body of the other
  // skin, so its bodies must be given first.
  const bool wasActive = player.activeSelf();
  player.setActive(false);
  gx::Object* eyes = player.findChild("FirstPersonCharacter");
  gx::Object* arms = nullptr;
  if (eyes) {
    eyes->setTag("MainCamera");
    eyes->add<Look>();
    eyes->add<Grabber>();
    auto& shooter = eyes->add<Shooter>();
    eyes->add<AimAssist>();
    eyes->add<HeadBob>();
    // The human's arms hold the weapons; a scene without them gets bare ones.
    arms = eyes->findChild("ArmRig");
    if (!arms) arms = &world.create("ArmRig", eyes);
    arms->add<gx::Animator>(gx::CastAnimations::playerArms());
    arms->add<ArmSway>();
    // Armed now, before the inventory is created: it reads the saved rounds into the weapons.
    WeaponRack::equip(shooter);
  }
  player.add<gx::Animator>(playerController());
  player.add<FirstPersonController>();
  // The human walks at 9 m/s, the pace the speed cheat and the selfie camera step from;
  // the deer's pace comes with its scene.
  if (auto* motor = player.get<gx::CharacterMotor>(); motor && world.runtime().prefs().getInt("SkinState", 0) != 2)
    motor->setWalkSpeed(9.f);

  // One body that tumbles with the camera inside: enough for the view of a fall.
  gx::Object& ragdoll = world.create("PlayerRagdoll");
  ragdoll.setActive(false);
  auto& capsule = ragdoll.add<gx::CapsuleCollider>();
  capsule.setRadius(0.3f);
  capsule.setHeight(1.7f);
  auto& root = ragdoll.add<gx::RigidBody>();
  root.setMass(70.f);
  gx::Object& cam = world.create("ragdollCam", &ragdoll);
  cam.transform().setLocalPosition({0.f, 0.7f, -0.1f});
  auto& camera = cam.add<gx::Camera>();
  camera.nearClip = 0.1f;
  camera.depth = 1.f;

  auto& pc = player.add<PlayerController>();
  pc.PlayerRagdoll = ragdoll;
  pc.ragdollCam = cam;
  pc.PlayerRoot = root;
  pc.force = {0.f, 3.f, -4.f};
  gx::Object* deer = player.findChild("Deer");
  pc.characters = {gx::Ref<gx::Object>(deer), gx::Ref<gx::Object>(arms)};
  pc.armRig = arms;
  if (deer) pc.deerani = deer->get<gx::Animator>();
  if (arms) pc.manani = arms->get<gx::Animator>();
  player.setActive(wasActive);
}

}  // namespace

void OnFootScene::addTo(gx::SceneBuild& build) {
  build.step([](gx::World& world) { world.create("OnFootSetup").add<OnFootSetup>(); });
}

void OnFootScene::furnish(gx::World& world) {
  gx::Object* player = world.findWithTag("Player");
  if (!player) {
    gx::Log::error("OnFootScene: no object tagged \"Player\"; the scene stays without a game");
    return;
  }
  furnishPlayer(world, *player);

  // The bank comes first: the inventory reads the bank save when it is created.
  gx::Object& managers = world.create("GameManager");
  managers.setActive(false);
  managers.add<Bank>();
  gx::Object* eyes = player->findChild("FirstPersonCharacter");
  auto& inventory = managers.add<Inventory>();
  ShopStock::fill(world, inventory, eyes ? eyes->get<Shooter>() : nullptr);
  managers.add<AutoSave>().inventory = inventory;
  managers.add<AIManager>();
  managers.add<gx::AudioSource>();
  loadClips(managers.add<AudioManager>());
  auto& fx = managers.add<FxManager>();
  fx.hitPs = effect(world, managers, "hitPs", gx::ParticlePresets::hitSparks());
  fx.bloodPs = effect(world, managers, "bloodPs", gx::ParticlePresets::blood());
  fx.explosionPs = effect(world, managers, "explosionPs", gx::ParticlePresets::explosion());
  fx.carSpawnPs = effect(world, managers, "carSpawnPs", gx::ParticlePresets::carSpawnSparkle());
  fx.musicPs = effect(world, managers, "musicPs", gx::ParticlePresets::musicNotes());
  fx.fencePs = effect(world, managers, "fencePs", gx::ParticlePresets::fenceSplinters());
  // Dead people burst the cast's cash bundles: tagged "Money", they are taken by looking at
  // them and pressing the pick-up button, or by walking over them.
  gx::Object& cash = gx::CastLibrary(world).cashBundle();
  if (auto* physics = gx::physicsWorldOf(world.runtime()))
    physics->ignoreLayerCollision(gx::cast::kPickupLayer, gx::cast::kPeopleLayer);
  cash.add<MoneyTrigger>();
  auto& director = managers.add<GameManager>();
  director.cash = cash;
  DrivingScene::furnish(world, director);
  // A player who asked for fewer adverts sees none in a chase or at the wheel.
  AndroidTool::single().pacing.busy = [] {
    const GameManager* gm = gx::need<GameManager>();
    return gm && (gm->InTheCar || gm->wantedLevel > 0);
  };
  if (!director.grenade) director.grenade = gx::CastLibrary(world).grenade();
  WaypointBuilder::build(world, director);
  managers.setActive(true);

  HudBuilder::build(world);
  if (director.player) SelfieRig::build(world, *director.player);
  PhoneScene::furnish(world);
  MissionScene::furnish(world);
  if (world.runtime().prefs().getInt("SkinState", 0) == 2)
    if (UIManager* ui = gx::need<UIManager>()) DeerControls::apply(*ui);
  if (Shooter* shooter = eyes ? eyes->get<Shooter>() : nullptr) WeaponRack::addIcons(*shooter);
  for (gx::Object* cash : world.findAllWithTag("Money"))
    if (!cash->get<MoneyTrigger>()) cash->add<MoneyTrigger>();
}
