// gravlox-save-stress: kills a process with SIGKILL at random moments while it saves the
// three save files in a loop, as the game's inventory writes them, and checks after every
// kill that each file is whole: either the one before or the one being written, never a mix.
//   gravlox-save-stress [--kills N] [--dir DIR] [--seed S]
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/save/RecordReader.h"
#include "engine/save/SaveFile.h"
#include "game/economy/GunSave.h"
#include "game/economy/Money.h"
#include "game/economy/Property.h"

namespace {

namespace fs = std::filesystem;

// Every value in one round of saves is the round's number, so a file that mixed two rounds
// shows at once.
[[noreturn]] void saveForever(const fs::path& dir, int32_t round) {
  for (;; ++round) {
    GunSave g;
    g.boughtGuns.assign(GunSave::kEntries, round % 2 == 1);
    g.ammo.assign(GunSave::kEntries, round);
    Money m;
    m.TotalMoney = round;
    Property p;
    p.RealEstate.assign(Property::kEntries, round % 2 == 1);
    gx::save::SaveFile::write(dir / "GunSave.zarnu", g.toRecord());
    gx::save::SaveFile::write(dir / "BankSave.zarnu", m.toRecord());
    gx::save::SaveFile::write(dir / "PDealer.zarnu", p.toRecord());
  }
}

// The round a file holds, or -1 when it is missing, or a problem.
bool roundOf(const fs::path& file, int32_t& round, std::string& problem) {
  round = -1;
  if (!fs::exists(file)) return true;
  const auto bytes = gx::readWholeFile(file);
  if (!bytes) return (problem = "unreadable", false);
  auto record = gx::save::RecordReader::decode(*bytes, problem);
  if (!record) return false;
  std::string error;
  if (auto g = GunSave::fromRecord(*record, error)) {
    for (int32_t a : g->ammo)
      if (a != g->ammo.front()) return (problem = "rounds mixed in one file", false);
    round = g->ammo.empty() ? 0 : g->ammo.front();
  } else if (auto m = Money::fromRecord(*record, error)) {
    round = m->TotalMoney;
  } else if (Property::fromRecord(*record, error)) {
    round = 0;  // its flags only alternate; decoding whole is the check
  } else {
    return (problem = error, false);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  gx::Log::setEcho(false);
  CLI::App app{"gravlox-save-stress: SIGKILL a saving process at random and check the save files"};
  int kills = 1000;
  unsigned seed = 1;
  std::string dirText = (fs::temp_directory_path() / fmt::format("gravlox-save-stress-{}", ::getpid())).string();
  app.add_option("--kills", kills, "how many times to kill the saver")->check(CLI::PositiveNumber);
  app.add_option("--dir", dirText, "the folder to save in (emptied first)");
  app.add_option("--seed", seed, "seed of the kill moments");
  CLI11_PARSE(app, argc, argv);
  const fs::path dir(dirText);
  fs::remove_all(dir);
  fs::create_directories(dir);

  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pause(0, 8000);  // microseconds
  const char* names[] = {"GunSave.zarnu", "BankSave.zarnu", "PDealer.zarnu"};
  int damaged = 0, lost = 0, leftovers = 0;
  int32_t next = 1;
  bool seen[3] = {false, false, false};
  for (int k = 0; k < kills; ++k) {
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      return 2;
    }
    if (child == 0) saveForever(dir, next);
    ::usleep(static_cast<useconds_t>(pause(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (int f = 0; f < 3; ++f) {
      int32_t round = -1;
      std::string problem;
      if (!roundOf(dir / names[f], round, problem)) {
        ++damaged;
        std::cerr << fmt::format("kill {}: {} is damaged: {}\n", k + 1, names[f], problem);
      } else if (round < 0 && seen[f]) {
        ++lost;
        std::cerr << fmt::format("kill {}: {} is gone\n", k + 1, names[f]);
      }
      seen[f] = seen[f] || round >= 0;
      if (f == 1 && round >= next) next = round + 1;
    }
    // The sweep the game runs when it opens its data folder.
    leftovers += gx::removeStaleTemporaryFiles(dir);
  }
  fs::remove_all(dir);
  std::cout << fmt::format("{} kills while saving: {} files damaged, {} lost, {} unfinished temporary copies swept\n",
                           kills, damaged, lost, leftovers);
  return damaged == 0 && lost == 0 ? 0 : 1;
}
