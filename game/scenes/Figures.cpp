/*
 * Builds passenger figures and the coin effect, mostly through closures that make a new object
 * under whatever parent they are given when called. A figure template has dressFigure add the
 * model and limbs, sets the swing values on the WalkCycle it returns, then adds body, collider,
 * animation and mover. Both kinds of template hold a reference to the gameplay content, so that
 * content must outlive them.
 */
#include "game/scenes/Figures.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/WalkCycle.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/model/Model.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::WalkCycle& dressFigure(engine::SceneObject& o, const std::string& file, float height,
                               engine::Color color) {
  const auto model = engine::loadModel(file);
  // Scales by the model's upper bound, so the height counts from the model's origin: a bound of 2
  // with a height of 1.8 gives 0.9. A bound of zero or below keeps scale 1.
  const float top = model->boundsMax().y;
  const float scale = top > 0 ? height / top : 1;
  const auto part = [&](engine::SceneObject& at, const char* node) {
    auto& v = at.addComponent<engine::Visual>();
    v.shape = engine::Visual::Shape::Model;
    v.model = file;
    v.node = node;
    v.size = {scale, scale, scale};
    v.color = color;
  };
  part(o, "Body");
  auto& walk = o.addComponent<engine::WalkCycle>();
  const auto limb = [&](const char* node) -> engine::SceneObject& {
    auto& l = o.engine().createObject(node, &o);
    // The fourth column of the node's global matrix is its translation; scaling it like the mesh
    // puts the limb at its pivot. The node is dereferenced directly, so the model must have a node
    // of each limb's name.
    l.transform().setLocalPosition(engine::Vec3(model->node(node)->global[3]) * scale);
    part(l, node);
    return l;
  };
  walk.legLeft = limb("LegL");
  walk.legRight = limb("LegR");
  walk.armLeft = limb("ArmL");
  walk.armRight = limb("ArmR");
  return walk;
}

std::vector<ObjectTemplate> figureTemplates(const GameplayContent& g,
                                            const std::vector<FigureContent>& figures) {
  std::vector<ObjectTemplate> out;
  // Each closure copies its own figure entry, so the list passed in may go away once this returns.
  for (const FigureContent& f : figures)
    out.push_back([&g, f](engine::SceneObject& parent) -> engine::SceneObject& {
      auto& o = parent.engine().createObject(f.name, &parent);
      o.setTag("Passenger");
      o.setLayer(g.passengerLayer);
      auto& walk = dressFigure(o, f.model, f.height, f.color);
      walk.stride = g.walkStride;
      walk.legSwing = g.legSwing;
      walk.armSwing = g.armSwing;
      // A body of its own keeps the figure out of the bus's body once seated, so the bus's
      // counting triggers still meet it on the way out.
      o.addComponent<engine::RigidBody>(1.0f, true);
      auto& box = o.addComponent<engine::BoxCollider>(g.passengerCollider);
      // Lifts the box by half its height so it stands on the figure's origin instead of being
      // centred there.
      box.setCenter({0, g.passengerCollider.y / 2, 0});
      auto& anim = o.addComponent<engine::AnimationController>();
      anim.addState("Idle");
      anim.addState("Walk");
      anim.addState("Sit", g.sitDownLength, "Seated");
      anim.addState("Seated");
      anim.setDefaultState("Idle");
      anim.onTrigger("walk", "Walk");
      anim.onTrigger("sit", "Sit");
      auto& mover = o.addComponent<engine::WaypointMover>();
      mover.speed = g.walkSpeed;
      // Boarding passengers walk from where they wait to the door rather than appearing there
      // all at once.
      mover.moveToPathStart = true;
      mover.setEnabled(false);
      return o;
    });
  return out;
}

ObjectTemplate coinTemplate(const GameplayContent& g) {
  return [&g](engine::SceneObject& parent) -> engine::SceneObject& {
    engine::Engine& e = parent.engine();
    auto& o = e.createObject("PassengerCoin", &parent);
    o.addComponent<engine::RectTransform>().sizeDelta = {g.coinEffectSize * 100,
                                                         g.coinEffectSize * 100};
    o.addComponent<engine::Image>().color = g.coinEffectColor;
    auto& fx = o.addComponent<engine::ParticleEffect>();
    fx.duration = g.coinEffectDuration;
    fx.playOnEnable = true;
    e.destroyAfter(o, g.coinEffectDuration);
    return o;
  };
}

}  // namespace game
