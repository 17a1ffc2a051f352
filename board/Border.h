#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace orchard {

class Board;
class SpriteRenderer;

// The background square of one existing cell, with the outline pieces on
// its outer corners and the picture of its conveyor port.
class Border : public Component {
public:
    static constexpr int neighbourRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr int neighbourCol[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    static constexpr const char* borderName[4] = {"BorderBottomLeft", "BorderTopLeft",
                                                  "BorderTopRight", "BorderBottomRight"};
    static constexpr float pivotX[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    static constexpr float pivotY[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    static constexpr const char* backgroundName[2] = {"CellDark", "CellLight"};

    // The board the cell belongs to, set by the board before draw.
    const Board* board = nullptr;
    SpriteRenderer* portSpriteRenderer = nullptr;
    // The belt's direction, drawn over the piece on the cell.
    SpriteRenderer* beltArrowRenderer = nullptr;

    void draw(int r, int c, int bgNumber);
    int getMagicNumber(int r, int c, int k) const;
    // The corner picture of the port cell (r, c) where the belt turns:
    // "Tiles/Belt" followed by the side it comes in through and the side it
    // leaves through (R, U, L, D); empty where it runs straight.
    std::string beltPicture(int r, int c) const;

private:
    void drawBelt(int r, int c, int port);
};

}  // namespace orchard
