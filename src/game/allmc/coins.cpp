/*
 * Builds the card with every mark hidden, then watches frame ticks so that a mark seen shown makes
 * later taps hide it.
 */
#include "game/allmc/coins.h"

Coins::Coins() : Coins("Coins") {}

Coins::Coins(std::string_view clipName) : LibraryClip(clipName) {
  // The checks come before anything is hidden, so a missing part throws at construction.
  requireClips({"sel", "seld", "hx", "wd", "yigou", "fallen"});
  requireTexts({"xl"});
  hideParts({"yigou", "hx", "wd", "sel", "seld", "fallen"});
  setMouseChildren(false);
  addEventListener(platform::EventType::FrameTick, this, &Coins::shpdFrameHandler);
}

void Coins::onAddedToStage() { addEventListener(platform::EventType::FrameTick, this, &Coins::shpdFrameHandler); }

void Coins::shpdFrameHandler(platform::Event&) {
  // Nothing here detaches the response; hiding a mark that is already hidden changes nothing.
  if (sel().visible()) addEventListener(platform::EventType::Tap, this, &Coins::selfun);
  if (seld().visible()) addEventListener(platform::EventType::Tap, this, &Coins::seldfun);
}

void Coins::selfun(platform::Event&) { sel().setVisible(false); }

void Coins::seldfun(platform::Event&) { seld().setVisible(false); }

InterfaceSprite::InterfaceSprite() : Coins("InterfaceSprite") { requireClips({"progressMask"}); }
