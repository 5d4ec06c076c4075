#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/PickupTemplates.h"
#include "arena/PropDataLoader.h"
#include "arena/PropFactory.h"
#include "arena/SlowSpeedFollow.h"
#include "arena/SpeedItem.h"
#include "arena/SpringController.h"
#include "engine/anim/Animator.h"
#include "characters/Ragdoll.h"
#include "characters/Role.h"
#include "engine/render/TextMesh.h"
#include "core/LanguageXML.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallInfo.h"
#include "match/BallStage.h"
#include "match/CubeCollider.h"
#include "match/LiveMatchSide.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::CubeCollider;
using tumble::PropDataInfo;
using tumble::PropDataLoader;
using tumble::PropFactory;
using tumble::SpeedItem;

/// A full ragdoll body of either kind that keeps what the pick-up rules hand it: the speed the
/// item adds, the tips over its head and the coins.
class ItemBody : public tumble::Body {
public:
    bool bot = false;
    float speed = 0.0f;
    std::vector<std::string> tips;
    int coins = 0;
    bool IsPlayerBody() const override { return !bot; }
    void setSpeedTip(const std::string& txt) override { tips.push_back(txt); }
    void setSpeedAddition(engine::Component* pickUp, float changeSpeed) override {
        item = pickUp;
        speed = pickUp ? changeSpeed : 0.0f;
    }
    void resetSpeedAddition() override {
        item.Reset();
        speed = 0.0f;
    }
    void AddCoin(int num) override { coins += num; }
};

/// One row per item type, so the roll gives that type.
void OnlyType(int type, float seconds, int action = PropDataInfo::kHelpful) {
    PropDataLoader::ResetStatics();
    PropDataLoader::Put({type, seconds, "tip" + std::to_string(type), 1.0f, action});
}

class Pickups : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        tumble::RegisterPickupTemplates();
        tumble::PrefabTemplates::LoadAll();
        StartMatch(1);
        props = Object::Create(tumble::names::kPropFactoryObject)->AddComponent<PropFactory>();
        props->settings.modePlacesItems = [] { return true; };
        props->settings.castSize = [this] { return cast; };
        props->settings.castBodies = [this] {
            std::vector<tumble::IBody*> out;
            for (ItemBody* b : bodies) out.push_back(b);
            return out;
        };
        props->settings.spawnPoint = [this] { return Vector3(static_cast<float>(nextPoint++), 0.0f, 20.0f); };
    }

    ItemBody* AddBody(bool bot, const Vector3& at) {
        Object* root = Object::Create(bot ? "AIPlayer" : tumble::names::kPlayerRoleObject);
        auto* info = root->AddComponent<tumble::PlayerInfo>();
        info->isAI = bot;
        auto* controls = root->AddComponent<tumble::BodyController>();
        Object* ball = tumble::CreateBoundRagdoll(at, &root->transform());
        ball->AddComponent<tumble::BodyCollider>()->collisionLayers = tumble::names::kStepUpLayers;
        ball->AddComponent<tumble::BodyMotion>()->grabLayers = tumble::names::kGrabLayers;
        auto* body = ball->AddComponent<ItemBody>();
        body->bot = bot;
        body->HandMatch(testutil::LiveMatchLinks());
        body->controls = controls;
        body->Initialize();
        body->isStandUp = true;
        bodies.push_back(body);
        return body;
    }

    /// The touchable part of item i.
    Object& Touch(int i) { return props->list.at(static_cast<size_t>(i))->transform().Find("Touch")->object(); }

    static void TouchWith(tumble::IBody& body, Object& what) {
        body.GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(what));
    }

    /// The body's colliders pass through the item's.
    static bool PassesThrough(tumble::IBody& body, Object& touch) {
        const engine::Collider* itemCollider = touch.GetComponent<engine::Collider>();
        for (engine::Collider* c : body.RoleObject()->GetComponentsInChildren<engine::Collider>(true))
            if (!engine::Physics::GetIgnoreCollision(c, itemCollider)) return false;
        return true;
    }

    // The player's own body, standing, touches the one speed-up on the stage.
    testutil::Character PlayerTakesASpeedUp() {
        OnlyType(1, 2.0f);
        cast = 1;
        testutil::Character c = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 0);
        c.body->player = c.root->AddComponent<tumble::Role>();
        c.body->player->playerInfo = c.info;
        c.body->isStandUp = true;
        props->createProps();
        TouchWith(*c.body, Touch(0));
        return c;
    }

    PropFactory* props = nullptr;
    std::vector<ItemBody*> bodies;
    int cast = 5;
    int nextPoint = 0;
};

// Five characters want ten items; a second call makes none.
TEST_F(Pickups, TheFactoryKeepsTwoItemsPerCharacter) {
    props->createProps();
    EXPECT_EQ(props->list.size(), 10u);
    props->createProps();
    EXPECT_EQ(props->list.size(), 10u);
    EXPECT_EQ(props->maxCatchCount, 10);
    props->settings.modePlacesItems = [] { return false; };
    cast = 6;
    props->createProps();
    EXPECT_EQ(props->list.size(), 10u);
}

// The bodies inside an item effect pass through every item, each with every collider it has,
// and the others keep colliding with all of them; leaving the effect brings the collisions back.
TEST_F(Pickups, BodiesInAnEffectPassThroughEveryItemAndTheOthersDoNot) {
    cast = 2;
    ItemBody* first = AddBody(false, Vector3(0.0f, 0.2f, 0.0f));
    ItemBody* second = AddBody(true, Vector3(3.0f, 0.2f, 0.0f));
    props->createProps();
    ASSERT_EQ(props->list.size(), 4u);
    const auto passes = [this](tumble::IBody& body) {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += PassesThrough(body, Touch(i));
        return n;
    };
    props->AddCloseList(*first);
    EXPECT_EQ(passes(*first), 4);
    EXPECT_EQ(passes(*second), 0);
    props->AddCloseList(*second);
    props->RemoveCloseList(*first);
    EXPECT_EQ(passes(*first), 0) << "out of the effect, it collides again";
    EXPECT_EQ(passes(*second), 4);
}

// An item that falls out of the world hides and comes back at a new point a second later; once
// the cast has shrunk so that there are too many items, it is dropped instead.
TEST_F(Pickups, AFallenItemComesBackOrGoesWhenTheCastShrank) {
    cast = 1;
    props->createProps();
    ASSERT_EQ(props->list.size(), 2u);
    Object& item = *props->list[0].Get();
    item.transform().SetPosition(Vector3(0.0f, -16.0f, 0.0f));
    Steps(2);
    EXPECT_FALSE(item.activeSelf());
    Steps(kStepsPerSecond * 9 / 10);
    EXPECT_FALSE(item.activeSelf());
    Steps(kStepsPerSecond / 5);
    EXPECT_TRUE(item.activeSelf());
    EXPECT_EQ(item.transform().position(), Vector3(2.0f, 0.0f, 20.0f));
    EXPECT_EQ(props->list.size(), 2u);

    engine::Handle<Object> second(props->list[1].Get());
    cast = 0;
    props->ResetPosition(*second.Get());
    Steps(kStepsPerSecond * 11 / 10);
    EXPECT_EQ(props->list.size(), 1u);
    EXPECT_FALSE(second);
}


// Each type's effect, from the touch to its end: the speed the body takes, the tip, the effect
// object and flag, the player's statistic, and the pass through every item while it runs. At
// its end everything is undone and the body meets items again.
struct TypeCase {
    int type;
    float speed;
    const char* stat;
    engine::Handle<Object> tumble::IBody::*effect;
    bool tumble::IBody::*flag;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << "type " << c.type; }

class PickupTypes : public Pickups, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(PickupTypes, TheEffectRunsForItsTimeAndEndsWhole) {
    const TypeCase& c = GetParam();
    OnlyType(c.type, 2.0f);
    cast = 1;
    ItemBody* body = AddBody(false, Vector3(0.0f, 0.2f, 0.0f));
    props->createProps();
    ASSERT_EQ(props->list.size(), 2u);
    const int statBefore = c.stat ? Stat(c.stat) : 0;
    TouchWith(*body, Touch(0));

    EXPECT_EQ(body->item.Get(), props->list[0]->GetComponent<SpeedItem>());
    EXPECT_FLOAT_EQ(body->speed, c.speed);
    EXPECT_EQ(Stat("getpropbuffcount"), 1);
    if (c.stat) { EXPECT_EQ(Stat(c.stat), statBefore + 1); }
    if (c.type <= 6) {
        ASSERT_FALSE(body->tips.empty());
        EXPECT_EQ(body->tips.back(), "tip" + std::to_string(c.type));
    }
    Object* effect = c.effect ? (body->*c.effect).Get() : nullptr;
    if (c.effect) { ASSERT_NE(effect, nullptr); }
    if (c.flag) { EXPECT_TRUE(body->*c.flag); }
    if (c.type == 2) { EXPECT_EQ(effect->GetComponent<tumble::SlowSpeedFollow>()->floow.Get(), &body->object()); }
    if (c.type == 5) {
        EXPECT_EQ(effect->GetComponent<tumble::SlowSpeedFollow>()->floow.Get(), body->ragdoll->partHips.transform.Get());
    }
    if (c.type == 4) { EXPECT_EQ(body->GetComponent<engine::Rigidbody>()->constraints(), engine::kFreezeAll); }
    EXPECT_FALSE(props->list[0]->activeSelf());
    EXPECT_TRUE(PassesThrough(*body, Touch(1)));
    engine::Handle<Object> effectHandle(effect);
    // The empty item keeps the time of the item's last roll (here its first: 5 s).
    const float seconds = props->list[0]->GetComponent<SpeedItem>()->effectTime;
    EXPECT_FLOAT_EQ(seconds, c.type == 7 ? 5.0f : 2.0f);

    const int steps = static_cast<int>(seconds * kStepsPerSecond);
    Steps(steps - 5);
    EXPECT_TRUE(PassesThrough(*body, Touch(1)));
    Steps(10);
    EXPECT_FALSE(body->item);
    EXPECT_FLOAT_EQ(body->speed, 0.0f);
    EXPECT_EQ(body->tips.back(), "");
    if (c.flag) { EXPECT_FALSE(body->*c.flag); }
    if (c.effect) {
        EXPECT_FALSE(body->*c.effect);
        EXPECT_FALSE(effectHandle);
    }
    EXPECT_EQ(body->GetComponent<engine::Rigidbody>()->constraints(), engine::kRigidbodyConstraintsNone);
    EXPECT_FALSE(PassesThrough(*body, Touch(1)));
    EXPECT_FALSE(PassesThrough(*body, Touch(0)));
}

INSTANTIATE_TEST_SUITE_P(Types, PickupTypes,
                         ::testing::Values(TypeCase{1, 1.0f, "fastbuff", nullptr, nullptr},
                                           TypeCase{2, -1.0f, "slowbuff", &tumble::IBody::slowspeed, nullptr},
                                           TypeCase{3, 0.0f, "jumpbuff", &tumble::IBody::spring, &tumble::IBody::isItemJump},
                                           TypeCase{4, 0.0f, nullptr, &tumble::IBody::immobilized, &tumble::IBody::isItemStand},
                                           TypeCase{5, 0.0f, nullptr, &tumble::IBody::Invincible, &tumble::IBody::isItemInvincible},
                                           TypeCase{6, 0.0f, nullptr, nullptr, &tumble::IBody::isItemWhite},
                                           TypeCase{7, 0.0f, nullptr, nullptr, nullptr}),
                         [](const ::testing::TestParamInfo<TypeCase>& p) { return "Type" + std::to_string(p.param.type); });

// Touching the item that is already the body's does nothing more. A second item taken in the
// same step as the first runs alongside it, and the first one's end clears the effects of both;
// the second's later end finds nothing left to undo.
TEST_F(Pickups, TwoPickUpsInARowEndTogetherWithTheFirst) {
    cast = 1;
    ItemBody* body = AddBody(false, Vector3(0.0f, 0.2f, 0.0f));
    props->createProps();
    OnlyType(3, 2.0f);
    TouchWith(*body, Touch(0));
    TouchWith(*body, Touch(0));
    EXPECT_EQ(Stat("getpropbuffcount"), 1);
    engine::Handle<Object> spring(body->spring.Get());
    ASSERT_TRUE(spring);

    OnlyType(4, 5.0f);
    TouchWith(*body, Touch(1));
    engine::Handle<Object> ice(body->immobilized.Get());
    ASSERT_TRUE(ice);
    EXPECT_TRUE(body->isItemJump);
    EXPECT_TRUE(body->isItemStand);

    Steps(kStepsPerSecond * 21 / 10);
    EXPECT_FALSE(spring);
    EXPECT_FALSE(ice);
    EXPECT_FALSE(body->isItemJump);
    EXPECT_FALSE(body->isItemStand);
    EXPECT_EQ(body->GetComponent<engine::Rigidbody>()->constraints(), engine::kRigidbodyConstraintsNone);
    EXPECT_FALSE(PassesThrough(*body, Touch(0)));

    // The same kind twice: the earlier copy goes when the later one comes, so none is left over.
    OnlyType(2, 5.0f);
    TouchWith(*body, Touch(0));
    engine::Handle<Object> firstMud(body->slowspeed.Get());
    TouchWith(*body, Touch(1));
    Steps(1);
    EXPECT_FALSE(firstMud);
    EXPECT_TRUE(body->slowspeed);
}

// The invincibility item is a shield: a ball that hits meanwhile takes no life and counts as a
// lucky escape; once it ends, the next ball hurts.
TEST_F(Pickups, TheInvincibilityItemShieldsUntilItsEnd) {
    cast = 1;
    OnlyType(5, 1.0f);
    ItemBody* body = AddBody(false, Vector3(0.0f, 0.2f, 0.0f));
    tumble::PlayerInfo* info = body->RoleObject()->GetComponent<tumble::PlayerInfo>();
    props->createProps();
    Object* ball = Object::Create("ThrownBall");
    ball->SetTag(CubeCollider::BALL_TAG);
    ball->AddComponent<tumble::BallInfo>()->rollerType = tumble::BallInfo::kThrownBall;

    Steps(1);
    TouchWith(*body, Touch(0));
    const int lives = info->Life();
    TouchWith(*body, *ball);
    EXPECT_EQ(info->Life(), lives);
    EXPECT_EQ(Stat("lukycount"), 1);

    Steps(kStepsPerSecond * 11 / 10);
    EXPECT_FALSE(body->isItemInvincible);
    TouchWith(*body, *ball);
    EXPECT_EQ(info->Life(), lives - 1);
}

// A body hidden for a moment while its effect runs (a respawn) still has the effect ended on
// time.
TEST_F(Pickups, AnEffectEndsThoughTheBodyWasHiddenMeanwhile) {
    cast = 1;
    OnlyType(5, 1.0f);
    ItemBody* body = AddBody(false, Vector3(0.0f, 0.2f, 0.0f));
    props->createProps();
    TouchWith(*body, Touch(0));
    ASSERT_TRUE(body->isItemInvincible);
    body->RoleObject()->SetActive(false);
    Steps(2);
    body->RoleObject()->SetActive(true);
    Steps(kStepsPerSecond);
    EXPECT_FALSE(body->isItemInvincible);
    EXPECT_FALSE(body->Invincible);
}

// Coins pay the body that touches them, once however many parts touch in the same step.
TEST_F(Pickups, ACoinPaysOnce) {
    ItemBody* body = AddBody(false, Vector3(0.0f, 0.2f, 0.0f));
    Object* coin = Object::Create("Coin");
    coin->SetTag(tumble::names::kTagCoin);
    engine::Handle<Object> coinHandle(coin);
    TouchWith(*body, *coin);
    body->ragdoll->partHead.transform->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(*coin));
    Steps(1);
    EXPECT_EQ(body->coins, 1);
    EXPECT_FALSE(coinHandle);
}

// The roll: a table whose weights leave a gap keeps the item's type; the player's luck takes a
// helpful type at its chance, bots always roll by weight, and a luck roll whose kind has no rows
// rolls by weight instead.
TEST_F(Pickups, TheRollFollowsLuckAndKeepsTheTypeWhenNothingMatches) {
    ItemBody* player = AddBody(false, Vector3(0.0f, 0.2f, 0.0f));
    ItemBody* bot = AddBody(true, Vector3(3.0f, 0.2f, 0.0f));
    Object* holder = Object::Create("Item");
    SpeedItem* item = holder->AddComponent<SpeedItem>();

    PropDataLoader::Put({3, 8.0f, "jump", 0.0f, PropDataInfo::kHelpful});
    item->SetItemType(3);
    item->randomType(*player);
    EXPECT_EQ(item->type, 3);
    EXPECT_FLOAT_EQ(item->effectTime, 8.0f);

    PropDataLoader::Put({2, 4.0f, "slow", 1.0f, PropDataInfo::kHarmful});
    player->controls->gainBuffPercent = 0.7f;
    bot->controls->gainBuffPercent = 0.7f;
    int helpful = 0;
    constexpr int kRolls = 2000;
    for (int i = 0; i < kRolls; ++i) {
        item->randomType(*player);
        if (item->type == 3) ++helpful;
        item->randomType(*bot);
        EXPECT_EQ(item->type, 2);
    }
    EXPECT_NEAR(static_cast<float>(helpful) / kRolls, 0.7f, 0.04f);

    PropDataLoader::ResetStatics();
    PropDataLoader::Put({2, 4.0f, "slow", 1.0f, PropDataInfo::kHarmful});
    player->controls->gainBuffPercent = 1.0f;
    item->SetItemType(7);
    item->randomType(*player);
    EXPECT_EQ(item->type, 2);
}

// The type sets the speed and the time: slow is the negative of the base speed, the empty item
// keeps the time it had, a type without a row lasts a second, an unknown type changes nothing.
TEST_F(Pickups, TheTypeSetsSpeedAndTime) {
    Object* holder = Object::Create("Item");
    SpeedItem* item = holder->AddComponent<SpeedItem>();
    PropDataLoader::Put({2, 4.0f, "slow", 0.5f, PropDataInfo::kHarmful});
    PropDataLoader::Put({3, 8.0f, "jump", 0.5f, PropDataInfo::kHelpful});
    item->SetItemType(2);
    EXPECT_FLOAT_EQ(item->changeSpeed, -1.0f);
    EXPECT_FLOAT_EQ(item->effectTime, 4.0f);
    item->SetItemType(3);
    item->SetItemType(7);
    EXPECT_EQ(item->type, 7);
    EXPECT_FLOAT_EQ(item->changeSpeed, 0.0f);
    EXPECT_FLOAT_EQ(item->effectTime, 8.0f);
    item->SetItemType(1);
    EXPECT_FLOAT_EQ(item->changeSpeed, 1.0f);
    EXPECT_FLOAT_EQ(item->effectTime, SpeedItem::kNoRowTime);
    item->SetItemType(9);
    EXPECT_EQ(item->type, 1);
    EXPECT_FLOAT_EQ(item->changeSpeed, 1.0f);
}


// The name over a character's head is the pick-up's name in the selected language.
TEST_F(Pickups, ThePickUpsNameShowsInTheSelectedLanguage) {
    tumble::LanguageXML::defaultLangs["tip1"] = 14660;
    tumble::LanguageXML::langs[14660] = "Speed up";
    testutil::Character c = PlayerTakesASpeedUp();
    engine::TextMesh* tip = c.body->ragdoll->nameTag->transform().Find("Tip")->object().GetComponent<engine::TextMesh>();
    EXPECT_EQ(tip->text, "Speed up");
}

// The player's own body, not a recording stand-in: the item's speed goes to its input controller
// and its name over its head until the effect ends, and a coin reaches the character's record.
TEST_F(Pickups, ThePlayersBodyTakesTheSpeedTheTipAndTheCoin) {
    testutil::Character c = PlayerTakesASpeedUp();
    EXPECT_EQ(c.body->item.Get(), props->list[0]->GetComponent<SpeedItem>());
    EXPECT_FLOAT_EQ(c.controls->speedAddition, 1.0f);
    EXPECT_FLOAT_EQ(c.body->getSpeedAddition(), 1.0f);
    engine::TextMesh* tip = c.body->ragdoll->nameTag->transform().Find("Tip")->object().GetComponent<engine::TextMesh>();
    EXPECT_EQ(tip->text, "tip1");
    Steps(2 * kStepsPerSecond + 5);
    EXPECT_FALSE(c.body->item);
    EXPECT_FLOAT_EQ(c.controls->speedAddition, 0.0f);
    EXPECT_EQ(tip->text, "");

    Object* coin = Object::Create("Coin");
    coin->SetTag(tumble::names::kTagCoin);
    TouchWith(*c.body, *coin);
    EXPECT_EQ(c.info->coinNum, 1);
}

// The effects' own parts: the follower sits on its body while the body is about, and the
// spring bounces when asked and rests again.
TEST_F(Pickups, EffectsFollowTheirBodyAndTheSpringBounces) {
    Object* mud = tumble::PrefabTemplates::SlowSpeedPrefab.Instantiate();
    ASSERT_NE(mud, nullptr);
    Object* target = Object::Create("Target");
    target->transform().SetPosition(Vector3(2.0f, 1.0f, -3.0f));
    mud->GetComponent<tumble::SlowSpeedFollow>()->floow = target;
    Frames(1);
    EXPECT_EQ(mud->transform().position(), Vector3(2.0f, 1.0f, -3.0f));
    target->SetActive(false);
    target->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(mud->transform().position(), Vector3(2.0f, 1.0f, -3.0f));

    Object* spring = tumble::PrefabTemplates::SpringPrefab.Instantiate();
    ASSERT_NE(spring, nullptr);
    Frames(1);
    auto* anim = spring->GetComponent<engine::Animator>();
    spring->GetComponent<tumble::SpringController>()->play();
    Frames(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(tumble::names::kSpringState));
    Frames(30);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(tumble::names::kSpringIdleState));
    anim->SetInteger(tumble::names::kSpringAnimation, 1);
    spring->GetComponent<tumble::SpringController>()->hide();
    EXPECT_EQ(anim->GetInteger(tumble::names::kSpringAnimation), 0);
}

}  // namespace
