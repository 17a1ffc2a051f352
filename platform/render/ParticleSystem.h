#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace orchard {

// Small sprites (or plain squares) emitted in bursts and over time, moving
// under gravity and fading and growing over their life. The simulation runs
// in Update on game time, so it is the same headless and on screen. It draws
// from a generator of its own, never the level's shared one: an effect must
// not change how a level plays.
class ParticleSystem : public Renderer {
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 0;
    };
    enum class Shape { Circle, Cone };
    enum class Space { Local, World };

    ParticleSystem();

    // Emission.
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    int maxParticles = 500;

    // Each particle at birth.
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{1.0f, 1.0f};
    Range startSize{0.2f, 0.2f};
    Range startRotation{0.0f, 0.0f};  // degrees
    Color startColor = Color::White();

    // Where particles start and which way they go. A circle sends them
    // outwards from a random point within `radius`; a cone sends them along
    // the object's up axis, up to `coneAngle` degrees to either side, from a
    // point within `radius` across its base.
    Shape shape = Shape::Circle;
    float radius = 0.0f;
    float coneAngle = 25.0f;

    // Over each particle's life: acceleration in world units per second
    // squared, a colour multiplier from start to end, a size multiplier from
    // start to end.
    Vec2 gravity;
    Color colorOverLifeStart = Color::White();
    Color colorOverLifeEnd = Color::White();
    float sizeOverLifeStart = 1.0f;
    float sizeOverLifeEnd = 1.0f;

    Sprite sprite;
    // World: particles stay where they were born when the object moves.
    Space simulationSpace = Space::Local;

    // Starts a cycle at time 0 (when not already playing).
    void Play();
    // Stops emitting; live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return m_playing; }
    // Emitting, or particles still alive.
    bool isAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    // Runs the simulation forward by `seconds` (Update does it each frame).
    void Simulate(float seconds);
    void setRandomSeed(std::uint32_t seed) { m_random.seed(seed); }

    void OnEnable() override;
    void Update() override;
    void render(RenderContext& context) override;

private:
    struct Particle {
        Vec2 position;  // in the simulation space
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        Color color;
    };

    float draw(Range range);
    void emit(int count, float age);
    void advance(Particle& particle, float seconds) const;

    std::vector<Particle> m_particles;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    Vec2 m_gravity;  // in the simulation space
    std::mt19937 m_random;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    bool m_playing = false;
};

}  // namespace orchard
