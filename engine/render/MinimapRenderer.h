#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/map/MinimapModel.h"
#include "engine/render/MapPicture.h"

namespace engine {

class Minimap;
class Overlay2D;
class SceneRenderer;
struct Rect;

// Draws a Minimap live in the disc inscribed in its widget's screen rectangle: the ground, roads
// and buildings seen from straight above (the scene renderer's top-down pass, turned with the
// map's heading and covering its view radius), then the routes, then the items: their pictures,
// else a dot, the item the map follows an arrow the way it faces. Item sizes and route widths are
// minimap pixels, scaled with the widget; pinned items sit just inside the edge. Nothing is drawn
// outside the disc, so the widget's own picture (a ring frame) goes on top of it.
class MinimapRenderer {
 public:
  // The texture of a sprite's picture by name; 0 when it has none.
  using PictureTexture = std::function<GLuint(const std::string&)>;

  MinimapRenderer(SceneRenderer& scene, Overlay2D& overlay) : scene_(&scene), overlay_(&overlay) {}

  // Between the overlay's begin and end, after the scene was rendered this frame. `scale`:
  // screen pixels per minimap pixel; `alpha` fades the routes and items.
  void draw(const Minimap& minimap, const Rect& widget, float scale, float alpha,
            const PictureTexture& picture);

 private:
  // The scene seen from above, from the picture kept of it while it still shows the view.
  void drawScene(const MinimapModel& model);
  void drawRoute(const MinimapModel::Route& route, float scale, float alpha);
  void drawItem(const MinimapModel::Item& item, float scale, float alpha,
                const PictureTexture& picture);
  void fan(const std::vector<Vec2>& outline, Color color);

  SceneRenderer* scene_;
  Overlay2D* overlay_;
  MapPicture picture_;
  Vec2 centre_{0, 0};  // of the disc being drawn, screen pixels
  float radius_ = 0;
};

}  // namespace engine
