#pragma once
// The advertising service of this build: house adverts drawn in the game's
// own display tree, with no network. The banner lies centred at the bottom
// of the 1024 × 768 space and lets taps through to the game; an
// interstitial covers the screen until its "close" button is tapped, which
// removes it. Both sit in one layer ("adverts") that keeps itself above
// every other child of its host, so screens added later never cover them.
//
// An interstitial arrives (becomes ready) arrivalDelayMs after it was asked
// for, on the runtime's clock; a delay of 0 makes it ready at once. Only
// the configured units are served: a request for any other unit fails, as
// a network without such a unit would. With adverts switched off in the
// settings every operation does nothing and nothing is ever ready. Any
// error inside the provider is written to the debug log; none reaches the
// game.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/advert_service.h"
#include "platform/display/display_object.h"
#include "platform/system/settings.h"

namespace platform {

class AdvertLayer;

struct LocalAdvertOptions {
  bool enabled = advertsEnabled();
  std::string bannerUnit = bannerUnitId();
  std::string interstitialUnit = interstitialUnitId();
  double arrivalDelayMs = 1500;
  std::function<double()> nowMs;                 // empty: the runtime's clock
  std::function<DisplayPtr()> bannerView;        // empty or failing: a plain house banner
  std::function<DisplayPtr()> interstitialView;  // empty or failing: a plain house advert
  std::function<DisplayObject&()> host;          // empty: the stage
};

class LocalAdvertProvider : public AdvertService {
 public:
  explicit LocalAdvertProvider(LocalAdvertOptions options = {});
  ~LocalAdvertProvider() override;

  void initialise(const std::string& bannerUnitId) override;
  void showBanner() override;
  void loadInterstitial(const std::string& unitId) override;
  bool isInterstitialReady() const override;
  void showInterstitial() override;

  // The layer that holds the adverts once one has been shown; null before.
  const std::shared_ptr<AdvertLayer>& layer() const { return layer_; }

 private:
  double now() const;
  AdvertLayer& ensureLayer();
  DisplayPtr makeView(const std::function<DisplayPtr()>& factory, DisplayPtr (*fallback)(), const char* what) const;

  LocalAdvertOptions options_;
  bool initialised_ = false;
  bool bannerShown_ = false;
  std::optional<double> interstitialReadyAtMs_;
  std::shared_ptr<AdvertLayer> layer_;
};

}  // namespace platform
