#pragma once
#include <vector>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace tumble {

/// An area that makes free balls at random points of its mesh's bounds and lets them drop at
/// random intervals. When its object starts it makes one ball, hovering; runBalls lets the
/// hovering balls fall and starts the drop routine, which makes and drops one more ball each
/// createTime ± 2 s until ballNumber balls fell in the run (without end when ballNumber is
/// negative).
///
/// A component on an object with a mesh filter. Its balls own themselves; the lists hold
/// handles, and a ball leaves freeBallList when it ends.
class RandomBallFactory : public engine::Component {
public:
    static constexpr int kBallKinds = 8;      ///< ball looks 1 to 8 are drawn
    static constexpr int kColouredKind = 4;   ///< the look that gets a random colour
    static constexpr float kIntervalSpread = 2.0f;
    static constexpr float kBallScale = 2.0f;

    /// Balls per run, the first one included; negative: without end.
    int ballNumber = 1;
    /// s, the mean interval between drops.
    float createTime = 4.0f;
    /// The match's stream the points, looks and intervals are drawn from, handed by whoever
    /// makes the dropper and on to every ball it makes.
    MatchStream draws;

    void Start() override;
    /// Lets the hovering balls fall and starts the drop routine.
    void runBalls();
    void deleteBall(const engine::Object& ball);
    const std::vector<engine::Handle<engine::Object>>& getBallList() const { return freeBallList; }
    /// The balls made and still hovering.
    const std::vector<engine::Handle<engine::Object>>& hoveringBalls() const { return ballList; }
    int madeInRun() const { return index; }

private:
    /// Makes one hovering ball at a random point of the area.
    void createPosition();
    /// Lets every hovering ball fall.
    void releaseAll();
    engine::Routine Timer();

    int index = 0;
    std::vector<engine::Handle<engine::Object>> ballList;
    std::vector<engine::Handle<engine::Object>> freeBallList;
};

}  // namespace tumble
