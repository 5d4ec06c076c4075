#pragma once
#include <cstddef>
#include <optional>

#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// A bot's throw bands and angle windows. One row of NPCThrow.xml, keyed by `throwId`; never changed after loading.
struct NPCThrow {
    int throwId = 0;  ///< key
    float neardistance1 = 0.0f;  ///< m: a throw at a player needs the target farther than this
    float fardistance1 = 0.0f;  ///< m: and nearer than this
    float neardistance2 = 0.0f;  ///< m: the same band for a throw at the cannon tower
    float fardistance2 = 0.0f;  ///< m
    float angel1 = 0.0f;  ///< degrees: a throw at a player needs the target this close to the walking direction
    float angel2 = 0.0f;  ///< degrees: the same window for a throw at the cannon
};

/// Reads NPCThrow.xml (packaged root) into the class-wide table; a repeated key ends the read there. The component sits
/// in the boot scene (or a stage opened directly); `Instance` names the reader created last.
class NPCThrowLoader : public NPCTableLoader<NPCThrow> {
public:
    static engine::Handle<NPCThrowLoader> Instance;

    NPCThrowLoader();
    static NPCThrowLoader* GetInstance() { return Instance.Get(); }
    /// The row under `throwId`, or none.
    static std::optional<NPCThrow> GetNPCThrowDataInfo(int throwId);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCThrow ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCThrow& record) const override { return record.throwId; }

private:
    static NPCTable<NPCThrow> cacheMap;
};

}  // namespace tumble
