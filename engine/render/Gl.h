#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace engine::gl {

// Compiles and links a program from GLSL 330 sources; throws std::runtime_error naming the
// program and carrying the driver's log when either stage fails.
GLuint buildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

// An RGBA8 texture with mipmaps and repeat wrapping.
GLuint uploadTexture(const Bitmap& image, bool mipmaps = true);

// A one-byte-a-pixel texture that samples as white with that coverage as alpha (a quarter of
// RGBA's memory), linear, without mipmaps, clamped at the edges.
GLuint uploadCoverage(int width, int height, const uint8_t* values);

// The current viewport's colour as an image, rows from the top (flipped from GL's bottom-up).
Bitmap readFramebuffer(int width, int height);

// The same colour straight into a PNG file, read a band of rows at a time so that no second
// whole picture is held; false with `error` set when the file cannot be written.
bool writeFramebufferPng(int width, int height, const std::filesystem::path& file,
                         std::string& error);

}  // namespace engine::gl
