#pragma once
// The areas built on the framework, started after the framework's own
// objects: each registers its rooms and installs its services by explicit
// calls, in this order.
void gameBootAreas();
