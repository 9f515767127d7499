/*
 * Buys products through the service against a simulated store and checks who hears of the result,
 * and in which order. MakeIap builds the service with a log listener, and the next host step
 * initialises it, so a test that skips the step gets the not initialised path. Service, listener
 * and the caller's callbacks all write to the host's log, and Story filters it into one ordered
 * list to compare. CapturingStore sits between the service and the simulated store where a test
 * has to see the registration or break the start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/services/SimulatedStore.h"
#include "engine/testing/Host.h"
#include "services/IAPService.h"
#include "services/PurchaseLogHandler.h"

namespace {

namespace P = Engine::Purchasing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Tavro::Services::IAPService;
using Tavro::Services::ProductId;
using Tavro::Services::PurchaseFailArgs;

// By default a device over the test assets, where an answer that is not held arrives before
// BuyProduct returns. With editor set, most purchases start later and the host has to be stepped.
Engine::Testing::HostOptions Options(bool editor = false, const char* assets = CUBEHOOK_SERVICES_TEST_ASSETS) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = assets;
    options.editor = editor;
    return options;
}

// An active "IAPService" object with a PurchaseLogHandler under it; it initialises in the next frame.
IAPService* MakeIap() {
    Engine::GameObject* root = Engine::GameObject::Create("IAPService");
    // Switched off while it is put together, so that the service wakes with its product lists and
    // its child listener already in place.
    root->SetActive(false);
    auto* iap = root->AddComponent<IAPService>();
    // An entry is the product's id, its Android store id and its Apple store id. The tests buy by
    // the first, such as "gems".
    iap->consumableProducts = {{"gems", "gems.android", "gems.ios"}, {"coins", "coins.android", "coins.ios"}};
    iap->nonConsumableProducts = {{"noads", "noads.android", "noads.ios"}};
    Engine::GameObject* child = Engine::GameObject::Create("PurchaseLogHandler");
    child->transform()->SetParent(root->transform());
    child->AddComponent<Tavro::Services::PurchaseLogHandler>();
    root->SetActive(true);
    return iap;
}

// The purchase story as the log tells it: the service's, the listener's and the test caller's lines in order.
std::vector<std::string> Story(const Engine::Testing::Host& host) {
    // Info and error lines are mixed here in the order they were logged, which LogLinesContaining
    // cannot show because it takes one log type. The story begins at the last ClearLog.
    std::vector<std::string> story;
    for (const Engine::Testing::LogLine& line : host.LogLines())
        if (line.message.starts_with("[IAPService]") || line.message.starts_with("[PurchaseLogHandler]") ||
            line.message.starts_with("[Caller]"))
            story.push_back(line.message);
    return story;
}

// Logs instead of setting a flag, so that the caller's place among the listener's lines can be
// checked.
IAPService::PurchaseSuccessDelegate CallerSuccess() {
    return [](const P::PurchaseEventArgs& purchase) {
        Engine::Log::Info("[Caller] success " + purchase.purchasedProduct.definition.id);
    };
}

// The optional is captured by reference and must outlive the purchase. Left empty, it shows that
// the fail callback never ran.
IAPService::PurchaseFailDelegate CallerFail(std::optional<PurchaseFailArgs>& into) {
    return [&into](const PurchaseFailArgs& args) {
        Engine::Log::Info("[Caller] fail " + args.product.definition.id);
        into = args;
    };
}

// Forwards to the simulated store and keeps what the service registered; can fail the initialisation with a
// nested exception.
class CapturingStore final : public P::IPurchasingBackend {
public:
    // What the last Initialize call was given, in the order the service added it. It stays empty
    // if the services start fails first.
    std::vector<P::ConfigurationBuilder::Entry> registered;
    bool throwNested = false;

    P::ServicesInitialization InitializeServices(const std::string& environmentName) override {
        if (throwNested) {
            // throw_with_nested attaches the exception being handled at that moment, so it has to
            // be called inside the catch block. The result is "services start failed" with
            // "keychain locked" inside it; thrown outside the block, it would have no inner
            // exception.
            try {
                throw std::runtime_error("keychain locked");
            } catch (...) {
                std::throw_with_nested(std::runtime_error("services start failed"));
            }
        }
        return P::Simulated().InitializeServices(environmentName);
    }
    void Initialize(P::IStoreListener& listener, const P::ConfigurationBuilder& configuration) override {
        // Copied before the call is passed on, so the list is already filled if the store answers
        // from within Initialize.
        registered = configuration.Products();
        P::Simulated().Initialize(listener, configuration);
    }
    // The listener was handed to the simulated store, so its removal has to reach that same store.
    void Detach(P::IStoreListener& listener) override { P::Simulated().Detach(listener); }
};

// -- Initialisation --------------------------------------------------------------------------------------------

TEST(IAPServiceTest, InitialisationRegistersConsumablesFirstWithTheirStoreIds) {
    CapturingStore store;  // outlives the host, which detaches the service through it
    Engine::Testing::Host host(Options());
    // Has to be set before the step, because that is when the service first calls its back end.
    P::Purchasing::SetBackend(&store);
    IAPService* iap = MakeIap();
    // Activating the object is not enough; the service becomes ready only in the next frame.
    EXPECT_FALSE(iap->IsInitialized());
    host.Step(1);

    EXPECT_TRUE(iap->IsInitialized());
    EXPECT_EQ(P::Simulated().Environment(), "production");
    ASSERT_EQ(store.registered.size(), 3u);
    // Consumables in list order, then non-consumables. The size was asserted above, so the
    // indexing below stays in range.
    const std::vector<std::pair<std::string, P::ProductType>> expected{
        {"gems", P::ProductType::Consumable}, {"coins", P::ProductType::Consumable},
        {"noads", P::ProductType::NonConsumable}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(store.registered[i].id, expected[i].first);
        EXPECT_EQ(store.registered[i].type, expected[i].second);
    }
    // Two configured ids become three store ids, because the Apple id is registered for both Apple
    // stores.
    EXPECT_EQ(store.registered[0].storeIds,
              (P::StoreIds{{"GooglePlay", "gems.android"}, {"MacAppStore", "gems.ios"},
                           {"AppleAppStore", "gems.ios"}}));
    EXPECT_THAT(Story(host), ElementsAre("[IAPService] Initialized"));
}

// One way for the initialisation to fail, with the complete list of [IAPService] lines it must
// leave.
struct InitFailureCase {
    const char* name;
    // Runs after the back end is set and before the service exists, so the failure is waiting when
    // the step comes.
    std::function<void(CapturingStore&)> script;
    std::vector<Engine::Testing::LogLine> lines;
};

class InitFailureTest : public ::testing::TestWithParam<InitFailureCase> {};

TEST_P(InitFailureTest, AFailedInitialisationIsLoggedAndPurchasesTakeTheNotInitialisedPath) {
    const InitFailureCase& c = GetParam();
    CapturingStore store;
    Engine::Testing::Host host(Options());
    P::Purchasing::SetBackend(&store);
    c.script(store);
    IAPService* iap = MakeIap();
    host.Step(1);

    // Both sides are reduced to type and text and compared as whole lists, so an additional line,
    // a changed order or a different log type fails the test too.
    std::vector<std::pair<Engine::LogType, std::string>> logged;
    for (const auto& line : host.LogLines())
        if (line.message.starts_with("[IAPService]")) logged.emplace_back(line.type, line.message);
    std::vector<std::pair<Engine::LogType, std::string>> expected;
    for (const auto& line : c.lines) expected.emplace_back(line.type, line.message);
    EXPECT_EQ(logged, expected);
    EXPECT_FALSE(iap->IsInitialized());

    // Drops the initialisation errors, which would otherwise be found by the check below.
    host.ClearLog();
    // Both callbacks are null, so the failure path has to work for a caller that wants no answer.
    iap->BuyProduct("gems", nullptr, nullptr);
    EXPECT_THAT(host.LogLinesContaining("[IAPService]", Engine::LogType::Error),
                ElementsAre("[IAPService] IAPService not initialized"));
}

// The first three cases fail in the services start and log errors, with a second line only when
// there is an inner failure, whether it was scripted or comes from a nested exception. The last
// two are refusals by the store and log a single info line, to which a message is added after a
// comma: "NoProductsAvailable, empty catalogue".
INSTANTIATE_TEST_SUITE_P(
    Failures, InitFailureTest,
    ::testing::Values(
        InitFailureCase{"ServicesWithInnerFailure",
                        [](CapturingStore&) { P::Simulated().SetServicesInitializationError("no network", "dns"); },
                        {{Engine::LogType::Error,
                          "[IAPService] Orvex Services initialization failed! Error: no network"},
                         {Engine::LogType::Error,
                          "[IAPService] Orvex Services initialization failed! InnerException Error: dns"}}},
        InitFailureCase{"ServicesWithoutInnerFailure",
                        [](CapturingStore&) { P::Simulated().SetServicesInitializationError("no network"); },
                        {{Engine::LogType::Error,
                          "[IAPService] Orvex Services initialization failed! Error: no network"}}},
        InitFailureCase{"NestedException", [](CapturingStore& store) { store.throwNested = true; },
                        {{Engine::LogType::Error,
                          "[IAPService] Orvex Services initialization failed! Error: services start failed"},
                         {Engine::LogType::Error,
                          "[IAPService] Orvex Services initialization failed! InnerException Error: keychain locked"}}},
        InitFailureCase{"StoreRefusesWithReason",
                        [](CapturingStore&) { P::Simulated().SetInitializationFailure(
                                                  P::InitializationFailureReason::AppNotKnown); },
                        {{Engine::LogType::Info, "[IAPService] Initialization failed: AppNotKnown"}}},
        InitFailureCase{"StoreRefusesWithMessage",
                        [](CapturingStore&) {
                            P::Simulated().SetInitializationFailure(
                                P::InitializationFailureReason::NoProductsAvailable, "empty catalogue");
                        },
                        {{Engine::LogType::Info,
                          "[IAPService] Initialization failed: NoProductsAvailable, empty catalogue"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// -- Purchases -------------------------------------------------------------------------------------------------

TEST(IAPServiceTest, BeforeInitialisationThePurchaseFailsWithTheStandAloneProduct) {
    Engine::Testing::Host host(Options());
    IAPService* iap = MakeIap();
    std::optional<PurchaseFailArgs> failed;
    bool succeeded = false;
    // No step has run, so the service is not initialised, and the failure is delivered before this
    // call returns.
    iap->BuyProduct("gems", [&](const P::PurchaseEventArgs&) { succeeded = true; }, CallerFail(failed));

    // The listener is told of the start and the end but gets no OnPurchaseFailed on this path, so
    // the caller alone receives the failure.
    EXPECT_THAT(Story(host), ElementsAre("[IAPService] Buy Product gems", "[IAPService] IAPService not initialized",
                                         "[PurchaseLogHandler] OnPurchaseStarted",
                                         "[PurchaseLogHandler] OnPurchaseEnded", "[Caller] fail gems_iap_not_loaded"));
    EXPECT_THAT(host.LogLinesContaining("not initialized", Engine::LogType::Error),
                ElementsAre("[IAPService] IAPService not initialized"));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(iap->ProcessingPurchase());
    ASSERT_TRUE(failed);
    // With no store catalogue loaded, the product in the arguments is made up: a consumable with a
    // zero price in USD, whose id is the requested one with "_iap_not_loaded" added.
    EXPECT_EQ(failed->product.definition.type, P::ProductType::Consumable);
    EXPECT_EQ(failed->product.metadata.localizedPriceString, "0");
    EXPECT_EQ(failed->product.metadata.localizedTitle, "_iap_not_loaded");
    EXPECT_EQ(failed->product.metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(failed->product.metadata.localizedPrice, Engine::Decimal{});
    EXPECT_EQ(failed->failureReason, P::PurchaseFailureReason::PurchasingUnavailable);
    ASSERT_TRUE(failed->failureDescription);
    // The description keeps the id that was asked for, "gems", while the product itself is named
    // "gems_iap_not_loaded".
    EXPECT_EQ(failed->failureDescription->productId, "gems");
    EXPECT_EQ(failed->failureDescription->message, "IAPService not loaded");
    // The purchase is turned away before the store is called at all.
    EXPECT_THAT(P::Simulated().Calls(), IsEmpty());
}

TEST(IAPServiceTest, ASuccessReachesTheCallerBeforeTheListenersAndIsAnsweredComplete) {
    Engine::Testing::Host host(Options());
    IAPService* iap = MakeIap();
    host.Step(1);
    // Removes the "Initialized" line, so the story starts with the purchase.
    host.ClearLog();
    std::optional<PurchaseFailArgs> failed;
    iap->BuyProduct("gems", CallerSuccess(), CallerFail(failed));

    // The end is announced before the result. The caller then hears of the success first and the
    // listener after it.
    EXPECT_THAT(Story(host), ElementsAre("[IAPService] Buy Product gems", "[PurchaseLogHandler] OnPurchaseStarted",
                                         "[PurchaseLogHandler] OnPurchaseEnded", "[Caller] success gems",
                                         "[PurchaseLogHandler] OnProductPurchased: gems"));
    EXPECT_FALSE(failed);
    EXPECT_FALSE(iap->ProcessingPurchase());
    // A purchase not answered as complete would still be in this list.
    EXPECT_THAT(P::Simulated().PendingPurchases(), IsEmpty());
}

// One failing purchase: what the store is told to answer, what the caller's arguments must hold
// and the exact line the listener must log.
struct FailureCase {
    const char* name;
    const char* productId;
    // Empty when the failure needs no script, as with "ruby", which is not among the registered
    // products.
    std::optional<P::PurchaseOutcome> outcome;
    P::PurchaseFailureReason reason;
    // Empty means that the arguments must carry no failure description.
    std::optional<std::string> description;
    const char* listenerLine;
};

class PurchaseFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PurchaseFailureTest, AFailureEndsThePurchaseAndReachesCallerThenListeners) {
    const FailureCase& c = GetParam();
    Engine::Testing::Host host(Options());
    IAPService* iap = MakeIap();
    host.Step(1);
    // Queued ahead of the purchase, because the store answers while BuyProduct is still running.
    if (c.outcome) P::Simulated().QueuePurchaseOutcome(*c.outcome);
    host.ClearLog();
    std::optional<PurchaseFailArgs> failed;
    iap->BuyProduct(c.productId, CallerSuccess(), CallerFail(failed));

    // Made a string so that the literals below can be joined to it with +.
    const std::string id = c.productId;
    // Once the service is initialised, a failure reaches the listener as well, after the caller.
    // On the not initialised path the story ends with the caller.
    EXPECT_THAT(Story(host), ElementsAre("[IAPService] Buy Product " + id, "[PurchaseLogHandler] OnPurchaseStarted",
                                         "[PurchaseLogHandler] OnPurchaseEnded", "[Caller] fail " + id,
                                         std::string(c.listenerLine)));
    EXPECT_THAT(host.LogLinesContaining("[PurchaseLogHandler] OnPurchaseFailed", Engine::LogType::Error),
                ElementsAre(c.listenerLine));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->failureReason, c.reason);
    // Folds a missing description and a present one into a single optional, so one comparison
    // covers both kinds of case.
    EXPECT_EQ(failed->failureDescription ? std::optional(failed->failureDescription->message) : std::nullopt,
              c.description);
    EXPECT_FALSE(iap->ProcessingPurchase());
}

// In the first case the reason reaches the caller and ends the listener's line: "gems -
// UserCancelled". In the second, PaymentDeclined is queued with a text, the arguments carry
// Unknown, and the text takes the reason's place: "gems - card declined".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PurchaseFailureTest,
    ::testing::Values(
        FailureCase{"WithReason", "gems", P::PurchaseOutcome::Fail(P::PurchaseFailureReason::UserCancelled),
                    P::PurchaseFailureReason::UserCancelled, std::nullopt,
                    "[PurchaseLogHandler] OnPurchaseFailed: gems - UserCancelled"},
        FailureCase{"WithDescription", "gems",
                    P::PurchaseOutcome::FailWithDescription(P::PurchaseFailureReason::PaymentDeclined,
                                                            "card declined"),
                    P::PurchaseFailureReason::Unknown, "card declined",
                    "[PurchaseLogHandler] OnPurchaseFailed: gems - card declined"},
        FailureCase{"UnknownProduct", "ruby", std::nullopt, P::PurchaseFailureReason::ProductUnavailable,
                    std::nullopt, "[PurchaseLogHandler] OnPurchaseFailed: ruby - ProductUnavailable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IAPServiceTest, APurchaseAskedForWhileAnotherRunsIsRefusedToItsCallerOnly) {
    Engine::Testing::Host host(Options());
    IAPService* iap = MakeIap();
    host.Step(1);
    // Keeps the gems purchase open after BuyProduct returns. Without it the answer would arrive
    // inside the call and the coins purchase would find nothing running.
    P::Simulated().SetHoldAnswers(true);
    int gemsSucceeded = 0;
    std::optional<PurchaseFailArgs> gemsFailed;
    iap->BuyProduct("gems", [&](const P::PurchaseEventArgs&) { ++gemsSucceeded; }, CallerFail(gemsFailed));
    // Also drops the start of the gems purchase, which is why the story at the end holds an
    // OnPurchaseEnded without an OnPurchaseStarted.
    host.ClearLog();

    std::optional<PurchaseFailArgs> coinsFailed;
    bool coinsSucceeded = false;
    iap->BuyProduct("coins", [&](const P::PurchaseEventArgs&) { coinsSucceeded = true; }, CallerFail(coinsFailed));
    // The refusal comes before BuyProduct returns, with the same made-up product id as before
    // initialisation but the reason ExistingPurchasePending.
    ASSERT_TRUE(coinsFailed);
    EXPECT_EQ(coinsFailed->product.definition.id, "coins_iap_not_loaded");
    EXPECT_EQ(coinsFailed->failureReason, P::PurchaseFailureReason::ExistingPurchasePending);
    ASSERT_TRUE(coinsFailed->failureDescription);
    EXPECT_EQ(coinsFailed->failureDescription->message, "purchase in progress");
    EXPECT_THAT(host.LogLinesContaining("[IAPService]", Engine::LogType::Error), ElementsAre(HasSubstr("coins")));
    // Refusing coins must not clear the state of the gems purchase, which is still waiting for its
    // answer.
    EXPECT_TRUE(iap->ProcessingPurchase());

    // A purchase of another product delivered meanwhile reaches the listeners only.
    P::Simulated().SetHoldAnswers(false);
    // Holding is switched off first so that this delivery goes through at once. The gems answer
    // held earlier keeps waiting until DeliverHeldAnswers.
    P::Simulated().DeliverPurchase("coins");
    EXPECT_TRUE(iap->ProcessingPurchase());
    EXPECT_EQ(gemsSucceeded, 0);

    // This answer is for the product being bought, so it ends the purchase and reaches the gems
    // caller exactly once.
    P::Simulated().DeliverHeldAnswers();
    EXPECT_EQ(gemsSucceeded, 1);
    EXPECT_FALSE(gemsFailed);
    EXPECT_FALSE(coinsSucceeded);
    EXPECT_FALSE(iap->ProcessingPurchase());
    // The refused purchase raises neither a start nor an end. The single end belongs to gems and
    // comes only after the coins delivery, which shows that the delivery did not close the running
    // purchase.
    EXPECT_THAT(Story(host), ElementsAre("[IAPService] Buy Product coins", HasSubstr("coins refused"),
                                         "[Caller] fail coins_iap_not_loaded",
                                         "[PurchaseLogHandler] OnProductPurchased: coins",
                                         "[PurchaseLogHandler] OnPurchaseEnded",
                                         "[PurchaseLogHandler] OnProductPurchased: gems"));
}

TEST(IAPServiceTest, AStoreDeliveryWithoutARunningPurchaseReachesTheListenersAndIsComplete) {
    Engine::Testing::Host host(Options());
    MakeIap();
    host.Step(1);
    host.ClearLog();
    // Nobody called BuyProduct, so there is no start, no end and no caller to answer. The listener
    // hears of the product, and the store still gets its complete answer.
    P::Simulated().DeliverPurchase("noads");
    EXPECT_THAT(Story(host), ElementsAre("[PurchaseLogHandler] OnProductPurchased: noads"));
    EXPECT_THAT(P::Simulated().PendingPurchases(), IsEmpty());
}

TEST(IAPServiceTest, InTheEditorMostPurchasesStartAFrameOrASecondLater) {
    Engine::Testing::Host host(Options(true));
    IAPService* iap = MakeIap();
    host.Step(1);
    // Frames in one simulated second, rounded down: a dt of 0.25 gives 4. The wait below allows
    // one more, 5 in that case, to cover the rounding and the frame in which the purchase starts.
    const int framesPerSecond = static_cast<int>(1.0f / host.Options().dt);
    int done = 0;
    int atOnce = 0;
    int later = 0;
    // The purchases run one after another, as a second one would be refused while the first is
    // open.
    for (int buy = 1; buy <= 16; ++buy) {
        iap->BuyProduct("gems", [&](const P::PurchaseEventArgs&) { ++done; }, nullptr);
        // done counts successes over the whole loop, so it equals buy only when the current
        // purchase has finished. If the third succeeds inside the call, done is 3 and no step is
        // needed.
        if (done == buy) {
            ++atOnce;
            continue;
        }
        ++later;
        EXPECT_TRUE(host.StepUntil([&] { return done == buy; }, framesPerSecond + 1)) << "buy " << buy;
    }
    // Checks proportions and not a fixed sequence: 4 at once and 12 later would pass, 8 and 8
    // would not. At least one of the 16 has to start at once.
    EXPECT_GT(atOnce, 0);
    EXPECT_GT(later, atOnce);
}

// -- Prices and restore ----------------------------------------------------------------------------------------

// A locale whose decimal point is a comma, as on many players' devices.
struct CommaDecimalPoint : std::numpunct<char> {
    // A stream that uses this facet writes 0.99 as "0,99".
    char do_decimal_point() const override { return ','; }
};

TEST(IAPServiceTest, PricesAreEmptyUntilInitialisedAndIgnoreTheLocale) {
    Engine::Testing::Host host(Options());
    IAPService* iap = MakeIap();
    // Asking too early gives an empty text, not an error, and so does an unknown product such as
    // "ruby" further down.
    EXPECT_EQ(iap->GetProductPrice("gems"), "");
    EXPECT_EQ(iap->GetProductPriceWithSymbol("gems"), "");
    // The localised text and the decimal are set apart on purpose of the check: GetProductPrice
    // joins the currency code and the decimal into "EUR 1.50", while GetProductPriceWithSymbol
    // returns "1,50 €" as the store wrote it.
    P::Simulated().SetProductMetadata("noads", {"1,50 €", "No ads", "", "EUR", Engine::Decimal::Parse("1.50")});
    host.Step(1);

    // std::locale takes ownership of the facet.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint));
    // The comma locale is in force for these two calls. A price formatted through the global
    // locale would come out as "USD 0,99".
    EXPECT_EQ(iap->GetProductPrice("gems"), "USD 0.99");
    EXPECT_EQ(iap->GetProductPrice("noads"), "EUR 1.50");
    // The global locale belongs to the whole process, so it is put back before later tests can
    // format with it. The EXPECT checks above do not return early, so a mismatch cannot skip this
    // line.
    std::locale::global(previous);
    EXPECT_EQ(iap->GetProductPriceWithSymbol("gems"), "$0.99");
    EXPECT_EQ(iap->GetProductPriceWithSymbol("noads"), "1,50 €");
    EXPECT_EQ(iap->GetProductPrice("ruby"), "");
    EXPECT_EQ(iap->GetProductPriceWithSymbol("ruby"), "");
}

TEST(IAPServiceTest, RestoringOffAnIPhoneOnlyLogs) {
    Engine::Testing::Host host(Options());
    IAPService* iap = MakeIap();
    host.Step(1);
    host.ClearLog();
    iap->RestorePurchases();
    EXPECT_THAT(Story(host), ElementsAre("[IAPService] Restore Purchase"));
    // The log line alone would not show that the request stopped at the service; the store's call
    // list does.
    EXPECT_THAT(P::Simulated().Calls(), ::testing::Not(::testing::Contains("restore")));
}

TEST(PurchaseLogHandlerTest, RestoreAnswersAreLoggedWithTrueOrFalse) {
    Engine::Testing::Host host(Options());
    // The handler is used without a service, its method called directly, because restoring off an
    // iPhone produces no answer to log.
    auto* handler = Engine::GameObject::Create("Log")->AddComponent<Tavro::Services::PurchaseLogHandler>();
    handler->OnRestorePurchase(true, "");
    handler->OnRestorePurchase(false, "no network");
    // The separator stays even when the message is empty, so the first line ends in "True - ".
    EXPECT_THAT(host.LogLinesContaining("[PurchaseLogHandler]", Engine::LogType::Info),
                ElementsAre("[PurchaseLogHandler] OnRestorePurchase: True - ",
                            "[PurchaseLogHandler] OnRestorePurchase: False - no network"));
}

TEST(AuthoredPurchaseTemplateTest, ThePurchaseServiceInitialisesWithItsLogListenerEverywhere) {
    for (bool editor : {false, true}) {
        // Local to the loop body, so the first host is gone before the second starts and
        // Instance() below belongs to the current one.
        Engine::Testing::Host host(Options(editor, CUBEHOOK_ASSETS_DIR));
        IAPService* iap = IAPService::Instance();
        ASSERT_NE(iap, nullptr);
        // The count is asserted first because the next line reads element 0, where the cast gives
        // null for a handler of another class.
        ASSERT_EQ(iap->purchaseHandlers.size(), 1u);
        EXPECT_NE(dynamic_cast<Tavro::Services::PurchaseLogHandler*>(iap->purchaseHandlers[0].Get()), nullptr);
        // The authored service also needs this one frame, in the editor as on a device.
        host.Step(1);
        EXPECT_TRUE(iap->IsInitialized());
    }
}

}  // namespace
