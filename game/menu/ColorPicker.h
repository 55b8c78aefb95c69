#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

namespace game {

// The garage's paint shop for the body (or, `isDecal`, the decals) of the bus under view: the
// colour under the pointer on the palette is previewed on the bus at once, then bought for
// `paintPrice` (stored for that bus) or put on for this run of the app by an advertisement.
class ColorPicker : public engine::Component {
 public:
  bool isDecal = false;
  engine::ObjectHandle pickerRect;
  engine::Handle<engine::Image> colorPicker;
  engine::Handle<engine::RectTransform> Rect;
  std::shared_ptr<engine::Texture> colorTexture;
  std::shared_ptr<engine::Material> mat;
  engine::Color defaultColor{}, prevColor{}, newColor{0, 0, 0, 0};
  engine::Handle<engine::Button> rewardedPaintButton, paintButton;
  int paintPrice = 0;
  engine::ObjectHandle notEnoughCashText, changeColorText;
  engine::ObjectHandle cam;
  float startPos = 0, exitPos = 0;  // camera x, from the bus under view
  float cameraMoveSeconds = 0.5f;
  // The palette's image and its readable picture (the panel's own image).
  engine::Handle<engine::Image> palette;
  std::shared_ptr<engine::Texture> paletteTexture;
  // Shown again when the panel closes, however it closes (the customization's chooser).
  engine::ObjectHandle returnTo;

  void onEnable() override;
  void onDisable() override;
  void step() override;

  void Paint();
  void WatchVideoToPaint();
  void BackButtonClicked(int i);

 private:
  void pick();
  void moveCamera(float offset);
};

}  // namespace game
