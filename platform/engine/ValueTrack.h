#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/TweenTrack.h"

namespace orchard {

// Animates a value read and written through accessors, from wherever it is
// when the tween starts to `to`. T is float, Vec2 or Color.
template <class T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T to)
        : m_get(std::move(get)), m_set(std::move(set)), m_to(to) {}

    void capture() override { m_from = m_get(); }
    void apply(float eased) override { m_set(lerp(m_from, m_to, eased)); }

private:
    static T lerp(T a, T b, float t) {
        if constexpr (std::is_same_v<T, float>) {
            return a + (b - a) * t;
        } else {
            return T::Lerp(a, b, t);
        }
    }

    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_from{};
    T m_to;
};

}  // namespace orchard
