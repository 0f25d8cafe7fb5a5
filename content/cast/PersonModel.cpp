/*
 * Builds a low-poly person from boxes and hangs the pieces on the bones of a humanoid rig. The
 * meshes are made on first use in function-local statics and then shared by every person, so
 * changing one for a single wearer would change it for all. Cloth and skin are baked in the tint
 * colour and get their hue from the material a PersonLook picks, while hair, shoes and accessories
 * carry their own vertex colours. build() needs the rig first, then finds bones by name to dress
 * them, and last gives the head either a police cap or the hidden accessories.
 */
#include "content/cast/PersonModel.h"

#include <memory>

#include "content/cast/CastMaterials.h"
#include "content/cast/CastPalette.h"
#include "content/cast/MeshKit.h"
#include "content/cast/SuitTextures.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace gx {

using namespace cast;

namespace {

// Also the marker for cloth: mapToSuit() compares against exactly this value, so a cloth box in a
// nearly white shade would be taken for a plain one.
constexpr glm::vec4 kTint = kWhite;
// Baked darker than the tint, so hair, eyes and shoes stay dark under any skin or trousers.
constexpr glm::vec4 kShade = rgb(70, 55, 45);
constexpr glm::vec4 kEye = rgb(25, 25, 25);

// Cloth faces (the white-tinted ones) take the outfit's area of a suit picture; the rest
// take its plain white, so a suit on every material leaves skin, hair and shoes alone.
void mapToSuit(Mesh& mesh, const SuitTextures::Area* cloth) {
  for (Vertex& v : mesh.vertices) {
    // A null area settles the test before the colour is looked at, so tint-coloured vertices go to
    // the plain patch too. The white box on top of the beanie relies on this.
    const bool isCloth = cloth && v.colour == kTint;
    // The new uv is worked out from the present one, so a mesh must be mapped once; a second pass
    // would start from coordinates already moved.
    v.uv = (isCloth ? *cloth : SuitTextures::kPlain).place(v.uv);
  }
  mesh.changed();
}

// One limb mesh serves both left and right, which works because every limb box is centred on x =
// 0.
struct PartMeshes {
  std::shared_ptr<Mesh> pelvis, torso, head, upperArm, lowerArm, upperLeg, lowerLeg;
};

// Each part is modelled about its bone's origin, with limbs running down from the joint and the
// face towards +z. The thigh is centred at y = -0.22 and 0.46 high, so it spans 0.01 to -0.45.
const PartMeshes& parts() {
  static const PartMeshes m = [] {
    PartMeshes p;
    p.pelvis = MeshKit().box({0.f, 0.03f, 0.f}, {0.34f, 0.2f, 0.2f}, kTint).build();
    // The dark waistband is 0.35 by 0.21 around a body of 0.33 by 0.2, so it stands 1 cm proud at
    // the sides and 5 mm front and back. Equal sizes would share a plane and flicker.
    p.torso = MeshKit()
                  .box({0.f, 0.14f, 0.f}, {0.33f, 0.3f, 0.2f}, kTint)
                  .box({0.f, 0.36f, 0.f}, {0.4f, 0.16f, 0.23f}, kTint)
                  .box({0.f, 0.05f, 0.f}, {0.35f, 0.06f, 0.21f}, kShade)
                  .build();
    // Features have to clear the face, whose front is at z = 0.115: the eyes, 0.01 deep at 0.116,
    // reach 0.121.
    p.head = MeshKit()
                 .box({0.f, -0.02f, 0.f}, {0.1f, 0.1f, 0.1f}, kTint)
                 .box({0.f, 0.12f, 0.f}, {0.21f, 0.24f, 0.23f}, kTint)
                 .box({0.f, 0.25f, -0.01f}, {0.23f, 0.05f, 0.25f}, kShade)
                 .box({0.f, 0.16f, -0.1f}, {0.23f, 0.2f, 0.05f}, kShade)
                 .box({-0.05f, 0.14f, 0.116f}, {0.04f, 0.03f, 0.01f}, kEye)
                 .box({0.05f, 0.14f, 0.116f}, {0.04f, 0.03f, 0.01f}, kEye)
                 .box({0.f, 0.09f, 0.125f}, {0.04f, 0.05f, 0.03f}, kTint)
                 .box({0.f, 0.04f, 0.116f}, {0.07f, 0.015f, 0.01f}, kShade)
                 .box({-0.11f, 0.12f, 0.f}, {0.02f, 0.06f, 0.04f}, kTint)
                 .box({0.11f, 0.12f, 0.f}, {0.02f, 0.06f, 0.04f}, kTint)
                 .build();
    p.upperArm = MeshKit()
                     .box({0.f, -0.02f, 0.f}, {0.13f, 0.1f, 0.13f}, kTint)
                     .box({0.f, -0.14f, 0.f}, {0.1f, 0.28f, 0.11f}, kTint)
                     .build();
    p.lowerArm = MeshKit()
                     .box({0.f, -0.12f, 0.f}, {0.085f, 0.26f, 0.09f}, kTint)
                     .box({0.f, -0.29f, 0.f}, {0.08f, 0.1f, 0.05f}, kTint)
                     .build();
    p.upperLeg = MeshKit().box({0.f, -0.22f, 0.f}, {0.15f, 0.46f, 0.16f}, kTint).build();
    p.lowerLeg = MeshKit()
                     .box({0.f, -0.2f, 0.f}, {0.12f, 0.4f, 0.13f}, kTint)
                     .box({0.f, -0.45f, 0.04f}, {0.13f, 0.1f, 0.26f}, kShade)
                     .build();
    mapToSuit(*p.pelvis, &SuitTextures::kTrousers);
    mapToSuit(*p.torso, &SuitTextures::kShirt);
    mapToSuit(*p.head, nullptr);
    mapToSuit(*p.upperArm, &SuitTextures::kShirt);
    // The forearm is bare. Its boxes have the tint colour just like the sleeves, so an area given
    // here would print cloth on skin.
    mapToSuit(*p.lowerArm, nullptr);
    mapToSuit(*p.upperLeg, &SuitTextures::kTrousers);
    mapToSuit(*p.lowerLeg, &SuitTextures::kTrousers);
    return p;
  }();
  return m;
}

struct Accessory {
  std::string_view name;
  std::shared_ptr<Mesh> mesh;
};

// Worn over a suit, accessories keep their own colours.
std::vector<Accessory> plainUvs(std::vector<Accessory> list) {
  // The entries are const but the meshes behind their pointers are not, so they are edited in
  // place.
  for (const Accessory& a : list) mapToSuit(*a.mesh, nullptr);
  return list;
}

// The names become object names under the head and have to match the groups listed in
// PersonModel.h. Positions are in head space: the sunglasses' lenses span z = 0.117 to 0.127,
// covering eyes that end at 0.121.
const std::vector<Accessory>& accessories() {
  static const std::vector<Accessory> list = plainUvs({
      {"Beanie", MeshKit()
                     .box({0.f, 0.26f, -0.01f}, {0.25f, 0.1f, 0.27f}, kRed)
                     .box({0.f, 0.33f, -0.01f}, {0.06f, 0.05f, 0.06f}, kWhite)
                     .build()},
      {"Hat", MeshKit()
                  .box({0.f, 0.26f, 0.f}, {0.36f, 0.02f, 0.38f}, kDarkWood)
                  .box({0.f, 0.31f, 0.f}, {0.22f, 0.1f, 0.24f}, kDarkWood)
                  .box({0.f, 0.275f, 0.f}, {0.225f, 0.02f, 0.245f}, kBlack)
                  .build()},
      {"Sunglasses", MeshKit()
                         .box({-0.055f, 0.14f, 0.122f}, {0.07f, 0.045f, 0.01f}, kBlack)
                         .box({0.055f, 0.14f, 0.122f}, {0.07f, 0.045f, 0.01f}, kBlack)
                         .box({0.f, 0.15f, 0.122f}, {0.22f, 0.012f, 0.01f}, kBlack)
                         .build()},
      {"Glasses", MeshKit()
                      .box({-0.055f, 0.14f, 0.122f}, {0.065f, 0.04f, 0.008f}, kLightGrey)
                      .box({0.055f, 0.14f, 0.122f}, {0.065f, 0.04f, 0.008f}, kLightGrey)
                      .box({0.f, 0.155f, 0.122f}, {0.22f, 0.01f, 0.01f}, kBlack)
                      .build()},
      {"Moustache", MeshKit().box({0.f, 0.06f, 0.122f}, {0.09f, 0.02f, 0.02f}, kHairColours[0]).build()},
      {"Beard", MeshKit()
                    .box({0.f, 0.02f, 0.1f}, {0.2f, 0.08f, 0.06f}, kHairColours[1])
                    .box({-0.09f, 0.08f, 0.06f}, {0.03f, 0.1f, 0.1f}, kHairColours[1])
                    .box({0.09f, 0.08f, 0.06f}, {0.03f, 0.1f, 0.1f}, kHairColours[1])
                    .build()},
  });
  return list;
}

const std::shared_ptr<Mesh>& policeCap() {
  static const auto mesh = MeshKit()
                               .box({0.f, 0.27f, 0.f}, {0.25f, 0.08f, 0.26f}, rgb(25, 35, 70))
                               .box({0.f, 0.245f, 0.15f}, {0.24f, 0.02f, 0.1f}, kBlack)
                               .box({0.f, 0.28f, 0.132f}, {0.05f, 0.05f, 0.01f}, kYellow)
                               .build();
  return mesh;
}

void dress(Object& bone, const std::shared_ptr<Mesh>& mesh, glm::vec4 colour) {
  bone.add<MeshRenderer>(mesh, CastMaterials::of(colour));
}

// Shirt, trousers, then a skin left empty for civilian() to fill in.
constexpr std::array<PersonLook, PersonModel::kCivilianOutfits> kOutfits{{
    {rgb(230, 230, 225), rgb(50, 70, 120), {}},
    {rgb(200, 60, 55), rgb(60, 60, 65), {}},
    {rgb(70, 130, 200), rgb(180, 160, 120), {}},
    {rgb(245, 190, 60), rgb(45, 45, 50), {}},
    {rgb(90, 150, 90), rgb(90, 80, 70), {}},
    {rgb(150, 80, 160), rgb(40, 55, 95), {}},
}};

}  // namespace

// Both numbers wrap, so a running counter will do: outfit 7 gives row 1. A negative one turns into
// a huge unsigned value first, so it still lands inside the table but does not count back from the
// end.
PersonLook PersonModel::civilian(int outfit, int skinTone) {
  PersonLook look = kOutfits[static_cast<size_t>(outfit) % kOutfits.size()];
  look.skin = kSkinTones[static_cast<size_t>(skinTone) % kSkinTones.size()];
  return look;
}

// The final true makes build() add the cap in place of the accessories.
PersonLook PersonModel::police(int skinTone) {
  return {rgb(70, 110, 180), rgb(25, 35, 70), kSkinTones[static_cast<size_t>(skinTone) % kSkinTones.size()], true};
}

PersonLook PersonModel::suited(int skinTone) {
  return {kWhite, kWhite, kSkinTones[static_cast<size_t>(skinTone) % kSkinTones.size()]};
}

std::shared_ptr<Mesh> PersonModel::viewBounds() {
  static const auto mesh = [] {
    auto m = std::make_shared<Mesh>();
    for (float x : {-1.f, 1.f})
      for (float y : {0.f, 2.f})
        for (float z : {-1.f, 1.f}) m->vertices.push_back({{x, y, z}});
    m->changed();
    return m;
  }();
  return mesh;
}

std::shared_ptr<Mesh> PersonModel::baton() {
  // The first angle lays the shaft along z, from -0.025 to 0.525, so the origin is near its rear
  // end, in the fist. The side handle is turned onto x and starts at the shaft's axis.
  static const auto mesh = MeshKit()
                               .prism({0.f, 0.f, 0.25f}, 0.025f, 0.55f, kBlack, 6, {90.f, 0.f, 0.f})
                               .prism({0.06f, 0.f, 0.05f}, 0.02f, 0.12f, kBlack, 6, {0.f, 0.f, 90.f})
                               .build();
  return mesh;
}

std::shared_ptr<Mesh> PersonModel::sidearm() {
  static const auto mesh = MeshKit()
                               .box({0.f, 0.05f, 0.08f}, {0.035f, 0.04f, 0.22f}, kGunMetal)
                               .box({0.f, 0.f, 0.f}, {0.03f, 0.1f, 0.045f}, kBlack, {-15.f, 0.f, 0.f})
                               .build();
  return mesh;
}

// The lookups are dereferenced directly, so the bone names and their nesting here must agree with
// what buildHumanoidRig() creates: arms under the spine, legs under the hips.
Object& PersonModel::build(World& world, Object& root, const PersonLook& look) {
  Object& hips = buildHumanoidRig(world, root);
  const PartMeshes& m = parts();
  dress(hips, m.pelvis, look.trousers);
  Object& spine = *hips.findChild("Spine");
  dress(spine, m.torso, look.shirt);
  Object& head = *spine.findChild("Head");
  dress(head, m.head, look.skin);
  for (const char* side : {"L", "R"}) {
    Object& upperArm = *spine.findChild(std::string("UpperArm.") + side);
    dress(upperArm, m.upperArm, look.shirt);
    dress(*upperArm.findChild(std::string("LowerArm.") + side), m.lowerArm, look.skin);
    Object& upperLeg = *hips.findChild(std::string("UpperLeg.") + side);
    dress(upperLeg, m.upperLeg, look.trousers);
    dress(*upperLeg.findChild(std::string("LowerLeg.") + side), m.lowerLeg, look.trousers);
  }
  // An officer gets no accessory objects at all, so code that looks for them under the head must
  // expect to find none.
  if (look.policeCap) {
    Object& cap = world.create("Cap", &head);
    cap.add<MeshRenderer>(policeCap(), CastMaterials::plain());
  } else {
    for (const Accessory& a : accessories()) {
      Object& o = world.create(std::string(a.name), &head);
      o.add<MeshRenderer>(a.mesh, CastMaterials::plain());
      o.setActive(false);
    }
  }
  return hips;
}

}  // namespace gx
