/*
 * Declares the audio service with its clips, its two sources and the stamps that limit repeats.
 * The sources are null until Awake has run; after that the named operations hand a clip straight
 * to playSound, through a delay, or past a stamp that may drop it. The music operations go to
 * playMusic and share one source, so choosing another track replaces the current one. Code that
 * changes the sound or music setting has to call refresh for the sources to follow.
 */
#pragma once

#include <vector>

#include "meta/scenes/EngineSingleton.h"

namespace orchard {

class AudioClip;
class AudioSource;

// The one audio service: two players (effects over one another, and music)
// and the catalogue of clips the game plays by name. Cascades ask for the
// same sound many times in a short span; the rate-limited operations play
// it once.
class SoundManager : public EngineSingleton<SoundManager> {
public:
    // Indexed by the combo counter, held at the last entry; when empty, playComboSound plays
    // nothing.
    std::vector<const AudioClip*> comboSound;
    // Extra clips laid over the combo sound at steps 3, 5, 7 and so on, also held at the last
    // entry.
    std::vector<const AudioClip*> continuousMatch;
    // The pointers from here to gameplayBg are filled by loadClips; playSound ignores a null one.
    const AudioClip* specialCreated = nullptr;
    const AudioClip* striped = nullptr;
    const AudioClip* explosion = nullptr;
    const AudioClip* dropItem = nullptr;
    const AudioClip* itemCrushed = nullptr;
    const AudioClip* colorBombIdle = nullptr;
    const AudioClip* colorBombHit = nullptr;
    const AudioClip* colorBombDie = nullptr;
    const AudioClip* coloringCandyIdle = nullptr;
    const AudioClip* coloringCandyHit = nullptr;
    const AudioClip* coloringCandyDie = nullptr;
    const AudioClip* squareIdle = nullptr;
    const AudioClip* squareHit = nullptr;
    const AudioClip* crosswiseBig = nullptr;
    const AudioClip* wrappedBig = nullptr;
    const AudioClip* mochi = nullptr;
    const AudioClip* chocolate = nullptr;
    const AudioClip* honey = nullptr;
    const AudioClip* honey2 = nullptr;
    const AudioClip* milk = nullptr;
    const AudioClip* sugar = nullptr;
    const AudioClip* lockExplosion = nullptr;
    const AudioClip* biscuit = nullptr;
    const AudioClip* hint = nullptr;
    const AudioClip* nomatchIn = nullptr;
    const AudioClip* nomatchOut = nullptr;
    const AudioClip* swipe = nullptr;
    const AudioClip* wrongMove = nullptr;
    const AudioClip* buttonClick = nullptr;
    const AudioClip* popupIn = nullptr;
    const AudioClip* popupOut = nullptr;
    const AudioClip* buyCoin = nullptr;
    const AudioClip* buyBooster = nullptr;
    const AudioClip* bonusTime = nullptr;
    const AudioClip* levelCompleted = nullptr;
    const AudioClip* levelFailed = nullptr;
    const AudioClip* boosterSingle = nullptr;
    const AudioClip* boosterRow = nullptr;
    const AudioClip* menubg = nullptr;
    const AudioClip* mapBg = nullptr;
    const AudioClip* gameplayBg = nullptr;

    // playSound, playMusic and refresh use these two without a null check, so Awake must come
    // first.
    AudioSource* efxSound = nullptr;
    AudioSource* musicSound = nullptr;

    // Stamps are in seconds of Time::time(). Those down to squareTime are set from the request's
    // time plus its delay, so they can lie in the future.
    float stripedTime = 0;
    float explosionTime = 0;
    float dropTime = 0;
    float colorBombTime = 0;
    float coloringCandyTime = 0;
    float squareTime = 0;
    // From here on a stamp holds the moment a clip was accepted, as playLimited takes no delay.
    float mochiTime = 0;
    float chocolateTime = 0;
    float honeyTime = 0;
    float honey2Time = 0;
    float milkTime = 0;
    float sugarTime = 0;
    float lockExplosionTime = 0;
    float biscuitTime = 0;

    void Awake() override;

    void playSound(const AudioClip* audioClip);
    void playSound(const AudioClip* audioClip, float delay);
    void playSoundWithDelay(const AudioClip* audioClip, float delay);
    void playMusic(const AudioClip* audioClip);
    void playMenuMusic() { playMusic(menubg); }
    void playMapMusic() { playMusic(mapBg); }
    void playGameplayMusic() { playMusic(gameplayBg); }
    void refresh();

    // These one-line operations have no rate limit: a repeated call is a new one-shot over those
    // still sounding.
    void playButtonClick() { playSound(buttonClick); }
    void playPopupIn() { playSound(popupIn); }
    void playPopupOut() { playSound(popupOut); }
    void playBuyCoin() { playSound(buyCoin); }
    void playBuyBooster() { playSound(buyBooster); }
    void playCrosswiseBig() { playSound(crosswiseBig); }
    void playWrappedBig() { playSound(wrappedBig); }
    void playHint() { playSound(hint); }
    void playSwipe() { playSound(swipe); }
    void playWrongMove() { playSound(wrongMove); }
    void playBonusTime() { playSound(bonusTime); }
    void playLevelCompleted() { playSound(levelCompleted); }
    void playLevelFailed() { playSound(levelFailed); }
    void playBoosterSingle() { playSound(boosterSingle); }
    void playBoosterRow() { playSound(boosterRow); }

    void playComboSound(int comboCounter);
    // Takes milliseconds, unlike the float delays below, which are seconds.
    void playSpecialCreated(int delay);
    void playStriped(float d);
    void playExplosion(float d);
    void playDropItem(float d);
    void playColorBombIdle(float d);
    void playColoringCandyIdle(float d);
    void playSquareIdle(float d);
    // Each of these sounds has its own stamp and limits only its own repeats, so mochi and milk
    // can sound together.
    void playMochi() { playLimited(mochi, mochiTime); }
    void playMilk() { playLimited(milk, milkTime); }
    void playLockExplosion() { playLimited(lockExplosion, lockExplosionTime); }
    void playChocolate() { playLimited(chocolate, chocolateTime); }
    void playSugar() { playLimited(sugar, sugarTime); }
    void playHoney() { playLimited(honey, honeyTime); }
    void playHoney2() { playLimited(honey2, honey2Time); }
    void playBiscuit() { playLimited(biscuit, biscuitTime); }
    void playNomatch();

private:
    // Moves the stamp only when the clip is accepted, so dropped requests do not lengthen the
    // wait.
    void playLimited(const AudioClip* clip, float& stamp);
    // An idle clip after `d` and its hit `hitAfter` later, at most once per
    // `lengthShare` of the idle clip's length.
    void playIdleThenHit(const AudioClip* idle, const AudioClip* hit, float& stamp,
                         float lengthShare, float hitAfter, float d);
    void loadClips();
};

}  // namespace orchard
