/*
 * Keeps the process's single advert service, made on first use; setAdverts destroys the previous
 * one, which ends any reference adverts() gave out.
 */
#include "platform/ads/advert_service.h"

#include "platform/ads/local_advert_provider.h"

namespace platform {

namespace {

std::unique_ptr<AdvertService>& service() {
  static std::unique_ptr<AdvertService> current;
  return current;
}

}  // namespace

AdvertService& adverts() {
  if (!service()) service() = std::make_unique<LocalAdvertProvider>();
  return *service();
}

void setAdverts(std::unique_ptr<AdvertService> next) { service() = std::move(next); }

}  // namespace platform
