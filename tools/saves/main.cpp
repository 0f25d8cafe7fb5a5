// gravlox-saves: reads, writes and checks the game's save files.
//   gravlox-saves dump FILE             the file as JSON
//   gravlox-saves write KIND JSON FILE  a file from JSON (KIND: GunSave, Money, Property; JSON: a file or -)
//   gravlox-saves check DIR             whether each save file in DIR decodes
// A damaged file or bad input is one line on stderr and a non-zero exit.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/save/RecordWriter.h"
#include "tools/saves/SaveJson.h"

namespace {

// Returns the exit status, so a command can report and stop in one return statement.
int fail(const std::string& message) {
  std::cerr << "gravlox-saves: " << message << "\n";
  return 1;
}

int dump(const std::string& file) {
  const auto bytes = gx::readWholeFile(file);
  if (!bytes) return fail(fmt::format("cannot read {}", file));
  std::string error;
  // check compares bare file names, so the folder part has to go first; with it, no name would
  // match and the record's class would go untested.
  const auto record = SaveJson::check(std::filesystem::path(file).filename().string(), *bytes, error);
  if (!record) return fail(fmt::format("{} is damaged: {}", file, error));
  // With the replace handler, text that is not valid UTF-8 prints with replacement characters; the
  // default handler would throw.
  std::cout << SaveJson::toJson(*record).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

int write(const std::string& kind, const std::string& source, const std::string& file) {
  std::string text;
  if (source == "-") {
    // Stream buffer iterators take every character up to the end of input, where >> would skip
    // whitespace and stop at the first gap.
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    const auto bytes = gx::readWholeFile(source);
    if (!bytes) return fail(fmt::format("cannot read {}", source));
    text = *bytes;
  }
  // The false turns exceptions off, so bad syntax comes back as a discarded value for the next
  // line to test.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return fail(fmt::format("{} is not valid JSON", source));
  std::string error;
  const auto record = SaveJson::fromJson(kind, json, error);
  if (!record) return fail(error);
  // The target is first touched here, after parsing and conversion have both succeeded, so bad
  // JSON leaves an existing save as it was.
  if (!gx::writeFileAtomically(file, gx::save::RecordWriter::encode(*record), &error)) return fail(error);
  return 0;
}

int check(const std::string& dir) {
  if (!std::filesystem::is_directory(dir)) return fail(fmt::format("{} is not a folder", dir));
  int damaged = 0;
  for (const char* name : {"GunSave.zarnu", "BankSave.zarnu", "PDealer.zarnu"}) {
    const std::filesystem::path file = std::filesystem::path(dir) / name;
    // A missing file is reported but not counted as damaged: a folder with one missing and two
    // good files still exits with 0.
    if (!std::filesystem::exists(file)) {
      std::cout << name << ": missing\n";
      continue;
    }
    std::string error;
    const auto bytes = gx::readWholeFile(file);
    // error stays empty when the file can't be read, which is why the report below picks its text
    // by bytes.
    const auto record = bytes ? SaveJson::check(name, *bytes, error) : std::nullopt;
    if (record) {
      std::cout << name << ": ok (" << record->className << ")\n";
    } else {
      std::cout << name << ": DAMAGED (" << (bytes ? error : "cannot be read") << ")\n";
      ++damaged;
    }
  }
  return damaged == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  gx::Log::setEcho(false);
  CLI::App app{"gravlox-saves: read, write and check Gravlox save files"};
  // Exactly one subcommand must be given, so once dump and write are ruled out at the end, check
  // is the one left.
  app.require_subcommand(1);
  std::string file, kind, json, dir;
  auto* d = app.add_subcommand("dump", "print a save file as JSON");
  d->add_option("FILE", file, "the save file")->required();
  auto* w = app.add_subcommand("write", "write a save file from JSON");
  // Positional arguments are filled in the order they are added, so these three calls fix the
  // order KIND JSON FILE.
  w->add_option("KIND", kind, "GunSave, Money or Property")->required();
  w->add_option("JSON", json, "a JSON file, or - for standard input")->required();
  w->add_option("FILE", file, "the save file to write")->required();
  auto* c = app.add_subcommand("check", "say for each save file in a folder whether it decodes");
  c->add_option("DIR", dir, "the game's data folder")->required();
  CLI11_PARSE(app, argc, argv);
  if (d->parsed()) return dump(file);
  if (w->parsed()) return write(kind, json, file);
  return check(dir);
}
