#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

class CapsuleStationController;

/// Sits on the capsule machine beside its animator and relays the clip's events to the station:
/// the clip calls "OnAniamtionEvent" with a text parameter, "bufficon" when the capsule opens
/// and "finish" at its end. Other texts are ignored.
class CapsuleStationAnimation : public engine::Component {
public:
    engine::Handle<CapsuleStationController> csc;

    void Awake() override;
    void OnAniamtionEvent(std::string_view ev);
};

}  // namespace tumble
