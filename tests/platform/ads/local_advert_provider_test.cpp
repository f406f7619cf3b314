/*
 * Drives LocalAdvertProvider against the shared stage with a clock that moves only when a test
 * sets it. An interstitial is loaded, becomes ready after the arrival delay, is shown in the
 * stage's "adverts" layer and goes away when its close control is tapped. A banner needs
 * initialise with the configured unit before showBanner. Refused requests are observed through the
 * captured log, accepted ones through the stage's children.
 */
#include "platform/ads/local_advert_provider.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ads/advert_views.h"
#include "platform/display/stage.h"
#include "platform/system/log.h"

using namespace platform;

namespace {

class AdvertTest : public ::testing::Test {
 protected:
  // The stage outlives a single test, so it is reset on both sides to keep adverts and screens
  // from leaking into the next one.
  void SetUp() override { resetStage(); }
  void TearDown() override { resetStage(); }

  LocalAdvertOptions options(bool enabled = true) {
    LocalAdvertOptions o;
    o.enabled = enabled;
    o.bannerUnit = "banner-unit";
    o.interstitialUnit = "interstitial-unit";
    o.arrivalDelayMs = 1000;
    // The lambda reads the fixture's member at each call, so assigning nowMs later moves the clock
    // of a provider already built. It holds this, so the provider must not outlive the fixture.
    o.nowMs = [this] { return nowMs; };
    return o;
  }

  static DisplayObject* interstitial() {
    // Gives null both when the layer was never made and when it holds no interstitial, so tests
    // can ask before anything is shown.
    DisplayObject* layer = stage().find("adverts");
    return layer ? layer->find("interstitial") : nullptr;
  }

  static Point centreOf(const DisplayObject& obj) { return obj.bounds().centre(); }

  double nowMs = 0;
};

// Counts taps that reach it.
class TapCounter : public DisplayObject {
 public:
  TapCounter() : DisplayObject("game") {
    // The panel gives the counter an area to hit, so a tap at {100, 400} lands on it.
    addChild(makePanel("board", 1024, 768, 0xff000000, 0xff000000));
    addEventListener(EventType::Click, this, &TapCounter::onClick);
  }
  int taps = 0;

 private:
  void onClick(Event&) { ++taps; }
};

}  // namespace

TEST_F(AdvertTest, InterstitialArrivesShowsOnceAndClosesItself) {
  LocalAdvertProvider ads(options());
  ads.loadInterstitial("interstitial-unit");
  EXPECT_FALSE(ads.isInterstitialReady());
  // The delay is inclusive: 999 ms after loading is too early, 1000 is ready.
  nowMs = 999;
  EXPECT_FALSE(ads.isInterstitialReady());
  nowMs = 1000;
  ASSERT_TRUE(ads.isInterstitialReady());

  ads.showInterstitial();
  DisplayObject* overlay = interstitial();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(ads.isInterstitialReady());  // shown: nothing pending any more
  // With no request pending, a second show must not stack another overlay on the first.
  ads.showInterstitial();
  EXPECT_EQ(stage().child("adverts").numChildren(), 1);

  stage().tap(centreOf(overlay->child("close")));
  // Looked up afresh, because the overlay pointer may dangle once the close tap has removed the
  // view.
  EXPECT_EQ(interstitial(), nullptr);
}

TEST_F(AdvertTest, ShowBeforeArrivalDoesNothingAndKeepsTheRequest) {
  LocalAdvertProvider ads(options());
  ads.showInterstitial();  // nothing asked yet
  ads.loadInterstitial("interstitial-unit");
  nowMs = 500;
  ads.showInterstitial();  // asked, not arrived
  EXPECT_EQ(interstitial(), nullptr);
  nowMs = 1500;
  // No second load was made, so being ready now proves that the early show did not use up the
  // request.
  EXPECT_TRUE(ads.isInterstitialReady());
  ads.showInterstitial();
  EXPECT_NE(interstitial(), nullptr);
}

TEST_F(AdvertTest, InterstitialCoversTheGameUntilClosed) {
  auto game = std::make_shared<TapCounter>();
  stage().addChild(game);
  LocalAdvertProvider ads(options());
  ads.loadInterstitial("interstitial-unit");
  nowMs = 1000;
  ads.showInterstitial();
  // The same point is tapped under the overlay and again after closing; only the second tap may
  // count, giving 1.
  stage().tap({100, 400});
  EXPECT_EQ(game->taps, 0);
  stage().tap(centreOf(interstitial()->child("close")));
  stage().tap({100, 400});
  EXPECT_EQ(game->taps, 1);
}

TEST_F(AdvertTest, UnknownInterstitialUnitIsLoggedAndNeverReady) {
  LogCapture log;
  LocalAdvertProvider ads(options());
  for (const char* unit : {"", "other-unit"}) {
    ads.loadInterstitial(unit);
    // Well past the 1000 ms delay, so a unit that is not ready was refused and is not merely late.
    nowMs += 5000;
    EXPECT_FALSE(ads.isInterstitialReady()) << unit;
  }
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("other-unit"));
}

TEST_F(AdvertTest, BannerSitsCentredAtTheBottomAboveLaterScreensAndLetsTapsThrough) {
  LocalAdvertProvider ads(options());
  ads.initialise("banner-unit");
  ads.showBanner();
  ads.showBanner();  // one banner for the run
  DisplayObject& layer = stage().child("adverts");
  ASSERT_EQ(layer.numChildren(), 1);
  const Rect banner = layer.children().front()->bounds();
  EXPECT_DOUBLE_EQ(banner.centre().x, Stage::kWidth / 2);
  EXPECT_DOUBLE_EQ(banner.bottom(), Stage::kHeight);

  auto game = std::make_shared<TapCounter>();
  stage().addChild(game);  // a screen added after the banner
  // The new screen was added behind the layer in child order, so the layer's place as last child
  // is checked after a frame tick.
  DisplayObject::broadcastFrameTick();
  EXPECT_EQ(stage().children().back().get(), &layer);
  // The banner, unlike the interstitial, must not swallow the tap.
  stage().tap(banner.centre());
  EXPECT_EQ(game->taps, 1);
}

TEST_F(AdvertTest, BannerNeedsTheConfiguredUnit) {
  LogCapture log;
  LocalAdvertProvider ads(options());
  ads.showBanner();  // not initialised
  ads.initialise("wrong-unit");
  ads.showBanner();
  EXPECT_EQ(stage().find("adverts"), nullptr);
  // The three calls leave three lines in total, and none of them creates the layer.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(AdvertTest, AdvertsSwitchedOffDoNothing) {
  LogCapture log;
  LocalAdvertProvider ads(options(false));
  ads.initialise("banner-unit");
  ads.showBanner();
  ads.loadInterstitial("interstitial-unit");
  nowMs = 60000;
  EXPECT_FALSE(ads.isInterstitialReady());
  ads.showInterstitial();
  // Switched off means not even an empty layer and, unlike a wrong unit, no log line.
  EXPECT_EQ(stage().numChildren(), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdvertTest, SettingSwitchesAdvertsOff) {
  overrideSetting(settings::kAdverts, "off");
  // The setting is read during construction, so enabled stays false after the override is changed
  // on the next line.
  LocalAdvertOptions fromSettings;
  overrideSetting(settings::kAdverts, "");
  EXPECT_FALSE(fromSettings.enabled);
  EXPECT_EQ(fromSettings.bannerUnit, bannerUnitId());
  EXPECT_EQ(fromSettings.interstitialUnit, interstitialUnitId());
  EXPECT_TRUE(LocalAdvertOptions{}.enabled);
}

TEST_F(AdvertTest, SuppliedArtIsUsedAndFailingArtFallsBackToAPlainView) {
  LogCapture log;
  auto opts = options();
  opts.arrivalDelayMs = 0;  // ready at once
  opts.bannerView = [] { return makePanel("bannerArt", 300, 50, 0xff112233, 0xffd4a640); };
  // The return type is spelled out because a body that only throws would deduce void, which does
  // not fit a factory returning DisplayPtr.
  opts.interstitialView = []() -> DisplayPtr { throw std::runtime_error("no such clip"); };
  LocalAdvertProvider ads(opts);
  ads.initialise("banner-unit");
  ads.showBanner();
  ads.loadInterstitial("interstitial-unit");
  ASSERT_TRUE(ads.isInterstitialReady());
  ads.showInterstitial();

  DisplayObject& layer = stage().child("adverts");
  EXPECT_EQ(layer.children().front()->name(), "bannerArt");
  ASSERT_NE(interstitial(), nullptr);
  EXPECT_NE(interstitial()->find("houseAdvert"), nullptr);
  // The fallback view must also have a close control, or the player could not get back to the
  // game.
  EXPECT_NE(interstitial()->find("close"), nullptr);
  EXPECT_TRUE(log.contains("no such clip"));
}
