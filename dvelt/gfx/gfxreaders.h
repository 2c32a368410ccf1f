#pragma once
// Hands the picture, animation and message readers to the resource module,
// which sits below them. The screen's start-up calls it, before resInit and
// any resGet.
void gfxRegisterResourceReaders();
