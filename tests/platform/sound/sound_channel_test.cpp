/*
 * Plays test sounds on the silent backend and checks when their completions arrive and what
 * position, volume and the count of playing sounds report meanwhile. The tests move nowMs by hand;
 * advanceTo() sets it and then pumps, and the completions are delivered by that pump. Listeners
 * are therefore added after play() and still hear the end. The last test has no fixture and goes
 * by the runtime clock instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/runtime.h"
#include "platform/sound/sound_fixture.h"
#include "platform/system/log.h"
#include "platform/time/clock.h"

using namespace platform;

TEST_F(SoundTest, HeadlessUsesTheSilentBackend) { EXPECT_EQ(soundBackendName(), "silent"); }

TEST_F(SoundTest, CompletionArrivesOnceWhenTheLengthHasPassed) {
  Sound chime("bell");
  const double length = chime.lengthMs();
  ASSERT_GT(length, 0);
  auto counter = std::make_shared<CompletionCounter>();
  auto channel = chime.play();
  counter->listen(*channel);

  // The bell lasts 700 ms, so nothing may arrive at 699, and the completion is due at 700 itself,
  // not after it.
  advanceTo(length - 1);
  EXPECT_EQ(counter->count, 0);
  EXPECT_TRUE(channel->playing());
  advanceTo(length);
  EXPECT_EQ(counter->count, 1);
  ASSERT_EQ(counter->sources.size(), 1u);
  EXPECT_EQ(counter->sources[0], channel.get());
  // Far past the end the completion must not repeat, and the position rests at the length instead
  // of following the clock.
  advanceTo(length * 5);
  EXPECT_EQ(counter->count, 1);
  EXPECT_FALSE(channel->playing());
  EXPECT_EQ(channel->position(), length);
}

TEST_F(SoundTest, StoppedChannelNeverCompletesAndKeepsItsPosition) {
  Sound chime("bell");
  const double length = chime.lengthMs();
  auto counter = std::make_shared<CompletionCounter>();
  auto channel = chime.play();
  counter->listen(*channel);

  advanceTo(length / 2);
  EXPECT_DOUBLE_EQ(channel->position(), length / 2);
  channel->stop();
  channel->stop();  // a second stop changes nothing
  // Well past the time the channel would have ended, so a stop that only paused it would show up
  // as a completion or a moved position.
  advanceTo(length * 3);
  EXPECT_EQ(counter->count, 0);
  EXPECT_FALSE(channel->playing());
  EXPECT_DOUBLE_EQ(channel->position(), length / 2);
  EXPECT_EQ(playingSoundCount(), 0);
}

TEST_F(SoundTest, StartOffsetAndLoopsSetThePlayingTime) {
  const Sound voice("voice");
  const double length = voice.lengthMs();
  struct Case {
    double startMs;
    int loops;
    // Time from play() to completion: (length - start) * (loops + 1), once start and loops are
    // brought into range. With the voice at 900 ms, a start of 450 and 2 loops give 450 * 3 =
    // 1350.
    double playsMs;
  };
  const Case cases[] = {
      {0, 0, length},
      {length / 4, 0, length * 3 / 4},
      {length / 2, 2, length * 3 / 2},  // each loop goes back to the offset
      {0, 3, length * 4},
      {-50, 0, length},    // before the start: from the start
      {length * 2, 0, 0},  // past the end: done at once
      {std::numeric_limits<double>::quiet_NaN(), 0, length},
      {0, -4, length},  // no negative loop count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.startMs << " loops " << c.loops);
    // Starting at 1000 shows that the length counts from the moment of play(), not from zero.
    // Setting the clock back is harmless to the case before, whose channel has already completed.
    nowMs = 1000;
    auto counter = std::make_shared<CompletionCounter>();
    auto channel = voice.play(c.startMs, c.loops);
    counter->listen(*channel);
    // A start past the end plays for 0 ms, so there is no earlier moment to check.
    if (c.playsMs > 1) {
      advanceTo(1000 + c.playsMs - 1);
      EXPECT_EQ(counter->count, 0);
    }
    advanceTo(1000 + c.playsMs);
    EXPECT_EQ(counter->count, 1);
  }
}

TEST_F(SoundTest, PositionWrapsBackToTheOffsetOnEachLoop) {
  const Sound voice("voice");
  const double length = voice.lengthMs();
  auto channel = voice.play(100, 2);
  // Only the time moves here, with no pump, so the position has to follow from the time source. A
  // pass from the offset takes 900 - 100 = 800 ms; at 830 the position is 100 + 30 = 130, not 30.
  nowMs = (length - 100) + 30;  // 30 ms into the second pass
  EXPECT_NEAR(channel->position(), 130, 1e-6);
}

// The background music pattern: each completion plays the sound again at
// the volume last chosen and listens to the new channel.
class MusicLoop : public Object {
 public:
  void start() { next(); }
  // Needs start() first, since channel is empty until then. The value is kept as well as applied,
  // so that next() can give it to the following channel.
  void setVolume(double v) {
    volume = v;
    channel->setVolume(v);
  }
  std::shared_ptr<SoundChannel> channel;
  int passes = 0;
  double volume = 0.5;
  std::vector<double> volumes;

 private:
  void next() {
    channel = Sound("loop").play();
    channel->setVolume(volume);
    volumes.push_back(channel->volume());
    channel->addEventListener(EventType::SoundComplete, this, &MusicLoop::onComplete);
  }
  // Runs while the pump delivers, so a new channel starts in the middle of delivery. stop() has to
  // come before next(), which replaces channel; the other way round it would stop the new pass.
  void onComplete(Event&) {
    ++passes;
    channel->stop();
    next();
  }
};

TEST_F(SoundTest, MusicRestartedOnCompletionLoopsHeadlessAtTheChosenVolume) {
  auto music = std::make_shared<MusicLoop>();
  music->start();
  const double length = Sound("loop").lengthMs();
  advanceTo(length);
  music->setVolume(0);  // the sound switch between passes
  // Time goes on one length a step because each new pass starts at the time of the pump that ended
  // the last one.
  advanceTo(2 * length);
  advanceTo(3 * length);
  EXPECT_EQ(music->passes, 3);
  EXPECT_TRUE(music->channel->playing());
  EXPECT_EQ(playingSoundCount(), 1);
  // Three completions make four starts. The second pass began before the switch, so its entry is
  // still 0.5; the two after it begin at 0.
  EXPECT_EQ(music->volumes, (std::vector<double>{0.5, 0.5, 0, 0}));
}

TEST_F(SoundTest, CompletionsInOnePumpComeInTheOrderTheChannelsEnded) {
  struct Order : Object {
    std::vector<std::string> ended;
    void onComplete(Event& e) { ended.push_back(static_cast<SoundChannel*>(e.source)->soundName()); }
  };
  auto order = std::make_shared<Order>();
  for (const char* name : {"voice", "blip", "knock"})
    Sound(name).play()->addEventListener(EventType::SoundComplete, order.get(), &Order::onComplete);
  // All three end within this one pump, at 250 ms (blip), 400 (knock) and 900 (voice). They were
  // started in another order, so the list shows the order of ending, not of playing.
  advanceTo(60000);
  EXPECT_EQ(order->ended, (std::vector<std::string>{"blip", "knock", "voice"}));
}

TEST_F(SoundTest, ForgottenChannelStillPlaysToItsEnd) {
  // The returned pointer is dropped at the end of this statement, so the playing sound must not
  // depend on the caller holding its channel.
  Sound("knock").play();
  EXPECT_EQ(playingSoundCount(), 1);
  advanceTo(Sound("knock").lengthMs());
  EXPECT_EQ(playingSoundCount(), 0);
}

TEST_F(SoundTest, VolumeIsKeptWithinSilentAndFull) {
  auto channel = Sound("bell").play();
  EXPECT_EQ(channel->volume(), 1.0);
  LogCapture log;
  // NaN fails every comparison, so a plain clamp to 0..1 could let it through; it has to become 0
  // and leave a log line.
  const std::pair<double, double> cases[] = {{0.5, 0.5}, {0, 0},    {1, 1},
                                             {2, 1},     {-0.3, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (auto [given, kept] : cases) {
    channel->setVolume(given);
    EXPECT_EQ(channel->volume(), kept) << given;
  }
  EXPECT_TRUE(log.contains("NaN"));
}

TEST_F(SoundTest, ReinitialisingEndsPlayingChannelsWithoutCompletion) {
  auto counter = std::make_shared<CompletionCounter>();
  auto channel = Sound("bell").play();
  counter->listen(*channel);
  // The same time source is given again, so the clock still passes the bell's end and a missing
  // completion can only come from the reinitialising.
  initSound({.headless = true, .nowMs = [this] { return nowMs; }});
  advanceTo(60000);
  EXPECT_EQ(counter->count, 0);
  EXPECT_FALSE(channel->playing());
}

TEST(SoundClockTest, WithoutATimeSourceChannelsGoByTheRuntimeClock) {
  soundtest::TestSounds sounds;
  resetForTest();
  initSound({.headless = true, .nowMs = {}});
  auto counter = std::make_shared<CompletionCounter>();
  const double length = Sound("blip").lengthMs();
  counter->listen(*Sound("blip").play());
  runForMs(length - 40);
  // Guards the check below: with blip at 250 ms the run stops near 210, and a count of 0 proves
  // nothing unless the clock is still short of the end.
  ASSERT_LT(platform::clock().nowMs(), length);
  pumpSoundEvents();
  EXPECT_EQ(counter->count, 0);
  runForMs(40);
  pumpSoundEvents();
  EXPECT_EQ(counter->count, 1);
  resetForTest();
}
