#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/JsonUtil.h"

namespace tumble {

/// The player's lifetime statistics, saved as StatisticalDataInfo.json. The member order is the
/// order of the file's keys and of the lobby statistics panel's lines, so it must not change.
///
/// The three decimal totals are doubles: online time grows by one frame's seconds every frame,
/// and a float total stops growing once it is large enough that a frame rounds away (about
/// 1.5 days of play). The texts are place histories, one digit per match, absent until the
/// first match.
struct StatisticalDataInfo {
    static constexpr std::string_view kTypeName = "StatisticalDataInfo";
    /// The 55 fields in record order.
    static std::span<const JsonField<StatisticalDataInfo>> Fields();
    /// The field of that exact name, or nullptr.
    static const JsonField<StatisticalDataInfo>* FindField(std::string_view name);

    int gold = 0;
    int candy = 0;
    int mostgold = 0;
    int round = 0;
    int throwcount = 0;
    int firecount = 0;
    int eliminatecount = 0;
    int bestthrowcount = 0;
    int bestfirecount = 0;
    int besteliminatecount = 0;
    int towercount = 0;
    int towertime = 0;
    int towerdown = 0;
    int besttowertime = 0;
    int besttowercount = 0;
    int hitedcount = 0;
    int wincount = 0;
    int championcount = 0;
    int livetime = 0;
    int lesslivetime = 0;
    int mostlivetime = 0;
    int takeballcount = 0;
    int throwandfirecount = 0;
    int besttakecount = 0;
    int bestthrowandfirecount = 0;
    double movedistance = 0.0;
    double roundmovedistance = 0.0;
    int firstbloodcount = 0;
    int firsteliminatecount = 0;
    int firsthitedcount = 0;
    int firsteliminatedcount = 0;
    int falldowncount = 0;
    int hiedfalldowncount = 0;
    int roundmostopengearcount = 0;
    int opengearcount = 0;
    int hitgearcount = 0;
    int lukycount = 0;
    int roundlukycount = 0;
    int brushpasscount = 0;
    int roundbrushpasscount = 0;
    double onlinetime = 0.0;
    int fastbuff = 0;
    int slowbuff = 0;
    int jumpbuff = 0;
    std::optional<std::string> ranks;
    int advert = 0;
    int unLockSkin = 0;
    int unLockBall = 0;
    std::optional<std::string> lastmanranks;
    int lastmangamecount = 0;
    int towergamecount = 0;
    int buycapsulestationcount = 0;
    int getpropbuffcount = 0;
    int costcandytimes = 0;
    int costcandycount = 0;
};

}  // namespace tumble
