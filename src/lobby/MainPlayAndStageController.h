#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

struct ShopItem;

/// The menu's 3D look at what the player has equipped: the skin on a model and the ball on a
/// stand. It is also where a trial item (a prize for a few matches) ends: when the trial has run
/// out, the previous, owned item is equipped again and the trial keys are cleared, so the next
/// match plays with what the player owns.
///
/// Owned by its object in the menu scene; `instance` is empty in every other scene.
class MainPlayAndStageController : public engine::Component {
public:
    static engine::Handle<MainPlayAndStageController> instance;

    /// The skin model: its child 1 carries the skinned mesh that wears the skin texture; children
    /// from index 2 on are head looks, named by the skins' `headpath`.
    engine::Handle<engine::Object> playmode;
    /// The ball stand: its child 0 holds one object per ball look, named by the items' `iconPath`.
    engine::Handle<engine::Object> stagemode;

    void Awake() override;
    void Start() override;
    /// Redraws the preview when the catalogue arrives after the menu opened.
    void Update() override;

    /// Shows the equipped skin ("MyPlayerMode"), ending an expired trial first. An id the
    /// catalogue does not know leaves the preview as it is.
    void SetPlaymode();
    /// Shows the equipped ball ("MyStageMode") on the stand, with the same trial rule.
    void SetStagemode();
    /// The first catalogue item with that id; null when there is none.
    static std::shared_ptr<ShopItem> GetPlayerUseItem(int itemid);

    static void ResetStatics();

private:
    /// The item id to show for one look. A trial is over when a previous item is stored and the
    /// trial count reads 1 (match starts count it down to 1, never below): the previous item is
    /// equipped again, and the previous item and the count are cleared.
    static int EquippedAfterTrial(const char* equipKey, const char* oldKey, const char* timesKey);

    bool waitingForCatalogue_ = false;
};

}  // namespace tumble
