#pragma once
// The framework's file object: saved games are written and read through it,
// and the hypertext page file builds on it (its size word is the page's size).
#include <cstdint>
#include <optional>
#include <string>

#include "game/framework/objects/object.h"

class GameFile : public Object {
public:
    GameFile() = default;
    ~GameFile() override;   // a file still open is closed

    // Mode 0 create or overwrite for writing, 1 read, 2 open or create and
    // append. On failure shows "Can't find %s, please change to game
    // directory." with the name and returns 0; else records the size and returns 1.
    int open(const std::string& fileName, int mode);
    // Non-zero when the file was open and is now closed (and, for a created
    // file, put in place).
    int close();
    int32_t read(void* buffer, int32_t count);
    int32_t readByte(void* buffer);
    int32_t write(const void* buffer, int32_t count);
    // The next line (up to a NUL or newline; CR and TAB dropped), or nothing
    // when no characters were read.
    std::optional<std::string> readLine();
    // The text's characters and its NUL, so texts with spaces read back whole.
    int32_t writeText(const std::string& text);

    int handle = -1;
    int32_t size = 0;   // the file's size at opening
};
