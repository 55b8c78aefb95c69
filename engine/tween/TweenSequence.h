#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline and played as a single tween (delay, loops, time
// kind and completion of its own; linear by default). The tweens put into it stop being played
// on their own; a tween that loops for ever plays once inside it. A callback runs when the
// timeline passes its time going forwards.
class TweenSequence : public Tween {
 public:
  TweenSequence();

  // After everything so far.
  TweenSequence& append(Tween& tween);
  // At the same time as the last appended or inserted tween.
  TweenSequence& join(Tween& tween);
  // At `time` seconds from the start of the sequence.
  TweenSequence& insert(double time, Tween& tween);
  TweenSequence& appendInterval(double seconds);
  TweenSequence& appendCallback(std::function<void()> fn);
  TweenSequence& insertCallback(double time, std::function<void()> fn);

 protected:
  void apply(double p, int lap) override;

 private:
  struct Item {
    double at;
    std::shared_ptr<Tween> tween;  // or a callback
    std::function<void()> callback;
  };
  double lengthOf(const Tween& t) const;
  void grow(double end);
  void rewind();

  std::vector<Item> items_;
  double end_ = 0;
  double lastStart_ = 0;
  double lastTime_ = -1;
  int lastLoop_ = 0;
};

}  // namespace engine
