#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr size_t kChunkBytes = size_t{1} << 16;  // compressed bytes a data chunk carries
constexpr int kBytesPerPixel = 4;

void putBigEndian(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 24);
  at[1] = static_cast<uint8_t>(value >> 16);
  at[2] = static_cast<uint8_t>(value >> 8);
  at[3] = static_cast<uint8_t>(value);
}

int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Filters `row` over `above` with PNG filter `type` into `into` (filter byte first); returns the
// sum of the residues read as signed bytes.
long filterRow(int type, const uint8_t* row, const uint8_t* above, size_t stride,
               std::vector<uint8_t>& into) {
  into[0] = static_cast<uint8_t>(type);
  long cost = 0;
  for (size_t i = 0; i < stride; ++i) {
    const int a = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
    const int b = above[i];
    const int c = i >= kBytesPerPixel ? above[i - kBytesPerPixel] : 0;
    const int predicted = type == 1   ? a
                          : type == 2 ? b
                          : type == 3 ? (a + b) / 2
                          : type == 4 ? paeth(a, b, c)
                                      : 0;
    const auto residue = static_cast<uint8_t>(row[i] - predicted);
    into[i + 1] = residue;
    cost += std::abs(static_cast<int8_t>(residue));
  }
  return cost;
}

}  // namespace

PngWriter::PngWriter(std::ostream& out, int width, int height)
    : out_(out),
      stride_(static_cast<size_t>(width) * kBytesPerPixel),
      rowsLeft_(height),
      previous_(stride_, 0),
      trial_(stride_ + 1),
      best_(stride_ + 1),
      zip_(std::make_unique<z_stream_s>()) {
  out_.write("\x89PNG\r\n\x1a\n", 8);
  std::array<uint8_t, 13> header{};
  putBigEndian(&header[0], static_cast<uint32_t>(width));
  putBigEndian(&header[4], static_cast<uint32_t>(height));
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  chunk("IHDR", header.data(), header.size());
  ok_ = deflateInit(zip_.get(), Z_DEFAULT_COMPRESSION) == Z_OK && out_.good();
}

PngWriter::~PngWriter() {
  deflateEnd(zip_.get());
}

void PngWriter::row(const uint8_t* rgba) {
  if (!ok_ || rowsLeft_ <= 0) {
    ok_ = false;
    return;
  }
  long bestCost = -1;
  for (int type = 0; type <= 4; ++type) {
    const long cost = filterRow(type, rgba, previous_.data(), stride_, trial_);
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      best_.swap(trial_);
    }
  }
  previous_.assign(rgba, rgba + stride_);
  --rowsLeft_;
  compress(best_.data(), best_.size(), rowsLeft_ == 0);
}

bool PngWriter::finish() {
  if (!ok_ || rowsLeft_ != 0) return false;
  if (!output_.empty()) chunk("IDAT", output_.data(), output_.size());
  chunk("IEND", nullptr, 0);
  return ok_;
}

void PngWriter::chunk(const char* type, const uint8_t* data, size_t size) {
  std::array<uint8_t, 8> head{};
  putBigEndian(&head[0], static_cast<uint32_t>(size));
  for (int i = 0; i < 4; ++i)
    head[4 + i] = static_cast<uint8_t>(type[i]);
  uLong crc = crc32(0, head.data() + 4, 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::array<uint8_t, 4> tail{};
  putBigEndian(tail.data(), static_cast<uint32_t>(crc));
  out_.write(reinterpret_cast<const char*>(head.data()), head.size());
  if (size > 0) out_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out_.write(reinterpret_cast<const char*>(tail.data()), tail.size());
  if (!out_.good()) ok_ = false;
}

void PngWriter::compress(const uint8_t* data, size_t size, bool last) {
  zip_->next_in = const_cast<Bytef*>(data);
  zip_->avail_in = static_cast<uInt>(size);
  int status = Z_OK;
  do {
    const size_t had = output_.size();
    output_.resize(kChunkBytes);
    zip_->next_out = output_.data() + had;
    zip_->avail_out = static_cast<uInt>(kChunkBytes - had);
    status = deflate(zip_.get(), last ? Z_FINISH : Z_NO_FLUSH);
    output_.resize(kChunkBytes - zip_->avail_out);
    if (status == Z_STREAM_ERROR) {
      ok_ = false;
      return;
    }
    if (output_.size() == kChunkBytes) {
      chunk("IDAT", output_.data(), output_.size());
      output_.clear();
    }
  } while (zip_->avail_in > 0 || (last && status != Z_STREAM_END));
}

bool writePngRows(const std::filesystem::path& path, int width, int height,
                  const std::function<const uint8_t*(int y)>& rowAt, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "empty image";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    PngWriter png(out, width, height);
    for (int y = 0; y < height && png.ok(); ++y)
      png.row(rowAt(y));
    if (png.finish() && out.flush()) return true;
  }
  error = "cannot write " + path.string() + ": " + std::strerror(errno);
  return false;
}

}  // namespace engine
