/*
 * Builds and checks the text around web requests: escaped values, form bodies, joined addresses
 * and wording fit for a log. authorityOf cuts the part between scheme and path out of an address
 * and hostOf narrows that to the host, which IsSecureAddress compares. Get only fills in a request
 * and leaves the sending to the subclass's Send. Nothing here keeps state, so the calls need no
 * order.
 */
#include "platform/services/HttpClient.h"

#include <array>

namespace orchard {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The host part of "scheme://host[:port]/..." ("[::1]" keeps its brackets).
std::string_view hostOf(std::string_view authority) {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (authority.starts_with('[')) {
        // The colons inside an IPv6 address are not the port's: "[::1]:8080" gives "[::1]", while
        // "localhost:8080" is cut at its colon below.
        const auto close = authority.find(']');
        return close == std::string_view::npos ? authority : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

std::string_view authorityOf(std::string_view url, std::string_view scheme) {
    url.remove_prefix(scheme.size());
    return url.substr(0, url.find_first_of("/?#"));
}

}  // namespace

std::future<HttpResponse> HttpClient::Get(const std::string& url, double timeoutSeconds) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request));
}

std::string HttpClient::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that bytes above 0x7F index kHex correctly: the UTF-8 bytes C3 A9 become
        // "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        }
    }
    return escaped;
}

std::string HttpClient::FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) {
            body += '&';
        }
        body += Escape(name) + '=' + Escape(value);
    }
    return body;
}

bool HttpClient::IsSecureAddress(std::string_view url) {
    if (url.starts_with("https://")) {
        return !authorityOf(url, "https://").empty();
    }
    if (!url.starts_with("http://")) {
        return false;
    }
    const std::string_view authority = authorityOf(url, "http://");
    if (authority.find('@') != std::string_view::npos) {
        return false;
    }
    const std::string_view host = hostOf(authority);
    // The whole host must match, so "localhost.example.com" does not pass.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string HttpClient::Origin(std::string_view url) {
    for (const std::string_view scheme : std::array<std::string_view, 2>{"https://", "http://"}) {
        if (url.starts_with(scheme)) {
            std::string_view authority = authorityOf(url, scheme);
            if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
                authority.remove_prefix(at + 1);
            }
            return std::string(scheme) + std::string(authority);
        }
    }
    return "(an address that is not http)";
}

std::string HttpClient::Redact(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) {
        // An empty string is found at every position, so the loop below would not end.
        if (secret.empty()) {
            continue;
        }
        // The search resumes after the three stars just written, so a secret of "*" does not match
        // its own replacement.
        for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
            text.replace(at, secret.size(), "***");
        }
    }
    return text;
}

std::string HttpClient::Join(std::string_view base, std::string_view path) {
    while (base.ends_with('/')) {
        base.remove_suffix(1);
    }
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    return std::string(base) + '/' + std::string(path);
}

}  // namespace orchard
