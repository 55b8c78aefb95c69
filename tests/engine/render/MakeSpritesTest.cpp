/*
 * Checks that sprite recipes written as JSON paint the expected pixels, and that faulty ones are
 * refused with a message naming the spot. The first test loads the recipe file from the content
 * folder and compares encoded PNG bytes with the files beside it. The others build small recipes
 * in memory and read single pixels of the result. Rows run from the top, and index 3 of a pixel is
 * its alpha.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tools/make-sprites/SpriteRecipes.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kSprites = fs::path(R62_SOURCE_DIR) / "content" / "sprites";

// Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string, so a
// missing picture fails the comparison just as an outdated one does.
std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

sprites::Recipes recipes(json sprites) {
  return sprites::Recipes(json{{"sprites", std::move(sprites)}}, kSprites);
}

const uint8_t* at(const engine::Bitmap& b, int x, int y) {
  return b.pixel(x, y);
}

// The committed pictures are what their recipes paint today, byte for byte, every time.
TEST(MakeSprites, EveryCommittedPictureIsItsRecipeRepainted) {
  const auto all = sprites::Recipes::load(kSprites / "recipes.json");
  // Without this an empty recipe list would skip the loop and pass.
  ASSERT_FALSE(all.names().empty());
  for (const std::string& name : all.names()) {
    const std::string once = sprites::pngBytes(all.paint(name));
    EXPECT_EQ(once, sprites::pngBytes(all.paint(name))) << name << " is not the same twice";
    // Compared as a bool so that a mismatch doesn't print the raw PNG bytes of both sides.
    EXPECT_TRUE(once == fileBytes(kSprites / (name + ".png")))
        << name << ".png is stale: run tools/make-sprites (docs/sprites.md)";
  }
}

TEST(MakeSprites, ShapesFillInsideStrokeTheirEdgeAndLeaveTheRestClear) {
  const auto r = recipes({{"card",
                           {{"size", {40, 20}},
                            {"layers",
                             {{{"shape", "box"},
                               {"at", {4, 4, 36, 16}},
                               {"radius", 2},
                               {"fill", {{"top", "#ff0000"}, {"bottom", "#0000ff"}}},
                               {"stroke", 2},
                               {"strokeFill", "white"}}}}}}});
  const engine::Bitmap b = r.paint("card");
  ASSERT_EQ(b.width, 40);
  EXPECT_EQ(at(b, 1, 1)[3], 0);     // outside
  EXPECT_EQ(at(b, 20, 4)[0], 255);  // the stroke along the top edge
  EXPECT_EQ(at(b, 20, 4)[2], 255);
  // Rows 7 and 12 both lie clear of the 2-pixel stroke along y 4 and y 16, so they show the fill
  // alone.
  EXPECT_GT(at(b, 20, 7)[0], at(b, 20, 12)[0]);  // red at the top fading to blue lower down
  EXPECT_LT(at(b, 20, 7)[2], at(b, 20, 12)[2]);
  // Clear pixels take their neighbours' colour, so filtering never shows a dark fringe.
  EXPECT_EQ(at(b, 20, 2)[0], 255);
  EXPECT_EQ(at(b, 20, 2)[3], 0);
}

TEST(MakeSprites, ASpriteBuildsOnItsBaseAndFlips) {
  const json arrow = {{"size", {16, 8}},
                      {"template", true},
                      {"layers", {{{"shape", "polygon"}, {"points", {{0, 0}, {6, 4}, {0, 8}}}}}}};
  // The triangle spans x 0 to 6 and the circle x 10 to 14, so each can be sampled without the
  // other.
  const auto r =
      recipes({{"arrow", arrow},
               {"flipped", {{"size", {16, 8}}, {"base", "arrow"}, {"flip", "horizontal"}}},
               {"dotted",
                {{"size", {16, 8}},
                 {"base", "arrow"},
                 {"layers", {{{"shape", "circle"}, {"center", {12, 4}}, {"radius", 2}}}}}}});
  EXPECT_EQ(r.names(), (std::vector<std::string>{"dotted", "flipped"}));  // templates are not made
  const engine::Bitmap base = r.paint("arrow"), flipped = r.paint("flipped"),
                       dotted = r.paint("dotted");
  EXPECT_GT(at(base, 1, 4)[3], 200);
  EXPECT_EQ(at(flipped, 1, 4)[3], 0);
  // A 16-pixel row mirrors x to 15 - x, so column 1 of the base lands in column 14.
  EXPECT_EQ(at(flipped, 14, 4)[3], at(base, 1, 4)[3]);
  EXPECT_EQ(at(dotted, 1, 4)[3], at(base, 1, 4)[3]);
  EXPECT_GT(at(dotted, 12, 4)[3], 200);
}

TEST(MakeSprites, LetteringPaintsInsideItsLine) {
  // Built directly because recipes() passes no 'font' key, which a text layer needs.
  const auto r = sprites::Recipes(
      json{{"font", "../fonts/DejaVuSans.ttf"},
           {"sprites",
            {{"label",
              {{"size", {64, 32}},
               {"layers",
                {{{"shape", "text"}, {"text", "HI"}, {"center", {32, 16}}, {"height", 24}}}}}}}}},
      kSprites);
  const engine::Bitmap b = r.paint("label");
  int painted = 0, outsideLine = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (at(b, x, y)[3] > 128) {
        ++painted;
        // Height 24 centred on y 16 gives the line y 4 to 28; the columns allow 20 pixels either
        // side of x 32.
        if (y < 4 || y > 28 || x < 12 || x > 52) ++outsideLine;
      }
  // A blank picture would have nothing outside the line either, so some ink is required first.
  EXPECT_GT(painted, 60);
  EXPECT_EQ(outsideLine, 0);
}

struct BadRecipe {
  const char* name;
  json sprites;
  // Only has to occur somewhere in the message, so the loop case can leave out which sprite is
  // named.
  const char* problem;
};

TEST(MakeSprites, BadRecipesNameTheSpriteAndThePlace) {
  const BadRecipe cases[] = {
      {"Size", {{"s", {{"size", {0, 8}}}}}, "s/size: each side should be within 1 and 2048"},
      {"Shape",
       {{"s", {{"size", {8, 8}}, {"layers", {{{"shape", "blob"}}}}}}},
       "s/layers/0/shape: 'blob' is not box"},
      {"Missing",
       {{"s", {{"size", {8, 8}}, {"layers", {{{"shape", "circle"}, {"center", {4, 4}}}}}}}},
       "s/layers/0: 'radius' is missing"},
      {"Colour",
       {{"s",
         {{"size", {8, 8}},
          {"layers", {{{"shape", "box"}, {"at", {0, 0, 4, 4}}, {"fill", "#12345"}}}}}}},
       "s/layers/0/fill: '#12345' is not #rrggbb"},
      {"BaseSize",
       {{"s", {{"size", {8, 8}}, {"base", "t"}}}, {"t", {{"size", {4, 4}}}}},
       "s/base: 't' is not the sprite's size"},
      {"BaseLoop",
       {{"s", {{"size", {8, 8}}, {"base", "t"}}}, {"t", {{"size", {8, 8}}, {"base", "s"}}}},
       "build on each other in a loop"},
      {"NoText",
       {{"s", {{"size", {8, 8}}, {"layers", {{{"shape", "text"}}}}}}},
       "s/layers/0: text needs the recipes' 'font'"},
  };
  for (const BadRecipe& c : cases) {
    try {
      // Building and painting are both inside the try, so a recipe may be refused at either step.
      recipes(c.sprites).paint("s");
      ADD_FAILURE() << c.name << ": painted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

}  // namespace
