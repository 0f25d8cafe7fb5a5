#pragma once

#include <filesystem>
#include <string>

#include "engine/save/SaveRecord.h"

namespace gx::save {

// One save file on disk. Reading never throws and never stops the game: a file that does
// not decode is logged and moved aside as NAME.damaged (never deleted, it is the player's
// evidence), and the caller goes on as if there were no file. Writing replaces the file
// whole and atomically, so a crash leaves the old file or the new one.
class SaveFile {
 public:
  enum class Status { Missing, Loaded, Damaged };
  struct Read {
    Status status = Status::Missing;
    SaveRecord record;
    std::string problem;
  };

  static Read read(const std::filesystem::path& file);
  static bool write(const std::filesystem::path& file, const SaveRecord& record);
  // For a file that decoded but is not the record the caller expects.
  static void setAside(const std::filesystem::path& file, const std::string& problem);
};

}  // namespace gx::save
