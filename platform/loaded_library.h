#pragma once
// Libraries that only the window, only music or only a movie needs are opened
// when first needed instead of at program start: linked outright they cost a
// headless run most of its start-up (the dynamic loader mapping and relocating
// well over a hundred libraries that the run never calls). Each backend part
// keeps a table of the functions it calls and fills it here.
#include <atomic>
#include <cstddef>
#include <span>
#include <string>

namespace platform {

struct LoadedSymbol {
    const char* name;
    void** address;
};

// Opens the libraries named (by soname; they stay open for the life of the
// process) and fills every symbol's address from the first library that has
// it. On failure every address is left null and `error`, when given, names
// what is missing: "cannot load WHAT: <the loader's reason>", or the missing
// function. `what` names the libraries for a person ("SDL2, the window's
// library").
bool loadLibrarySymbols(const char* what, const char* const* sonames, size_t sonameCount,
                        const LoadedSymbol* symbols, size_t symbolCount, std::string* error);

// One library's table, loaded once: the first caller loads it under a lock
// shared by every table, and `loaded` is set only once every address is
// filled, so the tables' inline accessors read it without the lock. Later
// calls only answer.
bool loadLibraryOnce(std::atomic<bool>& loaded, const char* what, std::span<const char* const> sonames,
                     std::span<const LoadedSymbol> symbols, std::string* error);

// For a caller with nothing to fall back on: says why the library cannot be
// had and ends the process.
[[noreturn]] void loadedLibraryUnavailable(const std::string& why);

// A table used before it was loaded is a fault in the program, not a missing
// library: says which table and ends the process.
[[noreturn]] void loadedLibraryMissing(const char* what);

} // namespace platform
