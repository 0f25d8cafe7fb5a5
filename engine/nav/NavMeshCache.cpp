/*
 * Stores baked tiles as one run of raw bytes: magic, key, origin, tile width, tile count, then x,
 * z, size and data for each tile, and last a hash of all that precedes it. The fields carry no
 * tags, so write() and read() must agree on their order and types. read() checks the seal before
 * it parses anything and then compares keys, which separates a damaged file from an intact one
 * made for other input.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <fmt/format.h>

#include "engine/core/AtomicFile.h"
#include "engine/nav/NavHash.h"

namespace gx {

namespace {
constexpr char kMagic[8] = {'G', 'X', 'N', 'A', 'V', 'C', '0', '1'};
// Bumped whenever the bake itself changes, so that old caches are rebuilt.
constexpr uint32_t kBakeVersion = 1;

template <class T>
void put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool get(T& v) {
    // pos_ never passes the end, so the subtraction cannot wrap. A failed get leaves both v and
    // the position alone.
    if (bytes_.size() - pos_ < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return true;
  }
  bool get(std::vector<unsigned char>& out, size_t n) {
    // Tested before assign(), so a wrong size in the file cannot cause a huge allocation.
    if (bytes_.size() - pos_ < n) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return true;
  }
  size_t left() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};
}  // namespace

uint64_t NavMeshCache::key(const NavGeometry& geometry, const NavBuildSettings& settings) {
  NavHash h;
  h.addValue(kBakeVersion);
  // A change of Detour's tile format thus makes old caches stale.
  h.addValue(DT_NAVMESH_VERSION);
  // The arrays are hashed in stored order, so the same triangles added in another order give
  // another key and a new bake.
  h.add(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3));
  h.add(geometry.indices.data(), geometry.indices.size() * sizeof(uint32_t));
  h.add(geometry.areas.data(), geometry.areas.size() * sizeof(NavArea));
  h.add(geometry.blockers.data(), geometry.blockers.size() * sizeof(NavGeometry::Blocker));
  // Field by field: the struct's padding is not ours to hash. Threads do not change the result.
  for (float f : {settings.cellSize, settings.cellHeight, settings.agentRadius, settings.agentHeight,
                  settings.agentMaxClimb, settings.agentMaxSlope, settings.minRegionArea, settings.mergeRegionArea}) {
    h.addValue(f);
  }
  h.addValue(settings.tileSize);
  return h.value();
}

NavMeshCache::Outcome NavMeshCache::read(uint64_t key, NavTiles& out, std::string* why) const {
  std::optional<std::string> bytes = readWholeFile(file_);
  if (!bytes) return Outcome::Missing;
  auto damaged = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return Outcome::Damaged;
  };
  // The least size is 24 bytes: 8 of magic, 8 of key and 8 of seal. Without this test the
  // subtraction below could wrap.
  if (bytes->size() < sizeof kMagic + 2 * sizeof(uint64_t) || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0) {
    return damaged("not a nav mesh cache");
  }
  const size_t body = bytes->size() - sizeof(uint64_t);
  uint64_t seal = 0;
  std::memcpy(&seal, bytes->data() + body, sizeof seal);
  NavHash h;
  h.add(bytes->data(), body);
  if (h.value() != seal) return damaged("its contents do not match their checksum");

  Reader r(std::string_view(*bytes).substr(sizeof kMagic, body - sizeof kMagic));
  uint64_t storedKey = 0;
  // This cannot fail, since the size test left room for the key.
  r.get(storedKey);
  if (storedKey != key) return Outcome::Stale;
  // Filled locally and moved to out at the end, so that a damaged file leaves out untouched.
  NavTiles tiles;
  uint32_t count = 0;
  if (!r.get(tiles.origin) || !r.get(tiles.tileWidth) || !r.get(count)) return damaged("the header is cut short");
  for (uint32_t i = 0; i < count; ++i) {
    NavTiles::Tile t;
    uint32_t size = 0;
    if (!r.get(t.x) || !r.get(t.z) || !r.get(size) || !r.get(t.data, size)) {
      return damaged(fmt::format("tile {} of {} is cut short", i + 1, count));
    }
    tiles.tiles.push_back(std::move(t));
  }
  if (r.left() != 0) return damaged("there are bytes after the last tile");
  out = std::move(tiles);
  return Outcome::Loaded;
}

bool NavMeshCache::write(uint64_t key, const NavTiles& tiles, std::string* error) const {
  std::string bytes(kMagic, sizeof kMagic);
  put(bytes, key);
  put(bytes, tiles.origin);
  put(bytes, tiles.tileWidth);
  put(bytes, static_cast<uint32_t>(tiles.tiles.size()));
  for (const NavTiles::Tile& t : tiles.tiles) {
    put(bytes, t.x);
    put(bytes, t.z);
    put(bytes, static_cast<uint32_t>(t.data.size()));
    bytes.append(reinterpret_cast<const char*>(t.data.data()), t.data.size());
  }
  NavHash h;
  // One add() over the whole body, as in read(): NavHash pads each call's tail, so hashing field
  // by field would give a different seal.
  h.add(bytes);
  put(bytes, h.value());
  return writeFileAtomically(file_, bytes, error);
}

}  // namespace gx
