#pragma once

namespace orchard {

class MapSceneManager;
class Transform;

// Builds the map's screen on `canvas`: a garden `levelCount` levels long
// with a button for each along a winding path, the avatar and the mark of
// the level to play, the header bar, the lucky-spin and daily-reward
// buttons and the banner of the maker's other game. Returns its controller.
MapSceneManager* BuildMap(Transform* canvas, int levelCount);

}  // namespace orchard
