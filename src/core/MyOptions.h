#pragma once
#include <cstdint>

namespace tumble {

/// What the video options ask of the renderer, kept until a renderer reads it.
struct VideoSettings {
    int qualityLevel = 0;
    int vSyncCount = 1;
    int masterTextureLimit = 0;  ///< 0 full resolution, 1 one step down
    bool anisotropicFiltering = false;
};

/// What the camera options ask of the role camera, kept until the camera reads it.
struct CameraSettings {
    float fov = 0.0f;        ///< cameraFov / 20
    float smoothing = 0.0f;  ///< cameraSmoothing / 20
};

/// Where the camera options are applied: the role camera (characters/, above core) answers
/// with its own, handed to the option calls that apply them. `None()` keeps the values in
/// MyOptions::appliedCamera only.
class CameraSettingsReceiver {
public:
    virtual ~CameraSettingsReceiver() = default;
    virtual void SetFov(float /*value*/) {}
    virtual void SetSmoothing(float /*value*/) {}

    /// The receiver that takes nothing.
    static CameraSettingsReceiver& None();
};

/// Options kept in the preferences: reading gives the stored value or the default, writing
/// stores it. The game reads only controllerLookMode, controllerInvert and mouseLookMode, and
/// nothing writes their keys, so they stay at 0; the rest wait for a settings screen.
/// Note "advancedVideoHDR" is stored under "advancedVideoHdr".
class MyOptions {
public:
    static int videoBrightness();
    static void videoBrightness(int value);
    static int advancedVideoPreset();
    static void advancedVideoPreset(int value);
    static int advancedVideoClouds();
    static void advancedVideoClouds(int value);
    static int advancedVideoShadows();
    static void advancedVideoShadows(int value);
    static int advancedVideoTexture();
    static void advancedVideoTexture(int value);
    static int advancedVideoAO();
    static void advancedVideoAO(int value);
    static int advancedVideoAA();
    static void advancedVideoAA(int value);
    static int advancedVideoVsync();
    static void advancedVideoVsync(int value);
    static int advancedVideoHDR();
    static void advancedVideoHDR(int value);
    static int advancedVideoExposure();
    static void advancedVideoExposure(int value);
    static int advancedVideoBloom();
    static void advancedVideoBloom(int value);
    static int advancedVideoDOF();
    static void advancedVideoDOF(int value);
    static int advancedVideoChromatic();
    static void advancedVideoChromatic(int value);
    static int audioMaster();
    static void audioMaster(int value);
    static int audioFX();
    static void audioFX(int value);
    static int audioMusic();
    static void audioMusic(int value);
    static int audioVoice();
    static void audioVoice(int value);
    static int audioSubtitles();
    static void audioSubtitles(int value);
    static int audioShuffle();
    static void audioShuffle(int value);
    static int cameraFov();
    /// Writing a camera option applies the camera settings to `camera`.
    static void cameraFov(int value, CameraSettingsReceiver& camera = CameraSettingsReceiver::None());
    static int cameraSmoothing();
    static void cameraSmoothing(int value, CameraSettingsReceiver& camera = CameraSettingsReceiver::None());
    static int controllerLayout();
    static void controllerLayout(int value);
    static int controllerLookMode();
    static void controllerLookMode(int value);
    static int controllerInvert();
    static void controllerInvert(int value);
    static int controllerInvertH();
    static void controllerInvertH(int value);
    static float controllerHSensitivity();
    static void controllerHSensitivity(float value);
    static float controllerVSensitivity();
    static void controllerVSensitivity(float value);
    static int mouseInvert();
    static void mouseInvert(int value);
    static int mouseLookMode();
    static void mouseLookMode(int value);
    static float mouseSensitivity();
    static void mouseSensitivity(float value);
    static int lobbyLevel();
    static void lobbyLevel(int value);
    /// A 64-bit value kept as its upper and lower 32-bit halves under two keys.
    static uint64_t multiplayerLobbyLevelStore();
    static void multiplayerLobbyLevelStore(uint64_t value);
    static int lobbyMaxPlayers();
    static void lobbyMaxPlayers(int value);
    static int lobbyInviteOnly();
    static void lobbyInviteOnly(int value);
    static int lobbyJoinInProgress();
    static void lobbyJoinInProgress(int value);
    static int lobbyLockLevel();
    static void lobbyLockLevel(int value);

    /// Folds an out-of-range look mode back to 0, then applies video, key bindings and camera
    /// (to `camera`).
    static void Load(CameraSettingsReceiver& camera = CameraSettingsReceiver::None());
    static void ApplyAdvancedVideo();
    /// Records the camera settings in appliedCamera and hands them to `camera`.
    static void ApplyCameraSettings(CameraSettingsReceiver& camera = CameraSettingsReceiver::None());
    /// Reads the "Bindings" text when present; there are no rebindable keys yet.
    static void LoadKeyboardBindings();

    /// Last values pushed by the apply calls.
    static VideoSettings appliedVideo;
    static CameraSettings appliedCamera;

    /// Maps [sourceLow, sourceHigh] onto [targetFrom, targetTo] along a power curve through
    /// (sourceMid, targetCenter); values outside the source range give the ends.
    static float LogMap(float value, float sourceLow, float sourceMid, float sourceHigh, float targetFrom,
                        float targetCenter, float targetTo);
    /// The same with the source midpoint as sourceMid.
    static float LogMap(float value, float sourceLow, float sourceHigh, float targetFrom, float targetCenter,
                        float targetTo);
    /// Two linear pieces meeting at (sourceMid, targetCenter).
    static float ThreePointMap(float value, float sourceLow, float sourceMid, float sourceHigh, float targetFrom,
                               float targetCenter, float targetTo);
    /// Three linear pieces through (sourceMidLow, targetLowCenter) and (sourceMid, targetCenter).
    static float FourPointMap(float value, float sourceLow, float sourceMidLow, float sourceMid, float sourceHigh,
                              float targetFrom, float targetLowCenter, float targetCenter, float targetTo);

    static void ResetStatics();
};

}  // namespace tumble
