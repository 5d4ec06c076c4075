/*
 * Builds a player from the holder and player templates and checks that its role, body, record,
 * input and skin are tied together. Every test gets its character from one shared helper, which
 * spawns the templates by name and then lets the role wire up the body. The two table-driven tests
 * reset the world and the class statics before each case, because the input switch and the stick
 * direction are static and would otherwise carry over. Equipped skins come from a stored
 * preference, ownership from the static bag list.
 */
#include <memory>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/BodySkin.h"
#include "characters/CharacterTemplates.h"
#include "characters/FingerTouch.h"
#include "characters/Main.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollModel.h"
#include "characters/Role.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "match/LiveMatchSide.h"
#include "records/BagXMLloadManager.h"
#include "match/StartGame.h"

namespace {

using engine::Vector3;
using tumble::Role;

class RoleTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // MakePlayer instantiates by template name, so the names have to be registered before a
        // test body runs.
        tumble::RegisterCharacterTemplates();
    }
    void TearDown() override {
        // The bag list is static and outlives the fixture; an item left in it would count as owned
        // in a later test.
        tumble::BagXMLloadManager::BagItemList.clear();
        TestWorld::TearDown();
    }
    /// The holder and one player character with its body, as the spawner makes them.
    Role* MakePlayer() {
        engine::Assets::Instantiate(tumble::names::kMainTemplate);
        engine::Object* root = engine::Assets::Instantiate(tumble::names::kPlayerTemplate);
        Role* role = root->GetComponent<Role>();
        engine::Object& ball = root->transform().Find(tumble::names::kBallObject)->object();
        // The body receives its match links first, and only then does CreateHuman tie it to the
        // role.
        ball.GetComponent<tumble::Body>()->HandMatch(testutil::LiveMatchLinks());
        role->CreateHuman(ball);
        return role;
    }
    // Follows role, skin, model and renderer in turn. A missing skin or model gives null instead
    // of a crash, so callers assert on the result.
    static engine::Renderer* BodyModelRenderer(Role& role) {
        tumble::BodySkin* skin = role.customization.Get();
        tumble::RagdollModel* model = skin ? skin->main.Get() : nullptr;
        return model ? model->object().GetComponentInChildren<engine::Renderer>(true) : nullptr;
    }
};

TEST_F(RoleTest, CreateHumanWiresBodyRagdollAndRecord) {
    Role* role = MakePlayer();
    tumble::Body* body = role->human.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->controls.Get(), role->controls.Get());
    EXPECT_EQ(body->player.Get(), role);
    EXPECT_TRUE(body->disableInput);
    ASSERT_NE(body->ragdoll.Get(), nullptr);
    // The record finds its ragdoll where the name tag and pips are looked up.
    EXPECT_EQ(role->playerInfo->FindRagdoll(), body->ragdoll.Get());
    EXPECT_EQ(role->playerInfo->human.Get(), body);
    EXPECT_FALSE(role->playerInfo->isAI);
}

TEST_F(RoleTest, InputIsFedOnlyWhileAllowed) {
    struct Case {
        bool allowed, bodyBlocked, immobilised;
        float walkSpeed;
    };
    // The first row opens all three gates; each other row closes exactly one, so a zero speed can
    // be blamed on that gate alone.
    const Case cases[] = {{true, false, false, 1.2f}, {false, false, false, 0.0f}, {true, true, false, 0.0f},
                          {true, false, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowed << c.bodyBlocked << c.immobilised);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Object::Create("Game")->AddComponent<tumble::StartGame>()->readyGamesIsGO = true;
        Role* role = MakePlayer();
        tumble::Body* body = role->human.Get();
        // Despite its name, this static lets input through when true: the first row sets it and
        // expects speed 1.2, the second clears it and expects 0. The body's flag of the same name
        // works the other way round.
        tumble::StartGame::disableInput = c.allowed;
        // CreateHuman leaves this flag set, as the test above checks, so each case has to write it
        // after MakePlayer.
        body->disableInput = c.bodyBlocked;
        body->isItemStand = c.immobilised;
        tumble::FingerTouch::InputDirection = Vector3(0.0f, 1.0f, 0.0f);
        body->SetPosition(Vector3(2.0f, 1.0f, 3.0f));
        // Called directly, with no frame in between, so the recorded position can be compared with
        // the body's current one.
        role->PrePhysicsStep();
        EXPECT_NEAR(role->controls->walkSpeed, c.walkSpeed, 1e-4f);
        // The position is recorded whether input flows or not.
        EXPECT_NEAR(role->playerPos.x, body->transform().position().x, 1e-5f);
        EXPECT_NEAR(role->playerPos.z, body->transform().position().z, 1e-5f);
    }
}

TEST_F(RoleTest, EquippedSkinDressesTheBodyOnlyWhenOwned) {
    tumble::RegisterCharacterTemplates();
    const std::shared_ptr<engine::Image> skin13 = engine::Assets::Load<engine::Image>("ShopMode/Skin13");
    ASSERT_NE(skin13, nullptr);
    struct Case {
        int equipped;
        bool owned;
        bool dressed;
    };
    // Nothing equipped, equipped and owned, equipped but not in the bag, and an id that the bag
    // does not hold. Only the second may change the texture.
    const Case cases[] = {{0, false, false}, {13, true, true}, {13, false, false}, {99, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.equipped << " owned " << c.owned);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::BagXMLloadManager::BagItemList.clear();
        if (c.owned) {
            auto item = std::make_shared<tumble::ShopItem>();
            // The id has to match the equipped number, and the icon path matches the last part of
            // the texture path loaded above.
            item->ItemId = 13;
            item->iconPath = "Skin13";
            tumble::BagXMLloadManager::BagItemList.push_back(item);
        }
        // Written in every case, 0 included, so that the previous case's choice cannot remain, and
        // before the player that depends on it is made.
        engine::Preferences::SetInt("MyPlayerMode", c.equipped);
        Role* role = MakePlayer();
        role->ApplyPreset(true);
        engine::Renderer* renderer = BodyModelRenderer(*role);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        const std::shared_ptr<engine::Image> texture = renderer->sharedMaterial()->mainTexture;
        // Never stripped: a body without its texture renders plain white.
        EXPECT_NE(texture, nullptr);
        // Compares pointers: dressed means the very image loaded at the top, not one with equal
        // pixels.
        EXPECT_EQ(texture == skin13, c.dressed);
    }
}

}  // namespace
