#include "game/scenes/IndicatorBuilder.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/level/DestinationIndicator.h"

namespace game {

engine::SceneObject& buildDestinationIndicator(engine::Engine& e, const GuidanceContent& g,
                                               engine::SceneObject& destination) {
  auto& o = e.createObject("Indicator", &destination);
  // A top element of its own, laid out in screen pixels: the indicator moves it to the point.
  auto& marker = e.createObject("Marker", &o);
  auto& rect = marker.addComponent<engine::RectTransform>();
  rect.anchorAt({0, 0});
  rect.sizeDelta = g.markerSize;
  // Under the HUD and the panels: a marker points into the world, never over a dialog.
  rect.drawLayer = -1;
  auto& image = marker.addComponent<engine::Image>();
  auto& resources = e.service<engine::Resources>();
  image.sprite = resources.sprite(g.markerSprite) ? resources.sprite(g.markerSprite)
                                                  : resources.addSprite(g.markerSprite);
  image.color = {1, 1, 1, 1};
  image.raycastTarget = false;
  auto& label = e.createObject("Distance", &marker);
  auto& labelRect = label.addComponent<engine::RectTransform>();
  labelRect.anchorAt({0.5f, 0.5f});
  labelRect.anchoredPosition = g.labelOffset;
  labelRect.sizeDelta = {g.markerSize.x * 3, static_cast<float>(g.labelFontSize) * 1.5f};
  auto& text = label.addComponent<engine::Text>();
  text.fontSize = g.labelFontSize;
  text.color = g.labelColor;
  text.raycastTarget = false;
  marker.setActive(false);

  auto& indicator = o.addComponent<DestinationIndicator>();
  indicator.arrow = image;
  indicator.distanceTextInput = text;
  indicator.offset_x = g.markerOffset.x;
  indicator.offset_y = g.markerOffset.y;
  indicator.offset_z = g.markerOffset.z;
  indicator.destinationPointRadius = g.destinationPointRadius;
  return o;
}

}  // namespace game
