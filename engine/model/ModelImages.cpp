/*
 * Accepts or refuses the pictures a model refers to, without decoding their pixels.
 * modelImageBeside() turns a uri into a path under the model's folder, reads the file and hands
 * the bytes to checkedModelImage(), which tests size, format and dimensions in turn. Problems
 * surface as ModelError, except a missing file, which gives an empty result.
 */
#include "engine/model/ModelImages.h"

#include <stb_image.h>

#include <cctype>
#include <climits>

#include "engine/core/ReadFile.h"

namespace engine {

namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

std::string mib(size_t bytes) {
  // Rounds up, so a picture one byte over 16 MiB is reported as 17 MiB rather than as the limit
  // itself.
  return std::to_string((bytes + (size_t{1} << 20) - 1) >> 20) + " MiB";
}

// A uri's %XX escapes (Blender writes a space as %20); a broken escape stays as it is.
std::string unescaped(const std::string& uri) {
  std::string out;
  for (size_t i = 0; i < uri.size(); ++i) {
    // The cast matters because isxdigit is undefined for negative values, which a plain char above
    // 127 may have.
    const auto hex = [&](size_t at) { return std::isxdigit(static_cast<unsigned char>(uri[at])); };
    // Both digits must lie within the string: "a%20b" becomes "a b", while a trailing "%2" is
    // copied unchanged.
    if (uri[i] == '%' && i + 2 < uri.size() && hex(i + 1) && hex(i + 2)) {
      out.push_back(static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(uri[i]);
    }
  }
  return out;
}

}  // namespace

ModelImage checkedModelImage(std::string encoded, const std::string& file,
                             const std::string& what) {
  const auto fail = [&](const std::string& problem) {
    throw ModelError(file, what + ": " + problem);
  };
  // This comes first because it also keeps the size within the int that stb_image takes below.
  if (encoded.size() > kModelImageByteLimit)
    fail("the picture takes " + mib(encoded.size()) + "; at most " + mib(kModelImageByteLimit));
  // stb_image reads other formats too, so the leading bytes are what limits pictures to these two.
  if (!startsWith(encoded, "\x89PNG\r\n\x1a\n") && !startsWith(encoded, "\xff\xd8\xff"))
    fail("not a PNG or JPEG picture");
  ModelImage out;
  int channels = 0;
  // The header alone: the pixels are decoded only where they are drawn.
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                            static_cast<int>(encoded.size()), &out.width, &out.height,
                            &channels) == 0)
    fail(std::string("a broken picture (") + stbi_failure_reason() + ")");
  if (out.width <= 0 || out.height <= 0) fail("the picture has no pixels");
  if (out.width > kModelImageSideLimit || out.height > kModelImageSideLimit)
    fail("the picture is " + std::to_string(out.width) + " x " + std::to_string(out.height) +
         " pixels; at most " + std::to_string(kModelImageSideLimit) + " on a side");
  out.encoded = std::move(encoded);
  return out;
}

std::optional<ModelImage> modelImageBeside(const std::filesystem::path& baseDir,
                                           const std::string& uri, const std::string& file,
                                           const std::string& what) {
  const std::filesystem::path name(unescaped(uri));
  bool leaves = name.is_absolute() || name.has_root_name() || uri.find('\\') != std::string::npos;
  // Checked after unescaping, so "%2e%2e" counts as "..". A path such as "a/../b.png" is refused
  // as well, even though it would end up inside the folder.
  for (const auto& part : name)
    leaves = leaves || part == "..";
  if (leaves) throw ModelError(file, what + ": \"" + uri + "\" leaves the model's folder");
  try {
    return checkedModelImage(readFileWhole(baseDir / name, kModelImageByteLimit), file, what);
  } catch (const FileReadError& e) {
    // Only a missing file is left to the caller; any other read failure becomes a ModelError. One
    // thrown by checkedModelImage() passes through with its own message.
    if (e.missing()) return std::nullopt;
    throw ModelError(file, what + ": " + e.problem());
  }
}

}  // namespace engine
