#pragma once
// The movies the game has started, newest last: file name as the caller gave
// it and the frame range (first and last from 0; -1, -1 the whole movie).
// The scenario runner checks them ("expect plays"); a log line each would
// flood the log with a room's endless loop. Kept to the last 256.
#include <string>
#include <vector>

struct MoviePlay {
    std::string file;
    int first = -1, last = -1;
};

void movieLogPlay(const std::string& file, int first, int last);
const std::vector<MoviePlay>& moviePlays();
void moviePlaysClear();
