/*
 * Models the props out of boxes, prisms, tapers and balls, and keeps each finished mesh for reuse.
 * mesh() builds a piece the first time it is asked for and returns the same shared mesh from then
 * on, while addFarMeshes() does likewise with the simpler versions shown at a distance. Both
 * caches are static arrays indexed by the PropMesh value and filled without a lock, so calls must
 * not overlap between threads. A piece's near and far shapes are written separately, in build()
 * and buildFar(), and have to be changed together to keep their outlines alike.
 */
#include "content/cast/PropModel.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/cast/CastPalette.h"
#include "content/cast/MeshKit.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace gx {

using namespace cast;

namespace {

// Stands on y = 0 whatever its size. The bands are the body's size plus 2 cm in x and z, with the
// height cancelled out and replaced by 0.08: on a crate 0.5 high they sit at y = 0.08 and 0.42.
void crate(MeshKit& k, glm::vec3 size, glm::vec4 wood, glm::vec4 band) {
  k.box({0.f, size.y * 0.5f, 0.f}, size, wood);
  for (float y : {0.08f, size.y - 0.08f}) k.box({0.f, y, 0.f}, size + glm::vec3(0.02f, -size.y + 0.08f, 0.02f), band);
  k.box({0.f, size.y * 0.5f, 0.f}, {size.x + 0.02f, size.y * 0.9f, 0.1f}, band, {0.f, 0.f, 40.f});
}

void shelf(MeshKit& k, glm::vec4 goods, bool round) {
  for (float x : {-0.75f, 0.75f}) k.box({x, 0.9f, 0.f}, {0.05f, 1.8f, 0.5f}, kGrey);
  for (float y : {0.1f, 0.7f, 1.3f}) {
    k.box({0.f, y, 0.f}, {1.55f, 0.04f, 0.5f}, kLightGrey);
    for (int i = 0; i < 5; ++i) {
      // Goods rest exactly on the board: its top is 0.02 above y, and an item centred at 0.14 with
      // a half height of 0.12 starts there. Five at 0.3 apart run from x = -0.6 to 0.6.
      const glm::vec3 at{-0.6f + i * 0.3f, y + 0.14f, 0.f};
      if (round) {
        k.ball(at, {0.1f, 0.12f, 0.1f}, goods);
      } else {
        // The label has no depth and lies 1 mm in front of the item's face at 0.15, so the two do
        // not fight for the same pixels.
        k.box(at, {0.22f, 0.24f, 0.3f}, goods).box(at + glm::vec3(0.f, 0.f, 0.151f), {0.16f, 0.06f, 0.f}, kYellow);
      }
    }
  }
}

// There is no default case, so a compiler that checks switches over enums can point out a piece
// added without a model.
void build(MeshKit& k, PropMesh piece) {
  switch (piece) {
    case PropMesh::Crate:
      crate(k, glm::vec3(1.f), kWood, kDarkWood);
      break;
    case PropMesh::Barrel:
      // The hoops are 1 cm wider than the barrel and have the same 10 segments, so their facets
      // line up with its own. With fewer, the barrel's corners could poke through.
      k.prism({0.f, 0.45f, 0.f}, 0.3f, 0.9f, kBlue, 10)
          .prism({0.f, 0.2f, 0.f}, 0.31f, 0.05f, kDarkGrey, 10)
          .prism({0.f, 0.7f, 0.f}, 0.31f, 0.05f, kDarkGrey, 10);
      break;
    case PropMesh::Cone:
      // The body rises from the slab's top at 0.04 to 0.7. The white band follows its slope:
      // halfway up, at 0.37, the body's radius is 0.09, the band's lower radius, and at 0.47 it is
      // about 0.072 against the band's 0.075.
      k.box({0.f, 0.02f, 0.f}, {0.4f, 0.04f, 0.4f}, kOrange)
          .prism({0.f, 0.37f, 0.f}, 0.15f, 0.66f, kOrange, 8, glm::vec3(0.f), 0.03f)
          .prism({0.f, 0.42f, 0.f}, 0.09f, 0.1f, kWhite, 8, glm::vec3(0.f), 0.075f);
      break;
    case PropMesh::Bench:
      for (float z : {-0.1f, 0.05f, 0.2f}) k.box({0.f, 0.45f, z}, {1.8f, 0.04f, 0.12f}, kWood);
      for (float y : {0.65f, 0.8f}) k.box({0.f, y, -0.25f}, {1.8f, 0.12f, 0.04f}, kWood, {-10.f, 0.f, 0.f});
      for (float x : {-0.8f, 0.8f}) {
        k.box({x, 0.22f, 0.05f}, {0.06f, 0.44f, 0.45f}, kBlack).box({x, 0.6f, -0.25f}, {0.06f, 0.4f, 0.06f}, kBlack);
      }
      break;
    case PropMesh::StreetLamp:
      // The light hangs directly under the shade: the shade ends at y = 4.84, and the light fills
      // 4.82 to 4.84.
      k.prism({0.f, 0.2f, 0.f}, 0.18f, 0.4f, kDarkGrey, 8)
          .prism({0.f, 2.6f, 0.f}, 0.07f, 4.8f, kDarkGrey, 8)
          .box({0.f, 5.f, 0.5f}, {0.08f, 0.08f, 1.1f}, kDarkGrey)
          .taper({0.f, 4.92f, 1.f}, {0.4f, 0.16f, 0.5f}, {0.6f, 0.6f}, kDarkGrey)
          .box({0.f, 4.83f, 1.f}, {0.3f, 0.02f, 0.38f}, kHeadlight);
      break;
    case PropMesh::Tree:
      k.prism({0.f, 1.2f, 0.f}, 0.18f, 2.4f, kBark, 6, glm::vec3(0.f), 0.12f)
          .ball({0.f, 3.f, 0.f}, {1.4f, 1.3f, 1.4f}, kLeaf)
          .ball({0.5f, 3.7f, 0.3f}, {0.9f, 0.8f, 0.9f}, kDarkLeaf)
          .ball({-0.6f, 3.4f, -0.4f}, {0.9f, 0.9f, 0.9f}, kDarkLeaf);
      break;
    case PropMesh::FencePost:
      k.box({0.f, 0.6f, 0.f}, {0.12f, 1.2f, 0.12f}, kDarkWood).box({0.f, 1.22f, 0.f}, {0.16f, 0.04f, 0.16f}, kDarkWood);
      break;
    case PropMesh::FencePanel:
      for (float y : {0.35f, 0.85f}) k.box({0.f, y, 0.f}, {2.f, 0.1f, 0.04f}, kWood);
      // Seven slats 0.28 apart run from x = -0.84 to 0.84. They start at z = 0.015, 5 mm inside
      // the rails' front at 0.02, so no gap shows between them.
      for (int i = 0; i < 7; ++i) k.box({-0.84f + i * 0.28f, 0.55f, 0.03f}, {0.16f, 1.f, 0.03f}, kLightGrey);
      break;
    case PropMesh::DoorFrame:
      // The posts' inner faces are at x = -0.5 and 0.5, leaving the 1 m of kDoorWidth. The frame
      // is centred on its origin but the panel begins at its hinge, so a closed panel belongs at x
      // = -0.5.
      for (float x : {-0.55f, 0.55f}) k.box({x, 1.1f, 0.f}, {0.1f, 2.2f, 0.18f}, kWhite);
      k.box({0.f, 2.25f, 0.f}, {1.2f, 0.1f, 0.18f}, kWhite);
      break;
    case PropMesh::DoorPanel:
      // Hinged at its left edge: the panel reaches from the origin towards +x.
      k.box({0.5f, 1.05f, 0.f}, {1.f, 2.1f, 0.06f}, rgb(130, 50, 40));
      for (float y : {0.6f, 1.5f}) k.box({0.5f, y, 0.035f}, {0.7f, 0.6f, 0.01f}, rgb(110, 40, 35));
      k.ball({0.88f, 1.f, 0.06f}, {0.04f, 0.04f, 0.04f}, kYellow);
      break;
    case PropMesh::CashBundle:
      k.box({0.f, 0.f, 0.f}, {0.16f, 0.06f, 0.08f}, kMoneyGreen).box({0.f, 0.f, 0.f}, {0.04f, 0.065f, 0.085f}, kWhite);
      break;
    case PropMesh::MoneyPickup:
      // Each bundle lies 0.07 above the last and is turned 25 degrees further: 0, 25, 50. The
      // strap takes the same angle or it would slip off its bundle.
      for (int i = 0; i < 3; ++i) {
        k.box({0.f, 0.04f + i * 0.07f, 0.f}, {0.34f, 0.06f, 0.16f}, kMoneyGreen, {0.f, i * 25.f, 0.f})
            .box({0.f, 0.04f + i * 0.07f, 0.f}, {0.08f, 0.065f, 0.165f}, kWhite, {0.f, i * 25.f, 0.f});
      }
      // Turned to stand on edge, the coin spans y = 0.3 to 0.7 and floats clear of the stack,
      // which ends near 0.21.
      k.prism({0.f, 0.5f, 0.f}, 0.2f, 0.03f, kYellow, 10, {90.f, 0.f, 0.f});
      break;
    case PropMesh::AmmoShelf:
      shelf(k, rgb(90, 100, 60), false);
      break;
    case PropMesh::GrenadeCrate:
      crate(k, {1.f, 0.5f, 0.7f}, rgb(85, 95, 60), rgb(55, 60, 40));
      // Centred 5 cm above the lid with a half height of 0.12, the balls are sunk 7 cm into the
      // crate and look packed in it.
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j)
          k.ball({-0.3f + i * 0.3f, 0.55f, -0.15f + j * 0.3f}, {0.1f, 0.12f, 0.1f}, rgb(70, 85, 50));
      }
      break;
    case PropMesh::Tv:
      k.box({0.f, 0.4f, 0.f}, {1.1f, 0.7f, 0.5f}, kDarkGrey)
          .box({0.f, 0.42f, 0.251f}, {0.85f, 0.55f, 0.01f}, kBlack)
          .box({0.f, 0.02f, 0.f}, {0.6f, 0.04f, 0.4f}, kBlack)
          .prism({0.2f, 0.9f, -0.05f}, 0.01f, 0.4f, kGrey, 4, {0.f, 0.f, -25.f})
          .prism({-0.2f, 0.9f, -0.05f}, 0.01f, 0.4f, kGrey, 4, {0.f, 0.f, 25.f});
      break;
    case PropMesh::TvScreen:
      // Shares the Tv's origin, so both can use one position. Its back is at z = 0.2575, just in
      // front of the dark glass, which ends at 0.256; the white bar is a further step out.
      k.box({0.f, 0.42f, 0.26f}, {0.84f, 0.54f, 0.005f}, rgb(120, 200, 255))
          .box({0.f, 0.5f, 0.264f}, {0.5f, 0.12f, 0.005f}, kWhite);
      break;
    case PropMesh::Cassette:
      k.box({0.f, 0.f, 0.f}, {0.2f, 0.02f, 0.13f}, kBlack)
          .box({0.f, 0.011f, 0.f}, {0.15f, 0.002f, 0.06f}, kOrange)
          .prism({-0.04f, 0.012f, 0.f}, 0.015f, 0.004f, kWhite, 6)
          .prism({0.04f, 0.012f, 0.f}, 0.015f, 0.004f, kWhite, 6);
      break;
    case PropMesh::MusicBox:
      k.box({0.f, 0.3f, 0.f}, {0.9f, 0.6f, 0.3f}, kDarkGrey)
          .prism({-0.25f, 0.3f, 0.151f}, 0.16f, 0.02f, kBlack, 10, {90.f, 0.f, 0.f})
          .prism({0.25f, 0.3f, 0.151f}, 0.16f, 0.02f, kBlack, 10, {90.f, 0.f, 0.f})
          .box({0.f, 0.52f, 0.151f}, {0.2f, 0.08f, 0.01f}, kRed)
          .box({0.f, 0.64f, 0.f}, {0.6f, 0.04f, 0.04f}, kGrey);
      break;
    case PropMesh::LightSwitch:
      k.box({0.f, 0.f, 0.f}, {0.12f, 0.18f, 0.02f}, kWhite)
          .box({0.f, 0.02f, 0.015f}, {0.04f, 0.07f, 0.02f}, kLightGrey);
      break;
    case PropMesh::Bulb:
      // The ball reaches from y = -0.1 to 0.06, so part of it shows below the shade's rim at 0.
      k.taper({0.f, 0.1f, 0.f}, {0.3f, 0.2f, 0.3f}, {0.4f, 0.4f}, kLightGrey)
          .ball({0.f, -0.02f, 0.f}, {0.08f, 0.08f, 0.08f}, kHeadlight);
      break;
    case PropMesh::Billboard:
      for (float x : {-2.5f, 2.5f}) k.box({x, 2.5f, 0.f}, {0.25f, 5.f, 0.25f}, kGrey);
      // Layers step outwards in z, from the board's face at 0.1 to the colours at 0.11 and the
      // shapes at 0.12, so none share a plane. The two halves meet at x = 0 and leave a white
      // border of 0.2.
      k.box({0.f, 6.5f, 0.f}, {8.f, 3.f, 0.2f}, kWhite)
          .box({-1.9f, 6.5f, 0.11f}, {3.8f, 2.6f, 0.01f}, kBlue)
          .box({1.9f, 6.5f, 0.11f}, {3.8f, 2.6f, 0.01f}, kYellow)
          .box({-1.9f, 6.9f, 0.12f}, {2.8f, 0.4f, 0.01f}, kWhite)
          .box({-1.9f, 6.2f, 0.12f}, {2.f, 0.25f, 0.01f}, kWhite)
          .ball({1.9f, 6.5f, 0.12f}, {0.9f, 0.9f, 0.02f}, kRed);
      break;
    case PropMesh::FerrisStand:
      for (float z : {-0.8f, 0.8f}) {
        for (float side : {-1.f, 1.f}) {
          // The sign of `side` mirrors the lean, so opposite legs slope towards each other.
          // Leaning 16 degrees shortens the 12.1 m leg to about 11.6 m upright, which around y =
          // 5.5 still reaches past the hub at 11 and down into the base.
          k.box({side * 3.2f, PropModel::kFerrisHub * 0.5f, z}, {0.3f, PropModel::kFerrisHub * 1.1f, 0.3f}, kLightGrey,
                {0.f, 0.f, side * 16.f});
        }
      }
      k.box({0.f, 0.15f, 0.f}, {9.f, 0.3f, 3.f}, kGrey)
          .box({0.f, PropModel::kFerrisHub, 0.f}, {0.5f, 0.5f, 2.f}, kDarkGrey);
      break;
    // Modelled around the hub at the origin, unlike the stand, so that it can turn in place;
    // whoever positions it adds the hub height.
    case PropMesh::FerrisRim: {
      constexpr int kSpokes = 16;
      const float r = PropModel::kFerrisRadius;
      // Length of the straight piece between two neighbouring spoke tips: 18 * sin(11.25 degrees),
      // about 3.51. Its middle is nearer the hub than the tips are, at r * cos(11.25 degrees),
      // about 8.83, which is why the rim pieces below are scaled by that cosine.
      const float chord = 2.f * r * std::sin(math::kPi / kSpokes);
      for (int i = 0; i < kSpokes; ++i) {
        // Angles run clockwise from straight up, hence sine for x, cosine for y and a negated
        // rotation. Spoke 4 is at 90 degrees: its centre is (4.5, 0) and it is turned by -90. An
        // even spoke count keeps the two rim colours alternating all the way round.
        const float a = 360.f * static_cast<float>(i) / kSpokes;
        const float rad = a * math::kDegToRad;
        const float mid = (a + 180.f / kSpokes) * math::kDegToRad;
        for (float z : {-0.6f, 0.6f}) {
          k.box({std::sin(rad) * r * 0.5f, std::cos(rad) * r * 0.5f, z}, {0.12f, r, 0.12f}, kWhite, {0.f, 0.f, -a})
              .box({std::sin(mid) * r * std::cos(math::kPi / kSpokes),
                    std::cos(mid) * r * std::cos(math::kPi / kSpokes), z},
                   {chord, 0.2f, 0.2f}, i % 2 ? kRed : kYellow, {0.f, 0.f, -(a + 180.f / kSpokes)});
        }
      }
      break;
    }
    case PropMesh::FerrisSeat:
      // The origin is the point the seat hangs from, so the roof, bench and floor all lie below
      // it.
      k.box({0.f, -1.2f, 0.f}, {1.4f, 0.1f, 1.2f}, kBlue)
          .box({0.f, -0.85f, -0.55f}, {1.4f, 0.8f, 0.1f}, kBlue)
          .box({0.f, -1.f, 0.f}, {1.3f, 0.2f, 0.9f}, kRed)
          .box({0.f, -0.4f, 0.f}, {0.06f, 0.9f, 0.06f}, kDarkGrey)
          .box({0.f, -0.2f, 0.f}, {1.5f, 0.08f, 1.3f}, kYellow);
      break;
    case PropMesh::Dinosaur: {
      constexpr glm::vec4 kHide = rgb(110, 150, 90);
      k.box({0.f, 0.25f, 0.f}, {2.6f, 0.5f, 1.8f}, kStone)
          .ball({0.f, 2.3f, 0.f}, {0.9f, 0.9f, 1.5f}, kHide)
          .box({0.f, 2.9f, 1.3f}, {0.6f, 1.4f, 0.6f}, kHide, {30.f, 0.f, 0.f})
          .box({0.f, 3.7f, 1.9f}, {0.6f, 0.6f, 1.1f}, kHide)
          .box({0.f, 3.45f, 2.3f}, {0.5f, 0.16f, 0.6f}, rgb(230, 225, 210))
          .box({-0.31f, 3.85f, 2.1f}, {0.02f, 0.1f, 0.1f}, kBlack)
          .box({0.31f, 3.85f, 2.1f}, {0.02f, 0.1f, 0.1f}, kBlack)
          .taper({0.f, 2.3f, -2.f}, {0.7f, 0.6f, 2.f}, {0.2f, 0.2f}, kHide, 0.f, {-100.f, 0.f, 0.f});
      for (float x : {-0.45f, 0.45f}) {
        k.box({x, 1.2f, -0.2f}, {0.4f, 1.4f, 0.5f}, kHide)
            .box({x, 0.55f, 0.f}, {0.45f, 0.12f, 0.7f}, kHide)
            .box({x * 1.3f, 2.4f, 1.f}, {0.14f, 0.5f, 0.14f}, kHide, {-40.f, 0.f, 0.f});
      }
      break;
    }
    case PropMesh::SavePoint:
      // The marker is a diamond of two four-sided prisms that meet at y = 0.95 with the same
      // radius of 0.25. The upper one narrows to a point at 1.45, the lower one almost to a point
      // at 0.65.
      k.prism({0.f, 0.03f, 0.f}, 1.f, 0.06f, rgb(60, 200, 120), 16)
          .prism({0.f, 0.05f, 0.f}, 0.8f, 0.06f, kWhite, 16)
          .prism({0.f, 1.2f, 0.f}, 0.25f, 0.5f, rgb(60, 200, 120), 4, glm::vec3(0.f), 0.f)
          .prism({0.f, 0.8f, 0.f}, 0.001f, 0.3f, rgb(60, 200, 120), 4, glm::vec3(0.f), 0.25f);
      break;
    case PropMesh::Count:
      break;
  }
}

// The same silhouette with fewer facets, for a piece a few pixels across: level 0 the first
// step down, level 1 the plainest. False where the piece has no such level. `from` is the
// distance it takes over at.
bool buildFar(MeshKit& k, PropMesh piece, int level, float& from) {
  // Levels must be numbered from 0 without gaps, since farMeshes() stops at the first false.
  switch (piece) {
    case PropMesh::Tree:
      if (level == 0) {
        // The crown's balls go from 96 to 48 faces, the trunk from 24 to 16.
        k.prism({0.f, 1.2f, 0.f}, 0.18f, 2.4f, kBark, 4, glm::vec3(0.f), 0.12f)
            .ball({0.f, 3.f, 0.f}, {1.4f, 1.3f, 1.4f}, kLeaf, 6, 4)
            .ball({0.5f, 3.7f, 0.3f}, {0.9f, 0.8f, 0.9f}, kDarkLeaf, 6, 4)
            .ball({-0.6f, 3.4f, -0.4f}, {0.9f, 0.9f, 0.9f}, kDarkLeaf, 6, 4);
        from = 40.f;
        return true;
      }
      // The crown keeps its extent: 1.75 to 4.45 high here, against 1.7 to 4.5 for the three balls
      // up close.
      if (level == 1) {
        // Beyond 80 m a crown is some twenty pixels across: one ball where the three were, a
        // darker one on top for the shading the others gave, and a three-sided trunk.
        k.prism({0.f, 1.2f, 0.f}, 0.2f, 2.4f, kBark, 3, glm::vec3(0.f), 0.12f)
            .ball({0.f, 3.1f, 0.f}, {1.55f, 1.35f, 1.55f}, kLeaf, 5, 4)
            .ball({0.1f, 3.75f, 0.f}, {1.f, 0.7f, 1.f}, kDarkLeaf, 4, 4);
        from = 80.f;
        return true;
      }
      return false;
    case PropMesh::FencePanel:
      if (level != 0) return false;
      // Slats 3 cm thick show no sides from here: each is two faces, not twelve.
      for (float y : {0.35f, 0.85f}) k.box({0.f, y, 0.f}, {2.f, 0.1f, 0.04f}, kWood);
      // Same centres, widths and heights as the near slats, so the fence does not shift when the
      // meshes swap. The cards at z = 0.03 stay in front of the rails, which end at 0.02.
      for (int i = 0; i < 7; ++i) k.card({-0.84f + i * 0.28f, 0.55f, 0.03f}, {0.16f, 1.f}, kLightGrey);
      from = 25.f;
      return true;
    default:
      return false;
  }
}

// The highest number of levels asked for; a third level in buildFar() would not be reached without
// raising it.
constexpr int kFarLevels = 2;

const std::vector<MeshRenderer::FarMesh>& farMeshes(PropMesh piece) {
  static std::array<std::vector<MeshRenderer::FarMesh>, PropModel::kCount> made;
  // An empty list is a valid answer, for a crate say, so it cannot also mean "not built yet".
  // Without this flag such pieces would be tried again on each call.
  static std::array<bool, PropModel::kCount> tried{};
  const auto i = static_cast<size_t>(piece);
  if (!tried[i]) {
    tried[i] = true;
    for (int level = 0; level < kFarLevels; ++level) {
      MeshKit k;
      float from = 0.f;
      if (!buildFar(k, piece, level, from)) break;
      made[i].push_back({k.build(), from});
    }
  }
  return made[i];
}

}  // namespace

// A piece with no far version gets an empty list.
void PropModel::addFarMeshes(MeshRenderer& renderer, PropMesh piece) { renderer.farMeshes = farMeshes(piece); }

// `piece` must be a real piece: Count would index one past the end of the cache. The mesh is
// shared by all who ask, so editing it changes every copy of the prop.
std::shared_ptr<Mesh> PropModel::mesh(PropMesh piece) {
  static std::array<std::shared_ptr<Mesh>, kCount> made;
  auto& slot = made[static_cast<size_t>(piece)];
  if (!slot) {
    MeshKit k;
    build(k, piece);
    slot = k.build();
  }
  return slot;
}

}  // namespace gx
