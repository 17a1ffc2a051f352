#pragma once

namespace orchard {

class ObjectPool;

// The one-shot effects of the play scene (crush pops, line blasts, blocker
// puffs, confetti...). Their templates register themselves by the names the
// effect manager and the board spawn; each is built from particle systems,
// flashes, rings and beams, inactive, so the pool's spawn wakes it fully set
// up and already in place.
class EffectCatalog {
public:
    // How long each one-shot effect plays before it returns itself to the
    // pool. The looping glows and the flying effects go back by other means.
    static void ApplyLifetimes(ObjectPool& pool);
    // Every effect of the catalogue only shows: a simulation makes none.
    static void MarkShowOnly(ObjectPool& pool);
};

}  // namespace orchard
