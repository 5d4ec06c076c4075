#pragma once
#include <string>

namespace tumble {

/// One ball kind of AllBall.xml, keyed by the ball's catalogue item id. Every ball works on its
/// own copy (Clone), because the ball makers overwrite `function` per ball from the thrower's
/// sticky buff and that must never reach the table.
struct AllBallDataInfo {
    int id = 0;          ///< catalogue item id (ShopItem::ItemId) of the ball
    std::string des;     ///< designer's note; read by nothing
    int type = 0;        ///< read by nothing
    int function = 0;    ///< 1 normal, 2 sticky (the hit body is dragged until the ball dies)
    float time = 0.0f;   ///< lifetime in seconds; 0 means the ball lives until it stops or falls
    int model = 0;       ///< read by nothing
    int moveType = 0;    ///< BallData.xml type of the ball when thrown by a body
    int moveType2 = 0;   ///< BallData.xml type of the ball when fired by the cannon

    static constexpr int kFunctionNormal = 1;
    static constexpr int kFunctionSticky = 2;

    AllBallDataInfo Clone() const { return *this; }
};

}  // namespace tumble
