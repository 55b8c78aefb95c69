#pragma once

#include <epoxy/gl.h>

#include <string_view>

#include "engine/render/Bitmap.h"

namespace engine::gl {

// Compiles and links a program from GLSL 330 sources; throws std::runtime_error naming the
// program and carrying the driver's log when either stage fails.
GLuint buildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

// An RGBA8 texture with mipmaps and repeat wrapping.
GLuint uploadTexture(const Bitmap& image, bool mipmaps = true);

// The current viewport's colour as an image, rows from the top (flipped from GL's bottom-up).
Bitmap readFramebuffer(int width, int height);

}  // namespace engine::gl
