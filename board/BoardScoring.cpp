// Points, the star bar, the move search at the end of a move, the flight of
// a found hidden object and the report of a finished play.
#include <string>

#include "ads/GameAnalyser.h"
#include "board/Board.h"
#include "board/Hint.h"
#include "board/LevelLoader.h"
#include "goals/TargetManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tweens.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISlider.h"
#include "platform/render/UIText.h"
#include "state/GameManager.h"

namespace orchard {

float Board::starBarTarget(int S) const {
    const LevelLoader& loader = *LevelLoader::Instance;
    const float s1 = static_cast<float>(loader.score1Star);
    const float s2 = static_cast<float>(loader.score2Star);
    const float s3 = static_cast<float>(loader.score3Star);
    const float s = static_cast<float>(S);
    if (S <= loader.score1Star) {
        return s / s1 * 0.3f;
    }
    if (S <= loader.score2Star) {
        return 0.3f + (s - s1) / (s2 - s1) * 0.3f;
    }
    if (S <= loader.score3Star) {
        return 0.6f + (s - s2) / (s3 - s2) * 0.3f;
    }
    return 0.9f + (s - s3) / s3;
}

void Board::updateScore(int n) {
    score += n;
    if (scoreText) {
        scoreText->text = std::to_string(score);
    }
    const LevelLoader& loader = *LevelLoader::Instance;
    if (score >= loader.score1Star && currentStar == 0) {
        currentStar = 1;
        showStar(star1);
    }
    // Without a guard on currentStar, a star already reached is set again on later gains, which
    // just assigns the same sprite.
    if (score >= loader.score2Star) {
        showStar(star2);
    }
    if (score >= loader.score3Star) {
        showStar(star3);
    }
    // While the bar is held, gains are only marked as due. slideStarBar() works from the total
    // score, so one later call covers them all.
    if (m_holdStarBar) {
        m_starBarDue = true;
    } else {
        slideStarBar();
    }
}

void Board::slideStarBar() {
    m_starBarDue = false;
    if (starBar) {
        // The previous slide must end first, or two tweens would drive the slider to different
        // values.
        m_starBarTween.Kill();
        m_starBarTween = tween::SliderValue(*starBar, starBarTarget(score), 0.5f);
    }
}

void Board::setStarBarValue(float value) {
    // A slide still running would overwrite the value set here.
    m_starBarTween.Kill();
    if (starBar) {
        starBar->setValue(value);
    }
}

void Board::showStar(UIImage* star) {
    if (star) {
        star->sprite = activeStar;
    }
}

void Board::findMoves() {
    StartRoutine(findMovesRoutine());
}

// Tries the board as it stands, then whether any reordering could help, and shuffles only if one
// can. The touch lock is released here only when a move exists; the shuffle path ends by handing
// on to fillItems2().
Routine Board::findMovesRoutine() {
    if (hintController->findMoves()) {
        hintTime = 0;
        state &= ~TOUCH_LOCK;
        co_return;
    }
    if (!hintController->canEverMove()) {
        endWithoutMoves();
        co_return;
    }
    SoundManager::Instance()->playNomatch();
    ShowNoMatchesPopup();
    comboCounter = 1;
    co_await wait::seconds(2.0f);
    hintController->shuffle(false);
    // Matches the 1.0 s glide that Hint::shuffle() gives the pieces, so the board is not refilled
    // while they are still under way.
    co_await wait::seconds(1.0f);
    fillItems2();
    hintTime = 0;
}

// No order of the pieces left can give a move: reshuffling would never end,
// and moves bought or watched for could not be played. The level is lost as
// when the moves run out, without the offer to continue.
void Board::endWithoutMoves() {
    Log::Info("[BOARD] no order of the pieces left has a move: the level is lost");
    TargetManager::Instance->processLose();
    SoundManager::Instance()->playLevelFailed();
    ShowLosePopup();
}

void Board::crushHiddenItem(int hiddenId, Vec2 position, float timeMove) {
    auto it = hiddenItems.find(hiddenId);
    if (it == hiddenItems.end()) {
        return;
    }
    GameObject* picture = it->second;
    // Erased before the flight starts, so a second call with the same id returns early. The
    // pointer was copied out first because erasing invalidates the iterator.
    hiddenItems.erase(it);
    if (auto* renderer = picture->GetComponentInChildren<SpriteRenderer>()) {
        renderer->sortingLayerName = SortingLayers::TransparentFX;
    }
    tween::Sequence()
        .Append(tween::Move(picture->transform(), position, timeMove).SetEase(Ease::OutCubic))
        .Join(tween::Scale(picture->transform(), 0.5f, 0.5f))
        .OnComplete([picture] { Destroy(picture); });
}

void Board::gameOver() {
    const bool isSuccess = TargetManager::Instance && TargetManager::Instance->isCompleted();
    // With no moves left, moveLeft keeps its earlier value and that is what gets reported.
    if (moves > 0) {
        moveLeft = moves;
    }
    GameManager& game = *GameManager::Instance();
    GameAnalyser::Instance()->GameoverLevel(std::to_string(game.PlayingLevel()),
                                            isSuccess ? "True" : "False", score, moveLeft,
                                            usedBooster, boughtMove, game.LifeCount());
}

}  // namespace orchard
