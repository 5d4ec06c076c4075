#pragma once
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "characters/CharacterTemplates.h"
#include "characters/PlayerInfo.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "match/LiveMatchSide.h"
#include "LiveBotMatch.h"

namespace testutil {

/// One bot as the match knows it.
struct Bot {
    engine::Object* root = nullptr;
    engine::Object* ball = nullptr;
    tumble::AIRole* role = nullptr;
    tumble::AIBody* body = nullptr;
    tumble::AIBodyController* controls = nullptr;
    tumble::PlayerInfo* info = nullptr;
};

/// Builds the next bot of the scene's roster (made when the scene has none) the way a match
/// does (a roster made here is handed the match parts made so far), then carries it to `at` at rest. The roster's drop from the sky is undone: the body
/// stands where it is put, in Idle, with its input off until it stands up.
inline Bot MakeBot(const engine::Vector3& at = engine::Vector3(0.0f, 0.2f, 0.0f)) {
    using namespace tumble;
    if (!engine::Assets::HasTemplate(names::kAIPlayerTemplate)) RegisterCharacterTemplates();
    AILogic* roster = AILogic::Instance.Get();
    if (!roster) {
        roster = engine::Object::Create("AILogic")->AddComponent<AILogic>();
        AILogic::Instance = roster;
        // The match parts made so far, as a bootstrap hands them on.
        const auto side = LiveMatchSide();
        roster->matchLinks = side->links();
        roster->cameras = side->cameras();
        roster->match = LiveBotMatch();
    }
    const int index = static_cast<int>(roster->players.size()) % 4;
    Bot bot;
    bot.body = roster->AddPlayer(index, index + 1);
    if (!bot.body) return bot;
    bot.ball = &bot.body->object();
    bot.role = bot.body->player.Get();
    bot.root = &bot.role->object();
    bot.controls = bot.body->controls.Get();
    bot.info = bot.root->GetComponent<PlayerInfo>();
    bot.body->KillHorizontalVelocity();
    bot.body->SetPosition(at);
    return bot;
}

}  // namespace testutil
