/*
 * Builds clips by name from the art library and checks their children, frame counts, pictures and
 * hit areas. A built clip gets its pictures from an art object shared by the clips of the same
 * name, which draws a frame when asked and keeps it until the hero facts change. The stage and the
 * hero provider are shared by the whole process, so the tests that touch them put them back before
 * they end.
 */
#include "art/library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "art/clip_art.h"
#include "art/clip_def.h"
#include "art/hero_info.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/sdl/text_rasterizer.h"

namespace {

using platform::Button;
using platform::Clip;
using platform::DisplayObject;
using platform::Rect;
using platform::TextField;

// The rasterizer is installed once, before the first test of the suite, so that texts can be drawn
// in all of them.
class Library : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::installTextRasterizer(); }
};

// Frames to draw of a clip: all of a small clip, a sample of a big one.
std::vector<int> framesToDraw(int total) {
  if (total <= 25) {
    std::vector<int> all;
    for (int f = 1; f <= total; ++f) all.push_back(f);
    return all;
  }
  // For 111 frames this gives 1, 2, 55, 110 and 111. The two frames at each end catch counts that
  // are off by one.
  return {1, 2, total / 2, total - 1, total};
}

// Goes through the tree depth first. It must return void because ASSERT_TRUE leaves by a plain
// return; that ends only the current call, so after a missing picture the caller still goes on
// with the next sibling.
void drawWholeTree(const DisplayObject& o) {
  if (auto* c = dynamic_cast<const Clip*>(&o); c && c->art())
    for (int f : framesToDraw(c->totalFrames())) {
      auto pixels = c->art()->frameSurface(f);
      Rect r = c->art()->frameRect(f);
      // A frame with an empty rectangle has nothing to draw and need not have a surface.
      if (r.empty()) continue;
      ASSERT_TRUE(pixels) << o.name() << " frame " << f;
      // Surfaces have whole pixels, so a fractional width is rounded up: 94.5 needs 95.
      EXPECT_EQ(pixels->width, static_cast<int>(std::ceil(r.w))) << o.name();
    }
  // The result is dropped; the call is there to make the object draw its own content.
  o.contentSurface();
  for (const auto& child : o.children()) drawWholeTree(*child);
}

TEST_F(Library, EveryDefinedClipBuildsAndDrawsItsFrames) {
  auto names = art::clipNames();
  // Without this an empty list of names would let the loop pass with nothing checked.
  ASSERT_GT(names.size(), 30u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    // Declared outside the macro, since ASSERT_NO_THROW runs its statement in a block of its own.
    std::shared_ptr<Clip> clip;
    ASSERT_NO_THROW(clip = art::build(name));
    EXPECT_EQ(clip->name(), name);
    drawWholeTree(*clip);
  }
}

TEST_F(Library, UnknownClipThrowsNamingIt) {
  try {
    art::build("noSuchClip");
    // Reached only when build returns normally; an exception of another type is not caught below
    // and fails the test as well.
    FAIL() << "expected UnknownClip";
  } catch (const art::UnknownClip& e) {
    EXPECT_NE(std::string(e.what()).find("noSuchClip"), std::string::npos);
  }
  platform::Clip target;
  EXPECT_THROW(art::populate(target, "alsoMissing"), art::UnknownClip);
  EXPECT_FALSE(art::hasClip("noSuchClip"));
  EXPECT_TRUE(art::hasClip("Coins"));
}

enum class Kind { Clip, Button, Text };

struct Expected {
  const char* clip;
  std::vector<std::pair<const char*, Kind>> children;
};

// The casts accept derived classes too, so a child listed as Clip may be of any class built on
// Clip.
bool isKind(const DisplayObject& o, Kind k) {
  switch (k) {
    case Kind::Text: return dynamic_cast<const TextField*>(&o) != nullptr;
    case Kind::Button: return dynamic_cast<const Button*>(&o) != nullptr;
    case Kind::Clip: return dynamic_cast<const Clip*>(&o) != nullptr;
  }
  return false;
}

// The table is a minimum: children a clip has beyond those listed are not reported. The same name
// may differ in kind between clips, as gjmb does: a Button in sms, a Clip in gmdj.
const std::vector<Expected>& screensExpectations() {
  constexpr Kind C = Kind::Clip, B = Kind::Button, T = Kind::Text;
  static const std::vector<Expected> table{
      {"Coins", {{"sel", C}, {"seld", C}, {"xl", T}, {"hx", C}, {"wd", C}, {"yigou", C}}},
      {"bsjqjn", {{"sel", C}, {"seld", C}, {"xl", T}, {"yigou", C}}},
      {"InterfaceSprite", {{"sel", C}, {"xl", T}, {"progressMask", C}}},
      {"kptu", {{"db", C}, {"fssh", T}, {"seld", C}, {"smz", T}, {"wlsh", T}, {"xl", C}, {"zs", C}}},
      {"ggb", {{"nexta", B}, {"ggnl", T}, {"quita", C}, {"tex", T}}},
      {"ggbgb", {{"nexta", B}, {"ggnl", T}, {"quita", B}, {"tex", T}}},
      {"ggbsel", {{"nexta", B}, {"nextb", B}, {"ggnl", T}, {"quita", C}, {"tex", T}}},
      {"shimb", {{"ggnl", T}}},
      {"xssh", {{"ggnl", T}}},
      {"sm", {{"quita", B}, {"coin", C}, {"namea", T}, {"smz", T}, {"gjl", T}, {"fq", T}, {"hj", T}, {"wd", T},
              {"yxsm", T}, {"jna", C}, {"jnb", C}, {"jnc", C}, {"jnd", C}}},
      {"sms", {{"jg", T}, {"ptgj", C}, {"gjmb", B}, {"jna", C}, {"yxsm", T}}},
      {"djsm", {{"quita", B}, {"coin", C}, {"namea", T}, {"smz", T}, {"gjl", T}, {"fq", T}, {"hj", T}, {"wd", T},
                {"jg", T}, {"yxsm", T}, {"ptgj", C}, {"gjmb", B}}},
      {"djsma", {{"coin", C}, {"jg", T}, {"gjmb", B}}},
      {"gmdj", {{"quita", B}, {"dj1", C}, {"dj6", C}, {"dj12", C}, {"gjmb", C}}},
      {"zqzb", {{"jiaA", C}, {"jiaB", C}, {"jiaC", C}, {"quita", C}}},
      {"agjmb", {{"Coin", C}, {"jn", C}, {"jnsm", T}}},
      {"delaaa", {{"gb", B}}},
      {"delaab", {{"gb", B}}},
      {"bg", {{"btnHero", B}, {"btnPlay", B}, {"btnSound", B}, {"btnPk", B}, {"kais", B}, {"btnMusic", B},
              {"btnMoreGames", B}, {"btnCredits", B}}},
      {"androidclose", {{"texs", T}}},
      {"game", {{"quitGameBtn", B}, {"bsGO", B}}},
      {"fbgame", {{"quitGameBtn", B}, {"bsGO", B}}},
      {"gamepk", {{"quitGameBtn", B}, {"bsGO", B}}},
      {"wgame", {{"quitGameBtn", B}, {"bsGO", B}}},
      {"wfbgame", {{"quitGameBtn", B}, {"bsGO", B}}},
      {"jnku", {{"seld", C}}},
  };
  return table;
}

TEST_F(Library, ClipsHaveTheNamedChildrenTheScreensUse) {
  for (const auto& e : screensExpectations()) {
    auto clip = art::build(e.clip);
    for (const auto& [name, kind] : e.children) {
      SCOPED_TRACE(std::string(e.clip) + "/" + name);
      DisplayObject* child = clip->find(name);
      // A missing child ends the whole test, so later rows go unchecked until it is there; a wrong
      // kind is only noted and the loop goes on.
      ASSERT_NE(child, nullptr);
      EXPECT_TRUE(isKind(*child, kind));
    }
  }
}

TEST_F(Library, PanelSkillTabsAndButtonLabelsAreReachable) {
  auto panel = art::build("sms");
  for (const char* tab : {"jna", "jnb", "jnc", "jnd"}) {
    auto& t = panel->childAs<Clip>(tab);
    EXPECT_EQ(t.totalFrames(), 444);
    EXPECT_NO_THROW(t.childAs<Clip>("seld"));
  }
  // The label is a child of the button, not of the panel, hence the two steps.
  auto& label = panel->child("gjmb").childAs<TextField>("tex");
  EXPECT_EQ(label.text(), "确定技能");
}

TEST_F(Library, PictureClipsHaveTheirFrameCounts) {
  const std::pair<const char*, int> counts[] = {{"Coins", 111}, {"heroPortrait", 111}, {"skillIcon", 444},
                                                {"jnku", 444}, {"djuemv", 25}, {"tacticOffer", 10},
                                                {"daojs", 5}, {"kptu", 31}, {"bsjqjn", 111}};
  for (const auto& [name, frames] : counts) EXPECT_EQ(art::build(name)->totalFrames(), frames) << name;
  // Clips nested in a panel keep a frame count of their own, whatever the panel has.
  EXPECT_EQ(art::build("zqzb")->childAs<Clip>("jiaB").totalFrames(), 10);
  EXPECT_EQ(art::build("gmdj")->childAs<Clip>("dj7").totalFrames(), 25);
  EXPECT_EQ(art::build("agjmb")->childAs<Clip>("jn").totalFrames(), 444);
}

TEST_F(Library, ClipsStartStoppedOnTheirFirstFrame) {
  for (const char* name : {"Coins", "daojs", "skillIcon"}) {
    auto clip = art::build(name);
    EXPECT_EQ(clip->currentFrame(), 1) << name;
    EXPECT_FALSE(clip->playing()) << name;
  }
}

class CoinsWidget : public platform::Clip {
 public:
  // populate runs in the constructor's body, when the Clip base already exists and bears the name
  // a3. That name must survive, while a clip without one takes the name of its definition.
  CoinsWidget() : platform::Clip("a3") { art::populate(*this, "Coins"); }
};

TEST_F(Library, PopulateFillsAClassThatIsAClip) {
  CoinsWidget card;
  EXPECT_EQ(card.name(), "a3");
  EXPECT_EQ(card.totalFrames(), 111);
  EXPECT_NO_THROW(card.childAs<TextField>("xl"));
  platform::Clip nameless;
  art::populate(nameless, "ggb");
  EXPECT_EQ(nameless.name(), "ggb");
}

TEST_F(Library, TapsOnACardsMarksArriveAtTheCard) {
  // Objects left on the stage by another test could take the taps, so it is emptied before and
  // after.
  platform::resetStage();
  auto card = art::build("Coins");
  card->setPosition(80, 400);
  platform::stage().addChild(card);
  // With the mark showing, a tap on it must still report the card. Points are in stage
  // coordinates: with the card at (80, 400), the tap at (70, 500) lies at (-10, 100) on the card.
  card->child("seld").setVisible(true);
  // On the life text and on the emblem.
  EXPECT_EQ(platform::stage().hitTarget({80 - 10, 400 + 100}), card.get());
  EXPECT_EQ(platform::stage().hitTarget({80 - 10, 400 + 60}), card.get());
  // Outside the rounded corner nothing of the card takes the tap.
  EXPECT_EQ(platform::stage().hitTarget({80 - 70, 400 - 20}), nullptr);
  platform::resetStage();
}

TEST_F(Library, ButtonsAreButtonsWithAPressedFrame) {
  auto box = art::build("ggb");
  auto* confirm = dynamic_cast<Button*>(&box->child("nexta"));
  ASSERT_NE(confirm, nullptr);
  ASSERT_EQ(confirm->totalFrames(), 2);
  auto up = confirm->art()->frameSurface(1), down = confirm->art()->frameSurface(2);
  ASSERT_TRUE(up && down);
  EXPECT_NE(up->pixels, down->pixels);
}

TEST_F(Library, FramePicturesAreDrawnOnceAndShared) {
  auto a = art::build("daojs"), b = art::build("daojs");
  // These compare pointers, not pixels: both clips must hold the same art object, and that object
  // must hand out the same surface for frame 2 each time.
  EXPECT_EQ(a->art(), b->art());
  auto first = a->art()->frameSurface(2);
  EXPECT_EQ(first, b->art()->frameSurface(2));
  EXPECT_NE(first, a->art()->frameSurface(3));
}

TEST_F(Library, AFrameHitsWhereItsPictureIsNotClear) {
  auto card = art::build("Coins");
  // Points are relative to the clip's origin, which is not the picture's left edge, so x may be
  // negative inside the picture.
  const auto& art = *card->art();
  EXPECT_TRUE(art.frameHit(1, {30, 60}));
  EXPECT_FALSE(art.frameHit(1, {-47.5, 0.5}));  // outside the rounded corner
  EXPECT_FALSE(art.frameHit(1, {200, 60}));     // outside the picture
}

TEST_F(Library, ChangingTheHeroFactsRedrawsTheCards) {
  auto card = art::build("Coins");
  auto before = card->art()->frameSurface(7);
  // The card was built before the facts change and is not built again; asking its art for frame 7
  // once more must be enough to get the new name and life.
  art::setHeroInfoProvider([](int id) {
    art::HeroInfo h = art::placeholderHero(id);
    h.name = "测试英雄";
    h.life = 9999;
    return h;
  });
  auto after = card->art()->frameSurface(7);
  // Cleared before the assertions, because a failing ASSERT returns at once and would leave the
  // provider to later tests.
  art::setHeroInfoProvider({});
  ASSERT_TRUE(before && after);
  EXPECT_NE(before->pixels, after->pixels);
  // Pixels are compared here, not pointers, since the frame may have been drawn anew.
  EXPECT_EQ(card->art()->frameSurface(7)->pixels, before->pixels);
}

TEST_F(Library, CardsDrawHeroesWhoseNumbersAreMissing) {
  art::setHeroInfoProvider([](int id) {
    art::HeroInfo h;
    h.id = id;
    h.life = std::nan("");
    h.attack = std::numeric_limits<double>::infinity();
    return h;  // no name, no spell power
  });
  auto card = art::build("Coins");
  // Only asks that a picture comes out for NaN life, infinite attack and an empty name, not how it
  // looks.
  EXPECT_TRUE(card->art()->frameSurface(3));
  art::setHeroInfoProvider({});
}

TEST_F(Library, EveryDefinitionFileIsBuiltIn) {
  // begin and end come from two calls, so libraryFiles must return the same container both times.
  // Sets make the comparison independent of order.
  std::set<std::string> listed(art::libraryFiles().begin(), art::libraryFiles().end());
  std::set<std::string> onDisk;
  // Looks at the folder itself, not at subfolders, and throws when the folder is not there.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CARDLEAGUE_SOURCE_DIR) / "assets/library"))
    if (entry.path().extension() == ".json") onDisk.insert(entry.path().filename().string());
  EXPECT_EQ(listed, onDisk);
}

}  // namespace
