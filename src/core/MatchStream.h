#pragma once
#include <memory>
#include <utility>

#include "engine/Random.h"

namespace tumble {

/// The match's random stream as an object of the match keeps it. The match context's stream is
/// handed over when the object is made (by the scene builder, or by whoever spawns it), so the
/// object draws what the match's seed decides whatever was drawn elsewhere before. An object
/// made by hand without one (a test, a stage without a match) draws from a stream of its own,
/// seeded 1, so it is deterministic too.
///
/// Kept by value in its object; the handed stream is shared with the match context.
class MatchStream {
public:
    void Hand(std::shared_ptr<engine::Random> stream) { handed_ = std::move(stream); }
    const std::shared_ptr<engine::Random>& Handed() const { return handed_; }
    engine::Random& Draws() { return handed_ ? *handed_ : own_; }

private:
    std::shared_ptr<engine::Random> handed_;
    engine::Random own_{1};
};

}  // namespace tumble
