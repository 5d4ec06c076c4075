/*
 * Supplies one shared recorder whose RecordEnd does nothing, created at the first NoLobby call.
 */
#include "match/MatchRecorder.h"

namespace tumble {

namespace {

class NoLobbyRecorder final : public MatchRecorder {
public:
    void RecordEnd(const MatchResult&) override {}
};

}  // namespace

MatchRecorder& MatchRecorder::NoLobby() {
    static NoLobbyRecorder none;
    return none;
}

}  // namespace tumble
