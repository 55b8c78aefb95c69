/*
 * Runs the game in an SDL window: it opens the window, font and graphics settings, then builds a
 * DesktopLoop that owns the renderers and input devices. Each frame, step() reads SDL's events,
 * applies changed bindings and display settings, turns the input into actions and runs the
 * engine's frame, whose Render phase calls back into draw(); present() then swaps. runDesktop()
 * lets the loop time itself, while driveDesktop() hands it to a caller that gives each frame's
 * length. Settings reach the loop through version counters, compared with the last ones seen. GL
 * objects have to be gone before the window closes, which fixes the order of construction and
 * teardown.
 */
#include "app/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <set>
#include <stdexcept>

#include "app/PlayerControls.h"
#include "app/ShadowQuality.h"
#include "app/SkyLook.h"
#include "engine/core/DisplayRequest.h"
#include "engine/core/QuitRequest.h"
#include "engine/core/Screen.h"
#include "engine/render/AppLifecycle.h"
#include "engine/render/FrameLimiter.h"
#include "engine/render/Gl.h"
#include "engine/render/InputDevices.h"
#include "engine/render/InputMapper.h"
#include "engine/render/MinimapRenderer.h"
#include "engine/render/PointerInput.h"
#include "engine/render/ResourceMaterials.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/ControlBindings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Resources.h"
#include "engine/vehicle/ControlScheme.h"
#include "game/presentation/ControlSettings.h"

namespace app {
namespace {

constexpr int kMaxSide = 16384;
// A capture advances by this fixed time rather than the real one, so the moment it shows does not
// depend on the machine's speed: 600 frames are 10 seconds of game time.
constexpr float kScreenshotFrame = 1.0f / 60.0f;
// Longest wait for the frame before the last to be drawn; past it the loop goes on regardless.
constexpr GLuint64 kFrameWaitNanoseconds = 1000000000;
// A stick or trigger moved this far (of 32767) means the player is on the gamepad.
constexpr int kAxisInUse = 16000;

const char* vsyncName(engine::VsyncMode mode) {
  switch (mode) {
    case engine::VsyncMode::Adaptive:
      return "adaptive";
    case engine::VsyncMode::On:
      return "on";
    case engine::VsyncMode::Off:
      break;
  }
  return "off";
}

// Everything the loop owns, in the order it must be taken down (GL objects before the window).
class DesktopLoop : public DesktopSession {
 public:
  // The renderers are optionals so that they can be built in the body, once the window is in place
  // and the members they point to, such as materials_, exist.
  DesktopLoop(engine::Engine& engine, const DesktopOptions& options, std::ostream& err,
              std::unique_ptr<engine::Window> window, engine::FontAtlas font,
              const engine::RenderSettings& look)
      : engine_(engine),
        options_(options),
        err_(err),
        window_(std::move(window)),
        font_(std::move(font)),
        materials_(engine.service<engine::Resources>()),
        devices_(engine.log()),
        mapper_(currentBindings(engine)),
        pointer_(engine),
        app_(engine.service<engine::AppLifecycle>()),
        controls_(engine.service<engine::ControlBindings>()),
        display_(engine.service<engine::DisplayRequest>()) {
    // Both requests count as already met: the mapper was just built from the current bindings, and
    // the window keeps the size and mode it was opened with until the display request changes
    // again.
    bindingsSeen_ = controls_.version();
    displaySeen_ = display_.version();
    app_.pauseOnFocusLoss = options.pauseOnFocusLoss;
    renderer_.emplace();
    renderer_->setMaterials(&materials_);
    renderer_->settings = look;
    ribbons_.emplace();
    ribbons_->setMaterials(&materials_);
    ribbons_->setMipmaps(look.mipmaps);
    overlay_.emplace(font_);
    // Has to follow the overlay's construction, which takes the font while the atlas still has its
    // pixels.
    font_.dropAtlasPixels();
    ui_.emplace(*overlay_);
    ui_->mipmaps = look.mipmaps;
    minimaps_.emplace(*renderer_, *overlay_);
    ui_->setMinimapRenderer(&*minimaps_);
    // engine.frame() reaches draw() through this handler. It holds `this`, so the destructor has
    // to remove it, and the loop can be neither copied nor moved.
    renderHandler_ = engine.addPhaseHandler(engine::Phase::Render, [this] { draw(); });
    // SDL's built-in mappings, then the game's, then the player's own (later ones win).
    for (const auto& mappings : {options.contentDir / "input" / "gamecontrollerdb.txt",
                                 options.configDir / "gamecontrollerdb.txt"}) {
      std::error_code ec;
      if (std::filesystem::exists(mappings, ec)) devices_.addMappings(mappings);
    }
    // Comes after the mappings are loaded, so that controllers plugged in before the start open
    // with them in place.
    devices_.openConnected();
    resized();
  }
  DesktopLoop(const DesktopLoop&) = delete;
  DesktopLoop& operator=(const DesktopLoop&) = delete;
  ~DesktopLoop() override {
    // The fence is a GL object too, and the window is still open here, because members are
    // destroyed only after this body.
    if (inFlight_ != nullptr) glDeleteSync(inFlight_);
    engine_.removePhaseHandler(renderHandler_);
    // Users go before what they use: the interface points to the minimaps, which refer to the
    // scene renderer and the overlay. Left to the members' reverse order, minimaps_ would go
    // before ui_, and materials_ before the renderers that point to it.
    ui_.reset();
    minimaps_.reset();
    overlay_.reset();
    ribbons_.reset();
    renderer_.reset();
  }

  int run() {
    const bool capture = options_.screenshot.has_value();
    // Capped even with vsync on: some drivers (and the offscreen one) accept it and never wait.
    engine::FrameLimiter limiter(capture ? 0 : options_.maxFps);
    auto last = std::chrono::steady_clock::now();
    for (int n = 1; running_; ++n) {
      const auto now = std::chrono::steady_clock::now();
      const float seconds =
          capture ? kScreenshotFrame : std::chrono::duration<float>(now - last).count();
      last = now;
      step(seconds);
      // Saved before present(), because the back buffer's contents are undefined after a swap.
      // With `frames` at 1 the very first frame is saved and nothing is ever swapped.
      if (capture && n >= options_.frames) return saveCapture();
      present();
      // Tested after the swap, so the frame in which the game asked to quit is still shown.
      if (engine_.service<engine::QuitRequest>().requested()) running_ = false;
      limiter.wait();
    }
    return 0;
  }

  void frame(float seconds) override {
    step(seconds);
    present();
  }

  // Swaps, then waits until the frame before this one is drawn. Software GL queues frames while
  // the loop runs ahead of its rasteriser (screenshots, no vsync), each holding its commands and
  // buffers: the process grew to 300-750 MB at random. One frame in flight keeps both busy.
  void present() {
    window_->swap();
    if (inFlight_ != nullptr) {
      // The flush bit sends the fence to the GL if it is still queued; without it the wait could
      // run to its full second for a fence that was never submitted.
      glClientWaitSync(inFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
      glDeleteSync(inFlight_);
    }
    // Marks the end of this frame's commands. Presenting frame 5 waits for the fence of frame 4,
    // then leaves one that frame 6 will wait for.
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }

  bool saveScreenshot(const std::filesystem::path& file, std::string& error) override {
    // The last frame has been swapped away, so the picture has to be drawn again before it can be
    // read. While the interface is being timed, this drawing counts too.
    draw();
    return writeFrame(file, error);
  }

  void pushMouseButton(engine::Vec2 point, bool down) override {
    // Only queues the events: the pointer moves and clicks when the next step() polls them, on the
    // same path as a real mouse.
    const auto [x, y] = toWindow(point);
    const Uint32 id = SDL_GetWindowID(window_->sdl());
    SDL_Event motion{};
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = id;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    SDL_Event press{};
    press.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    press.button.windowID = id;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    press.button.clicks = 1;
    press.button.x = x;
    press.button.y = y;
    SDL_PushEvent(&press);
  }

  int width() const override { return window_->width(); }
  int height() const override { return window_->height(); }
  const engine::SceneRenderer& sceneRenderer() const override { return *renderer_; }
  void timeInterface(bool on) override { timeInterface_ = on; }
  double interfaceSeconds() const override { return interfaceSeconds_; }

 private:
  // Everything of a frame before the swap.
  void step(float seconds) {
    pollEvents();
    // Checked after the events, since a key pressed just now may have completed a remap.
    if (controls_.version() != bindingsSeen_) {
      bindingsSeen_ = controls_.version();
      mapper_.setBindings(currentBindings(engine_));
    }
    applyDisplay();
    mapper_.scheme = engine::controlScheme();  // the game's choice, which the HUD can change
    const engine::ActionState& actions = mapper_.update(withoutSwallowed(devices_.poll()), seconds);
    if (actions.wasPressed("fullscreen")) {
      engine::DisplayMode mode = display_.mode();
      // Flips what the window really is, not what was last stored. The new mode is stored first,
      // and applyDisplay() then finds it as a changed request, so the switch happens before this
      // frame is drawn.
      mode.fullscreen = !window_->fullscreen();
      game::storeDisplayMode(engine_, mode);
      applyDisplay();
    }
    if (options_.onActions) options_.onActions(actions);
    engine_.frame(seconds);
  }

  void draw() {
    const int w = window_->width(), h = window_->height();
    renderer_->render(engine_, w, h);
    // The ribbons take the fog the scene was just drawn with, so that both fade alike in the
    // distance. This needs render() to have run first.
    ribbons_->setFog(renderer_->look().fogDensity, renderer_->look().fogColor);
    ribbons_->render(engine_, w, h);
    renderer_->drawWeather(engine_, h);
    // Drains the world's drawing before the clock starts. The second finish waits for the
    // interface's own commands, which would otherwise only have been queued when the clock is
    // read.
    if (timeInterface_) glFinish();
    const auto interfaceStart = std::chrono::steady_clock::now();
    overlay_->begin(w, h);
    ui_->draw(engine_);
    if (options_.drawOverlay) options_.drawOverlay(*overlay_);
    overlay_->end();
    if (!timeInterface_) return;
    glFinish();
    // Adds up over all drawings and is not reset when timing is turned on again, so a measurement
    // is the difference between two readings.
    interfaceSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - interfaceStart).count();
  }

  void resized() { engine_.service<engine::Screen>().resize(window_->width(), window_->height()); }

  // The window the settings ask for, applied once each time they change.
  void applyDisplay() {
    // Without this test every frame would force the stored size back onto a window the player has
    // just dragged larger.
    if (display_.version() == displaySeen_) return;
    displaySeen_ = display_.version();
    const engine::DisplayMode& m = display_.mode();
    if (!m.fullscreen) {
      if (window_->fullscreen()) window_->setFullscreen(false);
      SDL_SetWindowSize(window_->sdl(), m.width, m.height);
    } else if (!window_->fullscreen()) {
      window_->setFullscreen(true);
    }
    // Compared as on or off only: a window running adaptive vsync already satisfies a request for
    // vsync and is left alone.
    if (m.vsync != (window_->vsync() != engine::VsyncMode::Off)) window_->setVsync(m.vsync);
    engine_.log().info("Display: " + std::string(m.fullscreen ? "fullscreen" : "windowed") + " " +
                       std::to_string(m.width) + "x" + std::to_string(m.height) + ", vsync " +
                       vsyncName(window_->vsync()));
    resized();
  }

  // A key or button the settings panel took for a remap drives nothing until it is let go.
  engine::RawInput withoutSwallowed(const engine::RawInput& raw) {
    // The untouched `raw` tells what is really held, and `out` is what the game sees. A key taken
    // in frame 5 and held through frame 8 is erased from `out` in those frames; in frame 9 it is
    // up, leaves the set, and its next press counts again.
    engine::RawInput out = raw;
    for (auto it = swallowedKeys_.begin(); it != swallowedKeys_.end();)
      it = raw.keys.contains(*it) ? std::next(it) : swallowedKeys_.erase(it);
    for (const SDL_Scancode k : swallowedKeys_)
      out.keys.erase(k);
    // Buttons are remembered without their pad, so one is released only when it is up on every
    // pad, and until then it is masked on all of them.
    for (auto it = swallowedButtons_.begin(); it != swallowedButtons_.end();) {
      bool down = false;
      for (const auto& pad : raw.pads)
        down = down || pad.buttons[static_cast<size_t>(*it)];
      it = down ? std::next(it) : swallowedButtons_.erase(it);
    }
    for (auto& pad : out.pads)
      for (const int b : swallowedButtons_)
        pad.buttons[static_cast<size_t>(b)] = false;
    return out;
  }

  // Pressed inputs go first to a remap the settings panel waits for, and tell which device the
  // player is using (the glyphs follow it).
  void offerToControls(const SDL_Event& e) {
    // Repeats of a held key are skipped, so one long press cannot answer two remaps in a row.
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
      const SDL_Scancode code = e.key.keysym.scancode;
      if (controls_.offer(engine::InputDevice::Keyboard, SDL_GetScancodeName(code)))
        swallowedKeys_.insert(code);
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
      const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
      if (controls_.offer(engine::InputDevice::Gamepad,
                          SDL_GameControllerGetStringForButton(button)))
        swallowedButtons_.insert(button);
    } else if (e.type == SDL_CONTROLLERAXISMOTION && std::abs(e.caxis.value) > kAxisInUse) {
      // A stick or trigger only marks the gamepad as the device in use; it is not offered to a
      // waiting remap. The threshold, about half of the full travel, keeps a drifting stick from
      // switching the glyphs.
      controls_.used(engine::InputDevice::Gamepad);
    }
  }

  void pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      if (e.type == SDL_QUIT) running_ = false;
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Once the focus is gone, the release of a held key goes to another window. Without
            // this the key would stay down here, and the car would drive on by itself.
            devices_.releaseAll();
            app_.focusLost();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            app_.focusGained();
            break;
          // SDL sends this for sizes set by the program as well as by the player, unlike
          // SDL_WINDOWEVENT_RESIZED.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized();
            break;
          default:
            break;
        }
      }
      handlePointer(e);
      handleTyping(e);
      offerToControls(e);
      devices_.handle(e);
    }
  }

  // Typed text goes to the text input on screen (the driver's name), Backspace takes it back.
  void handleTyping(const SDL_Event& e) {
    // Backspace produces no text event, so it is read from the key. Its repeats are let through,
    // and holding it erases one character after another.
    const bool erase = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE;
    if (e.type != SDL_TEXTINPUT && !erase) return;
    const auto fields = engine_.findObjectsOfType<engine::InputField>();
    if (fields.empty()) return;
    if (erase)
      fields.front()->backspace();
    else
      fields.front()->type(e.text.text);
  }

  // SDL gives window coordinates from the top-left; the game's pointer is in drawing pixels
  // from the bottom-left (they differ on high-density screens).
  std::pair<float, float> windowScale() const {
    // Starting at 1 and the max() below keep the division valid if SDL reports a size of 0. A
    // 1280x720 window drawn at 2560x1440 gives a scale of 2 both ways.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_->sdl(), &ww, &wh);
    return {static_cast<float>(window_->width()) / static_cast<float>(std::max(ww, 1)),
            static_cast<float>(window_->height()) / static_cast<float>(std::max(wh, 1))};
  }
  // With a scale of 2 and a drawing height of 1440, window point (100, 50) becomes (200, 1340).
  engine::Vec2 toScreen(int x, int y) const {
    const auto [sx, sy] = windowScale();
    return {static_cast<float>(x) * sx,
            static_cast<float>(window_->height()) - static_cast<float>(y) * sy};
  }
  // The inverse of toScreen(), rounded to whole window units: (200, 1340) goes back to (100, 50).
  std::pair<Sint32, Sint32> toWindow(engine::Vec2 p) const {
    const auto [sx, sy] = windowScale();
    return {static_cast<Sint32>(std::lround(p.x / sx)),
            static_cast<Sint32>(std::lround((static_cast<float>(window_->height()) - p.y) / sy))};
  }

  void handlePointer(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) pointer_.move(toScreen(e.motion.x, e.motion.y));
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        e.button.button == SDL_BUTTON_LEFT) {
      // The click carries its own position, so the pointer is moved there first and the press
      // lands on the right spot even if no motion event came before it.
      pointer_.move(toScreen(e.button.x, e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        pointer_.press();
      else
        pointer_.release();
    }
  }

  int saveCapture() {
    std::string error;
    if (!writeFrame(*options_.screenshot, error)) {
      err_ << "route62: screenshot not saved: " << error << "\n";
      return kDesktopFailedExit;
    }
    return 0;
  }

  // Saves what is drawn in the back buffer, before the swap.
  bool writeFrame(const std::filesystem::path& file, std::string& error) {
    if (!engine::gl::writeFramebufferPng(window_->width(), window_->height(), file, error))
      return false;
    engine_.log().info("Screenshot saved: " + file.string());
    return true;
  }

  engine::Engine& engine_;
  // Kept by reference, so the caller's options have to outlive the loop.
  const DesktopOptions& options_;
  std::ostream& err_;
  std::unique_ptr<engine::Window> window_;
  engine::FontAtlas font_;
  std::optional<engine::SceneRenderer> renderer_;
  GLsync inFlight_ = nullptr;  // the last presented frame's fence
  std::optional<engine::RibbonRenderer> ribbons_;
  std::optional<engine::Overlay2D> overlay_;
  std::optional<engine::UiRenderer> ui_;
  std::optional<engine::MinimapRenderer> minimaps_;
  engine::ResourceMaterials materials_;
  engine::InputDevices devices_;
  engine::InputMapper mapper_;
  engine::PointerInput pointer_;
  engine::AppLifecycle& app_;
  engine::ControlBindings& controls_;
  engine::DisplayRequest& display_;
  uint64_t bindingsSeen_ = 0, displaySeen_ = 0;
  std::set<SDL_Scancode> swallowedKeys_;
  std::set<int> swallowedButtons_;
  engine::Engine::PhaseHandlerId renderHandler_ = 0;
  bool running_ = true;
  bool timeInterface_ = false;
  double interfaceSeconds_ = 0;
};

}  // namespace

std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto side = [](std::string_view s) -> std::optional<int> {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that is not a digit, so the end is compared too:
    // "1280x720p" reads 720, stops at the 'p' and is refused. "-5" does parse, and fails the lower
    // limit.
    if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > kMaxSide)
      return std::nullopt;
    return v;
  };
  const auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

namespace {

// The game's icon on the window (the task bar, the window switcher); a missing picture leaves
// the system's default.
void setWindowIcon(engine::Window& window, const std::filesystem::path& picture) {
  auto icon = engine::readPng(picture);
  if (!icon) return;
  // The surface borrows the pixels instead of copying them, so `icon` has to live until it is
  // freed. A row is width * 4 bytes: 256 for a picture 64 wide. SDL copies the icon when it is
  // set, so the surface can go right after.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window.sdl(), surface);
  SDL_FreeSurface(surface);
}

// Opens the window and everything the loop needs, then hands the loop to `use`.
int withDesktop(engine::Engine& engine, const DesktopOptions& options, std::ostream& err,
                const std::function<int(DesktopLoop&)>& use) {
  // A run set up by app::setUpGame has the player's bindings already.
  if (engine.findService<engine::ControlBindings>() == nullptr &&
      !installPlayerControls(engine, options.contentDir, options.configDir / "bindings.json", err))
    return kDesktopFailedExit;
  // The font is loaded before the window opens, so a missing font ends the run without a window
  // flashing up.
  std::string error;
  auto font = engine::FontAtlas::load(options.contentDir / "fonts" / "DejaVuSans.ttf", error);
  if (!font) {
    err << "route62: " << error << "\n";
    return kDesktopFailedExit;
  }

  auto window = engine::Window::open(options.window, error);
  if (!window) {
    err << "route62: " << error << "\n";
    // A code of its own, so a caller can tell a machine without a usable display from broken
    // content.
    return kNoDisplayExit;
  }
  engine.log().info("Renderer: " + window->rendererName() + ", vsync " +
                    vsyncName(window->vsync()));
  GraphicsChoice graphics;
  engine::RenderSettings look;
  // Has to wait for the window, since the default shadow quality depends on the renderer's name.
  // The sky is read into `look` first and the graphics choice is applied on top.
  try {
    graphics =
        loadGraphics(options.contentDir / "graphics.json", options.shadows, window->rendererName());
    loadSkyLook(options.contentDir / "sky.json", look);
    graphics.applyTo(look);
  } catch (const std::exception& e) {
    err << "route62: content: " << e.what() << "\n";
    return kDesktopFailedExit;
  }
  engine.log().info("Shadows: " + graphics.shadows.name);
  setWindowIcon(*window, options.contentDir / "sprites" / "app_icon_64.png");
  // Covers the whole run, not only the construction: a runtime_error thrown in any frame ends here
  // as one line, after the loop has been taken down.
  try {
    DesktopLoop loop(engine, options, err, std::move(window), std::move(*font), look);
    return use(loop);
  } catch (const std::runtime_error& e) {
    err << "route62: " << e.what() << "\n";
    return kDesktopFailedExit;
  }
}

}  // namespace

int runDesktop(engine::Engine& engine, const DesktopOptions& options, std::ostream& err) {
  return withDesktop(engine, options, err, [](DesktopLoop& loop) { return loop.run(); });
}

int driveDesktop(engine::Engine& engine, const DesktopOptions& options, std::ostream& err,
                 const std::function<int(DesktopSession&)>& drive) {
  return withDesktop(engine, options, err, [&drive](DesktopLoop& loop) { return drive(loop); });
}

}  // namespace app
