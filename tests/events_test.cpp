/*
 * Exercises the event bus with listeners that write each call into one shared log, so comparing
 * the log checks who was called, in what order and with which payload. Covered are events
 * addressed by plain name and by typed declaration, changes to the listeners and further
 * broadcasts from inside a handler, and mismatched payloads. The later tests let handlers throw
 * and then check what the bus delivers afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/event_bus.h"

namespace {

using sb::EventBus;

// A listener that records every call with its own name, and can act from inside a handler.
struct Recorder {
  Recorder(std::string name, std::vector<std::string>* calls) : id(std::move(name)), log(calls) {}
  std::string id;
  std::vector<std::string>* log;
  // Run by Plain alone; the handlers that take a payload only record.
  std::function<void()> onCall;

  void Plain() {
    // Logged before onCall runs, so the entry is there even when onCall throws, and it precedes
    // whatever a nested broadcast adds.
    log->push_back(id);
    if (onCall) onCall();
  }
  void Other() { log->push_back(id + ":other"); }
  void Text(std::string s) { log->push_back(id + ":" + s); }
  void Flag(bool b) { log->push_back(id + (b ? ":true" : ":false")); }
  void Reward(int amount, std::string name, int type) {
    // The parts are joined without separators: 0, an empty name and 2 give "a:02", while 1, skip
    // and 2 give "c:1skip2".
    log->push_back(id + ":" + std::to_string(amount) + name + std::to_string(type));
  }
};

class EventBusTest : public ::testing::Test {
 protected:
  EventBus bus;
  std::vector<std::string> calls;
  // All three write to the same vector, so its order is the order of delivery across listeners.
  Recorder a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
};

TEST_F(EventBusTest, DeliversInRegistrationOrderWithPayloads) {
  // b is added before a so that registration order cannot be mistaken for order by name.
  bus.AddListener("Finish", &b, &Recorder::Plain);
  bus.AddListener("Finish", &a, &Recorder::Plain);
  bus.AddListener("LoadScene", &c, &Recorder::Text);
  bus.AddListener("RVF", &a, &Recorder::Reward);
  bus.Broadcast("Finish");
  // A string literal reaches a listener that takes std::string; the bus treats the two as the same
  // payload kind.
  bus.Broadcast("LoadScene", "menu");
  bus.Broadcast("RVF", 0, std::string(""), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c:menu", "a:02"}));
}

// A declared event is heard under its name by any listener of that name, with its payload.
constexpr sb::Event<std::string> kLoadScene{"LoadScene"};
constexpr sb::Event<int, std::string, int> kReward{"RVF"};

TEST_F(EventBusTest, DeclaredEventsTravelUnderTheirNames) {
  bus.AddListener(kLoadScene, &a, &Recorder::Text);
  bus.AddListener("LoadScene", &b, &Recorder::Text);
  bus.AddListener(kReward, &c, &Recorder::Reward);
  bus.Broadcast(kLoadScene, "menu");
  bus.Broadcast("LoadScene", std::string("Level_2"));
  bus.Broadcast(kReward, 1, std::string("skip"), 2);
  // Removal through the declared event takes away a alone; b, added under the plain name, still
  // hears the last broadcast.
  bus.RemoveListener(kLoadScene, &a, &Recorder::Text);
  bus.Broadcast(kLoadScene, "menu");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:menu", "b:menu", "a:Level_2", "b:Level_2", "c:1skip2", "b:menu"}));
}

// A call that does not compile makes the concept false instead of stopping the build, so refusals
// can be asserted below.
template <class E, class... Given>
concept Broadcastable = requires(EventBus& bus, E event, Given... given) { bus.Broadcast(event, given...); };
template <class E, class Member>
concept Listenable = requires(EventBus& bus, E event, Recorder* owner, Member member) {
  bus.AddListener(event, owner, member);
};

// A payload other than the declared one is refused by the compiler, not found at run time.
static_assert(Broadcastable<decltype(kLoadScene), const char*>);
static_assert(!Broadcastable<decltype(kLoadScene)>);
static_assert(!Broadcastable<decltype(kLoadScene), bool>);
// C++ would convert bool to int by itself; the declared event is stricter and refuses it.
static_assert(!Broadcastable<decltype(kReward), int, std::string, bool>);
static_assert(Listenable<decltype(kLoadScene), void (Recorder::*)(std::string)>);
static_assert(!Listenable<decltype(kLoadScene), void (Recorder::*)(bool)>);
// A handler without parameters is refused too: a listener may not simply ignore the payload.
static_assert(!Listenable<decltype(kLoadScene), void (Recorder::*)()>);

TEST_F(EventBusTest, BroadcastWithoutListenersDoesNothing) {
  EXPECT_NO_THROW(bus.Broadcast("VolumeOff", true));
  EXPECT_NO_THROW(bus.Broadcast("RewardedVideoClosed"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, ChangesDuringABroadcastTakeEffectFromTheNextOne) {
  // The handler changes the list that is being delivered from: c is added and b removed while b's
  // turn is still to come.
  a.onCall = [&] {
    bus.AddListener("Restart", &c, &Recorder::Plain);
    bus.RemoveListener("Restart", &b, &Recorder::Plain);
  };
  bus.AddListener("Restart", &a, &Recorder::Plain);
  bus.AddListener("Restart", &b, &Recorder::Plain);
  bus.Broadcast("Restart");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));  // b removed mid-way still heard it
  calls.clear();
  // Cleared because a second run would add c again and remove b, which is no longer registered,
  // and such a removal throws.
  a.onCall = nullptr;
  bus.Broadcast("Restart");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventBusTest, NestedBroadcastCompletesBeforeTheOuterGoesOn) {
  // The inner event goes out while b is still waiting, so c must be logged between a and b.
  a.onCall = [&] { bus.Broadcast("SetTrsfToCam"); };
  bus.AddListener("Restart", &a, &Recorder::Plain);
  bus.AddListener("Restart", &b, &Recorder::Plain);
  bus.AddListener("SetTrsfToCam", &c, &Recorder::Plain);
  bus.Broadcast("Restart");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(EventBusTest, HandlerIdentityIsOwnerAndMember) {
  bus.AddListener("Finish", &a, &Recorder::Plain);
  bus.AddListener("Finish", &a, &Recorder::Other);
  bus.AddListener("Finish", &b, &Recorder::Plain);
  // Removes one of a's two handlers for the same event; the other one and b's handler of the same
  // member stay.
  bus.RemoveListener("Finish", &a, &Recorder::Plain);
  bus.Broadcast("Finish");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:other", "b"}));
  // The event has listeners, but c is not among them, and that is an error and not a silent no-op.
  EXPECT_THROW(bus.RemoveListener("Finish", &c, &Recorder::Plain), sb::EventError);
}

TEST_F(EventBusTest, LastRemovalForgetsTheNameSoItMayBeBoundAnew) {
  bus.AddListener("VolumeOff", &a, &Recorder::Flag);
  // While a name has listeners, their payload kind is fixed. Removing the last one frees the name,
  // so the same event can change from a bool to no payload.
  bus.RemoveListener("VolumeOff", &a, &Recorder::Flag);
  EXPECT_FALSE(bus.HasListeners("VolumeOff"));
  bus.AddListener("VolumeOff", &a, &Recorder::Plain);  // another payload kind is fine now
  bus.Broadcast("VolumeOff");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventBusTest, MixingPayloadKindsFailsWithTheExactMessages) {
  // The first listener sets the payload kind for LoadScene, which later listeners, broadcasts and
  // removals are measured against.
  bus.AddListener("LoadScene", &a, &Recorder::Text);
  try {
    bus.AddListener("LoadScene", &b, &Recorder::Plain);
    FAIL() << "no error";
  } catch (const sb::EventError& e) {
    EXPECT_STREQ(e.what(),
                 "Attempting to add listener with inconsistent signature for event type LoadScene. "
                 "Current listeners have type Callback<string> and listener being added has type Callback");
  }
  try {
    bus.Broadcast("LoadScene");
    FAIL() << "no error";
  } catch (const sb::EventError& e) {
    EXPECT_STREQ(e.what(), "Broadcasting message LoadScene but listeners have a different signature than the broadcaster.");
  }
  // a does listen to LoadScene, but with another member and payload kind, so the removal is
  // refused.
  EXPECT_THROW(bus.RemoveListener("LoadScene", &a, &Recorder::Plain), sb::EventError);
  EXPECT_THROW(bus.RemoveListener("Nobody", &a, &Recorder::Plain), sb::EventError);
  // No failed attempt above may have called a handler.
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, AFailingHandlerStopsDeliveryToLaterHandlers) {
  a.onCall = [] { throw std::runtime_error("handler failed"); };
  bus.AddListener("Finish", &a, &Recorder::Plain);
  bus.AddListener("Finish", &b, &Recorder::Plain);
  // The exception passes out of Broadcast to its caller unchanged, and b is not called.
  EXPECT_THROW(bus.Broadcast("Finish"), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

// Broadcasts within handlers reuse one list of handlers per depth; a failure deep inside must
// leave every later broadcast delivering once to each of its listeners.
TEST_F(EventBusTest, AfterAFailureInANestedBroadcastLaterOnesDeliverOnceToEach) {
  a.onCall = [&] { bus.Broadcast("Inner"); };
  c.onCall = [] { throw std::runtime_error("inner handler failed"); };
  bus.AddListener("Outer", &a, &Recorder::Plain);
  bus.AddListener("Outer", &b, &Recorder::Plain);
  bus.AddListener("Inner", &c, &Recorder::Plain);
  // c throws at the second depth, so the exception leaves both broadcasts before b gets its turn.
  EXPECT_THROW(bus.Broadcast("Outer"), std::runtime_error);
  calls.clear();
  c.onCall = nullptr;
  // The same nesting again, now without a failure. A list left filled by the aborted broadcast
  // would show up as repeated entries in the log.
  bus.Broadcast("Outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "b"}));
  calls.clear();
  // Inner is now sent at the outermost depth, after running nested before, and must still reach c
  // once.
  bus.Broadcast("Inner");
  EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(EventBusTest, TraceSeesEveryBroadcastWithItsArguments) {
  std::vector<std::string> traced;
  // No listener is registered in this test, yet the trace is called for each broadcast. The
  // arguments arrive as one JSON array, which gives text such as RVF[0,"",1].
  bus.SetTrace([&](const std::string& name, nlohmann::json args) { traced.push_back(name + args.dump()); });
  bus.Broadcast("LoadScene", "menu");
  bus.Broadcast("RVF", 0, std::string(""), 1);
  EXPECT_EQ(traced, (std::vector<std::string>{"LoadScene[\"menu\"]", "RVF[0,\"\",1]"}));
}

}  // namespace
