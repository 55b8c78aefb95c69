#pragma once

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace engine {

// The picture of a top-down view kept in a texture of its own, so the map's shapes are drawn
// again only when the view moved or turned by part of a pixel, changed its size, or a few frames
// went by (moving shapes), not every frame: on software GL the map's pass cost as much as a
// fifth of the frame. Needs a current GL context.
class MapPicture {
 public:
  MapPicture() = default;
  MapPicture(const MapPicture&) = delete;
  MapPicture& operator=(const MapPicture&) = delete;
  ~MapPicture();

  // The view a picture shows: its centre (world x, z), heading (degrees), radius (metres), and
  // the disc's radius in pixels.
  struct View {
    Vec2 center{0, 0};
    float heading = 0;
    float radius = 0;
    float discRadius = 0;
  };
  // Whether the picture must be drawn again for `view`; counts the frame. `refreshFrames` is the
  // most frames a picture is kept.
  bool stale(const View& view, int refreshFrames);
  // Binds the picture's framebuffer, sized for the disc and cleared to `background`; the picture
  // now holds `view`. The caller draws into (0, 0, side(), side()) and binds back.
  void begin(const View& view, Color background = {0, 0, 0, 0});
  int side() const { return side_; }
  GLuint texture() const { return texture_; }

 private:
  void release();

  GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
  int side_ = 0;
  View drawn_{};
  bool valid_ = false;
  int age_ = 0;
};

}  // namespace engine
