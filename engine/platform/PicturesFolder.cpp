/*
 * Finds the pictures folder by asking a helper program, with a folder under home as the fallback.
 * resolve calls askHelper, which spawns the program, reads its output through a pipe and waits for
 * it to exit, so the caller is held up that long. Either candidate must then pass usableFolder,
 * which creates it if needed.
 */
#include "engine/platform/PicturesFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

extern char** environ;

namespace gx {

namespace {

constexpr size_t kMaxAnswer = 4096;

bool plainPath(const std::string& text) {
  // Bytes from 0x80 up pass, so UTF-8 folder names are kept.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return !text.empty();
}

std::optional<std::filesystem::path> usableFolder(const std::filesystem::path& folder) {
  if (!folder.is_absolute()) return std::nullopt;
  // Whole parts are compared: "/a/../b" is refused, "/a/b..c" is not.
  for (const auto& part : folder)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // This check alone decides, so an existing folder and one just made count alike.
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  return folder.lexically_normal();
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder::askHelper(const std::string& program) {
  int out[2];
  // Both pipe ends close by themselves in the helper; the copy dup2 puts on its stdout does not
  // carry the flag and stays open.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string name = program, key = "PICTURES";
  std::array<char*, 3> argv{name.data(), key.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  // The parent's own write end is closed right after this, or the read loop would never see the
  // end of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string answer;
  if (spawned == 0) {
    std::array<char, 512> chunk;
    ssize_t n = 0;
    // Read to the end so the helper never blocks on a full pipe, but keep only a path's worth.
    while ((n = ::read(out[0], chunk.data(), chunk.size())) > 0)
      if (answer.size() < kMaxAnswer) answer.append(chunk.data(), static_cast<size_t>(n));
  }
  ::close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // An answer that reached the cap may have been cut short, and a cut path could name another
  // folder.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.size() >= kMaxAnswer) return std::nullopt;
  const size_t end = answer.find('\n');
  if (end != std::string::npos) answer.resize(end);
  if (!plainPath(answer) || answer.front() != '/') return std::nullopt;
  return std::filesystem::path(answer);
}

PicturesFolder::Sources PicturesFolder::fromEnvironment() {
  Sources s;
  if (const char* home = std::getenv("HOME"); home && *home) s.home = home;
  return s;
}

std::optional<std::filesystem::path> PicturesFolder::resolve(const Sources& sources) {
  if (auto hint = askHelper(sources.program)) {
    const bool isHome = !sources.home.empty() && hint->lexically_normal() == sources.home.lexically_normal();
    if (!isHome) {
      if (auto folder = usableFolder(*hint)) return folder;
      Log::warn(fmt::format("pictures folder: \"{}\" from {} is not usable; trying ~/Pictures", hint->string(),
                            sources.program));
    }
  }
  if (sources.home.empty()) return std::nullopt;
  return usableFolder(sources.home / "Pictures");
}

}  // namespace gx
