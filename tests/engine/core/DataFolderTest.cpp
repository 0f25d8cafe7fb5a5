/*
 * Checks where the data folder lies, that opening it creates the root and sweeps leftover
 * temporary files, and that file names cannot lead out of it. The default path test changes
 * environment variables for one case at a time and puts them back; the others open a folder inside
 * a temporary one and look at the disk, the returned paths or the logged warnings.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AtomicFile.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

namespace gx {
namespace {

// Sets or unsets an environment variable for one scope and restores it afterwards.
class EnvOverride {
 public:
  // The old value is copied because the string getenv returns may change once the variable is set.
  // A null value unsets the variable, which is not the same as setting it empty.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvOverride() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was not set, so the destructor can tell that from an empty string and
  // unset it again.
  std::optional<std::string> old_;
};

TEST(DataFolder, DefaultPathFollowsTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/ann", "/xdg/data/gravlox"},
      {"", "/home/ann", "/home/ann/.local/share/gravlox"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/gravlox"},  // relative XDG is ignored
      {nullptr, "/home/ann", "/home/ann/.local/share/gravlox"},
      {nullptr, nullptr, "./gravlox-data"},
      {nullptr, "", "./gravlox-data"},
  };
  for (const Case& c : cases) {
    // Both overrides end with each pass, in reverse order, so no case sees the values of the one
    // before.
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EnvOverride home("HOME", c.home);
    EXPECT_EQ(DataFolder::defaultPath(), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

TEST(DataFolder, CreatesItsRoot) {
  test::TempFolder temp;
  const DataFolder data(temp / "one" / "two");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "one" / "two"));
  EXPECT_EQ(data.root(), temp / "one" / "two");
}

TEST(DataFolder, OpeningItSweepsWhatAKilledSaveLeftBehind) {
  test::TempFolder temp;
  // A save killed between its write and its rename: the saves are read from these names
  // later, so the leftover must be gone before anything reads the folder.
  ASSERT_TRUE(writeFileAtomically(temp / ".GunSave.zarnu.tmp99999998-0", "cut short"));
  ASSERT_TRUE(writeFileAtomically(temp / "GunSave.zarnu", "kept"));
  const DataFolder data(temp.path());
  EXPECT_FALSE(std::filesystem::exists(temp / ".GunSave.zarnu.tmp99999998-0"));
  EXPECT_EQ(readWholeFile(data.file("GunSave.zarnu")), "kept");
}

TEST(DataFolder, FileNamesStayInsideTheRoot) {
  test::TempFolder temp;
  const DataFolder data(temp.path());
  struct Case {
    // A std::string, since one name holds a NUL byte; its length 9 is given outright, as a plain
    // literal would end at the NUL.
    std::string name;
    std::filesystem::path expected;
    bool refused;
  };
  const Case cases[] = {
      {"/GunSave.zarnu", "GunSave.zarnu", false},
      {"prefs.json", "prefs.json", false},
      {"saves/slot1.dat", "saves/slot1.dat", false},
      {"saves/../slot2.dat", "slot2.dat", false},  // stays inside, so it is fine
      {"存档.dat", "存档.dat", false},
      {"../outside.txt", "outside.txt", true},
      {"/../../etc/passwd", "passwd", true},
      {"a/../../b.txt", "b.txt", true},
      {"//etc/shadow", "shadow", true},  // still absolute after one '/' is stripped
      {"..", "unnamed", true},
      {"", "unnamed", true},
      {std::string("evil\0name", 9), "evilname", true},
  };
  for (const Case& c : cases) {
    test::LogCapture capture;
    // A refused name is cut to its last part inside the root: /../../etc/passwd becomes passwd,
    // and .. or an empty name becomes unnamed.
    EXPECT_EQ(data.file(c.name), temp.path() / c.expected) << "name '" << c.name << "'";
    EXPECT_EQ(capture.count("warn", "refused"), c.refused ? 1 : 0) << "name '" << c.name << "'\n"
                                                                   << capture.all();
  }
}

}  // namespace
}  // namespace gx
