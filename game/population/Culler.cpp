#include "game/population/Culler.h"

#include <map>

#include <glm/geometric.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisibilitySystem.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "game/world/FxManager.h"

namespace {

// The view box stands on the feet; a fallen body is boxed round its hips instead.
constexpr glm::vec3 kFallenBoxDrop{0.f, 1.f, 0.f};

}  // namespace

void Culler::defineOperations(gx::Operations<Culler>& ops) { ops.add("CheckNDestroy", &Culler::CheckNDestroy); }

void Culler::onCreate() {
  gx::Object* person = object().parent();
  man = person ? person->get<ManAI>() : nullptr;
  mesh = object().get<gx::MeshRenderer>();
  // One added at death, with no view box, is only there to take the body away.
  if (mesh) takeOwnMaterials();
}

void Culler::onCloned(const gx::CloneMap& map) { root = map.map(root.get()); }

void Culler::takeOwnMaterials() {
  mats.clear();
  if (!man) return;
  std::map<const gx::Material*, std::shared_ptr<gx::Material>> own;
  for (gx::MeshRenderer* r : man->object().getAllInChildren<gx::MeshRenderer>(true)) {
    if (r == mesh.get() || !r->material) continue;
    std::shared_ptr<gx::Material>& copy = own[r->material.get()];
    if (!copy) {
      copy = std::make_shared<gx::Material>(*r->material);
      mats.push_back(copy);
    }
    r->material = copy;
  }
}

void Culler::onEnable() {
  if (man && mesh) firstLook_ = 2;
}

void Culler::onStart() {
  if (man && mesh && man->Randomise) ChangeClothes();
}

void Culler::onAfterFrame() {
  if (!man) return;
  // Nobody tells a person that appears, or is switched back on, out of sight that it is
  // unseen: the first look after that, one frame on, does.
  if (firstLook_ > 0 && --firstLook_ == 0 && mesh && !mesh->isVisible() && runtime().system<gx::VisibilitySystem>())
    man->Optimize(false);
  if (!man->IsAlive && root) object().transform().setPosition(root->transform().position() - kFallenBoxDrop);
}

void Culler::onBecameVisible() {
  if (man) man->Optimize(true);
}

void Culler::onBecameInvisible() {
  if (man) man->Optimize(false);
}

void Culler::ChangeClothes() {
  if (!man || man->IsPolice) return;
  FxManager* fx = gx::need<FxManager>();
  if (!fx) return;
  // A scene with no clothes leaves everyone as the template made them.
  const std::shared_ptr<const gx::Image> suit = fx->GetRandomSuit();
  if (!suit) return;
  for (const std::shared_ptr<gx::Material>& m : mats) m->setTexture(gx::Material::kMainTexture, suit);
}

void Culler::CheckNDestroy() {
  // Hidden while he drives, the player still rides where the car is.
  const GameManager* gm = gx::need<GameManager>();
  gx::Object* player = gm && gm->player ? &gm->player->object() : object().world().findWithTag("Player");
  if (!player || !man) return;
  const glm::vec3 body = root ? root->transform().position() : man->transform().position();
  if (glm::distance(player->transform().position(), body) > kRemoveDistance) DestroyMe();
}

void Culler::DestroyMe() {
  cancelInvoke();
  if (!man) {
    object().world().destroy(object());
    return;
  }
  // Whoever was not an officer makes way for a new walker, so the streets do not empty.
  if (!man->IsPolice)
    if (AIManager* ai = gx::need<AIManager>()) ai->SpawnAIManRandomPos();
  object().world().destroy(man->object());
}
