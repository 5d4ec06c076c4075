#pragma once
#include <optional>
#include <string_view>

#include "host/HostApplication.h"

namespace tumble::host {

// The scene objects the host's messages are addressed to. The scenes that create the receiving
// components name their objects with these, and every host sends to them.
inline constexpr const char* kAdObject = "OpenADController";
inline constexpr const char* kLoginObject = "ZQSDKController";
inline constexpr const char* kSharePanelObject = "MessengerPanel";

// Host methods the game calls.
inline constexpr const char* kRewardedAd = "LoadAndShowRewardVedioAd";
inline constexpr const char* kInterstitialAd = "LoadAndShowFullScreenVedioAd";
inline constexpr const char* kSdkLogin = "sdkLogin";
inline constexpr const char* kExitGame = "exitGame";
inline constexpr const char* kSubmitExtraData = "submitExtraData";
inline constexpr const char* kShareFriend = "Fenxiang";
inline constexpr const char* kShareTimeline = "Friend";

// Messages the host sends.
inline constexpr const char* kAdClosed = "CloseRewardVedioAdCallBack";
inline constexpr const char* kLoginAnswer = "sdkLoginCallBack";
inline constexpr const char* kLogoutAnswer = "sdkLogoutCallBack";
inline constexpr const char* kShareAnswer = "SetMessengerSharkSuccess";

/// The messages the game accepts, by object and method name; everything else is dropped.
bool IsAcceptedMessage(std::string_view objectName, std::string_view method);

/// The message a well-behaved host sends when the call to `method` succeeds (an ad closes with
/// its slot, a login ends with code 4, a share succeeds); none for methods that are not answered.
std::optional<HostMessage> AnswerFor(std::string_view method, const HostArgs& args);

/// Reads the int member `member` of a JSON object payload; none for anything else (not JSON,
/// not an object, no such member, not a whole number in int range).
std::optional<int> ReadIntMember(std::string_view payload, std::string_view member);

}  // namespace tumble::host
