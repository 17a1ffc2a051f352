/*
 * Plays controller states by keeping a state name and the seconds spent in it, and writing the
 * sampled pose to the target objects. Play() and automatic transitions go through enter(), which
 * resolves each track's target once and shows the first pose. Each shown frame, Update() calls
 * advance(), which moves the time on, follows finished clips to their next states and calls
 * apply(). The target list is parallel to the current state's tracks, so state and targets must
 * change together.
 */
#include "platform/render/Animator.h"

#include <algorithm>

#include <cmath>
#include "platform/engine/Presentation.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIImage.h"

namespace orchard {

namespace {

// The time within the clip that is shown after `seconds` in the state.
float clipTime(const AnimationClip& clip, float seconds) {
    // Also keeps fmod from dividing by zero.
    if (clip.length() <= 0) {
        return 0.0f;
    }
    if (clip.loop()) {
        // With length 1, 2.5 seconds shows 0.5. Exactly 1 shows the start again, not the last key.
        return std::fmod(seconds, clip.length());
    }
    return std::min(seconds, clip.length());
}

// A SpriteRenderer takes precedence over a UIImage; an object with neither is left alone.
void applyColor(GameObject& target, Color color) {
    if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
        sprite->color = color;
    } else if (auto* image = target.GetComponent<UIImage>()) {
        image->color = color;
    }
}

void applySprite(GameObject& target, const std::string& name) {
    if (auto* renderer = target.GetComponent<SpriteRenderer>()) {
        // The sprite is fetched only when the name changes, not on every frame.
        if (renderer->sprite.name != name) {
            renderer->sprite = Sprites::Get(name);
        }
    } else if (auto* image = target.GetComponent<UIImage>()) {
        if (image->sprite.name != name) {
            image->sprite = Sprites::Get(name);
        }
    }
}

}  // namespace

void Animator::setController(std::string_view name) {
    setController(AnimatorController::Find(name));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // Clearing the name makes a state of the same name in the new controller start afresh. It also
    // lets OnEnable() start the default state if this component is inactive now.
    m_state.clear();
    m_targets.clear();
    if (m_controller && isActiveAndEnabled() && !m_controller->defaultState().empty()) {
        Play(m_controller->defaultState(), 0.0f);
    }
}

// Looks the state up by name on each call; null means there is nothing to play.
const AnimatorState* Animator::current() const {
    return m_controller && !m_state.empty() ? m_controller->state(m_state) : nullptr;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* state = m_controller ? m_controller->state(name) : nullptr;
    if (!state) {
        const std::string key(name);
        // Remembered keys limit each warning to once per animator, even if the call repeats every
        // frame.
        if (std::find(m_warned.begin(), m_warned.end(), key) == m_warned.end()) {
            m_warned.push_back(key);
            Log::Warning("[ANIMATOR] \"" + gameObject().name() + "\" has no state \"" + key + "\"");
        }
        return;
    }
    if (normalizedTime < 0 && m_state == name) {
        return;
    }
    // A fraction of 0.5 in a clip of length 2 starts at 1 second. A negative value for a different
    // state starts at 0.
    enter(*state, std::max(0.0f, normalizedTime) * state->clip.length());
}

// Targets are looked up only here, so a child added or renamed later is picked up at the next
// entry. The pose is applied at once, without waiting for the next Update().
void Animator::enter(const AnimatorState& state, float seconds) {
    m_state = state.name;
    m_time = seconds;
    m_targets.clear();
    for (const AnimationTrack& track : state.clip.tracks()) {
        Transform* found = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!found) {
            const std::string key = state.name + "/" + track.path;
            if (std::find(m_warned.begin(), m_warned.end(), key) == m_warned.end()) {
                m_warned.push_back(key);
                Log::Warning("[ANIMATOR] \"" + gameObject().name() + "\" state \"" + state.name +
                             "\": no child \"" + track.path + "\"");
            }
        }
        // A missing child still takes a slot, since apply() matches targets to tracks by index.
        m_targets.emplace_back(found ? &found->gameObject() : nullptr);
    }
    apply();
}

float Animator::normalizedTime() const {
    const AnimatorState* state = current();
    if (!state) {
        return 0.0f;
    }
    // A clip without length counts as finished. The time is not capped when a clip holds its last
    // frame, so the result passes 1 there too.
    return state->clip.length() > 0 ? m_time / state->clip.length() : 1.0f;
}

void Animator::advance(float seconds) {
    const AnimatorState* state = current();
    if (!state || seconds <= 0) {
        return;
    }
    // The time is scaled by speed, so the time left over at a transition is already scaled.
    m_time += seconds * speed;
    // A finished clip hands over to its next state, keeping the time left.
    for (int hops = 0; hops < 16; ++hops) {
        const AnimationClip& clip = state->clip;
        if (clip.loop() || state->next.empty() || m_time < clip.length()) {
            break;
        }
        // If the next state does not exist, the current clip holds its end.
        const AnimatorState* next = m_controller->state(state->next);
        if (!next) {
            break;
        }
        // With length 1 and a time of 1.3, the next state starts 0.3 seconds in.
        const float left = m_time - clip.length();
        // The finished clip's last pose first: what only it animates must
        // not stay mid-way however long the frame was.
        m_time = clip.length();
        apply();
        enter(*next, 0.0f);
        // Must follow enter(), which resets the time to 0.
        m_time = left;
        state = next;
    }
    // Shows the final time; enter() has only shown the new state's pose at 0.
    apply();
}

void Animator::apply() {
    const AnimatorState* state = current();
    if (!state) {
        return;
    }
    const float at = clipTime(state->clip, m_time);
    const auto& tracks = state->clip.tracks();
    for (std::size_t i = 0; i < tracks.size() && i < m_targets.size(); ++i) {
        GameObject* target = m_targets[i].get();
        // Null when the track's path matched no child; the other tracks still play.
        if (!target) {
            continue;
        }
        const AnimationTrack& track = tracks[i];
        // Sprite tracks carry names instead of numbers, so they are handled before sample(). Their
        // case in the switch does nothing.
        if (track.property == AnimatedProperty::Sprite) {
            applySprite(*target, track.spriteAt(at));
            continue;
        }
        const std::array<float, 4> v = track.sample(at);
        Transform& t = target->transform();
        switch (track.property) {
            case AnimatedProperty::LocalPosition:
                t.localPosition = {v[0], v[1]};
                break;
            case AnimatedProperty::LocalScale:
                t.localScale = {v[0], v[1]};
                break;
            case AnimatedProperty::LocalRotation:
                t.localRotation = v[0];
                break;
            case AnimatedProperty::SpriteColor:
                applyColor(*target, {v[0], v[1], v[2], v[3]});
                break;
            case AnimatedProperty::Sprite:
                break;
        }
    }
}

void Animator::OnEnable() {
    // A state that was already playing is kept, so enabling again continues it from its old time.
    if (m_controller && m_state.empty() && !m_controller->defaultState().empty()) {
        Play(m_controller->defaultState(), 0.0f);
    }
}

void Animator::Update() {
    // While nothing is shown the state's time stands still too, so no transitions happen.
    if (!Presentation::Shown()) {
        return;
    }
    advance(Time::deltaTime());
}

}  // namespace orchard
