#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    viewBounds = view->rect();
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector3& w : c->GetWorldCorners()) {
        const Vector3 p = view->transform().InverseTransformPoint(w);
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vector2 excess = viewBounds.size() - size;
    for (int i = 0; i < 2; ++i)
        if (excess[i] > 0) {
            centre[i] -= excess[i] * (c->pivot()[i] - 0.5f);
            size[i] = viewBounds.size()[i];
        }
    contentBounds = Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
    return true;
}

Vector2 ScrollRect::ClampOffset() const {
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float minOffset = vb.min()[i] - cb.min()[i];
        const float maxOffset = vb.max()[i] - cb.max()[i];
        if (minOffset < -0.001f) offset[i] = minOffset;
        else if (maxOffset > 0.001f) offset[i] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 old = c->anchoredPosition();
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    c->SetAnchoredPosition(p);
    const Vector2 clamp = ClampOffset();
    if (clamp != Vector2(0.0f)) c->SetAnchoredPosition(c->anchoredPosition() + clamp);
    if (c->anchoredPosition() != old) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!isActiveAndEnabled() || !view || !c) return;
    velocity_ = Vector2(0.0f);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, pointerStart_);
    contentStart_ = c->anchoredPosition();
    prevPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    if (!dragging_ || !isActiveAndEnabled() || !view) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, local)) return;
    SetContentPosition(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = Vector2(0.0f);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 pos = c->anchoredPosition();
    if (dragging_) {
        const Vector2 now = (pos - prevPosition_) / dt;
        velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10.0f);
    } else if (inertia && velocity_ != Vector2(0.0f)) {
        velocity_ *= std::pow(decelerationRate, dt);
        if (glm::length(velocity_) < 1.0f) velocity_ = Vector2(0.0f);
        const Vector2 before = pos + velocity_ * dt;
        SetContentPosition(before);
        const Vector2 after = c->anchoredPosition();
        for (int i = 0; i < 2; ++i)
            if (std::fabs(after[i] - before[i]) > 0.001f) velocity_[i] = 0.0f;
    }
    prevPosition_ = c->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return Vector2(0.0f);
    Vector2 out(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float range = cb.size()[i] - vb.size()[i];
        out[i] = range > 0.001f ? (vb.min()[i] - cb.min()[i]) / range : 0.0f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect cb, vb;
    RectTransform* c = content.Get();
    if (!c || !Bounds(cb, vb)) return;
    Vector2 delta(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float range = cb.size()[i] - vb.size()[i];
        if (range <= 0) continue;
        const float wantMin = vb.min()[i] - std::clamp(p[i], 0.0f, 1.0f) * range;
        delta[i] = wantMin - cb.min()[i];
    }
    SetContentPosition(c->anchoredPosition() + delta);
}

}  // namespace engine::ui
