// The pictures of the hidden objects, "Hidden/Hidden1" to "Hidden/Hidden6"
// by hidden type: each covers its rectangle of cells and lies on the board
// under the sugar, so it shows through as the sugar breaks.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace orchard {

namespace {

// Above the cell backgrounds, below the sugar (the tiles' "Below" at 3).
constexpr int kUnderSugar = 2;

template <int type>
GameObject* buildHiddenPicture(Transform* parent) {
    const std::string name = "Hidden" + std::to_string(type);
    GameObject* object = GameObject::Create(name, parent);
    auto* picture = object->AddComponent<SpriteRenderer>();
    picture->sprite = Sprites::Get("Hidden/Picture" + std::to_string(type));
    picture->sortingLayerName = SortingLayers::Board;
    picture->sortingOrder = kUnderSugar;
    return object;
}

const TemplateRegistration kHidden1{"Hidden/Hidden1", buildHiddenPicture<1>};
const TemplateRegistration kHidden2{"Hidden/Hidden2", buildHiddenPicture<2>};
const TemplateRegistration kHidden3{"Hidden/Hidden3", buildHiddenPicture<3>};
const TemplateRegistration kHidden4{"Hidden/Hidden4", buildHiddenPicture<4>};
const TemplateRegistration kHidden5{"Hidden/Hidden5", buildHiddenPicture<5>};
const TemplateRegistration kHidden6{"Hidden/Hidden6", buildHiddenPicture<6>};

}  // namespace

}  // namespace orchard
