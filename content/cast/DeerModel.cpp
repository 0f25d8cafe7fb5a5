/*
 * Dresses the deer rig in flat-coloured low-poly meshes. build() has the rig make the bones, then
 * finds them by name and puts a renderer on each. The five meshes are made on first use and shared
 * by every deer, with one upper and one lower mesh serving all four legs. Shapes are given in
 * their bone's own space, so they move with it.
 */
#include "content/cast/DeerModel.h"

#include <memory>

#include "content/cast/CastMaterials.h"
#include "content/cast/CastPalette.h"
#include "content/cast/MeshKit.h"
#include "engine/anim/DeerRig.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace gx {

using namespace cast;

namespace {

constexpr glm::vec4 kCoat = rgb(160, 105, 60);
constexpr glm::vec4 kBelly = rgb(225, 200, 165);
constexpr glm::vec4 kAntler = rgb(225, 210, 180);

struct DeerMeshes {
  std::shared_ptr<Mesh> body, neck, head, upperLeg, lowerLeg;
};

const DeerMeshes& meshes() {
  static const DeerMeshes m = [] {
    DeerMeshes d;
    // The coat box ends at y -0.16 and the belly box at -0.18, so a strip of 0.02 shows below the
    // coat.
    d.body = MeshKit()
                 .box({0.f, 0.05f, 0.f}, {0.42f, 0.42f, 1.15f}, kCoat)
                 .box({0.f, -0.14f, 0.f}, {0.36f, 0.08f, 0.9f}, kBelly)
                 .box({0.f, 0.1f, 0.48f}, {0.46f, 0.48f, 0.3f}, kCoat)
                 .box({0.f, 0.16f, -0.62f}, {0.1f, 0.14f, 0.08f}, kBelly, {-30.f, 0.f, 0.f})
                 .build();
    d.neck = MeshKit()
                 .box({0.f, 0.2f, 0.05f}, {0.17f, 0.46f, 0.2f}, kCoat, {14.f, 0.f, 0.f})
                 .box({0.f, 0.15f, 0.13f}, {0.12f, 0.3f, 0.06f}, kBelly, {14.f, 0.f, 0.f})
                 .build();
    MeshKit head;
    head.box({0.f, 0.05f, 0.1f}, {0.18f, 0.18f, 0.28f}, kCoat)
        .box({0.f, 0.f, 0.28f}, {0.12f, 0.12f, 0.14f}, kBelly)
        .box({0.f, 0.02f, 0.355f}, {0.06f, 0.05f, 0.02f}, kBlack)
        .box({-0.06f, 0.09f, 0.2f}, {0.03f, 0.03f, 0.03f}, kBlack)
        .box({0.06f, 0.09f, 0.2f}, {0.03f, 0.03f, 0.03f}, kBlack)
        .box({-0.13f, 0.14f, 0.02f}, {0.12f, 0.05f, 0.03f}, kCoat, {0.f, 0.f, 25.f})
        .box({0.13f, 0.14f, 0.02f}, {0.12f, 0.05f, 0.03f}, kCoat, {0.f, 0.f, -25.f});
    // Negating x and roll together mirrors the antlers, so both lean outward. The main beam, 0.3
    // long and tilted 20 degrees, has its foot at about 0.28 - 0.15 * cos 20 = 0.14, the top of
    // the head box.
    for (float side : {-1.f, 1.f}) {
      head.prism({side * 0.08f, 0.28f, 0.04f}, 0.018f, 0.3f, kAntler, 5, {0.f, 0.f, -side * 20.f})
          .prism({side * 0.14f, 0.36f, 0.1f}, 0.014f, 0.18f, kAntler, 5, {40.f, 0.f, -side * 10.f})
          .prism({side * 0.15f, 0.44f, -0.02f}, 0.012f, 0.16f, kAntler, 5, {-30.f, 0.f, -side * 35.f});
    }
    d.head = head.build();
    d.upperLeg = MeshKit().box({0.f, -0.2f, 0.f}, {0.1f, 0.46f, 0.13f}, kCoat).build();
    d.lowerLeg = MeshKit()
                     .box({0.f, -0.2f, 0.f}, {0.065f, 0.42f, 0.075f}, kCoat)
                     .box({0.f, -0.42f, 0.01f}, {0.08f, 0.06f, 0.1f}, kBlack)
                     .build();
    return d;
  }();
  return m;
}

// The colours are in the vertices, so the one plain material serves every part.
void skin(Object& bone, const std::shared_ptr<Mesh>& mesh) { bone.add<MeshRenderer>(mesh, CastMaterials::plain()); }

}  // namespace

Object& DeerModel::build(World& world, Object& root) {
  Object& body = buildDeerRig(world, root);
  const DeerMeshes& m = meshes();
  skin(body, m.body);
  // The names are a contract with buildDeerRig: each bone must exist, as the result is
  // dereferenced directly.
  Object& neck = *body.findChild("Neck");
  skin(neck, m.neck);
  skin(*neck.findChild("Head"), m.head);
  for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) {
    Object& upper = *body.findChild(leg);
    skin(upper, m.upperLeg);
    skin(*upper.findChild("Lower"), m.lowerLeg);
  }
  return body;
}

}  // namespace gx
