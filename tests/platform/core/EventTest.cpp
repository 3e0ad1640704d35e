/*
 * Checks that an Event calls its listeners in the order they were added, and that a listener may
 * add or remove others while Invoke is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

using engine::Event;

TEST(Event, ListenersRunInOrderAndMayChangeTheListDuringInvoke) {
    Event<int> event;
    std::vector<std::string> calls;
    Event<int>::ListenerId second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.RemoveListener(second);                                         // removed: must not run
        event.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });  // runs next time
    });
    // The first listener captured this variable by reference, so it sees the id assigned here.
    second = event.AddListener([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first1"});
    calls.clear();
    event.Invoke(2);
    // This call adds another late listener, but only the one from the first Invoke runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(event.listenerCount(), 0u);
}
