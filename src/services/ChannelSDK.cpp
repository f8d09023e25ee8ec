#include "services/ChannelSDK.h"

#include "engine/core/Log.h"

void ChannelSDK::UserAgreed() {
  if (!agreed_) spire::Log::Debug("channel: user agreed ({})", ChannelInfo::Code);
  agreed_ = true;
}

void ChannelSDK::Login() {}
