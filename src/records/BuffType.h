#pragma once

namespace tumble {

/// The buff kinds, numbered as BuffData.xml numbers them. Each has a class of exactly its name
/// (src/arena/buffs/). TOWER_BULLET_SCALE is 4 and PLATFORM_BULLET_SCALE 5 although the second is
/// listed first: the file and the factory go by the numbers.
enum class BuffType : int {
    PLATFORM_COLLIDER_PARRY = 1,
    TOWER_COLLIDER_PARRY = 2,
    CHANGE_SPEED = 3,
    PLATFORM_BULLET_SCALE = 5,
    TOWER_BULLET_SCALE = 4,
    TOWER_DEFANSE_PARRY = 6,
    BUFF_LUCKY = 7,
    CHANGE_LIFE = 8,
    PLATFORM_BULLET_BIGGER = 9,
    TOWER_BULLET_BIGGER = 10,
    BULLET_COUNT = 11,
    BUFF_INVINCIBLE = 12,
    SHATTER_RESISTANT = 13,
    PLATFORM_BULLET_STICK = 14,
    TOWER_BULLET_STICK = 15,
    CHANGE_BEAUTIFUL_SKIN = 16,
    TOWER_GEAR_TIME = 17,
    TOWER_CONTROL_TIME = 18,
};

constexpr int ToInt(BuffType type) { return static_cast<int>(type); }

inline constexpr int kFirstBuffType = 1;
inline constexpr int kLastBuffType = 18;

}  // namespace tumble
