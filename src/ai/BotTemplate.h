#pragma once

namespace tumble {

/// Registers the bot character root "Prefabs/AIPlayer": its record, an empty first child, and
/// the ball with the bot's limb drive and body (not yet dressed in a ragdoll). The roster calls
/// it before it makes a bot; registering again changes nothing.
void RegisterBotTemplate();

}  // namespace tumble
