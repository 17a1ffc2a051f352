/*
 * Draws the static look of one board cell and registers the templates it is built from. At
 * start-up the cell, its backgrounds and its outline pieces are registered by name; buildCell()
 * later makes a cell with a port and an arrow renderer, and draw() fills it in. draw() reads the
 * neighbours through the board pointer, which must be set before the call, to choose an outline
 * piece for each corner. A conveyor cell then gets its belt picture from its own step and the
 * steps of the cells around it.
 */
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

// Places off the board, without a tile, or with an empty or throwing tile all count as missing, so
// the outline runs around holes as it does along the edge.
bool cellExists(const Board& board, int r, int c) {
    if (!board.isInBoard(r, c)) {
        return false;
    }
    const Tile* tile = board.tileAt(r, c);
    return tile && !tile->isNone() && !tile->isThrowing();
}

}  // namespace

// Packs three neighbours in a row, starting at k, into bits 0 to 2. For k = 0 these are the cell
// in row r - 1, the diagonal and the cell in column c - 1; if only the diagonal is missing, the
// result is 1 + 4 = 5. The modulo lets the last corner, k = 6, read entries 6, 7 and 0.
int Border::getMagicNumber(int r, int c, int k) const {
    int result = 0;
    for (int n = 0; n < 3; ++n) {
        const int i = (k + n) % 8;
        if (cellExists(*board, r + neighbourRow[i], c + neighbourCol[i])) {
            result |= 1 << n;
        }
    }
    return result;
}

// bgNumber indexes backgroundName, so it must be 0 or 1, and the board must hold a tile at (r, c).
void Border::draw(int r, int c, int bgNumber) {
    const std::string folder = "Prefabs/Borders/";
    if (GameObject* background =
            Resources::Instantiate(folder + backgroundName[bgNumber], &transform())) {
        background->transform().localPosition = {0, 0};
    }
    const Configuration& config = *Configuration::Instance;
    for (int j = 0; j < 4; ++j) {
        const int f = getMagicNumber(r, c, 2 * j);
        // 7 means all three neighbours exist: the corner lies inside the board and needs no
        // outline.
        if (f > 6) {
            continue;
        }
        GameObject* piece =
            Resources::Instantiate(folder + borderName[j] + std::to_string(f), &transform());
        // The pivots put the piece on the cell's corner, half a cell from the centre: 0.5 * 1.16 =
        // 0.58 each way. Width and height are the same constant, so it makes no difference which
        // axis takes which.
        if (piece) {
            piece->transform().localPosition = {pivotX[j] * config.ITEM_HEIGHT,
                                                pivotY[j] * config.ITEM_WIDTH};
        }
    }
    const int port = board->tileAt(r, c)->getPortCounter();
    if (port >= 1 && port <= 12 && portSpriteRenderer) {
        drawBelt(r, c, port);
    } else {
        // A cell without a belt gives up both renderers. The pointers are cleared so that another
        // draw() does not touch the destroyed objects.
        if (portSpriteRenderer) {
            Destroy(&portSpriteRenderer->gameObject());
            portSpriteRenderer = nullptr;
        }
        if (beltArrowRenderer) {
            Destroy(&beltArrowRenderer->gameObject());
            beltArrowRenderer = nullptr;
        }
    }
}

namespace {

// The side of a cell a step leaves through, as the belt pictures name it
// (rows grow upwards).
char sideOf(Vector2Board step) {
    // Expects a step along one axis; the column is tested first, and a zero step would come out as
    // 'D'.
    if (step.c != 0) {
        return step.c > 0 ? 'R' : 'L';
    }
    return step.r > 0 ? 'U' : 'D';
}

}  // namespace

std::string Border::beltPicture(int r, int c) const {
    const Vector2Board out = Board::CONVEYOR_NEXT[board->tileAt(r, c)->getPortCounter()];
    // The belt comes in from the neighbour whose step leads here; a belt's
    // first cell runs straight.
    Vector2Board in{-out.r, -out.c};
    // Looks for a neighbour whose own step ends on this cell; the first one found decides. The
    // neighbour this cell leads to is skipped, since a belt pointing back from there would make
    // the entry and exit sides the same.
    for (const Vector2Board step : Board::neighbour) {
        const int pr = r - step.r;
        const int pc = c - step.c;
        if (!board->isInBoard(pr, pc) || (step.r == -out.r && step.c == -out.c)) {
            continue;
        }
        const int previous = board->tileAt(pr, pc)->getPortCounter();
        if (previous >= 1 && previous <= 12 && Board::CONVEYOR_NEXT[previous].r == step.r &&
            Board::CONVEYOR_NEXT[previous].c == step.c) {
            in = {-step.r, -step.c};
            break;
        }
    }
    if (in.r == -out.r && in.c == -out.c) {
        return "";
    }
    // A cell stepping right, fed from the row below by a belt stepping up, has in = {-1, 0} and
    // out = {0, 1}, which gives "Tiles/BeltDR".
    return std::string("Tiles/Belt") + sideOf(in) + sideOf(out);
}

void Border::drawBelt(int r, int c, int port) {
    // The counter's own picture where the belt runs straight, a corner where
    // the neighbours turn it, so a loop reads as one belt.
    const std::string turn = beltPicture(r, c);
    portSpriteRenderer->sprite =
        turn.empty() ? Configuration::Instance->portSprite(port) : Sprites::Get(turn);
    if (beltArrowRenderer) {
        beltArrowRenderer->sprite =
            Sprites::Get(std::string("Tiles/BeltArrow") + sideOf(Board::CONVEYOR_NEXT[port]));
    }
}

namespace {

GameObject* buildCell(Transform* parent) {
    GameObject* root = GameObject::Create("Cell", parent);
    GameObject* port = GameObject::Create("Port", &root->transform());
    auto* portRenderer = port->AddComponent<SpriteRenderer>();
    portRenderer->sortingLayerName = SortingLayers::Board;
    // Above the backgrounds at 0 and the outline pieces at 1 in the same layer.
    portRenderer->sortingOrder = 2;
    // Over the pieces, so a belt shows its direction on every cell.
    GameObject* arrow = GameObject::Create("Belt Arrow", &root->transform());
    auto* arrowRenderer = arrow->AddComponent<SpriteRenderer>();
    arrowRenderer->sortingLayerName = SortingLayers::Items;
    arrowRenderer->sortingOrder = 11;
    Border* border = root->AddComponent<Border>();
    border->portSpriteRenderer = portRenderer;
    border->beltArrowRenderer = arrowRenderer;
    return root;
}

Resources::Builder pictureBuilder(std::string sprite, int order) {
    // Captures by value because the builder is stored and runs long after the arguments are gone.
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
        // Ends at 6 to agree with draw(), which asks for no piece when the number is 7.
        for (int f = 0; f <= 6; ++f) {
            const std::string name = corner + std::to_string(f);
            Resources::RegisterTemplate("Prefabs/Borders/" + name, pictureBuilder(name, 1));
        }
    }
    return 0;
}

const TemplateRegistration kCell{"Board/Cell", buildCell};
// The value is unused; a namespace-scope constant needs an initialiser, and that is what runs the
// registration at start-up, before any cell can be drawn.
const int kBorderPictures = registerBorderPictures();

}  // namespace

}  // namespace orchard
