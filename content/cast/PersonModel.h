#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

namespace gx {

class Mesh;
class Object;
class World;

// What one person wears. Shirt, trousers and skin are material colours over shared white
// body-part meshes, so any mix of looks keeps one instanced batch per part.
struct PersonLook {
  glm::vec4 shirt;
  glm::vec4 trousers;
  glm::vec4 skin;
  bool policeCap = false;
};

// The low-poly person: a mesh on each bone of the humanoid rig, accessories on the head.
class PersonModel {
 public:
  // Accessory objects under "Head", all hidden: the person's behaviour shows one of each group.
  static constexpr std::array<std::string_view, 2> kHeadwear{"Beanie", "Hat"};
  static constexpr std::array<std::string_view, 2> kEyewear{"Sunglasses", "Glasses"};
  static constexpr std::array<std::string_view, 1> kMoustaches{"Moustache"};
  static constexpr std::array<std::string_view, 1> kBeards{"Beard"};

  static constexpr int kCivilianOutfits = 6;
  static PersonLook civilian(int outfit, int skinTone);
  static PersonLook police(int skinTone);
  // White cloth, for a person dressed by one of the SuitTextures pictures.
  static PersonLook suited(int skinTone);

  // The box a person is seen by, with no faces to draw: its bone meshes may be switched off
  // while it is unseen, and this still says when it comes back into view. Two metres wide,
  // so it covers the person standing at its feet or fallen round its hips.
  static std::shared_ptr<Mesh> viewBounds();

  // An officer's gear, held in the right fist pointing forward.
  static std::shared_ptr<Mesh> baton();
  static std::shared_ptr<Mesh> sidearm();

  // The rig's bones under `root` (feet at its origin) with their meshes; returns "Hips".
  static Object& build(World& world, Object& root, const PersonLook& look);
};

}  // namespace gx
