/*
 * Converts points between world, viewport and screen space from the camera's transform, lens
 * fields and rect, and lists the active cameras. Matrices are derived again on each call, so a
 * moved camera or resized screen shows at once. World points go forward through a CameraView; the
 * way back rebuilds the eye-space point from the lens fields and applies the inverse of
 * worldToCameraMatrix. The two directions must therefore agree on clamps, aspect and pixel sizes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : ActiveList<Camera>::Instance().items())
        if (c->isActiveAndEnabled() && c->object().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : ActiveList<Camera>::Instance().items())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// Adding 0.5 before truncating rounds to the nearest pixel: 541 * 0.5 = 270.5 becomes 271. The
// minimum of 1 keeps aspect() and ScreenToViewportPoint from dividing by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(static_cast<float>(Screen::width()) * rect.z + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(static_cast<float>(Screen::height()) * rect.w + 0.5f)); }

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Camera frame without scale: columns right, up, forward, position.
    const Quaternion q = transform().rotation();
    glm::mat4 cam = glm::mat4_cast(q);
    cam[3] = glm::vec4(transform().position(), 1.0f);
    glm::mat4 flip(1.0f);
    flip[2][2] = -1.0f;  // game forward (+z) becomes GL's -z
    // The flip has to come after the inverse, in the camera's own frame: a point 5 m ahead of an
    // unrotated camera at the origin goes from z = 5 to z = -5.
    return flip * glm::inverse(cam);
}

glm::mat4 Camera::projectionMatrix() const {
    const float n = std::max(nearClipPlane, 1e-4f);
    // Both projections divide by f - n, so a far plane at or before the near one is moved just
    // past it: near 0.3 and far 0.1 give 0.3 and 0.301.
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n, f);
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const {
    const glm::vec4 eye = worldToCamera * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * eye;
    // In perspective, w is the distance ahead, zero in the camera's own plane. Behind the camera w
    // is negative, which mirrors x and y about the centre, so callers must check that the returned
    // z is positive.
    const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z);
}

Vector3 CameraView::ViewportToScreenPoint(const Vector3& v) const {
    return Vector3(v.x * pixels.x + pixelStart.x, v.y * pixels.y + pixelStart.y, v.z);
}

namespace {

Vector2 PixelSize(const Camera& c) { return Vector2(static_cast<float>(c.pixelWidth()), static_cast<float>(c.pixelHeight())); }
Vector2 PixelStart(const Camera& c) {
    return Vector2(c.rect.x * static_cast<float>(Screen::width()), c.rect.y * static_cast<float>(Screen::height()));
}

}  // namespace

CameraView Camera::view() const { return CameraView{worldToCameraMatrix(), projectionMatrix(), PixelSize(*this), PixelStart(*this)}; }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return CameraView{worldToCameraMatrix(), projectionMatrix()}.WorldToViewportPoint(world);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return CameraView{glm::mat4(1.0f), glm::mat4(1.0f), PixelSize(*this), PixelStart(*this)}.ViewportToScreenPoint(v);
}

// Undoes ViewportToScreenPoint: both use the rounded pixel size and the unrounded start of the
// rect, so change them together.
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return Vector3((s.x - rect.x * static_cast<float>(Screen::width())) / static_cast<float>(pixelWidth()),
                   (s.y - rect.y * static_cast<float>(Screen::height())) / static_cast<float>(pixelHeight()), s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // Eye-space point at distance v.z in front of the camera through the viewport point.
    const float ndcX = v.x * 2.0f - 1.0f, ndcY = v.y * 2.0f - 1.0f;
    Vector3 eye;
    if (orthographic) {
        eye = Vector3(ndcX * orthographicSize * aspect(), ndcY * orthographicSize, -v.z);
    } else {
        const float t = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
        // The view widens with distance: at 60 degrees t is 0.577, so viewport y = 1 at 10 m lies
        // 5.77 m above the axis. The angle needs the same clamp as in projectionMatrix, or points
        // would not map back.
        eye = Vector3(ndcX * t * aspect() * v.z, ndcY * t * v.z, -v.z);
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * glm::vec4(eye, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // Two points one metre of depth apart give the direction for either projection: parallel to
    // the forward axis when orthographic, fanning out from the camera in perspective.
    const Vector3 nearP = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
    const Vector3 farP = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane + 1.0f));
    return Ray{nearP, Math3::Normalized(farP - nearP)};
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
