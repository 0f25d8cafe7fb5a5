/*
 * Checks how a picture leaves the game and where the public copy goes. Sharing copies the file
 * into the pictures folder under a new name and records that copy with its text, but only if the
 * content matches the extension. The folder itself comes from a helper program's answer, with
 * Pictures under home as the fallback when the answer cannot be used. The tests work in temporary
 * folders, and a small shell script plays the helper.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/PicturesFolder.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "tests/engine/core/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A folder that does not exist counts as empty, so a refused share passes whether or not the
// folder was made.
std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> out;
  if (!fs::exists(folder)) return out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
  return out;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SharePicture, KeepsAPublicCopyUnderAFreshNameEachTime) {
  gx::test::TempFolder data, pictures;
  const fs::path photo = data / "TovoSelfie.jpg";
  ASSERT_TRUE(gx::Image({64, 32}, glm::vec4(0.2f, 0.6f, 0.9f, 1.f)).save(photo));
  gx::Platform platform(false, pictures.path());

  const auto first = platform.sharePicture(photo, "I Love #Gravlox", "\nlink");
  const auto second = platform.sharePicture(photo, "I Love #Gravlox", "\nlink");
  // Both results are dereferenced below, so the test stops here if either share was refused.
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second) << "a second share never writes over the first";
  EXPECT_EQ(first->parent_path(), pictures.path());
  EXPECT_EQ(first->extension(), ".jpg");
  EXPECT_EQ(bytesOf(*first), bytesOf(photo));
  EXPECT_TRUE(fs::exists(photo)) << "the game's own file stays where it was";
  ASSERT_EQ(platform.shared().size(), 2u);
  EXPECT_EQ(platform.shared()[0].file, *first) << "what is handed out is the copy, never the private file";
  EXPECT_EQ(platform.shared()[0].text, "I Love #Gravlox\nlink");
}

TEST(SharePicture, RefusesAFileThatIsNotWhatItsNameSays) {
  gx::test::TempFolder data, pictures;
  const fs::path png = data / "shot.png";
  ASSERT_TRUE(gx::Image({8, 8}, glm::vec4(1.f)).save(png));
  const fs::path lying = data / "TovoSelfie.jpg";
  // PNG bytes under a .jpg name: the extension alone would let it through.
  fs::copy_file(png, lying);
  std::ofstream(data / "empty.jpg").close();
  gx::Platform platform(false, pictures.path());
  for (const fs::path& bad : {lying, data / "empty.jpg", data / "missing.jpg"})
    EXPECT_FALSE(platform.sharePicture(bad, "t", "l")) << bad;
  // A refusal leaves nothing behind, neither a copy in the folder nor an entry in the list.
  EXPECT_TRUE(filesIn(pictures.path()).empty());
  EXPECT_TRUE(platform.shared().empty());
  // The same bytes as the refused copy, now under their true extension, so it was the mismatch
  // that stopped it.
  EXPECT_TRUE(platform.sharePicture(png, "t", "l")) << "a real PNG may go";
}

// A stand-in for xdg-user-dir that prints `answer` only when asked exactly for PICTURES.
fs::path fakeHelper(const gx::test::TempFolder& dir, const std::string& body) {
  const fs::path script = dir / "fake-xdg-user-dir";
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // is made executable and run. Any other call than one with the single argument PICTURES ends
  // with code 3 before the body.
  std::ofstream(script) << "#!/bin/sh\n[ $# -eq 1 ] && [ \"$1\" = PICTURES ] || exit 3\n" << body << "\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(PicturesFolder, TakesTheHelpersAnswerOnlyWhenItIsAUsableFolder) {
  gx::test::TempFolder home, tools;
  // Neither folder is created here, so Bilder can only come to exist through resolve.
  const fs::path mine = home / "Bilder";
  const fs::path fallback = home / "Pictures";
  struct Case {
    std::string body;
    fs::path expected;
  } cases[] = {
      {"echo '" + mine.string() + "'", mine},
      {"echo 'Bilder'", fallback},                                   // relative
      {"echo '" + home.path().string() + "'", fallback},             // not configured
      {"printf '" + mine.string() + "\\033[2J\\n'", fallback},      // control characters
      {"echo '" + (home / ".." / "x").string() + "'", fallback},     // climbs out
      {"exit 1", fallback},
      {"echo '/proc/version'", fallback},                            // a file, not a folder
  };
  for (const Case& c : cases) {
    // The script is written anew for each case at the same path, so the cases must run one after
    // another.
    gx::PicturesFolder::Sources s{home.path(), fakeHelper(tools, c.body).string()};
    EXPECT_EQ(gx::PicturesFolder::resolve(s), c.expected) << c.body;
  }
  gx::PicturesFolder::Sources none{home.path(), (tools / "no-such-helper").string()};
  EXPECT_EQ(gx::PicturesFolder::resolve(none), fallback) << "no helper installed";
  EXPECT_TRUE(fs::is_directory(mine)) << "a configured folder that is missing is made";
}

}  // namespace
