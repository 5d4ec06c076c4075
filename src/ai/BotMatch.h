#pragma once
#include "engine/Handle.h"

namespace tumble {

class AILogic;
class CatchManager;
class GameController;

/// The match a bot belongs to, as its roster was handed it: the roster hands it on to every bot
/// role and body it makes, and a brain takes its role's. Each part reads empty where the match
/// has none (a training yard has no match controller) or once it is gone.
struct BotMatch {
    engine::Handle<GameController> game;
    engine::Handle<CatchManager> catches;
    engine::Handle<AILogic> roster;
};

}  // namespace tumble
