/*
 * Hangs three objects under the player: a camera, a target for the hand that holds it, and a
 * second, complete body with its own animator. A Selfie component on that body is given the
 * camera, the hand, the right arm, the head and the hats, while the player controller gets the
 * camera and the body. Those two are left switched off. The mesh helpers make two hats to go with
 * the headwear the body model may already have.
 */
#include "content/onfoot/SelfieRig.h"

#include <string>

#include "content/cast/CastAnimations.h"
#include "content/cast/CastMaterials.h"
#include "content/cast/MeshKit.h"
#include "content/cast/PersonModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/phone/Selfie.h"
#include "game/player/PlayerController.h"

namespace {

// Held out at arm's length before the face, a little above the eyes; the hand holding it
// is just below and to the right.
constexpr glm::vec3 kCameraAt{0.f, 0.8f, 1.3f};
constexpr glm::vec3 kHandAt{0.2f, 0.6f, 1.f};

std::shared_ptr<gx::Mesh> crown() {
  const glm::vec4 gold{0.95f, 0.76f, 0.18f, 1.f}, ruby{0.8f, 0.1f, 0.15f, 1.f};
  gx::MeshKit kit;
  kit.box({0.f, 0.27f, 0.f}, {0.24f, 0.07f, 0.26f}, gold);
  for (float x : {-0.09f, 0.f, 0.09f}) kit.box({x, 0.33f, 0.12f}, {0.04f, 0.07f, 0.02f}, gold);
  for (float x : {-0.09f, 0.f, 0.09f}) kit.box({x, 0.33f, -0.12f}, {0.04f, 0.07f, 0.02f}, gold);
  // Set a little further forward than the front points, 0.131 against 0.12, so the stone is not
  // buried in the gold.
  kit.box({0.f, 0.27f, 0.131f}, {0.04f, 0.04f, 0.01f}, ruby);
  return kit.build();
}

std::shared_ptr<gx::Mesh> baseballCap() {
  const glm::vec4 blue{0.15f, 0.35f, 0.85f, 1.f}, white{0.95f, 0.95f, 0.95f, 1.f};
  return gx::MeshKit()
      .box({0.f, 0.27f, -0.005f}, {0.245f, 0.08f, 0.255f}, blue)
      .box({0.f, 0.24f, 0.17f}, {0.22f, 0.02f, 0.12f}, blue)
      .box({0.f, 0.315f, 0.f}, {0.04f, 0.02f, 0.04f}, white)
      .build();
}

// The hat is a child of the head, so it moves with the head bone, and it starts switched off so
// that the head is bare until a hat is chosen.
gx::Object& hat(gx::World& world, gx::Object& head, const char* name, std::shared_ptr<gx::Mesh> mesh) {
  gx::Object& o = world.create(name, &head);
  o.add<gx::MeshRenderer>(std::move(mesh), gx::CastMaterials::plain());
  o.setActive(false);
  return o;
}

}  // namespace

void SelfieRig::build(gx::World& world, PlayerController& player) {
  gx::Object& root = player.object();
  gx::Object& cam = world.create("selfieCam", &root);
  cam.transform().setLocalPosition(kCameraAt);
  auto& camera = cam.add<gx::Camera>();
  camera.fieldOfView = 60.f;
  camera.nearClip = 0.05f;
  camera.farClip = 800.f;
  // Over the eyes' camera while both are on, for the frame they swap.
  camera.depth = 2.f;
  cam.setActive(false);
  player.selfieCam = camera;

  gx::Object& hand = world.create("selfieHand", &root);
  hand.transform().setLocalPosition(kHandAt);

  const auto* motor = root.get<gx::CharacterMotor>();
  gx::Object& body = world.create("selfieTovo", &root);
  // Lowered by half the motor's height: a motor 1.8 high gives -0.9, which is also the fallback
  // for a player without one.
  body.transform().setLocalPosition({0.f, motor ? -0.5f * motor->height() : -0.9f, 0.f});
  gx::Object& hips = gx::PersonModel::build(world, body, gx::PersonModel::civilian(2, 1));
  body.add<gx::Animator>(gx::CastAnimations::selfieBody());
  // The head is looked for under the spine, so a body without a spine gets no arm, head or hats
  // here.
  gx::Object* spine = hips.findChild("Spine");
  gx::Object* head = spine ? spine->findChild("Head") : nullptr;
  auto& selfie = body.add<Selfie>();
  selfie.headTargetCam = cam;
  selfie.handTarget = hand;
  if (spine) selfie.rightArm = spine->findChild("UpperArm.R");
  if (head) {
    selfie.head = *head;
    // Headwear the model lacks is skipped, so positions in the list depend on what was found; the
    // crown and the cap are the last two.
    for (std::string_view name : gx::PersonModel::kHeadwear)
      if (gx::Object* worn = head->findChild(name)) selfie.headware.push_back(*worn);
    selfie.headware.push_back(hat(world, *head, "Crown", crown()));
    selfie.headware.push_back(hat(world, *head, "Cap", baseballCap()));
  }
  body.setActive(false);
  player.selfieTovo = body;
}
