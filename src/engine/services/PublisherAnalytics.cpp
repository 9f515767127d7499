/*
 * Forwards level and privacy events to a registered analytics back end, or to a built-in recorder
 * when none is registered. The static entry points pick the target through one helper on each
 * call. In the recorder, every event becomes a call record that passes through Record, which logs
 * its description and then stores it. A startup hook drops the registered back end and empties the
 * recorder.
 */
#include "engine/services/PublisherAnalytics.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/StartupHooks.h"

namespace Engine {

namespace {

// Borrowed: replacing or resetting it does not destroy the old back end.
IPublisherAnalytics* gBackend = nullptr;

IPublisherAnalytics& Backend() {
    return gBackend ? *gBackend : static_cast<IPublisherAnalytics&>(PublisherAnalytics::Recorder());
}

}  // namespace

std::string PublisherAnalyticsCall::Describe() const {
    switch (event) {
        case PublisherAnalyticsEvent::LevelStarted: return fmt::format("level started {}", level);
        case PublisherAnalyticsEvent::LevelCompleted: return fmt::format("level completed {}", level);
        case PublisherAnalyticsEvent::LevelFailed: return fmt::format("level failed {}", level);
        // Leaves the switch for the shared return, which also covers a value outside the enum.
        case PublisherAnalyticsEvent::PrivacyView: break;
    }
    return "privacy view";
}

void RecordingPublisherAnalytics::Record(PublisherAnalyticsCall call) {
    // Must come before the move below, which may leave the call's parameters empty. The
    // description omits the parameters, so they are kept in the record but not logged.
    Log::Info("[PublisherAnalytics] " + call.Describe());
    calls_.push_back(std::move(call));
}

void RecordingPublisherAnalytics::LevelStarted(int level, const PublisherParameters& parameters) {
    // The parameters are copied into the record, so the caller's list need not outlive the call.
    Record({PublisherAnalyticsEvent::LevelStarted, level, parameters});
}

void RecordingPublisherAnalytics::LevelCompleted(int level, const PublisherParameters& parameters) {
    Record({PublisherAnalyticsEvent::LevelCompleted, level, parameters});
}

void RecordingPublisherAnalytics::LevelFailed(int level, const PublisherParameters& parameters) {
    Record({PublisherAnalyticsEvent::LevelFailed, level, parameters});
}

void RecordingPublisherAnalytics::ShowPrivacyView() { Record({PublisherAnalyticsEvent::PrivacyView, 0, {}}); }

std::vector<std::string> RecordingPublisherAnalytics::Descriptions() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    // Builds new strings, so the result stays valid after later calls or Clear, unlike the
    // reference from Calls.
    for (const auto& c : calls_) out.push_back(c.Describe());
    return out;
}

void PublisherAnalytics::LevelStarted(int level, const PublisherParameters& parameters) {
    Backend().LevelStarted(level, parameters);
}

void PublisherAnalytics::LevelCompleted(int level, const PublisherParameters& parameters) {
    Backend().LevelCompleted(level, parameters);
}

void PublisherAnalytics::LevelFailed(int level, const PublisherParameters& parameters) {
    Backend().LevelFailed(level, parameters);
}

void PublisherAnalytics::ShowPrivacyView() { Backend().ShowPrivacyView(); }

RecordingPublisherAnalytics& PublisherAnalytics::Recorder() {
    static RecordingPublisherAnalytics recorder;
    return recorder;
}

void PublisherAnalytics::SetBackend(IPublisherAnalytics* backend) noexcept { gBackend = backend; }

void PublisherAnalytics::ResetForTests() {
    // Only the routing and the recorded calls are reset; the recorder object itself stays, so
    // references to it remain valid.
    gBackend = nullptr;
    Recorder().Clear();
}

}  // namespace Engine

// A new player boot (a new test host) starts with a fresh recorder.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, -10000, &Engine::PublisherAnalytics::ResetForTests);
