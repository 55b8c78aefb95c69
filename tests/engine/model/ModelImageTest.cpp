/*
 * Checks how a model's pictures are found, measured and rejected, and how faults in a painting
 * recipe are reported. A recipe becomes GLB bytes, an optional edit changes the JSON inside them,
 * and parseModel reads the result, so a case differs from a sound file in just the edited part.
 * Pictures on disk go into a temporary folder that is then passed to parseModel as the model's
 * folder. Sound pictures come from models::paintPicture, broken ones are put together by hand, and
 * the error tests look for a fragment of the message.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "GlbFixture.h"
#include "engine/model/Model.h"
#include "support/TempDir.h"
#include "tools/make-models/Picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An 8 x 4 picture: dark blue with a red 3 x 2 block at (2, 1).
const json kPainting = json::parse(R"({"size": [8, 4], "fill": "#102030",
  "rects": [{"at": [2, 1], "size": [3, 2], "color": "#ff0000"}]})");

// Builds one node with two boxes, the first in a plain white material and the second in the
// painted one, then lets edit change the JSON. The tests rely on the materials coming out in the
// order Paint, Side when they look at indices 0 and 1, and on the painting being image 0.
std::string texturedGlb(const std::function<void(json&)>& edit = {}) {
  const auto recipes = models::Recipes::parse(
      R"({"materials": {"Paint": "#ffffff", "Side": {"color": "#ffffff", "texture": )" +
      kPainting.dump() + R"(}}, "models": {"m": {"nodes": [{"name": "Body", "parts": [
        {"shape": "box", "material": "Paint"}, {"shape": "box", "at": [1, 0, 0],
         "material": "Side"}]}]}}})");
  return modeltest::withJson(models::glbBytes(recipes.build("m"), "m"), edit);
}

// Turns each three bytes into four characters of six bits; a short last group is filled up with
// zero bits and marked with '='. In "hello" the last group is "lo": n is 2, v is 0x6c6f00 and the
// output is "bG8=".
std::string base64(const std::string& bytes) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    // The cast to uint8_t matters where char is signed: a byte such as 0x89, the first of a PNG,
    // would otherwise be sign-extended and overwrite the higher bits of v.
    for (size_t k = 0; k < 3; ++k)
      v = (v << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
    out += abc[(v >> 18) & 63];
    out += abc[(v >> 12) & 63];
    out += n > 1 ? abc[(v >> 6) & 63] : '=';
    out += n > 2 ? abc[v & 63] : '=';
  }
  return out;
}

// A PNG header claiming a picture of w x h pixels, with no pixels after it.
std::string pngHeader(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  // The chunk length 13 counts four bytes of width, four of height and five more.
  s += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers highest byte first: 5000 is 0x1388 and becomes 00 00 13 88.
  for (const uint32_t v : {w, h})
    for (int i = 3; i >= 0; --i)
      s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  // The last four zero bytes stand where the chunk's checksum goes and are not computed, so the
  // tests for huge pictures need the size to be reported before any checksum complaint.
  s += std::string("\x08\x02\x00\x00\x00\0\0\0\0", 9);
  return s;
}

// The material "Side" draws the picture the file carries: the model keeps it encoded with the
// size its header gives, and its pixels are the recipe's painting.
TEST(ModelImages, AMaterialsOwnPictureTravelsInsideTheFile) {
  const engine::Model m = engine::parseModel(texturedGlb(), "m.glb", fs::temp_directory_path());
  ASSERT_EQ(m.materials.size(), 2u);
  // -1 means the material has no picture in the images list.
  EXPECT_EQ(m.materials[0].image, -1);
  ASSERT_EQ(m.materials[1].image, 0);
  ASSERT_EQ(m.images.size(), 1u);
  EXPECT_EQ(m.images[0].width, 8);
  EXPECT_EQ(m.images[0].height, 4);
  int w = 0, h = 0, n = 0;
  // The final 3 asks for RGB whatever the file holds, so a pixel is three bytes apart from the
  // next and n is not needed for the stride.
  stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(m.images[0].encoded.data()),
                                      static_cast<int>(m.images[0].encoded.size()), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  const auto at = [&](int x, int y) {
    const stbi_uc* p = px + (y * w + x) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The block starts at (2, 1) and is 3 x 2, so it covers x 2 to 4 and y 1 to 2. (4, 2) is its
  // last pixel, while (5, 1) and (4, 3) lie just outside it.
  EXPECT_EQ(at(0, 0), (std::array<int, 3>{0x10, 0x20, 0x30}));
  EXPECT_EQ(at(2, 1), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(at(4, 2), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(at(5, 1), (std::array<int, 3>{0x10, 0x20, 0x30}));
  EXPECT_EQ(at(4, 3), (std::array<int, 3>{0x10, 0x20, 0x30}));
  stbi_image_free(px);
}

// A .gltf's picture may be a file beside it or a data URI; a uri with no file beside it names
// one of the renderer's own textures by its stem, as before.
TEST(ModelImages, PicturesBesideAGltfOrInADataUri) {
  testing_support::TempDir dir;
  std::ofstream(dir / "side.png", std::ios::binary) << models::paintPicture(kPainting, "p");
  std::ofstream(dir / "side view.png", std::ios::binary) << models::paintPicture(kPainting, "p");
  const auto withUri = [&](const std::string& uri) {
    return engine::parseModel(texturedGlb([&](json& d) {
                                // The whole image entry is replaced, so its reference to a buffer
                                // view goes too and the uri is the one source left. The bytes are
                                // still a GLB, although the name passed is m.gltf.
                                d["images"][0] = {{"uri", uri}};
                              }),
                              "m.gltf", dir.path());
  };
  // The second uri has to be percent-decoded to match the file "side view.png" written above.
  for (const std::string& uri :
       {std::string("side.png"), std::string("side%20view.png"),
        "data:image/png;base64," + base64(models::paintPicture(kPainting, "p"))}) {
    const engine::Model m = withUri(uri);
    ASSERT_EQ(m.images.size(), 1u) << uri;
    EXPECT_EQ(m.images[0].width, 8) << uri;
    EXPECT_EQ(m.materials[1].image, 0) << uri;
  }
  const engine::Model named = withUri("road.png");
  EXPECT_TRUE(named.images.empty());
  EXPECT_EQ(named.materials[1].image, -1);
  EXPECT_EQ(named.materials[1].texture, "road");
}

// A picture that is broken, too big or out of reach is a content error naming the file and the
// image, found from its header alone.
TEST(ModelImages, BrokenOrHugePicturesAreErrorsNamingTheFileAndImage) {
  testing_support::TempDir dir;
  std::ofstream(dir / "huge.png", std::ios::binary) << pngHeader(5000, 64);
  std::ofstream(dir / "cut.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
  std::ofstream(dir / "text.png", std::ios::binary) << "hello";
  // The problem is a fragment to look for in the message. An empty one is found in any text, so
  // that case checks just the error type and the file name.
  const struct {
    const char* name;
    std::function<void(json&)> edit;
    const char* problem;
  } cases[] = {
      {"past its buffer", [](json& d) { d["bufferViews"][0]["byteLength"] = 1 << 24; },
       "image 0 reaches past the end of its buffer"},
      {"no such view", [](json& d) { d["images"][0]["bufferView"] = 99; }, ""},
      {"mesh data as picture", [](json& d) { d["images"][0]["bufferView"] = 1; },
       "image 0: not a PNG or JPEG picture"},
      {"huge",
       [](json& d) {
         // The width alone breaks the limit here; the next case does the same with the height,
         // 9000, and through a data URI.
         d["images"][0] = {{"uri", "huge.png"}};
       },
       "image 0: the picture is 5000 x 64 pixels; at most 4096 on a side"},
      {"huge in a data uri",
       [](json& d) {
         d["images"][0] = {{"uri", "data:image/png;base64," + base64(pngHeader(64, 9000))}};
       },
       "at most 4096 on a side"},
      {"cut short",
       [](json& d) {
         // The file holds the PNG signature and nothing else, so it is recognised as a PNG but has
         // no size to read.
         d["images"][0] = {{"uri", "cut.png"}};
       },
       "image 0: a broken picture"},
      {"not a picture",
       [](json& d) {
         d["images"][0] = {{"uri", "text.png"}};
       },
       "not a PNG or JPEG"},
      {"leaves the folder",
       [](json& d) {
         // No such file is created, yet the expected error is about leaving the folder. A missing
         // file inside the folder would instead be taken as a texture name.
         d["images"][0] = {{"uri", "../side.png"}};
       },
       "\"../side.png\" leaves the model's folder"},
      {"absolute",
       [](json& d) {
         d["images"][0] = {{"uri", "/etc/hostname"}};
       },
       "leaves the model's folder"},
  };
  for (const auto& c : cases) {
    try {
      engine::parseModel(texturedGlb(c.edit), "m.glb", dir.path());
      // ADD_FAILURE does not end the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const engine::ModelError& e) {
      EXPECT_EQ(e.file(), "m.glb") << c.name;
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.name << ": " << e.problem();
    }
  }
}

// The painting is checked while the recipes are parsed, even though the models list is empty and
// nothing uses material S. The message gives the path to the faulty value, down to the index of
// the rectangle, as in rects/0/color.
TEST(ModelImages, BadPaintingsNameTheirPlace) {
  const struct {
    const char* painting;
    const char* message;
  } cases[] = {
      {R"({"fill": "#000000"})", "materials/S/texture/size: missing"},
      {R"({"size": [0, 4], "fill": "#000000"})", "materials/S/texture/size: not 2 whole numbers"},
      {R"({"size": [4, 4], "fill": "red"})", "materials/S/texture/fill: not a colour"},
      {R"({"size": [4, 4], "fill": "#000000", "rects": [{"size": [1, 1]}]})",
       "materials/S/texture/rects/0/color: not a colour"},
  };
  for (const auto& c : cases) {
    try {
      models::Recipes::parse(
          std::string(R"({"materials": {"S": {"color": "#ffffff", "texture": )") + c.painting +
          R"(}}, "models": {}})");
      ADD_FAILURE() << c.painting << " painted";
    } catch (const models::RecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
