#pragma once
#include <memory>
#include <vector>

#include "engine/ActiveList.h"
#include "engine/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Transform;

/// Draws a mesh deformed by bones (CPU skinning, four weights per vertex).
///
/// Bone i of the mesh's boneWeights is the transform of bones[i]; the mesh's bindposes[i]
/// maps mesh space to that bone's space at bind time. Bones are kept as handles to their
/// objects: a destroyed bone leaves its vertices in bind pose. Skinned positions are in world
/// space (the renderer's own transform is not applied again).
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() { JoinActiveList(ActiveList<SkinnedMeshRenderer>::Instance()); }
    std::shared_ptr<Mesh> sharedMesh;
    Handle<Object> rootBone;

    void SetBones(const std::vector<Transform*>& bones);
    /// Bone transforms in order; nullptr for a bone that is gone.
    std::vector<Transform*> bones() const;
    int boneCount() const { return static_cast<int>(bones_.size()); }

    /// World-space skinned vertices and normals of sharedMesh (empty without a mesh). Vertices
    /// with no valid bone influence are placed by the renderer's own transform.
    void SkinToWorld(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;
    /// The current pose as a mesh in this renderer's local space (triangles and uvs copied).
    void BakeMesh(Mesh& out) const;

private:
    std::vector<Handle<Object>> bones_;
};

}  // namespace engine
