/*
 * These calls only set or clear the bar's flags; the destructor clears `interfaceBar` only while
 * it names this bar.
 */
#include "game/framework/intrface.h"

Interface* interfaceBar = nullptr;

Interface::Interface() { name = "Interface"; }

Interface::~Interface() {
    if (interfaceBar == this) interfaceBar = nullptr;
}

void Interface::showPDAProp() { alertShown = 1; }

void Interface::hideBar() { barShown = 0; }

void Interface::removeAlert() { alertShown = 0; }
