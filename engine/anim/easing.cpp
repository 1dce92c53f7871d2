/*
 * Maps tween progress to eased progress, one formula per Ease value. EaseValue settles the ends
 * itself, so the formulas see only progress strictly between 0 and 1 and need not be exact at the
 * limits. The longer curves have helpers, and RegisterEaseNames gives data files their names.
 */
#include "engine/anim/easing.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace engine {

namespace {

constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;
// Sets the sine's period: with progress scaled by 10, one swing takes 0.3 of the tween. The in-out
// constant below, scaled by 20, gives 0.225.
constexpr float ELASTIC = 2.0f * PI / 3.0f;
constexpr float ELASTIC_IN_OUT = 2.0f * PI / 4.5f;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 after the first. At
// t = 1/2.75 both the first and second give exactly 1, so the curve has no jump.
float OutBounce(float t) {
    constexpr float N = 7.5625f, D = 2.75f;
    if (t < 1.0f / D) return N * t * t;
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

// At 0.5 the power is 1 and the sine is -1, so both halves meet at 0.5.
float InOutElastic(float t) {
    if (t < 0.5f)
        return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) / 2.0f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT) / 2.0f +
           1.0f;
}

// Both halves meet at 0.5 here too: the second starts with u = -1, which gives (-1 + 2) / 2.
float InOutBack(float t) {
    if (t < 0.5f) return (std::pow(2.0f * t, 2.0f) * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) / 2.0f;
    float u = 2.0f * t - 2.0f;
    return (u * u * ((BACK_IN_OUT + 1.0f) * u + BACK_IN_OUT) + 2.0f) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InBack:
            return (BACK + 1.0f) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0; at t = 0.5 the result is about 1.088, already past the end
            // value.
            float u = t - 1.0f;
            return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ELASTIC);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC) + 1.0f;
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            // The out curve turned around: progress and result are both counted from the far end.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height: 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

// A new Ease value needs an entry here as well as a case in EaseValue, or data files cannot name
// it.
void RegisterEaseNames() {
    EnumNames::Register<Ease>({{"Linear", Ease::Linear},
                               {"InQuad", Ease::InQuad},
                               {"OutQuad", Ease::OutQuad},
                               {"InOutQuad", Ease::InOutQuad},
                               {"InCubic", Ease::InCubic},
                               {"OutCubic", Ease::OutCubic},
                               {"InOutCubic", Ease::InOutCubic},
                               {"InSine", Ease::InSine},
                               {"OutSine", Ease::OutSine},
                               {"InOutSine", Ease::InOutSine},
                               {"InBack", Ease::InBack},
                               {"OutBack", Ease::OutBack},
                               {"InOutBack", Ease::InOutBack},
                               {"InElastic", Ease::InElastic},
                               {"OutElastic", Ease::OutElastic},
                               {"InOutElastic", Ease::InOutElastic},
                               {"InBounce", Ease::InBounce},
                               {"OutBounce", Ease::OutBounce},
                               {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace engine
