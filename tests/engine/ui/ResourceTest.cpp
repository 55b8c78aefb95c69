/*
 * Checks the resources that the interface draws with, and the counting of characters in UTF-8
 * text. Textures are tried on their own first. Then a texture, a sprite and a material go through
 * the registry by name, and an image takes its texture from the sprite.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Utf8.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;

class ResourceKinds : public testing_support::EngineTest {
 protected:
  engine::Resources& resources() { return engine().service<engine::Resources>(); }
};

// Reading and writing treat the edges differently. A read is clamped, so (-1, 5) on this 2x1
// texture gives pixel (0, 0), while a write outside is refused.
TEST_F(ResourceKinds, ReadableTexturePixelsClampAtTheEdges) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  engine::Texture palette("palette", 2, 1, {red, blue});
  EXPECT_EQ(palette.pixel(0, 0), red);
  EXPECT_EQ(palette.pixel(2, 0), blue) << "u x width may land one past the edge";
  EXPECT_EQ(palette.pixel(-1, 5), red);
  EXPECT_TRUE(palette.setPixel(0, 0, blue));
  EXPECT_EQ(palette.pixel(0, 0), blue);
  EXPECT_FALSE(palette.setPixel(2, 0, blue));

  // Made without pixel data, this texture gives no value when read and refuses writes.
  engine::Texture drawnOnly("photo", 64, 64);
  EXPECT_FALSE(drawnOnly.pixel(1, 1).has_value());
  EXPECT_FALSE(drawnOnly.setPixel(1, 1, red));
  // A 2x2 texture needs four pixels and gets one.
  EXPECT_THROW(engine::Texture("bad", 2, 2, {red}), std::invalid_argument);
}

TEST_F(ResourceKinds, RegistryByNameWithMaterialProperties) {
  auto texture = resources().addTexture(std::make_shared<engine::Texture>("arrow", 8, 8));
  auto sprite = resources().addSprite("cruiseOn", texture);
  resources().addFont("Bold");
  auto material = resources().addMaterial("Arrow");
  EXPECT_EQ(resources().sprite("cruiseOn"), sprite);
  EXPECT_EQ(resources().font("Bold")->name, "Bold");
  EXPECT_EQ(resources().sprite("missing"), nullptr);

  EXPECT_FALSE(material->hasColor("_BaseColor"));
  EXPECT_EQ(material->color("_BaseColor"), Color{}) << "white until set";
  material->setColor("_BaseColor", {0, 1, 0, 1});
  material->setTextureOffset("_BaseMap", {-2.5f, 0});
  material->setMainTexture(texture);
  // The colour was set through the pointer held here and is read through the registry, so both
  // lead to the same material.
  EXPECT_EQ(resources().material("Arrow")->color("_BaseColor"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(material->textureOffset("_BaseMap"), engine::Vec2(-2.5f, 0));
  // Offsets are kept by property name, so setting one leaves the others at zero.
  EXPECT_EQ(material->textureOffset("_MainTex"), engine::Vec2(0, 0));
  EXPECT_EQ(material->mainTexture(), texture);

  auto& image = engine().createObject("img").addComponent<engine::Image>();
  image.sprite = sprite;
  EXPECT_EQ(image.mainTexture(), texture);
  image.setFillAmount(1.5f);
  EXPECT_EQ(image.fillAmount(), 1.0f);

  auto replaced = resources().addMaterial("Arrow");
  // A pointer taken before the reload does not follow it: holders have to look the name up again.
  EXPECT_NE(replaced, material);
  EXPECT_EQ(resources().material("Arrow"), replaced) << "a reload replaces";
}

TEST(Utf8, WalksCharactersAndSurvivesDamagedText) {
  // These four characters take 1, 2, 3 and 4 bytes, so a count of bytes would give 10.
  EXPECT_EQ(engine::utf8::length("añ€😀"), 4u);
  EXPECT_EQ(engine::utf8::prefix("añ€😀", 3), "añ€");
  EXPECT_EQ(engine::utf8::prefix("ab", 5), "ab");
  const std::string damaged = "a\xC3";  // a lead byte with nothing after it
  // The broken lead byte counts as one character, so the walk still gets past it and ends.
  EXPECT_EQ(engine::utf8::length(damaged), 2u);
}

}  // namespace
