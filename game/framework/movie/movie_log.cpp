/*
 * Keeps started movies in one function-local vector; it is trimmed only when a new play is
 * recorded.
 */
#include "game/framework/movie/movie_log.h"

#include <cstddef>

namespace {

constexpr size_t kKept = 256;

std::vector<MoviePlay>& plays() {
    static std::vector<MoviePlay> log;
    return log;
}

} // namespace

void movieLogPlay(const std::string& file, int first, int last) {
    std::vector<MoviePlay>& log = plays();
    // At 256 entries the oldest 128 go before the append, so the 257th play leaves 129.
    if (log.size() >= kKept) log.erase(log.begin(), log.begin() + kKept / 2);
    log.push_back({file, first, last});
}

const std::vector<MoviePlay>& moviePlays() { return plays(); }
void moviePlaysClear() { plays().clear(); }
