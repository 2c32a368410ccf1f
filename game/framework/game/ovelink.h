#pragma once
// The place of the maker's networking library. There is no such library on
// this platform: the calls keep their order and arguments (so the start-up
// and call-out sequences stay as the game makes them) and go to a small
// layer that can only report whether it could go online. It can when a
// server host is configured (QUORVANE_ONLINE_HOST); the login word comes
// from QUORVANE_ONLINE_LOGIN and is never written to a log. An opened page
// goes to the program QUORVANE_ONLINE_OPENER names (an absolute path).
#include <string>
#include <vector>

void ovelinkSetWindow();
void ovelinkSetMode(int mode);
void ovelinkSetLimits(int a, int b);
void ovelinkBegin();
void ovelinkSetLogin(const std::string& account, const std::string& word, const std::string& extra);
void ovelinkSetSite(const std::string& host, const std::string& remoteFolder,
                    const std::string& localFolder, int a, int b, int c);
void ovelinkOpenPage(const std::string& address, int flag);
void ovelinkEnd();
int ovelinkIsAvailable();   // 1 when a page could be opened
void ovelinkUnload();       // at program exit

// The settings of the online component, read from the platform settings.
std::string onlineHost();
std::string onlineLogin();

// Names of the calls made so far, in order (arguments other than the login
// word included), for tests of the start-up and call-out order.
const std::vector<std::string>& ovelinkCalls();
void ovelinkCallsClear();
