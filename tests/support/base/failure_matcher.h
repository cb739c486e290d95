// The one way tests check a failure: EXPECT_THAT([&] { ... }, FailsWith("text")).
#pragma once

#include "base/failure.h"

#include <gmock/gmock.h>

#include <string>

namespace kelvaro::test {

// The call raises a Failure whose text is exactly text.
inline auto FailsWith(const std::string& text) { return testing::ThrowsMessage<Failure>(testing::StrEq(text)); }

// The call raises a Failure whose text holds part.
inline auto FailsWithTextHolding(const std::string& part)
{
    return testing::ThrowsMessage<Failure>(testing::HasSubstr(part));
}

}  // namespace kelvaro::test
