/*
 * Turns a buff type number into a new buff object through a table of function pointers, filled
 * once in the constructor. GetInstance builds the shared factory on demand, CreateBuff looks the
 * number up and calls its maker, and the caller owns the result. The data row and the body are not
 * set here, so a fresh buff is not ready to run.
 */
#include "arena/BodyBuffFactory.h"

#include "arena/IBuff.h"
#include "arena/buffs/BUFF_INVINCIBLE.h"
#include "arena/buffs/BUFF_LUCKY.h"
#include "arena/buffs/BULLET_COUNT.h"
#include "arena/buffs/CHANGE_BEAUTIFUL_SKIN.h"
#include "arena/buffs/CHANGE_LIFE.h"
#include "arena/buffs/CHANGE_SPEED.h"
#include "arena/buffs/PLATFORM_BULLET_BIGGER.h"
#include "arena/buffs/PLATFORM_BULLET_SCALE.h"
#include "arena/buffs/PLATFORM_BULLET_STICK.h"
#include "arena/buffs/PLATFORM_COLLIDER_PARRY.h"
#include "arena/buffs/SHATTER_RESISTANT.h"
#include "arena/buffs/TOWER_BULLET_BIGGER.h"
#include "arena/buffs/TOWER_BULLET_SCALE.h"
#include "arena/buffs/TOWER_BULLET_STICK.h"
#include "arena/buffs/TOWER_COLLIDER_PARRY.h"
#include "arena/buffs/TOWER_CONTROL_TIME.h"
#include "arena/buffs/TOWER_DEFANSE_PARRY.h"
#include "arena/buffs/TOWER_GEAR_TIME.h"
#include "core/ClassStatics.h"
#include "records/BuffType.h"

namespace tumble {

std::unique_ptr<BodyBuffFactory> BodyBuffFactory::instance;
// The registered function drops the factory. A reference from GetInstance kept past that point
// dangles, while a new GetInstance call builds the table again.
static const ClassStatics::Registrar kStaticsBodyBuffFactory{"BodyBuffFactory", [] { BodyBuffFactory::instance.reset(); }};

namespace {

// Returns the base pointer whatever T is, so the address of each instantiation fits Maker. T must
// be constructible without arguments.
template <class T>
std::unique_ptr<IBuff> Make() {
    return std::make_unique<T>();
}

}  // namespace

BodyBuffFactory& BodyBuffFactory::GetInstance() {
    // Plain new, because the constructor is private and make_unique could not reach it.
    if (!instance) instance.reset(new BodyBuffFactory());
    return *instance;
}

BodyBuffFactory::BodyBuffFactory() {
    // A new buff class needs a row here, or CreateBuff answers null for its type. Keys must
    // differ: of two equal keys the map keeps just one, without notice.
    BuffMap = {
        {ToInt(BuffType::PLATFORM_COLLIDER_PARRY), &Make<tumble::PLATFORM_COLLIDER_PARRY>},
        {ToInt(BuffType::TOWER_COLLIDER_PARRY), &Make<tumble::TOWER_COLLIDER_PARRY>},
        {ToInt(BuffType::CHANGE_SPEED), &Make<tumble::CHANGE_SPEED>},
        {ToInt(BuffType::TOWER_BULLET_SCALE), &Make<tumble::TOWER_BULLET_SCALE>},
        {ToInt(BuffType::PLATFORM_BULLET_SCALE), &Make<tumble::PLATFORM_BULLET_SCALE>},
        {ToInt(BuffType::TOWER_DEFANSE_PARRY), &Make<tumble::TOWER_DEFANSE_PARRY>},
        {ToInt(BuffType::BUFF_LUCKY), &Make<tumble::BUFF_LUCKY>},
        {ToInt(BuffType::CHANGE_LIFE), &Make<tumble::CHANGE_LIFE>},
        {ToInt(BuffType::PLATFORM_BULLET_BIGGER), &Make<tumble::PLATFORM_BULLET_BIGGER>},
        {ToInt(BuffType::TOWER_BULLET_BIGGER), &Make<tumble::TOWER_BULLET_BIGGER>},
        {ToInt(BuffType::BULLET_COUNT), &Make<tumble::BULLET_COUNT>},
        {ToInt(BuffType::BUFF_INVINCIBLE), &Make<tumble::BUFF_INVINCIBLE>},
        {ToInt(BuffType::SHATTER_RESISTANT), &Make<tumble::SHATTER_RESISTANT>},
        {ToInt(BuffType::PLATFORM_BULLET_STICK), &Make<tumble::PLATFORM_BULLET_STICK>},
        {ToInt(BuffType::TOWER_BULLET_STICK), &Make<tumble::TOWER_BULLET_STICK>},
        {ToInt(BuffType::CHANGE_BEAUTIFUL_SKIN), &Make<tumble::CHANGE_BEAUTIFUL_SKIN>},
        {ToInt(BuffType::TOWER_GEAR_TIME), &Make<tumble::TOWER_GEAR_TIME>},
        {ToInt(BuffType::TOWER_CONTROL_TIME), &Make<tumble::TOWER_CONTROL_TIME>},
    };
}

std::unique_ptr<IBuff> BodyBuffFactory::CreateBuff(int type) const {
    // Looked up with find, since operator[] would insert a null maker for an unknown type and does
    // not work on a const map.
    const auto it = BuffMap.find(type);
    return it == BuffMap.end() ? nullptr : it->second();
}

}  // namespace tumble
