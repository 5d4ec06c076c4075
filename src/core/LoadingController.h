#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
struct AsyncOperation;
namespace ui {
class Text;
}
}  // namespace engine

namespace tumble {

/// Tunables of the loading routine.
struct LoadingSettings {
    /// Real seconds the routine waits at 100 % for table reads still in flight before it lets the
    /// next scene in anyway (logged): a stuck file must not hold the boot forever.
    float readerWaitLimit = 5.0f;
};

/// The boot scene's loading panel (on "Canvas/Panel"). Its routine loads the scene named by
/// SenceName::SenceIndex behind a counter from 51 % to 100 %, one step per frame, and draws the
/// panel's tip from the tips table.
///
/// Owned by its object, which the boot scene makes anew on every pass; the routine belongs to it
/// and ends with it when the next scene replaces the boot scene.
class LoadingController : public engine::Component {
public:
    /// Raised by one at the end of every complete parse of a counting table reader. Never lowered
    /// while the game runs, so the loading screen compares it against what it expects per pass.
    static int loadingEpr;
    /// A first run goes to the training scene (false sends it to the menu like any other run).
    static constexpr bool kTrainingSceneBuilt = true;

    LoadingSettings settings;
    /// The scene load in progress (empty before the routine's step 2).
    std::shared_ptr<engine::AsyncOperation> async;
    int process = 0;
    engine::Handle<engine::ui::Text> loadingtext;  ///< the percentage
    engine::Handle<engine::ui::Text> loltxt;       ///< the animated dots
    engine::Handle<engine::ui::Text> TipsText;     ///< the tip
    /// The weighted pick list of the tip draw: each kind repeated by its weight.
    std::vector<int> WeightsList;

    /// The loading routine. Runs once per pass: a second start on the same panel (both login
    /// gates may fire) is logged and ends at once, so the target is loaded only once.
    engine::Routine loading();
    /// Starts the loading routine here; false when it already ran on this panel.
    bool StartLoading();
    /// What both login gates do once they let the player in: start the routine on the boot
    /// scene's "Canvas/Panel". False when there is no loading panel or it already ran there.
    static bool StartOnBootPanel();
    bool loadingStarted() const { return loadingStarted_; }
    /// The displayed percentage (50 before the count, 100 at its end).
    float displayedPercent() const { return i_; }

    /// Sets the target to the menu; kept for the scene flow, nothing calls it.
    void addXmlDataLoading();
    /// Not called: the login gates start the routine.
    void StartLoginPlatform();
    /// Draws the tip kind by the weights of the tips table, then a tip of that kind.
    void getTipsWeights();
    /// Shows a uniformly drawn entry of `tipsStr`; an empty list leaves the tip as it is.
    void randomTips(const std::vector<std::string>& tipsStr);
    /// Puts a fresh localisation pass on this scene's "Main Camera". Every scene gets its own
    /// pass when it is built, so the next scene does not depend on this one.
    void LangTool();

    /// The scene a cold start goes to for the preference "FristLogin": the training scene (4)
    /// for a player who never finished it (below 1), else the menu (1); the menu whatever the
    /// value while `trainingBuilt` is false. The one place this choice is made.
    static int ColdStartTarget(int fristLogin, bool trainingBuilt = kTrainingSceneBuilt);

private:
    bool loadingStarted_ = false;
    float i_ = 50.0f;
};

}  // namespace tumble
