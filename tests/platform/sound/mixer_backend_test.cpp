// The mixer backend on SDL's dummy audio device, which takes samples as a
// real one does and sends them nowhere: a prepared sound is rendered off
// the caller's thread, a voice of it waits until the samples are ready,
// and closing the device while the render runs is clean.
#include "platform/sound/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sound/device_samples.h"
#include "platform/sound/sound_library.h"
#include "platform/sound/test_sounds.h"

using namespace platform;

namespace {

class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string whyNot;
    backend = MixerBackend::open([] { return 0.0; }, &whyNot);
    if (!backend) GTEST_SKIP() << "no dummy audio device: " << whyNot;
  }

  // Runs ticks until the prepared sounds are ready (or ten seconds pass).
  void tickUntilPrepared() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (backend->preparing() && std::chrono::steady_clock::now() < giveUp) {
      backend->startReadyVoices();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    backend->startReadyVoices();
  }

  soundtest::TestSounds sounds;
  std::unique_ptr<MixerBackend> backend;
};

}  // namespace

TEST_F(MixerBackendTest, PreparedMusicStartsOnceItsSamplesAreReady) {
  backend->prepare("loop");
  const VoiceId voice = backend->start(soundAsset("loop"), 0, 0, 0.5);
  if (backend->preparing()) {
    EXPECT_EQ(Mix_Playing(-1), 0);  // nothing half-made reaches the mixer
  }
  tickUntilPrepared();
  ASSERT_FALSE(backend->preparing());
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(backend->takeFinished().empty());
  backend->stop(voice);
  EXPECT_TRUE(backend->takeFinished().empty());  // a stopped voice never finishes
}

TEST_F(MixerBackendTest, PreparedSamplesAreTheSamplesRenderedOnTheSpot) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  const SoundAssetPtr sound = soundAsset("loop");
  BackgroundSamples job(sound, frequency, channels);
  while (!job.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(job.take(), deviceSamples(*sound->pcm(), frequency, channels));
}

TEST_F(MixerBackendTest, VoiceStoppedWhileWaitingNeverPlays) {
  backend->prepare("loop");
  const VoiceId voice = backend->start(soundAsset("loop"), 0, 0, 1);
  backend->stop(voice);
  tickUntilPrepared();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(backend->takeFinished().empty());
}

TEST_F(MixerBackendTest, ClosingTheDeviceWhileMusicIsRenderedIsClean) {
  backend->prepare("loop");
  backend->start(soundAsset("loop"), 0, 0, 1);
  backend.reset();  // stops the render at its next tone and waits for it
  std::string whyNot;
  backend = MixerBackend::open([] { return 0.0; }, &whyNot);
  ASSERT_TRUE(backend) << whyNot;  // the device opens again
}

TEST_F(MixerBackendTest, EffectsAreNotKeptWaiting) {
  backend->prepare("loop");
  backend->start(soundAsset("blip"), 0, 0, 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
}
