/*
 * Plays effects and music through two audio sources that Awake adds to its own object. Effects end
 * in playSound, which checks the sound setting and whether the game is shown; delayed ones get
 * there through a routine. The rate-limited operations keep a time stamp per sound and drop
 * requests that come too close to the last accepted one. Music is a single looping track, and
 * refresh brings both sources in line with the game manager's settings.
 */
#include "meta/sound/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Presentation.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

float lengthOf(const AudioClip* clip) {
    return clip ? clip->length : 0.0f;
}

// Ends in playSound, so the sound setting is checked when the delay is over: an effect queued
// before the switch went off stays silent.
Routine playAfter(SoundManager* manager, const AudioClip* clip, float delay) {
    co_await wait::seconds(delay);
    manager->playSound(clip);
}

}  // namespace

void SoundManager::Awake() {
    efxSound = gameObject().AddComponent<AudioSource>();
    musicSound = gameObject().AddComponent<AudioSource>();
    musicSound->setLoop(true);
    loadClips();
    // Uses both sources, so it must come after they are added.
    refresh();
}

void SoundManager::loadClips() {
    comboSound = AudioClips::GetArray("comboSound");
    continuousMatch = AudioClips::GetArray("continuousMatch");
    const std::pair<const AudioClip**, const char*> named[] = {
        {&specialCreated, "specialCreated"},
        {&striped, "striped"},
        {&explosion, "explosion"},
        {&dropItem, "dropItem"},
        {&itemCrushed, "itemCrushed"},
        {&colorBombIdle, "colorBombIdle"},
        {&colorBombHit, "colorBombHit"},
        {&colorBombDie, "colorBombDie"},
        {&coloringCandyIdle, "coloringCandyIdle"},
        {&coloringCandyHit, "coloringCandyHit"},
        {&coloringCandyDie, "coloringCandyDie"},
        {&squareIdle, "squareIdle"},
        {&squareHit, "squareHit"},
        {&crosswiseBig, "crosswiseBig"},
        {&wrappedBig, "wrappedBig"},
        {&mochi, "mochi"},
        {&chocolate, "chocolate"},
        {&honey, "honey"},
        {&honey2, "honey2"},
        {&milk, "milk"},
        {&sugar, "sugar"},
        {&lockExplosion, "lockExplosion"},
        {&biscuit, "biscuit"},
        {&hint, "hint"},
        {&nomatchIn, "nomatchIn"},
        {&nomatchOut, "nomatchOut"},
        {&swipe, "swipe"},
        {&wrongMove, "wrongMove"},
        {&buttonClick, "buttonClick"},
        {&popupIn, "popupIn"},
        {&popupOut, "popupOut"},
        {&buyCoin, "buyCoin"},
        {&buyBooster, "buyBooster"},
        {&bonusTime, "bonusTime"},
        {&levelCompleted, "levelCompleted"},
        {&levelFailed, "levelFailed"},
        {&boosterSingle, "boosterSingle"},
        {&boosterRow, "boosterRow"},
        {&menubg, "menubg"},
        {&mapBg, "mapBg"},
        {&gameplayBg, "gameplayBg"},
    };
    // Each entry pairs a member's address with its catalogue name, so a new clip needs a member
    // and a row above.
    for (const auto& [slot, name] : named) {
        *slot = AudioClips::Get(name);
    }
}

void SoundManager::playSound(const AudioClip* audioClip) {
    if (audioClip && GameManager::Instance()->SoundOn && Presentation::Shown()) {
        efxSound->PlayOneShot(audioClip);
    }
}

void SoundManager::playSound(const AudioClip* audioClip, float delay) {
    playSoundWithDelay(audioClip, delay);
}

void SoundManager::playSoundWithDelay(const AudioClip* audioClip, float delay) {
    if (!Presentation::Shown()) {
        return;
    }
    StartRoutine(playAfter(this, audioClip, delay));
}

void SoundManager::playMusic(const AudioClip* audioClip) {
    // The clip is set even with music off, so refresh can start it later. A track already playing
    // runs on and is not restarted.
    if (musicSound->clip() != audioClip) {
        musicSound->setClip(audioClip);
    }
    if (GameManager::Instance()->MusicOn && !musicSound->isPlaying()) {
        musicSound->Play();
    }
}

void SoundManager::refresh() {
    const GameManager& game = *GameManager::Instance();
    efxSound->setMute(!game.SoundOn);
    if (!game.MusicOn) {
        if (musicSound->isPlaying()) {
            musicSound->Pause();
        }
        musicSound->setMute(true);
        return;
    }
    musicSound->setMute(false);
    if (musicSound->clip()) {
        // Resumes a track paused by the switch; a clip chosen while music was off has not started
        // yet, so Play follows.
        musicSound->UnPause();
        if (!musicSound->isPlaying()) {
            musicSound->Play();
        }
    }
}

void SoundManager::playComboSound(int comboCounter) {
    if (comboSound.empty()) {
        return;
    }
    // With 8 combo clips, a counter of 5 plays clip 5 and, being odd and at least 3, also
    // continuousMatch[5 / 2 - 1], entry 1. Counters beyond 7 stay at 7; a negative one plays clip
    // 0.
    const int n = std::min(comboCounter, static_cast<int>(comboSound.size()) - 1);
    playSound(comboSound[std::max(0, n)]);
    if (n >= 3 && n % 2 == 1 && !continuousMatch.empty()) {
        const int last = static_cast<int>(continuousMatch.size()) - 1;
        playSound(continuousMatch[std::clamp(n / 2 - 1, 0, last)]);
    }
}

void SoundManager::playSpecialCreated(int delay) {
    if (delay <= 0) {
        playSound(specialCreated);
    } else {
        // The delay comes in milliseconds: 250 becomes 0.25 s.
        playSoundWithDelay(specialCreated, delay * 0.001f);
    }
}

void SoundManager::playStriped(float d) {
    const float t = Time::time();
    // The stamp is the planned start of the last accepted play. With a 1 s clip and a stamp of 10,
    // a start at 10.05 gives 9.95 and is dropped; one at 10.2 gives 10.1 and plays.
    if (t + d - 0.1f * lengthOf(striped) > stripedTime) {
        stripedTime = t + d;
        playSoundWithDelay(striped, d);
    }
}

void SoundManager::playExplosion(float d) {
    const float t = Time::time();
    if (explosionTime < t + d - 0.1f * lengthOf(explosion)) {
        explosionTime = t + d;
        playSoundWithDelay(explosion, d);
    }
}

void SoundManager::playDropItem(float d) {
    const float t = Time::time();
    // The stamp lies 0.1 s past the planned start, so the next pair must start more than 0.6 s
    // later: after 10.0, a start at 10.5 is dropped and one at 10.7 plays.
    if (dropTime < t + d - 0.5f) {
        dropTime = t + d + 0.1f;
        playSoundWithDelay(dropItem, d);
        playSoundWithDelay(dropItem, d + 0.12f);
    }
}

void SoundManager::playColorBombIdle(float d) {
    playIdleThenHit(colorBombIdle, colorBombHit, colorBombTime, 0.5f, 0.5f, d);
}

void SoundManager::playColoringCandyIdle(float d) {
    playIdleThenHit(coloringCandyIdle, coloringCandyHit, coloringCandyTime, 0.5f, 0.5f, d);
}

void SoundManager::playSquareIdle(float d) {
    playIdleThenHit(squareIdle, squareHit, squareTime, 0.3f, 0.3f, d);
}

void SoundManager::playIdleThenHit(const AudioClip* idle, const AudioClip* hit, float& stamp,
                                   float lengthShare, float hitAfter, float d) {
    const float t = Time::time();
    // For a 2 s idle clip and a share of 0.5, the next pair must start more than 1 s after the
    // last. One stamp covers both sounds, so they are accepted or dropped together.
    if (stamp < t + d - lengthShare * lengthOf(idle)) {
        stamp = t + d;
        playSoundWithDelay(idle, d);
        playSoundWithDelay(hit, d + hitAfter);
    }
}

void SoundManager::playLimited(const AudioClip* clip, float& stamp) {
    const float t = Time::time();
    // Drops a repeat within half the clip's length, 0.4 s for a 0.8 s clip. The stamp moves even
    // when the sound setting is off.
    if (stamp < t - 0.5f * lengthOf(clip)) {
        stamp = t;
        playSound(clip);
    }
}

void SoundManager::playNomatch() {
    playSound(nomatchIn);
    playSoundWithDelay(nomatchOut, 2.0f);
}

}  // namespace orchard
