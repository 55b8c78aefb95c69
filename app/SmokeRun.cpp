/*
 * Advances the engine by the given frames, then reports its clock and active scene; a run that
 * returns gives 0.
 */
#include "app/SmokeRun.h"

namespace app {

int runSmoke(engine::Engine& engine, int frames, std::ostream& out) {
  engine.runFrames(frames);
  out << "route62: ran " << engine.clock().frameCount() << " frames headless ("
      << engine.clock().gameTime() << " s of game time); scene " << engine.scenes().activeNumber()
      << " (" << engine.scenes().activeName() << ")\n";
  return 0;
}

}  // namespace app
