#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? p->object().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {0.0f, 0.0f};
    const Rect pr = parent->rect();
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * anchor;
}

void RectTransform::Sync() const {
    const Vector3 lp = transform().localPosition();
    const Vector2 ref = AnchorReference();
    if (!written_ || *written_ != lp) anchored_ = Vector2(lp.x, lp.y) - ref;
    Write();
}

void RectTransform::Write() const {
    const Vector2 ref = AnchorReference();
    const Vector3 lp = transform().localPosition();
    const Vector3 want(ref.x + anchored_.x, ref.y + anchored_.y, lp.z);
    if (want != lp) transform().SetLocalPosition(want);
    written_ = want;
}

void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Sync then Write, in one: whatever Sync would take from a moved Transform, the new anchored
    // position replaces it, and the local position ends where Write puts it either way, so the
    // anchor reference (the whole chain of parent rectangles) is taken once instead of three
    // times.
    const Vector3 lp = transform().localPosition();
    const Vector2 ref = AnchorReference();
    anchored_ = v;
    const Vector3 want(ref.x + anchored_.x, ref.y + anchored_.y, lp.z);
    if (want != lp) transform().SetLocalPosition(want);
    written_ = want;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Write();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Write();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Write();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchored_ + offset * (Vector2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchored_ + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    Vector2 sd = sizeDelta_;
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2(0.0f);
    const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = transform().TransformPoint(c);
    return corners;
}

namespace RectTransformUtility {

Vector2 WorldToScreenPoint(const Vector3& world) { return {world.x, Canvas::screenSize().y - world.y}; }

Vector3 ScreenToWorldPoint(Vector2 windowPixel) { return {windowPixel.x, Canvas::screenSize().y - windowPixel.y, 0.0f}; }

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 windowPixel, Vector2& localPoint) {
    localPoint = Vector2(0.0f);
    rect.SyncChain();
    // Ray from the viewer (looking down -z onto the screen plane) through the pixel.
    const Vector3 origin = ScreenToWorldPoint(windowPixel) + Vector3(0, 0, 1000.0f);
    const Vector3 dir(0, 0, -1);
    const Vector3 local0 = rect.transform().InverseTransformPoint(origin);
    const Vector3 local1 = rect.transform().InverseTransformPoint(origin + dir);
    const Vector3 ld = local1 - local0;
    if (std::fabs(ld.z) < 1e-6f) return false;
    const float t = -local0.z / ld.z;
    const Vector3 hit = local0 + ld * t;
    localPoint = Vector2(hit.x, hit.y);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 windowPixel) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, windowPixel, local)) return false;
    return rect.rect().Contains(local);
}

}  // namespace RectTransformUtility

}  // namespace engine::ui
