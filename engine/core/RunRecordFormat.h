#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/Input.h"

namespace gx::record_format {

// How a recording writes one input down; RunRecording reads it back.
nlohmann::json eventJson(const InputEvent& e);

// The data files go in as hexadecimal: plain text in a JSON line, whatever their bytes.
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);

}  // namespace gx::record_format
