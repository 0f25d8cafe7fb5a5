#include "game/economy/ShopStock.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/economy/GunId.h"
#include "game/economy/Inventory.h"
#include "game/economy/PropertyDealer.h"
#include "game/vehicles/Garage.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"

namespace {

// In the order the scene holds them, which is the order the shop lays them out: a slot is a
// position in this list and the save files keep slots, so it must not depend on lookup order.
void inTreeOrder(const gx::Object& o, const std::string& tag, std::vector<gx::Object*>& out) {
  for (gx::Object* child : o.children()) {
    if (child->tag() == tag) out.push_back(child);
    inTreeOrder(*child, tag, out);
  }
}

std::vector<gx::Object*> tagged(gx::World& world, const std::string& tag) {
  std::vector<gx::Object*> out;
  for (const auto& root : world.roots()) {
    if (root->tag() == tag) out.push_back(root.get());
    inTreeOrder(*root, tag, out);
  }
  return out;
}

}  // namespace

void ShopStock::fill(gx::World& world, Inventory& inventory, Shooter* shooter) {
  for (gx::Object* o : tagged(world, "WPN")) {
    GunId* tag = o->get<GunId>();
    if (!tag) continue;
    inventory.guns.push_back(*tag);
    inventory.gunText.push_back(tag->label);
    Weapon* weapon = nullptr;
    for (const auto& w : shooter ? shooter->Guns : std::vector<gx::Ref<Weapon>>{})
      if (w && w->type == tag->weapon) weapon = w.get();
    inventory.RealGuns.push_back(weapon ? gx::Ref<Weapon>(*weapon) : gx::Ref<Weapon>());
  }
  for (gx::Object* o : tagged(world, "Propt"))
    if (PropertyDealer* dealer = o->get<PropertyDealer>()) inventory.Dealers.push_back(*dealer);
  for (gx::Object* o : tagged(world, "Garage"))
    if (Garage* garage = o->get<Garage>()) inventory.garages.push_back(*garage);
}
