#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/platform/InterfaceEvents.h"

namespace engine::ui {

class Button;
class Toggle;

/// The keys of a panel: what Return, Escape and the space bar do while this panel is the topmost
/// one shown. Return presses `main` (the panel's confirm, claim, enter or leave), Escape presses
/// `back` (its close or back button), the space bar flips `check` (a check box the panel asks the
/// player to tick). The panel in front is also modal for the pointer: until it closes, nothing
/// drawn before it takes a press, whether the press lands beside it or not (EventSystem). A
/// panel declares the buttons it has; a key it has no button for does nothing.
///
/// The space bar stays the game's (the jump) on a panel without a check box.
///
/// Topmost: of the panels whose object is active in the hierarchy, with this component enabled
/// and no canvas group above letting rays through, the one drawn last (root canvases by their
/// sorting order, then each tree parents before children, earlier siblings first) - the panel
/// the player sees in front. The panel on top takes the keys even where it declares no button,
/// so Return and Escape never reach a panel hidden behind it. A button pressed this way raises onClick
/// exactly as a click would (not while inactive or non-interactable).
///
/// The window's event pump hands the keys in through EventSystem::InjectKey, after any focused
/// input field has had its chance; a key a panel took is used up for the frame
/// (Input::GetKeyDown reports it no more), so the game under the panel does not act on it too.
/// Owned by the panel's object; the buttons are handles and may belong to children.
class PanelKeys : public Component {
public:
    PanelKeys();
    Handle<Button> main;   ///< pressed by Return
    Handle<Button> back;   ///< pressed by Escape
    Handle<Toggle> check;  ///< flipped by the space bar
    /// s of real time after the panel shows in which it takes keys but presses nothing: a key
    /// hit in that moment was meant for what stood there before (a throw as a match ends), not
    /// for a panel the player has not seen yet. Keys held from before it showed never reach it,
    /// as only new presses are handed in. 0: it answers at once.
    float quietSeconds = 0.0f;

    void OnEnable() override;
    /// True while the quiet moment after the panel showed lasts.
    bool Quiet() const;

    /// The topmost shown panel, or nullptr.
    static PanelKeys* Topmost();
    /// Gives a key to the topmost panel; true when a panel was there to take it (in its quiet
    /// moment too, though it then presses nothing).
    static bool Dispatch(EditKey key);

private:
    float shownAt_ = 0.0f;  ///< Time::unscaledTime() when the panel last showed
};

}  // namespace engine::ui
