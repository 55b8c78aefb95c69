#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct z_stream_s;

namespace engine {

// Writes an 8-bit RGBA PNG a row at a time, so a picture is never held filtered or compressed
// whole: a screenshot costs zlib's state and two rows on top of its pixels. Each row takes the
// filter that leaves the smallest sum of residues, the usual choice of PNG encoders.
class PngWriter {
 public:
  PngWriter(std::ostream& out, int width, int height);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // False once the stream or the compressor failed; later calls do nothing.
  bool ok() const { return ok_; }
  // The next row, from the top: width * 4 bytes.
  void row(const uint8_t* rgba);
  // Ends the picture; false when anything failed or rows are missing.
  bool finish();

 private:
  void chunk(const char* type, const uint8_t* data, size_t size);
  void compress(const uint8_t* data, size_t size, bool last);

  std::ostream& out_;
  size_t stride_;
  int rowsLeft_;
  bool ok_ = true;
  std::vector<uint8_t> previous_;  // the row above, unfiltered (zeros above the first)
  std::vector<uint8_t> trial_;     // one filtered row, its filter byte first
  std::vector<uint8_t> best_;
  std::vector<uint8_t> output_;  // compressed bytes waiting for their chunk
  std::unique_ptr<z_stream_s> zip_;
};

// Writes a PNG file of `width` x `height` whose row y (from the top, width * 4 RGBA bytes) is
// `rowAt(y)`, asked for in order; false with `error` set when it cannot be written.
bool writePngRows(const std::filesystem::path& path, int width, int height,
                  const std::function<const uint8_t*(int y)>& rowAt, std::string& error);

}  // namespace engine
