#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "meta/scenes/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/services/Analytics.h"

namespace orchard {

// Records what the player does (level starts and ends, popups, purchases,
// ads) and sends every event to the three analytics sinks at once: Firebase
// Analytics, the engine's analytics service and Facebook app events. Firebase
// and Facebook need their SDK to be ready; an event logged before that is
// held back and retried once a second, then dropped after
// m_timeoutWaitEvent seconds. All of it runs on the main thread.
class GameAnalyser : public Singleton<GameAnalyser> {
public:
    using Parameter = Analytics::Parameter;

    // The parameter name of single-value events.
    static constexpr const char* INDEX = "index";

    bool isInit = false;
    // Seconds of retrying before an early event is dropped.
    float m_timeoutWaitEvent = 10;

    // Marks the service started; GameManager.Start calls it.
    void Initialize();

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& name, const std::string& parameterValue);
    void LogEvent(const std::string& name, std::int64_t parameterValue);
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue);
    void LogEvent(const std::string& name, const std::string& parameterName,
                  std::int64_t parameterValue);

    // "level_play" with the level; for levels below 100 also "level_play_N"
    // with the stars already held on it.
    void PlayLevel(int level, int star);
    // "level_gameover_" + levelName with its six parameters, in this order.
    void GameoverLevel(const std::string& levelName, const std::string& isSuccess,
                       std::int64_t score, std::int64_t moveLeft, const std::string& usedBooster,
                       std::int64_t boughtMove, std::int64_t lifeCount);
    void InstallReferrer(const std::string& source, const std::string& medium,
                         const std::string& campaign, const std::string& term,
                         const std::string& content);

    // The multi-parameter sends, held back while their sink is not ready.
    void FirebaseLogEvent(const std::string& eventName, const std::vector<Parameter>& parameters);
    void FacebookLogEvent(const std::string& eventName, const std::vector<Parameter>& eventDetails);

    // Whether each held-back sink can take events now.
    static bool FirebaseReady();
    static bool FacebookReady();
    // Until the Firebase bring-up reports itself, whoever brings it up says
    // so here.
    static void SetFirebaseReady(bool ready);

private:
    // Every form of LogEvent ends here: one event, its parameters (none for
    // the bare form), to the three sinks in order.
    void send(const std::string& name, const std::vector<Parameter>& parameters);

    Routine WaitLogEventFirebase(std::function<void()> action);
    Routine WaitLogEventFacebook(std::function<void()> action);
    Routine waitUntilReady(bool (*ready)(), std::function<void()> action);
};

}  // namespace orchard
