/*
 * Downloads one JSON template and flattens its parameters, grouped or not, into a single set of
 * named texts. DownloadValues checks the address, waits for the answer and hands the body to
 * ParseTemplate, which runs takeParameters on the top level and then on each group. Values are
 * handed over only when the whole template was readable; the first problem ends the download with
 * an error and no values.
 */
#include "platform/services/RestRemoteConfig.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/ServiceAnswer.h"

namespace orchard {

namespace {

// Adds the defined default values of one "parameters" object.
bool takeParameters(const nlohmann::json& parameters, RemoteConfig::Values& values,
                    std::string& error) {
    if (!parameters.is_object()) {
        error = "\"parameters\" is not an object";
        return false;
    }
    for (const auto& [key, parameter] : parameters.items()) {
        if (!parameter.is_object()) {
            error = "the parameter " + Quoted(key) + " is not an object";
            return false;
        }
        const auto defaultValue = parameter.find("defaultValue");
        // A parameter without a usable server default is skipped, not an error, so its key stays
        // out of `values`. The end() test must come first, before the iterator is read.
        if (defaultValue == parameter.end() || !defaultValue->is_object() ||
            defaultValue->value("useInAppDefault", false)) {
            continue;
        }
        const auto value = defaultValue->find("value");
        if (value == defaultValue->end()) {
            continue;
        }
        // {"value": "5"} is taken, but {"value": 5} fails the whole template, not just this
        // parameter.
        if (!value->is_string()) {
            error = "the default value of " + Quoted(key) + " is not a text";
            return false;
        }
        // Assignment replaces an earlier entry, so a key found both at the top level and in a
        // group keeps the group's value, because groups are read later.
        values[key] = value->get<std::string>();
    }
    return true;
}

}  // namespace

RestRemoteConfig::RestRemoteConfig(Settings settings, HttpClient& http)
    : m_settings(std::move(settings)), m_http(http) {}

void RestRemoteConfig::RunOnServiceThread(std::function<void()> task) {
    m_thread.Post(std::move(task));
}

std::optional<RemoteConfig::Values> RestRemoteConfig::ParseTemplate(const nlohmann::json& body,
                                                                    std::string& error) {
    // Both sections are optional: "{}" gives an empty set of values, which is a success and
    // differs from nullopt.
    if (!body.is_object()) {
        error = "the answer is not a template (a JSON object)";
        return std::nullopt;
    }
    Values values;
    if (const auto parameters = body.find("parameters"); parameters != body.end()) {
        if (!takeParameters(*parameters, values, error)) {
            return std::nullopt;
        }
    }
    if (const auto groups = body.find("parameterGroups"); groups != body.end()) {
        if (!groups->is_object()) {
            error = "\"parameterGroups\" is not an object";
            return std::nullopt;
        }
        for (const auto& [name, group] : groups->items()) {
            // A group that is not an object or has no "parameters" is skipped, while one whose
            // "parameters" is not an object fails the template.
            const auto parameters = group.is_object() ? group.find("parameters") : group.end();
            if (!group.is_object() || parameters == group.end()) {
                continue;
            }
            if (!takeParameters(*parameters, values, error)) {
                // takeParameters knows only the parameter's key, so the group's name is put in
                // front here.
                error = "in the group " + Quoted(name) + ": " + error;
                return std::nullopt;
            }
        }
    }
    return values;
}

RemoteConfig::Download RestRemoteConfig::DownloadValues() {
    Download download;
    const std::string origin = HttpClient::Origin(m_settings.templateUrl);
    // Plain http is accepted here, unlike in RestCloudDatabase. The comparison is case-sensitive,
    // so the scheme must be in lower case.
    if (!m_settings.templateUrl.starts_with("https://") &&
        !m_settings.templateUrl.starts_with("http://")) {
        download.error = "the template's address is not an http or https address";
        return download;
    }
    // get() blocks until the request ends, so this belongs on the service thread.
    const ServiceAnswer answer =
        ServiceAnswer::Read(m_http.Get(m_settings.templateUrl, m_settings.timeoutSeconds).get());
    if (!answer.ok()) {
        // Same reading of the status as in RestCloudDatabase::exchange: 0 is no complete answer,
        // 2xx with an error is a body that is not JSON.
        const char* how = answer.status == 0                            ? " did not answer: "
                          : answer.status >= 200 && answer.status < 300 ? " garbled its answer: "
                                                                        : " refused: ";
        download.error = origin + how + answer.error;
        return download;
    }
    std::string problem;
    std::optional<Values> values = ParseTemplate(answer.body, problem);
    if (!values) {
        download.error = origin + " sent no usable template: " + problem;
        return download;
    }
    // Set only after parsing, so an answer that is JSON but no template does not count as
    // completed.
    download.end = CloudTaskEnd::Completed;
    download.values = std::move(*values);
    return download;
}

}  // namespace orchard
