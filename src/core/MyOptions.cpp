/*
 * Options live in the preferences under string keys, and their getters and setters go straight
 * there, so this class caches no option. Two records, appliedVideo and appliedCamera, hold values
 * derived from some of them; the apply calls fill these and ResetStatics restores them. Load
 * corrects the look mode before it runs the apply steps. The camera setters also apply at once,
 * while the video setters only store. The mapping functions at the end are pure arithmetic and
 * touch neither the preferences nor the records.
 */
#include "core/MyOptions.h"

#include <cmath>

#include "core/ClassStatics.h"
#include "engine/Mathf.h"
#include "engine/Preferences.h"

namespace tumble {

VideoSettings MyOptions::appliedVideo;
CameraSettings MyOptions::appliedCamera;
static const ClassStatics::Registrar kStaticsMyOptions{"MyOptions", &MyOptions::ResetStatics};

using engine::Preferences;

// The default stands only in the getter and is not written back, so changing it alters the result
// wherever no value is stored. Getter and setter must spell the key identically, or reads would
// miss the writes. Neither checks a range; the pairs below work the same way.
int MyOptions::videoBrightness() { return Preferences::GetInt("videoBrightness", 10); }
void MyOptions::videoBrightness(int value) { Preferences::SetInt("videoBrightness", value); }
int MyOptions::advancedVideoPreset() { return Preferences::GetInt("advancedVideoPreset", 4); }
void MyOptions::advancedVideoPreset(int value) { Preferences::SetInt("advancedVideoPreset", value); }
int MyOptions::advancedVideoClouds() { return Preferences::GetInt("advancedVideoClouds", 3); }
void MyOptions::advancedVideoClouds(int value) { Preferences::SetInt("advancedVideoClouds", value); }
int MyOptions::advancedVideoShadows() { return Preferences::GetInt("advancedVideoShadows", 4); }
// Storing this, the texture or the vsync option leaves appliedVideo as it was; ApplyAdvancedVideo
// has to run afterwards for the new value to reach it.
void MyOptions::advancedVideoShadows(int value) { Preferences::SetInt("advancedVideoShadows", value); }
int MyOptions::advancedVideoTexture() { return Preferences::GetInt("advancedVideoTexture", 2); }
void MyOptions::advancedVideoTexture(int value) { Preferences::SetInt("advancedVideoTexture", value); }
int MyOptions::advancedVideoAO() { return Preferences::GetInt("advancedVideoAO", 1); }
void MyOptions::advancedVideoAO(int value) { Preferences::SetInt("advancedVideoAO", value); }
int MyOptions::advancedVideoAA() { return Preferences::GetInt("advancedVideoAA", 2); }
void MyOptions::advancedVideoAA(int value) { Preferences::SetInt("advancedVideoAA", value); }
int MyOptions::advancedVideoVsync() { return Preferences::GetInt("advancedVideoVsync", 1); }
void MyOptions::advancedVideoVsync(int value) { Preferences::SetInt("advancedVideoVsync", value); }
int MyOptions::advancedVideoHDR() { return Preferences::GetInt("advancedVideoHdr", 1); }
void MyOptions::advancedVideoHDR(int value) { Preferences::SetInt("advancedVideoHdr", value); }
int MyOptions::advancedVideoExposure() { return Preferences::GetInt("advancedVideoExposure", 1); }
void MyOptions::advancedVideoExposure(int value) { Preferences::SetInt("advancedVideoExposure", value); }
int MyOptions::advancedVideoBloom() { return Preferences::GetInt("advancedVideoBloom", 1); }
void MyOptions::advancedVideoBloom(int value) { Preferences::SetInt("advancedVideoBloom", value); }
int MyOptions::advancedVideoDOF() { return Preferences::GetInt("advancedVideoDOF", 1); }
void MyOptions::advancedVideoDOF(int value) { Preferences::SetInt("advancedVideoDOF", value); }
int MyOptions::advancedVideoChromatic() { return Preferences::GetInt("advancedVideoChromatic", 1); }
void MyOptions::advancedVideoChromatic(int value) { Preferences::SetInt("advancedVideoChromatic", value); }
int MyOptions::audioMaster() { return Preferences::GetInt("audioMaster", 20); }
void MyOptions::audioMaster(int value) { Preferences::SetInt("audioMaster", value); }
int MyOptions::audioFX() { return Preferences::GetInt("audioFX", 16); }
void MyOptions::audioFX(int value) { Preferences::SetInt("audioFX", value); }
int MyOptions::audioMusic() { return Preferences::GetInt("audioMusic", 16); }
void MyOptions::audioMusic(int value) { Preferences::SetInt("audioMusic", value); }
int MyOptions::audioVoice() { return Preferences::GetInt("audioVoice", 16); }
void MyOptions::audioVoice(int value) { Preferences::SetInt("audioVoice", value); }
int MyOptions::audioSubtitles() { return Preferences::GetInt("audioSubtitles", 1); }
void MyOptions::audioSubtitles(int value) { Preferences::SetInt("audioSubtitles", value); }
int MyOptions::audioShuffle() { return Preferences::GetInt("audioShuffle", 0); }
void MyOptions::audioShuffle(int value) { Preferences::SetInt("audioShuffle", value); }
int MyOptions::cameraFov() { return Preferences::GetInt("cameraFov", 5); }
void MyOptions::cameraFov(int value, CameraSettingsReceiver& camera) {
    // The write comes first because ApplyCameraSettings reads both camera options back from the
    // preferences; the other order would hand the receiver the previous value.
    Preferences::SetInt("cameraFov", value);
    ApplyCameraSettings(camera);
}
int MyOptions::cameraSmoothing() { return Preferences::GetInt("cameraSmoothing", 10); }
void MyOptions::cameraSmoothing(int value, CameraSettingsReceiver& camera) {
    Preferences::SetInt("cameraSmoothing", value);
    ApplyCameraSettings(camera);
}
int MyOptions::controllerLayout() { return Preferences::GetInt("controllerLayout", 0); }
void MyOptions::controllerLayout(int value) { Preferences::SetInt("controllerLayout", value); }
int MyOptions::controllerLookMode() { return Preferences::GetInt("controllerLookMode", 0); }
void MyOptions::controllerLookMode(int value) { Preferences::SetInt("controllerLookMode", value); }
int MyOptions::controllerInvert() { return Preferences::GetInt("controllerInvert", 0); }
void MyOptions::controllerInvert(int value) { Preferences::SetInt("controllerInvert", value); }
int MyOptions::controllerInvertH() { return Preferences::GetInt("controllerInvertH", 0); }
void MyOptions::controllerInvertH(int value) { Preferences::SetInt("controllerInvertH", value); }
float MyOptions::controllerHSensitivity() { return Preferences::GetFloat("controllerHSensitivity", 0.3f); }
void MyOptions::controllerHSensitivity(float value) { Preferences::SetFloat("controllerHSensitivity", value); }
float MyOptions::controllerVSensitivity() { return Preferences::GetFloat("controllerVSensitivity", 0.3f); }
void MyOptions::controllerVSensitivity(float value) { Preferences::SetFloat("controllerVSensitivity", value); }
int MyOptions::mouseInvert() { return Preferences::GetInt("mouseInvert", 0); }
void MyOptions::mouseInvert(int value) { Preferences::SetInt("mouseInvert", value); }
int MyOptions::mouseLookMode() { return Preferences::GetInt("mouseLookMode", 0); }
void MyOptions::mouseLookMode(int value) { Preferences::SetInt("mouseLookMode", value); }
float MyOptions::mouseSensitivity() { return Preferences::GetFloat("mouseSensitivity", 0.3f); }
void MyOptions::mouseSensitivity(float value) { Preferences::SetFloat("mouseSensitivity", value); }
int MyOptions::lobbyLevel() { return Preferences::GetInt("lobbyLevel", 0); }
void MyOptions::lobbyLevel(int value) { Preferences::SetInt("lobbyLevel", value); }
// The halves pass through uint32_t so that a negative stored int does not sign-extend over the
// upper half: a low half stored as -1 reads as 0xFFFFFFFF. With neither key stored the result is
// 0.
uint64_t MyOptions::multiplayerLobbyLevelStore() {
    const auto high = static_cast<uint32_t>(Preferences::GetInt("multiplayerLobbyLevelH", 0));
    const auto low = static_cast<uint32_t>(Preferences::GetInt("multiplayerLobbyLevelL", 0));
    // The upper half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    return (uint64_t{high} << 32) | low;
}
// Example: 5000000000 is 1 * 2^32 + 705032704, so the H key gets 1 and the L key 705032704. A half
// of 2^31 or more is stored as a negative int, which the getter's casts undo.
void MyOptions::multiplayerLobbyLevelStore(uint64_t value) {
    Preferences::SetInt("multiplayerLobbyLevelH", static_cast<int32_t>(static_cast<uint32_t>(value >> 32)));
    Preferences::SetInt("multiplayerLobbyLevelL", static_cast<int32_t>(static_cast<uint32_t>(value)));
}
int MyOptions::lobbyMaxPlayers() { return Preferences::GetInt("lobbyMaxPlayers", 8); }
void MyOptions::lobbyMaxPlayers(int value) { Preferences::SetInt("lobbyMaxPlayers", value); }
int MyOptions::lobbyInviteOnly() { return Preferences::GetInt("lobbyInviteOnly", 0); }
void MyOptions::lobbyInviteOnly(int value) { Preferences::SetInt("lobbyInviteOnly", value); }
int MyOptions::lobbyJoinInProgress() { return Preferences::GetInt("lobbyJoinInProgress", 1); }
void MyOptions::lobbyJoinInProgress(int value) { Preferences::SetInt("lobbyJoinInProgress", value); }
int MyOptions::lobbyLockLevel() { return Preferences::GetInt("lobbyLockLevel", 0); }
void MyOptions::lobbyLockLevel(int value) { Preferences::SetInt("lobbyLockLevel", value); }

void MyOptions::Load(CameraSettingsReceiver& camera) {
    // The reset is stored, so later reads see it too: a stored 2 becomes 0, while 0 and 1 are
    // kept.
    if (controllerLookMode() > 1) controllerLookMode(0);
    ApplyAdvancedVideo();
    LoadKeyboardBindings();
    ApplyCameraSettings(camera);
}

void MyOptions::ApplyAdvancedVideo() {
    appliedVideo.qualityLevel = advancedVideoShadows();
    appliedVideo.vSyncCount = advancedVideoVsync();
    // One option decides two fields: 0 gives limit 1 without anisotropic filtering, 1 gives limit
    // 0 without it, and 2, the default, gives limit 0 with it.
    const int texture = advancedVideoTexture();
    appliedVideo.masterTextureLimit = texture == 0 ? 1 : 0;
    appliedVideo.anisotropicFiltering = texture > 1;
}

CameraSettingsReceiver& CameraSettingsReceiver::None() {
    // Holds no state: both calls do nothing.
    static CameraSettingsReceiver none;
    return none;
}

// With the defaults, fov is 5 / 20 = 0.25 and smoothing 10 / 20 = 0.5; the cast comes before the
// division because integer division would turn both into 0. Nothing clamps the result, so an
// option above 20 gives more than 1.
void MyOptions::ApplyCameraSettings(CameraSettingsReceiver& camera) {
    appliedCamera.fov = static_cast<float>(cameraFov()) / 20.0f;
    appliedCamera.smoothing = static_cast<float>(cameraSmoothing()) / 20.0f;
    camera.SetFov(appliedCamera.fov);
    camera.SetSmoothing(appliedCamera.smoothing);
}

void MyOptions::LoadKeyboardBindings() {
    if (Preferences::HasKey("Bindings")) (void)Preferences::GetString("Bindings");
}

// Source 0, 5, 10 and target 0, 25, 100 give midpoint shares of 0.5 and 0.25, so k = 2: value 5
// maps to 25, and value 8 to 0.8^2 = 0.64, hence 64. Both midpoints must lie strictly between
// their ends, or a logarithm becomes 0, infinite or undefined. A falling target range works too,
// since only shares enter the formula.
float MyOptions::LogMap(float value, float sourceLow, float sourceMid, float sourceHigh, float targetFrom,
                        float targetCenter, float targetTo) {
    // The exponent that sends the source midpoint's share onto the target centre's share.
    const float k = std::log((targetCenter - targetFrom) / (targetTo - targetFrom)) /
                    std::log((sourceMid - sourceLow) / (sourceHigh - sourceLow));
    const float t = std::pow(engine::Mathf::InverseLerp(sourceLow, sourceHigh, value), k);
    return engine::Mathf::Lerp(targetFrom, targetTo, t);
}

// The overloads differ only in argument count, six here and seven above, and all are floats, so a
// forgotten argument still compiles and shifts the meaning of the rest.
float MyOptions::LogMap(float value, float sourceLow, float sourceHigh, float targetFrom, float targetCenter,
                        float targetTo) {
    return LogMap(value, sourceLow, (sourceLow + sourceHigh) * 0.5f, sourceHigh, targetFrom, targetCenter, targetTo);
}

// Source 0, 5, 10 and target 0, 25, 100: value 2 is 0.4 of the first piece and gives 10; value 8
// is 0.6 of the second and gives 25 + 0.6 * 75 = 70, where LogMap gives 64. A value equal to
// sourceMid starts the second piece, so there is no jump.
float MyOptions::ThreePointMap(float value, float sourceLow, float sourceMid, float sourceHigh, float targetFrom,
                               float targetCenter, float targetTo) {
    using namespace engine::Mathf;
    if (value < sourceMid) return Lerp(targetFrom, targetCenter, InverseLerp(sourceLow, sourceMid, value));
    return Lerp(targetCenter, targetTo, InverseLerp(sourceMid, sourceHigh, value));
}

// The source points must ascend, because each test relies on the earlier ones having failed. With
// source 0, 2, 5, 10 and target 0, 10, 50, 100, value 1 gives 5, value 3.5 is halfway through the
// middle piece and gives 30, and 7.5 gives 75.
float MyOptions::FourPointMap(float value, float sourceLow, float sourceMidLow, float sourceMid, float sourceHigh,
                              float targetFrom, float targetLowCenter, float targetCenter, float targetTo) {
    using namespace engine::Mathf;
    if (value < sourceMidLow) return Lerp(targetFrom, targetLowCenter, InverseLerp(sourceLow, sourceMidLow, value));
    if (value < sourceMid) return Lerp(targetLowCenter, targetCenter, InverseLerp(sourceMidLow, sourceMid, value));
    return Lerp(targetCenter, targetTo, InverseLerp(sourceMid, sourceHigh, value));
}

// Restores the header's initial values, so vSyncCount returns to 1, not 0. The stored preferences
// stay, and the next apply call derives the records from them again.
void MyOptions::ResetStatics() {
    appliedVideo = {};
    appliedCamera = {};
}

}  // namespace tumble
