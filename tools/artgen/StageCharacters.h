#pragma once

#include "Characters.h"

#include <cairo.h>

// The goal characters that are not customers: the chocolate maker with its basket, the boss
// with its health bar and order board, the runner who carries found hidden objects away, and
// the extra face parts they need. All are drawn at board scale; each function draws into a
// canvas of the size given by the matching constant.
namespace orchard::artgen {

inline constexpr PartSize kChocolatierSize = {200, 250};
inline constexpr PartSize kBasketSize = {130, 90};
inline constexpr PartSize kBossSize = {320, 320};
inline constexpr PartSize kBossEyesSize = {150, 70};
inline constexpr PartSize kBossMouthSize = {120, 70};
inline constexpr PartSize kPlasterSize = {80, 44};
inline constexpr PartSize kHealthBackSize = {300, 52};
inline constexpr PartSize kHealthFillSize = {232, 30};
inline constexpr PartSize kBossBoardSize = {150, 150};
inline constexpr PartSize kRunnerSize = {120, 140};

// Where the feet touch the ground (canvas px, y down).
inline constexpr double kChocolatierGroundY = 246;
inline constexpr double kBossGroundY = 314;
inline constexpr double kRunnerGroundY = 136;
// The left end of the health bar's trough, where the fill starts (canvas px from the left).
inline constexpr double kHealthTroughX = 58;

// A chocolate drop in a chef's hat, faceless: the customer eyes and mouth go on top.
void drawChocolatier(cairo_t* cr);
// A wicker basket with a handle and a few chocolate chunks inside.
void drawBasket(cairo_t* cr);
// Customer-size eyes under lowered brows.
void drawAngryEyes(cairo_t* cr);

// A big purple fruit gobbler with horns and a crown, faceless.
void drawBoss(cairo_t* cr);
enum class BossEyeLook { Angry, Hurt, Dizzy };
void drawBossEyes(cairo_t* cr, BossEyeLook look);
enum class BossMouthLook { Grin, Open };
void drawBossMouth(cairo_t* cr, BossMouthLook look);
// A crossed sticking plaster.
void drawPlaster(cairo_t* cr);
// The bar's frame with a heart at the left and an empty trough.
void drawHealthBack(cairo_t* cr);
// The red health that fills the trough; scale it along x from its left edge.
void drawHealthFill(cairo_t* cr);
// A wooden sign with four round slots for the bullet fruits, two by two.
void drawBossBoard(cairo_t* cr);

// A small sprinter in a cap and sneakers, faceless.
void drawRunner(cairo_t* cr);

}  // namespace orchard::artgen
