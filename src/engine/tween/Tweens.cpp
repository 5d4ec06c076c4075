/*
 * Builds ready-made tweens for transforms and UI widgets on top of Tween::To and Tween::Custom.
 * Each shortcut supplies a getter and a setter to OfTransform or OfComponent, or passes its angles
 * to RotateImpl. These wrap the access in a handle that is resolved again at each call, and bind
 * the tween to the object or widget through SetTarget. Nothing is read or moved at creation; the
 * start value is fetched when the tween first advances.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {

namespace {

/// A tween of one object's transform: getter and setter resolve the object through a handle.
template <class T, class Get, class Set>
Tween OfTransform(Transform& t, T end, float duration, Get get, Set set) {
    // Holds the object, not the Transform, because the closures run in later frames and must
    // notice when it is gone.
    Handle<Object> h(&t.object());
    Tween tw = Tween::To(std::function<T()>([h, get]() { return h ? get(h.Get()->transform()) : T{}; }),
                         std::function<void(T)>([h, set](T v) {
                             // The target check in GotoTime normally ends the tween first, but a
                             // caller can change the target with SetTarget, so the setter tests
                             // its own handle too.
                             if (Object* o = h.Get()) set(o->transform(), v);
                         }),
                         end, duration);
    // KillByTarget therefore needs the object's pointer to find this tween.
    tw.SetTarget(&t.object());
    return tw;
}

// Like OfTransform, but bound to the component itself, so KillByTarget must be given the widget
// rather than its object.
template <class C, class T, class Get, class Set>
Tween OfComponent(C& c, T end, float duration, Get get, Set set) {
    Handle<C> h(&c);
    Tween tw = Tween::To(std::function<T()>([h, get]() { return h ? get(*h.Get()) : T{}; }),
                         std::function<void(T)>([h, set](T v) {
                             if (C* p = h.Get()) set(*p, v);
                         }),
                         end, duration);
    tw.SetTarget(&c);
    return tw;
}

// Rotation uses Custom because each mode combines start and end in its own way, which a plain
// start-plus-change blend cannot express. The start rotation is kept both as a quaternion and as
// Euler angles, since the modes need different forms.
Tween RotateImpl(Transform& t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    Handle<Object> h(&t.object());
    struct State {
        Quaternion startQ{1, 0, 0, 0}, endQ{1, 0, 0, 0};
        Vector3 startE{0.0f};
    };
    // Filled by the start function and read by the progress function; sharing it also keeps it
    // alive after this function returns.
    auto st = std::make_shared<State>();
    const auto read = [local](Transform& tr) { return local ? tr.localRotation() : tr.rotation(); };
    const auto write = [local](Transform& tr, const Quaternion& q) {
        if (local) tr.SetLocalRotation(q);
        else tr.SetRotation(q);
    };
    Tween tw = Tween::Custom(
        [h, st, read, endEuler, local] {
            Object* o = h.Get();
            if (!o) return false;
            st->startQ = read(o->transform());
            st->startE = local ? o->transform().localEulerAngles() : o->transform().eulerAngles();
            st->endQ = Math3::Euler(endEuler);
            return true;
        },
        [h, st, write, endEuler, mode](float e, int loop) {
            Object* o = h.Get();
            if (!o) return false;
            // Passes 1 in later Incremental loops and equals e for the other loop types.
            const float f = e + static_cast<float>(loop);
            switch (mode) {
            // Uses e and not f, so with Incremental loops each loop repeats the same turn.
            case RotateMode::Fast: write(o->transform(), Math3::Slerp(st->startQ, st->endQ, e)); break;
            case RotateMode::FastBeyond360:
                // Blends the angles as plain numbers, so full turns are kept: from 10 to 370
                // degrees, the halfway point is 190.
                write(o->transform(), Math3::Euler(st->startE + (endEuler - st->startE) * f));
                break;
            // Multiplying on the right turns about the object's own axes. An end of 90 degrees
            // about Y gives 45 at f = 0.5, and 135 at f = 1.5 in a second Incremental loop.
            case RotateMode::LocalAxisAdd: write(o->transform(), st->startQ * Math3::Euler(endEuler * f)); break;
            }
            return true;
        },
        duration);
    tw.SetTarget(&t.object());
    return tw;
}

}  // namespace

Tween Move(Transform& t, Vector3 end, float d) {
    return OfTransform(t, end, d, [](Transform& x) { return x.position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); });
}
Tween LocalMove(Transform& t, Vector3 end, float d) {
    return OfTransform(t, end, d, [](Transform& x) { return x.localPosition(); },
                       [](Transform& x, Vector3 v) { x.SetLocalPosition(v); });
}
Tween LocalMoveX(Transform& t, float end, float d) {
    // Reads the position again and replaces one axis, so another tween or other code can move the
    // remaining axes at the same time.
    return OfTransform(t, end, d, [](Transform& x) { return x.localPosition().x; }, [](Transform& x, float v) {
        Vector3 p = x.localPosition();
        p.x = v;
        x.SetLocalPosition(p);
    });
}
Tween LocalMoveY(Transform& t, float end, float d) {
    return OfTransform(t, end, d, [](Transform& x) { return x.localPosition().y; }, [](Transform& x, float v) {
        Vector3 p = x.localPosition();
        p.y = v;
        x.SetLocalPosition(p);
    });
}
Tween Rotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) { return RotateImpl(t, endEuler, d, mode, false); }
Tween LocalRotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) { return RotateImpl(t, endEuler, d, mode, true); }
Tween Scale(Transform& t, Vector3 end, float d) {
    return OfTransform(t, end, d, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
}
// Gives all three axes the same end value. Each still blends from its own start, so an uneven
// scale evens out over the tween.
Tween Scale(Transform& t, float end, float d) { return Scale(t, Vector3(end), d); }
Tween ScaleY(Transform& t, float end, float d) {
    return OfTransform(t, end, d, [](Transform& x) { return x.localScale().y; }, [](Transform& x, float v) {
        Vector3 s = x.localScale();
        s.y = v;
        x.SetLocalScale(s);
    });
}
Tween AnchorPos(ui::RectTransform& r, Vector2 end, float d) {
    return OfComponent(r, end, d, [](ui::RectTransform& x) { return x.anchoredPosition(); },
                       [](ui::RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); });
}
Tween AnchorPosX(ui::RectTransform& r, float end, float d) {
    // The other coordinate is read at each write, which lets AnchorPosX and AnchorPosY run
    // together on one widget.
    return OfComponent(r, end, d, [](ui::RectTransform& x) { return x.anchoredPosition().x; }, [](ui::RectTransform& x, float v) {
        x.SetAnchoredPosition(Vector2(v, x.anchoredPosition().y));
    });
}
Tween AnchorPosY(ui::RectTransform& r, float end, float d) {
    return OfComponent(r, end, d, [](ui::RectTransform& x) { return x.anchoredPosition().y; }, [](ui::RectTransform& x, float v) {
        x.SetAnchoredPosition(Vector2(x.anchoredPosition().x, v));
    });
}
Tween SizeDelta(ui::RectTransform& r, Vector2 end, float d) {
    return OfComponent(r, end, d, [](ui::RectTransform& x) { return x.sizeDelta(); },
                       [](ui::RectTransform& x, Vector2 v) { x.SetSizeDelta(v); });
}
Tween ColorTo(ui::Graphic& g, Color end, float d) {
    // Alpha is blended along with the colour, so the end colour's alpha matters too.
    return OfComponent(g, end, d, [](ui::Graphic& x) { return x.color(); }, [](ui::Graphic& x, Color v) { x.SetColor(v); });
}
Tween Fade(ui::Graphic& g, float endAlpha, float d) {
    // Keeps the current red, green and blue. A ColorTo running on the same graphic also writes
    // alpha, so the tween that advances later in the frame decides it.
    return OfComponent(g, endAlpha, d, [](ui::Graphic& x) { return x.color().a; }, [](ui::Graphic& x, float a) {
        Color c = x.color();
        c.a = a;
        x.SetColor(c);
    });
}
Tween FillAmount(ui::Image& image, float end, float d) {
    return OfComponent(image, end, d, [](ui::Image& x) { return x.fillAmount(); },
                       [](ui::Image& x, float v) { x.SetFillAmount(v); });
}

}  // namespace engine::Tweens
