#include "ai/NPCBallChoice.h"

#include <string>

#include "ai/NPCLevelMadelLoader.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

namespace tumble {

namespace {
constexpr const char* kTag = "NPCBall";
}  // namespace

NPCBallChoice NPCBallChoice::Draw(engine::Random& random) {
    NPCBallChoice choice;
    const int madelId = engine::Preferences::GetInt("MadelLevelId", 0);
    if (const std::optional<NPCLevelMadel> range = NPCLevelMadelLoader::GetNPCLevelMadelDataInfo(madelId)) {
        // An upside-down range gives its lower end rather than nothing.
        choice.levelMadel = random.Range(range->minlevel, range->maxlevel + 1);
    } else if (madelId > 0) {
        engine::Log::Warn(kTag, "no NPCLevelMadel row for medal level " + std::to_string(madelId) +
                                    "; the bot carries level 1 balls");
    }
    choice.bulletInfo = NPCBulletLoader::GetNPCBulletDataInfo(choice.levelMadel);
    if (!choice.bulletInfo) {
        engine::Log::Warn(kTag, "no NPCBullet row for ball level " + std::to_string(choice.levelMadel) +
                                    "; the bot carries the plain ball at walking factor 1");
        return choice;
    }
    const std::vector<int>& looks = choice.bulletInfo->platformBullet;
    // A row always has a look (an empty list does not read), but a row made in code may not.
    if (!looks.empty())
        choice.platformBulletId = looks[static_cast<size_t>(random.Range(0, static_cast<int>(looks.size())))];
    return choice;
}

}  // namespace tumble
