#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// A bot ball level: its ball looks, ball size and walking speed. One row of NPCBullet.xml, keyed by `level`; never
/// changed after loading.
struct NPCBullet {
    int level = 0;  ///< key: a bot ball level
    float platformMaxScale = 0.0f;  ///< size factor of the bot's ball (its aim marker follows it)
    /// catalogue item ids of the ball looks a bot of this level may carry, in file order
    std::vector<int> platformBullet;
    float minspeed = 0.0f;  ///< lowest walking-speed factor, drawn anew every physics step
    float maxspeed = 0.0f;  ///< highest walking-speed factor
};

/// Reads NPCBullet.xml (packaged root) into the class-wide table; a repeated key ends the read there. The component
/// sits in the boot scene (or a stage opened directly); `Instance` names the reader created last.
class NPCBulletLoader : public NPCTableLoader<NPCBullet> {
public:
    static engine::Handle<NPCBulletLoader> Instance;

    NPCBulletLoader();
    static NPCBulletLoader* GetInstance() { return Instance.Get(); }
    /// The row under `level`, or none.
    static std::optional<NPCBullet> GetNPCBulletDataInfo(int level);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCBullet ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCBullet& record) const override { return record.level; }

private:
    static NPCTable<NPCBullet> cacheMap;
};

}  // namespace tumble
