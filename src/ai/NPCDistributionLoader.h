#pragma once
#include <cstddef>
#include <optional>

#include "ai/NPCDistribution.h"
#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// Reads NPCDistribution.xml (packaged root) into the class-wide table; a repeated level ends the
/// read there. Its "actiongroup" text is split at ';' into groups and each group at ',' into
/// action ids; an empty piece anywhere is a bad row. `Instance` names the reader created last.
class NPCDistributionLoader : public NPCTableLoader<NPCDistribution> {
public:
    static engine::Handle<NPCDistributionLoader> Instance;

    NPCDistributionLoader();
    static NPCDistributionLoader* GetInstance() { return Instance.Get(); }
    /// The row of medal tier `level`, or none.
    static std::optional<NPCDistribution> GetNPCDistributionInfo(int level);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCDistribution ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCDistribution& record) const override { return record.level; }
    void RowRead(const NPCDistribution& record) override;

private:
    static NPCTable<NPCDistribution> cacheMap;
};

}  // namespace tumble
