/*
 * Runs the service provider inside a headless host, one host for each test, with the test template
 * as its asset root unless a test points elsewhere. Reading a service's Instance() goes through
 * the provider, which holds the services made from that template. The probe service notes its
 * handlers while it wakes, and the tests compare those notes with the handlers' later state. The
 * rest covers scene loads, failed lookups and the entries through which a service reaches its
 * handlers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestServices.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/testing/Host.h"
#include "services/AnalyticsService.h"
#include "services/IAnalyticsHandler.h"
#include "services/ServiceProvider.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ServicesTest::IdleService;
using ServicesTest::ProbeService;
using Tavro::Services::AnalyticsService;
using Tavro::Services::Handler;
using Tavro::Services::IAnalyticsHandler;
using Tavro::Services::ServiceProvider;

// The editor flag decides which handlers count as unfit, so tests that rely on handler counts must
// fix it.
Engine::Testing::HostOptions Options(bool editor, std::string assets = CUBEHOOK_SERVICES_TEST_ASSETS) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::move(assets);
    options.editor = editor;
    return options;
}

// Both lists are in hierarchy order and are compared in order. The first holds handlers still
// active when the probe woke, the second also those that are off, under the names they had by
// then.
struct FilterCase {
    bool editor;
    std::vector<std::string> active;
    std::vector<std::string> all;

    // GoogleTest finds this by argument lookup and prints the word in failure messages in place of
    // the raw bytes of the struct.
    friend void PrintTo(const FilterCase& c, std::ostream* out) { *out << (c.editor ? "editor" : "device"); }
};

class HandlerFilterTest : public ::testing::TestWithParam<FilterCase> {};

// The services must wake with the unfit handlers already off, and those keep their suffix afterwards.
TEST_P(HandlerFilterTest, UnfitHandlersAreSwitchedOffBeforeAnyServiceWakes) {
    const FilterCase& c = GetParam();
    Engine::Testing::Host host(Options(c.editor));
    ProbeService* probe = ProbeService::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_THAT(probe->activeHandlersAtAwake, ElementsAreArray(c.active));
    EXPECT_THAT(probe->allHandlersAtAwake, ElementsAreArray(c.all));

    // The argument true includes inactive objects; without it the switched-off handlers would be
    // skipped and the check would prove little.
    for (Handler* handler : probe->gameObject()->GetComponentsInChildren<Handler>(true)) {
        const std::string& name = handler->gameObject()->name;
        const bool disabled = name.ends_with(" DISABLED");
        // DormantRuntime is the one handler that is off without the suffix: on a device it fits
        // and keeps its name, but it was already inactive. In the editor it gets the suffix like
        // RuntimeOnly.
        EXPECT_EQ(handler->gameObject()->activeSelf(), !disabled && name != "DormantRuntime") << name;
    }
}

// The same five handlers appear in both rows. Unset goes with the editor: it stays on there and
// gets the suffix on a device. DormantRuntime is missing from both active lists.
INSTANTIATE_TEST_SUITE_P(
    Environments, HandlerFilterTest,
    ::testing::Values(
        FilterCase{true,
                   {"EditorOnly", "Both", "Unset"},
                   {"EditorOnly", "RuntimeOnly DISABLED", "Both", "Unset", "DormantRuntime DISABLED"}},
        FilterCase{false,
                   {"RuntimeOnly", "Both"},
                   {"EditorOnly DISABLED", "RuntimeOnly", "Both", "Unset DISABLED", "DormantRuntime"}}),
    [](const auto& info) { return info.param.editor ? "Editor" : "Device"; });

// The final count of three is the editor's active set: EditorOnly, Both and Unset. A second wake
// would append the same names again and give six.
TEST(ServiceProviderTest, OneProviderForTheRunKeptAcrossSceneLoads) {
    Engine::Testing::Host host(Options(true));
    ServiceProvider::LoadServices();
    ServiceProvider* provider = ServiceProvider::Instance();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(ServiceProvider::Instance(), provider);
    ProbeService* probe = ProbeService::Instance();
    // The static accessor and the provider's own lookup must lead to the same object.
    EXPECT_EQ(probe, provider->GetService<ProbeService>());

    ASSERT_TRUE(host.LoadScene("Empty"));
    host.Step();
    EXPECT_EQ(ServiceProvider::Instance(), provider);
    EXPECT_EQ(ProbeService::Instance(), probe);
    // Counting the instances catches a duplicate that the pointer comparisons above would miss.
    EXPECT_EQ(Engine::FindAll<ServiceProvider>().size(), 1u);
    // The copy woke once: a second wake would have recorded the handlers twice.
    EXPECT_EQ(probe->activeHandlersAtAwake.size(), 3u);
}

TEST(ServiceProviderTest, WithoutATemplateEveryReadLogsAndFindsNothing) {
    // An asset root without the template, so there is nothing to build a provider from.
    Engine::Testing::Host host(Options(true, std::string(CUBEHOOK_SERVICES_TEST_ASSETS) + "/none"));
    EXPECT_EQ(ServiceProvider::Instance(), nullptr);
    EXPECT_EQ(AnalyticsService::Instance(), nullptr);
    const auto errors = host.LogLinesContaining("Please create a service provider prefab under Resources folder "
                                                "Resources/ServiceProvider.prefab",
                                                Engine::LogType::Error);
    // One line from each of the two reads above: the service read passes through the provider and
    // fails there too, so the failure is reported again and not remembered.
    EXPECT_EQ(errors.size(), 2u);
}

// A service the template does not hold, so its first lookup is bound to miss.
class LateService : public Tavro::Services::Service<LateService> {};

TEST(ServiceProviderTest, AMissedLookupIsNotCachedAndTheNextOneLooksAgain) {
    Engine::Testing::Host host(Options(true));
    EXPECT_EQ(LateService::Instance(), nullptr);
    // Added to the provider's own object while the test runs, after the miss above.
    auto* late = ServiceProvider::Instance()->gameObject()->AddComponent<LateService>();
    EXPECT_EQ(LateService::Instance(), late);
}

TEST(ServiceProviderTest, HandlerEntriesAreEmptyWhereTheHandlerIsNotOfTheInterface) {
    Engine::Testing::Host host(Options(true));
    AnalyticsService* analytics = AnalyticsService::Instance();
    ASSERT_NE(analytics, nullptr);

    std::vector<std::string> names;
    std::vector<bool> isAnalytics;
    // Asking for an interface does not filter the list. An entry is yielded for each handler:
    // Get() is null where the handler lacks the interface, while GetHandler() still returns it.
    for (const auto& entry : analytics->GetHandlers<IAnalyticsHandler>()) {
        names.push_back(entry.GetHandler()->gameObject()->name);
        isAnalytics.push_back(entry.Get() != nullptr);
    }
    EXPECT_THAT(names, ElementsAre("AdsBackEnd", "Throwing", "Quarn", "Recording"));
    EXPECT_THAT(isAnalytics, ElementsAre(false, true, true, true));

    // Only the first entry counts, even though later handlers are analytics back ends.
    EXPECT_EQ(analytics->GetHandler<IAnalyticsHandler>().Get(), nullptr);
    EXPECT_EQ(analytics->GetHandler<Handler>().GetHandler()->gameObject()->name, "AdsBackEnd");
    // A service without handlers throws, unlike the case above, where a first entry exists but is
    // of another kind and reads as null.
    EXPECT_THROW((void)IdleService::Instance()->GetHandler<Handler>(), std::out_of_range);
}

TEST(ServiceProviderTest, AnEntryOfADestroyedHandlerReadsEmpty) {
    Engine::Testing::Host host(Options(true));
    AnalyticsService* analytics = AnalyticsService::Instance();
    // Guards the index 3 used below, which is the last of the four handlers.
    ASSERT_EQ(analytics->handlers.size(), 4u);
    // Destroys at once, not at the end of the frame. The entry stays in the list, and both of its
    // accessors must notice that the target is gone.
    Engine::DestroyNow(analytics->handlers[3].GetHandler()->gameObject());
    EXPECT_EQ(analytics->handlers[3].Get(), nullptr);
    EXPECT_EQ(analytics->handlers[3].GetHandler(), nullptr);
}

}  // namespace
