#pragma once

class Inventory;
class Shooter;

namespace gx {
class World;
}

// Fills the inventory's lists from what the scene holds: the shop's price tags in the order
// they stand, the player's weapon for each, the property signs and the garages. It runs
// before the inventory is created, since creating it reads the save files into these lists.
class ShopStock {
 public:
  static void fill(gx::World& world, Inventory& inventory, Shooter* shooter);
};
