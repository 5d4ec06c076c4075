#include "match/MatchBots.h"

namespace tumble {
namespace {
const MatchBots kNoBots{};
}  // namespace

const MatchBots* MatchBots::current_ = &kNoBots;

const MatchBots& MatchBots::NoBots() { return kNoBots; }
void MatchBots::Use(const MatchBots& bots) { current_ = &bots; }

}  // namespace tumble
