/*
 * Records the online calls instead of making them: each ovelink call appends its name and
 * arguments to a static list in call order, which tests read through ovelinkCalls() and empty with
 * ovelinkCallsClear(). The host, login word and opener come from the platform settings, read fresh
 * on each call, and are empty when there are no settings. Only ovelinkOpenPage() does more than
 * record: it logs the address and starts the configured opener program.
 */
#include "game/framework/game/ovelink.h"

#include "dvelt/shell/engine.h"
#include "platform/log.h"
#include "platform/processes.h"
#include "platform/settings.h"

namespace {

// A function-local static, built on its first use.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

void note(std::string what) { calls().push_back(std::move(what)); }

std::string setting(const char* name) {
    platform::Platform& p = engPlatform();
    return p.settings ? p.settings->getOr(name, "") : std::string();
}

} // namespace

std::string onlineHost() { return setting("QUORVANE_ONLINE_HOST"); }
std::string onlineLogin() { return setting("QUORVANE_ONLINE_LOGIN"); }

void ovelinkSetWindow() { note("setWindow"); }
void ovelinkSetMode(int mode) { note("setMode " + std::to_string(mode)); }
void ovelinkSetLimits(int a, int b) { note("setLimits " + std::to_string(a) + " " + std::to_string(b)); }
void ovelinkBegin() { note("begin"); }
void ovelinkSetLogin(const std::string& account, const std::string&, const std::string&) {
    // The word itself stays out of every record.
    note("setLogin " + account);
}
void ovelinkSetSite(const std::string& host, const std::string& remoteFolder,
                    const std::string& localFolder, int a, int b, int c) {
    note("setSite " + host + " " + remoteFolder + " " + localFolder + " " + std::to_string(a) + " " +
         std::to_string(b) + " " + std::to_string(c));
}
void ovelinkOpenPage(const std::string& address, int flag) {
    note("openPage " + address + " " + std::to_string(flag));
    platform::Platform& p = engPlatform();
    if (p.log) p.log->write(platform::LogLevel::Info, "online: page " + address);
    // The page opens in the program the player named: an absolute path,
    // started with the address as its one argument and no shell.
    const std::string opener = setting("QUORVANE_ONLINE_OPENER");
    // An opener that is empty or does not start with '/' is refused with an info line.
    if (opener.empty() || opener[0] != '/') {
        if (p.log) p.log->write(platform::LogLevel::Info, "online: no opener configured (QUORVANE_ONLINE_OPENER)");
        return;
    }
    // With no process service nothing starts and nothing is logged; a failed start logs a warning
    // when a log exists.
    if (p.processes && !p.processes->start(opener, {address}) && p.log)
        p.log->write(platform::LogLevel::Warning, "online: the opener could not start");
}
void ovelinkEnd() { note("end"); }
// Depends only on QUORVANE_ONLINE_HOST being non-empty; the login and the opener are not checked.
int ovelinkIsAvailable() { return onlineHost().empty() ? 0 : 1; }
void ovelinkUnload() { note("unload"); }

const std::vector<std::string>& ovelinkCalls() { return calls(); }
void ovelinkCallsClear() { calls().clear(); }
