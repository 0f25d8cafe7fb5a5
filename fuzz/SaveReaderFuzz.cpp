// Feeds arbitrary bytes to the save reader. Whatever it accepts must come back the same
// through the writer, and nothing may crash, hang or read past the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/save/RecordReader.h"
#include "engine/save/RecordWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto record = gx::save::RecordReader::decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!record) return 0;
  const auto again = gx::save::RecordReader::decode(gx::save::RecordWriter::encode(*record), error);
  if (!again || again->className != record->className || again->members.size() != record->members.size()) std::abort();
  for (size_t i = 0; i < record->members.size(); ++i)
    if (again->members[i].values != record->members[i].values || again->members[i].null != record->members[i].null)
      std::abort();
  return 0;
}
