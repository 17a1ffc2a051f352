#pragma once

#include <cairo.h>

#include <vector>

#include "SpriteDef.h"

// The map screen's pictures: the meadow the path winds over, the level buttons of each level
// kind in their three looks, the stars under played levels, the player's avatar, the marks and
// buttons around the path, and the garden's decorations.
namespace orchard::artgen {

enum class LevelArt { Order, Chocolate, Fighting, IceCream };
enum class LevelLook { Active, Complete, Locked };

// A level button, 150 x 150: the kind's own shape and colour, bright and ringed in gold for the
// level to play, plain for a played one, grey with a padlock for a locked one.
void drawLevelButton(cairo_t* cr, LevelArt art, LevelLook look);
// `earned` of three stars along an arc, the rest empty, 180 x 80.
void drawStarArc(cairo_t* cr, int earned);
// A map pin that frames the avatar's picture, 120 x 150, pointing down.
void drawAvatarPin(cairo_t* cr);
// The default avatar picture: a smiling gardener's face, 96 x 96.
void drawAvatarFace(cairo_t* cr);
// A soft gold halo with rays, 220 x 220, under the level to play.
void drawCurrentGlow(cairo_t* cr);
void drawLuckySpinIcon(cairo_t* cr);    // 120 x 120
void drawDailyRewardIcon(cairo_t* cr);  // 120 x 120
void drawNoticeMark(cairo_t* cr);       // 48 x 48
void drawPromoIcon(cairo_t* cr);        // 120 x 120: the cross-promoted block-tower game
void drawPiggyIcon(cairo_t* cr);        // 96 x 96
void drawPathStone(cairo_t* cr);        // 44 x 30
// The band behind the map's header: a hedge along the top of the screen with a leafy lower
// edge, width x height.
void drawHeaderHedge(cairo_t* cr, double width, double height);
// A meadow that tiles vertically, width x height.
void drawMeadow(cairo_t* cr, double width, double height);
void drawMapTree(cairo_t* cr, int seed);     // 160 x 200
void drawMapBush(cairo_t* cr);               // 120 x 80
void drawMapFlowers(cairo_t* cr, int seed);  // 100 x 60
void drawMapPond(cairo_t* cr);               // 240 x 140
void drawMapMushroom(cairo_t* cr);           // 60 x 60
void drawMapFence(cairo_t* cr);              // 200 x 70

// Every map sprite, for the catalogue.
void addMapSprites(std::vector<SpriteDef>& out);

}  // namespace orchard::artgen
