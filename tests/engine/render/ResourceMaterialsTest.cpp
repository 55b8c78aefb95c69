#include "engine/render/ResourceMaterials.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Resources.h"

namespace {

class ResourceMaterialsTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Resources& resources = engine.service<engine::Resources>();
  engine::ResourceMaterials materials{resources};
};

TEST_F(ResourceMaterialsTest, ReadsTintOffsetAndTextureFromTheSharedMaterial) {
  auto arrows = resources.addMaterial("RouteArrows");
  EXPECT_EQ(materials.find("RouteArrows")->tint, engine::Color{});  // plain until set
  arrows->setColor("_BaseColor", {0, 1, 0, 1});
  EXPECT_EQ(materials.find("RouteArrows")->tint, (engine::Color{0, 1, 0, 1}));
  arrows->setColor("_Tint", {1, 0, 0, 1});  // the tint wins over the base colour
  arrows->setTextureOffset("_MainTex", {0.25f, 0});
  arrows->setMainTexture(resources.addTexture(std::make_shared<engine::Texture>("arrows", 64, 64)));
  auto look = materials.find("RouteArrows");
  ASSERT_TRUE(look);
  EXPECT_EQ(look->tint, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(look->textureOffset, (engine::Vec2{0.25f, 0}));
  EXPECT_EQ(look->texture, "arrows");
  // The route's crawl moves "_BaseMap"; once moved it is the one shown.
  arrows->setTextureOffset("_BaseMap", {-3.5f, 0});
  EXPECT_EQ(materials.find("RouteArrows")->textureOffset, (engine::Vec2{-3.5f, 0}));
  // A material that names the offset it shows keeps to it.
  arrows->setShownOffset("_MainTex");
  EXPECT_EQ(materials.find("RouteArrows")->textureOffset, (engine::Vec2{0.25f, 0}));
}

TEST_F(ResourceMaterialsTest, UnknownNamesHaveNoLook) {
  EXPECT_FALSE(materials.find("Nothing"));
}

}  // namespace
