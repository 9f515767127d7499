#pragma once
// The publisher's analytics SDK as the game sees it: level started, completed and failed, and a privacy view.
// The default back end records the calls and logs them.

#include <string>
#include <utility>
#include <vector>

namespace Engine {

enum class PublisherAnalyticsEvent { LevelStarted, LevelCompleted, LevelFailed, PrivacyView };

/// Extra event parameters, in the order given.
using PublisherParameters = std::vector<std::pair<std::string, std::string>>;

struct PublisherAnalyticsCall {
    PublisherAnalyticsEvent event = PublisherAnalyticsEvent::LevelStarted;
    int level = 0;  // 0 for the privacy view
    PublisherParameters parameters;

    /// "level started 3", "level completed 4", "level failed 5" or "privacy view".
    [[nodiscard]] std::string Describe() const;
};

/// An analytics SDK back end. Main thread only.
class IPublisherAnalytics {
public:
    virtual ~IPublisherAnalytics() = default;
    virtual void LevelStarted(int level, const PublisherParameters& parameters) = 0;
    virtual void LevelCompleted(int level, const PublisherParameters& parameters) = 0;
    virtual void LevelFailed(int level, const PublisherParameters& parameters) = 0;
    /// Opens the SDK's privacy and settings view.
    virtual void ShowPrivacyView() = 0;
};

/// The default back end: records every call and logs "[PublisherAnalytics] <description>".
class RecordingPublisherAnalytics final : public IPublisherAnalytics {
public:
    void LevelStarted(int level, const PublisherParameters& parameters) override;
    void LevelCompleted(int level, const PublisherParameters& parameters) override;
    void LevelFailed(int level, const PublisherParameters& parameters) override;
    void ShowPrivacyView() override;

    /// Every call so far, oldest first; valid until the next call or Clear.
    [[nodiscard]] const std::vector<PublisherAnalyticsCall>& Calls() const noexcept { return calls_; }
    /// The calls' descriptions, oldest first.
    [[nodiscard]] std::vector<std::string> Descriptions() const;
    void Clear() noexcept { calls_.clear(); }

private:
    void Record(PublisherAnalyticsCall call);

    std::vector<PublisherAnalyticsCall> calls_;
};

/// The process-wide entry point that game code calls.
class PublisherAnalytics {
public:
    static void LevelStarted(int level, const PublisherParameters& parameters = {});
    static void LevelCompleted(int level, const PublisherParameters& parameters = {});
    static void LevelFailed(int level, const PublisherParameters& parameters = {});
    static void ShowPrivacyView();

    /// The default recorder; lives for the whole run.
    [[nodiscard]] static RecordingPublisherAnalytics& Recorder();
    /// Routes calls to backend (borrowed: it must outlive its use; null returns to the recorder).
    static void SetBackend(IPublisherAnalytics* backend) noexcept;
    static void ResetForTests();
};

}  // namespace Engine
