/*
 * Simulates particles and draws each as a rotated quad. Simulate ages and removes the existing
 * particles, then walks the elapsed time cycle by cycle, and emit places each newborn where it
 * would be by the end of the jump. Particles live in the space chosen by simulationSpace, so
 * gravity, birth and drawing each convert accordingly. render changes no particle, so drawing does
 * not affect the simulation.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Clock.h"
#include "platform/engine/Presentation.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"

namespace orchard {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

Vec2 rotated(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegrees);
    const float s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// The starting seed depends on creationIndex() alone, not on a clock; setRandomSeed replaces it.
ParticleSystem::ParticleSystem()
    : m_random(0x9E3779B9u * static_cast<std::uint32_t>(creationIndex())) {}

// Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so unit lies in [0, 1).
float ParticleSystem::draw(Range range) {
    // From the raw generator output, so every standard library draws alike.
    const float unit = static_cast<float>(m_random() >> 8) * (1.0f / 16777216.0f);
    return range.min + (range.max - range.min) * unit;
}

void ParticleSystem::Play() {
    // A call while playing does not restart the cycle.
    if (m_playing) {
        return;
    }
    m_playing = true;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        // Stop comes first because Play ignores a system that is already playing.
        Stop(true);
        Play();
    }
}

void ParticleSystem::Update() {
    if (!Presentation::Shown()) {
        return;
    }
    Simulate(Time::deltaTime());
}

void ParticleSystem::advance(Particle& particle, float seconds) const {
    particle.age += seconds;
    // Velocity changes before position. From rest under a gravity of -10, a 0.1 second step gives
    // velocity -1 and moves the particle by -0.1.
    particle.velocity += m_gravity * seconds;
    particle.position += particle.velocity * seconds;
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) {
        return;
    }
    const Affine2 toWorld = LocalToWorld(transform());
    // Gravity is given in world units, so local particles need it mapped back through the object's
    // transform. It must be set before any advance, including those made by emit.
    m_gravity = simulationSpace == Space::World ? gravity : toWorld.inverse().applyVector(gravity);
    // Existing particles take the whole jump before any births; newborns receive their own age in
    // emit and must not be aged twice.
    for (Particle& particle : m_particles) {
        advance(particle, seconds);
    }
    // Removing the dead before emitting frees their places under maxParticles.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) {
        return;
    }
    // The lower bound keeps the loop below moving forward when duration is zero.
    const float cycle = std::max(duration, 1e-3f);
    float remaining = seconds;
    // Whole cycles so long ago that nothing born in them is still alive are
    // skipped: a long jump of game time costs no more than a short one.
    const float longest = std::max(startLifetime.min, startLifetime.max);
    if (loop && remaining > longest + 2 * cycle) {
        // With a cycle of 1, a longest life of 2 and 10.5 seconds to run, 7 cycles are skipped and
        // 3.5 seconds remain. Skipping whole cycles leaves m_time in phase.
        const float skipped = std::floor((remaining - longest - cycle) / cycle);
        remaining -= skipped * cycle;
    }
    while (remaining > 0 && m_playing) {
        // A step never crosses the end of a cycle.
        const float step = std::min(remaining, cycle - m_time);
        const float end = m_time + step;
        const float after = remaining - step;  // of the jump, past this step
        for (const Burst& burst : bursts) {
            // The half-open range fires a burst once when its time falls on the border of two
            // steps. A burst at or beyond the cycle's end does not fire.
            if (burst.time >= m_time && burst.time < end) {
                emit(burst.count, end - burst.time + after);
            }
        }
        // Fractions carry over: at 10 per second and steps of 0.016 the debt grows by 0.16, so the
        // seventh step emits one particle and keeps 0.12.
        m_emitDebt += std::max(0.0f, rateOverTime) * step;
        const int due = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(due);
        for (int k = 0; k < due; ++k) {
            // Births are spread evenly inside the step: 3 due in 0.4 seconds get ages 0.1, 0.2 and
            // 0.3, plus the time after the step.
            emit(1, step * (k + 1) / (due + 1) + after);
        }
        m_time = end;
        remaining = after;
        if (m_time >= cycle) {
            m_time = 0.0f;
            if (!loop) {
                m_playing = false;
            }
        }
    }
}

void ParticleSystem::emit(int count, float age) {
    for (int i = 0; i < count; ++i) {
        Particle particle{};
        // All random draws come before the particle may be skipped, so a full system does not
        // shift the values later particles get.
        particle.lifetime = draw(startLifetime);
        const float speed = draw(startSpeed);
        particle.size = draw(startSize);
        particle.rotation = draw(startRotation);
        particle.color = startColor;
        Vec2 offset;
        Vec2 direction;
        if (shape == Shape::Circle) {
            const float angle = draw({0.0f, 360.0f});
            // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            const float reach = radius * std::sqrt(draw({0.0f, 1.0f}));
            direction = rotated({1.0f, 0.0f}, angle);
            offset = direction * reach;
        } else {
            direction = rotated({0.0f, 1.0f}, draw({-coneAngle, coneAngle}));
            offset = {draw({-radius, radius}), 0.0f};
        }
        // Skips particles already dead by the end of the jump. It also ensures a positive
        // lifetime, which render divides by.
        if (particle.lifetime <= age || static_cast<int>(m_particles.size()) >= maxParticles) {
            continue;
        }
        if (simulationSpace == Space::World) {
            particle.position = transform().TransformPoint(offset);
            // Only the rotation is applied, so the object's scale does not change the speed in
            // world space.
            particle.velocity = rotated(direction, transform().rotation()) * speed;
        } else {
            particle.position = offset;
            particle.velocity = direction * speed;
        }
        advance(particle, age);
        m_particles.push_back(particle);
    }
}

void ParticleSystem::render(RenderContext& context) {
    if (m_particles.empty()) {
        return;
    }
    TextureId texture = 0;
    Vec2 uv0{0, 0};
    Vec2 uv1{1, 1};
    float aspect = 1.0f;
    if (!sprite.name.empty() || sprite.source) {
        texture = sprite.empty() ? 0 : sprite.texture();
        if (texture == 0) {
            return;
        }
        uv0 = sprite.uvMin();
        uv1 = sprite.uvMax();
        // A particle's size is its width; the height follows the sprite's proportions.
        aspect = sprite.rect.height / sprite.rect.width;
    }
    const ClipRegion* clip = nullptr;
    if (!clipRegion(context, clip)) {
        return;
    }
    Affine2 toOutput = context.worldToOutput;
    float scale = 1.0f;
    if (simulationSpace == Space::Local) {
        toOutput = context.objectToOutput(transform());
    } else {
        const Vec2 lossy = transform().lossyScale();
        // World-space particles bypass the object's transform, so its scale is applied to their
        // size as the mean of both axes: 2 and 4 give 3.
        scale = (std::fabs(lossy.x) + std::fabs(lossy.y)) * 0.5f;
    }
    m_vertices.clear();
    m_indices.clear();
    for (const Particle& particle : m_particles) {
        const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        const Color color =
            multiply(particle.color, Color::Lerp(colorOverLifeStart, colorOverLifeEnd, t));
        const float size =
            particle.size * (sizeOverLifeStart + (sizeOverLifeEnd - sizeOverLifeStart) * t) * scale;
        if (size <= 0 || color.a <= 0) {
            continue;
        }
        const Vec2 half = Vec2{size, size * aspect} * 0.5f;
        const Vec2 corners[4] = {
            {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        // The lower corners take uv1.y, as v runs downwards while y runs upwards here.
        const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
        const int base = static_cast<int>(m_vertices.size());
        for (int i = 0; i < 4; ++i) {
            const Vec2 at = particle.position + rotated(corners[i], particle.rotation);
            m_vertices.push_back({toOutput.apply(at), color, uvs[i]});
        }
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    context.batch.add(texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                      m_indices.data(), static_cast<int>(m_indices.size()), clip);
}

}  // namespace orchard
