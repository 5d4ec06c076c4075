#pragma once
#include <vector>

#include "engine/ActiveList.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Mathf.h"
#include "engine/render/Ray.h"

namespace engine {

/// Where a camera puts world points, taken at one moment: a caller projecting many points in one
/// frame takes it once instead of having the camera derive its matrices (an inverse among them)
/// for every point. The camera's own projections go through it, so both give the same bits.
struct CameraView {
    glm::mat4 worldToCamera{1.0f};
    glm::mat4 projection{1.0f};
    Vector2 pixels{1.0f};      ///< the camera's pixel width and height
    Vector2 pixelStart{0.0f};  ///< where its viewport starts on the screen, in pixels

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A view into the world.
///
/// The camera looks along its object's forward axis (+z local) with +y up and +x to the right
/// of the image, as the game's left-handed convention has it: a point at +x in front of a
/// camera with identity rotation appears right of the centre. The mirror to OpenGL's
/// right-handed view space happens only in worldToCameraMatrix (z negated).
///
/// Screen space: pixels of the camera's target (Screen's size × rect), origin bottom-left,
/// y up; z is the distance in metres in front of the camera along its forward axis.
/// Viewport space: the same with x and y in 0..1.
/// Every query works headless (no GL needed).
class Camera : public Component {
public:
    Camera() { JoinActiveList(ActiveList<Camera>::Instance()); }
    float fieldOfView = 60.0f;      ///< vertical, degrees, 1..179
    float nearClipPlane = 0.3f;     ///< m, > 0
    float farClipPlane = 1000.0f;   ///< m, > near
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view height in metres (orthographic)
    int cullingMask = -1;           ///< bit i set: objects on layer i are drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.55f, 0.78f, 0.96f);
    float depth = 0.0f;             ///< cameras draw in increasing depth; higher ones on top
    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};  ///< viewport x, y, width, height in 0..1 of the screen

    /// The first enabled camera (in creation order) of an active object tagged "MainCamera",
    /// or nullptr.
    static Camera* main();
    /// Enabled cameras of active objects, by increasing depth (stable).
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    /// pixelWidth / pixelHeight, unless SetAspect gave a fixed one.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    /// True when the camera draws objects on this layer (0..31).
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    /// World to OpenGL eye space (right-handed, looking down -z).
    glm::mat4 worldToCameraMatrix() const;
    /// OpenGL clip-space projection.
    glm::mat4 projectionMatrix() const;

    /// The matrices and pixel rectangle as they stand now, for projecting many points at once.
    CameraView view() const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// z: distance in front of the camera (m).
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// From the near plane through the screen point (z ignored); unit direction.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

private:
    float aspectOverride_ = 0.0f;
};

}  // namespace engine
