#pragma once
// The mobile advertising service as the game uses it: five operations. The
// game initialises it once with the banner's unit and shows a banner for
// the whole run; the automatic league battle asks for an interstitial when
// it is built and shows it, if one has arrived, when the player leaves.
// Outcomes are never reported back: a request that fails leaves nothing
// ready, and the game goes on.
#include <memory>
#include <string>

namespace platform {

class AdvertService {
 public:
  virtual ~AdvertService() = default;

  // Sets the service up for the banner's unit identifier.
  virtual void initialise(const std::string& bannerUnitId) = 0;
  // Shows a banner centred at the bottom edge of the screen, for the rest
  // of the run.
  virtual void showBanner() = 0;
  // Asks for an interstitial of that unit; it is kept, not shown, when it
  // arrives.
  virtual void loadInterstitial(const std::string& unitId) = 0;
  virtual bool isInterstitialReady() const = 0;
  // Shows the interstitial that has arrived, over the game; nothing when
  // none is ready. Nothing waits for it to be closed.
  virtual void showInterstitial() = 0;
};

// The service of the process: the local provider with its default options
// unless another one was put in place.
AdvertService& adverts();
void setAdverts(std::unique_ptr<AdvertService> service);

}  // namespace platform
