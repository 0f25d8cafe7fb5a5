#include "game/economy/Inventory.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/save/SaveFile.h"
#include "engine/ui/Text.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/economy/GunId.h"
#include "game/economy/GunSave.h"
#include "game/economy/Money.h"
#include "game/economy/MoneyDisplay.h"
#include "game/economy/Property.h"
#include "game/economy/PropertyDealer.h"
#include "game/player/Grabber.h"
#include "game/startup/MyPlayerPrefs.h"
#include "game/startup/ProgressManager.h"
#include "game/vehicles/Garage.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "game/world/MainCamera.h"

namespace {

// Rounds and money are 32-bit; a sum past the ends stops there instead of wrapping.
int32_t saturated(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// What the player holds in a weapon. One never held yet will swallow a magazine on its first
// activation (it loads once when enabled and again when it starts), so that magazine is not
// the player's: counting it would add a magazine to every save and load of an unheld gun.
int32_t roundsHeld(const Weapon& w) {
  const int64_t total = static_cast<int64_t>(w.ammo) + w.loadedBullets;
  if (w.started()) return saturated(total);
  if (w.loadedBullets > 0) return w.ammo;
  return saturated(std::max<int64_t>(0, total - w.magSize));
}

// A file that decodes but is not the record asked for is set aside like any damaged one.
template <class Record>
std::optional<Record> load(const std::filesystem::path& file) {
  gx::save::SaveFile::Read read = gx::save::SaveFile::read(file);
  if (read.status != gx::save::SaveFile::Status::Loaded) return std::nullopt;
  std::string problem;
  auto record = Record::fromRecord(read.record, problem);
  if (!record) gx::save::SaveFile::setAside(file, problem);
  return record;
}

}  // namespace

void Inventory::onCreate() {
  Instance = *this;
  GameSave::Instance.plug(*this);
  if (gx::Object* cam = MainCamera::object(object().world())) grabber = cam->get<Grabber>();
  LoadData();
  LoadMoney();
  LoadProperty();
  InitializaRealGuns();
}

void Inventory::onDestroy() {
  if (Instance == this) Instance.reset();
  GameSave::Instance.unplug(this);
}

std::filesystem::path Inventory::path(const char* name) const { return runtime().data().file(name); }

void Inventory::SaveGameAll() {
  ++savesRequested;
  SaveData();
  SaveMoney();
  SaveProperty();
  SaveExtra();
  runtime().prefs().flush();
}

void Inventory::LoadData() {
  const auto save = load<GunSave>(path(GunSave::kFile));
  if (!save) return;
  const size_t n = std::min({save->boughtGuns.size(), save->ammo.size(), guns.size(), RealGuns.size()});
  for (size_t i = 0; i < n; ++i) {
    if (!guns[i]) continue;
    guns[i]->bought = save->boughtGuns[i];
    if (!guns[i]->bought || !RealGuns[i]) continue;
    // The extra magazine is the one the first activation takes back out.
    RealGuns[i]->ammo = saturated(static_cast<int64_t>(std::max(0, save->ammo[i])) + RealGuns[i]->magSize);
  }
}

void Inventory::LoadMoney() {
  const auto save = load<Money>(path(Money::kFile));
  if (!save) return;
  if (Bank* bank = gx::need<Bank>()) bank->MyMoney = save->TotalMoney;
}

void Inventory::LoadProperty() {
  const std::filesystem::path file = path(Property::kFile);
  if (gx::save::SaveFile::read(file).status == gx::save::SaveFile::Status::Missing) {
    gx::Log::info("No save game for Property found");
    return;
  }
  const auto save = load<Property>(file);
  if (!save) return;
  const size_t n = std::min(save->RealEstate.size(), Dealers.size());
  for (size_t i = 0; i < n; ++i) {
    if (!Dealers[i]) continue;
    Dealers[i]->bought = save->RealEstate[i];
    gx::Log::info(fmt::format("loading: {} {}", i, save->RealEstate[i] ? "True" : "False"));
  }
}

void Inventory::SaveData() {
  GunSave save;
  const size_t n = std::max(guns.size(), GunSave::kEntries);
  save.boughtGuns.assign(n, false);
  save.ammo.assign(n, 0);
  for (size_t i = 0; i < guns.size(); ++i) {
    save.boughtGuns[i] = guns[i] && guns[i]->bought;
    if (i < RealGuns.size() && RealGuns[i]) save.ammo[i] = roundsHeld(*RealGuns[i]);
  }
  gx::save::SaveFile::write(path(GunSave::kFile), save.toRecord());
}

void Inventory::SaveMoney() {
  // Without the bank there is no balance to save, and writing nought would wipe the stored one.
  const Bank* bank = gx::need<Bank>();
  if (!bank) return;
  Money save;
  save.TotalMoney = bank->MyMoney;
  gx::save::SaveFile::write(path(Money::kFile), save.toRecord());
}

void Inventory::SaveProperty() {
  Property save;
  save.RealEstate.assign(std::max(Dealers.size(), Property::kEntries), false);
  for (size_t i = 0; i < Dealers.size(); ++i) save.RealEstate[i] = Dealers[i] && Dealers[i]->bought;
  gx::save::SaveFile::write(path(Property::kFile), save.toRecord());
}

void Inventory::SaveExtra() {
  const GameManager* gm = gx::need<GameManager>();
  if (const Shooter* shooter = Shooter::of(gm ? gm->player.get() : nullptr)) {
    // The grenades are those in the bag and the one in the hand. The shooter's own count is
    // only brought up to date when the grenades are taken out, and leaves out the hand's; a
    // bag never opened this visit still holds what was stored, so the stored count stays.
    const Weapon* bag = nullptr;
    for (const auto& w : shooter->Guns)
      if (w && w->type == WeaponType::Grenade) bag = w.get();
    if (!bag)
      runtime().prefs().setInt(MyPlayerPrefs::grenades, shooter->totalGrenades);
    else if (bag->started())
      runtime().prefs().setInt(MyPlayerPrefs::grenades, saturated(static_cast<int64_t>(bag->ammo) + bag->loadedBullets));
  }
  for (const auto& garage : garages)
    if (garage) garage->SaveParkedCar();
}

void Inventory::InitializaRealGuns() {
  for (size_t i = 0; i < guns.size() && i < RealGuns.size(); ++i) {
    if (!guns[i]) continue;
    if (RealGuns[i]) RealGuns[i]->IsLocked = !guns[i]->bought;
    if (!guns[i]->bought) continue;
    // An owned gun can no longer be looked at to buy it again.
    if (auto* box = guns[i]->object().get<gx::BoxCollider>()) object().world().destroy(*box);
    markSold(i);
  }
}

void Inventory::markSold(size_t slot) {
  if (slot < gunText.size() && gunText[slot]) {
    gunText[slot]->text = gx::text("shop.Sold");
    gunText[slot]->color = soldColor;
  }
  if (const GunId* tag = guns[slot].get(); tag && tag->priceBar)
    if (auto* bar = tag->priceBar->get<gx::MeshRenderer>()) bar->tint = soldColor;
}

int Inventory::GetGunID(const GunId& tag) const {
  for (size_t i = 0; i < guns.size(); ++i)
    if (guns[i].get() == &tag) return static_cast<int>(i);
  return kNoSlot;
}

void Inventory::BuyGun(GunId& tag) {
  const int slot = GetGunID(tag);
  // A tag the shop does not list sells nothing: there is no slot to mark or weapon to unlock.
  if (slot == kNoSlot) {
    gx::Log::warn(fmt::format("{} is not on the shop's list; nothing bought", tag.object().name()));
    return;
  }
  Bank* bank = gx::need<Bank>();
  if (!bank || bank->MyMoney < tag.price) {
    gx::Log::info("Not Enough Money");
    return;
  }
  gx::Log::info("Buying Gun: " + tag.object().name());
  const auto s = static_cast<size_t>(slot);
  tag.bought = true;
  if (s < RealGuns.size() && RealGuns[s]) RealGuns[s]->IsLocked = false;
  markSold(s);
  bank->DeductMoney(tag.price);
  if (auto* progress = gx::need<ProgressManager>()) progress->ReportGunPurchase(tag.object().name());
}

void Inventory::RequestUnlock(const std::string& id, const std::string& button) {
  unlockId_ = id;
  unlockButton_ = button;
}

void Inventory::BuyBack() { unlock(unlockId_, unlockButton_); }

void Inventory::UnlockNow(const std::string& id, const std::string& button) { unlock(id, button); }

void Inventory::unlock(const std::string& id, const std::string& button) {
  int slot = -1;
  try {
    size_t used = 0;
    slot = std::stoi(id, &used);
    if (used != id.size()) slot = -1;
  } catch (const std::exception&) {
  }
  if (slot < 0 || static_cast<size_t>(slot) >= guns.size()) {
    gx::Log::warn(fmt::format("weapon unlock for \"{}\", which is no shop slot; nothing unlocked", id));
    return;
  }
  const auto s = static_cast<size_t>(slot);
  if (guns[s]) guns[s]->bought = true;
  if (s < RealGuns.size() && RealGuns[s]) RealGuns[s]->IsLocked = false;
  gx::Prefs& prefs = runtime().prefs();
  const std::string key = "WeaponUnlock" + id;
  if (prefs.getInt(key, 0) == 0 && !button.empty())
    if (gx::Object* cross = object().world().findAny("x" + button)) cross->setActive(false);
  if (auto* display = gx::need<MoneyDisplay>()) display->displayTips();
  prefs.setInt(key, 1);
}

void Inventory::BuyAmmo() {
  GameManager* gm = gx::need<GameManager>();
  Shooter* shooter = Shooter::of(gm ? gm->player.get() : nullptr);
  Weapon* gun = shooter ? shooter->CurrentGun.get() : nullptr;
  if (!gun) return;
  gun->ammo = saturated(static_cast<int64_t>(gun->ammo) + gun->shopAmmo);
  if (gun->loadedBullets == 0) {
    gun->LoadMagazine();
    if (gun->fakeGrenade) gun->fakeGrenade->setActive(true);
  }
  // Ammunition is sold on credit: the balance may go below zero, but never wraps round.
  if (auto* bank = gx::need<Bank>()) bank->MyMoney = saturated(static_cast<int64_t>(bank->MyMoney) - grenadePrice);
  if (auto* display = gx::need<MoneyDisplay>()) display->UpdateMoneyText();
  if (gun->type == WeaponType::Grenade && shooter) shooter->totalGrenades = gun->ammo;
  gun->UpdateBulletCounter();
}

void Inventory::BuyProperty() {
  gx::Object* inView = grabber ? grabber->inView.get() : nullptr;
  PropertyDealer* dealer = inView ? inView->get<PropertyDealer>() : nullptr;
  Bank* bank = gx::need<Bank>();
  if (!dealer || dealer->bought || !bank) return;
  if (bank->MyMoney < dealer->price) return;
  bank->DeductMoney(dealer->price);
  dealer->UnlockProperty();
  if (auto* display = gx::need<MoneyDisplay>()) display->UpdateMoneyText();
}
