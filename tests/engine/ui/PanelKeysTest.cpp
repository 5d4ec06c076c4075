#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObjects.h"

using namespace engine;
using namespace engine::ui;

namespace {

/// Two canvases of panels, as a lobby with a dialog over it and a front canvas: "lobby" (its
/// "dialog" inside it, drawn after it), and on the canvas sorted above, "front". Every button
/// logs its name when it is pressed.
class PanelKeysTest : public testutil::TestWorld {
public:
    void SetUp() override {
        TestWorld::SetUp();
        Canvas::SetScreenSize(1080, 1920);
        pressed.clear();
        Object* back = CreateCanvas("Back", 0);
        Object* over = CreateCanvas("Over", 5);
        lobby = Panel("lobby", back->transform(), true);
        dialog = Panel("dialog", lobby->transform(), true);
        front = Panel("front", over->transform(), false);
    }
    /// A panel with its main button and, with `withBack`, its back button.
    Object* Panel(const std::string& name, Transform& parent, bool withBack) {
        Object* panel = CreateUiObject(name, &parent, {600, 600});
        panel->AddComponent<ui::Image>();
        auto* keys = panel->AddComponent<PanelKeys>();
        keys->main = AddButton(name + ".main", *panel);
        if (withBack) keys->back = AddButton(name + ".back", *panel);
        return panel;
    }
    Button* AddButton(const std::string& name, Object& panel) {
        Object* o = CreateUiObject(name, &panel.transform(), {100, 100});
        o->AddComponent<ui::Image>();
        auto* button = o->AddComponent<Button>();
        button->onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }
    /// A key as the window delivers it: into the input state, then to the interface.
    static void Press(KeyCode key, EditKey edit) {
        Input::NewFrame();
        Input::InjectKey(key, true);
        EventSystem::InjectKey(edit);
    }
    Object* lobby = nullptr;
    Object* dialog = nullptr;
    Object* front = nullptr;
    std::vector<std::string> pressed;
};

}  // namespace

// Return and Escape go to the panel in front and press its declared button, once; the game
// under it no longer sees the press. A key the front panel has no button for does nothing, and
// never falls through to a panel behind it.
TEST_F(PanelKeysTest, ReturnAndEscapePressTheButtonsOfThePanelInFront) {
    struct Case {
        const char* what;
        std::function<void(PanelKeysTest&)> arrange;
        KeyCode key;
        EditKey edit;
        std::vector<std::string> pressed;
        bool used;  ///< the press no longer reaches Input::GetKeyDown
    };
    const Case cases[] = {
        {"front canvas over everything", [](PanelKeysTest&) {}, KeyCode::Return, EditKey::Enter, {"front.main"}, true},
        {"front has no back button", [](PanelKeysTest&) {}, KeyCode::Escape, EditKey::Escape, {}, true},
        {"front hidden: the dialog inside the lobby",
         [](PanelKeysTest& t) { t.front->SetActive(false); }, KeyCode::Escape, EditKey::Escape, {"dialog.back"}, true},
        {"front and dialog hidden: the lobby",
         [](PanelKeysTest& t) {
             t.front->SetActive(false);
             t.dialog->SetActive(false);
         },
         KeyCode::Return, EditKey::Enter, {"lobby.main"}, true},
        {"a canvas group letting rays through passes the front by",
         [](PanelKeysTest& t) { t.front->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, KeyCode::Return,
         EditKey::Enter, {"dialog.main"}, true},
        {"the keys switched off on the front panel",
         [](PanelKeysTest& t) { t.front->GetComponent<PanelKeys>()->SetEnabled(false); }, KeyCode::Return,
         EditKey::Enter, {"dialog.main"}, true},
        {"a greyed main button is not pressed, and the lobby's is not either",
         [](PanelKeysTest& t) { t.front->GetComponent<PanelKeys>()->main->SetInteractable(false); }, KeyCode::Return,
         EditKey::Enter, {}, true},
        {"no panel shown: the key stays the game's",
         [](PanelKeysTest& t) {
             t.front->SetActive(false);
             t.lobby->SetActive(false);
         },
         KeyCode::Return, EditKey::Enter, {}, false},
        {"a focused input field takes Return for itself",
         [](PanelKeysTest& t) {
             auto* field = CreateUiObject("field", &t.front->transform(), {100, 100});
             field->AddComponent<ui::Image>();
             auto* input = field->AddComponent<InputField>();
             EventSystem::SetSelected(field);
             input->ActivateInputField();
         },
         KeyCode::Return, EditKey::Enter, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.arrange(*this);
        Press(c.key, c.edit);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(Input::GetKeyDown(c.key), !c.used);
    }
}

// The space bar ticks the check box a panel declares (the consent panel's), and is left to the
// game (the jump) on a panel without one.
TEST_F(PanelKeysTest, TheSpaceBarFlipsTheFrontPanelsCheckBoxOnly) {
    Press(KeyCode::Space, EditKey::Space);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space)) << "a panel without a check box took the jump key";

    Object* box = CreateUiObject("agree", &front->transform(), {60, 60});
    box->AddComponent<ui::Image>();
    auto* toggle = box->AddComponent<Toggle>();
    front->GetComponent<PanelKeys>()->check = toggle;
    Press(KeyCode::Space, EditKey::Space);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Press(KeyCode::Space, EditKey::Space);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(pressed.empty());
}
