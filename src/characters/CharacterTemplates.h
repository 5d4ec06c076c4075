#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// Registers the character templates and assets made in code: "Prefabs/Main" (the holder with
/// its "RigPlanes"), "Prefabs/GameCamera", "Prefabs/HumanDefaultBody", "Prefabs/HumanHardHat",
/// "Prefabs/Player", "Prefabs/AIBody1" to "Prefabs/AIBody4" (the bot root "Prefabs/AIPlayer"
/// registers itself from the bots' layer), the life pip
/// "Prefabs/PlayerBlood", the aim lines' dot "Prefabs/LineBall", the flag materials "Flags/Materials/flag0" to "flag5", the ragdoll and
/// the skin textures. Registering again changes nothing.
void RegisterCharacterTemplates();

/// The player character root's content: PlayerInfo, BodyController and Role on the root; the
/// camera rig's place "CameraController" as first child and the body's ball "Ball" (with its
/// body, motion and collider, not yet dressed in a ragdoll) as second.
void BuildPlayerRoot(engine::Object& root);

}  // namespace tumble
