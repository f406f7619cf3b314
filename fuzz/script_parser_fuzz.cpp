// Feeds arbitrary bytes to the automation script runner: every line is
// parsed and run against a small display tree (a screen with a button, a
// nested clip and a text field). Whatever the bytes, the runner must answer
// an exit status and never crash, hang or hit undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "platform/display/clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/headless/driver.h"

namespace {

using namespace platform;

// Enough ticks for a few ordinary lines; a script that asks for more fails
// its line instead of keeping the fuzzer busy.
constexpr int kTickBudget = 2000;

struct Box : Clip {
  Box(std::string name, double w, double h) : Clip(std::move(name), 3), w_(w), h_(h) {}
  Rect contentRect() const override { return {0, 0, w_, h_}; }
  bool hitContent(Point p) const override { return contentRect().contains(p); }
  double w_, h_;
};

void buildTree() {
  resetStage();
  auto screen = std::make_shared<Box>("screen", 1024, 768);
  auto button = std::make_shared<Box>("nexta", 100, 40);
  button->setPosition(200, 300);
  auto inner = std::make_shared<Box>("sel", 20, 20);
  button->addChild(inner);
  auto label = std::make_shared<TextField>("ggnl", 300, 30);
  label->setText("恭喜你");
  screen->addChild(button);
  screen->addChild(label);
  stage().addChild(screen);
}

}  // namespace

// The tree is built once: nothing a script does changes it, and an input
// then allocates only what it frees again (the leak check stays quiet).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  buildTree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int ticks = 0;
  Driver driver(
      stage(),
      [&ticks] {
        if (++ticks > kTickBudget) throw DriverError("tick budget spent");
      },
      [] { return 1000.0 / 30; });
  driver.hooks().state = [] { return std::string("Lsjb = 1\n"); };
  driver.hooks().store = [] { return std::string("jqian = 25000\n"); };
  driver.hooks().open = [](const std::string& name) {
    if (name != "gamesms") throw DriverError("'open' knows no screen '" + name + "'");
  };
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  runScript(driver, script, out, err);
  return 0;
}
