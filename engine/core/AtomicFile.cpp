#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace gx {

namespace {

std::atomic<unsigned> tempCounter{0};

std::string errnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The rename itself lives in the folder's entry table; without this sync a power cut can
// bring back the old name even though the data made it to disk.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool processAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

int removeStaleTemporaryFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // Our temporary names: ".NAME.tmpPID-N".
    const std::string name = entry.path().filename().string();
    const auto tmp = name.rfind(".tmp");
    const auto dash = name.rfind('-');
    if (name.size() < 2 || name[0] != '.' || tmp == std::string::npos || tmp == 0 || dash == std::string::npos ||
        dash < tmp)
      continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + tmp + 4, &end, 10);
    if (end != name.c_str() + dash || end == name.c_str() + tmp + 4) continue;
    // Another copy of the game writing into the same folder right now keeps its file.
    if (processAlive(pid) && pid != static_cast<long>(::getpid())) continue;
    std::error_code gone;
    if (entry.is_regular_file(gone) && std::filesystem::remove(entry.path(), gone)) ++removed;
  }
  return removed;
}

bool writeFileAtomically(const std::filesystem::path& given, std::string_view bytes,
                         std::string* error) {
  // A player who keeps the file elsewhere behind a symlink keeps it there: the new bytes
  // replace the file the link points to, not the link.
  std::filesystem::path path = given;
  for (int hops = 0; hops < 8; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) break;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  if (path.empty() || !path.has_filename()) {
    setError(error, fmt::format("cannot write '{}': not a file name", path.string()));
    return false;
  }
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      setError(error, fmt::format("cannot create folder {}: {}", folder.string(), ec.message()));
      return false;
    }
  }

  // Our own unique name with O_EXCL rather than mkstemp, so the new file gets the usual
  // permissions (0666 less the umask) instead of mkstemp's owner-only 0600.
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / fmt::format(".{}.tmp{}-{}", path.filename().string(),
                                static_cast<long>(::getpid()), tempCounter.fetch_add(1));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    setError(error, fmt::format("cannot create a temporary file beside {}: {}", path.string(),
                                errnoText(errno)));
    return false;
  }

  const auto fail = [&](std::string_view what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    setError(error, fmt::format("cannot write {}: {} ({})", path.string(), what, errnoText(err)));
    return false;
  };

  if (!writeAll(fd, bytes)) return fail("write failed", errno);
  if (::fsync(fd) != 0) return fail("sync failed", errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("close failed", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename failed", errno);
  syncFolder(folder);
  return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  // Non-blocking, so that a named pipe in the file's place cannot hold the start until
  // someone writes to it; for a regular file the flag changes nothing.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace gx
