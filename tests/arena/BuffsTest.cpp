#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "match/BallStage.h"
#include "arena/BodyBuffList.h"
#include "arena/BodyBuffController.h"
#include "arena/IBuff.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/PlayerInfo.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/BallInfo.h"
#include "match/CatchController.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"
#include "match/UIController.h"
#include "records/BuffDataInfo.h"
#include "records/BuffType.h"
#include "records/MatchSetup.h"
#include "rewards/CapsuleStationController.h"
#include "rewards/SlotMachineController.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::BallInfo;
using tumble::BuffDataInfo;
using tumble::BuffType;
using tumble::CapsuleStationController;
using tumble::SlotMachineController;
using testutil::Character;
using RoleState = tumble::GameConstants::RoleState;

BuffDataInfo Row(BuffType type, float value, float value2 = 0.0f, int operation = 1, float time = 0.0f) {
    BuffDataInfo row;
    row.buffId = 30000 + tumble::ToInt(type);
    row.type = tumble::ToInt(type);
    row.value = value;
    row.value2 = value2;
    row.operation = operation;
    row.time = time;
    row.des = "buff";
    return row;
}

/// The player and one bot on a stage in mode 2 (three lives), with bought rows turned into buffs.
class PlayerBuffs : public testutil::BallStage {
protected:
    void Cast(int mode = 2) {
        StartMatch(mode);
        Floor();
        player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
        bot = AddCharacter(true, Vector3(0.0f, 0.2f, 4.0f), 2);
        Steps(1);
    }
    /// The first row as the capsule station's draw, the rest as the slot machine's reels, in
    /// the match's setup; then the controllers start.
    void Buy(const std::vector<BuffDataInfo>& rows) {
        auto setup = std::make_shared<tumble::MatchSetup>();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i == 0) setup->capsuleBuff = rows[0];
            else setup->slotBuffs[static_cast<int>(i)] = rows[i];
        }
        player.body->matchSetup = setup;
        tumble::BodyBuffList::CheckCapsuleStationBuff(*player.body);
        tumble::BodyBuffList::CheckBuffs(*player.body);
        Steps(1);
    }
    /// A bot's armed ball in flight hits the standing player; the lives it cost.
    int HitPlayer(int rollerType = BallInfo::kThrownBall) {
        tumble::Body& b = *player.body;
        b.isStandUp = true;
        b.isInvincible = false;
        b.isHitDown = false;
        b.state = RoleState::Idle;
        Object* ball = factory->CreateThrowBall(b, -1);
        BallInfo* info = ball->GetComponent<BallInfo>();
        info->rollerType = rollerType;
        info->belongTo = bot.root;
        ball->SetTag(tumble::names::kTagBall);
        ball->SetLayer(tumble::names::kLayerBall);
        ball->AddComponent<tumble::CatchController>();
        const int before = player.info->Life();
        b.GetComponent<tumble::CubeCollider>()->OnCollisionEnter(ContactWith(*ball));
        Steps(1);
        return before - player.info->Life();
    }
    bool Has(BuffType type, bool timed) const { return tumble::BodyBuffList::Of(*player.body).GetBuff(tumble::ToInt(type), timed) != nullptr; }

    Character player, bot;
};

// A parry row absorbs its count of hits (at least one) and then ends; the knock-down still
// happens. A second parry bought beside the first serves once the first has ended. Cannon
// parries leave thrown balls alone, and the reverse.
TEST_F(PlayerBuffs, ParriesSaveLivesForTheirCountThenEnd) {
    struct Case {
        const char* name;
        std::vector<BuffDataInfo> rows;
        int rollerType;
        std::vector<int> livesLost;  ///< per hit
    } cases[] = {
        {"TwoUses", {Row(BuffType::PLATFORM_COLLIDER_PARRY, 2)}, BallInfo::kThrownBall, {0, 0, 1}},
        {"NoCountStillOne", {Row(BuffType::PLATFORM_COLLIDER_PARRY, 0)}, BallInfo::kThrownBall, {0, 1}},
        {"SecondServesAfterTheFirst",
         {Row(BuffType::PLATFORM_COLLIDER_PARRY, 1), Row(BuffType::PLATFORM_COLLIDER_PARRY, 1)},
         BallInfo::kThrownBall,
         {0, 0, 1}},
        {"CannonParryOnACannonBall", {Row(BuffType::TOWER_COLLIDER_PARRY, 1)}, BallInfo::kCannonBall, {0, 1}},
        {"CannonParryIgnoresThrownBalls", {Row(BuffType::TOWER_COLLIDER_PARRY, 1)}, BallInfo::kThrownBall, {1}},
        {"NoBuffNoParry", {}, BallInfo::kThrownBall, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Cast();
        Buy(c.rows);
        for (size_t hit = 0; hit < c.livesLost.size(); ++hit) {
            SCOPED_TRACE(hit);
            EXPECT_EQ(HitPlayer(c.rollerType), c.livesLost[hit]);
            EXPECT_TRUE(player.body->isHitDown);
        }
    }
}

// A row of n bigger balls sizes the next n lifted balls and ends on the one after; the special
// ball a magic box swaps in is sized as things stand and spends no use.
TEST_F(PlayerBuffs, BiggerBallsLastTheirCountAndBoxSwapsSpendNone) {
    Cast();
    auto lift = [&] {
        if (Object* held = player.body->canCatch.Get()) Object::Destroy(held);
        player.body->canCatch.Reset();
        player.body->CheckLift();
        return player.body->canCatch->transform().localScale().x;
    };
    player.body->AddBulletCount(1, 0, -1);
    const float normal = lift();
    Buy({Row(BuffType::PLATFORM_BULLET_BIGGER, 3, 2)});
    EXPECT_FLOAT_EQ(lift(), 2.0f * normal);
    player.body->ReplaceHeldBall(-1);
    EXPECT_FLOAT_EQ(player.body->canCatch->transform().localScale().x, 2.0f * normal);
    EXPECT_FLOAT_EQ(lift(), 2.0f * normal);
    EXPECT_FLOAT_EQ(lift(), 2.0f * normal);
    EXPECT_TRUE(Has(BuffType::PLATFORM_BULLET_BIGGER, false));
    EXPECT_FLOAT_EQ(lift(), normal);
    EXPECT_FALSE(Has(BuffType::PLATFORM_BULLET_BIGGER, false));
}

// A fall-proof row of one: the first fall off the stage costs no life and marks none as taken,
// the second costs one.
TEST_F(PlayerBuffs, FallProofingSavesOneFall) {
    Cast();
    Buy({Row(BuffType::SHATTER_RESISTANT, 1)});
    auto fall = [&] {
        const int before = player.info->Life();
        player.body->isHitDown = false;
        player.body->At(Vector3(0.0f, -20.0f, 0.0f));
        Steps(2);
        return before - player.info->Life();
    };
    EXPECT_EQ(fall(), 0);
    EXPECT_FALSE(player.body->isOnceDwon);
    EXPECT_EQ(fall(), 1);
    EXPECT_FALSE(player.body->isBuffShatterResistant);
}

// Extra balls come at the start signal and the buff ends with the last of them spent; the
// timed buffs start at the signal and end when their time has run out.
TEST_F(PlayerBuffs, StartSignalGivesBallsAndStartsTheClocks) {
    Cast();
    Buy({Row(BuffType::BULLET_COUNT, 2), Row(BuffType::CHANGE_SPEED, 0.5f, 0.0f, 1, 2.0f),
         Row(BuffType::BUFF_INVINCIBLE, 0, 0.0f, 1, 1.0f), Row(BuffType::CHANGE_SPEED, 9.0f)});
    tumble::Body& b = *player.body;
    Steps(100);  // no clock runs before the signal
    EXPECT_FLOAT_EQ(player.controls->buffSpeedAddition, 0.0f);
    b.TryBuffWhenStartGame();
    EXPECT_EQ(b.buffBulletCount, 2);
    EXPECT_EQ(b.bulletCount(), 2);
    EXPECT_FLOAT_EQ(player.controls->buffSpeedAddition, 0.5f) << "a counted speed row is never used";
    EXPECT_TRUE(b.isBuffInvincible);
    EXPECT_EQ(HitPlayer(), 0);

    Steps(55);
    EXPECT_FALSE(b.isBuffInvincible);
    EXPECT_FALSE(Has(BuffType::BUFF_INVINCIBLE, true));
    EXPECT_FLOAT_EQ(player.controls->buffSpeedAddition, 0.5f);
    Steps(50);
    EXPECT_FLOAT_EQ(player.controls->buffSpeedAddition, 0.0f);
    EXPECT_FALSE(Has(BuffType::CHANGE_SPEED, true));

    b.AddBulletCount(-1, 0, -1);
    EXPECT_TRUE(Has(BuffType::BULLET_COUNT, false));
    b.AddBulletCount(-1, 0, -1);
    EXPECT_FALSE(Has(BuffType::BULLET_COUNT, false));
    EXPECT_EQ(b.buffBulletCount, 0);
}

// Tower time with operation 3 and one mounting of 10 s more: the first hold gets the extra
// time, its end clears it, and the second mounting gets none and ends the buff.
TEST_F(PlayerBuffs, TowerControlTimeServesItsMountings) {
    Cast();
    Buy({Row(BuffType::TOWER_CONTROL_TIME, 1, 10, 3)});
    tumble::Body& b = *player.body;
    const int type = tumble::ToInt(BuffType::TOWER_CONTROL_TIME);
    EXPECT_TRUE(b.TryConsumeBuff(type, false));
    EXPECT_FLOAT_EQ(player.controls->buffTowerTime, 10.0f);
    EXPECT_TRUE(b.CheckCanConceal(type, false));
    EXPECT_FLOAT_EQ(player.controls->buffTowerTime, 0.0f);
    EXPECT_TRUE(b.TryConsumeBuff(type, false));
    EXPECT_FLOAT_EQ(player.controls->buffTowerTime, 0.0f);
    Steps(1);
    EXPECT_FALSE(b.TryConsumeBuff(type, false));
    EXPECT_FALSE(b.CheckCanConceal(type, false));
}

/// Moves the body by `stride` in each physics step, after the body's own step.
class Shove : public engine::Component {
public:
    tumble::Body* body = nullptr;
    Vector3 stride{0.0f};
    void FixedUpdate() override { body->At(body->transform().position() + stride); }
};

// The walked distance counts once per physics step, horizontally, however many frames a step
// spans; a standing body adds next to nothing, and an ended match adds nothing.
TEST_F(PlayerBuffs, WalkedDistanceCountsPerStep) {
    Cast();
    StandUp({player.body});
    const double& walked = game->roundPlayerDataInfo.roundmovedistance;
    const double start = walked;
    Steps(50);
    EXPECT_LT(walked - start, 0.2);  // the ragdoll's sway

    auto* shove = Object::Create("Shove")->AddComponent<Shove>();
    shove->body = player.body;
    shove->stride = Vector3(0.03f, 0.01f, 0.04f);
    Frames(1);
    const double before = walked;
    Frames(40, kStep / 4.0f);  // ten steps of 5 cm
    EXPECT_NEAR(walked - before, 0.5, 0.1);

    game->GameOver(1);
    const double over = walked;
    Steps(5);
    EXPECT_EQ(walked, over);
}

// Extra lives add to the mode's own: three in mode 2, ninety-nine in mode 1.
TEST_F(PlayerBuffs, ExtraLivesAddToTheModesLives) {
    for (const auto& [mode, lives] : {std::pair{1, 101}, std::pair{2, 5}}) {
        SCOPED_TRACE(mode);
        TearDown();
        SetUp();
        // The spawn uses the buff in the frame that made the character.
        StartMatch(mode);
        player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
        player.body->matchSetup = std::make_shared<tumble::MatchSetup>();
        player.body->matchSetup->capsuleBuff = Row(BuffType::CHANGE_LIFE, 2);
        tumble::BodyBuffList::CheckCapsuleStationBuff(*player.body);
        ASSERT_TRUE(player.body->TryConsumeBuff(tumble::ToInt(BuffType::CHANGE_LIFE), false));
        Steps(2);
        EXPECT_EQ(player.info->Life(), lives);
    }
}

TEST(BuffPanel, TimeShowsInTenthsTiesToEven) {
    EXPECT_EQ(tumble::IBuff::TimeText(0.25f), "0.2s");
    EXPECT_EQ(tumble::IBuff::TimeText(0.75f), "0.8s");
    EXPECT_EQ(tumble::IBuff::TimeText(3.0f), "3s");
    EXPECT_EQ(tumble::IBuff::TimeText(9.96f), "10s");
}

// A whole match: the rows bought before it come alive at the player's spawn (the capsule
// station's first, then the slot machine's in reel order, both hand-overs emptied), the spawn
// buffs act at once, each buff shows on a HUD chip of its own, and at GO the start buffs begin.
class BoughtMatch : public testutil::TestWorld {
protected:
    /// Opens stage 1 in mode 2 and plays until the player stands; its body.
    tumble::Body* Spawn() {
        engine::Preferences::SetInt("PlayerGameModel", 2);
        engine::Preferences::SetInt("PlayerGame2", 1);
        tumble::RegisterGameScenes();
        engine::SceneManager::LoadSceneImmediate(tumble::names::kStage1Index);
        for (int i = 0; i < 50 && !(game && game->player); ++i) {
            Frames(1, 0.02f);
            game = tumble::GameController::Instance.Get();
        }
        return game && game->player ? game->player->GetComponentInChildren<tumble::Body>() : nullptr;
    }
    static std::string TextAt(Object& chip, const char* path) {
        engine::Transform* t = chip.transform().Find(path);
        return t ? t->object().GetComponent<engine::ui::Text>()->text() : "(none)";
    }
    /// Each live buff's chip (its own, under the HUD's column, shown, with the buff's own
    /// description), in the order of the body's buff list.
    std::vector<Object*> Chips(tumble::Body& body) {
        Object* column = tumble::UIController::instance->buffPanel.Get();
        std::vector<Object*> chips;
        for (const auto& h : tumble::BodyBuffList::ControllersOf(body)) {
            Object* chip = h ? h->buff->buffPanel.Get() : nullptr;
            EXPECT_NE(chip, nullptr) << h->buff->info.des;
            if (!chip) continue;
            EXPECT_EQ(chip->transform().parent(), &column->transform());
            EXPECT_TRUE(chip->activeInHierarchy()) << h->buff->info.des;
            EXPECT_EQ(TextAt(*chip, tumble::names::kBuffDesPath), h->buff->info.des);
            EXPECT_EQ(std::count(chips.begin(), chips.end(), chip), 0) << "two buffs share a chip";
            chips.push_back(chip);
        }
        return chips;
    }
    static BuffDataInfo Described(BuffDataInfo row, const char* des) {
        row.des = des;
        return row;
    }

    tumble::GameController* game = nullptr;
};

TEST_F(BoughtMatch, BuffsComeAliveAtSpawnAndStartAtGo) {
    CapsuleStationController::buyBuff = Described(Row(BuffType::CHANGE_LIFE, 2), "lives");
    SlotMachineController::getBuffList[2] = Described(Row(BuffType::BULLET_COUNT, 2), "balls");
    SlotMachineController::getBuffList[1] =
        Described(Row(BuffType::PLATFORM_BULLET_SCALE, 1.5f, 0.0f, 2, 5.0f), "size");
    SlotMachineController::getBuffList[3] = Described(Row(BuffType::CHANGE_SPEED, 0.5f, 0.0f, 1, 2.0f), "speed");
    SlotMachineController::selectList[1] = "reel";
    tumble::Body* body = Spawn();
    ASSERT_NE(body, nullptr);

    EXPECT_FALSE(CapsuleStationController::buyBuff);
    EXPECT_TRUE(SlotMachineController::getBuffList.empty());
    EXPECT_TRUE(SlotMachineController::selectList.empty());
    std::vector<int> types;
    for (const auto& h : tumble::BodyBuffList::ControllersOf(*body)) types.push_back(h ? h->buff->info.type : 0);
    EXPECT_EQ(types, (std::vector<int>{8, 5, 11, 3}));
    EXPECT_EQ(game->player->GetComponent<tumble::PlayerInfo>()->Life(), 5);
    EXPECT_FLOAT_EQ(body->controls->buffThrowScale, 1.5f);
    // Every buff on its own chip with its own count or time (the timed size row's time never
    // runs, as only speed, invincibility and tower-pad time tick), one under the other.
    const std::vector<Object*> chips = Chips(*body);
    ASSERT_EQ(chips.size(), 4u);
    const char* values[] = {"2", "5s", "2", "2s"};
    for (size_t i = 0; i < chips.size(); ++i) {
        EXPECT_EQ(TextAt(*chips[i], tumble::names::kBuffValuePath), values[i]) << i;
        EXPECT_FLOAT_EQ(chips[i]->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y,
                        -88.0f * static_cast<float>(i))
            << i;
    }

    for (int i = 0; i < 3000 && game->gameState() != tumble::RoundState::Playing; ++i) Frames(1, 0.02f);
    ASSERT_EQ(game->gameState(), tumble::RoundState::Playing);
    EXPECT_EQ(body->buffBulletCount, 2);
    EXPECT_EQ(body->maxBulletCount + body->buffBulletCount, 3);
    EXPECT_FLOAT_EQ(body->controls->buffSpeedAddition, 0.5f);
    Frames(10, 0.02f);
    EXPECT_EQ(TextAt(*chips[3], tumble::names::kBuffValuePath), "1.8s");
    EXPECT_EQ(TextAt(*chips[0], tumble::names::kBuffValuePath), "2") << "a tick touches no other chip";
    Frames(110, 0.02f);
    EXPECT_FLOAT_EQ(body->controls->buffSpeedAddition, 0.0f);
    // The speed's chip goes with it; the others stay.
    EXPECT_FALSE(chips[3]->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(chips[static_cast<size_t>(i)]->activeSelf()) << i;
}

// The timed buffs run on game time: while the match is paused (the HUD's music button opens its
// view over a paused match) a running buff keeps its time, its effect and its chip; resumed, it
// ends when its own time has run out, not earlier.
TEST_F(BoughtMatch, ATimedBuffStandsStillWhileTheMatchIsPaused) {
    SlotMachineController::getBuffList[1] = Described(Row(BuffType::CHANGE_SPEED, 0.5f, 0.0f, 1, 2.0f), "speed");
    SlotMachineController::getBuffList[2] = Described(Row(BuffType::BUFF_INVINCIBLE, 0, 0.0f, 1, 1.0f), "shield");
    tumble::Body* body = Spawn();
    ASSERT_NE(body, nullptr);
    const std::vector<Object*> chips = Chips(*body);
    ASSERT_EQ(chips.size(), 2u);
    for (int i = 0; i < 3000 && game->gameState() != tumble::RoundState::Playing; ++i) Frames(1, 0.02f);
    ASSERT_EQ(game->gameState(), tumble::RoundState::Playing);
    Frames(10, 0.02f);
    ASSERT_EQ(TextAt(*chips[0], tumble::names::kBuffValuePath), "1.8s");
    ASSERT_EQ(TextAt(*chips[1], tumble::names::kBuffValuePath), "0.8s");

    auto* music = tumble::UIController::instance->musicBtn->GetComponent<engine::ui::Button>();
    ASSERT_NE(music, nullptr);
    music->onClick.Invoke();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "the music view pauses the match";
    Frames(300, 0.02f);  // six seconds of real time
    EXPECT_EQ(TextAt(*chips[0], tumble::names::kBuffValuePath), "1.8s");
    EXPECT_EQ(TextAt(*chips[1], tumble::names::kBuffValuePath), "0.8s");
    EXPECT_FLOAT_EQ(body->controls->buffSpeedAddition, 0.5f);
    EXPECT_TRUE(body->isBuffInvincible);
    EXPECT_TRUE(chips[0]->activeSelf());
    EXPECT_TRUE(chips[1]->activeSelf());

    music->onClick.Invoke();
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(35, 0.02f);
    EXPECT_TRUE(body->isBuffInvincible) << "0.1 s of the shield is left";
    Frames(10, 0.02f);
    EXPECT_FALSE(body->isBuffInvincible);
    EXPECT_FALSE(chips[1]->activeSelf());
    Frames(40, 0.02f);
    EXPECT_FLOAT_EQ(body->controls->buffSpeedAddition, 0.5f) << "0.1 s of the speed is left";
    Frames(10, 0.02f);
    EXPECT_FLOAT_EQ(body->controls->buffSpeedAddition, 0.0f);
    EXPECT_FALSE(chips[0]->activeSelf());
}

// The capsule station's luck and the skin show their chips too, with their description and no
// bare number (the chance they add, the skin's id).
TEST_F(BoughtMatch, LuckAndSkinShowTheirOwnChipsWithoutANumber) {
    CapsuleStationController::buyBuff = Described(Row(BuffType::BUFF_LUCKY, 0.5f), "luck");
    SlotMachineController::getBuffList[1] = Described(Row(BuffType::CHANGE_BEAUTIFUL_SKIN, 16.0f), "skin");
    SlotMachineController::getBuffList[2] = Described(Row(BuffType::CHANGE_LIFE, 1), "life");
    tumble::Body* body = Spawn();
    ASSERT_NE(body, nullptr);
    const std::vector<Object*> chips = Chips(*body);
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(TextAt(*chips[0], tumble::names::kBuffValuePath), "");
    EXPECT_EQ(TextAt(*chips[1], tumble::names::kBuffValuePath), "");
    EXPECT_EQ(TextAt(*chips[2], tumble::names::kBuffValuePath), "1");
    EXPECT_EQ(body->buffSkinItemId, 16);
}

}  // namespace
