/*
 * Flies coin pictures from a reward to a target and lets the amount rise and fade; no balance
 * changes here. Play creates a root over the canvas, converts both centres to its units and passes
 * them to launch, which starts a tween sequence for each coin. Each sequence ends in landed, which
 * bounces the target and counts m_flying down. At zero the root is destroyed, and the component
 * with it.
 */
#include "meta/map/CoinsArriving.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "meta/popups/DialogKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIImage.h"
#include "platform/render/UILayout.h"
#include "platform/render/UIText.h"

namespace orchard {

namespace {

constexpr float kCoinSide = 56;
// How far the coins burst out before they fly.
constexpr float kBurstRadius = 70;
constexpr float kLabelRise = 90;
constexpr float kLabelSeconds = 0.9f;
// The header's coin bounces this much as each coin lands.
constexpr float kLandScale = 1.25f;
constexpr float kLandSeconds = 0.08f;

// `object`'s centre in `space`'s units, from `space`'s pivot.
std::optional<Vec2> centreIn(const UIFrame& space, const GameObject& object) {
    const auto frame = UILayout::FrameOf(object);
    if (!frame) {
        return std::nullopt;
    }
    const Rect r = frame->rect();
    // The two objects may hang from different parents, so the centre goes through screen units:
    // out by the object's own transform, back in by the inverse of the space's.
    const Vec2 screen = frame->toScreen.apply({r.x + r.width / 2, r.y + r.height / 2});
    return space.toScreen.inverse().apply(screen);
}

}  // namespace

CoinsArriving* CoinsArriving::Play(Transform& canvas, const GameObject& from, GameObject& to,
                                   int amount) {
    GameObject* root = GameObject::Create("Coins Arriving", &canvas);
    // Positions are measured in this root's frame, so it has to be stretched over the canvas
    // before FrameOf is asked.
    root->AddComponent<RectTransform>()->Stretch();
    const auto space = UILayout::FrameOf(*root);
    const auto start = space ? centreIn(*space, from) : std::nullopt;
    const auto end = space ? centreIn(*space, to) : std::nullopt;
    // The root already exists at this point, so it is removed again before null is returned.
    if (!start || !end) {
        Destroy(root);
        return nullptr;
    }
    auto* arriving = root->AddComponent<CoinsArriving>();
    arriving->m_target = Ref<GameObject>(&to);
    arriving->launch(*start, *end, amount);
    return arriving;
}

void CoinsArriving::launch(Vec2 from, Vec2 to, int amount) {
    Transform* root = &transform();
    const Ref<CoinsArriving> self(this);
    for (int i = 0; i < kCoins; ++i) {
        // Six coins stand 60 degrees apart. Coin 1 bursts to about (35, 61) from the start, which
        // is 70 units away.
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kCoins;
        const Vec2 burst = from + Vec2{std::cos(angle), std::sin(angle)} * kBurstRadius;
        UIImage* coin = DialogKit::Icon("UI/Coin", root, kCoinSide, from);
        coin->gameObject().setName("Flying Coin");
        Transform& t = coin->transform();
        t.localScale = {0.4f, 0.4f};
        // Counted while the coins are made. Their flights take time, so the count is complete
        // before the first landing lowers it.
        ++m_flying;
        // Coins burst together, then coin i waits i * 0.07 seconds. Coin 0 lands after 0.75
        // seconds and coin 5 after 1.1, which is kTotalSeconds.
        tween::Sequence()
            .Append(tween::LocalMove(t, burst, kBurstSeconds).SetEase(Ease::OutQuad))
            .Join(tween::Scale(t, 1.0f, kBurstSeconds).SetEase(Ease::OutBack))
            .AppendInterval(kStaggerSeconds * static_cast<float>(i))
            .Append(tween::LocalMove(t, to, kFlightSeconds).SetEase(Ease::InQuad))
            .Join(tween::Scale(t, 0.7f, kFlightSeconds))
            .AppendCallback([self, coin = Ref<GameObject>(&coin->gameObject())] {
                if (coin) {
                    Destroy(coin.get());
                }
                if (CoinsArriving* arriving = self.get()) {
                    arriving->landed();
                }
            });
    }
    // Over the coins.
    UIText* label = DialogKit::Label("Amount", root, "+" + std::to_string(amount), 52, {200, 70},
                                     from, Color{1.0f, 0.86f, 0.2f, 1.0f});
    label->wrap = false;
    label->outline = true;
    label->outlineColor = {0.42f, 0.24f, 0.1f, 1.0f};
    label->outlineWidth = 3;
    // The label needs 0.9 seconds, less than the last coin's 1.1, so it has faded before the root
    // goes.
    tween::LocalMove(label->transform(), from + Vec2{0, kLabelRise}, kLabelSeconds)
        .SetEase(Ease::OutQuad);
    const Ref<UIText> text(label);
    // The outline has a colour of its own, so its alpha is set along with the text's; otherwise it
    // would stay visible as the letters fade.
    tween::To(
        Ref<Object>(label), [text] { return text ? text->color : Color{}; },
        [text](Color c) {
            if (text) {
                text->color = c;
                text->outlineColor.a = c.a;
            }
        },
        label->color.withAlpha(0), kLabelSeconds)
        .SetEase(Ease::InQuad);
}

void CoinsArriving::landed() {
    if (m_target) {
        Transform& target = m_target->transform();
        // Coins land 0.07 seconds apart but a bounce lasts 0.16, so the bounce still running is
        // ended first. Two at once would pull on the same scale.
        tween::Kill(target, true);
        tween::Sequence()
            .Append(tween::Scale(target, kLandScale, kLandSeconds).SetEase(Ease::OutQuad))
            .Append(tween::Scale(target, 1.0f, kLandSeconds).SetEase(Ease::InQuad));
    }
    if (--m_flying == 0) {
        Destroy(&gameObject());
    }
}

}  // namespace orchard
