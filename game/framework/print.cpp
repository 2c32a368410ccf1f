/*
 * A Print holds a text pointer and a slot; its dispose deletes it at once.
 */
#include "game/framework/print.h"

Print::Print() { name = "Print"; }

Print::~Print() { erase(); }

void Print::dispose() { objDestroy(this); }

int Print::draw(const char* newText) {
    text = newText;
    return 1;
}

void Print::erase() { handle = -1; }
