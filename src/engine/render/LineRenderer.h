#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A strip through a list of points, turned to face the camera, drawn with its material
/// (default: unlit transparent white).
/// Points are world positions when useWorldSpace, else local to the object. Width and colour
/// go linearly from start to end along the point order.
class LineRenderer : public Renderer {
public:
    LineRenderer();
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;  ///< m
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with zero points or drops the last ones.
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored (logged).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    /// Point i in world space.
    Vector3 WorldPosition(int index) const;

    /// Builds the camera-facing strip in world space: two vertices per point (left, right of
    /// the line as seen from `viewer`), uv.x along the line 0..1, colours interpolated.
    void BuildStrip(const Vector3& viewer, Mesh& out) const;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
