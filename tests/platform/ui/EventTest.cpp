/*
 * Pins down the listener rules of Event: call order, removal by id, and what happens when
 * listeners change the list while Invoke is running. Each test records calls from its lambdas and
 * compares them after one or more Invokes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Event.h"

using engine::Event;

TEST(Event, RunsListenersInOrderWithArgumentsAndStopsAfterRemoval) {
    Event<int> e;
    std::vector<std::string> calls;
    const int a = e.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_TRUE(e.RemoveListener(a));
    EXPECT_FALSE(e.RemoveListener(a));  // already gone
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    e.RemoveAllListeners();
    e.Invoke(3);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(e.listenerCount(), 0);
}

TEST(Event, ListenerRemovedDuringInvokeDoesNotRunAndAddedOneWaitsForNextInvoke) {
    Event<> e;
    std::vector<std::string> calls;
    int later = 0;
    int victim = 0;
    e.AddListener([&] {
        calls.push_back("first");
        // victim is captured by reference, so it holds the real id by the time this runs, although
        // it is still 0 when the lambda is created. In the second Invoke the id is already gone
        // and the call removes nothing.
        e.RemoveListener(victim);  // removes a listener that has not run yet
        e.AddListener([&] { calls.push_back("added"); });
    });
    victim = e.AddListener([&] { calls.push_back("victim"); });
    later = e.AddListener([&] { calls.push_back("last"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    calls.clear();
    e.RemoveListener(later);
    e.Invoke();
    // The first listener adds another copy each time; the one added in the first Invoke runs now.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ListenerMayRemoveItselfAndEveryoneWhileRunning) {
    Event<> e;
    int runs = 0;
    int self = 0;
    self = e.AddListener([&] {
        ++runs;
        e.RemoveListener(self);
    });
    e.AddListener([&] {
        ++runs;
        e.RemoveAllListeners();
    });
    e.AddListener([&] { ++runs; });  // removed by the one before it
    e.Invoke();
    e.Invoke();
    // The first listener removes itself, the second clears the list before the third is reached,
    // and the second Invoke finds nobody: two runs in all.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(e.listenerCount(), 0);
}
