/*
 * Switches road pieces off and on by name, using a table copied from the name constants when the
 * object is built. createRoad works out which names stay and then sets every listed piece one way
 * or the other, so its result does not depend on what was standing before.
 */
#include "arena/FallRoadCreate.h"

#include <algorithm>

#include "arena/RoadRow.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace tumble {

engine::Handle<FallRoadCreate> FallRoadCreate::instance;
static const ClassStatics::Registrar kStaticsFallRoadCreate{"FallRoadCreate", [] {
    FallRoadCreate::instance.Reset();
}};

FallRoadCreate::FallRoadCreate() {
    for (const auto& row : names::kFallRoad) {
        std::vector<std::string>& names = road.emplace_back();
        // Null entries are dropped, so a row's list can be shorter than its table row, while the
        // row numbers stay unchanged.
        for (const char* name : row)
            if (name) names.emplace_back(name);
    }
}

std::vector<std::string> FallRoadCreate::StandingNames(int row, const std::string& pieceName) const {
    if (row < 1 || row > static_cast<int>(road.size())) return {};
    const std::vector<std::string>& list = road[static_cast<size_t>(row - 1)];
    const auto at = std::find(list.begin(), list.end(), pieceName);
    if (at == list.end()) return {};
    // The piece itself is included: in a list A, B, C, the name B gives A and B. An unknown name
    // has already returned an empty list.
    return {list.begin(), at + 1};
}

void FallRoadCreate::createRoad(const engine::Object* piece) {
    if (!piece) return;
    const RoadRow* mark = piece->GetComponent<RoadRow>();
    // Row 0 stands for a piece without a RoadRow and fails the range check below, leaving the road
    // untouched.
    const int row = mark ? mark->ROW : 0;
    if (row < 1 || row > static_cast<int>(road.size())) return;
    const std::vector<std::string> standing = StandingNames(row, piece->name());
    for (const auto& list : road)
        for (const std::string& name : list)
            SetPiece(name, std::find(standing.begin(), standing.end(), name) != standing.end());
}

void FallRoadCreate::revertRoad() {
    for (const auto& list : road)
        for (const std::string& name : list) SetPiece(name, true);
}

void FallRoadCreate::SetPiece(const std::string& name, bool on) const {
    engine::Object* piece = engine::Object::Find(name);
    if (!piece) return;
    // Renderer and collider go together, so a fallen piece can be neither seen nor stood on, while
    // its object stays active.
    if (auto* r = piece->GetComponent<engine::MeshRenderer>()) r->SetEnabled(on);
    if (auto* c = piece->GetComponent<engine::MeshCollider>()) c->SetEnabled(on);
}

}  // namespace tumble
