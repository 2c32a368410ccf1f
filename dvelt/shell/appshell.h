#pragma once
// Shell state that the lower engine modules read: where the play area sits
// on the screen, whether the screen is ready, and where the pointer was last
// seen. The application shell writes it; the screen, cursor and movie code
// read it.

void appSetPlayAreaOrigin(int x, int y);
int appPlayAreaOriginX();     // screen x of the play area's left column
int appPlayAreaOriginY();     // screen y of the play area's top row

void appSetScreenReady(int ready);   // scrInit sets it as its last step
int appScreenReady();

// Last pointer position in screen coordinates, from the latest mouse message.
void appSetPointer(int x, int y);
int appPointerX();
int appPointerY();
