/*
 * Lets a script work an open desktop session: the script runner's frames are handed to the
 * session, and commands that need a window are added to it. The added commands and the frame
 * runner hold the session by reference, so it must outlive every use of the runner.
 */
#include "app/DesktopScript.h"

#include "app/ScriptMode.h"
#include "app/TextNumbers.h"
#include "app/script/UiCommands.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;

// Presses and releases the left button at the widget's centre, a frame apart, as a hand would:
// the desktop's hit test decides what it reaches.
ScriptOutcome click(Context& ctx, DesktopSession& desktop, const std::string& name) {
  std::string error;
  const engine::Rect rect = screenRect(ctx, name, error);
  if (!error.empty()) return ScriptOutcome::failure(error);
  // A widget can have a rectangle while it or a parent is inactive, so a rectangle alone does not
  // make it clickable.
  if (!ctx.engine.findAny(name)->activeInHierarchy())
    return ScriptOutcome::failure("'" + name + "' is hidden: there is nothing to click");
  const engine::Vec2 centre = (rect.min + rect.max) * 0.5f;
  // The right and bottom edges are excluded: in a window 1280 wide, a centre at x = 1279.5 passes
  // and one at 1280 fails.
  if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(desktop.width()) ||
      centre.y >= static_cast<float>(desktop.height()))
    return ScriptOutcome::failure("'" + name + "' is off screen, at " + formatNumber(centre.x) +
                                  " " + formatNumber(centre.y));
  desktop.pushMouseButton(centre, true);
  ctx.frame();
  desktop.pushMouseButton(centre, false);
  // The second frame lets the release be handled before the script's next command runs.
  ctx.frame();
  return ScriptOutcome::success();
}

}  // namespace

void addDesktopCommands(ScriptRunner& r, DesktopSession& desktop) {
  r.setFrameRunner([&desktop](engine::Engine&, float seconds) { desktop.frame(seconds); });
  r.addCommand("click", "click WIDGET", 1, 1,
               [&desktop](Context& ctx, const ScriptArgs& a) { return click(ctx, desktop, a[0]); });
  r.addCommand("screenshot", "screenshot FILE", 1, 1, [&desktop](Context&, const ScriptArgs& a) {
    std::string error;
    if (!desktop.saveScreenshot(a[0], error))
      return ScriptOutcome::failure("screenshot not saved: " + error);
    return ScriptOutcome::success();
  });
}

int runDesktopScript(const std::filesystem::path& file, engine::Engine& engine,
                     DesktopSession& desktop, std::ostream& out) {
  return runScriptFile(file, engine, out,
                       [&desktop](ScriptRunner& r) { addDesktopCommands(r, desktop); });
}

}  // namespace app
