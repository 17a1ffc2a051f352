/*
 * Serves configuration values from a JSON file that is read again at each download, so edits show
 * up at the next fetch. Tasks run on the worker's thread, whose latency stands for the server's
 * delay. A download checks the file, reads it whole and hands the text to the parser, and a
 * failure at any step becomes an error text in the result.
 */
#include "platform/services/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace orchard {

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file) : m_file(std::move(file)) {
    m_worker.setLatency(kDefaultLatency);
}

void LocalRemoteConfig::RunOnServiceThread(std::function<void()> task) {
    m_worker.Post<bool>(
        [task = std::move(task)] {
            // The job returns a value only because it is posted as a bool job; no completion
            // callback is passed with it.
            task();
            return true;
        },
        nullptr);
}

std::optional<RemoteConfig::Values> LocalRemoteConfig::Parse(const std::string& text,
                                                             std::string& error) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Without the library's "[json.exception...]" prefix.
        const std::string what = e.what();
        // Cuts after the first "] ", or keeps the whole message when there is none.
        const auto close = what.find("] ");
        error = "not JSON: " + (close == std::string::npos ? what : what.substr(close + 2));
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object of key → value";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : json.items()) {
        // A null counts as if the key were not in the file.
        if (value.is_null()) {
            continue;
        }
        const std::optional<std::string> valueText = RemoteConfigValue::TextOf(value);
        if (!valueText) {
            error = Quoted(key) + ": a text, a number, true or false, got " +
                    std::string(value.type_name());
            // One unusable value refuses the whole file, so a caller never gets part of the
            // values.
            return std::nullopt;
        }
        values.emplace(key, *valueText);
    }
    return values;
}

RemoteConfig::Download LocalRemoteConfig::DownloadValues() {
    Download download;
    std::error_code ec;
    if (m_file.empty() || !std::filesystem::exists(m_file, ec)) {
        download.error =
            "no answer: there is no " +
            (m_file.empty() ? std::string("configuration file") : Quoted(m_file.string()));
        return download;
    }
    const std::string where = Quoted(m_file.string()) + ": ";
    const std::uintmax_t size = std::filesystem::file_size(m_file, ec);
    // The error is tested first because the size means nothing when the query failed. The limit is
    // applied before anything is loaded into memory.
    if (ec || size > kMaxFileBytes) {
        download.error = where + (ec ? "cannot be read: " + ec.message()
                                     : "longer than " + std::to_string(kMaxFileBytes) + " bytes");
        return download;
    }
    std::ifstream in(m_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes and is then refused by the
    // parser as not JSON.
    if (!in) {
        download.error = where + "cannot be read";
        return download;
    }
    std::string problem;
    std::optional<Values> values = Parse(text.str(), problem);
    if (!values) {
        download.error = where + problem;
        return download;
    }
    // Reached only after a full parse; the earlier returns leave this field at its default.
    download.end = CloudTaskEnd::Completed;
    download.values = std::move(*values);
    return download;
}

}  // namespace orchard
