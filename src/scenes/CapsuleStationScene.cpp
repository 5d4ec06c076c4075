/*
 * Builds the capsule machine's screen: the balances, the machine, the draw buttons, the way out
 * and two covers. The visible objects hang under one canvas whose CapsuleStationController
 * receives pointers to the parts it works with, and the buttons call back into it. The machine's
 * motion lives in one animator with two states, switched by the bool "isplay"; events in the play
 * clip mark when the buff is to be shown and when the draw is over. The pictures are registered
 * before the machine is built, since the dome eggs are loaded while building.
 */
#include "scenes/CapsuleStationScene.h"

#include <memory>
#include <string>

#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "engine/ui/VideoPlayer.h"
#include "lobby/BalanceLabel.h"
#include "rewards/CapsuleStationAnimation.h"
#include "rewards/CapsuleStationController.h"
#include "scenes/BuffPictures.h"
#include "scenes/DrawSceneParts.h"
#include "scenes/LobbyUi.h"
#include "scenes/StageHooks.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using namespace drawscene;

using lobbyui::kInk;
const Color kGold(1.0f, 0.80f, 0.15f);
const Color kCandy(1.0f, 0.55f, 0.75f);

// The same spot as the centre of the "Outlet" panel in BuildMachine; move both together.
const engine::Vector3 kEggInside(-120.0f, -280.0f, 0.0f);  ///< behind the outlet
const engine::Vector3 kEggOut(0.0f, -200.0f, 0.0f);        ///< where it rests, in front of the machine

/// The machine's state machine: "idle" until "isplay", then the one clip of the draw: the knob
/// turns, the machine shakes, the capsule drops out and opens ("bufficon"), and "finish" when it
/// has been seen.
std::shared_ptr<engine::AnimatorController> MachineStates() {
    using engine::AnimationClip;
    auto idle = std::make_shared<AnimationClip>("capsule_idle", 1.0f, true);
    // Zero scale keeps the egg out of sight while idle, and this state also puts it back inside
    // after a draw.
    idle->AddScaleCurve(names::kCapsuleEgg, {{0.0f, Vector3(0.0f)}, {1.0f, Vector3(0.0f)}});
    idle->AddPositionCurve(names::kCapsuleEgg, {{0.0f, kEggInside}});

    // The timeline: the knob and the shake take 0 to 0.9 s, the egg comes out from 0.9 to 1.6 s
    // and then rests until 2.6 s.
    auto play = std::make_shared<AnimationClip>("capsule_play", 2.6f, false);
    // One full clockwise turn, so the knob ends as it began and the next draw can start from 0
    // without a jump.
    play->AddEulerCurve("Knob", {{0.0f, Vector3(0.0f)}, {0.9f, Vector3(0.0f, 0.0f, -360.0f)}});
    // The empty path is the machine itself. Width and height move in opposite directions, and the
    // last key returns to 1 just as the knob stops.
    play->AddScaleCurve("", {{0.0f, Vector3(1.0f)},
                             {0.25f, Vector3(1.04f, 0.97f, 1.0f)},
                             {0.5f, Vector3(0.97f, 1.03f, 1.0f)},
                             {0.75f, Vector3(1.02f, 0.99f, 1.0f)},
                             {0.9f, Vector3(1.0f)}});
    play->AddScaleCurve(names::kCapsuleEgg, {{0.0f, Vector3(0.0f)},
                                             {0.9f, Vector3(0.3f)},
                                             {1.3f, Vector3(1.0f)},
                                             {1.6f, Vector3(1.25f)},
                                             {2.6f, Vector3(1.25f)}});
    // The egg overshoots: y is -240 at 1.3 s, -180 at 1.45 s and settles at -200 at 1.6 s, when
    // its scale also reaches 1.25.
    play->AddPositionCurve(names::kCapsuleEgg, {{0.9f, kEggInside},
                                                {1.3f, kEggOut + Vector3(0.0f, -40.0f, 0.0f)},
                                                {1.45f, kEggOut + Vector3(0.0f, 20.0f, 0.0f)},
                                                {1.6f, kEggOut}});
    engine::AnimationEvent shown;
    shown.time = 1.6f;
    // Both events use this function name, so the string parameter is what tells them apart. The
    // name is a plain string, and the compiler does not check it against its receiver.
    shown.functionName = "OnAniamtionEvent";
    shown.stringParameter = "bufficon";
    play->AddEvent(shown);
    engine::AnimationEvent finish;
    // The clip's last moment, a full second after "bufficon"; a change of the clip's length has to
    // move this with it.
    finish.time = 2.6f;
    finish.functionName = "OnAniamtionEvent";
    finish.stringParameter = "finish";
    play->AddEvent(finish);

    auto states = std::make_shared<engine::AnimatorController>("CapsuleStation");
    states->AddBool("isplay");
    states->AddState("idle", idle).AddTransition("play").When(engine::AnimatorConditionMode::If, "isplay");
    // The clip does not loop, and leaving this state takes "isplay" going false, so a second draw
    // needs the bool dropped and raised again.
    states->AddState("play", play).AddTransition("idle").When(engine::AnimatorConditionMode::IfNot, "isplay");
    return states;
}

/// The machine: a glass dome of capsules over the red body, its knob and outlet, and the capsule
/// that the clip brings out with the buff inside.
Object* BuildMachine(Object& canvas, CapsuleStationController& station) {
    Object* machine = engine::ui::CreateUiObject(names::kCapsuleMachine, &canvas.transform(), {640.0f, 900.0f},
                                                 {0.0f, 180.0f});
    Panel(*machine, "Dome", {560.0f, 470.0f}, {0.0f, 170.0f}, Color(0.75f, 0.9f, 1.0f, 0.9f), false);
    const char* eggs[] = {"blueegg", "redegg", "greenegg", "goldegg", "redegg", "blueegg", "goldegg"};
    const Vector2 at[] = {{-170, 60}, {-60, 40}, {60, 70}, {170, 45}, {-110, 160}, {20, 170}, {130, 150}};
    // The count must match the length of both arrays above.
    for (int i = 0; i < 7; ++i) {
        Object* egg = Panel(*machine, "DomeEgg" + std::to_string(i), {90.0f, 120.0f}, at[i], Color::White(), false);
        // Without the sprite the panel stays a plain white box.
        if (auto sprite = engine::Assets::Load<engine::Sprite>(std::string(names::kCapsuleEggPrefix) + eggs[i]))
            egg->GetComponent<engine::ui::Image>()->SetSprite(*sprite);
    }
    Panel(*machine, "Body", {640.0f, 420.0f}, {0.0f, -230.0f}, Color(0.95f, 0.35f, 0.42f), false);
    Panel(*machine, "Base", {700.0f, 60.0f}, {0.0f, -460.0f}, Color(0.6f, 0.2f, 0.3f), false);
    Panel(*machine, "Outlet", {230.0f, 170.0f}, {-120.0f, -280.0f}, Color(0.25f, 0.12f, 0.2f), false);
    Object* knob = Panel(*machine, "Knob", {130.0f, 130.0f}, {170.0f, -170.0f}, Color(1.0f, 0.85f, 0.3f), false);
    Panel(*knob, "Grip", {110.0f, 26.0f}, {0.0f, 0.0f}, Color(0.85f, 0.55f, 0.1f), false);

    // A direct child of the machine under this name, because the clips find it by that path from
    // the animator's object.
    Object* egg = Panel(*machine, names::kCapsuleEgg, {200.0f, 266.0f}, {kEggInside.x, kEggInside.y}, Color::White(), false);
    egg->transform().SetLocalScale(Vector3(0.0f));
    station.outEgg = egg->GetComponent<engine::ui::Image>();
    // A child of the egg, so it moves and scales with it: 150 units become 187.5 at the final
    // scale of 1.25.
    Object* icon = Panel(*egg, names::kCapsuleBuffIcon, {150.0f, 150.0f}, {0.0f, 10.0f}, Color::White(), false);
    // The buff's description on a band of its own, readable over the machine's red body.
    Object* band = Panel(*icon, "desBand", {640.0f, 84.0f}, {0.0f, -150.0f}, Color(1.0f, 1.0f, 1.0f, 0.92f), false);
    band->GetComponent<engine::ui::Image>()->raycastTarget = false;
    engine::ui::Text* des = Label(*band, "des", {620.0f, 76.0f}, {0.0f, 0.0f}, 38, "", kInk);
    des->resizeTextForBestFit = true;
    des->resizeTextMinSize = 22;
    // Hides the description band too, since it is the icon's child.
    icon->SetActive(false);
    station.buffIcon = icon->GetComponent<engine::ui::Image>();

    auto* animator = machine->AddComponent<engine::Animator>();
    animator->SetController(MachineStates());
    station.animator = animator;
    // On the same object as the animator whose clip raises the events, with a pointer back to the
    // station.
    machine->AddComponent<CapsuleStationAnimation>()->csc = &station;
    return machine;
}

/// A draw button: its price first (the station writes it), then what it is, and for the candy
/// button the badge telling that the draw will cost a video.
Object* DrawButton(Object& panel, const char* name, Vector2 position, Color colour, const char* what,
                   CapsuleStationController& station, bool candy) {
    engine::ui::Button* button = Button(panel, name, {400.0f, 170.0f}, position, colour, "", 56);
    Object& o = button->object();
    // The lookup takes the first text it finds, so it has to run before "What" and the badge add
    // theirs.
    if (auto* price = o.GetComponentInChildren<engine::ui::Text>()) {
        price->object().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0.0f, -30.0f});
    }
    Label(o, "What", {380.0f, 60.0f}, {0.0f, 40.0f}, 40, what, kInk);
    if (candy) {
        // Wide enough for the longest language's words; a longer one shrinks inside the tag.
        Object* badge = Panel(o, names::kCapsulePlayVideo, {230.0f, 56.0f}, {110.0f, 85.0f}, Color(0.3f, 0.6f, 1.0f), false);
        engine::ui::Text* watch = Label(*badge, "Text", {218.0f, 56.0f}, {0.0f, 0.0f}, 30, "看视频", Color::White());
        watch->resizeTextForBestFit = true;
        watch->resizeTextMinSize = 18;
        button->onClick.AddListener([&station] { station.CostCandyClick(); });
    } else {
        button->onClick.AddListener([&station] { station.CostGoldClick(); });
    }
    return &o;
}

engine::ui::Text* Balance(Object& canvas, const char* name, const char* title, Currency currency, float x,
                          Color colour) {
    Object* pill = Panel(canvas, name, {340.0f, 80.0f}, {x, 760.0f}, Color::White(), false);
    Label(*pill, "Title", {120.0f, 70.0f}, {-100.0f, 0.0f}, 36, title, colour);
    engine::ui::Text* num =
        Label(*pill, "Num", {190.0f, 70.0f}, {60.0f, 0.0f}, 44, "0", kInk, engine::ui::TextAnchor::MiddleRight);
    // Gives the label its currency; the caller also stores the text in the station.
    num->object().AddComponent<BalanceLabel>()->currency = currency;
    return num;
}

}  // namespace

void BuildCapsuleStationScene() {
    RegisterBuffPictures();
    AddCameraAndReaders(Color(0.98f, 0.86f, 0.95f));

    Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    auto* station = canvas->AddComponent<CapsuleStationController>();
    // The callback is filed under the ad slot's key and reaches the station through the reference
    // passed to it.
    RewardSlots::On(*canvas).Set(CapsuleStationController::kAdSlot, *station,
                                 [](CapsuleStationController& c) { c.PlayerMc(); });
    // A station opened on its own waits for its prices before it shows its buttons.
    station->SetEnabled(false);
    Object::Create("StationStart")->AddComponent<StartWhenTablesRead>()->target = station;

    Label(*canvas, "Title", {900.0f, 130.0f}, {0.0f, 880.0f}, 90, "扭蛋机", kInk);
    station->coinText = Balance(*canvas, "MyGold", "金币", Currency::Gold, -260.0f, Color(0.85f, 0.6f, 0.05f));
    station->candyText = Balance(*canvas, "MyCandy", "糖果", Currency::Candy, 260.0f, Color(0.9f, 0.35f, 0.6f));
    Label(*canvas, "Hint", {1000.0f, 60.0f}, {0.0f, 670.0f}, 38, "扭一个增益带进下一局比赛", kInk);

    BuildMachine(*canvas, *station);

    // The pair and the single button share the same place, y = -560, and only the pair is shown at
    // first. Both hold a candy button of the same name, so a search by name has to start from the
    // right panel.
    Object* two = engine::ui::CreateUiObject(names::kCapsuleTwoButtons, &canvas->transform(), {1000.0f, 200.0f},
                                             {0.0f, -560.0f});
    // Each button is 400 wide, so centres at -230 and 230 leave a gap of 60 between them.
    DrawButton(*two, names::kCapsuleGoldButton, {-230.0f, 0.0f}, kGold, "普通扭蛋", *station, false);
    DrawButton(*two, names::kCapsuleCandyButton, {230.0f, 0.0f}, kCandy, "超级扭蛋", *station, true);
    station->twoButtonPanel = two;
    Object* one = engine::ui::CreateUiObject(names::kCapsuleOneButton, &canvas->transform(), {1000.0f, 200.0f},
                                             {0.0f, -560.0f});
    DrawButton(*one, names::kCapsuleCandyButton, {0.0f, 0.0f}, kCandy, "超级扭蛋", *station, true);
    station->oneButtonPanel = one;
    one->SetActive(false);

    engine::ui::Button* back = Button(*canvas, names::kCapsuleBackButton, {300.0f, 120.0f}, {-250.0f, -790.0f},
                                      Color::White(), "返回");
    back->onClick.AddListener([station] { station->EnterMain(); });
    engine::ui::Button* skip = Button(*canvas, names::kCapsuleSkipButton, {360.0f, 120.0f}, {230.0f, -790.0f},
                                      Color(0.55f, 0.85f, 0.55f), "直接开始");
    skip->onClick.AddListener([station] { station->EnterGame(false); });
    lobbyui::DeclareKeys(*canvas, skip, back);

    // The cover while an ad loads, and the video panel; both hidden until asked for.
    Object* adpanel = Panel(*canvas, names::kCapsuleAdPanel, {1080.0f, 1920.0f}, {0.0f, 0.0f}, Color(0, 0, 0, 0.6f));
    Label(*adpanel, "Loading", {800.0f, 100.0f}, {0.0f, 0.0f}, 56, "广告加载中…", Color::White());
    // The covers take the keys as they take taps: nothing under them starts while they show.
    lobbyui::DeclareKeys(*adpanel, nullptr, nullptr);
    adpanel->SetActive(false);
    station->adpanel = adpanel;
    Object* video = Panel(*canvas, names::kCapsuleVideo, {1080.0f, 1920.0f}, {0.0f, 0.0f}, Color(0, 0, 0, 0.9f));
    video->AddComponent<engine::ui::VideoPlayer>();
    lobbyui::DeclareKeys(*video, nullptr, nullptr);
    video->SetActive(false);
    // The station gets the panel object, which carries the video player itself, and not the
    // component.
    station->m_vdieo = video;
}

}  // namespace tumble
