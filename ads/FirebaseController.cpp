/*
 * Takes Firebase from a dependency check to a remote configuration applied in the game manager.
 * Init starts the check, a good answer sets SafeUseFirebase and starts the fetch, and a completed
 * fetch is activated, copied into the record and saved. SDK answers arrive on another thread and
 * pass through the mailbox, where the service is looked up again before use. The A/B segment runs
 * beside this chain in its own routine and waits on the same flag.
 */
#include "ads/FirebaseController.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/FirebaseAnalytics.h"
#include "state/GameManager.h"
#include "state/RemoteConfigDataModel.h"

namespace orchard {

std::atomic<bool> FirebaseController::SafeUseFirebase = false;

namespace {

// Words for a task that did not complete; OnFetched rules out Completed before asking, since this
// would call it "failed".
const char* endName(CloudTaskEnd end) {
    return end == CloudTaskEnd::Cancelled ? "was cancelled" : "failed";
}

}  // namespace

FirebaseController::FirebaseController() : m_mailbox(std::make_shared<MainThreadMailbox>()) {}

void FirebaseController::Awake() {
    // The constructor only creates the mailbox, and it is opened here, before Init hands it to the
    // SDK's callbacks.
    m_mailbox->Open();
}

void FirebaseController::OnDestroy() {
    m_mailbox->Close();
    // The service going is the run's end: the next run checks again. A
    // stray copy leaves the flag alone.
    if (Existing() == this) {
        SafeUseFirebase = false;
    }
    Singleton<FirebaseController>::OnDestroy();
}

void FirebaseController::Initialize() {
    Init();
}

void FirebaseController::Init() {
    // Once per run, whatever the first attempt found: no later retry.
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    if (!IsNetworkConnected()) {
        return;
    }
    // True only between starting the check and its answer; an offline start returns above and
    // leaves it false.
    m_isIniting = true;
    // The callback holds the mailbox and not this object, because the answer may come after the
    // service is destroyed. Existing() is asked on the main thread, and a null result drops the
    // answer.
    RemoteConfig::Current().CheckAndFixDependenciesAsync(
        [mailbox = m_mailbox](RemoteConfig::DependencyStatus status) {
            mailbox->Post([status] {
                if (FirebaseController* self = Existing()) {
                    self->OnDependencyChecked(status);
                }
            });
        });
}

bool FirebaseController::IsNetworkConnected() {
    return RemoteConfig::Current().IsNetworkReachable();
}

void FirebaseController::OnDependencyChecked(RemoteConfig::DependencyStatus status) {
    m_isIniting = false;
    dependencyStatus = status;
    if (status != RemoteConfig::DependencyStatus::Available) {
        Log::Warning(std::string("[FIREBASE] The SDK's dependencies are ") +
                     RemoteConfig::DescribeStatus(status) +
                     "; Firebase stays out of use for this run");
        return;
    }
    // Set before the fetch, so a waiting segment can be sent even if the fetch later fails.
    SafeUseFirebase = true;
    InitializeRemoteConfig();
}

void FirebaseController::InitializeRemoteConfig() {
    FetchDataAsync();
}

void FirebaseController::FetchDataAsync() {
    RemoteConfig::Current().FetchAsync(
        0, [mailbox = m_mailbox](CloudTaskEnd end, const std::string& error) {
            // The error text is copied, since the reference belongs to the SDK's callback and the
            // posted work runs later.
            mailbox->Post([end, error] {
                if (FirebaseController* self = Existing()) {
                    self->OnFetched(end, error);
                }
            });
        });
}

void FirebaseController::OnFetched(CloudTaskEnd end, const std::string& error) {
    if (end != CloudTaskEnd::Completed) {
        Log::Warning(std::string("[FIREBASE] The remote configuration fetch ") + endName(end) +
                     (error.empty() ? "" : ": " + error) + "; the configuration in force stays");
        return;
    }
    RemoteConfig& config = RemoteConfig::Current();
    // Activation comes first because the values read below are the active ones. The record must
    // then be filled before the game manager passes it on and saves it.
    config.ActivateFetched();
    GameManager* game = GameManager::Instance();
    if (!game) {
        return;
    }
    ApplyRemoteValues(config, game->mutableRemoteConfigData());
    Log::Info("[FIREBASE] The remote configuration was fetched and applied");
    game->UpdateNewRemoteconfig();
    game->SaveNewRemoteConfig();
}

void FirebaseController::ApplyRemoteValues(RemoteConfig& config, RemoteConfigDataModel& model) {
    // The lambda is compiled once per field type, and the type picks the conversion. A field of a
    // type not listed stops the build instead of being skipped.
    RemoteConfigDataModel::VisitFields(model, [&config](const char* key, auto& field) {
        const RemoteConfigValue value = config.GetValue(key);
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>) {
            field = value.StringValue();
        } else if constexpr (std::is_same_v<Field, bool>) {
            field = value.BooleanValue();
        } else if constexpr (std::is_same_v<Field, int>) {
            field = TruncateTo32Bits(value.LongValue());
        } else {
            static_assert(std::is_same_v<Field, float>, "a field of an unknown type");
            field = NarrowToFloat(value.DoubleValue());
        }
    });
}

std::int32_t FirebaseController::TruncateTo32Bits(std::int64_t value) {
    // Going through unsigned types keeps the low bits without signed overflow: 4294967297 becomes
    // 1, 2147483648 becomes -2147483648, and -1 stays -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

float FirebaseController::NarrowToFloat(double value) {
    // Said outright: a conversion out of the float range is not left to the
    // compiler.
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

void FirebaseController::SetABSegment(const std::string& segmentValue) {
    StartRoutine(IESetABSegment(segmentValue));
}

// The segment is taken by value because the routine outlives the caller's string while it waits.
Routine FirebaseController::IESetABSegment(std::string segmentValue) {
    if (segmentValue.empty()) {
        segmentValue = UnknownSegment;
    }
    if (segmentValue == m_currentSegment) {
        co_return;
    }
    // Stored before any wait, so an older routine still waiting sees that it was replaced. If "a"
    // waits and "b" arrives after 3.5 s, "a" stops at its fourth look.
    m_currentSegment = segmentValue;
    if (SafeUseFirebase) {
        SetSegmentProperty(segmentValue);
        co_return;
    }
    for (int look = 0; look < SegmentRetries; ++look) {
        co_await wait::seconds(SegmentRetrySeconds);
        // A newer segment took over while this one waited: that one is sent.
        if (m_currentSegment != segmentValue) {
            co_return;
        }
        if (SafeUseFirebase) {
            SetSegmentProperty(segmentValue);
            co_return;
        }
    }
    Log::Info("[FIREBASE] Firebase was not ready; the A/B segment \"" + segmentValue +
              "\" was not recorded");
}

// Callers check SafeUseFirebase first; this does not check it again.
void FirebaseController::SetSegmentProperty(const std::string& segmentValue) {
    FirebaseAnalytics::Current().SetUserProperty(AB_SEGMENT, segmentValue);
}

}  // namespace orchard
