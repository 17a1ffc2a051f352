/*
 * Turns each game event into a name with parameters and sends it to three sinks. The LogEvent
 * forms and the level and install reports all end in send. The engine's analytics gets the event
 * at once, while Firebase and Facebook get it at once only if ready; otherwise a routine holds
 * that one event and looks again each second. Delivery can therefore happen at different times in
 * different sinks.
 */
#include "ads/GameAnalyser.h"

#include "ads/AnalyticsEventID.h"
#include "platform/services/FacebookAppEvents.h"
#include "platform/services/FirebaseAnalytics.h"
#include "platform/services/SocialNetwork.h"

namespace orchard {

namespace {

// One flag for the whole process, outside the service, so it can be set before a GameAnalyser
// exists. It is a plain bool and relies on main-thread use.
bool g_firebaseReady = false;

}  // namespace

void GameAnalyser::Initialize() {
    // Logging does not depend on this flag; events are sent whether or not it is set.
    isInit = true;
}

void GameAnalyser::LogEvent(const std::string& eventName) {
    send(eventName, {});
}

void GameAnalyser::LogEvent(const std::string& name, const std::string& parameterValue) {
    LogEvent(name, INDEX, parameterValue);
}

void GameAnalyser::LogEvent(const std::string& name, std::int64_t parameterValue) {
    LogEvent(name, INDEX, parameterValue);
}

void GameAnalyser::LogEvent(const std::string& name, const std::string& parameterName,
                            const std::string& parameterValue) {
    send(name, {{parameterName, parameterValue}});
}

void GameAnalyser::LogEvent(const std::string& name, const std::string& parameterName,
                            std::int64_t parameterValue) {
    send(name, {{parameterName, parameterValue}});
}

void GameAnalyser::PlayLevel(int level, int star) {
    // Level and stars go out as text, through the string form of LogEvent, not as numbers.
    LogEvent(AnalyticsEventID::LEVEL_PLAY, std::to_string(level));
    // Level 99 sends both "level_play" and "level_play_99"; level 100 sends just the first.
    if (level < 100) {
        LogEvent(AnalyticsEventID::LEVEL_PLAY_PREFIX + std::to_string(level), std::to_string(star));
    }
}

void GameAnalyser::GameoverLevel(const std::string& levelName, const std::string& isSuccess,
                                 std::int64_t score, std::int64_t moveLeft,
                                 const std::string& usedBooster, std::int64_t boughtMove,
                                 std::int64_t lifeCount) {
    // The level is part of the event name, so each level has its own event, with text and
    // whole-number parameters mixed.
    send(AnalyticsEventID::LEVEL_GAMEOVER + levelName, {{"isSuccess", isSuccess},
                                                        {"score", score},
                                                        {"moveLeft", moveLeft},
                                                        {"usedBooster", usedBooster},
                                                        {"boughtMove", boughtMove},
                                                        {"lifeCount", lifeCount}});
}

void GameAnalyser::InstallReferrer(const std::string& source, const std::string& medium,
                                   const std::string& campaign, const std::string& term,
                                   const std::string& content) {
    send(AnalyticsEventID::INSTALL_REFERRER, {{"source", source},
                                              {"medium", medium},
                                              {"campaign", campaign},
                                              {"term", term},
                                              {"content", content}});
}

void GameAnalyser::send(const std::string& name, const std::vector<Parameter>& parameters) {
    FirebaseLogEvent(name, parameters);
    Analytics::Current().LogEvent(name, parameters);
    FacebookLogEvent(name, parameters);
}

void GameAnalyser::FirebaseLogEvent(const std::string& eventName,
                                    const std::vector<Parameter>& parameters) {
    // Name and parameters are copied into the action, because it may run seconds later, when the
    // caller's references are gone.
    auto action = [eventName, parameters] {
        FirebaseAnalytics::Current().LogEvent(eventName, parameters);
    };
    if (FirebaseReady()) {
        action();
    } else {
        StartRoutine(WaitLogEventFirebase(std::move(action)));
    }
}

void GameAnalyser::FacebookLogEvent(const std::string& eventName,
                                    const std::vector<Parameter>& eventDetails) {
    auto action = [eventName, eventDetails] {
        FacebookAppEvents::Current().LogAppEvent(eventName, eventDetails);
    };
    if (FacebookReady()) {
        action();
    } else {
        StartRoutine(WaitLogEventFacebook(std::move(action)));
    }
}

bool GameAnalyser::FirebaseReady() {
    return g_firebaseReady;
}

bool GameAnalyser::FacebookReady() {
    return SocialNetwork::Current().IsInitialized();
}

void GameAnalyser::SetFirebaseReady(bool ready) {
    // Setting this sends nothing by itself: held events notice it at their next look, up to a
    // second later.
    g_firebaseReady = ready;
}

Routine GameAnalyser::WaitLogEventFirebase(std::function<void()> action) {
    // Hands over the check itself and not its result, so readiness is asked afresh at each look.
    return waitUntilReady(&GameAnalyser::FirebaseReady, std::move(action));
}

Routine GameAnalyser::WaitLogEventFacebook(std::function<void()> action) {
    return waitUntilReady(&GameAnalyser::FacebookReady, std::move(action));
}

Routine GameAnalyser::waitUntilReady(bool (*ready)(), std::function<void()> action) {
    int count = 0;
    while (true) {
        co_await wait::seconds(1.0f);
        ++count;
        // Readiness is tested before the limit, so the last look can still send. With a limit of
        // 10, a count of 11 is the first to exceed it, and the event is dropped there.
        if (ready()) {
            action();
            co_return;
        }
        if (count > m_timeoutWaitEvent) {
            co_return;
        }
    }
}

}  // namespace orchard
