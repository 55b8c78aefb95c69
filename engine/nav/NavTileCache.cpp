/*
 * Keeps built Detour tiles in memory and, when a directory is set, in one checksummed file per
 * mesh. A build calls begin() to load that file, find() to look up tiles and finish() to hand over
 * the finished set. begin() must come first, because it sets the mesh key and the fileCurrent_
 * flag by which finish() names the file and decides whether to write. Loading checks the checksum,
 * the mesh key and the tile headers, and takes either the whole file or none of it.
 */
#include "engine/nav/NavTileCache.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/ReadFile.h"

namespace engine {
namespace {

// Opens the file; then come the mesh key, the tile count, the tiles and a checksum, with numbers
// in the machine's own byte order.
constexpr char kMagic[8] = {'R', '6', '2', 'N', 'A', 'V', 'T', '1'};
// A tile bigger than this is no tile of ours: the file is damaged.
constexpr uint32_t kMaxTileBytes = 64u << 20;
// Nor a mesh file bigger than this (ours are a few hundred kilobytes).
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

template <class T>
void put(std::vector<unsigned char>& out, const T& v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

// Reads from a byte range, failing (and staying failed) once the range runs out.
struct Reader {
  const unsigned char* at;
  const unsigned char* end;
  bool ok = true;

  template <class T>
  T get() {
    T v{};
    // A read past the end gives zero and clears ok, so one check after several reads covers them
    // all.
    if (!ok || static_cast<size_t>(end - at) < sizeof v) {
      ok = false;
      return v;
    }
    std::memcpy(&v, at, sizeof v);
    at += sizeof v;
    return v;
  }
};

std::string hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

// Takes eight bytes a round and the rest singly, so the split matters: eight bytes added at once
// generally hash differently from two adds of four. Keys that should match must be fed in the same
// pieces.
void NavHash::add(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; size >= 8; size -= 8, p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h_ = (h_ ^ w) * 0x9e3779b97f4a7c15ull;
    h_ ^= h_ >> 29;
  }
  for (; size > 0; --size, ++p)
    h_ = (h_ ^ *p) * 0x100000001b3ull;
}

// Mixes a copy of h_, so more bytes may be added afterwards.
uint64_t NavHash::value() const {
  uint64_t h = h_;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

bool NavTileCache::tileDataSound(const unsigned char* data, size_t size, int x, int z) {
  if (size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.x != x || h.y != z)
    return false;
  const int counts[] = {h.vertCount,       h.polyCount,       h.maxLinkCount,
                        h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                        h.bvNodeCount,     h.offMeshConCount, h.offMeshBase};
  // A negative count would become a huge size_t in the sum below.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return false;
  // Detour pads its sections to four bytes: 5 becomes 8, and 8 stays 8.
  const auto a4 = [](size_t n) { return (n + 3) & ~size_t{3}; };
  const size_t expected =
      a4(sizeof(dtMeshHeader)) + a4(sizeof(float) * 3 * h.vertCount) +
      a4(sizeof(dtPoly) * h.polyCount) + a4(sizeof(dtLink) * h.maxLinkCount) +
      a4(sizeof(dtPolyDetail) * h.detailMeshCount) + a4(sizeof(float) * 3 * h.detailVertCount) +
      a4(4 * static_cast<size_t>(h.detailTriCount)) + a4(sizeof(dtBVNode) * h.bvNodeCount) +
      a4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
  return expected == size;
}

std::filesystem::path NavTileCache::file(const std::filesystem::path& dir, uint64_t meshKey) const {
  return dir / (hex(meshKey) + ".navtiles");
}

std::string NavTileCache::begin(uint64_t meshKey) {
  meshKey_ = meshKey;
  fileCurrent_ = false;
  loaded_.clear();
  std::string problem;
  if (!dir_.empty() && load(dir_, problem)) return {};
  // A damaged file of the user's is written anew even when a shipped one serves this run.
  if (!shipped_.empty() && problem.empty() && load(shipped_, problem)) return {};
  return problem;
}

bool NavTileCache::load(const std::filesystem::path& dir, std::string& problem) {
  const std::filesystem::path path = file(dir, meshKey_);
  std::string text;
  try {
    text = readFileWhole(path, kMaxFileBytes);
  } catch (const FileReadError& e) {
    if (e.missing()) return false;  // not cached yet
    problem = e.what();
    return false;
  }
  const std::vector<unsigned char> bytes(text.begin(), text.end());
  const auto bad = [&](const char* what) {
    // Tiles taken before the damage was found go as well.
    loaded_.clear();
    problem = path.string() + ": " + what;
    return false;
  };
  // A file with no tiles has 8 + 8 + 4 + 8 = 28 bytes; the subtractions below need at least the
  // last 8.
  if (bytes.size() < sizeof kMagic + 8 + 4 + 8) return bad("truncated");
  NavHash sum;
  sum.add(bytes.data(), bytes.size() - 8);
  Reader r{bytes.data(), bytes.data() + bytes.size() - 8};
  Reader tail{bytes.data() + bytes.size() - 8, bytes.data() + bytes.size()};
  if (tail.get<uint64_t>() != sum.value()) return bad("checksum mismatch");
  if (std::memcmp(r.at, kMagic, sizeof kMagic) != 0) return bad("not a tile cache of this format");
  r.at += sizeof kMagic;
  if (r.get<uint64_t>() != meshKey_) return bad("made for another mesh");
  const uint32_t count = r.get<uint32_t>();
  for (uint32_t i = 0; i < count && r.ok; ++i) {
    const uint64_t key = r.get<uint64_t>();
    const int x = r.get<int32_t>();
    const int z = r.get<int32_t>();
    const int polygons = r.get<int32_t>();
    const uint32_t size = r.get<uint32_t>();
    // The size must fit in the remaining bytes before tileDataSound and the copy read them.
    if (!r.ok || size > kMaxTileBytes || static_cast<size_t>(r.end - r.at) < size)
      return bad("truncated tile");
    if (polygons < 0 || (size > 0 && !tileDataSound(r.at, size, x, z))) return bad("damaged tile");
    loaded_[key] = Tile{std::vector<unsigned char>(r.at, r.at + size), polygons};
    r.at += size;
  }
  // Bytes left over after the last tile make the file invalid too.
  if (!r.ok || r.at != r.end) return bad("damaged");
  fileCurrent_ = true;
  return true;
}

// Looks at the newest build first. The pointer leads into one of the maps, so begin(), finish() or
// clear() may leave it dangling.
const NavTileCache::Tile* NavTileCache::find(uint64_t tileKey) const {
  for (const auto* m : {&current_, &previous_, &loaded_})
    if (auto it = m->find(tileKey); it != m->end()) return &it->second;
  return nullptr;
}

std::string NavTileCache::finish(std::vector<std::pair<uint64_t, Tile>> tiles) {
  // The first of several tiles with one key stays, so the count written below is that of current_,
  // not of the argument.
  std::unordered_map<uint64_t, Tile> built;
  for (auto& [key, tile] : tiles)
    built.emplace(key, std::move(tile));
  loaded_.clear();
  // Must come before current_ is replaced, or the last build's tiles would be lost.
  previous_ = std::move(current_);
  current_ = std::move(built);
  if (dir_.empty() || fileCurrent_) return {};

  std::vector<unsigned char> out(kMagic, kMagic + sizeof kMagic);
  put(out, meshKey_);
  put(out, static_cast<uint32_t>(current_.size()));
  for (const auto& [key, tile] : current_) {
    dtMeshHeader h{};  // an empty tile (nothing walkable) is kept as one of size 0
    // Without data the header stays zero, so 0, 0 is written as the position; load() skips the
    // position check for size 0.
    if (!tile.data.empty()) std::memcpy(&h, tile.data.data(), sizeof h);
    put(out, key);
    put(out, static_cast<int32_t>(h.x));
    put(out, static_cast<int32_t>(h.y));
    put(out, static_cast<int32_t>(tile.polygons));
    put(out, static_cast<uint32_t>(tile.data.size()));
    out.insert(out.end(), tile.data.begin(), tile.data.end());
  }
  NavHash sum;
  sum.add(out.data(), out.size());
  put(out, sum.value());

  std::error_code ec;
  // A failure shows up below, when the file cannot be opened for writing.
  std::filesystem::create_directories(dir_, ec);
  const std::filesystem::path path = file(dir_, meshKey_);
  // Written aside and renamed, so a reader never sees half a file.
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream o(partial, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!o) return partial.string() + ": cannot write";
  }
  std::filesystem::rename(partial, path, ec);
  if (ec) return path.string() + ": " + ec.message();
  fileCurrent_ = true;
  return {};
}

}  // namespace engine
