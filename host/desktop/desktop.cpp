#include "host/desktop/desktop.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/pixel.h"
#include "engine/render/png.h"
#include "engine/services/recording_audio.h"
#include "host/common/assets_folder.h"
#include "host/common/game_session.h"
#include "host/common/script.h"
#include "host/desktop/letterbox.h"
#include "host/desktop/mixer_audio.h"
#include "host/desktop/parent_hold.h"
#include "host/desktop/settings.h"

namespace salon::host {

namespace {

constexpr const char* kTitle = "Fancy Nail Art";

// The sound switches act on the mixer when there is one; without a sound device they are
// still remembered.
struct Sound {
  MixerAudio* mixer;
  engine::AudioEngine& engine;
};

class Window final : public ScriptTarget {
 public:
  Window(const Options& options, Sound sound, DesktopSettings& settings)
      : options_(options), sound_(sound), settings_(settings) {}
  ~Window() override {
    session_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  bool open(std::string& error) {
    const WindowPlace place = settings_.window.value_or(firstPlace());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen || options_.kiosk) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, place.x, place.y, place.width, place.height, flags);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // read when the texture is made
    if (renderer_)
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, 1024, 768);
    if (!texture_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    if (options_.kiosk) SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
    // Making the renderer hides and shows the new window under X; that is no trip to the
    // background, so the game must not hear it.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    applySound();
    if (!startGame(error)) return false;
    setIcon();
    return true;
  }

  /// Handles every waiting event; false once the window was closed (or the kiosk ended).
  bool pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !closed_;
  }

  /// One frame of the game, and the grown-up's hold that ends a kiosk.
  void step() {
    session_->frame();
    frameSeconds_ += engine::kFrameSeconds;
    if (!options_.kiosk) return;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const SDL_Keymod mods = SDL_GetModState();
    const bool down = keys[SDL_SCANCODE_Q] && (mods & KMOD_CTRL) && (mods & KMOD_SHIFT);
    if (parentHold_.update(down, frameSeconds_)) closed_ = true;
  }

  /// In a kiosk the game that ended starts over: only the grown-up ends the program.
  /// False when the game ended for good, or could not start again (`error` says why).
  bool keepGoing(std::string& error) {
    if (!session_->ended()) return true;
    if (!options_.kiosk) return false;
    session_.reset();
    return startGame(error);
  }

  void present(SDL_Surface* capture = nullptr) {
    const engine::BitmapView frame = session_->composedFrame();
    SDL_UpdateTexture(texture_, nullptr, frame.data(), frame.stride() * 4);
    // A window made fullscreen from the start may never report its new size, which would
    // leave the renderer drawing into its first one.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Letterbox box = letterbox();
    const SDL_Rect where{box.left, box.top, box.width, box.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &where);
    if (capture)
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture->pixels,
                           capture->pitch);
    SDL_RenderPresent(renderer_);
  }

  /// Where the window is while it is neither fullscreen nor minimised.
  void rememberPlace() {
    if (SDL_GetWindowFlags(window_) &
        (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED))
      return;
    WindowPlace p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    settings_.window = p;
  }

  // ScriptTarget: the script's frames are the window's frames, shown one by one.
  GameSession& session() override { return *session_; }
  bool stopped() const override { return closed_; }
  void beforeCommand() override {
    std::string error;
    if (!keepGoing(error) && !error.empty()) closed_ = true;
  }
  void advanceFrame() override {
    pumpEvents();
    step();
    present();
  }
  void touch(engine::TouchPhase phase, engine::Vec2 framePixel) override {
    // Injected as a mouse event so that it takes the road of a real click.
    SDL_Event e{};
    const Uint32 type = phase == engine::TouchPhase::Down ? SDL_MOUSEBUTTONDOWN
                        : phase == engine::TouchPhase::Up ? SDL_MOUSEBUTTONUP
                                                          : SDL_MOUSEMOTION;
    const engine::Vec2 pixel = windowAt(letterbox(), options_.frame, framePixel);
    const engine::Vec2 density = pixelsPerPoint();
    const engine::Vec2 p{pixel.x / density.x, pixel.y / density.y};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(p.x);
      e.motion.y = static_cast<Sint32>(p.y);
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.windowID = SDL_GetWindowID(window_);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(p.x);
      e.button.y = static_cast<Sint32>(p.y);
      e.button.windowID = SDL_GetWindowID(window_);
    }
    SDL_PushEvent(&e);
  }
  bool shot(const std::string& path) override {
    const engine::Size size = drawable();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    engine::Bitmap pixels(w, h);
    SDL_Surface* capture = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.mutView().data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!capture) return false;
    present(capture);
    SDL_FreeSurface(capture);
    engine::BitmapMutView v = pixels.mutView();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) v.row(y)[x] |= 0xff000000u;  // the window has no alpha
    return engine::savePng(path, pixels.view());
  }

 private:
  bool startGame(std::string& error) {
    session_ = std::make_unique<GameSession>(options_, sound_.engine);
    return session_->start(error);
  }

  void setIcon() {
    const std::string path =
        (std::filesystem::path(assetsFolder(options_.assetsDir)) / "salon_icon.png").string();
    const engine::Bitmap icon = engine::loadPng(path);
    if (icon.empty()) return;  // a window without an icon is still the game
    // The window system wants straight alpha; our pictures are premultiplied.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(icon.width()) * icon.height() * 4);
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x)
        for (const std::uint8_t c : engine::unpremultiply(icon.at(x, y))) rgba.push_back(c);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rgba.data(), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  void applySound() {
    if (options_.noMusic) settings_.music = false;
    if (options_.noEffects) settings_.effects = false;
    if (!sound_.mixer) return;
    sound_.mixer->setMusicOn(settings_.music);
    sound_.mixer->setEffectsOn(settings_.effects);
  }

  void toggleSound(bool music) {
    (music ? settings_.music : settings_.effects) ^= true;
    if (sound_.mixer) {
      sound_.mixer->setMusicOn(settings_.music);
      sound_.mixer->setEffectsOn(settings_.effects);
    }
    saveSettings(settingsPath(), settings_);
  }

  // Leaving fullscreen puts the window back where it was (or at the frame's size when it
  // started fullscreen): without a window manager nobody else does.
  void toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
      rememberPlace();
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    const WindowPlace p = settings_.window.value_or(firstPlace());
    SDL_SetWindowSize(window_, p.width, p.height);
    SDL_SetWindowPosition(window_, p.x, p.y);
  }

  WindowPlace firstPlace() const {
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(options_.frame.width),
            static_cast<int>(options_.frame.height)};
  }

  engine::Size drawable() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  Letterbox letterbox() const { return fitPicture(options_.frame, drawable()); }
  // Mouse positions come in window points; on a high-density screen a point is several pixels.
  engine::Vec2 pixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const engine::Size px = drawable();
    return {w > 0 ? px.width / static_cast<float>(w) : 1, h > 0 ? px.height / static_cast<float>(h) : 1};
  }
  engine::Vec2 inPixels(int x, int y) const {
    const engine::Vec2 s = pixelsPerPoint();
    return {static_cast<float>(x) * s.x, static_cast<float>(y) * s.y};
  }

  // A press on a bar reaches nothing; a finger that goes down on the picture and slides
  // onto a bar stays on its edge until it is lifted.
  void mouse(engine::TouchPhase phase, int x, int y) {
    const engine::Vec2 at = inPixels(x, y);
    if (phase == engine::TouchPhase::Down) {
      const auto pixel = pictureAt(letterbox(), options_.frame, at);
      if (!pixel) return;
      fingerDown_ = true;
      session_->touch(phase, *pixel);
      return;
    }
    if (!fingerDown_) return;
    if (phase == engine::TouchPhase::Up) fingerDown_ = false;
    session_->touch(phase, nearestPictureAt(letterbox(), options_.frame, at));
  }

  void key(SDL_Keycode k) {
    switch (k) {
      case SDLK_ESCAPE:
      case SDLK_BACKSPACE:
      case SDLK_AC_BACK: session_->back(); break;
      case SDLK_F11:
        if (!options_.kiosk) toggleFullscreen();
        break;
      case SDLK_m: toggleSound(true); break;
      case SDLK_s: toggleSound(false); break;
      default: break;
    }
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: close(); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          mouse(engine::TouchPhase::Down, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION: mouse(engine::TouchPhase::Move, e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) mouse(engine::TouchPhase::Up, e.button.x, e.button.y);
        break;
      case SDL_KEYUP:
        if (!e.key.repeat && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT))) key(e.key.keysym.sym);
        break;
      case SDL_APP_WILLENTERBACKGROUND: session_->enterBackground(); break;
      case SDL_APP_DIDENTERFOREGROUND: session_->enterForeground(); break;
      case SDL_WINDOWEVENT: handleWindow(e.window); break;
      default: break;
    }
  }

  void handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: session_->enterBackground(); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN: session_->enterForeground(); break;
      case SDL_WINDOWEVENT_CLOSE: close(); break;
      default: break;
    }
  }

  // A kiosk is not closed by the window's close button, the window manager or Alt+F4.
  void close() {
    if (!options_.kiosk) closed_ = true;
  }

  const Options& options_;
  Sound sound_;
  DesktopSettings& settings_;
  std::unique_ptr<GameSession> session_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  ParentHold parentHold_;
  double frameSeconds_ = 0;  // frames stepped by the window, across restarts of the game
  bool closed_ = false;
  bool fingerDown_ = false;
};

// Real time: every frame that has fallen due is stepped (at most a few after a stall), then
// the last one is shown.
int runOnWallClock(Window& window, const Options& options, std::ostream& errors) {
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(engine::kFrameSeconds));
  auto next = Clock::now();
  std::string error;
  while (window.pumpEvents()) {
    if (!window.keepGoing(error)) break;
    if (options.seconds && window.session().now() + engine::kTimeTolerance >= *options.seconds)
      break;
    const auto now = Clock::now();
    if (now < next) {
      std::this_thread::sleep_for(next - now);
      continue;
    }
    for (int i = 0; i < 4 && next <= now; ++i, next += frame) window.step();
    if (next <= now) next = now + frame;  // too far behind: drop the missed frames
    window.present();
  }
  if (error.empty()) return 0;
  errors << "salon: " << error << "\n";
  return 2;
}

// SDL falls back to an invisible window when there is no display; a player would see
// nothing at all, so only a driver asked for by name may be one of those.
bool onADisplay() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return driver != "offscreen" && driver != "dummy";
}

int runWindow(const Options& options, std::ostream& errors,
              const std::optional<std::vector<Command>>& commands) {
  DesktopSettings settings = loadSettings(settingsPath());
  MixerAudio mixer;
  engine::RecordingAudio silent;  // with no sound device the game still hears its music state
  const Sound sound = mixer.ok() ? Sound{&mixer, mixer} : Sound{nullptr, silent};
  int status = 0;
  {
    Window window(options, sound, settings);
    std::string error;
    if (!window.open(error)) {
      errors << "salon: " << error << "\n";
      return 2;
    }
    if (commands) status = runCommands(window, *commands, options.script, errors);
    else if (options.script == "-") status = runScript(window, std::cin, "-", errors);
    else status = runOnWallClock(window, options, errors);
    window.rememberPlace();
  }
  saveSettings(settingsPath(), settings);
  return status;
}

}  // namespace

int runDesktop(const Options& options, std::ostream& errors) {
  // A kiosk must not end on a stray Ctrl+C or SIGTERM turned into a quit event; those
  // signals still end the program the ordinary way.
  if (options.kiosk) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!started || !onADisplay()) {
    errors << "salon: no display to open a window on";
    if (!started) errors << " (" << SDL_GetError() << ")";
    errors << "; --headless runs the game without one\n";
    SDL_Quit();
    return 2;
  }
  std::optional<std::vector<Command>> commands;
  int status = 0;
  if (!options.script.empty() && options.script != "-") {
    commands = loadScript(options.script, errors, status);
    if (!commands) {
      SDL_Quit();
      return status;
    }
  }
  status = runWindow(options, errors, commands);
  SDL_Quit();
  return status;
}

}  // namespace salon::host
