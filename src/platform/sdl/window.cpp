#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/pixel_box.h"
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
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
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

// Whether SDL's renderer draws with the CPU: its own software renderer, or
// OpenGL that Mesa runs in software (as under Xvfb or without a GPU driver).
// Scaling and swapping the whole picture every frame costs far more there
// than putting the changed pixels straight into the window.
bool rendersOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (gl.find(software) != std::string_view::npos) return true;
  return false;
}

// The frame's pixels seen as an SDL surface in `like`'s format when the two
// lay their bytes out alike (the alpha byte aside), else in their own.
std::unique_ptr<SDL_Surface, SdlDeleter> wrapFrame(const Surface& frame, const SDL_PixelFormat& like) {
  const bool sameLayout = like.BytesPerPixel == 4 && like.Rmask == 0xff0000u && like.Gmask == 0xff00u && like.Bmask == 0xffu;
  std::unique_ptr<SDL_Surface, SdlDeleter> wrapped(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32, frame.width * 4,
      sameLayout ? like.format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)));
  if (wrapped) SDL_SetSurfaceBlendMode(wrapped.get(), SDL_BLENDMODE_NONE);
  return wrapped;
}

SDL_Rect toSdl(const PixelBox& b) { return {b.x0, b.y0, b.width(), b.height()}; }

// The window, and the way frames reach it: through SDL's renderer, which
// scales the frame into the window as a texture; or, when that renderer
// would run on the CPU, straight into the window's own pixels, where a
// window of the frame's size gets only the changed boxes.
class Window {
 public:
  bool open(const WindowOptions& options);
  // Shows `frame`, of which only the boxes `changed` differ from the last
  // frame shown (all of it the first time).
  void present(const Surface& frame, const std::vector<PixelBox>& changed);
  SDL_Window* window() const { return window_.get(); }

 private:
  void presentTexture(const Surface& frame, const std::vector<PixelBox>& changed);
  void presentPixels(const Surface& frame, const std::vector<PixelBox>& changed);

  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;  // null: the window's own pixels
  std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
  int pixelsWidth_ = 0, pixelsHeight_ = 0;  // the size of the window's pixels when last drawn whole
};

bool Window::open(const WindowOptions& options) {
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) return false;
  Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | flags));
  if (!renderer_ || rendersOnTheCpu(renderer_.get())) {
    renderer_.reset();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's pixels, not a texture behind them
    if (SDL_GetWindowSurface(window_.get())) return true;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) return false;
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight)));
  return texture_ != nullptr;
}

void Window::present(const Surface& frame, const std::vector<PixelBox>& changed) {
  if (renderer_)
    presentTexture(frame, changed);
  else
    presentPixels(frame, changed);
}

void Window::presentTexture(const Surface& frame, const std::vector<PixelBox>& changed) {
  for (const PixelBox& box : changed) {
    SDL_Rect area = toSdl(box);
    const std::uint32_t* first = &frame.pixels[static_cast<std::size_t>(box.y0) * frame.width + box.x0];
    SDL_UpdateTexture(texture_.get(), &area, first, frame.width * 4);
  }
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

// A window of the frame's size takes the changed boxes as they are; any
// other size, or a window whose size changed, the whole frame letterboxed
// and scaled smoothly.
void Window::presentPixels(const Surface& frame, const std::vector<PixelBox>& changed) {
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (!screen) return;
  auto picture = wrapFrame(frame, *screen->format);
  if (!picture) return;
  const bool sameSize = screen->w == frame.width && screen->h == frame.height;
  if (sameSize && screen->w == pixelsWidth_ && screen->h == pixelsHeight_) {
    std::vector<SDL_Rect> areas;
    for (const PixelBox& box : changed) {
      SDL_Rect area = toSdl(box);
      SDL_BlitSurface(picture.get(), &area, screen, &area);
      areas.push_back(area);
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), areas.data(), static_cast<int>(areas.size()));
    return;
  }
  Rect placed = letterboxFor(screen->w, screen->h).picture();
  SDL_Rect target{static_cast<int>(placed.x), static_cast<int>(placed.y), static_cast<int>(placed.w + 0.5),
                  static_cast<int>(placed.h + 0.5)};
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  if (sameSize)
    SDL_BlitSurface(picture.get(), nullptr, screen, &target);
  else if (SDL_SoftStretchLinear(picture.get(), nullptr, screen, &target) != 0)
    SDL_BlitScaled(picture.get(), nullptr, screen, &target);
  SDL_UpdateWindowSurface(window_.get());
  pixelsWidth_ = screen->w;
  pixelsHeight_ = screen->h;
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
    bool got = (waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : SDL_PollEvent(&e)) != 0;
    for (; open && got; got = SDL_PollEvent(&e) != 0) {
      if (losesPicture(e) || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        pictureLost_ = true;
      open = input_->handle(e);
    }
    return open;
  }
  // Draws the stage when it changed, and shows the frame when a pixel of it
  // changed or the window lost its picture. Only what changed is uploaded,
  // all of it after a loss.
  void show() {
    if (pictureLost_) gate_.repaint();
    if (!gate_.frameDue()) return;
    const Surface& frame = renderer_.render(stage());
    if (pictureLost_)
      window_.present(frame, {PixelBox{0, 0, frame.width, frame.height}});
    else if (!renderer_.changedBoxes().empty())
      window_.present(frame, renderer_.changedBoxes());
    pictureLost_ = false;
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
  // The input is looked at before every tick, also when the run is behind
  // and a tick is due at once, so that closing the window or SIGTERM (which
  // SDL turns into a quit event) ends the run as it ends the windowed game.
  auto tick = [&] {
    if (exitRequested()) return;
    bool open = shown.handleInput(0);
    while (open && !pacer.takeOne()) open = shown.handleInput(pacer.msToNextTick());
    if (!open) {
      requestExit(0);  // the window was closed: the run ends here
      return;
    }
    tickOnce();
    shown.show();
  };
  return run(tick);
}

}  // namespace platform
