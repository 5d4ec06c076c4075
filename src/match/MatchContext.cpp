/*
 * Settles the match's fallbacks once, at construction, so the accessors can return setup, stream
 * and recorder without null checks.
 */
#include "match/MatchContext.h"

#include <utility>

#include "engine/Random.h"
#include "match/MatchRecorder.h"
#include "records/MatchSetup.h"

namespace tumble {

// The members initialise in declaration order: `setup_` must come first, since the seed and the
// mode are read from it.
MatchContext::MatchContext(std::shared_ptr<MatchSetup> setup, MatchRecorder* recorder)
    : setup_(setup ? std::move(setup) : std::make_shared<MatchSetup>()),
      random_(std::make_shared<engine::Random>(setup_->seed)),
      recorder_(recorder ? recorder : &MatchRecorder::NoLobby()),
      mode_(setup_->mode >= 1 && setup_->mode <= 4 ? setup_->mode : 1) {}

std::uint64_t MatchContext::seed() const { return setup_->seed; }

void MatchContext::setRecorder(MatchRecorder* recorder) { recorder_ = recorder ? recorder : &MatchRecorder::NoLobby(); }

}  // namespace tumble
