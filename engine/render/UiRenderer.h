#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "engine/ui/Image.h"

namespace engine {

class Engine;
class Overlay2D;
struct Rect;
class Texture;

// Draws the interface of the running scenes through the overlay: every active, enabled Image and
// Text that has a RectTransform, in the order the pointer hits them (roots in creation order,
// then children in order; later on top), faded by their opacity groups.
// - Images: the sprite's texture (a readable texture's pixels, else the built-in texture of that
//   name, else plain) tinted by the colour; sliced and tiled images draw simple; filled ones
//   show `fillAmount` along their fill method (origins below).
// - Texts: the bundled font at `fontSize` pixels, centred in their rectangle, one line.
class UiRenderer {
 public:
  explicit UiRenderer(Overlay2D& overlay) : overlay_(&overlay) {}
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  // Call between the overlay's begin and end.
  void draw(Engine& engine);

 private:
  void drawImage(const Image& image, const Rect& r, float alpha);
  void drawFilled(const Image& image, const Rect& r, GLuint texture, Color color);
  GLuint texture(const std::shared_ptr<Texture>& t);

  struct CachedTexture {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
  };
  Overlay2D* overlay_;
  std::map<const Texture*, CachedTexture> textures_;
};

}  // namespace engine
