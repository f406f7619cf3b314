/*
 * Puts a small display tree on the stage, works it through the headless driver, and compares the
 * resulting text, tick counts and exit codes with exact values. Each driver case starts from a
 * reset stage holding one screen with a tappable button and a text field. Time moves only when the
 * driver calls back for a tick, and here that callback just counts. Script cases pass their text
 * through a helper that collects output and errors in separate streams. The option cases need no
 * stage and call the parser directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/display/clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/headless/driver.h"
#include "platform/headless/options.h"

using namespace platform;

namespace {

struct Panel : Clip {
  // The frame count of 3 given to Clip is what the expected strings show as "frame=1/3".
  Panel(std::string n, double w, double h) : Clip(std::move(n), 3), w_(w), h_(h) {}
  Rect contentRect() const override { return {0, 0, w_, h_}; }
  // The whole rectangle takes hits, which lets a 1024 by 768 panel added on top block a tap on the
  // button below.
  bool hitContent(Point p) const override { return contentRect().contains(p); }
  void onTap(Event&) { ++taps; }
  double w_, h_;
  int taps = 0;
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetStage();
    screen = std::make_shared<Panel>("screen", 1024, 768);
    button = std::make_shared<Panel>("nexta", 100, 40);
    // The button spans x 200 to 300 and y 300 to 340, clear of the 300 by 30 label that stays at
    // the origin and is added after it.
    button->setPosition(200, 300);
    label = std::make_shared<TextField>("ggnl", 300, 30);
    label->setText("恭喜你 \"赢\"");
    screen->addChild(button);
    screen->addChild(label);
    stage().addChild(screen);
    button->addEventListener(EventType::Tap, button.get(), &Panel::onTap);
  }
  void TearDown() override { resetStage(); }

  // Returns the script's exit code. Both streams are emptied first, so they hold the latest
  // script's text alone, but ticks is not reset and adds up over several runs in one test.
  int run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return runScript(driver, in, out, err);
  }

  std::shared_ptr<Panel> screen, button;
  std::shared_ptr<TextField> label;
  int ticks = 0;
  // Built with the fixture, before SetUp resets and fills the stage, so the driver has to see
  // objects added later. The last argument is the length of a tick, 1000/30 or about 33.3 ms.
  Driver driver{stage(), [this] { ++ticks; }, [] { return 1000.0 / 30; }};
  std::ostringstream out, err;
};

}  // namespace

TEST_F(DriverTest, PrintDescribesAnObjectInTheContractFormat) {
  button->gotoAndStop(2);
  button->setScale(0.5);
  // The line starts with the object's own name, even when it was looked up by a path as below. The
  // frame part appears for a clip, the text part for a text field, with inner quotes escaped.
  EXPECT_EQ(driver.print("nexta"), "nexta frame=2/3 visible=1 alpha=1 x=200 y=300 sx=0.5 sy=0.5");
  EXPECT_EQ(driver.print("screen/ggnl"),
            "ggnl visible=1 alpha=1 x=0 y=0 sx=1 sy=1 text=\"恭喜你 \\\"赢\\\"\"");
}

TEST_F(DriverTest, FirstNameIsFoundTopDownAmongVisibleObjects) {
  auto cover = std::make_shared<Panel>("nexta", 10, 10);
  cover->setPosition(5, 5);
  // Added after the screen, the cover lies above it, so a search from the top meets it before the
  // button of the same name. Once hidden it is passed over.
  stage().addChild(cover);
  EXPECT_EQ(&driver.find("nexta"), cover.get());
  cover->setVisible(false);
  EXPECT_EQ(&driver.find("nexta"), button.get());
  EXPECT_EQ(driver.tryFind("screen/missing"), nullptr);
}

TEST_F(DriverTest, TapReachesTheObjectAndRefusesWhenCovered) {
  driver.tap("nexta");
  EXPECT_EQ(button->taps, 1);
  auto modal = std::make_shared<Panel>("modal", 1024, 768);
  stage().addChild(modal);
  // The same refusal has two forms: tap throws, tapIf returns false. Neither delivers the tap, so
  // the count stays at 1.
  EXPECT_THROW(driver.tap("nexta"), DriverError);
  EXPECT_FALSE(driver.tapIf("nexta"));
  EXPECT_EQ(button->taps, 1);
}

TEST_F(DriverTest, WaitRunsExactlyTheTicksOfTheVirtualTime) {
  driver.wait(5000);
  // 5000 ms divided by 1000/30 ms per tick gives 150.
  EXPECT_EQ(ticks, 150);
  driver.frames(3);
  EXPECT_EQ(ticks, 153);
}

TEST_F(DriverTest, ScriptRunsLinesAndPrints) {
  // The comment and the blank line are skipped. The expected text runs to the end of its line, so
  // its spaces and quotes are compared literally.
  EXPECT_EQ(run("# a comment\n\nframes 2\nprint nexta\nexpect ggnl text 恭喜你 \"赢\"\nexpect nexta frame 1\n"), 0)
      << err.str();
  EXPECT_EQ(out.str(), "nexta frame=1/3 visible=1 alpha=1 x=200 y=300 sx=1 sy=1\n");
  EXPECT_EQ(ticks, 2);
}

TEST_F(DriverTest, ScriptErrorsNameTheLineAndExitWithThree) {
  struct Case {
    std::string script;
    std::string message;
    int ticksRun = 0;
  };
  // The explicit length of 10 keeps the zero byte inside the "tap a" script, which a plain literal
  // would end at. "until popup 100" gives up after 3 ticks, as 3 times 33.3 ms makes 100 ms, and
  // 2147483648 is one more than the largest accepted count.
  const Case cases[] = {
      {"frames 1\ntap nothere\n", "script line 2: no visible object at 'nothere'", 1},
      {"jump\n", "script line 1: unknown command 'jump'"},
      {"wait soon\n", "script line 1: MS must be a number, not 'soon'"},
      {"expect nexta frame 2\n", "script line 1: expected frame of 'nexta' to be \"2\", it is \"1\""},
      {"until popup 100\n", "script line 1: 'popup' did not show within 100 ms", 3},
      {"state\n", "script line 1: 'state' is not available"},
      {"key home\n", "script line 1: the only key is 'back', not 'home'"},
      {"frames 2147483648\n", "script line 1: N must be from 0 to 2147483647, not '2147483648'"},
      {"frames -1\n", "script line 1: N must be from 0 to 2147483647, not '-1'"},
      {"wait 1e12\n", "script line 1: MS must be from 0 to 2147483647, not '1e12'"},
      {"until nexta 1e300\n", "script line 1: MS must be from 0 to 2147483647, not '1e300'"},
      {"wait inf\n", "script line 1: MS must be a number, not 'inf'"},
      {std::string("tap a\0b\x01\xff\n", 10), "script line 1: no visible object at 'a\\x00b\\x01\\xff'"},
      {"jump\x1b[2J\n", "script line 1: unknown command 'jump\\x1b[2J'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.script), 3) << c.script;
    // Searching from position 0 backwards can match only at the start, so this is a prefix check
    // and further text may follow the message.
    EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
    EXPECT_EQ(ticks, c.ticksRun) << c.script << ": a refused line runs no ticks";
    ticks = 0;
  }
}

TEST_F(DriverTest, FractionsOfFramesAreDroppedAndTheLargestCountsAreAccepted) {
  EXPECT_EQ(run("frames 2.9\n"), 0) << err.str();
  EXPECT_EQ(ticks, 2);
  // The button already shows, so no tick runs; the huge limit is tested for being accepted, not
  // waited out.
  EXPECT_EQ(run("until nexta 2147483647\n"), 0) << err.str();
  EXPECT_EQ(ticks, 2) << "until returns at once when the object shows";
}

TEST_F(DriverTest, UntilRunsTheClockUntilThePathShows) {
  button->setVisible(false);
  int shownAt = 10;
  // The button appears during the tenth tick, while 1000 ms would allow 30, so ending at 10 shows
  // that the path is checked after each tick.
  Driver timed(stage(), [&] { if (++ticks == shownAt) button->setVisible(true); }, [] { return 1000.0 / 30; });
  timed.until("screen/nexta", 1000);
  EXPECT_EQ(ticks, shownAt);
}

TEST_F(DriverTest, TreeIndentsByDepth) {
  std::string tree = driver.tree();
  // The newline in the search text fixes the indent exactly: two spaces for a child of the stage,
  // four for its child.
  EXPECT_NE(tree.find("\n  screen frame=1/3"), std::string::npos) << tree;
  EXPECT_NE(tree.find("\n    nexta frame=1/3"), std::string::npos) << tree;
}

TEST(Options, ParsesTheCommandLine) {
  std::string error;
  auto o = parseOptions({"--headless", "--store", "/tmp/s", "--seed", "42", "--lang", "en-US", "--script", "-"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->storeDir, "/tmp/s");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->lang, "en-US");
  EXPECT_EQ(o->script, "-");
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--seed", "x"}, {"--store"}, {"--fly"}}) {
    EXPECT_FALSE(parseOptions(bad, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, AWindowShowsAScriptRunButNotAHeadlessOne) {
  std::string error;
  auto o = parseOptions({"--window", "--script", "s.txt"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->window);
  EXPECT_FALSE(parseOptions({"--headless", "--window", "--script", "s.txt"}, &error));
  EXPECT_EQ(error, "--window cannot be combined with --headless");
}

TEST(Options, RefusesAMissingValueAndTheScreenshotBesideAScript) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // An option name is not taken as the value of the option before it, so "--store --headless"
  // fails instead of storing into a directory called "--headless".
  const Case cases[] = {
      {{"--store", "--headless"}, "--store needs a value, not the option --headless"},
      {{"--log", "--script", "-"}, "--log needs a value, not the option --script"},
      {{"--lang", ""}, "--lang needs a value"},
      {{"--script", "s.txt", "--screenshot", "a.png"}, "--screenshot cannot be combined with --script"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, &error)) << c.error;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  std::string error;
  auto o = parseOptions({"--script", "-", "--store", "-"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->storeDir, "-") << "a lone dash is a value";
}
