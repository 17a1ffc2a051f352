#pragma once

#include <cairo.h>

#include <vector>

#include "SpriteDef.h"

// The shop's pictures: growing piles of coins for the coin bundles, a treasure chest for the
// packs, the unlimited-lives heart, the store's waiting spinner and the purchase's outcome
// badges. Each function draws into a canvas of the size given in its comment, in that canvas's
// own pixels.
namespace orchard::artgen {

// A pile of coins, 160 x 128; `size` from 1 (a few coins) to 6 (an overflowing heap).
void drawCoinPile(cairo_t* cr, int size);
// An open wooden chest full of gold, 192 x 160.
void drawTreasureChest(cairo_t* cr);
// A heart with an infinity sign on it, 96 x 96.
void drawInfiniteHeart(cairo_t* cr);
// A ring of twelve dots fading round, 128 x 128.
void drawSpinner(cairo_t* cr);
// A round green badge with a tick and a round red one with a cross, 128 x 128.
void drawSuccessBadge(cairo_t* cr);
void drawFailedBadge(cairo_t* cr);
// A red ribbon banner with notched ends for a card's corner, 220 x 64.
void drawOfferTag(cairo_t* cr);

// The sprites above, under "Shop/…".
void addShopArt(std::vector<SpriteDef>& out);

}  // namespace orchard::artgen
