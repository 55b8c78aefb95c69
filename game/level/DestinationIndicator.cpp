#include "game/level/DestinationIndicator.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameplayController.h"
#include "game/shared/SceneHelpers.h"

namespace game {

void DestinationIndicator::ShowArrow() {
  if (arrow) arrow->object().setActive(true);
}

std::string DestinationIndicator::DistanceText(float metres) {
  if (metres < 1000) return std::to_string(static_cast<int64_t>(metres)) + "m";
  char text[32];
  std::snprintf(text, sizeof text, "%.2fKm", static_cast<double>(metres / 1000));
  return text;
}

void DestinationIndicator::start() {
  gc = GameplayController::instance;
  findPlayer();
}

void DestinationIndicator::findPlayer() {
  if (!gc) gc = GameplayController::instance;
  if (!gc) return;
  if (gc->busCamera) playerCam = gc->busCamera->getComponentInChildren<engine::Camera>(true);
  player = gc->bus;
}

void DestinationIndicator::step() {
  if (!player) {
    findPlayer();
    return;
  }
  engine::RectTransform* rect =
      arrow ? arrow->object().getComponent<engine::RectTransform>() : nullptr;
  engine::Camera* camera = playerCam.get();
  if (rect == nullptr || camera == nullptr) return;

  const engine::Screen& screen = engine().service<engine::Screen>();
  const engine::Vec2 size = rect->screenRect().size();
  minX = size.x / 2;
  maxX = static_cast<float>(screen.width()) - minX;
  minY = size.y / 2;
  maxY = static_cast<float>(screen.height() - screen.height() * 13 / 100) - minY;

  const engine::Vec3 p = transform().position() + engine::Vec3{offset_x, offset_y, offset_z};
  const engine::Vec3 s = camera->worldToScreenPoint(p);
  float x = s.x;
  if (glm::dot(p - camera->transform().position(), camera->forward()) < 0)
    x = s.x < static_cast<float>(screen.width() / 2) ? maxX : minX;
  // Clamped as min-then-max, so a marker wider than the screen still lands somewhere.
  placeMarker({std::min(std::max(x, minX), maxX), std::min(std::max(s.y, minY), maxY)});

  const float d = std::abs(glm::distance(player->transform().position(), transform().position()) -
                           static_cast<float>(destinationPointRadius));
  if (distanceTextInput) distanceTextInput->text = DistanceText(d);
}

void DestinationIndicator::lateStep() {
  // Pinned through the bus camera, the marker means nothing over another view (the door camera
  // at a stop, a cut-scene), so it waits hidden until the bus camera draws again. Late, so the
  // camera a stop switched to in this frame is known.
  const engine::Camera* camera = playerCam.get();
  const bool seen = camera != nullptr && engine::Camera::active() == camera;
  if (arrow) arrow->setEnabled(seen);
  if (distanceTextInput) distanceTextInput->setEnabled(seen);
}

void DestinationIndicator::placeMarker(engine::Vec2 screenPoint) {
  engine::RectTransform* rect = arrow->object().getComponent<engine::RectTransform>();
  // Moves the marker's pivot onto the point, whatever the layout above it.
  const engine::Rect now = rect->screenRect();
  const engine::Rect local = rect->rect();
  const engine::Vec2 localSize = local.size();
  if (localSize.x <= 0 || localSize.y <= 0) return;
  const engine::Vec2 scale = now.size() / localSize;
  if (scale.x == 0 || scale.y == 0) return;
  const engine::Vec2 pivotNow = now.min + now.size() * rect->pivot;
  rect->anchoredPosition += (screenPoint - pivotNow) / scale;
}

}  // namespace game
