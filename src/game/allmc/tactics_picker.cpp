/*
 * Gives the picker its random offers at construction.
 */
#include "game/allmc/tactics_picker.h"

#include "platform/system/random.h"

zqzb::zqzb() : LibraryClip("zqzb") {
  requireClips({"quita"});
  // Three independent draws, in card order.
  for (platform::Clip* offer : {&jiaA(), &jiaB(), &jiaC()}) {
    // The draw gives 0 to 9, so adding 1 gives frames 1 to 10.
    offer->gotoAndStop(1 + platform::random().intBelow(kOffers));
    offer->setMouseChildren(false);
  }
}
