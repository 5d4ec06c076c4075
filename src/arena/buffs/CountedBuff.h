#pragma once
#include "arena/IBuff.h"
#include "characters/IBody.h"

namespace tumble {

/// A buff whose row counts its uses when its value is above 0 at Invoke (n uses, the one after
/// them ending it), and lasts the match otherwise.
class CountedBuff : public IBuff {
public:
    bool isComputeTimes = false;  ///< the row counts its uses (value above 0 at Invoke)
    void Invoke() override;

protected:
    /// One use: a counted row loses one and is used up once it goes below 0; an uncounted row
    /// never is.
    bool CountUse();
};

/// A counted buff that holds one flag of the body, set at each use, while it lasts.
class CountedFlagBuff : public CountedBuff {
public:
    explicit CountedFlagBuff(bool IBody::*flag) : flag_(flag) {}
    /// Sets the flag; a counted row of n gives n uses and the use after them ends it before
    /// the caller reads the flag. An uncounted row lasts the match.
    bool ConsumeValue() override;
    void Conceal() override;

protected:
    void SetFlag(bool on);

private:
    bool IBody::*flag_;
};

}  // namespace tumble
