#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

/// The stage's bot set-up: the four bot names, the bots' spawn points and the bots' input switch.
/// The names are drawn from the name table when the component starts; the roster reads them when
/// it builds the bots.
///
/// One per match stage, owned by its scene object; `Instance` is a handle.
class AIStartGame : public engine::Component {
public:
    static engine::Handle<AIStartGame> Instance;
    /// The bots' input switch, beside the player's (StartGame::disableInput): true lets the bots'
    /// input through, whatever the name suggests. Keeps its value across scenes.
    static bool disableInput;

    std::array<std::string, 4> aiPlayerName{"你叫啥", "谁是啥", "啥是啥", "爱啥啥"};
    /// Set by the scene builder; a stage without any leaves the match without bots.
    std::vector<engine::Handle<engine::Object>> bronPoints;
    /// The match's random stream the names are drawn from, handed by the scene builder.
    MatchStream draws;

    void Awake() override;
    void Start() override;

    /// True when at least one spawn point is still there.
    bool HasSpawnPoints() const;
    /// Replaces the names from the name table: all four, or only the first in training. An empty
    /// table keeps the names as they are.
    void DrawNames();

    static void ResetStatics();
};

}  // namespace tumble
