// quorvane-mkdata: writes generated game data folders.
//   quorvane-mkdata demo DIR   the demo data folder the game plays without its own data
#include <cstdio>
#include <exception>
#include <string>

#include "tools/mkdata/demo.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "demo") {
        try {
            quorvane::mkdata::writeDemo(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quorvane-mkdata: %s\n", e.what());
            return 1;
        }
        std::printf("demo data written to %s\n", argv[2]);
        return 0;
    }
    std::fprintf(stderr, "usage: quorvane-mkdata demo DIR\n");
    return 2;
}
