/*
 * Feeds the launch option parser argument lists as a shell would and checks both outcomes: a
 * refusal hands back a nonzero exit code, while an accepted line hands back nothing and fills
 * LaunchOptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace {

// The argv pointers point into the strings of args, which is taken by value and stays unchanged
// after they are gathered. The program name goes in first because argv[0] is not an option.
std::optional<int> parse(std::vector<std::string> args, LaunchOptions& o) {
  args.insert(args.begin(), "gravlox");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parseLaunchOptions(static_cast<int>(argv.size()), argv.data(), o);
}

}  // namespace

// The frame count 9223372036854775808 is 2^63, one more than a signed 64-bit integer can hold.
TEST(LaunchOptions, NumbersThatWouldNeverEndOrWrapAreRefused) {
  // Each of these once passed the checks and ran for ever, wrapped or overflowed.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--seconds", "nan"},
           {"--seconds", "inf"},
           {"--frame-time", "nan"},
           {"--frame-time", "0"},
           {"--frames", "9223372036854775808"},
           {"--frames", "-1"},
           {"--seed", "-1"},
           {"--screen", "99999999999x5"},
           {"--screen", "1920x1080junk"},
           {"--screen", "0x5"},
           {"--memory-mb", "1e3"}}) {
    // Fresh options for each pair, so nothing left by one case can affect the next.
    LaunchOptions o;
    const auto code = parse(args, o);
    ASSERT_TRUE(code.has_value()) << args[0] << " " << args[1] << " was taken";
    EXPECT_NE(*code, 0) << args[0] << " " << args[1];
  }
}

TEST(LaunchOptions, SoundValuesAreTakenAsGiven) {
  LaunchOptions o;
  EXPECT_FALSE(parse({"--headless", "--seconds", "2.5", "--frames", "90", "--seed", "18446744", "--screen", "2400x1080",
                      "--frame-time", "0.02"},
                     o));
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.frames, 90);
  EXPECT_EQ(o.seed, 18446744u);
  EXPECT_EQ(parseScreenSize(*o.screen), glm::ivec2(2400, 1080));
  EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
}
