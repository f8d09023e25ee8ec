/*
 * Keeps the channel's state in static members: the platform activity is fetched once and reused,
 * and the agreement flag, once set, stays set until the process ends.
 */
#include "services/ChannelSDK.h"

#include "engine/core/Log.h"
#include "platform/device/Device.h"

void* ChannelSDK::GetActivity() {
  if (!activityFetched_) {
    activity_ = spire::Device::Current().CurrentActivity();
    // A separate flag, because a null activity is a valid result and must not cause another fetch.
    activityFetched_ = true;
  }
  return activity_;
}

void ChannelSDK::RequestPermission() {
  spire::Device::Current().CallStatic("com.brenvik.android.Api", "RequestPermission", GetActivity());
}

void ChannelSDK::UserAgreed() {
  GetActivity();
  if (!agreed_) spire::Log::Debug("channel: user agreed ({})", ChannelInfo::Code);
  agreed_ = true;
}

void ChannelSDK::Login() {}
