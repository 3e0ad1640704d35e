// Fails the running test when its test world logged a warning or error the test did not declare
// with TestWorld::ExpectLog (or declared one that never came). The world reports when it ends,
// which is inside the test (its body or its fixture), so the failure lands on that test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/app/TestWorld.h"

namespace {

void FailTheRunningTest(std::string_view problem) { ADD_FAILURE() << "TestWorld: " << std::string(problem); }

const bool kInstalled = [] {
    engine::TestWorld::SetUnexpectedLogReporter(&FailTheRunningTest);
    return true;
}();

}  // namespace
