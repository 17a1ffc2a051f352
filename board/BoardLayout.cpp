// Board layout: cell backgrounds and borders, the clipping mask, fitting the
// board into the free area of the screen.
#include <algorithm>

#include "board/Board.h"
#include "board/Border.h"
#include "board/Configuration.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

// A throwing tile counts as absent, so it gets neither a background cell nor a part of the mask.
bool exists(const Tile* tile) {
    return tile && !tile->isNone() && !tile->isThrowing();
}

Rect backdropBounds() {
    GameObject* backdrop = GameObject::Find("Backdrop/Board");
    const SpriteRenderer* renderer = backdrop ? backdrop->GetComponent<SpriteRenderer>() : nullptr;
    // The fallback is centred on the origin, since -4 + 8 / 2 and -6.4 + 12.8 / 2 are both 0.
    return renderer ? renderer->bounds() : Rect{-4.0f, -6.4f, 8.0f, 12.8f};
}

Rect fitArea(float worldWidth) {
    const Rect backdrop = backdropBounds();
    // The area keeps the backdrop's centre and gives up 4.42 units of height; the fallback
    // backdrop leaves 12.8 - 4.42 = 8.38.
    return Rect::FromCenter(backdrop.center(), {worldWidth, backdrop.height - 4.42f});
}

// The world width the camera shows on a screen of `aspect` (width / height).
float visibleWidth(const Camera* camera, float aspect) {
    const float h = camera ? camera->orthographicSize : 6.4f;
    // orthographicSize is half the visible height, hence the doubling: 6.4 at aspect 0.5 shows a
    // width of 6.4.
    return h * aspect * 2.0f;
}

float screenAspect() {
    // Both sides are cast first, because integer division would give 0 on a portrait screen.
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

}  // namespace

void Board::drawBorder() {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!exists(tileAt(r, c))) {
                continue;
            }
            GameObject* cell = Resources::Instantiate("Board/Cell", myTransform);
            if (!cell) {
                continue;
            }
            cell->transform().localPosition = transformBoardPoint(r, c);
            if (Border* border = cell->GetComponent<Border>()) {
                border->board = this;
                // The parity of r + c alternates between neighbours, as on a chessboard.
                border->draw(r, c, (r + c) % 2);
            }
        }
    }
}

void Board::createMeshMask() {
    if (!spriteMask) {
        return;
    }
    std::vector<Vec2> vertices;
    // Neighbouring cells share corners, so a grid of rows by cols cells needs one more vertex each
    // way.
    vertices.reserve(static_cast<std::size_t>((rows + 1) * (cols + 1)));
    for (int row = 0; row <= rows; ++row) {
        for (int col = 0; col <= cols; ++col) {
            vertices.push_back({col * ITEM_WIDTH, row * ITEM_HEIGHT});
        }
    }
    // Skipped cells keep six zeros, which are triangles with no area, so they leave holes in the
    // mask and each cell's place in the list stays fixed.
    std::vector<int> indices(static_cast<std::size_t>(rows * cols * 6), 0);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (!exists(tileAt(row, col))) {
                continue;
            }
            // With 3 columns, the cell at row 1, column 0 has v = 4 and gives the triangles 4, 8,
            // 5 and 5, 8, 9.
            const int v = row * (cols + 1) + col;
            const int at = 6 * (row * cols + col);
            const int cell[6] = {v, v + cols + 1, v + 1, v + 1, v + cols + 1, v + cols + 2};
            std::copy(std::begin(cell), std::end(cell), indices.begin() + at);
        }
    }
    spriteMask->setMesh(std::move(vertices), std::move(indices));
    spriteMask->refresh();
}

void Board::computeMaxRect() {
    // The area is centred, so the 0.8 leaves a margin of 0.4 on each side.
    maxRect = fitArea(visibleWidth(mainCamera, screenAspect()) - 0.8f);
}

void Board::scaleBoardToFit() {
    // From level 18 on, maxRect is used as computeMaxRect left it, so that must have run first.
    if (GameManager::Instance()->PlayingLevel() < 18) {
        // Early levels are sized as on a 9 : 18 screen, but never wider than
        // the screen they are on.
        const float aspect = std::min(9.0f / 18.0f, screenAspect());
        maxRect = fitArea(visibleWidth(mainCamera, aspect) - 0.8f);
    }
    const Vec2 boardSize{cols * ITEM_WIDTH, rows * ITEM_HEIGHT};
    // The tighter side sets the scale, so the board keeps its proportions. A 9 by 9 board in an
    // area of 5.6 by 8.38 is limited by width: 5.6 / 9 is about 0.62.
    const float s = boardSize.x / boardSize.y > maxRect.width / maxRect.height
                        ? maxRect.width / boardSize.x
                        : maxRect.height / boardSize.y;
    boardScale = s;
    myTransform->localScale = {s, s};
    // The board's origin is its lower corner, so half of the unused space is added on each axis to
    // centre it.
    myTransform->setPosition(maxRect.min() + (maxRect.size() - boardSize * s) * 0.5f);
}

void Board::onWindowsResize() {
    GameObject* overlay = GameObject::Find("Game UI/Screen Overlay");
    RectTransform* element = overlay ? overlay->GetComponent<RectTransform>() : nullptr;
    if (!element) {
        return;
    }
    const float W = static_cast<float>(Screen::width());
    const float H = static_cast<float>(Screen::height());
    // The height is fixed at 1920 units and the width follows the screen up to 1440: a 1080 by
    // 1920 screen gives 1080, a 1600 by 1200 one would give 2560 and is capped.
    element->size = {std::min(1440.0f, W * 1920.0f / H), 1920.0f};
}

void Board::showHeader() {
    GameObject* header = GameObject::Find("Backdrop/Header");
    SpriteRenderer* renderer = header ? header->GetComponent<SpriteRenderer>() : nullptr;
    const int type = static_cast<int>(GameManager::Instance()->PlayingLevelType());
    const int count = static_cast<int>(headerBackground.size());
    // A level missing from the type list still gets a header.
    if (renderer && count > 0) {
        renderer->sprite = headerBackground[type >= 0 && type < count ? type : 0];
    }
}

}  // namespace orchard
