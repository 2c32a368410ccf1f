/*
 * Reads a scenario script line by line and runs each line against a headless game. runScenario
 * builds a Runner, which registers every area's commands and expectations into its ScenarioTable,
 * then strips # comments, splits each line into a command word and the rest, and dispatches a
 * two-word command, a one-word command or an expect line. The game starts lazily on the first line
 * that needs it, after any setting or screen lines, and can be restarted once its main loop ends.
 * Failed expectations are only counted, while a script error stops the run. At the end, queued
 * answers never used and boxes nobody expected are added as failures.
 */
#include "tools/script/scenario.h"

#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "tools/harness/harness.h"
#include "tools/script/conversation_rooms.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

// A duplicate name is recorded rather than replacing the first one; "expect" is refused too,
// because execute handles that word before any table lookup, so such a command could never run.
void ScenarioTable::addCommand(const std::string& name, ScenarioCommand step) {
    if (!commands_.emplace(name, step).second || name == "expect") clashes_.push_back("command " + name);
}

void ScenarioTable::addExpectation(const std::string& name, ScenarioExpectation check) {
    if (!expectations_.emplace(name, check).second) clashes_.push_back("expect " + name);
}

// Returns nullptr when the name is not registered; execute turns that into an unknown-command
// error.
ScenarioCommand ScenarioTable::command(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : it->second;
}

ScenarioExpectation ScenarioTable::expectation(const std::string& name) const {
    auto it = expectations_.find(name);
    return it == expectations_.end() ? nullptr : it->second;
}

// The whole text must be a base-10 number: for "12x" stol reads 12 but uses 2 of 3 characters, so
// it is refused; out-of-range or non-numeric text throws and is refused as well, while leading
// whitespace and a sign are accepted by std::stol.
bool scenarioInt(const std::string& text, long& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stol(text, &used, 10);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

bool scenarioTwoInts(const std::string& text, long& a, long& b) {
    std::istringstream in(text);
    std::string x, y, extra;
    in >> x >> y;
    // A third word makes the pair invalid; with fewer than two words, x or y stays empty, which
    // scenarioInt refuses.
    if (in >> extra) return false;
    return scenarioInt(x, a) && scenarioInt(y, b);
}

std::string scenarioUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Only the two-character sequence backslash-n becomes a newline; every other backslash stays as
// written, so a box text written on one script line can match a box of several lines.
std::string scenarioUnescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

// The first word and the rest, trimmed.
void split(const std::string& line, std::string& word, std::string& rest) {
    std::istringstream words(line);
    word.clear();
    rest.clear();
    if (!(words >> word)) return;
    std::getline(words, rest);
    // Trailing carriage returns are dropped as well, so scripts saved with CRLF line ends read the
    // same.
    size_t start = rest.find_first_not_of(" \t");
    rest = start == std::string::npos ? std::string() : rest.substr(start);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
}

// Holds one script run: the command table, the accumulated outcome, the settings to apply at
// start, and the harness, which exists only from the first line that needs the game until the end
// or a restart.
class Runner final : public ScenarioRun {
public:
    Runner(std::string scriptName, const ScenarioSetup& setup, std::ostream& out)
        : name_(std::move(scriptName)), base_(setup.baseFolder), output_(setup.outputFolder),
          out_(out), settings_(setup.settings) {}

    ScenarioOutcome run(std::istream& script, const std::string& freshSaveFolder) {
        if (!freshSaveFolder.empty()) {
            if (!emptyFolder(freshSaveFolder)) {
                error("cannot empty the save folder '" + freshSaveFolder + "'");
                outcome_.scriptError = true;
                return outcome_;
            }
            // The save folder setting goes after the inherited settings, so it overrides them when
            // start applies the list in order.
            settings_.emplace_back("QUORVANE_SAVE_DIR", freshSaveFolder);
        }
        registerScenarioAreas(table_);
        // Any duplicate registration is a script error before a single line runs.
        if (!table_.clashes().empty()) {
            for (const std::string& clash : table_.clashes()) error(clash + " is registered twice");
            outcome_.scriptError = true;
            return outcome_;
        }
        std::string line;
        while (std::getline(script, line)) {
            // lineNumber_ counts every line read, blank and comment lines too, so messages name
            // the script's real line.
            ++lineNumber_;
            // Everything from the first '#' onward is dropped, including a '#' inside quoted text.
            size_t hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            std::string command, rest;
            split(line, command, rest);
            if (command.empty()) continue;
            const bool ran = execute(command, rest);
            // Boxes are noted after every line, even a failing one, so each new box is tagged with
            // the line during which it appeared.
            noteNewBoxes();
            if (!ran) {
                outcome_.scriptError = true;
                break;
            }
        }
        // Leftover answers are only counted when no script error stopped the run.
        if (!outcome_.scriptError) checkAnswersTaken();
        // Quitting a game that is still running before the last box check lets boxes shown while
        // it closes be recorded too.
        if (harness_ && harness_->running()) harness_->quit();
        noteNewBoxes();
        checkBoxesExpected();
        harness_.reset();
        return outcome_;
    }

    // The first call boots the game. After its main loop ends, every later call reports an error
    // and returns nullptr, which commands pass on as false, stopping the script.
    Harness* game() override {
        if (harness_) {
            if (harness_->running()) return harness_.get();
            error("the game has ended");
            return nullptr;
        }
        return start() ? harness_.get() : nullptr;
    }

    // Returns false so a command can report and stop in one statement, as in return
    // run.error(...).
    bool error(const std::string& text) override {
        out_ << where() << "error: " << text << "\n";
        return false;
    }

    // A failure is counted, but the script goes on.
    void failed(const std::string& expected, const std::string& found) override {
        ++outcome_.failures;
        out_ << where() << "expected " << expected << ", found " << found << "\n";
    }

    bool setting(const std::string& name, const std::string& value) override {
        if (harness_) return error("settings must come before the first command that runs the game");
        settings_.emplace_back(name, value);   // applied after the inherited ones, so it wins
        return true;
    }

    bool screen(int width, int height) override {
        if (harness_) return error("screen must come before the first command that runs the game");
        options_.screenWidth = width;
        options_.screenHeight = height;
        return true;
    }

    std::string path(const std::string& given) const override { return under(base_, given); }

    // With no output folder, files go under the base folder; otherwise the output folder is
    // created first and any error from that is ignored.
    std::string outputPath(const std::string& given) override {
        if (output_.empty()) return path(given);
        std::error_code ignored;
        std::filesystem::create_directories(output_, ignored);
        return under(output_, given);
    }

    // Both end-of-game checks run for the old game before it is dropped, so its leftovers are not
    // charged to the new one.
    bool restart() override {
        if (!harness_ || harness_->running()) return error("restart needs a game whose main loop has ended");
        checkAnswersTaken();
        checkBoxesExpected();
        harness_.reset();
        return start();
    }

private:
    // An answer never taken means its box or dialog never came (a right
    // click with the controls off opens no system dialog): said here, not
    // left for a later dialog to take by surprise.
    void checkAnswersTaken() {
        if (!harness_) return;
        auto& d = harness_->headless().dialogs();
        std::string left;
        auto count = [&left](size_t n, const char* what) {
            if (!n) return;
            if (!left.empty()) left += ", ";
            left += std::to_string(n);
            left += ' ';
            left += what;
        };
        count(d.queuedBoxAnswers(), "box answer(s)");
        count(d.queuedSystemDialogAnswers(), "system dialog answer(s)");
        count(d.queuedFileNames(), "file name(s)");
        count(d.queuedHolds(), "answer after(s)");
        if (!left.empty()) failed("every answer taken", left + " never asked for");
    }

    // A box is expected when it took a queued answer or an `expect box`
    // line named its text; any other stops a player and fails the script,
    // named with the line during which it appeared.
    struct ShownBox {
        std::string text;
        int line = 0;
        bool expected = false;
    };

    // shown_ matches the harness's box list by position, so only entries past its current size are
    // new; checkBoxesExpected clears shown_, which keeps the two aligned when a new harness starts
    // its list from zero.
    void noteNewBoxes() {
        if (!harness_) return;
        const std::vector<platform::RecordedBox>& boxes = harness_->headless().dialogs().boxes();
        for (size_t i = shown_.size(); i < boxes.size(); ++i)
            shown_.push_back({boxes[i].text, lineNumber_, boxes[i].expected});
    }

    // Every recorded box with exactly that text is marked, including boxes from earlier lines of
    // this game.
    void expectedBox(const std::string& text) {
        noteNewBoxes();
        for (ShownBox& box : shown_)
            if (box.text == text) box.expected = true;
    }

    void checkBoxesExpected() {
        noteNewBoxes();
        for (const ShownBox& box : shown_) {
            if (box.expected) continue;
            ++outcome_.failures;
            std::string text;
            // Newlines are written back as \n so the message stays on one line and reads like the
            // script's own form.
            for (char c : box.text) text += c == '\n' ? std::string("\\n") : std::string(1, c);
            out_ << name_ << ":" << box.line << ": a box nobody expected: \"" << text << "\"\n";
        }
        shown_.clear();
    }

    // Creates the folder if needed, then removes each entry in it; any filesystem error returns
    // false, and run then stops with a script error.
    static bool emptyFolder(const std::string& folder) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return false;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::filesystem::remove_all(entry.path(), ec);
            if (ec) return false;
        }
        return !ec;
    }

    std::string where() const { return name_ + ":" + std::to_string(lineNumber_) + ": "; }

    // Absolute: the game reads a relative name from a file dialog as one in
    // its save folder, not where the runner was started.
    static std::string under(const std::string& folder, const std::string& given) {
        // Folder /work/out and given a.sgm give /work/out/a.sgm; an absolute given ignores the
        // folder, and if absolute() fails the joined path is returned unnormalized.
        std::filesystem::path p(given);
        if (!p.is_absolute() && !folder.empty()) p = std::filesystem::path(folder) / p;
        std::error_code ignored;
        std::filesystem::path whole = std::filesystem::absolute(p, ignored);
        return whole.empty() ? p.string() : whole.lexically_normal().string();
    }

    bool start() {
        std::string data;
        // The last QUORVANE_DATA pair wins, the same one that applying the settings in order
        // leaves in force.
        for (const auto& [key, value] : settings_)
            if (key == "QUORVANE_DATA") data = value;
        // A data folder that is not there (the demo data not written yet, a
        // wrong name) is said here: the game would stop at its first picture
        // with a box nobody reads and no word on the output.
        std::error_code ignored;
        if (!data.empty() && !std::filesystem::is_directory(data, ignored))
            return error("the data folder '" + data + "' does not exist");
        harness_ = std::make_unique<Harness>(options_);
        // Settings are set in list order, so a later pair for the same key overrides an earlier
        // one.
        for (const auto& [key, value] : settings_) harness_->settings().set(key, value);
        // The game's rooms need the game's data (a resource map); a folder
        // without one (settings files only) keeps the framework's stand-ins.
        harness_->setBootAreas(!data.empty() && std::filesystem::exists(std::filesystem::path(data) / "resource.map", ignored));
        int result = harness_->boot();
        // A non-zero boot result is a script error that carries the exit value.
        if (result != 0) return error("the game refused to start (exit value " + std::to_string(result) + ")");
        return true;
    }

    bool execute(const std::string& command, const std::string& rest) {
        if (command == "expect") return expect(rest);
        // A command of two words ("click link") goes before the one-word
        // command it begins with.
        std::string second, args;
        split(rest, second, args);
        // The line "sgm room a.sgm R" gives second "room" and args "a.sgm R"; if "sgm room" is
        // registered it runs with those args, otherwise the one-word command gets the whole rest.
        if (ScenarioCommand twoWords = second.empty() ? nullptr : table_.command(command + " " + second))
            return twoWords(*this, args);
        ScenarioCommand step = table_.command(command);
        if (!step) return error("unknown command '" + command + "'");
        return step(*this, rest);
    }

    // Expectations may still look at the game after its main loop has ended.
    bool expect(const std::string& rest) {
        std::string what, args;
        split(rest, what, args);
        ScenarioExpectation check = table_.expectation(what);
        if (!check) return error("unknown expectation '" + what + "'");
        // An expectation boots the game if nothing has booted it yet, but unlike game() it does
        // not require the main loop to still be running.
        if (!harness_ && !start()) return false;
        std::string wanted, found;
        // A false return means the expect line itself is malformed; found then carries the
        // message, and the run stops.
        if (!check(*harness_, args, wanted, found)) return error(found);
        if (wanted != found) failed(wanted, found);
        else if (what == "box") expectedBox(scenarioUnescape(args));
        return true;
    }

    std::string name_;
    std::string base_;
    std::string output_;
    std::ostream& out_;
    int lineNumber_ = 0;
    ScenarioOutcome outcome_;
    ScenarioTable table_;
    // Ordered name and value pairs: the inherited ones, then the save folder, then those from the
    // script's setting lines.
    std::vector<std::pair<std::string, std::string>> settings_;
    platform::HeadlessOptions options_;
    std::unique_ptr<Harness> harness_;
    std::vector<ShownBox> shown_;   // the boxes of the game now running
};

} // namespace

// The Runner lives only for this call, so each script gets a fresh table, outcome and game.
ScenarioOutcome runScenario(std::istream& script, const std::string& scriptName,
                            const ScenarioSetup& setup, std::ostream& out) {
    Runner runner(scriptName, setup, out);
    return runner.run(script, setup.freshSaveFolder);
}

} // namespace quorvane
