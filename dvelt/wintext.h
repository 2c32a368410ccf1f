#pragma once
// Text sprites and fonts: what the application shell calls.

void txtInit();
void txtShutdown();
