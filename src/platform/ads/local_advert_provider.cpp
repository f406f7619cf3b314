/*
 * Serves adverts from local views and a clock instead of a network. A load only records the time
 * at which the interstitial counts as arrived; readiness compares that time with now, and the view
 * is not built until it is shown. Showing a banner needs a successful initialise first. Steps that
 * can fail run inside guarded(), which logs the error and leaves the remaining steps undone.
 */
#include "platform/ads/local_advert_provider.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/ads/advert_views.h"
#include "platform/display/stage.h"
#include "platform/system/log.h"
#include "platform/time/clock.h"

namespace platform {

namespace {

// Runs one advert step; whatever it throws ends up in the debug log.
template <class Step>
void guarded(const char* what, Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    debugLog("adverts: ", what, " failed: ", e.what());
  } catch (...) {
    debugLog("adverts: ", what, " failed");
  }
}

}  // namespace

LocalAdvertProvider::LocalAdvertProvider(LocalAdvertOptions options) : options_(std::move(options)) {}

LocalAdvertProvider::~LocalAdvertProvider() {
  // The host's child list shares ownership of the layer, so releasing layer_ alone would leave the
  // adverts on screen.
  if (layer_) layer_->removeFromParent();
}

double LocalAdvertProvider::now() const { return options_.nowMs ? options_.nowMs() : clock().nowMs(); }

AdvertLayer& LocalAdvertProvider::ensureLayer() {
  if (!layer_) layer_ = std::make_shared<AdvertLayer>();
  // A layer that lost its host is attached again with the adverts it still holds.
  if (!layer_->parent()) {
    DisplayObject& host = options_.host ? options_.host() : stage();
    host.addChild(layer_);
  }
  return *layer_;
}

DisplayPtr LocalAdvertProvider::makeView(const std::function<DisplayPtr()>& factory, DisplayPtr (*fallback)(),
                                         const char* what) const {
  if (factory) {
    try {
      if (DisplayPtr view = factory()) return view;
      debugLog("adverts: the ", what, " art is missing; showing a plain one");
    } catch (const std::exception& e) {
      debugLog("adverts: the ", what, " art failed (", e.what(), "); showing a plain one");
    } catch (...) {
      debugLog("adverts: the ", what, " art failed; showing a plain one");
    }
  }
  return fallback();
}

void LocalAdvertProvider::initialise(const std::string& bannerUnitId) {
  if (!options_.enabled) return;
  guarded("initialise", [&] {
    if (bannerUnitId.empty() || bannerUnitId != options_.bannerUnit)
      throw std::runtime_error("no banner unit '" + bannerUnitId + "'");
    initialised_ = true;
  });
}

void LocalAdvertProvider::showBanner() {
  if (!options_.enabled || bannerShown_) return;
  guarded("banner", [&] {
    if (!initialised_) throw std::runtime_error("the service was not initialised with a banner unit");
    DisplayPtr view = makeView(options_.bannerView, plainBannerView, "banner");
    // Both switches are needed: with only the first off a child could still take the tap, and with
    // only the second off a hit on a child would count as one on the view.
    view->setMouseEnabled(false);  // the house banner leads nowhere: taps go through
    view->setMouseChildren(false);
    centreOnScreen(*view, true);
    AdvertLayer& layer = ensureLayer();
    layer.addChildAt(view, 0);  // under any interstitial
    // Set last, so a banner that failed on the way can be tried again by a later call.
    bannerShown_ = true;
  });
}

void LocalAdvertProvider::loadInterstitial(const std::string& unitId) {
  if (!options_.enabled) return;
  guarded("interstitial load", [&] {
    // Dropped before the unit is checked: a failed request also discards an interstitial that had
    // already arrived.
    interstitialReadyAtMs_.reset();
    if (unitId.empty() || unitId != options_.interstitialUnit)
      throw std::runtime_error("no interstitial unit '" + unitId + "'");
    // With the default delay, a request at 10000 ms is ready from 11500 ms; a negative delay
    // counts as 0.
    interstitialReadyAtMs_ = now() + std::max(0.0, options_.arrivalDelayMs);
  });
}

bool LocalAdvertProvider::isInterstitialReady() const {
  return options_.enabled && interstitialReadyAtMs_ && now() >= *interstitialReadyAtMs_;
}

void LocalAdvertProvider::showInterstitial() {
  if (!isInterstitialReady()) return;
  // Cleared before the view is built, so even a failed showing uses it up and another load is
  // needed.
  interstitialReadyAtMs_.reset();  // an interstitial is shown once
  guarded("interstitial", [&] {
    DisplayPtr view = makeView(options_.interstitialView, plainInterstitialView, "interstitial");
    ensureLayer().addChild(std::make_shared<InterstitialOverlay>(std::move(view)));
  });
}

}  // namespace platform
