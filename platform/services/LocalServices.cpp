/*
 * Builds the local social network and cloud over one shared database and one shared worker, and
 * hands them out through a single owning object. Opening prepares the folder, then the database,
 * and only then creates the services, so a failure on the way returns null with the reason in the
 * error text.
 */
#include "platform/services/LocalServices.h"

#include <system_error>

#include "platform/engine/Log.h"
#include "platform/services/LocalCloud.h"
#include "platform/services/LocalDatabase.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/LocalWorker.h"

namespace orchard {

namespace {

// The services over one database. Members go in reverse: the worker first
// (it finishes its queue while the network, the cloud and the database its
// jobs use are still there).
class OpenServices final : public LocalServices {
public:
    // Members are built in declaration order, so the worker does not exist yet when the network
    // and the cloud are given it. Their constructors may keep a reference to it but must not post
    // jobs.
    explicit OpenServices(std::unique_ptr<LocalDatabase> database)
        : m_database(std::move(database)),
          m_social(*m_database, m_worker),
          m_cloud(*m_database, m_worker) {
        m_worker.setLatency(kDefaultLatency);
    }

    SocialNetwork& social() override { return m_social; }
    // Sign-in and documents are two interfaces of the same cloud object.
    CloudAuth& auth() override { return m_cloud; }
    CloudDatabase& database() override { return m_cloud; }
    LocalProfileDirectory& directory() override { return *m_database; }
    void setDialogs(LocalSocialDialogs dialogs) override {
        m_social.setDialogs(std::move(dialogs));
    }
    void setSaveSettings(const SaveSettings& settings) override {
        m_social.setSaveSettings(settings);
    }
    void setLatency(double seconds) override { m_worker.setLatency(seconds); }
    void WaitIdle() override { m_worker.WaitIdle(); }

private:
    std::unique_ptr<LocalDatabase> m_database;
    LocalSocialNetwork m_social;
    LocalCloud m_cloud;
    LocalWorker m_worker;
};

}  // namespace

std::unique_ptr<LocalServices> LocalServices::Open(const std::filesystem::path& directory,
                                                   std::string& error) {
    std::filesystem::path file;
    // An empty directory leaves the file path empty, which makes the database live in memory.
    if (!directory.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        // The outcome of creating the folder is not tested; what counts is whether a directory is
        // there now.
        if (!std::filesystem::is_directory(directory, ec)) {
            error = "the services folder " + Quoted(directory.string()) + " cannot be used" +
                    (ec ? ": " + ec.message() : std::string());
            return nullptr;
        }
        file = directory / kFileName;
    }
    std::unique_ptr<LocalDatabase> database = LocalDatabase::Open(file, error);
    if (!database) {
        Log::Error("[LOCAL SERVICES] " + error);
        return nullptr;
    }
    Log::Info(directory.empty() ? "[LOCAL SERVICES] kept in memory for this run"
                                : "[LOCAL SERVICES] opened " + Quoted(file.string()));
    return std::make_unique<OpenServices>(std::move(database));
}

}  // namespace orchard
