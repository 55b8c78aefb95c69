/*
 * Checks the local image downloader and the decoder behind it. Downloads answer through a callback
 * on a later frame, with an image or an error text, and the fixture supplies real files in a
 * temporary directory. The decoder tests call decodeImage directly with short headers, because
 * they are about refusing sizes and need neither engine nor files.
 */
#include "platform/ImageDecoding.h"
#include "platform/LocalImageDownloader.h"

#include <fstream>

#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class ImageDownloaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // A 2x1 binary PPM: red, blue.
    std::ofstream(dir / "two px.ppm", std::ios::binary)
        << "P6 2 1 255\n"
        << std::string("\xff\x00\x00\x00\x00\xff", 6);
    // The extension promises a picture that the content does not hold, so decoding has to fail on
    // the bytes.
    std::ofstream(dir / "junk.png") << "not an image";
  }
  struct Result {
    std::shared_ptr<const platform::Image> image;
    std::string error;
  };
  // Starts one download and steps one frame. The callback must not run inside download itself, and
  // it must have run before this returns because it captures the locals by reference.
  Result fetch(platform::LocalImageDownloader& d, const std::string& address) {
    Result r;
    bool done = false;
    d.download(address, [&](auto img, std::string e) {
      r = {img, e};
      done = true;
    });
    EXPECT_FALSE(done);
    frame();
    EXPECT_TRUE(done);
    return r;
  }

  // Declared before dir, since members are initialised in order and dir takes its path from here.
  testing_support::TempDir scratch{"r62-images"};
  std::filesystem::path dir = scratch.path();
};

TEST_F(ImageDownloaderTest, LocalPathsAndFileAddressesDecode) {
  platform::LocalImageDownloader d(engine());
  // The plain path holds a real space, while the file addresses need %20 decoded; an empty host
  // and localhost both mean this machine.
  for (const std::string& address : std::vector<std::string>{
           (dir / "two px.ppm").string(), "file://" + dir.string() + "/two%20px.ppm",
           "file://localhost" + dir.string() + "/two%20px.ppm"}) {
    const Result r = fetch(d, address);
    ASSERT_NE(r.image, nullptr) << address << ": " << r.error;
    EXPECT_EQ(r.image->width, 2);
    EXPECT_EQ(r.image->height, 1);
    // The file has three bytes per pixel; decoding adds an alpha of 255, so red becomes 255, 0, 0,
    // 255.
    EXPECT_EQ(r.image->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
  }
}

TEST_F(ImageDownloaderTest, OtherAddressesAndBadFilesFail) {
  platform::LocalImageDownloader d(engine());
  // In turn: a web address, a foreign host, a relative file address, an encoded zero byte, a file
  // that is no image, a missing file and a directory.
  for (const std::string& address : std::vector<std::string>{
           "https://cdn.example/icon.png", "file://otherhost/x.png", "file:relative.png",
           "file:///x%00y.png", (dir / "junk.png").string(), (dir / "absent.png").string(),
           dir.string()}) {
    const Result r = fetch(d, address);
    EXPECT_EQ(r.image, nullptr) << address;
    EXPECT_FALSE(r.error.empty()) << address;
  }
}

TEST_F(ImageDownloaderTest, CompletionOrderFollowsLatency) {
  platform::LocalImageDownloader d(engine());
  const std::string slow = (dir / "two px.ppm").string();
  // Same file under another address. Latency is kept per address text, so only the first spelling
  // is slow, and it finishes last although it was started first.
  const std::string fast = "file://" + slow;
  d.setLatency(slow, 0.5);
  std::vector<std::string> order;
  d.download(slow, [&](auto, auto) { order.push_back("slow"); });
  d.download(fast, [&](auto, auto) { order.push_back("fast"); });
  runFor(1);
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

}  // namespace

TEST(DecodeImage, APictureWithoutPixelsIsRefused) {
  // A BMP header that says 258 pixels wide and 0 high, as a fuzzer found it.
  const std::string bmp(
      "\x42\x4d\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00"
      "\x00\x00\x02\x01\x00\x00\x00\x00\x00\x00\x01\x00\x18\x00\x00\x00"
      "\x00\x00\x10\x00\x2b\x04\x00\x00\x40\x60\x00\x00\x00\x00\x13\x0b"
      "\x00\x00\x13\x0b\x00\x00\x00\x2b\x04\x00\x00\x40\x00\x00\x00",
      63);
  std::string error;
  // A zero side is reported as its own error instead of yielding an empty image.
  EXPECT_EQ(platform::decodeImage(bmp, "flat.bmp", error), nullptr);
  EXPECT_EQ(error, "Cannot decode the image at flat.bmp: the picture has no pixels");
}

TEST(DecodeImage, APictureClaimingMorePixelsThanAllowedIsRefusedUndecoded) {
  // 50 bytes of BMP that say 3866626 x 2 pixels (30 MB decoded), as a fuzzer found it.
  const std::string bmp(
      "\x42\x4d\x46\x00\x00\x00\x00\x00\x00\x00\x32\x00\x00\x00\x28\x00"
      "\x00\x00\x02\x00\x3b\x00\x02\x00\x00\x00\x01\x00\x18\x00\x00\x00"
      "\x00\x00\x3d\x3d\x3d\x3d\x3d\x13\x0b\x00\x00\x13\x0b\x00\x00\x0b"
      "\x00\x00",
      50);
  std::string error;
  // The stated size is enough to refuse: a width of 3866626 is over 4096, so no memory is set
  // aside for pixels.
  EXPECT_EQ(platform::decodeImage(bmp, "bomb.bmp", error), nullptr);
  EXPECT_EQ(error,
            "Cannot decode the image at bomb.bmp: the picture is 3866626 x 2 pixels; at most "
            "4096 on a side");
  // 29 bytes of a top-down BMP (its height stated negative) that say 29 x 16777214 (1.9 GB).
  const std::string topDown(
      "\x42\x4d\xc3\x28\xfc\x00\xf7\xfe\xff\xff\xf6\x00\x00\x00\x28\x00"
      "\x00\x00\x1d\x00\x00\x00\x02\x00\x00\xff\x01\x00\x01",
      29);
  // The sign has to be removed before the comparison; left negative, the height would count as
  // below 4096 and pass.
  EXPECT_EQ(platform::decodeImage(topDown, "tall.bmp", error), nullptr);
  EXPECT_EQ(error,
            "Cannot decode the image at tall.bmp: the picture is 29 x 16777214 pixels; at most "
            "4096 on a side");
}
