#pragma once
// Text sprites and fonts: what the application shell calls.

void txtInit();
void txtShutdown();
// Frees every text slot of a plane (its sprites go with the plane).
void txtDropPlane(int plane);
