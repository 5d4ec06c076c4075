/*
 * Stores a list of points and turns it into a ribbon mesh on request. BuildStrip reads the points
 * through WorldPosition, so local points follow the object's transform while world points are used
 * as stored. The mesh depends on the viewer position and must be built again when the viewer, the
 * points or the transform change.
 */
#include "engine/ActiveList.h"
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

LineRenderer::LineRenderer() {
    JoinActiveList(ActiveList<LineRenderer>::Instance());
    SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Transparent")));
    castShadows = false;
    receiveShadows = false;
}

// A negative count is treated as 0 and empties the line.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(count < 0 ? 0 : count), Vector3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warn("LineRenderer", "SetPosition index " + std::to_string(index) + " out of range");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0.0f);
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::BuildStrip(const Vector3& viewer, Mesh& out) const {
    out.Clear();
    std::vector<Vector3> pts;
    for (int i = 0; i < positionCount(); ++i) pts.push_back(WorldPosition(i));
    // Closing a loop repeats the first point at the end, so 4 points give 5 pairs of vertices and
    // 4 quads.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;
    const size_t n = pts.size();
    std::vector<uint32_t> idx;
    for (size_t i = 0; i < n; ++i) {
        // The early return above guarantees n >= 2, so the divisor is at least 1. t follows the
        // point index, not the distance: the middle of 3 points gets 0.5 wherever it lies.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Inner points take the direction between both neighbours, which smooths the bend; the end
        // points use their single neighbour.
        const Vector3 tangent = Math3::Normalized(pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0]);
        Vector3 side = Math3::Normalized(glm::cross(tangent, viewer - pts[i]));
        // A line running straight at the viewer has no sideways direction, so a fixed axis keeps
        // the strip's width.
        if (side == Vector3(0.0f)) side = Vector3(1, 0, 0);
        const float half = Mathf::Lerp(startWidth, endWidth, t) * 0.5f;
        const Color c = Color::Lerp(startColor, endColor, t);
        out.vertices.push_back(pts[i] - side * half);
        out.vertices.push_back(pts[i] + side * half);
        out.uv.push_back(Vector2(t, 0.0f));
        out.uv.push_back(Vector2(t, 1.0f));
        out.colors.push_back(c);
        out.colors.push_back(c);
        const Vector3 toViewer = Math3::Normalized(viewer - pts[i]);
        out.normals.push_back(toViewer);
        out.normals.push_back(toViewer);
        if (i + 1 < n) {
            const uint32_t b = static_cast<uint32_t>(i * 2);
            idx.insert(idx.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
    out.SetTriangles(std::move(idx));
    out.RecalculateBounds();
}

}  // namespace engine
