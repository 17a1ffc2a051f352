#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "meta/scenes/Singleton.h"
#include "platform/engine/DateTime.h"
#include "platform/services/HttpClient.h"

namespace orchard {

class HttpClient;

// The time of a public world-clock service, for features that want a time
// the player cannot set back. The host is a build setting; empty (the
// default), no request is ever made. Until a reply arrives, and after
// every attempt failed, the time runs on from the device's. The lives do
// not use it.
class WorldClock : public Singleton<WorldClock> {
public:
    static constexpr const char* kPath = "/api/json/est/now";
    static constexpr const char* mWorldClockFMT = "yyyy-MM-dd'T'HH:mmzzz";

    // The reply's members.
    struct WorldClockInfo {
        std::string currentDateTime;
        std::string utcOffset;
        std::string dayOfTheWeek;
        std::string timeZoneName;
        std::int64_t currentFileTime = 0;
        std::string ordinalDate;
        std::string serviceResponse;
    };

    // Where to ask (tests point it at their own server). The system's HTTP
    // client when null.
    HttpClient* client = nullptr;

    void Awake() override;
    void Update() override;

    // Fetches the time, with up to mMaxTry retries; nothing without a host.
    void Init();

    DateTime Now() const { return mNow; }
    const std::string& NowToString() const { return mNowToString; }
    const std::string& WorldClockUrl() const { return mWorldClockUrl; }
    const std::optional<WorldClockInfo>& Info() const { return mWorldClockInfo; }
    int Tries() const { return mTry; }
    bool Fetching() const { return mFetching; }

    // The endpoint on `host` ("name[:port]", or a base address with its
    // scheme); empty for an empty host.
    static std::string UrlFor(std::string_view host);
    // The reply's members; nothing when it is not a world-clock reply.
    static std::optional<WorldClockInfo> ParseReply(std::string_view body);
    // "yyyy-MM-ddTHH:mm±hh:mm" as the device's local time; nothing for any
    // other text.
    static std::optional<DateTime> ParseCurrentDateTime(std::string_view text);

private:
    Routine fetch();
    // Takes the time from a reply; false (with the reason in its error)
    // when it is none.
    bool accept(HttpResponse& response);

    // The request in flight; a destroyed clock waits for it (bounded by
    // the timeout) as it goes.
    std::future<HttpResponse> mPending;
    std::string mWorldClockUrl;
    std::optional<WorldClockInfo> mWorldClockInfo;
    DateTime mNow;
    int mMaxTry = 3;
    int mTry = 0;
    std::string mNowToString;
    bool mFetching = false;
};

}  // namespace orchard
