#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace tumble {

class BulletPanelController;
class IBody;

/// The training scene's guide: five steps of instruction texts (move, take a ball from a magic
/// box, throw, hit the practice dummy, leave), the swipe hint, the throw hint and the end panel
/// with the leave button. Each step's side effects happen once; a later step may replace the
/// instruction.
class HelpUiController : public engine::Component {
public:
    static engine::Handle<HelpUiController> instance;
    /// Instruction text ids and the texts shown when the language table lacks them.
    static constexpr int kTextMove = 13203, kTextBox = 13204, kTextRelease = 13205, kTextAim = 13206,
                         kTextPractise = 13207, kTextLeave = 13208;
    static std::string InstructionText(int id);
    /// Seconds from the first landing of a thrown ball to the dummy's appearance.
    static constexpr float kShowDummyDelay = 2.0f;
    /// Real seconds the move instruction stands at least before a move takes it to the box step.
    static constexpr float kFirstStepSeconds = 1.0f;
    /// Seconds the throw hint takes to slide to its mark.
    static constexpr float kHintSlide = 1.0f;

    /// The swipe hint; its animator plays names::kSwipeHintAnimation once the body stands.
    engine::Handle<engine::Object> FingerTouchPanel;
    engine::Handle<engine::Object> bullepanel;
    engine::Handle<BulletPanelController> bulletPanelScript;
    engine::Handle<engine::Object> helpPanel;
    engine::Handle<engine::Object> EndPanel;
    /// Child 0 marks where the throw hint ends; child 1 is the hint.
    engine::Handle<engine::Object> BulletGamePanel;
    engine::Handle<engine::Object> Aiplayer;
    bool a = false;
    bool fristbool = true;
    bool firstbullet = true;
    bool firstShowAi = true;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Every move of the character (a drag of the stick, the keys, a pad's stick).
    void CloseHelpPanel();
    /// The player touched a magic box.
    void CloseTips1();
    void OpenTips2();
    void CloseBulletChild();
    /// A thrown ball touched the ground.
    void showAi();
    /// The dummy or a bot was hit.
    void OpenEndPanel();
    /// The leave button: "FristLogin" is stored and the menu comes through the boot scene.
    void CloseEndPanel();
    void OpenFingerTouchPanel();
    /// The ball slots for the body's maximum (its buffs included), as the match HUD does.
    void InitMainPlayerBulletMaxCount(const IBody& body);
    void OpenHelpPanel();
    void OpenTips1() {}
    void CloseTips2() {}
    /// Hides the swipe hint (the player moved).
    void CloseFingerTouchPanel();

    /// The instruction now shown ("" without the panel's text).
    std::string CurrentInstruction() const;
    /// True once the body first stood (idle or walking) and the first instruction was shown.
    bool firstInstructionShown() const { return idleSeen_; }

private:
    engine::Routine WaitForIdleBody();
    void SetInstruction(int id);
    /// The box step once the move step stood its moment and the player has moved.
    void AdvancePastMove();
    bool idleSeen_ = false;
    bool moved_ = false;       ///< the player moved the character (before the first step too)
    float firstShownAt_ = 0.0f;  ///< Time::unscaledTime() when the body first stood
    bool sliding_ = false;
    float slideTime_ = 0.0f;
    engine::Vector3 slideFrom_{0.0f};
};

/// Plays the swipe animation on its animator when it first starts (the hint is shown).
/// Owned by its object; `anima` is the hint's animator.
class PlayerNewHelpController : public engine::Component {
public:
    engine::Handle<engine::Animator> anima;
    void Start() override;
};

/// The practice dummy: a hit by an armed ball tips it over for a second, it lies 2 s, then rises
/// over 2 s while the end panel opens.
class AiCoiller : public engine::Component {
public:
    static constexpr float kFallSeconds = 1.0f, kLieSeconds = 2.0f, kRiseSeconds = 2.0f;
    bool standUp = false;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void Update() override;
    /// A ball hit the dummy.
    void Hit();
    /// The dummy rises again and the end panel opens.
    void TurnAi();

private:
    void RotateTo(float angleX, float seconds);
    /// A hit by `ball` if it is an armed ball that has not hit yet.
    void HitBy(engine::Object& ball);
    /// The balls that hit so far and still fly or roll; a ball hits once.
    std::vector<engine::Handle<engine::Object>> hitBy_;
    bool rotating_ = false;
    bool falling_ = false;
    float from_ = 0.0f, to_ = 0.0f, duration_ = 1.0f, t_ = 0.0f;
};

}  // namespace tumble
