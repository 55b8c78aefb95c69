/*
 * Checks that navigation tiles are reused from memory, from a cache file on disk and from a
 * shipped file, and that damaged files are replaced. Every test queries a path across the same
 * yard, which triggers the build, and then reads how many tiles that build had to make. A new run
 * of the program is imitated by swapping in an empty cache object. Reuse must not alter the
 * result, so path corners are compared exactly.
 */
#include "engine/nav/NavTileCache.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavTestScene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using engine::NavMesh;
using engine::NavObstacle;
using engine::NavPath;
using engine::Vec3;

// A 120 x 40 m yard (a few tiles) with a wall across it, and a cache directory.
class NavTileCacheTest : public testing_support::EngineTest {
 protected:
  // The wall spans z -10 to 20 and so touches one edge of the yard, leaving a 10 m passage at the
  // other. A path across therefore has to bend, which makes comparing corners worthwhile.
  NavTileCacheTest() {
    nav_test::addGround(engine(), 0, 0, 120, 40);
    engine::SceneObject& wall = engine().createObject("Wall");
    wall.transform().setPosition({20, 1, 5});
    wall.addComponent<NavObstacle>(Vec3(1, 2, 30));
  }

  NavMesh& mesh() { return engine().service<NavMesh>(); }
  // A fresh run of the program: nothing in memory, the cache directory on disk.
  void newRun() {
    // The order matters: the new cache object knows no directory, so it is set after the swap.
    // Without marking the mesh dirty, the next query would use the mesh already built and not look
    // at the cache.
    mesh().tileCache() = engine::NavTileCache{};
    mesh().tileCache().setDirectory(dir_.path());
    mesh().markDirty();
  }
  // Also serves as the build trigger, so call it before reading tile or polygon counts, which
  // refer to the latest build.
  NavPath across() {
    NavPath p;
    EXPECT_TRUE(mesh().calculatePath({-50, 0, 0}, {50, 0, 0}, p));
    return p;
  }
  std::vector<std::filesystem::path> files() const {
    std::vector<std::filesystem::path> out;
    for (const auto& f : std::filesystem::directory_iterator(dir_.path()))
      out.push_back(f.path());
    return out;
  }

  testing_support::TempDir dir_{"route62-navcache"};
};

TEST_F(NavTileCacheTest, ANextRunTakesEveryTileFromTheFileAndFindsTheSamePath) {
  newRun();
  const NavPath first = across();
  const int built = mesh().rebuiltTileCount();
  EXPECT_GT(built, 1);
  // All tiles share one file, which the damage tests rely on when they take the first one.
  ASSERT_EQ(files().size(), 1u);
  const int polygons = mesh().polygonCount();

  newRun();
  const NavPath second = across();
  EXPECT_EQ(mesh().rebuiltTileCount(), 0);
  EXPECT_EQ(mesh().polygonCount(), polygons);
  EXPECT_EQ(second.corners, first.corners);
  // A cache that loads well is silent; the same words appear in the log for a damaged file.
  EXPECT_FALSE(log().mentions("Navigation mesh cache"));
}

// This test does not call newRun, so no cache directory is set here and the reuse comes from
// memory.
TEST_F(NavTileCacheTest, SwitchingAnObstacleOnRebuildsOnlyTheTilesItTouches) {
  const NavPath open = across();
  const int all = mesh().rebuiltTileCount();
  engine::SceneObject& box = engine().createObject("Box");
  box.transform().setPosition({-45, 1, 15});
  box.addComponent<NavObstacle>(Vec3(2, 2, 2));
  EXPECT_TRUE(mesh().dirty());
  across();
  EXPECT_GT(mesh().rebuiltTileCount(), 0);
  // The box is 2 m wide and near a corner of the yard, so tiles farther away keep their content
  // and are not built again.
  EXPECT_LT(mesh().rebuiltTileCount(), all);
  // Off again: the tiles of the first build are still at hand.
  box.setActive(false);
  EXPECT_EQ(across().corners, open.corners);
  EXPECT_EQ(mesh().rebuiltTileCount(), 0);
}

TEST_F(NavTileCacheTest, AShippedMeshServesAFreshRunWithoutBuildingOrCopyingIt) {
  newRun();
  const NavPath first = across();
  ASSERT_EQ(files().size(), 1u);
  const testing_support::TempDir shipped{"route62-navshipped"};
  // Moving the file, not copying it, empties the user's directory, so the next run can find the
  // tiles in the shipped one alone.
  std::filesystem::rename(files().front(), shipped / files().front().filename());

  newRun();
  // Has to follow newRun, which replaces the cache object and any directory set on it.
  mesh().tileCache().setShippedDirectory(shipped.path());
  EXPECT_EQ(across().corners, first.corners);
  EXPECT_EQ(mesh().rebuiltTileCount(), 0);
  EXPECT_TRUE(files().empty());  // the user's cache is left as it was

  // A shipped mesh of other content is no help: the run builds and keeps its own.
  engine::SceneObject& box = engine().createObject("Box");
  box.transform().setPosition({-45, 1, 15});
  box.addComponent<NavObstacle>(Vec3(2, 2, 2));
  newRun();
  mesh().tileCache().setShippedDirectory(shipped.path());
  across();
  EXPECT_GT(mesh().rebuiltTileCount(), 0);
  // The directory was empty before this run, so the one file is the run's own.
  EXPECT_EQ(files().size(), 1u);
}

enum class Damage { Truncated, FlippedByte, Empty, Garbage };

class DamagedNavCache : public NavTileCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedNavCache, IsRebuiltNeverTrustedAndWrittenAnew) {
  newRun();
  const NavPath first = across();
  const int built = mesh().rebuiltTileCount();
  ASSERT_EQ(files().size(), 1u);
  const std::filesystem::path file = files().front();
  std::vector<char> bytes;
  {
    // The inner block closes the file before it is overwritten below.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  switch (GetParam()) {
    case Damage::Truncated:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::FlippedByte:
      // Flips a single bit and keeps the size, so a check of the length alone would not notice the
      // damage.
      bytes[bytes.size() / 2] ^= 0x40;
      break;
    case Damage::Empty:
      bytes.clear();
      break;
    case Damage::Garbage:
      // Also keeps the length, but leaves no valid header or content.
      bytes.assign(bytes.size(), 'x');
      break;
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  newRun();
  EXPECT_EQ(across().corners, first.corners);
  // The whole set is built again, even for the truncated file whose first half is intact: nothing
  // is salvaged from a damaged file.
  EXPECT_EQ(mesh().rebuiltTileCount(), built);
  EXPECT_TRUE(log().mentions("Navigation mesh cache: " + file.string()));

  newRun();  // the file was written sound again
  EXPECT_EQ(across().corners, first.corners);
  EXPECT_EQ(mesh().rebuiltTileCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedNavCache,
                         ::testing::Values(Damage::Truncated, Damage::FlippedByte, Damage::Empty,
                                           Damage::Garbage));

}  // namespace
