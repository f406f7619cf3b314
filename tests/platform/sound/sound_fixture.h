#pragma once
// Sound tests run on the silent backend with a time source the test moves
// by hand, and play the test sounds; completions arrive when the test pumps
// them.
#include <gtest/gtest.h>

#include "platform/sound/sound.h"
#include "platform/sound/sound_system.h"
#include "platform/sound/test_sounds.h"

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::initSound({.headless = true, .nowMs = [this] { return nowMs; }});
  }
  void TearDown() override { platform::initSound({.headless = true, .nowMs = {}}); }

  // Moves the time to `ms` and delivers what completed by then.
  void advanceTo(double ms) {
    nowMs = ms;
    platform::pumpSoundEvents();
  }

  double nowMs = 0;

 private:
  soundtest::TestSounds sounds_;
};

// Counts the completions of the channels it listens to.
class CompletionCounter : public platform::Object {
 public:
  void listen(platform::SoundChannel& channel) {
    channel.addEventListener(platform::EventType::SoundComplete, this, &CompletionCounter::onComplete);
  }
  int count = 0;
  std::vector<platform::EventDispatcher*> sources;

 private:
  void onComplete(platform::Event& e) {
    ++count;
    sources.push_back(e.source);
  }
};
