#pragma once

#include <string>

#include "engine/save/SaveRecord.h"

namespace gx::save {

// Encodes one object as the binary record stream, laid out the way the .NET formatter lays
// it out: header, library 2, the object as id 1, array members as references to ids 3, 4, …
// in member order, the arrays, the end mark. The same record always gives the same bytes.
class RecordWriter {
 public:
  static std::string encode(const SaveRecord& record);
};

}  // namespace gx::save
