#include "board/Border.h"

#include <string>

#include <vector>
#include "board/Board.h"
#include "board/Configuration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace orchard {

namespace {

bool cellExists(const Board& board, int r, int c) {
    if (!board.isInBoard(r, c)) {
        return false;
    }
    const Tile* tile = board.tileAt(r, c);
    return tile && !tile->isNone() && !tile->isThrowing();
}

}  // namespace

int Border::getMagicNumber(int r, int c, int k) const {
    const Board& board = *Board::Instance;
    int result = 0;
    for (int n = 0; n < 3; ++n) {
        const int i = (k + n) % 8;
        if (cellExists(board, r + neighbourRow[i], c + neighbourCol[i])) {
            result |= 1 << n;
        }
    }
    return result;
}

void Border::draw(int r, int c, int bgNumber) {
    const std::string folder = "Prefabs/Borders/";
    if (GameObject* background =
            Resources::Instantiate(folder + backgroundName[bgNumber], &transform())) {
        background->transform().localPosition = {0, 0};
    }
    const Configuration& config = *Configuration::Instance;
    for (int j = 0; j < 4; ++j) {
        const int f = getMagicNumber(r, c, 2 * j);
        if (f > 6) {
            continue;
        }
        GameObject* piece =
            Resources::Instantiate(folder + borderName[j] + std::to_string(f), &transform());
        if (piece) {
            piece->transform().localPosition = {pivotX[j] * config.ITEM_HEIGHT,
                                                pivotY[j] * config.ITEM_WIDTH};
        }
    }
    const int port = Board::Instance->tileAt(r, c)->getPortCounter();
    if (port >= 1 && portSpriteRenderer) {
        portSpriteRenderer->sprite = config.portSprite(port);
    } else if (portSpriteRenderer) {
        Destroy(&portSpriteRenderer->gameObject());
        portSpriteRenderer = nullptr;
    }
}

namespace {

GameObject* buildCell(Transform* parent) {
    GameObject* root = GameObject::Create("Cell", parent);
    GameObject* port = GameObject::Create("Port", &root->transform());
    auto* portRenderer = port->AddComponent<SpriteRenderer>();
    portRenderer->sortingLayerName = SortingLayers::Board;
    portRenderer->sortingOrder = 2;
    root->AddComponent<Border>()->portSpriteRenderer = portRenderer;
    return root;
}

Resources::Builder pictureBuilder(std::string sprite, int order) {
    return [sprite, order](Transform* parent) {
        GameObject* object = GameObject::Create(sprite, parent);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprites::Get("Borders/" + sprite);
        renderer->sortingLayerName = SortingLayers::Board;
        renderer->sortingOrder = order;
        return object;
    };
}

// The cell backgrounds and the 28 outline pieces, by the names draw() asks for.
int registerBorderPictures() {
    for (const char* name : Border::backgroundName) {
        Resources::RegisterTemplate(std::string("Prefabs/Borders/") + name,
                                    pictureBuilder(name, 0));
    }
    for (const char* corner : Border::borderName) {
        for (int f = 0; f <= 6; ++f) {
            const std::string name = corner + std::to_string(f);
            Resources::RegisterTemplate("Prefabs/Borders/" + name, pictureBuilder(name, 1));
        }
    }
    return 0;
}

const TemplateRegistration kCell{"Board/Cell", buildCell};
const int kBorderPictures = registerBorderPictures();

}  // namespace

}  // namespace orchard
