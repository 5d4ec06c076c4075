#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/JavaBridge.h"

namespace tumble::Orvane::SDK {

/// What the mediation SDK reports about one ad object. Called on the main thread (the adapter
/// queues the SDK's calls there).
class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void OnAdError(const std::string& platform, const std::string& adType, const std::string& msg,
                           const std::string& placementId) = 0;
    virtual void OnAdClosed(const std::string& platform, const std::string& adType, const std::string& placementId) = 0;
    virtual void OnAdLoaded(const std::string& platform, const std::string& adType, const std::string& placementId) = 0;
    virtual void OnAdClick(const std::string& platform, const std::string& adType, const std::string& placementId) = 0;
    virtual void OnAdShow(const std::string& platform, const std::string& adType, const std::string& placementId) = 0;
    /// A rewarded video earned its reward (before its close).
    virtual void OnAdRewarded(const std::string& platform, const std::string& adType, const std::string& placementId) = 0;
};

/// The proxy handed to the SDK: each call by name is queued to the main thread and forwarded to
/// the wrapped listener. A call with the wrong number of arguments is logged and dropped.
class AdListenerAdapter : public JavaProxy, public std::enable_shared_from_this<AdListenerAdapter> {
public:
    static std::shared_ptr<AdListenerAdapter> Create(std::shared_ptr<IAdListener> listener) {
        return std::shared_ptr<AdListenerAdapter>(new AdListenerAdapter(std::move(listener)));
    }
    std::shared_ptr<IAdListener> adListener;

    void OnJavaCall(std::string_view method, const std::vector<std::string>& args) override;

private:
    explicit AdListenerAdapter(std::shared_ptr<IAdListener> listener) : adListener(std::move(listener)) {}
    void Forward(const std::string& method, const std::vector<std::string>& args);
};

/// The mediation SDK's switches. Does nothing without a host activity.
class OrvaneMediation {
public:
    OrvaneMediation();
    void SetDebug(bool isDebug) const;
    bool mActivity = false;
};

/// One ad object of the mediation SDK bound to a placement: made by class name, then "init" with
/// the activity and the placement. Without a host, or when the host lacks the class, it is an
/// object that is never ready.
class MediationAd {
public:
    const std::string& placementId() const { return placementId_; }
    bool made() const { return static_cast<bool>(javaObject_); }
    bool IsReady() const;
    void Show() const;
    void SetAdListener(std::shared_ptr<IAdListener> adListener) const;

protected:
    MediationAd(const char* className, std::string placementId);

private:
    std::string placementId_;
    std::shared_ptr<JavaObject> javaObject_;
};

class MediationRewarded : public MediationAd {
public:
    explicit MediationRewarded(std::string placementId);
};

class MediationInterstitial : public MediationAd {
public:
    explicit MediationInterstitial(std::string placementId);
};

}  // namespace tumble::Orvane::SDK
