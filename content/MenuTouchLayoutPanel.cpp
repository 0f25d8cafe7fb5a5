/*
 * Builds the screen on which the player rearranges the touch controls: a plain street backdrop, an
 * empty preview layer, an action bar, a size slider and two lines of text. TouchLayoutEditor does
 * the work; this code gives it references to the parts it drives and sends button taps and slider
 * moves back to its methods. The screen ends up inactive and is stored in editor.screen.
 */
#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/hud/TouchLayoutEditor.h"

namespace {

// The middle of the top and bottom edges, so the bars keep their distance from the edge at any
// screen height.
constexpr glm::vec2 kTop{0.5f, 1.f}, kBottom{0.5f, 0.f};
constexpr glm::vec4 kBar{0.03f, 0.05f, 0.1f, 0.82f};
constexpr glm::vec4 kGrey{0.3f, 0.33f, 0.4f, 1.f};

}  // namespace

void buildTouchLayoutScreen(gx::World& world, TouchLayoutEditor& editor) {
  gx::Ref<TouchLayoutEditor> e(editor);
  // A canvas of its own over the menu's, scaled as the HUD's is, so each control shows at the
  // size and place it will have in the game.
  gx::Object& screen = world.create("TouchLayout");
  // Created without a parent, so it is a root of its own and does not disturb the order of the
  // menu's children.
  screen.add<gx::RectTransform>();
  screen.add<gx::Canvas>().sortOrder = 20;
  // The street the HUD floats over, plain so the controls stand out; it takes every stray touch.
  ui::image(ui::fullRect(world, "TouchLayoutBackdrop", screen), {0.26f, 0.31f, 0.36f, 1.f});
  // Centred 190 above the bottom edge and 380 high, so it rises exactly from that edge. Touches
  // pass through it to the backdrop.
  gx::Object& ground = gx::anchoredRect(world, "TouchLayoutGround", screen, {0.5f, 0.f}, {0.f, 190.f}, {4000.f, 380.f});
  ui::image(ground, {0.2f, 0.22f, 0.24f, 1.f}).raycastTarget = false;
  // Made between the backdrop and the bars, so whatever is placed in it shows over the street and
  // under the controls.
  gx::Object& preview = ui::fullRect(world, "TouchLayoutPreview", screen);
  editor.preview = preview;

  gx::Object& bar = gx::anchoredRect(world, "TouchLayoutBar", screen, kTop, {0.f, -70.f}, {660.f, 100.f});
  ui::image(bar, kBar).cornerRadius = 50.f;
  struct Action {
    const char* name;
    const char* text;
    glm::vec4 colour;
    void (TouchLayoutEditor::*run)();
  };
  const Action actions[] = {
      {"TouchLayoutSet", "menu.layout.OnFoot", kGrey, &TouchLayoutEditor::ToggleSet},
      {"TouchLayoutReset", "menu.layout.Reset", kGrey, &TouchLayoutEditor::Reset},
      {"TouchLayoutSave", "menu.layout.Save", menu_ui::kGreen, &TouchLayoutEditor::Save},
      {"TouchLayoutBack", "menu.layout.Back", menu_ui::kAccent, &TouchLayoutEditor::Close},
  };
  // Centres at -243, -81, 81 and 243: a pitch of 162 with buttons 150 wide leaves gaps of 12. The
  // count must match the array above.
  for (int i = 0; i < 4; ++i) {
    const Action& a = actions[i];
    // Copied so the lambda does not refer to the local array after this function returns.
    auto run = a.run;
    gx::Button& b = menu_ui::textButton(world, a.name, bar, {-243.f + 162.f * static_cast<float>(i), 0.f}, {150.f, 76.f},
                                        gx::text(a.text), a.colour, [e, run] {
                                          if (e) (e.get()->*run)();
                                        });
    // Keeps the caption of the ToggleSet button so the editor can rewrite it. This relies on
    // ToggleSet staying first and on textButton naming its label "Label".
    if (i == 0) editor.setLabel = b.object().findChild("Label")->get<gx::Text>();
  }

  gx::Object& size = gx::anchoredRect(world, "TouchLayoutSizeRow", screen, kTop, {0.f, -180.f}, {620.f, 80.f});
  ui::image(size, kBar).cornerRadius = 40.f;
  menu_ui::text(world, "Title", size, {-230.f, 0.f}, {120.f, 60.f}, gx::text("menu.layout.Size"), 36.f);
  gx::Slider& slider = menu_ui::slider(world, "TouchLayoutSize", size, {60.f, 0.f}, 420.f, TouchLayout::kMinScale,
                                       TouchLayout::kMaxScale, false);
  // The value is ignored here; SetSize takes no argument, and the slider itself is available to it
  // as editor.sizeSlider.
  slider.onValueChanged.push_back([e](float) {
    if (e) e->SetSize();
  });
  editor.sizeSlider = slider;
  editor.sizeRow = size;

  // Starts empty, as a place for the editor's messages. menu_ui::text places things from the
  // centre, so the zero position is provisional.
  editor.notice = menu_ui::text(world, "TouchLayoutNotice", screen, {0.f, 0.f}, {900.f, 60.f}, "", 40.f,
                                {1.f, 0.45f, 0.35f, 1.f});
  auto* noticeRect = editor.notice->object().get<gx::RectTransform>();
  // The anchors move first because the anchored position is measured from them. At -265 the
  // notice's top is at -235, 15 below the size row, which ends at -220.
  noticeRect->anchorMin = noticeRect->anchorMax = kTop;
  noticeRect->setAnchoredPosition({0.f, -265.f});
  gx::Text& hint = menu_ui::text(world, "TouchLayoutHint", screen, {0.f, 0.f}, {700.f, 50.f}, gx::text("menu.layout.Hint"),
                                 32.f, menu_ui::kHint);
  auto* hintRect = hint.object().get<gx::RectTransform>();
  hintRect->anchorMin = hintRect->anchorMax = kBottom;
  hintRect->setAnchoredPosition({0.f, 40.f});

  editor.screen = screen;
  screen.setActive(false);
}
