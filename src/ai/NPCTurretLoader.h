#pragma once
#include <cstddef>
#include <optional>

#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// A bot's tower-mode choices. One row of NPCTurret.xml, keyed by `turretId`; never changed after loading.
struct NPCTurret {
    int turretId = 0;  ///< key
    float openprobability1 = 0.0f;  ///< 0 to 1: attack the cannon while the human player mans the tower
    float openprobability2 = 0.0f;  ///< 0 to 1: the same while a bot mans the tower
    float openprobability3 = 0.0f;  ///< 0 to 1: go for the free tower's pad
    /// 0 to 1: when not going for the tower, add attacking a player beside fetching a ball
    float openprobability4 = 0.0f;
    /// 0 to 1: tower manned and cannon not attacked: attack a player rather than fetch a ball
    float openprobability5 = 0.0f;
};

/// Reads NPCTurret.xml (packaged root) into the class-wide table; a repeated key replaces the earlier row, with a
/// warning. The component sits in the boot scene (or a stage opened directly); `Instance` names the reader created
/// last.
class NPCTurretLoader : public NPCTableLoader<NPCTurret> {
public:
    static engine::Handle<NPCTurretLoader> Instance;

    NPCTurretLoader();
    static NPCTurretLoader* GetInstance() { return Instance.Get(); }
    /// The row under `turretId`, or none.
    static std::optional<NPCTurret> GetNPCTurretDataInfo(int turretId);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCTurret ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCTurret& record) const override { return record.turretId; }

private:
    static NPCTable<NPCTurret> cacheMap;
};

}  // namespace tumble
