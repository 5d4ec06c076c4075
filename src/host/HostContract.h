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
/// The mediation back-end's object (the SDK calls it through proxies, not by name).
inline constexpr const char* kMediationObject = "OrvaneSDKInitialization";

// Host methods the game calls.
inline constexpr const char* kRewardedAd = "LoadAndShowRewardVedioAd";
inline constexpr const char* kInterstitialAd = "LoadAndShowFullScreenVedioAd";
inline constexpr const char* kSdkLogin = "sdkLogin";
inline constexpr const char* kExitGame = "exitGame";
inline constexpr const char* kSubmitExtraData = "submitExtraData";
inline constexpr const char* kShareFriend = "Fenxiang";
inline constexpr const char* kShareTimeline = "Friend";
/// The social network's ad SDK (ad setting 1): its one initialisation call, no arguments.
inline constexpr const char* kSocialAdsInit = "initSocialNetworkAds";

// The publisher's account and mediation SDK, carried by the host: methods on the activity, the
// classes the game makes, their methods, and the methods the SDK calls on the game's proxies.
inline constexpr const char* kOrvaneSupportedLogin = "orvaneGetSupportedLoginJson";
inline constexpr const char* kOrvaneModuleName = "orvaneGetModuleName";
inline constexpr const char* kOrvaneLoginGoogle = "orvaneLoginWithGoogle";
inline constexpr const char* kOrvaneLoginFacebook = "orvaneLoginWithFacebook";
inline constexpr const char* kOrvaneLoginAnonymous = "orvaneLoginWithAnonymous";
inline constexpr const char* kMediationSetDebug = "setDebug";
inline constexpr const char* kMediationRewardedClass = "orvane.mediation.RewardedVideoAd";
inline constexpr const char* kMediationInterstitialClass = "orvane.mediation.InterstitialAd";
inline constexpr const char* kAdInit = "init";
inline constexpr const char* kAdIsReady = "isReady";
inline constexpr const char* kAdShow = "show";
inline constexpr const char* kAdSetListener = "setAdListener";
inline constexpr const char* kProxyLoginSuccess = "onLoginSuccess";
inline constexpr const char* kProxyLoginFailed = "onLoginFailed";
inline constexpr const char* kProxyAdError = "onAdError";
inline constexpr const char* kProxyAdClosed = "onAdClosed";
inline constexpr const char* kProxyAdLoaded = "onAdLoaded";
inline constexpr const char* kProxyAdClick = "onAdClick";
inline constexpr const char* kProxyAdShow = "onAdShow";
/// The reward signal: a rewarded video was watched far enough to earn its reward. Sent before
/// that ad's close.
inline constexpr const char* kProxyAdRewarded = "onAdRewarded";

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
