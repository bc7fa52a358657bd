/*
 * Exercises the event bus through its static functions: Add appends a handler to an event's list,
 * Invoke calls the list in order with a std::any payload, and Remove takes out a handler equal to
 * the one given. The lists belong to the whole process and the handlers point at the tests'
 * locals, so a test has to remove what it added before those locals die. Calls are recorded as
 * strings, which lets one comparison check order and payload together. The last tests cover event
 * names, the conversion of payloads to JSON and the automation command that lists raised events.
 */
#include "shell/automation/ShellCommands.h"
#include "shell/event/EventMgr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using shell::EventMgr;
using shell::EventNames;

namespace {

// Logs "a:24" for a call with 24 and "a:null" for one without a payload. OnEvent accepts only an
// int or nothing, since any_cast throws on other types.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnEvent(const std::any& data) {
        log->push_back(name + (data.has_value() ? ":" + std::to_string(std::any_cast<int>(data)) : ":null"));
    }
    void Other(const std::any&) { log->push_back(name + ":other"); }
};

using Delegate = EventMgr::MyDelegate;

// Each test uses its own events so that leftovers of one cannot reach another.
class EventBusTest : public ::testing::Test {};

} // namespace

TEST_F(EventBusTest, RaisingWithoutSubscribersDoesNothing) {
    // Holds only while no other test in the process subscribes to PlantSeed.
    EXPECT_EQ(EventMgr::Find(EventNames::PlantSeed), nullptr);
    EventMgr::Invoke(EventNames::PlantSeed, 1);
    EXPECT_EQ(EventMgr::Find(EventNames::PlantSeed), nullptr) << "raising creates no entry";

    std::vector<std::string> log;
    Listener a{&log, "a"};
    EventMgr::Add(EventNames::OpenPlantView, Delegate::Bind<&Listener::OnEvent>(&a));
    // A newly bound delegate is enough to remove the first one, because equality rests on object
    // and method.
    EventMgr::Remove(EventNames::OpenPlantView, Delegate::Bind<&Listener::OnEvent>(&a));
    EventMgr::Invoke(EventNames::OpenPlantView, 1);
    EXPECT_TRUE(log.empty());
    ASSERT_NE(EventMgr::Find(EventNames::OpenPlantView), nullptr) << "the emptied list stays in the map";
    EXPECT_TRUE(EventMgr::Find(EventNames::OpenPlantView)->mHandle()->empty());
}

TEST_F(EventBusTest, OrderDuplicatesAndIdentity) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    const auto aOn = Delegate::Bind<&Listener::OnEvent>(&a);
    EventMgr::Add(EventNames::ChangeLevelLimit, aOn);
    EventMgr::Add(EventNames::ChangeLevelLimit, Delegate::Bind<&Listener::OnEvent>(&b));
    EventMgr::Add(EventNames::ChangeLevelLimit, Delegate::Bind<&Listener::Other>(&a));
    // Adding the same handler again is not filtered out: it gets a second place in the list and a
    // second call.
    EventMgr::Add(EventNames::ChangeLevelLimit, aOn);
    EventMgr::Invoke(EventNames::ChangeLevelLimit, 24);
    EXPECT_EQ(log, (std::vector<std::string>{"a:24", "b:24", "a:other", "a:24"}));

    // Same object, other method, and same method, other object, are different handlers; of the two
    // identical ones, the last occurrence goes.
    log.clear();
    EventMgr::Remove(EventNames::ChangeLevelLimit, Delegate::Bind<&Listener::OnEvent>(&a));
    // b.Other was never added, so this removal matches nothing and leaves the list alone.
    EventMgr::Remove(EventNames::ChangeLevelLimit, Delegate::Bind<&Listener::Other>(&b));
    EventMgr::Invoke(EventNames::ChangeLevelLimit);
    EXPECT_EQ(log, (std::vector<std::string>{"a:null", "b:null", "a:other"}));
    EventMgr::Remove(EventNames::ChangeLevelLimit, Delegate::Bind<&Listener::OnEvent>(&a));
    EventMgr::Remove(EventNames::ChangeLevelLimit, Delegate::Bind<&Listener::OnEvent>(&b));
    EventMgr::Remove(EventNames::ChangeLevelLimit, Delegate::Bind<&Listener::Other>(&a));
    EXPECT_TRUE(EventMgr::Find(EventNames::ChangeLevelLimit)->mHandle()->empty());
}

TEST_F(EventBusTest, ChangesDuringARaiseTakeEffectFromTheNextOne) {
    std::vector<std::string> log;
    Listener late{&log, "late"};
    struct SelfRemover {
        std::vector<std::string>* log;
        Listener* late;
        // Changes the list while Invoke is going through it. Were the live list used, "late:1"
        // would already appear in the first raise.
        void OnEvent(const std::any&) {
            log->push_back("self");
            EventMgr::Remove(EventNames::ChangeToolsState, Delegate::Bind<&SelfRemover::OnEvent>(this));
            EventMgr::Add(EventNames::ChangeToolsState, Delegate::Bind<&Listener::OnEvent>(late));
        }
    } remover{&log, &late};
    EventMgr::Add(EventNames::ChangeToolsState, Delegate::Bind<&SelfRemover::OnEvent>(&remover));
    EventMgr::Invoke(EventNames::ChangeToolsState, 1);
    EXPECT_EQ(log, std::vector<std::string>{"self"});
    EventMgr::Invoke(EventNames::ChangeToolsState, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "late:2"}));
    EventMgr::Remove(EventNames::ChangeToolsState, Delegate::Bind<&Listener::OnEvent>(&late));
}

TEST_F(EventBusTest, AThrowingHandlerStopsTheRestAndReachesTheRaiser) {
    std::vector<std::string> log;
    Listener after{&log, "after"};
    // Kept in a variable because Remove needs an equal delegate, and the same lambda written out
    // again would be a different function.
    const Delegate thrower(&log, nullptr, [](const std::any&) { throw std::runtime_error("handler failed"); });
    EventMgr::Add(EventNames::RefreshMoney, thrower);
    EventMgr::Add(EventNames::RefreshMoney, Delegate::Bind<&Listener::OnEvent>(&after));
    EXPECT_THROW(EventMgr::Invoke(EventNames::RefreshMoney, 5), std::runtime_error);
    // The exception left Invoke before the second handler was reached. The list itself is
    // unharmed, as the raise after the removal shows.
    EXPECT_TRUE(log.empty());
    EventMgr::Remove(EventNames::RefreshMoney, thrower);
    EventMgr::Invoke(EventNames::RefreshMoney, 5);
    EXPECT_EQ(log, std::vector<std::string>{"after:5"});
    EventMgr::Remove(EventNames::RefreshMoney, Delegate::Bind<&Listener::OnEvent>(&after));
}

TEST_F(EventBusTest, ConcurrentAddAndRemoveLoseNothing) {
    // The null log is never used because this event is not raised here. The vector must not grow
    // once the threads run, since its elements' addresses identify the handlers.
    std::vector<Listener> listeners(8, Listener{nullptr, ""});
    std::vector<std::thread> threads;
    for (auto& l : listeners)
        threads.emplace_back([&l] {
            // Each round adds two handlers and removes one, so a thread leaves 200 Other entries
            // and eight threads leave 1600. A lost update would change that total.
            for (int i = 0; i < 200; ++i) {
                EventMgr::Add(EventNames::OnCheckPoint_box, Delegate::Bind<&Listener::OnEvent>(&l));
                EventMgr::Add(EventNames::OnCheckPoint_box, Delegate::Bind<&Listener::Other>(&l));
                EventMgr::Remove(EventNames::OnCheckPoint_box, Delegate::Bind<&Listener::OnEvent>(&l));
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(EventMgr::Find(EventNames::OnCheckPoint_box)->mHandle()->size(), 8u * 200u);
    for (auto& l : listeners)
        for (int i = 0; i < 200; ++i) EventMgr::Remove(EventNames::OnCheckPoint_box, Delegate::Bind<&Listener::Other>(&l));
    EXPECT_TRUE(EventMgr::Find(EventNames::OnCheckPoint_box)->mHandle()->empty());
}

TEST(EventNamesTest, NamesAndPayloads) {
    EXPECT_EQ(shell::EventName(EventNames::Demo), "Demo");
    EXPECT_EQ(shell::EventName(EventNames::WaterOrWromTree), "WaterOrWromTree");
    EXPECT_EQ(shell::EventName(EventNames::OnCheckPointMoneyEvent), "OnCheckPointMoneyEvent");
    // Pins the numeric value, so inserting a name earlier in the enum fails here.
    EXPECT_EQ(static_cast<int>(EventNames::OnCheckPointMoneyEvent), 26);
    EXPECT_EQ(shell::PayloadToJson(std::any{}), nullptr);
    EXPECT_EQ(shell::PayloadToJson(24), 24);
    EXPECT_FLOAT_EQ(shell::PayloadToJson(0.5f).get<float>(), 0.5f);
    EXPECT_EQ(shell::PayloadToJson(std::string("demo")), "demo");
    // A pair becomes a two-element array in the order first, second.
    EXPECT_EQ(shell::PayloadToJson(std::pair<int, int>(3, 2)), engine::OrderedJson::array({3, 2}));
    EXPECT_EQ(shell::PayloadToJson(true), true);
}

#include "engine/automation/Automation.h"

TEST(ShellCommandsTest, EventsCommandReportsRaisesInOrderOnce) {
    shell::RegisterShellCommands();
    engine::Automation::Execute(R"({"cmd":"events"})");  // drop anything earlier tests raised
    EventMgr::Invoke(EventNames::ChangeLevelLimit, 24);
    EventMgr::Invoke(EventNames::CompleteOneTarget, 0.5f);
    EventMgr::Invoke(EventNames::ChangeLevelTarget);
    const auto answer = engine::Automation::Execute(R"({"cmd":"events"})");
    // Comparing the dumped text also fixes the key order. The raises are listed although these
    // tests leave no handler on the three events.
    EXPECT_EQ(answer.dump(),
              R"({"ok":true,"events":[{"name":"ChangeLevelLimit","data":24},{"name":"CompleteOneTarget","data":0.5},)"
              R"({"name":"ChangeLevelTarget","data":null}]})");
    // The previous answer emptied the record, so each raise is reported once.
    EXPECT_EQ(engine::Automation::Execute(R"({"cmd":"events"})").dump(), R"({"ok":true,"events":[]})");
    // The observer is shared by the process too, so it is cleared for later tests.
    EventMgr::SetObserver(nullptr);
}
