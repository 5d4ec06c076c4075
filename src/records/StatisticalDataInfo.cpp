/*
 * Ties each statistic's text name to its member, so that other code can read, write and save
 * fields by name without a branch for each one. The table is constant and holds no player data: a
 * caller looks up a row, then applies its member pointer to the record it has in hand.
 */
#include "records/StatisticalDataInfo.h"

#include <array>

namespace tumble {
namespace {
using S = StatisticalDataInfo;
// The type behind each pointer (int, double or optional text) decides how a value is turned into
// text and back. A new statistic needs its member, a row here at the same position and a larger
// array size; without the row it cannot be found by name.
const std::array<JsonField<S>, 55> kFields = {{
    {"gold", &S::gold},
    {"candy", &S::candy},
    {"mostgold", &S::mostgold},
    {"round", &S::round},
    {"throwcount", &S::throwcount},
    {"firecount", &S::firecount},
    {"eliminatecount", &S::eliminatecount},
    {"bestthrowcount", &S::bestthrowcount},
    {"bestfirecount", &S::bestfirecount},
    {"besteliminatecount", &S::besteliminatecount},
    {"towercount", &S::towercount},
    {"towertime", &S::towertime},
    {"towerdown", &S::towerdown},
    {"besttowertime", &S::besttowertime},
    {"besttowercount", &S::besttowercount},
    {"hitedcount", &S::hitedcount},
    {"wincount", &S::wincount},
    {"championcount", &S::championcount},
    {"livetime", &S::livetime},
    {"lesslivetime", &S::lesslivetime},
    {"mostlivetime", &S::mostlivetime},
    {"takeballcount", &S::takeballcount},
    {"throwandfirecount", &S::throwandfirecount},
    {"besttakecount", &S::besttakecount},
    {"bestthrowandfirecount", &S::bestthrowandfirecount},
    {"movedistance", &S::movedistance},
    {"roundmovedistance", &S::roundmovedistance},
    {"firstbloodcount", &S::firstbloodcount},
    {"firsteliminatecount", &S::firsteliminatecount},
    {"firsthitedcount", &S::firsthitedcount},
    {"firsteliminatedcount", &S::firsteliminatedcount},
    {"falldowncount", &S::falldowncount},
    {"hiedfalldowncount", &S::hiedfalldowncount},
    {"roundmostopengearcount", &S::roundmostopengearcount},
    {"opengearcount", &S::opengearcount},
    {"hitgearcount", &S::hitgearcount},
    {"lukycount", &S::lukycount},
    {"roundlukycount", &S::roundlukycount},
    {"brushpasscount", &S::brushpasscount},
    {"roundbrushpasscount", &S::roundbrushpasscount},
    {"onlinetime", &S::onlinetime},
    {"fastbuff", &S::fastbuff},
    {"slowbuff", &S::slowbuff},
    {"jumpbuff", &S::jumpbuff},
    {"ranks", &S::ranks},
    {"advert", &S::advert},
    {"unLockSkin", &S::unLockSkin},
    {"unLockBall", &S::unLockBall},
    {"lastmanranks", &S::lastmanranks},
    {"lastmangamecount", &S::lastmangamecount},
    {"towergamecount", &S::towergamecount},
    {"buycapsulestationcount", &S::buycapsulestationcount},
    {"getpropbuffcount", &S::getpropbuffcount},
    {"costcandytimes", &S::costcandytimes},
    {"costcandycount", &S::costcandycount}
}};
}  // namespace

// The span looks into the static table, so it can be kept without copying.
std::span<const JsonField<StatisticalDataInfo>> StatisticalDataInfo::Fields() { return kFields; }

// A scan with exact, case-sensitive comparison: "unLockSkin" finds its row, "unlockskin" gives
// nullptr. Callers must check for that before using the member.
const JsonField<StatisticalDataInfo>* StatisticalDataInfo::FindField(std::string_view name) {
    for (const JsonField<S>& field : kFields)
        if (name == field.name) return &field;
    return nullptr;
}

}  // namespace tumble
