/*
 * Brings the service facades up once and then passes callers on to whatever is installed in them.
 * It owns neither facade; its only state is the flag that makes a second Initialize return at
 * once.
 */
#include "platform/services/MobileServices.h"

#include "engine/core/Log.h"
#include "platform/ads/AdMediation.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/services/GameServices.h"

namespace spire {
namespace {
bool initialized = false;
}

bool MobileServices::IsInitialized() { return initialized; }

void MobileServices::Initialize() {
  if (initialized) return;
  initialized = true;
  // Game services installed earlier are kept, so a custom form can go in before this call.
  if (!GameServices::Current()) GameServices::Install(std::make_unique<DesktopGameServices>());
  Log::Info("mobile services: initialised (ads {}, game services ready)",
            AdMediation::Current() ? "ready" : "absent");
}

AdMediation* MobileServices::Ads() { return AdMediation::Current(); }
GameServices* MobileServices::Games() { return GameServices::Current(); }
void MobileServices::ResetForTesting() { initialized = false; }

}  // namespace spire
