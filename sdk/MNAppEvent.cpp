#include "sdk/MNAppEvent.h"

#include "data/player/MNData.h"
#include "framework/LocalPrefsEx.h"

namespace {

constexpr std::string_view kFirstPurchase = "IAP_FIRST_PURCHAS";

}  // namespace

void MNAppEvent::FirstPurchas(std::string_view pid) {
  if (!MNData::ins) return;
  if (LocalPrefsEx::getInt(kFirstPurchase, 0) == 1) return;
  LocalPrefsEx::setInt(kFirstPurchase, 1);
  // pending: the analytics event itself, with "_PID" and the common fields
  firstPurchaseReports.emplace_back(pid);
}

void MNAppEvent::Purchas(std::string_view pid) {
  if (!MNData::ins) return;
  // pending: the analytics event itself, with "_PID" and the common fields
  purchaseReports.emplace_back(pid);
}
