#pragma once
#include <cstddef>
#include <optional>

#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// How an attacking bot picks its target. One row of NPCAttack.xml, keyed by `attackId`; never changed after loading.
struct NPCAttack {
    int attackId = 0;  ///< key
    float probability = 0.0f;  ///< 0 to 1: chance an attacking bot picks the human player over another bot
};

/// Reads NPCAttack.xml (packaged root) into the class-wide table; a repeated key ends the read there. The component
/// sits in the boot scene (or a stage opened directly); `Instance` names the reader created last.
class NPCAttackLoader : public NPCTableLoader<NPCAttack> {
public:
    static engine::Handle<NPCAttackLoader> Instance;

    NPCAttackLoader();
    static NPCAttackLoader* GetInstance() { return Instance.Get(); }
    /// The row under `attackId`, or none.
    static std::optional<NPCAttack> GetNPCAttackDataInfo(int attackId);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCAttack ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCAttack& record) const override { return record.attackId; }

private:
    static NPCTable<NPCAttack> cacheMap;
};

}  // namespace tumble
