#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "rewards/RankInfo.h"

namespace engine {
class Object;
}

namespace tumble {

class RankItem;
struct MadelLevelItem;

/// The lobby's rank list: the player among ten rivals generated once on the device (names from
/// the bot name table, scores drawn from 500 to 2499) and stored in the preference "RankList".
/// The rivals are shown sorted by score with the medal each score would earn; the player's row,
/// pinned below, shows the committed credit and the place it earns among them.
///
/// Built the first time the panel shows in a lobby scene. A stored list that does not read is
/// logged and generated again, so the panel never comes up empty while names are known.
///
/// Owned by its object (the panel) in the lobby. Fields are set by the scene builder.
class RankListController : public engine::Component {
public:
    static constexpr int kRivals = 10;
    static constexpr int kMinScore = 500;
    static constexpr int kMaxScore = 2500;  ///< excluded
    static constexpr int kNotListed = 100;  ///< the player's place index below every rival
    static constexpr const char* kRowTemplate = "pre/RankItem";

    std::string rankItem = kRowTemplate;         ///< the row template
    engine::Handle<engine::Object> content;      ///< holds the rival rows
    engine::Handle<engine::Object> playerPanel;  ///< its child "RankItem" is the player's row
    engine::Handle<RankItem> playerRankItem;
    std::vector<RankInfo> rankList;

    void Awake() override;
    void OnEnable() override;

    void OnShowRankList();
    void OnHideRankList();
    /// Builds the list (once per scene; an empty name table leaves it for the next showing).
    void BuildList();
    bool built() const { return built_; }

    /// The stored text read back; none when it does not read (a piece without ':', a score that
    /// is not a number, an empty piece).
    static std::optional<std::vector<RankInfo>> ParseRankList(const std::string& text);
    static std::string FormatRankList(const std::vector<RankInfo>& list);
    /// Ten rivals from `names` (repeats possible); empty without names.
    static std::vector<RankInfo> GenerateRivals(const std::vector<std::string>& names);
    /// Sorts by score, highest first; equal scores keep their order.
    static void SortByScore(std::vector<RankInfo>& list);
    /// The player's place index among the sorted rivals: 0 ahead of (or level with) the best,
    /// one more for every rival above the credit; kNotListed below them all.
    static int PlayerPlace(int credit, const std::vector<RankInfo>& sorted);
    /// The medal a score earns: none while no medal level is stored or no range holds it.
    static const MadelLevelItem* MedalFor(int score);

private:
    void ShowRows();
    bool built_ = false;
};

}  // namespace tumble
