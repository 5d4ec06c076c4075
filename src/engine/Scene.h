#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Progress of an asynchronous scene load. Shared between the caller and the scene manager.
struct AsyncOperation {
    float progress = 0.0f;            ///< 0 to 0.9 while loading, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true; ///< false holds the load at 0.9 until set
};

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    int id = 0;  ///< grows with every load
};

/// Scenes are built by code: one builder per scene, registered by build index and name.
/// Loading destroys every object that is not persistent, then runs the builder; Awake and
/// OnEnable of the new objects run after the builder returns.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(int buildIndex, std::string name, Builder builder);
    /// Forgets a registered scene (a test's own scene, whose builder must not outlive it).
    static void Unregister(int buildIndex);
    static bool Has(std::string_view name);
    static bool Has(int buildIndex);

    /// Loads at the end of the current frame. Unknown scenes are logged and ignored.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    /// Loads over the next frames: progress reaches 0.9 after one frame; activation (at the end
    /// of a frame) waits for allowSceneActivation. nullptr for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Loads now (tests, boot). Asked for inside a frame or a life-cycle call, routine step,
    /// delayed call or contact call, it is logged and becomes a LoadScene: applied once the
    /// frame's walk is over (outside any frame, at the end of the next one).
    static void LoadSceneImmediate(std::string_view name);
    static void LoadSceneImmediate(int buildIndex);

    static const SceneInfo& GetActiveScene();
    /// Number of scene loads applied so far.
    static int loadCount();
};

}  // namespace engine
