/*
 * Loads shared libraries at run time with dlopen and fills callers' function tables from them.
 * loadLibraryOnce serialises first loads behind one mutex and publishes a flag only after every
 * address is set. The two fatal helpers end the process with distinct exit codes, 1 for an
 * unavailable library and 70 for a table used before loading.
 */
#include "platform/loaded_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/exit.h"

namespace platform {

bool loadLibrarySymbols(const char* what, const char* const* sonames, size_t sonameCount,
                        const LoadedSymbol* symbols, size_t symbolCount, std::string* error) {
    std::vector<void*> handles;
    for (size_t i = 0; i < sonameCount; ++i) {
        // RTLD_LOCAL: the libraries' names stay out of the program's own
        // lookups; the table is the only way in.
        void* handle = dlopen(sonames[i], RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            // The loader's own reason is preferred; the soname stands in when dlerror gives none.
            if (error) *error = std::string("cannot load ") + what + ": " + (why ? why : sonames[i]);
            for (void* h : handles) dlclose(h);
            return false;
        }
        handles.push_back(handle);
    }
    for (size_t s = 0; s < symbolCount; ++s) {
        void* address = nullptr;
        // Libraries are searched in the order their sonames were given, and the first one with the
        // symbol wins.
        for (void* handle : handles)
            if ((address = dlsym(handle, symbols[s].name))) break;
        if (!address) {
            if (error)
                *error = std::string("cannot load ") + what + ": the installed library has no " + symbols[s].name;
            // Every address is cleared, including those already filled, so a failed load never
            // leaves a partly usable table.
            for (size_t k = 0; k < symbolCount; ++k) *symbols[k].address = nullptr;
            for (void* h : handles) dlclose(h);
            return false;
        }
        *symbols[s].address = address;
    }
    // The handles stay open: the addresses are used until the process ends.
    return true;
}

bool loadLibraryOnce(std::atomic<bool>& loaded, const char* what, std::span<const char* const> sonames,
                     std::span<const LoadedSymbol> symbols, std::string* error) {
    static std::mutex loading;
    std::lock_guard<std::mutex> hold(loading);
    // Checked under the lock, so a caller that waited while another thread loaded the table
    // returns true without loading again.
    if (loaded.load(std::memory_order_acquire)) return true;
    if (!loadLibrarySymbols(what, sonames.data(), sonames.size(), symbols.data(), symbols.size(), error))
        return false;
    // The release store pairs with acquire loads elsewhere, so a reader that sees true also sees
    // every filled address.
    loaded.store(true, std::memory_order_release);
    return true;
}

void loadedLibraryUnavailable(const std::string& why) {
    std::fprintf(stderr, "quorvane: %s\n", why.c_str());
    exitProcess(1);
}

void loadedLibraryMissing(const char* what) {
    std::fprintf(stderr, "quorvane: %s was used before it was loaded\n", what);
    exitProcess(70);
}

} // namespace platform
