/*
 * Minimal Cursor bodies: a name, and three methods that do nothing.
 */
#include "game/framework/cursor.h"

Cursor::Cursor() { name = "Cursor"; }
Cursor::~Cursor() = default;
void Cursor::apply() {}
void Cursor::showHotspotImage(int) {}
void Cursor::setAnimating(int) {}
