#pragma once
// Text sprites and fonts. Every text the game shows is rendered into the
// 512 by 32 text port in the current font and colour, copied into an image
// of its exact size and shown as a keyed sprite. The game holds a text by its
// slot number.
#include <cstdint>

struct Sprite;

constexpr int kTextSlots = 200;
constexpr int kTextMaxChars = 127;

// Font kinds (any other non-negative kind is "System") and flags.
constexpr int FONT_SYSTEM = 0;
constexpr int FONT_TIMES = 1;
constexpr int FONT_HELV = 2;
constexpr int FONT_COURIER = 3;
constexpr int FONT_SYMBOL = 8;
constexpr uint32_t TXT_BOLD = 1;
constexpr uint32_t TXT_ITALIC = 2;
constexpr uint32_t TXT_UNDERLINE = 4;

void txtInit();
void txtShutdown();

// Creates and selects a font (the previous one is deleted). A negative kind
// does nothing and returns 0. Returns 1 when the font was created, else 0
// (the kind is -1 then and no font is selected).
int txtSetFont(int kind, int height, uint32_t flags);
int txtFontKind();                       // -1 until a font has been created

// Colours are 0x00BBGGRR.
void txtSetColor(uint32_t colour);
uint32_t txtGetColor();
void txtSetBackColor(uint32_t colour);   // stored only (values below 256)
uint32_t txtGetBackColor();
void txtSetPosition(int16_t x, int16_t y);
void txtGetPosition(int16_t* x, int16_t* y);

// Width of a text in the current font (0 without a font).
int txtWidth(const char* text);
// Line height of the current font: its cell height plus its internal leading.
int txtHeight();

// Shows a text as a new sprite of the plane at the text position with a
// fixed priority and returns its slot. The text is drawn as it stands (a '%'
// is just a character). An empty text creates nothing and returns -1. Text
// longer than kTextMaxChars characters or wider than the text port is cut to
// fit, with a debug log line. No font, no such plane or no free slot is fatal.
int txtCreate(int plane, int priority, const char* text);
// Removes the text's sprite (freed at the next composition) and frees the slot.
void txtRemove(int slot);
// Paints the text into its plane's background and frees the slot.
void txtStamp(int slot);
// Draws the text again in another colour with the font it was created with;
// the current font stays selected.
void txtRecolor(int slot, uint32_t colour);
// Frees every text slot of a plane (its sprites go with the plane).
void txtDropPlane(int plane);
// The lowest free slot, or -1.
int txtFreeSlot();

// The sprite of a slot in use, or null (tests and scripted checks read it).
Sprite* txtSprite(int slot);
// The 555 pixel of a 0x00BBGGRR colour.
uint16_t txtColour555(uint32_t colour);
