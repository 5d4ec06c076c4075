/*
 * Carries one stage's payment over to its restart. RestartRequested must come before the stage
 * opens and StageOpened before TakeStrengthDue, since StageOpened decides whether strength is due.
 */
#include "match/PaidMatch.h"

#include <string>

#include "core/ClassStatics.h"
#include "engine/Log.h"

namespace tumble {

bool PaidMatch::restartPending_ = false;
bool PaidMatch::strengthDue_ = true;
std::map<int, BuffDataInfo> PaidMatch::slotBuffs_;
std::optional<BuffDataInfo> PaidMatch::capsuleBuff_;
static const ClassStatics::Registrar kStaticsPaidMatch{"PaidMatch", [] { PaidMatch::ResetStatics(); }};

void PaidMatch::ResetStatics() {
    restartPending_ = false;
    strengthDue_ = true;
    slotBuffs_.clear();
    capsuleBuff_.reset();
}

void PaidMatch::StageOpened(MatchSetup& setup) {
    if (restartPending_) {
        // Cleared at once, so one request covers one opening and the next counts as a new entry.
        restartPending_ = false;
        strengthDue_ = false;
        setup.slotBuffs = slotBuffs_;
        setup.capsuleBuff = capsuleBuff_;
        engine::Log::Info("PaidMatch", "restart: " + std::to_string(slotBuffs_.size() + (capsuleBuff_ ? 1 : 0)) +
                                           " bought buffs again, no strength taken");
        return;
    }
    strengthDue_ = true;
    // Overwrites the last match's purchases, even with none, so old buffs cannot return on a later
    // restart.
    slotBuffs_ = setup.slotBuffs;
    capsuleBuff_ = setup.capsuleBuff;
}

bool PaidMatch::TakeStrengthDue() {
    const bool due = strengthDue_;
    strengthDue_ = false;
    return due;
}

}  // namespace tumble
