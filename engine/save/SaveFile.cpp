/*
 * Joins the record codec to the disk and keeps no state between calls. Reading goes from an
 * existence check to the whole bytes to decoding, and the record is filled only when all three
 * succeed. A file that fails to decode is renamed, which frees its name for the next write.
 * Writing encodes the full record before the disk is touched.
 */
#include "engine/save/SaveFile.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/save/RecordReader.h"
#include "engine/save/RecordWriter.h"

namespace gx::save {

namespace {

// An older damaged copy is evidence too: a free name instead of replacing it.
std::filesystem::path asideName(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += ".damaged";
  for (int n = 2; n < 1000; ++n) {
    std::error_code ec;
    // The status of the link itself is asked for, so a dangling link also counts as a taken name.
    // Names are tried as .damaged, .damaged.2, .damaged.3.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) break;
    candidate = file;
    candidate += fmt::format(".damaged.{}", n);
  }
  return candidate;
}

}  // namespace

SaveFile::Read SaveFile::read(const std::filesystem::path& file) {
  Read result;
  std::error_code ec;
  // A link whose target is gone is not a missing save: it goes on to the read below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return result;
  const std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) {
    // Unreadable is not damaged: it stays where it is for the player to fix.
    result.status = Status::Damaged;
    result.problem = "it cannot be read";
    Log::error(fmt::format("save file {} cannot be read; playing on without it", file.string()));
    return result;
  }
  std::string problem;
  if (auto record = RecordReader::decode(*bytes, problem)) {
    result.status = Status::Loaded;
    result.record = std::move(*record);
    return result;
  }
  result.status = Status::Damaged;
  result.problem = problem;
  // The result is Damaged whether or not the move succeeds; a failed move is only logged.
  setAside(file, problem);
  return result;
}

bool SaveFile::write(const std::filesystem::path& file, const SaveRecord& record) {
  std::string error;
  if (writeFileAtomically(file, RecordWriter::encode(record), &error)) return true;
  Log::error(fmt::format("save not written: {}", error));
  return false;
}

void SaveFile::setAside(const std::filesystem::path& file, const std::string& problem) {
  const std::filesystem::path aside = asideName(file);
  std::error_code ec;
  // With an error code the rename reports failure instead of throwing, and the file then keeps its
  // own name.
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::error(fmt::format("save file {} is damaged ({}) and could not be moved aside: {}", file.string(), problem,
                           ec.message()));
    return;
  }
  Log::error(fmt::format("save file {} is damaged ({}); kept as {}, playing on without it", file.string(), problem,
                         aside.filename().string()));
}

}  // namespace gx::save
