/*
 * Keeps a running time that starts from the device clock and can be corrected by the reply of a
 * world-clock service. Awake sets the starting time and the address, Update advances the time each
 * frame, and Init starts the fetch routine, which polls its request and retries on failure. A
 * reply changes the time only after it has passed both parsers. Awake must run before Init, which
 * does nothing while the address is empty.
 */
#include "state/WorldClock.h"

#include <cctype>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/services/HttpClient.h"
#include "state/BuildSettings.h"

namespace orchard {

namespace {

// Two digits at `at`, nothing for anything else.
std::optional<int> twoDigits(std::string_view text, std::size_t at) {
    // The length is tested before any character is read, so callers may pass a position beyond the
    // end. The casts are needed because isdigit is undefined for negative char values.
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
        return std::nullopt;
    }
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

void WorldClock::Awake() {
    mNow = DeviceClock::Now();
    mNowToString = mNow.ToString();
    mWorldClockUrl = UrlFor(BuildSettings::Current().WorldClockHost);
}

void WorldClock::Update() {
    // Unscaled time keeps the clock running at its normal rate when the game is paused or slowed
    // through the time scale.
    mNow = mNow.AddSeconds(Time::unscaledDeltaTime());
    mNowToString = mNow.ToString();
}

std::string WorldClock::UrlFor(std::string_view host) {
    if (host.empty()) {
        return {};
    }
    // kPath begins with a slash, so trailing ones are removed to avoid doubling it.
    while (host.ends_with('/')) {
        host.remove_suffix(1);
    }
    const std::string base = host.find("://") == std::string_view::npos
                                 ? "https://" + std::string(host)
                                 : std::string(host);
    return base + kPath;
}

void WorldClock::Init() {
    // One fetch at a time, because the routine keeps its request and its count in members that a
    // second run would overwrite. Once a fetch has ended, another call starts afresh.
    if (mWorldClockUrl.empty() || mFetching) {
        return;
    }
    mTry = 0;
    StartRoutine(fetch());
}

Routine WorldClock::fetch() {
    mFetching = true;
    HttpClient& http = client ? *client : HttpClient::Default();
    const double timeout = BuildSettings::Current().WorldClockTimeoutSeconds;
    HttpResponse response;
    // The first request is not counted as a retry: with mMaxTry at 3, up to four requests go out
    // before the routine gives up.
    for (;;) {
        mPending = http.Get(mWorldClockUrl, timeout);
        // A wait of zero seconds only asks whether the reply is there, so the game keeps drawing
        // frames meanwhile.
        co_await wait::until([this] {
            return mPending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        response = mPending.get();
        if (accept(response)) {
            break;
        }
        if (mTry >= mMaxTry) {
            Log::Error("[WORLD CLOCK] Error Loading World Clock:" + response.error);
            break;
        }
        ++mTry;
        Log::Error("[WORLD CLOCK] Error Loading World Clock. Retrying connection " +
                   std::to_string(mTry));
    }
    mFetching = false;
}

bool WorldClock::accept(HttpResponse& response) {
    if (!response.ok()) {
        return false;
    }
    auto info = ParseReply(response.body);
    const auto at = info ? ParseCurrentDateTime(info->currentDateTime) : std::nullopt;
    if (!at) {
        // The transfer itself succeeded here, so the reason is filled in for fetch to log if this
        // was the last try.
        response.error = "the answer is not a world-clock reply";
        return false;
    }
    // The reply carries minutes only; the device supplies the second of
    // the minute.
    mNow = at->AddSeconds(DeviceClock::Now().second());
    mNowToString = mNow.ToString();
    // A parsed time implies that the reply was parsed too, so info holds a value at this point.
    mWorldClockInfo = std::move(info);
    return true;
}

std::optional<WorldClock::WorldClockInfo> WorldClock::ParseReply(std::string_view body) {
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) {
        return std::nullopt;
    }
    WorldClockInfo info;
    // A member that is absent or not a string leaves its field empty without failing the reply;
    // only currentDateTime is required.
    const auto text = [&](const char* key, std::string& field) {
        const auto it = reply.find(key);
        if (it != reply.end() && it->is_string()) {
            field = it->get<std::string>();
        }
    };
    text("currentDateTime", info.currentDateTime);
    text("utcOffset", info.utcOffset);
    text("dayOfTheWeek", info.dayOfTheWeek);
    text("timeZoneName", info.timeZoneName);
    text("ordinalDate", info.ordinalDate);
    text("serviceResponse", info.serviceResponse);
    const auto fileTime = reply.find("currentFileTime");
    if (fileTime != reply.end() && fileTime->is_number_integer()) {
        info.currentFileTime = fileTime->get<std::int64_t>();
    }
    if (info.currentDateTime.empty()) {
        return std::nullopt;
    }
    return info;
}

std::optional<DateTime> WorldClock::ParseCurrentDateTime(std::string_view text) {
    // yyyy-MM-ddTHH:mm followed by Z or ±hh:mm.
    if (text.size() < 17 || text[13] != ':' || text[16] == ':') {
        return std::nullopt;
    }
    // The first 16 characters run up to the minutes, and ":00" completes them to a full time. The
    // length test above also guarantees at least one character for the zone.
    const auto civil = DateTime::Parse(std::string(text.substr(0, 16)) + ":00");
    if (!civil) {
        return std::nullopt;
    }
    const std::string_view zone = text.substr(16);
    int offsetSeconds = 0;
    if (zone != "Z") {
        const auto hours = twoDigits(zone, 1);
        const auto minutes = twoDigits(zone, 4);
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || !hours ||
            !minutes || *hours > 14 || *minutes > 59) {
            return std::nullopt;
        }
        // With 12:00 at -05:00 the offset is -18000. On a device at +01:00 the sum below adds 3600
        // + 18000 seconds, six hours, and gives 18:00.
        offsetSeconds = (zone[0] == '-' ? -1 : 1) * (*hours * 3600 + *minutes * 60);
    }
    // The service's wall time, moved to the device's time zone.
    return civil->AddSeconds(DeviceClock::UtcOffsetSeconds() - offsetSeconds);
}

}  // namespace orchard
