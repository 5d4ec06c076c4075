#pragma once

namespace engine {

/// Easing curves of tweens. Evaluated on normalised time 0..1; every curve maps 0 to 0 and
/// 1 to 1 (Back and Elastic overshoot in between).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic,
};

/// The tweens' default ease.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased value for normalised time t (clamped to 0..1).
float EaseEvaluate(Ease ease, float t);

}  // namespace engine
