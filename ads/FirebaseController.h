#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "meta/scenes/Singleton.h"
#include "platform/engine/MainThreadMailbox.h"
#include "platform/engine/Routine.h"
#include "platform/services/Cloud.h"
#include "platform/services/RemoteConfig.h"

namespace orchard {

struct RemoteConfigDataModel;

// Brings up the cloud SDK once per run (RemoteConfig::Current), tells the
// analytics when Firebase may be used (SafeUseFirebase), fetches the remote
// configuration into the game manager's record and saves it, and records
// the player's A/B segment as an analytics user property. Without network
// or SDK none of it happens, and the saved or built-in configuration stays.
// The SDK answers on its own thread; everything it says is handed to the
// main thread before it touches anything.
class FirebaseController : public Singleton<FirebaseController> {
public:
    // The user property that holds the A/B segment.
    static constexpr const char* AB_SEGMENT = "absegment";
    // Whether Firebase is ready: false until the dependency check answers
    // "available" (set on the main thread), then true for the rest of the
    // run. The analytics read it from any thread.
    static std::atomic<bool> SafeUseFirebase;
    // The segment recorded for an empty one (spelled so on the server).
    static constexpr const char* UnknownSegment = "unknow";
    // While Firebase is not ready, the segment waits this long between
    // looks, this many times, then is given up.
    static constexpr float SegmentRetrySeconds = 1.0f;
    static constexpr int SegmentRetries = 10;

    FirebaseController();

    void Awake() override;
    void OnDestroy() override;

    // GameManager.Start calls it once: Init.
    void Initialize();
    // Starts the SDK's dependency check unless the device is offline. Only
    // the first call of a run counts: there is no later retry.
    void Init();
    bool IsNetworkConnected();
    void InitializeRemoteConfig();
    // Fetches (always from the server) and, once it completes, applies the
    // values into the game manager's record, passes the segment on and saves
    // the record. A fetch that fails or is cancelled changes nothing.
    void FetchDataAsync();
    // Records `segmentValue` ("unknow" when empty) as the user property
    // AB_SEGMENT, once per value, waiting for Firebase when needed.
    void SetABSegment(const std::string& segmentValue);

    // Every field of `model`, in declaration order, from the active value
    // under its name: a key the server does not define gives the empty value.
    static void ApplyRemoteValues(RemoteConfig& config, RemoteConfigDataModel& model);
    // The low 32 bits of `value`, as a signed number.
    static std::int32_t TruncateTo32Bits(std::int64_t value);
    // The nearest float; beyond the float's range, the infinity of its sign.
    static float NarrowToFloat(double value);

    bool IsIniting() const { return m_isIniting; }
    RemoteConfig::DependencyStatus CheckedStatus() const { return dependencyStatus; }
    const std::string& CurrentSegment() const { return m_currentSegment; }

private:
    void OnDependencyChecked(RemoteConfig::DependencyStatus status);
    void OnFetched(CloudTaskEnd end, const std::string& error);
    Routine IESetABSegment(std::string segmentValue);
    static void SetSegmentProperty(const std::string& segmentValue);

    // Set by the run's first Init, so a second one does nothing.
    bool m_isInit = false;
    bool m_isIniting = false;
    RemoteConfig::DependencyStatus dependencyStatus =
        RemoteConfig::DependencyStatus::UnavailableOther;
    std::string m_currentSegment;
    std::shared_ptr<MainThreadMailbox> m_mailbox;
};

}  // namespace orchard
