#pragma once

#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// A console argument that cannot be used. Handlers read every argument before they change
// anything, so throwing this leaves the game as it was; the console turns it into the
// command's one error line.
class BadArgument : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The one way console commands read their arguments, so "nan", "1e40", "12abc" and values
// out of range are refused alike everywhere, naming the argument.
class CommandArgs {
 public:
  // Positions further out than this are nowhere a player can be; physics loses precision
  // long before.
  static constexpr float kWorldLimit = 10000.f;

  static double number(std::string_view text, std::string_view name, double lo, double hi);
  static float real(std::string_view text, std::string_view name, float lo, float hi);
  static long long whole(std::string_view text, std::string_view name, long long lo, long long hi);
  static int integer(std::string_view text, std::string_view name, int lo, int hi);
  // Three coordinates from args[first], args[first+1], args[first+2], named X, Y and Z.
  static glm::vec3 point(const std::vector<std::string>& args, std::size_t first, float limit = kWorldLimit);
};

}  // namespace gx
