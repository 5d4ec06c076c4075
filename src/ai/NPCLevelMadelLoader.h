#pragma once
#include <cstddef>
#include <optional>

#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// The range of bot ball levels a medal level meets. One row of NPCLevelMadel.xml, keyed by `Madelid`; never changed
/// after loading.
struct NPCLevelMadel {
    int Madelid = 0;  ///< key: a medal level id (preference "MadelLevelId")
    int minlevel = 0;  ///< lowest bot ball level at this medal level
    int maxlevel = 0;  ///< highest bot ball level; a bot draws its level from minlevel to maxlevel, both included
};

/// Reads NPCLevelMadel.xml (packaged root) into the class-wide table; a repeated key ends the read there. The component
/// sits in the boot scene (or a stage opened directly); `Instance` names the reader created last.
class NPCLevelMadelLoader : public NPCTableLoader<NPCLevelMadel> {
public:
    static engine::Handle<NPCLevelMadelLoader> Instance;

    NPCLevelMadelLoader();
    static NPCLevelMadelLoader* GetInstance() { return Instance.Get(); }
    /// The row under `Madelid`, or none.
    static std::optional<NPCLevelMadel> GetNPCLevelMadelDataInfo(int Madelid);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCLevelMadel ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCLevelMadel& record) const override { return record.Madelid; }

private:
    static NPCTable<NPCLevelMadel> cacheMap;
};

}  // namespace tumble
