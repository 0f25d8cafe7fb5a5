/*
 * Checks a picture by its first bytes and copies it into a folder under a free name.
 * checkedExtension gives the extension for copyUnique to put on the new name. copyUnique reads the
 * whole source, claims a name by creating the file, writes through that descriptor, and removes
 * the file again if writing fails.
 */
#include "engine/platform/PictureShare.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace gx {

namespace {

constexpr int kMaxTries = 1000;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return s;
}

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  // One write may take only part of the data: if 4096 of 10000 bytes go through, the next starts
  // at byte 4096. A signal before any byte is written just means another try.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  // Errors that show up only when the data reaches the disk count as failure too.
  return ::fsync(fd) == 0;
}

}  // namespace

std::optional<std::string> PictureShare::checkedExtension(const std::filesystem::path& file) {
  const std::string ext = lower(file.extension().string());
  std::ifstream in(file, std::ios::binary);
  unsigned char head[8] = {};
  in.read(reinterpret_cast<char*>(head), sizeof(head));
  const auto got = in.gcount();
  const bool jpeg = got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
  const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const bool isPng = got == 8 && std::equal(head, head + 8, png);
  // Both spellings come back as ".jpg", so "Photo.JPEG" is copied under a ".jpg" name.
  if ((ext == ".jpg" || ext == ".jpeg") && jpeg) return ".jpg";
  if (ext == ".png" && isPng) return ".png";
  return std::nullopt;
}

std::optional<std::filesystem::path> PictureShare::copyUnique(const std::filesystem::path& file,
                                                              const std::filesystem::path& folder,
                                                              const std::string& extension) {
  const std::string bytes = readAll(file);
  // An unreadable source looks the same as an empty one here, and neither leaves a file behind.
  if (bytes.empty()) return std::nullopt;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  // Pictures shared within one second get the same stamp, so the number tells them apart.
  for (int n = 1; n <= kMaxTries; ++n) {
    const std::string name = n == 1 ? fmt::format("Gravlox-{}{}", stamp, extension)
                                    : fmt::format("Gravlox-{}-{}{}", stamp, n, extension);
    const std::filesystem::path to = folder / name;
    // Exclusive: a picture already there is never written over, by us or anyone.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      // Only a taken name is worth another number; other errors would most likely repeat on every
      // try.
      if (errno == EEXIST) continue;
      Log::warn(fmt::format("share picture: cannot write in {}", folder.string()));
      return std::nullopt;
    }
    const bool ok = writeAll(fd, bytes);
    ::close(fd);
    if (ok) return to;
    std::error_code ec;
    std::filesystem::remove(to, ec);
    Log::warn(fmt::format("share picture: writing {} failed", to.string()));
    return std::nullopt;
  }
  Log::warn(fmt::format("share picture: no free name left in {}", folder.string()));
  return std::nullopt;
}

}  // namespace gx
