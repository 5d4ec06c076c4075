#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

/// The road of the fall-road stage: eight rows of named pieces. When the gear goes off the road
/// falls away around it, leaving only the pieces of the gear's row that lead up to the gear, and
/// later it comes back whole. Pieces are found by name anywhere in the scene; names with no
/// object are skipped.
///
/// One per stage, owned by its object; `instance` is a handle.
class FallRoadCreate : public engine::Component {
public:
    static constexpr int kRows = 8;
    static engine::Handle<FallRoadCreate> instance;

    /// The road table, row by row, in list order.
    std::vector<std::vector<std::string>> road;

    FallRoadCreate();
    void Awake() override { instance = this; }

    /// Every piece off except the piece's own and those before it in its row's list. A piece with
    /// no row 1 to 8 changes nothing; one that is not in its row's list leaves no piece standing.
    void createRoad(const engine::Object* piece);
    /// Every piece back on.
    void revertRoad();

    /// The names of `row` (1 to 8) left standing when the road falls around `pieceName`.
    std::vector<std::string> StandingNames(int row, const std::string& pieceName) const;

private:
    void SetPiece(const std::string& name, bool on) const;
};

}  // namespace tumble
