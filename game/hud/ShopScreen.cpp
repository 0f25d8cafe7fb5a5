/*
 * Builds the unlock screen once from the inventory's guns, then keeps it true to them every frame.
 * build() makes the hidden panel, a card as wide as the guns need and one slot per gun, and
 * records each slot's gun, button, lock and status line in the component. The buttons only call
 * the UIManager, which they hold by reference, so it must outlive them. Nothing here marks a gun
 * as bought: onFrame() reads that from the gun itself and adjusts the slot to match.
 */
#include "game/hud/ShopScreen.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/economy/GunId.h"
#include "game/economy/Inventory.h"
#include "game/economy/WeaponisLock.h"
#include "game/hud/HudBuilder.h"
#include "game/hud/UIManager.h"
#include "game/weapons/WeaponName.h"

namespace {

constexpr glm::vec4 kCard{0.1f, 0.12f, 0.18f, 0.97f};
constexpr glm::vec4 kSlot{0.17f, 0.2f, 0.26f, 1.f};
constexpr glm::vec4 kButton{0.22f, 0.26f, 0.32f, 1.f};
constexpr glm::vec4 kVideo{0.85f, 0.45f, 0.1f, 1.f};
constexpr glm::vec4 kGo{0.12f, 0.55f, 0.25f, 1.f};
constexpr glm::vec4 kLock{0.75f, 0.16f, 0.12f, 1.f};
constexpr glm::vec4 kGold{1.f, 0.85f, 0.2f, 1.f};
constexpr glm::vec4 kHint{0.7f, 0.74f, 0.8f, 1.f};
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kTopRight{1.f, 1.f};
constexpr float kSlotWidth = 320.f, kSlotGap = 30.f;

// Chooses only the label and colour of the unlock button. Slots 1, 2, 4 and 5 get the free look,
// the others the video look; both kinds call the same BtnBuy with their index.
bool unlockedByAdvert(size_t slot) { return slot == 1 || slot == 2 || slot == 4 || slot == 5; }

// Text placed from the parent's middle. It takes no touches, so it can't catch a press meant for
// something beneath it.
gx::Text& line(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 at, glm::vec2 size,
               const std::string& text, float font, glm::vec4 colour = glm::vec4(1.f)) {
  gx::Text& t = HudBuilder::label(gx::anchoredRect(world, name, parent, kCentre, at, size), text, font, colour);
  t.raycastTarget = false;
  return t;
}

// A button with fully rounded ends: the corner radius is half the height, so one 100 high gets 50.
// It relies on HudBuilder::button giving the object an image and a child named "Label".
gx::Object& pill(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 anchor, glm::vec2 at,
                 glm::vec2 size, const std::string& text, glm::vec4 colour, std::function<void()> onClick) {
  gx::Object& b = HudBuilder::button(world, name, parent, anchor, at, size, text, colour, std::move(onClick));
  b.get<gx::UiImage>()->cornerRadius = size.y * 0.5f;
  b.findChild("Label")->get<gx::Text>()->fontSize = 40.f;
  return b;
}

}  // namespace

void ShopScreen::build(gx::World& world, UIManager& ui, gx::Object& canvas) {
  gx::Object& panel = HudBuilder::full(world, "ShopPanel", canvas);
  HudBuilder::image(panel, {0.f, 0.f, 0.f, 0.7f});
  panel.setActive(false);
  ui.shopPanel = panel;
  auto& screen = panel.add<ShopScreen>();

  // A named local, because `guns` may refer to it until the function ends.
  const std::vector<gx::Ref<GunId>> none;
  const Inventory* inventory = gx::need<Inventory>();
  const auto& guns = inventory ? inventory->guns : none;
  if (guns.empty()) gx::Log::warn("the gun shop has no guns: its unlock screen stays empty");
  // Each gun takes 350 units and the sides 120 together: six guns give 2220. Two would give 820,
  // so the floor of 900 applies, which leaves room for the title and the two bottom buttons.
  const float width = std::max(900.f, static_cast<float>(guns.size()) * (kSlotWidth + kSlotGap) + 120.f);
  gx::Object& card = gx::anchoredRect(world, "ShopCard", panel, kCentre, {0.f, 0.f}, {width, 780.f});
  HudBuilder::image(card, kCard).cornerRadius = 36.f;
  line(world, "ShopTitle", card, {0.f, 320.f}, {800.f, 90.f}, gx::text("hud.ShopTitle"), 64.f, kGold);

  // The middle of the first slot, chosen so that the row is centred: six guns start at -875 and
  // end at 875. With no guns the subtraction is skipped, since 0 - 1 in size_t would wrap to a
  // huge number.
  const float first = -0.5f * static_cast<float>(guns.size() - (guns.empty() ? 0 : 1)) * (kSlotWidth + kSlotGap);
  for (size_t i = 0; i < guns.size(); ++i) {
    const std::string id = std::to_string(i);
    gx::Object& slot = gx::anchoredRect(world, "ShopGun" + id, card, kCentre,
                                        {first + static_cast<float>(i) * (kSlotWidth + kSlotGap), 20.f},
                                        {kSlotWidth, 440.f});
    HudBuilder::image(slot, kSlot).cornerRadius = 24.f;
    // An empty entry in the list still gets its slot, with a blank name and price, so slot indexes
    // stay equal to inventory indexes.
    const GunId* tag = guns[i].get();
    line(world, "Name", slot, {0.f, 150.f}, {280.f, 70.f}, tag ? weaponName(tag->weapon) : "", 52.f);
    line(world, "Price", slot, {0.f, 80.f}, {280.f, 50.f}, tag ? fmt::format("{}$", tag->price) : "", 38.f, kGold);
    gx::Text& status = line(world, "Status", slot, {0.f, 0.f}, {280.f, 50.f}, gx::text("hud.ShopLocked"), 36.f, kHint);
    // The name a press leaves selected is the button's: the unlock finds its lock as "x" and that name.
    const std::string buttonName = "BtnBuy" + id;
    gx::Object& button = pill(world, buttonName, slot, kCentre, {0.f, -130.f}, {270.f, 100.f},
                              gx::text(unlockedByAdvert(i) ? "hud.ShopFree" : "hud.ShopVideo"),
                              unlockedByAdvert(i) ? kGo : kVideo, [&ui, id] { ui.BtnBuy(id); });
    // The name must stay "x" plus the button's name, and the badge is a sibling of the button, so
    // hiding one doesn't hide the other.
    gx::Object& lock = gx::anchoredRect(world, "x" + buttonName, slot, kTopRight, {-40.f, -40.f}, {64.f, 64.f});
    auto& badge = HudBuilder::image(lock, kLock);
    badge.cornerRadius = 32.f;
    badge.raycastTarget = false;
    HudBuilder::label(HudBuilder::full(world, "Glyph", lock), gx::text("hud.ShopLockBadge"), 36.f).raycastTarget = false;
    lock.add<WeaponisLock>().ID = id;
    screen.slots.push_back({guns[i], button, lock, status});
  }

  pill(world, "AmmoVideoButton", card, kCentre, {-220.f, -310.f}, {400.f, 100.f}, gx::text("hud.AmmoVideoButton"),
       kVideo, [&ui] { ui.btn(); });
  pill(world, "ShopClose", card, kCentre, {220.f, -310.f}, {300.f, 100.f}, gx::text("hud.ShopClose"), kButton,
       [&ui] { ui.OpenGunShop(false); });

  // Beside the buy button, shown with it whenever a gun is in view.
  if (ui.weaponBuyButton)
    pill(world, "shopBtn", *ui.weaponBuyButton, kCentre, {0.f, 110.f}, {220.f, 96.f}, gx::text("hud.shopBtn"),
         kVideo, [&ui] { ui.OpenGunShop(true); });
}

// The button follows ownership both ways, but the lock is only ever hidden here, never shown
// again. A slot whose gun is gone counts as locked.
void ShopScreen::onFrame() {
  for (Slot& s : slots) {
    const bool owned = s.tag && s.tag->bought;
    if (s.status) s.status->text = gx::text(owned ? "hud.ShopOwned" : "hud.ShopLocked");
    if (s.button) s.button->setActive(!owned);
    if (owned && s.lock) s.lock->setActive(false);
  }
}
