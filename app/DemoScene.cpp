// The engine demo: atlas pictures, a routine, tween sequences, the object
// pool and a sound on every click. `orchard play --demo` shows it.
#include <array>
#include <string>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneRegistration.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextRenderer.h"

namespace orchard {

namespace {

// The index of a fruit here is also its index in kFruitColors and its column in m_pieces, so the
// three must keep the same order and size.
constexpr std::array<const char*, 6> kFruits = {"Blue",   "Red",   "Purple",
                                                "Yellow", "Green", "Orange"};
constexpr std::array<Color, 6> kFruitColors = {
    Color{0.0f, 0.306f, 1.0f}, Color{1.0f, 0.157f, 0.169f},   Color{0.894f, 0.047f, 0.976f},
    Color{1.0f, 0.933f, 0.0f}, Color{0.337f, 0.871f, 0.231f}, Color{1.0f, 0.565f, 0.0f}};
constexpr float kSpacing = 1.6f;
constexpr float kTopRow = 5.0f;
// Suffixes added to a fruit's name to form its sprite name: "Items/" + "Blue" + "_StripedH". The
// empty one is the plain fruit. The position in this list is the row in m_pieces.
constexpr std::array<const char*, 6> kForms = {"",         "_StripedH",  "_StripedV",
                                               "_Wrapped", "_Crosswise", "_Colored"};

// The position is local to the parent; with a null parent, as for the background, the object has
// none to be relative to.
SpriteRenderer* addSprite(const std::string& name, const std::string& sprite, Vec2 position,
                          Transform* parent, const std::string& layer = "Items") {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().localPosition = position;
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprites::Get(sprite);
    renderer->sortingLayerName = layer;
    return renderer;
}

// Builds a burst that fires once: nothing is emitted over time, and 18 particles start together at
// time 0. Each lives 0.35 to 0.6 seconds while it falls, shrinks and fades out.
GameObject* buildPop(Transform* parent) {
    GameObject* object = GameObject::Create("Demo Pop", parent);
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->loop = false;
    particles->duration = 0.6f;
    particles->rateOverTime = 0;
    particles->bursts = {{0.0f, 18}};
    particles->startLifetime = {0.35f, 0.6f};
    particles->startSpeed = {1.5f, 3.5f};
    particles->startSize = {0.12f, 0.26f};
    particles->gravity = {0.0f, -4.0f};
    particles->sizeOverLifeEnd = 0.2f;
    particles->colorOverLifeEnd = Color::White().withAlpha(0.0f);
    particles->sprite = Sprites::Get("UI/Particle");
    particles->sortingLayerName = SortingLayers::Effect;
    return object;
}

// This name is the key that setLifetime and Spawn use below, so all of them have to change
// together.
const TemplateRegistration kPop{"Demo Pop", buildPop};

// Runs the demo once its scene is built: Start lays out the pictures and launches the leaping
// routine, and Update answers clicks and touches. Both the routine and the clicks end in pop,
// which takes its bursts from the object pool.
class DemoDirector : public Component {
public:
    void Start() override {
        // Slightly longer than the 0.6 seconds the longest-lived particle needs, so a burst has
        // faded before its object's time is up.
        ObjectPool::Current().setLifetime("Demo Pop", 0.7f);
        m_click = gameObject().AddComponent<AudioSource>();
        // The rows come before the routine, which takes its pieces from m_pieces.
        buildRows();
        StartRoutine(popRandomFruit());
    }

    void Update() override {
        // Only the moment of pressing counts, so holding the button or finger down does not set
        // off a burst every frame.
        const bool pressed =
            Input::GetMouseButtonDown(0) ||
            (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
        if (!pressed) {
            return;
        }
        // While a finger is down its position is used in place of the mouse's.
        const Vec2 screen =
            Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
        const Vec2 world = Camera::main()->ScreenToWorldPoint(screen);
        m_click->PlayOneShot(AudioClips::Get("specialCreated"));
        pop(world, Color::White());
    }

private:
    void buildRows() {
        for (std::size_t i = 0; i < kFruits.size(); ++i) {
            // Columns run from x = -4 to 4 in steps of 1.6, and rows from y = 5 down to 5 - 1.6 *
            // 5 = -3.
            const float x = -4.0f + kSpacing * static_cast<float>(i);
            for (std::size_t form = 0; form < kForms.size(); ++form) {
                const float y = kTopRow - kSpacing * static_cast<float>(form);
                SpriteRenderer* piece =
                    addSprite("Piece", std::string("Items/") + kFruits[i] + kForms[form], {x, y},
                              &transform());
                m_pieces[form][i] = piece;
            }
            // Each column bounces in turn, for ever.
            Transform& top = m_pieces[0][i]->transform();
            // The first interval staggers the columns by 0.12 seconds each. It is part of the
            // sequence, so one pass lasts 1.95 seconds for column 0 and 2.55 for column 5. Only
            // row 0 is moved here; the leaping routine uses row 5, so the two do not pull at the
            // same piece.
            tween::Sequence()
                .AppendInterval(0.12f * static_cast<float>(i))
                .Append(tween::LocalMoveY(top, kTopRow + 0.5f, 0.3f).SetEase(Ease::OutQuad))
                .Append(tween::LocalMoveY(top, kTopRow, 0.45f).SetEase(Ease::OutBounce))
                .AppendInterval(1.2f)
                .SetLoops(-1);
        }
        const std::array<const char*, 6> blockers = {"Items/ColorBomb",  "Items/Bee",
                                                     "Items/Biscuit4",   "Tiles/Lock",
                                                     "Tiles/Chocolate3", "Tiles/Frosting3"};
        // This row sits at y = -5.9, clear of the last fruit row at -3.
        for (std::size_t i = 0; i < blockers.size(); ++i) {
            addSprite("Blocker", blockers[i], {-4.0f + kSpacing * static_cast<float>(i), -5.9f},
                      &transform());
        }
        GameObject* title = GameObject::Create("Title", &transform());
        title->transform().localPosition = {0.0f, 7.6f};
        auto* text = title->AddComponent<TextRenderer>();
        text->text = "Orchard";
        text->size = 1.8f;
        text->color = {0.62f, 0.28f, 0.05f, 1.0f};
        text->sortingLayerName = SortingLayers::UI;
        GameObject* hint = GameObject::Create("Hint", &transform());
        hint->transform().localPosition = {0.0f, -8.2f};
        auto* hintText = hint->AddComponent<TextRenderer>();
        hintText->text = "tap anywhere";
        hintText->size = 0.6f;
        hintText->sortingLayerName = SortingLayers::UI;
        // The second step returns to scale 1, where the first began, so the pulse repeats without
        // a jump.
        tween::Sequence()
            .Append(tween::Scale(hint->transform(), 1.12f, 0.6f).SetEase(Ease::InOutSine))
            .Append(tween::Scale(hint->transform(), 1.0f, 0.6f).SetEase(Ease::InOutSine))
            .SetLoops(-1);
    }

    void pop(Vec2 at, Color color) {
        // When the pool hands out no object the burst is simply left out. The colour is set before
        // Play because the particles of the burst all start at time 0.
        if (GameObject* burst = ObjectPool::Current().Spawn("Demo Pop", at, 0.0f)) {
            auto* particles = burst->GetComponent<ParticleSystem>();
            particles->startColor = color;
            particles->Play();
        }
    }

    // Every so often a fruit leaps along a curve and pops where it lands.
    Routine popRandomFruit() {
        for (;;) {
            co_await wait::seconds(0.9f);
            // The column picks both the piece and the burst colour, so it has to stay within 0 to
            // 5.
            const int column = Random::Range(0, static_cast<int>(kFruits.size()));
            Transform& piece = m_pieces[5][static_cast<std::size_t>(column)]->transform();
            // The path ends at home, so the piece is back in its place after each leap. The leap
            // lasts 0.8 seconds, as does the wait after it, and 0.9 more pass before the next one;
            // home is therefore read while the piece is at rest. Shortening the waits below the
            // path's length would make the rows drift.
            const Vec2 home = piece.localPosition;
            const std::vector<Vec2> path = {home + Vec2{0.8f, 1.6f}, home + Vec2{-0.8f, 2.4f},
                                            home};
            tween::LocalPath(piece, path, 0.8f).SetEase(Ease::InOutCubic);
            co_await wait::seconds(0.8f);
            pop(piece.position(), kFruitColors[static_cast<std::size_t>(column)]);
        }
    }

    // Indexed as [form][fruit], that is, row then column. The entries are null until buildRows has
    // run.
    std::array<std::array<SpriteRenderer*, 6>, 6> m_pieces{};
    AudioSource* m_click = nullptr;
};

// Half the view's height is 10, which gives the 20 world units from top to bottom that GameRuntime
// assumes when it chooses an atlas. The layout, from the title at 7.6 to the hint at -8.2, fits
// inside it.
void buildDemo() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->AddComponent<Camera>()->orthographicSize = 10.0f;
    addSprite("Background", "UI/Background", {0, 0}, nullptr, "Background");
    GameObject::Create("Demo")->AddComponent<DemoDirector>();
}

const SceneRegistration kDemo{"Demo", buildDemo};

}  // namespace

}  // namespace orchard
