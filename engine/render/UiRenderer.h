#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/SpriteFolder.h"
#include "engine/ui/Image.h"

namespace engine {

class Engine;
class MinimapRenderer;
class Overlay2D;
struct Rect;
class Button;
class Text;
class Texture;

// Draws the interface of the running scenes through the overlay: every active, enabled Image and
// Text that has a RectTransform, in the order the pointer hits them (roots in creation order,
// then children in order; later on top), faded by their opacity groups.
// - Images: the sprite's texture (a readable texture's pixels, else the built-in texture of that
//   name); a sprite without a texture shows its picture from the resources' sprite folder
//   (SpriteFolder), else plain; all tinted by the colour. Sliced images of a picture with
//   borders keep their borders' size (at the picture's density, scaled with the element) and
//   stretch the middle; tiled images draw simple; filled ones show `fillAmount` along their fill
//   method (origins below). A button's picture takes its looks: hovered, pressed, disabled.
// - Texts: the bundled font at `fontSize` pixels times the element's scale (never below 12
//   pixels through scaling), centred in their
//   rectangle, one line; light texts get a dark drop shadow so they read on any picture.
// - Minimaps: with a minimap renderer set, an element carrying an active Minimap shows the map
//   in its rectangle, under the element's own pictures and whatever is drawn after it.
class UiRenderer {
 public:
  explicit UiRenderer(Overlay2D& overlay) : overlay_(&overlay) {}
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  // Call between the overlay's begin and end.
  void draw(Engine& engine);
  // Optional; without one minimaps show only their widget's pictures.
  void setMinimapRenderer(MinimapRenderer* minimaps) { minimaps_ = minimaps; }
  // Pictures uploaded from now on filtered trilinear; false: bilinear, cheaper on software GL
  // and as sharp where the interface is drawn near its pictures' own size.
  bool mipmaps = true;

 private:
  void drawImage(const Image& image, const Rect& r, float scale, float alpha);
  // A frame around the focused button, so keyboard and gamepad players see where Enter goes.
  void drawFocusFrame(const Button& button);
  void drawText(const Text& text, const Rect& r, float scale, float alpha);
  void drawFilled(const Image& image, const Rect& r, GLuint texture, Color color);
  void drawSliced(const SpritePicture& picture, const Rect& r, float scale, GLuint texture,
                  Color color);
  GLuint texture(const std::shared_ptr<Texture>& t);
  // The picture of a sprite by name and its texture; null and 0 when it has none.
  std::pair<const SpritePicture*, GLuint> picture(Engine& engine, const std::string& name);

  struct CachedTexture {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
  };
  Overlay2D* overlay_;
  MinimapRenderer* minimaps_ = nullptr;
  std::map<const Texture*, CachedTexture> textures_;
  std::optional<SpriteFolder> folder_;
  std::map<std::string, GLuint> pictures_;  // by sprite name, from folder_
  Engine* engine_ = nullptr;                // the one being drawn
  const Button* hovered_ = nullptr;         // the button under the pointer this frame
  const Button* focused_ = nullptr;         // the keyboard and gamepad focus this frame
  bool held_ = false;
};

}  // namespace engine
