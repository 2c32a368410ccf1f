#pragma once
// On-screen text: one text on the room's plane as an engine text sprite,
// with its own font, colours and position so it can be drawn, redrawn,
// highlighted, erased or stamped at any time. Conversation choices, feature
// labels, the room-name display and the page texts are Prints.
#include <cstdint>
#include <string>

#include "game/framework/objects/object.h"

struct Sprite;

class Print : public Object {
public:
    Print();
    ~Print() override;   // erases a text still shown

    void doit() override {}
    void dispose() override;          // erases and deletes itself at once

    // Draws a text (kept as a copy) at (x, y) in the Print's font and colour.
    // Drawing again while shown leaves the first text on screen as it is.
    int draw(const char* newText);
    int redraw();                     // the stored text again; 0 without one
    void highlight(int on);           // the highlight colour, or back
    void erase();
    void stamp();                     // into the picture; stays after the Print goes
    bool shown() const { return handle >= 0; }

    int16_t face = 2;                 // engine font kind: "Helv"
    int16_t height = 18;
    uint32_t style = 1;               // bold
    uint32_t colour = 6012912;
    uint32_t highlightColour = 14277081;
    int32_t drawnHeight = 0, drawnWidth = 0;
    int32_t x = 100, y = 200;
    std::string text;                 // the text drawn last
    bool hasText = false;
    int32_t priority = 400;
    int16_t handle = -1;              // engine text slot, -1 when nothing is shown

private:
    Sprite* sprite_ = nullptr;        // the slot's sprite when drawn, to tell a stale slot
};
