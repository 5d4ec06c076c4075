#pragma once
#include <vector>

#include "core/ParabolaPath.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

/// What a tower line asks of the aim marker on its object. The marker lives with the tower, on a
/// layer above the characters, so it answers through this face instead of by its class.
class LineMarker {
public:
    virtual ~LineMarker() = default;
    /// A static marker aims nowhere: its line stays hidden every frame.
    virtual bool IsStaticMarker() const = 0;
};

/// A dotted ballistic arc from a begin object to an end point: copies of the dot template
/// (PrefabTemplates::LineBall) placed along a ParabolaPath, each smaller than the one before.
/// type 2 is a held ball's aim line, type 1 the tower's cannon aim marker line; any other type
/// draws nothing.
///
/// The dots are children of this object and form a pool: a drawing moves, rescales, shows and
/// hides the dots it has and makes one only when it needs more, so a line drawn every frame
/// creates nothing after its first long enough drawing. The pool never shrinks but through
/// DestroyAll.
///
/// Owned by its object; other code keeps a handle. The dots are owned by the scene as children
/// of this object and go with it.
class LineController : public engine::Component {
public:
    static constexpr float kGravity = -9.8f;  ///< m/s², the same pull as the thrown balls
    static constexpr float kFirstDotTime = 0.1f;  ///< s along the arc; the first dot clears the ball

    engine::Handle<engine::Object> beginObject;
    engine::Vector3 beginPos{0.0f};  ///< world, the begin point of the last drawing
    engine::Vector3 endPos{0.0f};    ///< world; exactly zero means "no aim point yet"
    ParabolaPath path;
    int type = 0;       ///< 1 tower aim marker, 2 held ball
    int ballLayer = 0;  ///< layer of a held ball's dots; the bots' lines use "Water"
    float lineHeight = 2.0f;  ///< m, apex above the higher end; a held ball's line uses 1
    std::vector<engine::Handle<engine::Object>> lineList;  ///< the dots, from the begin object on
    int initCount = 10;  ///< dots made at set-up
    int showCount = 7;   ///< the arc's flight time over this is the time between dots; positive

    /// Set-up, before the first frame: so a factory that sets `type` right after adding the
    /// component is seen by it.
    void Start() override;
    void Update() override;

    /// Stores the end point for the next drawing.
    void updateEndPos(const engine::Vector3& end) { endPos = end; }
    /// Hides every dot; the pool keeps them.
    void ResetLine();
    void drawLine();
    /// Makes the first initCount dots, hidden.
    void InitList();
    /// Hides the dots from `index` to the end of the pool.
    void ResetLastBall(int index);
    /// Destroys every child of this object (dots or not) and empties the pool.
    void DestroyAll();

private:
    engine::Object* MakeDot();
    bool warnedShowCount_ = false;
};

}  // namespace tumble
