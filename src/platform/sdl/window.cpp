#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/redraw_gate.h"
#include "platform/display/software_renderer.h"
#include "platform/display/stage.h"
#include "platform/display/text_input.h"
#include "platform/sdl/letterbox.h"
#include "platform/system/app.h"
#include "platform/system/log.h"
#include "platform/time/clock.h"

namespace platform {

namespace {

constexpr int kMaxCatchUpTicks = 4;
// The longest wait for input between two looks at the clock.
constexpr int kIdleWaitMs = 100;

// Events after which the window's picture must be drawn again.
bool losesPicture(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return true;
    default: return false;
  }
}

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Turns SDL's input events into the stage's pointer, key and focus calls.
class InputRouter {
 public:
  explicit InputRouter(SDL_Window* window) : window_(window) {}
  // False when the window was closed.
  bool handle(const SDL_Event& e);

 private:
  Letterbox box() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return letterboxFor(w, h);
  }
  Point fingerPoint(const SDL_TouchFingerEvent& f) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {f.x * w, f.y * h};
  }
  void press(Point window);
  void move(Point window);
  void release(Point window);

  SDL_Window* window_;
  bool pressed_ = false;
  std::optional<SDL_FingerID> finger_;
};

void InputRouter::press(Point window) {
  if (pressed_) return;
  auto p = windowToLogical(window, box());
  if (!p) return;
  pressed_ = true;
  stage().pointerDown(*p);
}

void InputRouter::move(Point window) {
  if (pressed_) stage().pointerMove(windowToLogicalClamped(window, box()));
}

void InputRouter::release(Point window) {
  if (!pressed_) return;
  pressed_ = false;
  stage().pointerUp(windowToLogicalClamped(window, box()));
}

bool InputRouter::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) stage().activate();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) stage().deactivate();
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) stage().keyDown(kBackKey);
      if (e.key.keysym.sym == SDLK_BACKSPACE)
        if (TextInput* input = focusedTextInput()) input->backspace();
      break;
    case SDL_TEXTINPUT:
      if (TextInput* input = focusedTextInput()) input->type(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) press({double(e.button.x), double(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_) move({double(e.motion.x), double(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !finger_)
        release({double(e.button.x), double(e.button.y)});
      break;
    case SDL_FINGERDOWN:
      if (!finger_ && !pressed_) {
        finger_ = e.tfinger.fingerId;
        press(fingerPoint(e.tfinger));
        if (!pressed_) finger_.reset();
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ == e.tfinger.fingerId) move(fingerPoint(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (finger_ == e.tfinger.fingerId) {
        release(fingerPoint(e.tfinger));
        finger_.reset();
      }
      break;
    default: break;
  }
  return true;
}

class Window {
 public:
  bool open(const WindowOptions& options);
  void present(const Surface& frame);
  SDL_Window* window() const { return window_.get(); }

 private:
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
};

bool Window::open(const WindowOptions& options) {
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) return false;
  Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | flags));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) return false;
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight)));
  return texture_ != nullptr;
}

void Window::present(const Surface& frame) {
  SDL_UpdateTexture(texture_.get(), nullptr, frame.pixels.data(), frame.width * 4);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  Rect picture = letterboxFor(w, h).picture();
  SDL_Rect target{static_cast<int>(picture.x), static_cast<int>(picture.y), static_cast<int>(picture.w + 0.5),
                  static_cast<int>(picture.h + 0.5)};
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
  SDL_RenderPresent(renderer_.get());
}

// Ticks due since the last call, by the clock's frame rate.
class TickPacer {
 public:
  int due() {
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    owed_ += elapsed * clock().frameRate();
    int n = std::min(static_cast<int>(owed_), kMaxCatchUpTicks);
    owed_ = n == kMaxCatchUpTicks ? 0 : owed_ - n;
    return n;
  }
  // True, once, for each tick that falls due (a few at the most after a stall).
  bool takeOne() {
    if (owed_ < 1) {
      owed_ += due();
      owed_ = std::min(owed_, static_cast<double>(kMaxCatchUpTicks));
    }
    if (owed_ < 1) return false;
    owed_ -= 1;
    return true;
  }
  // Milliseconds until the next tick falls due (0 when one is due now).
  int msToNextTick() const {
    const double rate = clock().frameRate();
    if (!(rate > 0)) return kIdleWaitMs;
    const double since = static_cast<double>(SDL_GetPerformanceCounter() - last_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    const double wait = (1.0 - owed_) / rate - since;
    return std::clamp(static_cast<int>(std::ceil(wait * 1000.0)), 0, kIdleWaitMs);
  }

 private:
  Uint64 last_ = SDL_GetPerformanceCounter();
  double owed_ = 1;  // the first tick runs at once
};

// SDL falls back to drivers that show nothing when there is no display; a
// player would see no window and a game that never ends. Those drivers count
// only when asked for by name (SDL_VIDEODRIVER), as tests and tools do.
bool videoDriverShows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && name == asked;
}

// SDL's video, brought up for as long as it lives.
class SdlVideo {
 public:
  SdlVideo() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("no display to open the window on (") + SDL_GetError() +
                               "); --headless runs without one");
    if (!videoDriverShows()) {
      std::string driver = SDL_GetCurrentVideoDriver();
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      throw std::runtime_error("no display to open the window on (SDL fell back to its '" + driver +
                               "' driver); --headless runs without one");
    }
  }
  ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

// The open window with what shows the stage in it: the input router, the
// renderer and the gate that tells when a frame is due.
class ShownStage {
 public:
  explicit ShownStage(const WindowOptions& options) {
    if (!window_.open(options)) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    input_.emplace(window_.window());
    installSubtreeRasterizer();
  }
  // Handles the input that arrives within `waitMs` (and all that waits);
  // false once the window was closed.
  bool handleInput(int waitMs) {
    SDL_Event e;
    bool open = true;
    for (bool got = SDL_WaitEventTimeout(&e, waitMs) != 0; open && got; got = SDL_PollEvent(&e) != 0) {
      if (losesPicture(e) || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        pictureLost_ = true;
      open = input_->handle(e);
    }
    return open;
  }
  // Draws the stage when it changed or the window lost its picture.
  void show() {
    if (pictureLost_) gate_.repaint();
    pictureLost_ = false;
    if (gate_.frameDue()) window_.present(renderer_.render(stage()));
  }

 private:
  SdlVideo video_;
  Window window_;
  std::optional<InputRouter> input_;
  SoftwareRenderer renderer_;
  RedrawGate gate_;
  bool pictureLost_ = false;
};

}  // namespace

int runWindow(const std::function<void()>& tickOnce, const WindowOptions& options) {
  ShownStage shown(options);
  if (options.realTime) clock().useRealTime();
  TickPacer pacer;
  for (bool open = true; open && !exitRequested();) {
    // Sleeps until input arrives or the next tick falls due.
    open = shown.handleInput(pacer.msToNextTick());
    int ticks = open ? pacer.due() : 0;
    for (int i = 0; i < ticks && !exitRequested(); ++i) tickOnce();
    if (ticks > 0) shown.show();
  }
  return exitRequested() ? exitCode() : 0;
}

int runShown(const std::function<int(const std::function<void()>& tick)>& run, const std::function<void()>& tickOnce,
             const WindowOptions& options) {
  ShownStage shown(options);
  TickPacer pacer;
  auto tick = [&] {
    while (!pacer.takeOne())
      if (!shown.handleInput(pacer.msToNextTick())) {
        requestExit(0);  // the window was closed: the run ends here
        return;
      }
    tickOnce();
    shown.show();
  };
  return run(tick);
}

}  // namespace platform
