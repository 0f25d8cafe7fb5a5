#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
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

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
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

int removeLeftoverTemporaries(const std::filesystem::path& path) {
  const std::string prefix = fmt::format(".{}.tmp", path.filename().string());
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
    std::error_code gone;
    if (std::filesystem::remove(entry.path(), gone)) ++removed;
  }
  return removed;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
