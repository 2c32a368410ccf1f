// Libraries opened when first needed: a missing library or function is
// reported by name and leaves no half-filled table behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/loaded_library.h"

namespace {

using StrlenFn = size_t (*)(const char*);

TEST(LoadedLibrary, FillsEveryAddressFromTheLibraries) {
    StrlenFn length = nullptr;
    void* copy = nullptr;
    const char* const names[] = {"libc.so.6"};
    // Each entry pairs a symbol name with the address of the pointer to fill; strlen's typed
    // function pointer is passed through a void** cast.
    const platform::LoadedSymbol symbols[] = {{"strlen", reinterpret_cast<void**>(&length)}, {"memcpy", &copy}};
    std::string error;
    // The arguments are a description used in error text, the library names and their count, the
    // symbols and their count, and the string that receives an error.
    ASSERT_TRUE(platform::loadLibrarySymbols("the C library", names, 1, symbols, 2, &error)) << error;
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
    EXPECT_NE(copy, nullptr);
}

TEST(LoadedLibrary, AMissingLibraryIsNamedAndNothingIsFilled) {
    void* first = nullptr;
    const char* const names[] = {"libc.so.6", "libquorvane-not-installed.so.7"};
    const platform::LoadedSymbol symbols[] = {{"strlen", &first}};
    std::string error;
    // libc loads and holds strlen, but the second library is missing, so first must stay null.
    EXPECT_FALSE(platform::loadLibrarySymbols("the movie libraries", names, 2, symbols, 1, &error));
    EXPECT_EQ(first, nullptr);
    // The error starts with "cannot load " followed by the description.
    EXPECT_EQ(error.rfind("cannot load the movie libraries: ", 0), 0u) << error;
    EXPECT_NE(error.find("libquorvane-not-installed.so.7"), std::string::npos) << error;
}

TEST(LoadedLibrary, AMissingFunctionIsNamedAndTheOthersAreCleared) {
    void* found = nullptr;
    void* missing = nullptr;
    const char* const names[] = {"libc.so.6"};
    const platform::LoadedSymbol symbols[] = {{"strlen", &found}, {"quorvane_no_such_function", &missing}};
    std::string error;
    // Because one function is missing, the symbol that was found is cleared again, leaving no
    // half-filled table.
    EXPECT_FALSE(platform::loadLibrarySymbols("the C library", names, 1, symbols, 2, &error));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(error.find("quorvane_no_such_function"), std::string::npos) << error;
}

} // namespace
