#pragma once
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/Routine.h"

namespace tumble {

/// One spawn area: a flat object with a mesh. Draws points of the area two units above its
/// plane, in the area's own coordinates and then converted to the world, so the area's scale
/// and rotation shape where things appear.
///
/// Owned by the area object; the spawn-point controllers find it on their children each draw.
class RandomPosition : public engine::Component {
public:
    /// A point of the area, redrawn every second of game time; nothing reads it.
    engine::Vector3 randomPos{0.0f};
    /// The match's stream the points are drawn from, handed by the scene builder.
    MatchStream draws;

    void Start() override;

    /// A uniform point of the area.
    engine::Vector3 createPosition();
    /// A point of the area at least offsetX / offsetY local units from its centre lines (the
    /// sides chosen by two fair coin flips). An offset beyond the half size gives the edge.
    engine::Vector3 createPosition(float offsetX, float offsetY);

private:
    /// The area's size in its own coordinates: the mesh bounds, or nothing without a mesh.
    engine::Vector3 AreaSize() const;
    engine::Vector3 ToWorld(float x, float z) const;
    static engine::Routine Timer(RandomPosition* self);
};

}  // namespace tumble
