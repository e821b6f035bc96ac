#pragma once
// FailureText: what a test prints or searches of a Result: its failure's message, or an
// empty text for a success, so an expectation reads the same either way.
//
//   const auto loaded = scenes.LoadSceneNow("Broken");
//   EXPECT_FALSE(loaded);
//   EXPECT_NE(FailureText(loaded).find("Broken.json"), std::string::npos) << FailureText(loaded);
#include "engine/core/Result.h"

#include <string>

namespace engine::testing {

template <class T>
std::string FailureText(const Result<T>& result) {
    return result ? std::string() : result.error();
}

}  // namespace engine::testing
