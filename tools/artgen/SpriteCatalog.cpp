/*
 * Builds the list that describes the game's sprites: for each one a name, pixel size, pivot, scale
 * and a closure that can paint it. Nothing is drawn here; a closure paints only when it is later
 * called with a Canvas. The add functions append to one shared vector in the order spriteCatalog
 * calls them, and small builders fill in what a group has in common, such as board or screen
 * scale. Because the closures outlive the loops that make them, they hold copies of the fruit,
 * level or look they need, never references to locals.
 */
#include "SpriteCatalog.h"

#include "Blockers.h"
#include "BoosterArt.h"
#include "Borders.h"
#include "Characters.h"
#include "Conveyor.h"
#include "Dialogs.h"
#include "EconomyArt.h"
#include "Fruits.h"
#include "HiddenObjects.h"
#include "MapArt.h"
#include "Palette.h"
#include "Pieces.h"
#include "Scenery.h"
#include "SettingsArt.h"
#include "ShopArt.h"
#include "Specials.h"
#include "StageCharacters.h"
#include "Ui.h"

#include <string>
#include <utility>

namespace orchard::artgen {

namespace {

using CellDraw = std::function<void(cairo_t*)>;

// A sprite drawn in the 128 px cell frame at board scale, pivot in its centre.
SpriteDef cellSprite(std::string name, CellDraw draw) {
    // The closure unwraps the Canvas, so the drawing functions need only a cairo context. At
    // kBoardPpu the 128 px canvas covers 1.16 world units, exactly one board cell.
    return SpriteDef{
        std::move(name), 128, 128, 0.5, 0.5, kBoardPpu, [draw = std::move(draw)](Canvas& c) {
            draw(c.cr());
        }};
}

// Takes each name from fruitName, which addSpecials and addCharacters use as well, so the pictures
// of one fruit share the same stem.
void addFruits(std::vector<SpriteDef>& out) {
    for (const Fruit f : kFruits) {
        out.push_back(cellSprite("Items/" + std::string(fruitName(f)),
                                 [f](cairo_t* cr) { drawFruit(cr, f); }));
    }
}

// Adds six variants per fruit, each named with the plain fruit sprite's name plus a suffix. A new
// variant therefore needs only another suffix and closure inside the loop.
void addSpecials(std::vector<SpriteDef>& out) {
    for (const Fruit f : kFruits) {
        const std::string base = "Items/" + std::string(fruitName(f));
        out.push_back(cellSprite(base + "_StripedH", [f](cairo_t* cr) {
            drawStriped(cr, f, StripeDirection::Horizontal);
        }));
        out.push_back(cellSprite(base + "_StripedV", [f](cairo_t* cr) {
            drawStriped(cr, f, StripeDirection::Vertical);
        }));
        out.push_back(cellSprite(base + "_Wrapped", [f](cairo_t* cr) { drawWrapped(cr, f); }));
        out.push_back(cellSprite(base + "_Crosswise", [f](cairo_t* cr) { drawCrosswise(cr, f); }));
        out.push_back(cellSprite(base + "_Squared", [f](cairo_t* cr) { drawSquared(cr, f); }));
        out.push_back(cellSprite(base + "_Colored", [f](cairo_t* cr) { drawColoring(cr, f); }));
    }
}

void addPieces(std::vector<SpriteDef>& out) {
    out.push_back(cellSprite("Items/ColorBomb", drawColorBomb));
    out.push_back(cellSprite("Items/Bee", drawBee));
    // The counter supplies both the digit in the name and the argument of the drawing, so the two
    // cannot drift apart. Numbering starts at 1: there is no Biscuit0.
    for (int level = 1; level <= 4; ++level) {
        out.push_back(cellSprite("Items/Biscuit" + std::to_string(level),
                                 [level](cairo_t* cr) { drawBiscuit(cr, level); }));
    }
    for (int scoops = 1; scoops <= 2; ++scoops) {
        out.push_back(cellSprite("Items/IceCream" + std::to_string(scoops),
                                 [scoops](cairo_t* cr) { drawIceCream(cr, scoops); }));
    }
}

// Layered tiles get one picture per remaining count, from 1 up to the tile's maximum. Raising a
// maximum means changing the loop's limit here and having the drawing function accept the new
// value.
void addTiles(std::vector<SpriteDef>& out) {
    for (int layers = 1; layers <= 6; ++layers) {
        out.push_back(cellSprite("Tiles/Frosting" + std::to_string(layers),
                                 [layers](cairo_t* cr) { drawFrosting(cr, layers); }));
    }
    out.push_back(cellSprite("Tiles/MilkBox", drawMilkBox));
    for (int layers = 1; layers <= 3; ++layers) {
        out.push_back(cellSprite("Tiles/Chocolate" + std::to_string(layers),
                                 [layers](cairo_t* cr) { drawChocolate(cr, layers); }));
    }
    for (int layers = 1; layers <= 3; ++layers) {
        out.push_back(cellSprite("Tiles/Sugar" + std::to_string(layers),
                                 [layers](cairo_t* cr) { drawSugar(cr, layers); }));
    }
    out.push_back(cellSprite("Tiles/Honey", drawHoney));
    out.push_back(cellSprite("Tiles/Lock", drawLock));
    // The direction is worked out now and the closure keeps only that, so the port number survives
    // in the name alone. Ports that map to the same direction get the same drawing under different
    // names.
    for (int port = 1; port <= 12; ++port) {
        const BeltDirection direction = beltDirection(port);
        out.push_back(cellSprite("Tiles/Port" + std::to_string(port),
                                 [direction](cairo_t* cr) { drawPort(cr, direction); }));
    }
    using enum BeltDirection;
    // Here `to` is the side the belt leaves by and `from` the side passed before it. Each `to`
    // keeps two of the four `from` values: for Right, Right itself and its opposite Left are
    // skipped, leaving Up and Down. That makes eight turns, plus one arrow per direction.
    for (const BeltDirection to : {Right, Up, Left, Down}) {
        for (const BeltDirection from : {Right, Up, Left, Down}) {
            // Straight runs use the port pictures above.
            if (from != to && from != opposite(to)) {
                // The name puts `from` before `to`, although the loops run the other way round.
                // Swapping the letters would name a different turn, one that also exists.
                out.push_back(
                    cellSprite(std::string("Tiles/Belt") + sideLetter(from) + sideLetter(to),
                               [from, to](cairo_t* cr) { drawBeltTurn(cr, from, to); }));
            }
        }
        out.push_back(cellSprite(std::string("Tiles/BeltArrow") + sideLetter(to),
                                 [to](cairo_t* cr) { drawBeltArrow(cr, to); }));
    }
}

// These canvases take their size from the border constants instead of the 128 px cell, so they
// bypass cellSprite but keep board scale to line up with the cells.
void addBorders(std::vector<SpriteDef>& out) {
    for (const auto& [name, shade] : {std::pair{"Borders/CellDark", CellShade::Dark},
                                      std::pair{"Borders/CellLight", CellShade::Light}}) {
        out.push_back(SpriteDef{name, kCellBackgroundSize, kCellBackgroundSize, 0.5, 0.5, kBoardPpu,
                                [shade](Canvas& c) { drawCell(c.cr(), shade); }});
    }
    // Four corners with seven shapes each, 0 to 6 inclusive, give 28 pieces. The corner index
    // picks the name and is also passed to the drawing, so the order of kCornerNames must agree
    // with the numbering drawCornerPiece uses.
    for (int corner = 0; corner < 4; ++corner) {
        for (int shape = 0; shape <= 6; ++shape) {
            out.push_back(
                SpriteDef{"Borders/" + std::string(kCornerNames[static_cast<std::size_t>(corner)]) +
                              std::to_string(shape),
                          kCornerPieceDrawnSize, kCornerPieceDrawnSize, 0.5, 0.5, kBoardPpu,
                          [corner, shape](Canvas& c) { drawCornerPiece(c, corner, shape); }});
        }
    }
}

// An interface sprite of `width` x `height` design px, drawn at `resolution` times that size.
SpriteDef uiSprite(std::string name, int width, int height, double pivotX, double pivotY,
                   double resolution, std::function<void(cairo_t*, double, double)> draw) {
    // The cast drops any fraction, so a design size should multiply out to whole pixels. At
    // resolution 0.5 a width of 45 would become 22 px and the sprite would appear slightly
    // narrower than designed.
    const int w = static_cast<int>(width * resolution);
    const int h = static_cast<int>(height * resolution);
    // Pixels and ppu shrink by the same factor, so the size in the world stays put: 720 x 1280 at
    // 0.5 is 360 x 640 px at 32 ppu, still 11.25 x 20 units. The drawing receives the reduced
    // pixel size, not the design size, and must lay itself out from that.
    return SpriteDef{std::move(name),
                     w,
                     h,
                     pivotX,
                     pivotY,
                     kScreenPpu * resolution,
                     [draw = std::move(draw), w, h](Canvas& c) { draw(c.cr(), w, h); }};
}

// For drawings with a built-in size. They are never told the canvas size, so the resolution is
// fixed at 1.0 and the width and height given here must match what the drawing function expects.
SpriteDef fixedUiSprite(std::string name, int width, int height, double pivotX, double pivotY,
                        const std::function<void(cairo_t*)>& draw) {
    return uiSprite(std::move(name), width, height, pivotX, pivotY, 1.0,
                    [draw](cairo_t* cr, double, double) { draw(cr); });
}

void addUi(std::vector<SpriteDef>& out) {
    out.push_back(fixedUiSprite("UI/Star", 128, 128, 0.5, 0.5, drawStar));
    out.push_back(fixedUiSprite("UI/StarEmpty", 128, 128, 0.5, 0.5, drawStarEmpty));
    // A pivot of 0 in x pins the left end, so stretching the bar horizontally makes it grow to the
    // right only. The track and the fill share size and pivot and so coincide when placed at the
    // same point.
    out.push_back(fixedUiSprite("UI/ScoreBarBack", 400, 44, 0.0, 0.5, drawScoreBarBack));
    out.push_back(fixedUiSprite("UI/ScoreBarFill", 400, 44, 0.0, 0.5, drawScoreBarFill));
    // Soft pictures: drawn at half resolution to save atlas room.
    out.push_back(uiSprite("UI/BoardBackdrop", 768, 900, 0.5, 0.5, 0.5, drawBoardBackdrop));
    out.push_back(uiSprite("UI/Background", 720, 1280, 0.5, 0.5, 0.5, drawOrchardBackground));
    // A pivot of 1.0 in y is the top edge, since pivots count from the bottom, so the header hangs
    // down from the point it is placed at.
    out.push_back(uiSprite("UI/Header", 720, 200, 0.5, 1.0, 1.0, drawHeader));
    out.push_back(uiSprite(
        "UI/Button", 280, 100, 0.5, 0.5, 1.0,
        [](cairo_t* cr, double w, double h) { drawCapsuleButton(cr, w, h, greenButton()); }));
    // Dialogs: panels, ribbons and buttons are sliced to any size.
    out.push_back(uiSprite("UI/Panel", 192, 192, 0.5, 0.5, 1.0, drawPanel));
    out.push_back(uiSprite("UI/Inset", 96, 96, 0.5, 0.5, 1.0, drawInset));
    out.push_back(uiSprite("UI/Ribbon", 600, 136, 0.5, 0.5, 1.0, drawRibbon));
    const std::pair<const char*, ButtonTone> buttons[] = {{"UI/ButtonGreen", greenButton()},
                                                          {"UI/ButtonOrange", orangeButton()},
                                                          {"UI/ButtonRed", redButton()},
                                                          {"UI/ButtonBlue", blueButton()}};
    // Each closure copies its tone, because the `buttons` array is gone once this function
    // returns.
    for (const auto& [name, tone] : buttons) {
        out.push_back(uiSprite(
            name, 280, 100, 0.5, 0.5, 1.0,
            [tone](cairo_t* cr, double w, double h) { drawCapsuleButton(cr, w, h, tone); }));
    }
    out.push_back(fixedUiSprite("UI/Close", 96, 96, 0.5, 0.5, drawCloseButton));
    out.push_back(fixedUiSprite("UI/Coin", 96, 96, 0.5, 0.5, drawCoin));
    out.push_back(fixedUiSprite("UI/Heart", 96, 96, 0.5, 0.5, drawHeart));
    out.push_back(fixedUiSprite("UI/Check", 64, 64, 0.5, 0.5, drawCheck));
    out.push_back(uiSprite("UI/ToggleTrack", 120, 60, 0.5, 0.5, 1.0, drawToggleTrack));
    out.push_back(fixedUiSprite("UI/Knob", 64, 64, 0.5, 0.5, drawKnob));
    // Effect sprites live on the board, at board scale.
    out.push_back(SpriteDef{"UI/Particle", 32, 32, 0.5, 0.5, kBoardPpu,
                            [](Canvas& c) { drawParticle(c.cr(), c.width()); }});
    out.push_back(SpriteDef{"UI/Spark", 48, 48, 0.5, 0.5, kBoardPpu,
                            [](Canvas& c) { drawSpark(c.cr(), c.width()); }});
    // One world unit square, for tinted quads and lines.
    out.push_back(SpriteDef{"UI/White", 8, 8, 0.5, 0.5, 8.0, [](Canvas& c) { drawWhite(c.cr()); }});
}

// Builds a character piece at board scale. Faces are separate sprites laid over faceless bodies,
// so all pieces must share this scale to fit together.
SpriteDef characterPart(std::string name, PartSize size, double pivotX, double pivotY,
                        std::function<void(cairo_t*)> draw) {
    return SpriteDef{std::move(name),
                     size.width,
                     size.height,
                     pivotX,
                     pivotY,
                     kBoardPpu,
                     [draw = std::move(draw)](Canvas& c) { draw(c.cr()); }};
}

void addCharacters(std::vector<SpriteDef>& out) {
    // Ground lines are measured down from the top but pivots up from the bottom, hence the flip.
    // With the pivot on the ground line, a character stands where it is placed and scales from its
    // feet.
    const double groundPivot = 1.0 - kBodyGroundY / kBodySize.height;
    for (const Fruit f : kFruits) {
        out.push_back(characterPart("Characters/Body_" + std::string(fruitName(f)), kBodySize, 0.5,
                                    groundPivot, [f](cairo_t* cr) { drawBody(cr, f); }));
    }
    struct Eyes {
        const char* name;
        EyeLook look;
    };
    for (const Eyes e : {Eyes{"EyesOpen", EyeLook::Open}, Eyes{"EyesClosed", EyeLook::Closed},
                         Eyes{"EyesSad", EyeLook::Sad}}) {
        out.push_back(characterPart(std::string("Characters/") + e.name, kEyesSize, 0.5, 0.5,
                                    [look = e.look](cairo_t* cr) { drawEyes(cr, look); }));
    }
    struct Mouth {
        const char* name;
        MouthLook look;
    };
    for (const Mouth m : {Mouth{"MouthSmile", MouthLook::Smile}, Mouth{"MouthSad", MouthLook::Sad},
                          Mouth{"MouthDrink", MouthLook::Drink}}) {
        out.push_back(characterPart(std::string("Characters/") + m.name, kMouthSize, 0.5, 0.5,
                                    [look = m.look](cairo_t* cr) { drawMouth(cr, look); }));
    }
    // The cup's pivot sits on its inner bottom and the fill's on its lower edge. Placed at the
    // same point, the fill rests on the bottom of the cup and grows upwards when scaled in y.
    out.push_back(characterPart("Characters/Cup", kCupSize, 0.5,
                                1.0 - kCupInnerBottom / kCupSize.height, drawCup));
    out.push_back(characterPart("Characters/CupFill", kCupFillSize, 0.5, 0.0, drawCupFill));
    out.push_back(characterPart("Characters/Zzz", kZzzSize, 0.5, 0.5, drawZzz));
    // Only the y fraction is flipped; x already counts from the left in both the canvas and the
    // pivot.
    out.push_back(characterPart("Characters/Bubble", kBubbleSize,
                                kBubbleCentreX / kBubbleSize.width,
                                1.0 - kBubbleCentreY / kBubbleSize.height, drawBubble));
    out.push_back(characterPart("Characters/Main", kMainSize, 0.5,
                                1.0 - kMainGroundY / kMainSize.height, drawMainCharacter));
}

void addStageCharacters(std::vector<SpriteDef>& out) {
    // The same flip as for the bodies: the chocolatier's 246 of 250 px gives 1 - 0.984 = 0.016, a
    // pivot just above the canvas's lower edge.
    const auto ground = [](PartSize size, double groundY) { return 1.0 - groundY / size.height; };
    out.push_back(characterPart("Characters/Chocolatier", kChocolatierSize, 0.5,
                                ground(kChocolatierSize, kChocolatierGroundY), drawChocolatier));
    out.push_back(characterPart("Characters/Basket", kBasketSize, 0.5, 0.5, drawBasket));
    // Uses the customers' eye size and a central pivot, so it can replace the other eye sprites
    // without being moved.
    out.push_back(characterPart("Characters/EyesAngry", kEyesSize, 0.5, 0.5, drawAngryEyes));
    out.push_back(characterPart("Characters/Boss", kBossSize, 0.5, ground(kBossSize, kBossGroundY),
                                drawBoss));
    struct BossEyes {
        const char* name;
        BossEyeLook look;
    };
    for (const BossEyes e : {BossEyes{"BossEyesAngry", BossEyeLook::Angry},
                             BossEyes{"BossEyesHurt", BossEyeLook::Hurt},
                             BossEyes{"BossEyesDizzy", BossEyeLook::Dizzy}}) {
        out.push_back(characterPart(std::string("Characters/") + e.name, kBossEyesSize, 0.5, 0.5,
                                    [look = e.look](cairo_t* cr) { drawBossEyes(cr, look); }));
    }
    struct BossMouth {
        const char* name;
        BossMouthLook look;
    };
    for (const BossMouth m : {BossMouth{"BossMouthGrin", BossMouthLook::Grin},
                              BossMouth{"BossMouthOpen", BossMouthLook::Open}}) {
        out.push_back(characterPart(std::string("Characters/") + m.name, kBossMouthSize, 0.5, 0.5,
                                    [look = m.look](cairo_t* cr) { drawBossMouth(cr, look); }));
    }
    out.push_back(characterPart("Characters/Plaster", kPlasterSize, 0.5, 0.5, drawPlaster));
    out.push_back(
        characterPart("Characters/HealthBack", kHealthBackSize, 0.5, 0.5, drawHealthBack));
    // Pivots on its left edge so that scaling x drains it towards the left. The frame is centred
    // and 300 px wide with its trough starting at 58, so the fill belongs 92 px left of the
    // frame's centre.
    out.push_back(
        characterPart("Characters/HealthFill", kHealthFillSize, 0.0, 0.5, drawHealthFill));
    out.push_back(characterPart("Characters/BossBoard", kBossBoardSize, 0.5, 0.5, drawBossBoard));
    out.push_back(characterPart("Characters/Runner", kRunnerSize, 0.5,
                                ground(kRunnerSize, kRunnerGroundY), drawRunner));
}

// Canvas sizes follow the cells a picture covers: one of 2 columns by 3 rows would be 256 x 384
// px. At board scale it then spans exactly those cells.
void addHiddenObjects(std::vector<SpriteDef>& out) {
    for (int type = 1; type <= 6; ++type) {
        const HiddenSize size = hiddenSize(type);
        const int cell = static_cast<int>(kCellPixels);
        out.push_back(SpriteDef{"Hidden/Picture" + std::to_string(type), size.cols * cell,
                                size.rows * cell, 0.5, 0.5, kBoardPpu,
                                [type](Canvas& c) { drawHiddenObject(c.cr(), type); }});
    }
}

}  // namespace

// Has external linkage, unlike the helpers above, so other sprite groups can share it. The closure
// copies the function pointer, not the ScreenPicture, because the initializer list's array may be
// gone before anything is drawn.
void addScreenPictures(std::vector<SpriteDef>& out, std::initializer_list<ScreenPicture> pictures) {
    for (const ScreenPicture& picture : pictures) {
        out.push_back(SpriteDef{picture.name, picture.width, picture.height, 0.5, 0.5, kScreenPpu,
                                [draw = picture.draw](Canvas& c) { draw(c.cr()); }});
    }
}

// Builds a fresh list on every call. Moving a call here, or a push_back inside a helper, reorders
// the resulting list.
std::vector<SpriteDef> spriteCatalog() {
    std::vector<SpriteDef> out;
    addFruits(out);
    addSpecials(out);
    addPieces(out);
    addTiles(out);
    addBorders(out);
    addUi(out);
    addBoosterArt(out);
    addCharacters(out);
    addStageCharacters(out);
    addHiddenObjects(out);
    addMapSprites(out);
    addEconomyArt(out);
    addShopArt(out);
    addSettingsArt(out);
    return out;
}

}  // namespace orchard::artgen
