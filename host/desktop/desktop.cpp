#include "host/desktop/desktop.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/render/png.h"
#include "engine/services/recording_audio.h"
#include "host/common/game_session.h"
#include "host/common/script.h"
#include "host/desktop/mixer_audio.h"

namespace salon::host {

namespace {

class Window final : public ScriptTarget {
 public:
  Window(const Options& options, engine::AudioEngine& audio) : session_(options, audio) {}
  ~Window() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  bool open(engine::Size frame, std::string& error) {
    window_ = SDL_CreateWindow("Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(frame.width), static_cast<int>(frame.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // read when the texture is made
    if (renderer_)
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, 1024, 768);
    if (!texture_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // Making the renderer hides and shows the new window under X; that is no trip to the
    // background, so the game must not hear it.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return session_.start(error);
  }

  /// The device frame is the window's drawable area in pixels.
  engine::Size framePixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  /// Handles every waiting event; false once the window was closed.
  bool pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !closed_;
  }

  void present(SDL_Surface* capture = nullptr) {
    const engine::BitmapView frame = session_.composedFrame();
    SDL_UpdateTexture(texture_, nullptr, frame.data(), frame.stride() * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);  // exact fit: stretched both ways
    if (capture)
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture->pixels,
                           capture->pitch);
    SDL_RenderPresent(renderer_);
  }

  // ScriptTarget: the script's frames are the window's frames, shown one by one.
  GameSession& session() override { return session_; }
  void advanceFrame() override {
    pumpEvents();
    session_.frame();
    present();
  }
  void touch(engine::TouchPhase phase, engine::Vec2 framePixel) override {
    // Injected as a mouse event so that it takes the road of a real click.
    SDL_Event e{};
    const Uint32 type = phase == engine::TouchPhase::Down ? SDL_MOUSEBUTTONDOWN
                        : phase == engine::TouchPhase::Up ? SDL_MOUSEBUTTONUP
                                                          : SDL_MOUSEMOTION;
    const engine::Vec2 p = toWindowPoints(framePixel);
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
    const engine::Size size = framePixels();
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
  // Mouse positions come in window points; on a high-density screen a point is several pixels.
  engine::Vec2 scaleOfPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const engine::Size px = framePixels();
    return {w > 0 ? px.width / static_cast<float>(w) : 1, h > 0 ? px.height / static_cast<float>(h) : 1};
  }
  engine::Vec2 toFramePixels(int x, int y) const {
    const engine::Vec2 s = scaleOfPoints();
    return {static_cast<float>(x) * s.x, static_cast<float>(y) * s.y};
  }
  engine::Vec2 toWindowPoints(engine::Vec2 framePixel) const {
    const engine::Vec2 s = scaleOfPoints();
    return {framePixel.x / s.x, framePixel.y / s.y};
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          fingerDown_ = true;
          session_.touch(engine::TouchPhase::Down, toFramePixels(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (fingerDown_)
          session_.touch(engine::TouchPhase::Move, toFramePixels(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
          fingerDown_ = false;
          session_.touch(engine::TouchPhase::Up, toFramePixels(e.button.x, e.button.y));
        }
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
            e.key.keysym.sym == SDLK_AC_BACK)
          session_.back();
        break;
      case SDL_APP_WILLENTERBACKGROUND: session_.enterBackground(); break;
      case SDL_APP_DIDENTERFOREGROUND: session_.enterForeground(); break;
      case SDL_WINDOWEVENT: handleWindow(e.window); break;
      default: break;
    }
  }

  void handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: session_.enterBackground(); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN: session_.enterForeground(); break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: session_.resizeFrame(framePixels()); break;
      case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
      default: break;
    }
  }

  GameSession session_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool closed_ = false;
  bool fingerDown_ = false;
};

// Real time: every frame that has fallen due is stepped (at most a few after a stall), then
// the last one is shown.
void runOnWallClock(Window& window, const Options& options) {
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(engine::kFrameSeconds));
  auto next = Clock::now();
  GameSession& s = window.session();
  while (window.pumpEvents() && !s.ended()) {
    if (options.seconds && s.now() + engine::kTimeTolerance >= *options.seconds) break;
    const auto now = Clock::now();
    if (now < next) {
      std::this_thread::sleep_for(next - now);
      continue;
    }
    for (int i = 0; i < 4 && next <= now; ++i, next += frame) s.frame();
    if (next <= now) next = now + frame;  // too far behind: drop the missed frames
    window.present();
  }
}

// SDL falls back to an invisible window when there is no display; a player would see
// nothing at all, so only a driver asked for by name may be one of those.
bool onADisplay() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return driver != "offscreen" && driver != "dummy";
}

}  // namespace

int runDesktop(const Options& options, std::ostream& errors) {
  const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!started || !onADisplay()) {
    errors << "salon: no display to open a window on";
    if (!started) errors << " (" << SDL_GetError() << ")";
    errors << "; --headless runs the game without one\n";
    SDL_Quit();
    return 2;
  }
  int status = 0;
  {
    std::optional<std::vector<Command>> commands;
    if (!options.script.empty() && options.script != "-") {
      commands = loadScript(options.script, errors, status);
      if (!commands) {
        SDL_Quit();
        return status;
      }
    }
    MixerAudio mixer;
    engine::RecordingAudio silent;  // with no sound device the game still hears its music state
    Window window(options, mixer.ok() ? static_cast<engine::AudioEngine&>(mixer) : silent);
    std::string error;
    if (!window.open(options.frame, error)) {
      errors << "salon: " << error << "\n";
      status = 2;
    } else if (commands) {
      status = runCommands(window, *commands, options.script, errors);
    } else if (options.script == "-") {
      status = runScript(window, std::cin, "-", errors);
    } else {
      runOnWallClock(window, options);
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace salon::host
