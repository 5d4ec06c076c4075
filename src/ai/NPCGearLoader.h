#pragma once
#include <cstddef>
#include <optional>

#include "ai/NPCTableLoader.h"
#include "engine/Handle.h"

namespace engine {
class Random;
}

namespace tumble {

/// A gear-mode bot's nature. One row of NPCGear.xml, keyed by `id`; never changed after loading.
struct NPCGear {
    int id = 0;  ///< key
    /// 0 to 1: chance a gear-mode bot heads for the gear tile (a draw at or below succeeds)
    float openprobability = 0.0f;
    int staytime = 0;  ///< ms the bot stays on the gear tile
    int induction = 0;  ///< ms of the staying bot's stay check
    float dodge = 0.0f;  ///< kept with the row; nothing reads it
};

/// Reads NPCGear.xml (packaged root) into the class-wide table; a repeated key ends the read there. The component sits
/// in the boot scene (or a stage opened directly); `Instance` names the reader created last.
class NPCGearLoader : public NPCTableLoader<NPCGear> {
public:
    static engine::Handle<NPCGearLoader> Instance;

    NPCGearLoader();
    static NPCGearLoader* GetInstance() { return Instance.Get(); }
    /// A row drawn uniformly in file order from `draws`; none (and no draw) when the table is
    /// empty.
    static std::optional<NPCGear> GetRandomNPCNature(engine::Random& draws);
    static size_t Count();
    static void ResetStatics();

protected:
    NPCGear ReadRow(const pugi::xml_node& row) const override;
    int KeyOf(const NPCGear& record) const override { return record.id; }

private:
    static NPCTable<NPCGear> cacheMap;
};

}  // namespace tumble
