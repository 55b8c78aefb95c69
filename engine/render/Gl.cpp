/*
 * Builds shader programs, uploads textures and reads the framebuffer back, all on the GL context
 * current on the calling thread. buildProgram compiles both stages and links them, and a failure
 * at either step ends in an exception that carries the driver's log. The two upload functions
 * leave their new texture bound to GL_TEXTURE_2D and hand its name to the caller, who must delete
 * it. The pixel alignments set to 1 here stay that way for later GL calls.
 */
#include "engine/render/Gl.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"

namespace engine::gl {
namespace {

// GL's log length counts the closing NUL, so the string returned ends in a NUL byte of its own.
// With no log the length is 0: one byte is still allocated, and GL is told it may write none.
std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

GLuint compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    // Read before the shader is deleted, as the log goes with it.
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader " + std::string(name) +
                             (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log);
  }
  return shader;
}

}  // namespace

GLuint buildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  // A failed fragment stage would otherwise leak the vertex shader compiled before it.
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go when the program does, so the
  // failure path below has just the program to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    const std::string log = infoLog(program, true);
    glDeleteProgram(program);
    throw std::runtime_error("shader " + std::string(name) + " (link): " + log);
  }
  return program;
}

GLuint uploadTexture(const Bitmap& image, bool mipmaps) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // A mipmap filter on a texture without mipmaps would leave it incomplete, and its image would
  // not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

GLuint uploadCoverage(int width, int height, const uint8_t* values) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed tight: with GL's default alignment of 4, a row 5 pixels wide would be read as
  // 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, values);
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

Bitmap readFramebuffer(int width, int height) {
  Bitmap image(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // Flipped in place: a second whole picture would raise a screenshot's memory by as much.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.pixel(0, top), image.pixel(0, top) + width * 4, image.pixel(0, bottom));
  return image;
}

bool writeFramebufferPng(int width, int height, const std::filesystem::path& file,
                         std::string& error) {
  constexpr int kBandRows = 32;
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> band(stride * kBandRows);
  int bandTop = 0;  // the band's first row from the top
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return writePngRows(
      file, width, height,
      [&](int y) -> const uint8_t* {
        // Rows must be asked for in order from 0: GL is read only at the start of a band, and the
        // rows after it come out of the band kept.
        if (y % kBandRows == 0) {
          bandTop = y;
          const int rows = std::min(kBandRows, height - y);
          // GL counts rows from the bottom: this band's lowest row is height - y - rows.
          glReadPixels(0, height - y - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        }
        const int rows = std::min(kBandRows, height - bandTop);
        // The band is bottom-up. With height 70, row 40 belongs to the band that starts at row 32,
        // read from GL row 70 - 32 - 32 = 6, and sits at index 32 - 1 - 8 = 23.
        return &band[static_cast<size_t>(rows - 1 - (y - bandTop)) * stride];
      },
      error);
}

}  // namespace engine::gl
