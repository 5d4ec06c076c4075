/*
 * Attaches one reader component for each bot table to the object it is given.
 */
#include "ai/NPCTableReaders.h"

#include "ai/LoadNPCNameXML.h"
#include "ai/NPCActionLoader.h"
#include "ai/NPCAttackLoader.h"
#include "ai/NPCBulletLoader.h"
#include "ai/NPCDistributionLoader.h"
#include "ai/NPCDodgeLoader.h"
#include "ai/NPCGearLoader.h"
#include "ai/NPCLevelMadelLoader.h"
#include "ai/NPCThrowLoader.h"
#include "ai/NPCTurretLoader.h"
#include "engine/Object.h"

namespace tumble {

// A behaviour table whose reader never runs stays empty, and a lookup in an empty NPCTable gives
// none rather than an error, so a reader left out here would not stop the bots with a failure.
void AddNPCTableReaders(engine::Object& readers) {
    readers.AddComponent<NPCActionLoader>();
    readers.AddComponent<NPCAttackLoader>();
    readers.AddComponent<NPCBulletLoader>();
    readers.AddComponent<NPCDistributionLoader>();
    readers.AddComponent<NPCDodgeLoader>();
    readers.AddComponent<NPCGearLoader>();
    readers.AddComponent<NPCLevelMadelLoader>();
    readers.AddComponent<NPCThrowLoader>();
    readers.AddComponent<NPCTurretLoader>();
    readers.AddComponent<LoadNPCNameXML>();
}

}  // namespace tumble
