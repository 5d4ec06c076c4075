/*
 * Wires the two buttons of the restart dialog and carries out their choice. Both paths end in
 * onCancleClick, which hides the dialog and lifts the pause.
 */
#include "match/ReloadSceneManagerView.h"

#include <string>

#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "match/GameController.h"
#include "match/PaidMatch.h"
#include "match/PlayerScoreController.h"

namespace tumble {

void ReloadSceneManagerView::Start() {
    // The listeners hold a handle instead of `this`, so a click after the view is gone does
    // nothing.
    engine::Handle<ReloadSceneManagerView> self(this);
    if (engine::ui::Button* b = sumitBtn.Get()) b->onClick.AddListener([self] {
        if (ReloadSceneManagerView* v = self.Get()) v->onSumitClick();
    });
    if (engine::ui::Button* b = cancelBtn.Get()) b->onClick.AddListener([self] {
        if (ReloadSceneManagerView* v = self.Get()) v->onCancleClick();
    });
}

void ReloadSceneManagerView::onSumitClick() {
    // Read before the load is requested, so the log names the scene being left.
    const int from = engine::SceneManager::GetActiveScene().buildIndex;
    PlayerScoreController::scoreList.clear();
    PaidMatch::RestartRequested();
    engine::SceneManager::LoadScene(names::kLoadingIndex);
    engine::Log::Info("ReloadScene", "restart from scene " + std::to_string(from));
    onCancleClick();
}

void ReloadSceneManagerView::onCancleClick() {
    if (engine::Object* view = uiView.Get()) view->SetActive(false);
    if (GameController* game = GameController::Instance.Get()) game->isGamePause(false);
}

}  // namespace tumble
