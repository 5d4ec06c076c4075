#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "rewards/BuffDataInfo.h"

namespace tumble {

/// The slot machine's hand-over to the next match: the rows bought, by reel number. Kept across
/// scenes; the player's body applies them at its spawn, in reel order, and then clears them.
class SlotMachineController : public engine::Component {
public:
    static std::map<int, BuffDataInfo> getBuffList;
    static std::map<int, std::string> selectList;  ///< reel number -> the reel picked

    /// Empties both records.
    static void ClearBuffRecord();
    static void ResetStatics() { ClearBuffRecord(); }
};

}  // namespace tumble
