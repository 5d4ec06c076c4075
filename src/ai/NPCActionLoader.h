#pragma once
#include <cstddef>
#include <optional>

#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// One bot behaviour: links into the attack, throw, dodge and turret tables. One row of NPCAction.xml, keyed by
/// `actionId`; never changed after loading.
struct NPCAction {
    int actionId = 0;  ///< key
    int attackId = 0;  ///< row of NPCAttack.xml
    int throwId = 0;  ///< row of NPCThrow.xml
    int dodgeId = 0;  ///< row of NPCDodge.xml
    int gearId = 0;  ///< kept with the row; the gear-mode brain draws gear rows at random instead
    int turretId = 0;  ///< row of NPCTurret.xml
};

/// Reads NPCAction.xml (packaged root) into the class-wide table; a repeated key ends the read there. The component
/// sits in the boot scene (or a stage opened directly); `Instance` names the reader created last.
class NPCActionLoader : public NPCTableLoader<NPCAction> {
public:
    static engine::Handle<NPCActionLoader> Instance;

    NPCActionLoader();
    static NPCActionLoader* GetInstance() { return Instance.Get(); }
    /// The row under `actionId`, or none.
    static std::optional<NPCAction> GetNPCActionDataInfo(int actionId);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCAction ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCAction& record) const override { return record.actionId; }

private:
    static NPCTable<NPCAction> cacheMap;
};

}  // namespace tumble
