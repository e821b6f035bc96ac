// The GL calls come from the context's look-up: a context that lacks one (an OpenGL ES
// 2.0 driver has no vertex arrays) is refused by the call's name, and the calls found
// before stay as they were.
#include "engine/render/gles/GlesLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

void Stand() {}

// Every name resolves to one function but glBindVertexArray.
void* WithoutVertexArrays(const char* name) {
    if (std::strcmp(name, "glBindVertexArray") == 0) return nullptr;
    return reinterpret_cast<void*>(&Stand);
}

void* Everything(const char*) { return reinterpret_cast<void*>(&Stand); }

TEST(GlesLibrary, RefusesAContextThatLacksACallByItsName) {
    ASSERT_TRUE(GlesLibrary::Load(Everything));
    const auto found = Gl().Clear;

    const Result<> lacking = GlesLibrary::Load(WithoutVertexArrays);
    ASSERT_FALSE(lacking);
    EXPECT_EQ(lacking.error(), "the OpenGL ES context has no glBindVertexArray");
    EXPECT_EQ(Gl().Clear, found);
    EXPECT_NE(Gl().BindVertexArray, nullptr);
}

}  // namespace
}  // namespace engine
