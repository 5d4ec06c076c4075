#include "match/MagicBoxDataLoader.h"

#include "core/ClassStatics.h"

namespace tumble {

std::map<int, MagicBoxDataInfo> MagicBoxDataLoader::cacheMap;
static const ClassStatics::Registrar kStaticsMagicBoxDataLoader{"MagicBoxDataLoader",
                                                               &MagicBoxDataLoader::ResetStatics};

const MagicBoxDataInfo* MagicBoxDataLoader::GetMagicBoxDataInfo(int id) {
    const auto it = cacheMap.find(id);
    return it == cacheMap.end() ? nullptr : &it->second;
}

int MagicBoxDataLoader::Draw(const std::vector<BallProbability>& list, float r) {
    float sum = 0.0f;
    for (const BallProbability& entry : list) {
        if (sum <= r && r < sum + entry.probability) return entry.itemId;
        sum += entry.probability;
    }
    return 0;
}

void MagicBoxDataLoader::ResetStatics() { cacheMap.clear(); }

}  // namespace tumble
