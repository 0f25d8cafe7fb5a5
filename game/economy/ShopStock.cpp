#include "game/economy/ShopStock.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/economy/GunId.h"
#include "game/economy/Inventory.h"
#include "game/economy/PropertyDealer.h"
#include "game/vehicles/Garage.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"

void ShopStock::fill(gx::World& world, Inventory& inventory, Shooter* shooter) {
  for (gx::Object* o : world.findAllWithTag("WPN")) {
    GunId* tag = o->get<GunId>();
    if (!tag) continue;
    inventory.guns.push_back(*tag);
    inventory.gunText.push_back(tag->label);
    Weapon* weapon = nullptr;
    for (const auto& w : shooter ? shooter->Guns : std::vector<gx::Ref<Weapon>>{})
      if (w && w->type == tag->weapon) weapon = w.get();
    inventory.RealGuns.push_back(weapon ? gx::Ref<Weapon>(*weapon) : gx::Ref<Weapon>());
  }
  for (gx::Object* o : world.findAllWithTag("Propt"))
    if (PropertyDealer* dealer = o->get<PropertyDealer>()) inventory.Dealers.push_back(*dealer);
  for (gx::Object* o : world.findAllWithTag("Garage"))
    if (Garage* garage = o->get<Garage>()) inventory.garages.push_back(*garage);
}
