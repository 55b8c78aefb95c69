#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Built navigation mesh tiles, keyed by a hash of everything their build reads (the triangles and
// obstacles over the tile, its bounds, the settings). A build takes every tile whose inputs are
// unchanged from here, so switching obstacles on rebuilds only the tiles they touch. Tiles of
// the last two builds are kept in memory; with a directory set, each mesh is also kept in a file
// named by the hash of all its tiles, so the next run of the same level builds nothing.
// A file that is truncated, damaged or of another format is ignored and written anew. Meshes
// baked when the game was built sit in a shipped directory that is only read: a mesh found there
// is neither built nor copied into the user's directory.
class NavTileCache {
 public:
  struct Tile {
    std::vector<unsigned char> data;  // Detour tile data as built; empty: nothing walkable
    int polygons = 0;
  };

  // Forgets the tiles in memory (the files stay).
  void clear() {
    current_.clear();
    previous_.clear();
    loaded_.clear();
  }
  // Empty: memory only.
  void setDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }
  const std::filesystem::path& directory() const { return dir_; }
  // Read only, looked in when the directory has no file of the mesh; empty: none.
  void setShippedDirectory(std::filesystem::path dir) { shipped_ = std::move(dir); }

  // A build starts: `meshKey` names the whole mesh; tiles of its file (if any) become findable.
  // Returns a problem with the file when one was found and ignored, else empty.
  std::string begin(uint64_t meshKey);
  const Tile* find(uint64_t tileKey) const;
  // The build is over: `tiles` (key, tile) is the mesh just built. Writes its file when any
  // tile was new to it; returns a problem writing it, else empty.
  std::string finish(std::vector<std::pair<uint64_t, Tile>> tiles);

  // True when the data is a whole Detour tile at (x, z) whose counts match its size.
  static bool tileDataSound(const unsigned char* data, size_t size, int x, int z);

 private:
  std::filesystem::path file(const std::filesystem::path& dir, uint64_t meshKey) const;
  // Takes the tiles of the mesh's file in `dir`: false when there is none; a damaged one is
  // reported in `problem`.
  bool load(const std::filesystem::path& dir, std::string& problem);

  std::filesystem::path dir_, shipped_;
  uint64_t meshKey_ = 0;
  bool fileCurrent_ = false;  // the mesh's file holds exactly its tiles
  std::unordered_map<uint64_t, Tile> current_, previous_, loaded_;
};

// 64-bit hash of bytes, fed in pieces (not for security: cache keys and file checks).
class NavHash {
 public:
  void add(const void* data, size_t size);
  template <class T>
  void add(const T& value) {
    add(&value, sizeof value);
  }
  uint64_t value() const;

 private:
  uint64_t h_ = 0x84222325cbf29ce4ull;
};

}  // namespace engine
