// The scenario runner's saved games and mail: a builder-made save answered
// to the file dialog, and the due mails of the inbox and the archive.
//
//   sgm FILE good|corrupt        writes a builder save (into the output
//                                folder) and answers the next file dialog
//                                with it
//   expect mail inbox|archive COUNT          the due mails in the list
//   expect mail inbox|archive N "SUBJECT"    the Nth due mail (from 1)
#include <sstream>
#include <string>
#include <vector>

#include "game/framework/hypertext/mail.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/sgm_writer.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

namespace mk = mkdata;

// The good save: the game-over room (reason 0), flags 103 and 700, items 2
// and 5, one due and one pending inbox mail, one archived mail.
mk::Bytes goodSave() {
    mk::SgmSpec s = mk::sgmNewGame();
    s.room = "Rm60000";
    s.previousRoom = "Rm36600";
    s.gameClock = 3600;
    mk::sgmSetFlag(s, 103);
    mk::sgmSetFlag(s, 700);
    s.items = {2, 5};
    mk::SgmMail due{.subject = "Blake's our man: Vavurode, Dodazi J.", .kind = 0, .created = 3000, .delay = 60,
                    .movie = "720.avi"};
    mk::SgmMail pending{.subject = "Not yet", .kind = 1, .created = 3500, .delay = 6000};
    pending.page = 98002;
    s.inbox = {pending, due};
    mk::SgmMail old{.subject = "Identify assassination weapon: Reze, Zuduz M.", .kind = 2};
    old.sound = 98002;
    old.picture = 408;
    s.archive = {old};
    return mk::sgmBytes(s);
}

bool sgm(ScenarioRun& run, const std::string& args) {
    std::istringstream in(args);
    std::string file, kind, extra;
    in >> file >> kind;
    if (file.empty() || (kind != "good" && kind != "corrupt") || (in >> extra))
        return run.error("sgm needs a file name and good or corrupt");
    Harness* game = run.game();
    if (!game) return false;
    mk::Bytes bytes = goodSave();
    if (kind == "corrupt") bytes.resize(bytes.size() / 2);
    const std::string path = run.outputPath(file);
    mk::writeFileBytes(path, bytes);
    game->headless().dialogs().queueFileName(path);
    return true;
}

std::vector<MailItem*> listed(List* list, bool dueOnly) {
    std::vector<MailItem*> out;
    if (!list) return out;
    for (Node* n = list->firstNode(); n; n = n->next) {
        auto* mail = dynamic_cast<MailItem*>(n->element());
        if (mail && (!dueOnly || mail->isDue())) out.push_back(mail);
    }
    return out;
}

bool expectMail(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string which, number;
    in >> which >> number;
    std::string rest;
    std::getline(in, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    long n = 0;
    if ((which != "inbox" && which != "archive") || !scenarioInt(number, n) || n < 0) {
        found = "expect mail needs inbox or archive, then a count or a number and a \"subject\"";
        return false;
    }
    // Only due mails count; the archive holds nothing else.
    std::vector<MailItem*> mails = listed(which == "inbox" ? static_cast<List*>(mailInbox) : mailArchive, true);
    if (rest.empty()) {
        wanted = which + " " + std::to_string(n) + " due";
        found = which + " " + std::to_string(mails.size()) + " due";
        return true;
    }
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"' || n < 1) {
        found = "expect mail needs a number from 1 and a \"subject\"";
        return false;
    }
    wanted = which + " " + std::to_string(n) + " " + rest;
    found = static_cast<size_t>(n) <= mails.size()
                ? which + " " + std::to_string(n) + " \"" + mails[static_cast<size_t>(n) - 1]->subject + "\""
                : which + " has " + std::to_string(mails.size()) + " due";
    return true;
}

} // namespace

void registerMailScenario(ScenarioTable& table) {
    table.addCommand("sgm", sgm);
    table.addExpectation("mail", expectMail);
}

} // namespace quorvane
