#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

/// One tower pad: which body stands on it. A body takes a free pad; only that body frees it.
/// Owned by the pad object.
class TowerGear : public engine::Component {
public:
    engine::Object* GetBody() const { return body_.Get(); }
    /// Takes b only while no body is set.
    void SetBody(engine::Object* b) {
        if (!body_) body_ = b;
    }
    /// Clears the body and answers true when b is the body set; false and nothing changes otherwise.
    bool ClearBody(const engine::Object* b) {
        if (!b || body_.Get() != b) return false;
        body_.Reset();
        return true;
    }
    /// Forgets the body (the pad is put away).
    void Reset() { body_.Reset(); }

private:
    engine::Handle<engine::Object> body_;
};

}  // namespace tumble
