#pragma once
#include <cstddef>
#include <optional>

#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// What a bot notices and how often it gets out of the way. One row of NPCDodge.xml, keyed by `dodgeId`; never changed
/// after loading.
struct NPCDodge {
    int dodgeId = 0;  ///< key
    float response1 = 0.0f;  ///< m: a flying ball nearer than this is noticed
    float response2 = 0.0f;  ///< m: another player nearer than this is noticed
    float response3 = 0.0f;  ///< carried into the brain; nothing reads it
    float probability1 = 0.0f;  ///< 0 to 1: chance to dodge a noticed ball
    float probability2 = 0.0f;  ///< 0 to 1: chance to react to a noticed player
    float probability3 = 0.0f;  ///< carried into the brain; nothing reads it
};

/// Reads NPCDodge.xml (packaged root) into the class-wide table; a repeated key ends the read there. The component sits
/// in the boot scene (or a stage opened directly); `Instance` names the reader created last.
class NPCDodgeLoader : public NPCTableLoader<NPCDodge> {
public:
    static engine::Handle<NPCDodgeLoader> Instance;

    NPCDodgeLoader();
    static NPCDodgeLoader* GetInstance() { return Instance.Get(); }
    /// The row under `dodgeId`, or none.
    static std::optional<NPCDodge> GetNPCDodgeDataInfo(int dodgeId);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCDodge ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCDodge& record) const override { return record.dodgeId; }

private:
    static NPCTable<NPCDodge> cacheMap;
};

}  // namespace tumble
