#pragma once
// The start-up work's part of the boot: stand-ins for the services and
// framework parts built later, the stand-in rooms, the game object and the
// key filter.
class Room;

// Builds the MainGame (which sets gameObject) and the key filter after
// putting every hook back to its stand-in.
void startupBootGame();
// The start menu from the room registry; null when no "Rm60500" is registered.
Room* startupMakeStartMenu();
