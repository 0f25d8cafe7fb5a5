/*
 * Builds the vehicles' meshes out of boxes and tapers from a table of measurements. A caller takes
 * a design, may repaint it, and asks for its body; the lookup goes by kind and colours, and a miss
 * runs that kind's part list through a MeshKit. The part lists share helpers for shell, cabin and
 * spoiler. Wheels and the armchair's back are meshes of their own because they turn apart from the
 * body. Finished meshes stay in static storage and are shared, so changing one changes it for
 * every vehicle that uses it.
 */
#include "content/cast/CarModel.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "content/cast/CastPalette.h"
#include "content/cast/MeshKit.h"
#include "engine/render/Mesh.h"

namespace gx {

using namespace cast;

namespace {

// width, length, clearance, body, cabin height, cabin length, cabin offset, wheel radius,
// wheel width, half track, front axle, rear axle, mass, top speed, boost, paint, accent.
constexpr std::array<CarDesign, CarModel::kCount> kDesigns{{
    {CarKind::Compact, "O_Compact", 1.7f, 3.8f, 0.25f, 0.55f, 0.6f, 1.9f, -0.15f, 0.32f, 0.22f, 0.72f, 1.25f, -1.2f,
     1000.f, 38.f, false, rgb(90, 160, 210), kLightGrey},
    {CarKind::Lambo, "O_Lambo", 2.0f, 4.5f, 0.18f, 0.45f, 0.42f, 1.7f, -0.3f, 0.36f, 0.3f, 0.82f, 1.45f, -1.35f, 1450.f,
     62.f, true, rgb(245, 170, 20), kBlack},
    {CarKind::Drift, "O_driftCar", 1.8f, 4.3f, 0.2f, 0.5f, 0.5f, 1.8f, -0.2f, 0.34f, 0.26f, 0.78f, 1.35f, -1.3f, 1250.f,
     52.f, true, kWhite, rgb(230, 50, 120)},
    {CarKind::Rampy, "O_Rampy", 2.1f, 4.8f, 0.3f, 0.7f, 0.65f, 1.6f, -0.6f, 0.42f, 0.3f, 0.88f, 1.5f, -1.5f, 2000.f,
     42.f, true, rgb(120, 60, 170), kYellow},
    {CarKind::Buggati, "O_Buggati", 2.0f, 4.5f, 0.18f, 0.5f, 0.45f, 1.8f, -0.2f, 0.36f, 0.3f, 0.82f, 1.45f, -1.35f,
     1600.f, 70.f, true, rgb(40, 80, 200), rgb(25, 30, 45)},
    {CarKind::Muscle, "O_MuscleCar", 1.9f, 4.9f, 0.22f, 0.6f, 0.5f, 1.8f, -0.45f, 0.36f, 0.28f, 0.8f, 1.6f, -1.45f,
     1500.f, 55.f, true, rgb(190, 30, 35), kWhite},
    {CarKind::Delorean, "O_Delorean", 1.85f, 4.3f, 0.22f, 0.5f, 0.48f, 1.6f, -0.2f, 0.34f, 0.26f, 0.78f, 1.3f, -1.3f,
     1250.f, 48.f, true, rgb(175, 180, 185), kBlack},
    {CarKind::Formula, "O_Formula", 1.9f, 4.6f, 0.08f, 0.35f, 0.f, 0.8f, -0.3f, 0.36f, 0.36f, 0.78f, 1.55f, -1.35f,
     700.f, 80.f, true, rgb(220, 25, 25), kWhite},
    {CarKind::Taxi, "O_Taxi", 1.8f, 4.5f, 0.25f, 0.6f, 0.6f, 2.1f, -0.2f, 0.33f, 0.24f, 0.76f, 1.4f, -1.35f, 1300.f,
     40.f, false, rgb(250, 200, 30), kBlack},
    {CarKind::Bus, "O_Bus", 2.5f, 10.f, 0.35f, 2.4f, 0.f, 0.f, 0.f, 0.5f, 0.3f, 1.0f, 3.6f, -3.2f, 9000.f, 25.f, false,
     rgb(230, 90, 40), rgb(240, 240, 235)},
    {CarKind::Bike, "O_Bike", 0.6f, 2.1f, 0.32f, 0.42f, 0.f, 0.f, -0.25f, 0.33f, 0.14f, 0.f, 0.75f, -0.72f, 130.f,
     45.f, true, rgb(210, 40, 40), kBlack},
    {CarKind::Chair, "O_PewChair", 1.1f, 1.4f, 0.14f, 0.4f, 0.f, 0.f, -0.1f, 0.17f, 0.12f, 0.42f, 0.48f, -0.48f,
     260.f, 20.f, true, rgb(120, 40, 60), kWood},
    {CarKind::Cart, "O_Cart", 1.3f, 2.5f, 0.16f, 0.45f, 0.f, 1.2f, -0.25f, 0.23f, 0.16f, 0.56f, 0.85f, -0.8f, 480.f,
     13.f, false, kWhite, rgb(60, 150, 80)},
}};

// The shell of every kind except the formula car, the bike and the chair, which draw their own.
// The body box reaches from the clearance up to the waist: 0.25 to 0.8 for the Compact.
void commonParts(MeshKit& k, const CarDesign& s) {
  const float waist = s.clearance + s.bodyHeight;
  const float front = s.length * 0.5f, back = -s.length * 0.5f;
  k.box({0.f, s.clearance + s.bodyHeight * 0.5f, 0.f}, {s.width, s.bodyHeight, s.length}, s.paint);
  // Dark arches over the wheels give the body its shape from the side.
  for (float z : {s.frontAxle, s.rearAxle}) {
    for (float x : {-1.f, 1.f}) {
      // The panel is 0.01 thick and centred 0.004 outside the body's side, so it sinks in by 0.001
      // and stands out by 0.009. Faces in the same plane would flicker against each other.
      k.box({x * (s.width * 0.5f + 0.004f), s.clearance + s.wheelRadius * 0.45f, z},
            {0.01f, s.wheelRadius * 1.1f, s.wheelRadius * 2.5f}, kBlack);
    }
  }
  // The bumpers are 0.08 deep and centred 0.04 past the ends, so they touch the body and make the
  // mesh 0.16 longer than the design's length.
  k.box({0.f, s.clearance + 0.07f, front + 0.04f}, {s.width, 0.14f, 0.08f}, kDarkGrey)
      .box({0.f, s.clearance + 0.07f, back - 0.04f}, {s.width, 0.14f, 0.08f}, kDarkGrey);
  for (float x : {-1.f, 1.f}) {
    // The lamps are 0.02 deep and stand 0.015 out of the body, which keeps their faces visible in
    // front of the paint.
    k.box({x * s.width * 0.33f, waist - 0.12f, front + 0.005f}, {s.width * 0.22f, 0.1f, 0.02f}, kHeadlight)
        .box({x * s.width * 0.36f, waist - 0.12f, back - 0.005f}, {s.width * 0.18f, 0.08f, 0.02f}, kTaillight);
  }
}

// A glass cabin with a painted roof: `rake` slides the roof back, `taper` narrows it.
void cabin(MeshKit& k, const CarDesign& s, float rake, float taper) {
  const float waist = s.clearance + s.bodyHeight;
  const glm::vec3 size{s.width * 0.9f, s.cabinHeight, s.cabinLength};
  // The glass narrows to 70 percent of its length at the top, and the painted plate below repeats
  // the 0.7, the taper and the rake. Change them together, or the roof no longer sits on the
  // glass. For the Compact the glass top is 1.377 by 1.33 and the plate 1.337 by 1.29.
  k.taper({0.f, waist + s.cabinHeight * 0.5f, s.cabinOffset}, size, {taper, 0.7f}, kGlass, -rake);
  k.box({0.f, waist + s.cabinHeight + 0.025f, s.cabinOffset - rake},
        {s.width * 0.9f * taper - 0.04f, 0.05f, s.cabinLength * 0.7f - 0.04f}, s.paint);
}

void spoiler(MeshKit& k, const CarDesign& s, float height, glm::vec4 colour) {
  const float waist = s.clearance + s.bodyHeight;
  const float z = -s.length * 0.5f + 0.2f;
  // The blade's centre is `height` above the waist, and the two struts run from the waist up to
  // that centre.
  k.box({0.f, waist + height, z}, {s.width * 0.9f, 0.05f, 0.32f}, colour);
  for (float x : {-1.f, 1.f}) k.box({x * s.width * 0.35f, waist + height * 0.5f, z}, {0.06f, height, 0.12f}, colour);
}

// Places measured from the waist, the ends or the axles follow the design table, while bare
// numbers stay put when a row changes. After changing a row, look at the parts that mix the two.
void addModelParts(MeshKit& k, const CarDesign& s) {
  const float waist = s.clearance + s.bodyHeight;
  const float front = s.length * 0.5f, back = -s.length * 0.5f;
  switch (s.kind) {
    case CarKind::Compact:
      commonParts(k, s);
      cabin(k, s, 0.1f, 0.9f);
      break;
    case CarKind::Taxi:
      commonParts(k, s);
      cabin(k, s, 0.1f, 0.9f);
      // The roof sign is moved back by the cabin's rake of 0.1 and starts 0.01 below the top of
      // the roof plate, so no gap shows under it.
      k.box({0.f, waist + s.cabinHeight + 0.12f, s.cabinOffset - 0.1f}, {0.6f, 0.16f, 0.25f}, kHeadlight);
      // The checker band along the doors.
      for (int i = 0; i < 12; ++i) {
        // The taxi is 4.5 long, so the first square lies at -1.65 and the step is 3.3 / 12 =
        // 0.275, which leaves 0.015 between squares 0.26 long. Odd squares sit 0.08 higher,
        // exactly one square's height, and that makes the checker.
        const float z = back + 0.6f + static_cast<float>(i) * (s.length - 1.2f) / 12.f;
        for (float x : {-1.f, 1.f}) {
          k.box({x * (s.width * 0.5f + 0.005f), waist - 0.1f + (i % 2) * 0.08f, z}, {0.01f, 0.08f, 0.26f}, kBlack);
        }
      }
      break;
    case CarKind::Lambo:
      commonParts(k, s);
      // The wedge is 1.4 long and centred 0.7 behind the nose, so its base ends flush with the
      // nose. Its top is half as long and shifted 0.3 back, which puts the slope at the front.
      k.taper({0.f, waist + 0.08f, front - 0.7f}, {s.width * 0.95f, 0.16f, 1.4f}, {0.9f, 0.5f}, s.paint, -0.3f);
      cabin(k, s, 0.35f, 0.75f);
      k.box({0.f, waist + 0.05f, back + 0.6f}, {s.width * 0.8f, 0.1f, 1.f}, s.accent);
      for (float x : {-1.f, 1.f}) {
        k.box({x * (s.width * 0.5f + 0.01f), waist - 0.15f, -0.5f}, {0.02f, 0.2f, 0.6f}, s.accent);
      }
      spoiler(k, s, 0.22f, s.accent);
      break;
    case CarKind::Drift:
      commonParts(k, s);
      cabin(k, s, 0.2f, 0.85f);
      for (float x : {-1.f, 1.f}) {
        k.box({x * (s.width * 0.5f + 0.006f), s.clearance + s.bodyHeight * 0.5f, 0.f}, {0.01f, 0.16f, s.length * 0.8f},
              s.accent, {-8.f, 0.f, 0.f});
      }
      k.box({0.f, waist + 0.005f, front - 0.6f}, {0.5f, 0.01f, 1.1f}, s.accent);
      spoiler(k, s, 0.35f, kBlack);
      break;
    // The ramp's base reaches 1.1 ahead of the nose. Its top edge is only 5 percent as long and
    // pushed back 0.52, which brings it to the nose, 0.6 above the underside and just under the
    // waist at 0.7.
    case CarKind::Rampy:
      commonParts(k, s);
      cabin(k, s, 0.f, 0.95f);
      // The ramp that launches other cars: low at the nose, up to the bonnet.
      k.taper({0.f, s.clearance + 0.3f, front + 0.55f}, {s.width, 0.6f, 1.1f}, {1.f, 0.05f}, s.accent, -0.52f);
      for (float x : {-1.f, 1.f}) {
        k.box({x * s.width * 0.3f, waist + s.cabinHeight + 0.1f, s.cabinOffset}, {0.08f, 0.15f, s.cabinLength * 0.6f},
              kBlack);
      }
      break;
    case CarKind::Buggati:
      commonParts(k, s);
      // Two tones split by a curve along the side, and the horseshoe grille.
      k.taper({0.f, waist - 0.1f, front - 1.1f}, {s.width + 0.01f, s.bodyHeight * 0.8f, 2.2f}, {1.f, 0.6f}, s.accent,
              -0.3f);
      k.taper({0.f, waist + 0.06f, front - 0.6f}, {s.width * 0.9f, 0.12f, 1.2f}, {0.85f, 0.5f}, s.paint, -0.3f);
      k.box({0.f, s.clearance + 0.25f, front + 0.02f}, {0.28f, 0.28f, 0.04f}, kChrome);
      cabin(k, s, 0.25f, 0.78f);
      spoiler(k, s, 0.1f, s.accent);
      break;
    case CarKind::Muscle:
      commonParts(k, s);
      cabin(k, s, 0.25f, 0.85f);
      k.box({0.f, waist + 0.08f, front - 0.9f}, {0.5f, 0.16f, 0.8f}, kBlack);
      // Here x is the stripe's own offset, not a side of the car as in the other loops. The roof
      // stripe moves back by 0.25, the rake given to cabin above, and has to follow it.
      for (float x : {-0.18f, 0.18f}) {
        k.box({x, waist + 0.006f, 0.f}, {0.16f, 0.012f, s.length - 0.1f}, s.accent)
            .box({x, waist + s.cabinHeight + 0.052f, s.cabinOffset - 0.25f}, {0.16f, 0.01f, s.cabinLength * 0.7f},
                 s.accent);
      }
      k.box({0.f, s.clearance + 0.3f, front + 0.01f}, {s.width * 0.5f, 0.18f, 0.03f}, kChrome);
      break;
    case CarKind::Delorean:
      commonParts(k, s);
      k.box({0.f, s.clearance + 0.12f, 0.f}, {s.width + 0.01f, 0.18f, s.length * 0.98f}, kDarkGrey);
      k.taper({0.f, waist + 0.06f, front - 0.7f}, {s.width * 0.92f, 0.12f, 1.4f}, {0.95f, 0.4f}, s.paint, -0.4f);
      cabin(k, s, 0.3f, 0.8f);
      // Five slats step down the rear window: each is 0.03 lower and 0.14 further back, from 0.16
      // above the waist down to 0.04.
      for (int i = 0; i < 5; ++i) {
        k.box({0.f, waist + 0.16f - i * 0.03f, back + 1.2f - i * 0.14f}, {s.width * 0.6f, 0.02f, 0.06f}, kBlack);
      }
      k.box({0.f, s.clearance + 0.25f, back - 0.01f}, {s.width * 0.8f, 0.04f, 0.02f}, kHeadlight);
      break;
    case CarKind::Formula: {
      // The hull is a narrow taper, as the shared shell would be as wide as the wheels. The rear
      // wing at 0.95 and its post at 0.7 are heights above the ground, so a new clearance moves
      // the hull but not them; the post spans 0.45 to 0.95 and meets the wing.
      const float body = s.clearance + 0.2f;
      k.taper({0.f, body, 0.2f}, {0.7f, 0.4f, 2.8f}, {0.7f, 0.8f}, s.paint)
          .taper({0.f, body - 0.05f, front - 0.55f}, {0.34f, 0.22f, 1.2f}, {0.6f, 0.8f}, s.paint, 0.f, {0.f, 0.f, 0.f})
          .box({0.f, s.clearance + 0.06f, front - 0.1f}, {s.width, 0.04f, 0.35f}, s.accent)
          .box({0.f, 0.95f, back + 0.2f}, {s.width * 0.8f, 0.06f, 0.35f}, s.accent)
          .box({0.f, 0.7f, back + 0.2f}, {0.08f, 0.5f, 0.2f}, kBlack)
          .box({0.f, body + 0.3f, -0.6f}, {0.3f, 0.35f, 0.9f}, s.paint)
          .ball({0.f, body + 0.33f, 0.15f}, {0.13f, 0.13f, 0.15f}, kYellow)
          .box({0.f, body + 0.34f, 0.28f}, {0.2f, 0.05f, 0.02f}, kBlack);
      for (float x : {-1.f, 1.f}) k.box({x * 0.5f, body, -0.3f}, {0.3f, 0.3f, 1.3f}, s.paint);
      break;
    }
    case CarKind::Bus:
      commonParts(k, s);
      // The bus has no cabin: its body is 2.4 tall, so the waist at 2.75 is the roof line. The
      // windows are thin panels laid on the sides, from 1.8 to 2.6 above the ground.
      for (float x : {-1.f, 1.f}) {
        k.box({x * (s.width * 0.5f + 0.005f), waist - 0.55f, -0.3f}, {0.01f, 0.8f, s.length - 1.6f}, kGlass);
      }
      k.box({0.f, waist - 0.7f, front + 0.005f}, {s.width * 0.9f, 1.f, 0.01f}, kGlass)
          .box({0.f, waist - 0.15f, 0.f}, {s.width + 0.012f, 0.12f, s.length}, s.accent)
          .box({0.f, waist + 0.05f, 0.f}, {s.width * 0.9f, 0.1f, s.length * 0.9f}, kLightGrey);
      break;
    case CarKind::Bike: {
      // With a half track of 0 the shared wheel arches and bumpers would not fit, so the bike is
      // drawn whole here. Fork, handlebar and lamps hang on the axles and move with them.
      const float waist = s.clearance + s.bodyHeight;
      // Frame from the steering head down to the back wheel, tank and seat on top.
      k.box({0.f, s.clearance + 0.2f, 0.f}, {0.18f, 0.22f, 1.2f}, kDarkGrey)
          .taper({0.f, waist - 0.05f, 0.25f}, {0.36f, 0.26f, 0.6f}, {0.8f, 0.8f}, s.paint)
          .box({0.f, waist + 0.02f, -0.3f}, {0.3f, 0.1f, 0.7f}, s.accent)
          .box({0.f, waist - 0.1f, -0.75f}, {0.3f, 0.08f, 0.5f}, s.paint)
          .box({0.f, waist + 0.05f, s.frontAxle - 0.1f}, {0.08f, 0.75f, 0.08f}, kChrome, {0.f, -25.f, 0.f})
          .box({0.f, waist + 0.35f, s.frontAxle - 0.25f}, {0.7f, 0.05f, 0.05f}, kBlack)
          .box({0.f, waist + 0.1f, s.frontAxle + 0.02f}, {0.16f, 0.12f, 0.06f}, kHeadlight)
          .box({0.f, waist - 0.05f, s.rearAxle - 0.25f}, {0.12f, 0.06f, 0.03f}, kTaillight)
          .prism({0.12f, s.clearance + 0.05f, -0.45f}, 0.05f, 0.6f, kChrome, 6, {90.f, 0.f, 0.f});
      break;
    }
    case CarKind::Chair: {
      // A deep armchair on a low trolley: cushion, arms and the engine behind; the back is a
      // part of its own, which leans (chairBack).
      const float seat = s.clearance + s.bodyHeight;
      k.box({0.f, s.clearance + 0.08f, 0.f}, {s.width, 0.12f, s.length}, kDarkGrey)
          .box({0.f, seat - 0.1f, 0.05f}, {s.width * 0.8f, 0.25f, 0.85f}, s.paint);
      for (float x : {-1.f, 1.f}) {
        k.box({x * s.width * 0.45f, seat + 0.1f, 0.f}, {0.16f, 0.35f, 0.95f}, s.paint)
            .box({x * s.width * 0.45f, seat + 0.3f, 0.05f}, {0.18f, 0.05f, 0.95f}, s.accent);
      }
      // The quarter turn about x lays the upright cylinder along the chair's length.
      k.prism({0.f, seat, -0.68f}, 0.14f, 0.4f, kChrome, 8, {90.f, 0.f, 0.f})
          .box({0.f, s.clearance + 0.2f, s.length * 0.5f}, {0.5f, 0.08f, 0.03f}, kHeadlight);
      break;
    }
    case CarKind::Cart: {
      const float waist = s.clearance + s.bodyHeight;
      commonParts(k, s);
      // A bench seat under a flat canopy on four posts.
      k.box({0.f, waist + 0.12f, -0.35f}, {s.width * 0.85f, 0.2f, 0.6f}, s.accent)
          .box({0.f, waist + 0.45f, -0.68f}, {s.width * 0.85f, 0.5f, 0.12f}, s.accent)
          .box({0.f, waist + 1.25f, -0.2f}, {s.width * 1.02f, 0.06f, 1.9f}, s.accent)
          .box({0.f, waist + 0.35f, 0.55f}, {0.06f, 0.5f, 0.06f}, kBlack, {0.f, -30.f, 0.f})
          .prism({0.f, waist + 0.58f, 0.45f}, 0.18f, 0.04f, kBlack, 10, {0.f, -60.f, 0.f});
      // The posts reach from 0.025 below the waist to 0.005 inside the canopy, whose underside is
      // 1.22 above the waist. Raising the canopy means lengthening them.
      for (float x : {-1.f, 1.f}) {
        for (float z : {0.7f, -1.05f}) k.box({x * s.width * 0.47f, waist + 0.6f, z}, {0.05f, 1.25f, 0.05f}, kLightGrey);
      }
      break;
    }
    // The enum's end marker draws nothing. Naming it instead of writing a default lets the
    // compiler warn when a new kind has no case.
    case CarKind::Count:
      break;
  }
}

}  // namespace

// The enum value is the row number, so the table must stay in the enum's order; the kind written
// in a row is not compared. Count has no row and must not be passed.
const CarDesign& CarModel::design(CarKind kind) { return kDesigns[static_cast<size_t>(kind)]; }

std::shared_ptr<Mesh> CarModel::body(CarKind kind) { return body(design(kind)); }

// Only the kind and the red, green and blue of both colours make up the key. A design passed here
// may differ from the table in its paint, but new measurements or alpha under a key already used
// would return the earlier mesh.
std::shared_ptr<Mesh> CarModel::body(const CarDesign& d) {
  using Key = std::tuple<int, float, float, float, float, float, float>;
  static std::map<Key, std::shared_ptr<Mesh>> made;
  auto& slot = made[Key{static_cast<int>(d.kind), d.paint.r, d.paint.g, d.paint.b, d.accent.r, d.accent.g, d.accent.b}];
  // A new key leaves a null pointer in the map, which marks the mesh as still to be built.
  if (!slot) {
    MeshKit k;
    addModelParts(k, d);
    slot = k.build();
  }
  return slot;
}

// The hinge lies 0.12 below the waist: at a height of 0.42 for the chair in the table.
glm::vec3 CarModel::chairBackHinge(const CarDesign& s) { return {0.f, s.clearance + s.bodyHeight - 0.12f, -0.45f}; }

// The mesh has its origin on the hinge, so it must be placed at chairBackHinge and turned there.
// The key holds colours only, because one kind has a back; a chair of another width would need the
// width in the key.
std::shared_ptr<Mesh> CarModel::chairBack(const CarDesign& s) {
  using Key = std::tuple<float, float, float, float, float, float>;
  static std::map<Key, std::shared_ptr<Mesh>> made;
  auto& slot = made[Key{s.paint.r, s.paint.g, s.paint.b, s.accent.r, s.accent.g, s.accent.b}];
  // Upright above its hinge: the back's lean is the part's own turn.
  if (!slot)
    slot = MeshKit()
               .box({0.f, 0.47f, 0.03f}, {s.width * 0.8f, 0.95f, 0.22f}, s.paint)
               .box({0.f, 0.98f, -0.03f}, {s.width * 0.7f, 0.1f, 0.2f}, s.accent)
               .build();
  return slot;
}

// Both name lists are static constants, so the span stays valid for as long as the caller keeps
// it.
std::span<const std::string_view> CarModel::wheelNames(CarKind kind) {
  if (twoWheeler(kind)) return kBikeWheelNames;
  return kWheelNames;
}

std::shared_ptr<Mesh> CarModel::wheel() {
  // Each prism is turned a quarter about z to bring its axis onto x. The rim is 1.04 wide and the
  // hub 1.08, so they stand 0.02 and 0.04 out of each side of the tyre before scaling and are not
  // hidden inside it.
  static const auto mesh = MeshKit()
                               .prism({0.f, 0.f, 0.f}, 1.f, 1.f, kTyre, 12, {0.f, 0.f, 90.f})
                               .prism({0.f, 0.f, 0.f}, 0.62f, 1.04f, kChrome, 6, {0.f, 0.f, 90.f})
                               .prism({0.f, 0.f, 0.f}, 0.2f, 1.08f, kDarkGrey, 6, {0.f, 0.f, 90.f})
                               .build();
  return mesh;
}

glm::vec3 CarModel::seat(const CarDesign& s) {
  // The least height above the waist is 0.45, for open cars. For the Compact that gives 0.25 +
  // 0.55 + 0.45 = 1.25. A cabin takes over only above 0.75, as 0.6 of it then exceeds 0.45.
  const float top = s.clearance + s.bodyHeight + std::max(s.cabinHeight * 0.6f, 0.45f);
  // A rider sits on the middle of a bike or a chair.
  const float side = s.halfTrack == 0.f || s.kind == CarKind::Chair ? 0.f : -s.width * 0.2f;
  return {side, top, s.cabinOffset};
}

}  // namespace gx
