#include "tools/script/scenario.h"

#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "game/framework/flags.h"
#include "game/framework/game.h"
#include "game/framework/room_registry.h"
#include "platform/png_writer.h"
#include "tools/harness/harness.h"
#include "tools/script/conversation_rooms.h"
#include "tools/script/interface_rooms.h"
#include "tools/script/sound_rooms.h"
#include "tools/script/test_rooms.h"
#include "tools/script/view_rooms.h"

namespace quorvane {

namespace {

bool parseInt(const std::string& text, long& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stol(text, &used, 10);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// "\n" in a script's text stands for a line break.
std::string unescape(const std::string& text) {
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

class Runner {
public:
    Runner(std::string scriptName, const ScenarioSetup& setup, std::ostream& out)
        : name_(std::move(scriptName)), base_(setup.baseFolder), output_(setup.outputFolder),
          out_(out), settings_(setup.settings) {}

    ScenarioOutcome run(std::istream& script) {
        registerScenarioTestRooms();
        registerViewTestRooms();
        registerInterfaceTestRooms();
        registerConversationTestRooms();
        registerSoundTestRooms();
        std::string line;
        while (std::getline(script, line)) {
            ++lineNumber_;
            size_t hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string command;
            if (!(words >> command)) continue;
            std::string rest;
            std::getline(words, rest);
            size_t start = rest.find_first_not_of(" \t");
            rest = start == std::string::npos ? std::string() : rest.substr(start);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
                rest.pop_back();
            if (!execute(command, rest)) {
                outcome_.scriptError = true;
                break;
            }
        }
        if (harness_ && harness_->running()) harness_->quit();
        harness_.reset();
        return outcome_;
    }

private:
    std::string where() const { return name_ + ":" + std::to_string(lineNumber_) + ": "; }

    bool error(const std::string& text) {
        out_ << where() << "error: " << text << "\n";
        return false;
    }

    void failed(const std::string& expected, const std::string& found) {
        ++outcome_.failures;
        out_ << where() << "expected " << expected << ", found " << found << "\n";
    }

    static std::string under(const std::string& folder, const std::string& given) {
        std::filesystem::path p(given);
        return p.is_absolute() || folder.empty() ? p.string() : (std::filesystem::path(folder) / p).string();
    }
    std::string path(const std::string& given) const { return under(base_, given); }
    std::string outputPath(const std::string& given) const {
        if (output_.empty()) return path(given);
        std::error_code ignored;
        std::filesystem::create_directories(output_, ignored);
        return under(output_, given);
    }

    // The game starts with the first command that needs it. Expectations
    // may still look at it after its main loop has ended.
    bool started() {
        if (harness_) return true;
        return game();
    }

    bool game() {
        if (harness_) return harness_->running() || error("the game has ended");
        harness_ = std::make_unique<Harness>(options_);
        movies_ = makeScenarioMovies(*harness_);
        harness_->headless().setMovieSources(movies_.get());
        for (const auto& [key, value] : settings_) harness_->settings().set(key, value);
        int result = harness_->boot();
        if (result != 0) return error("the game refused to start (exit value " + std::to_string(result) + ")");
        return true;
    }

    bool setup(const std::string& setting, const std::string& value) {
        if (harness_) return error("settings must come before the first command that runs the game");
        settings_.emplace_back(setting, value);   // applied after the inherited ones, so it wins
        return true;
    }

    bool twoInts(const std::string& rest, long& a, long& b) {
        std::istringstream in(rest);
        std::string x, y, extra;
        in >> x >> y;
        if (in >> extra) return false;
        return parseInt(x, a) && parseInt(y, b);
    }

    bool flagAndState(const std::string& rest, long& flag, bool& set) {
        std::istringstream in(rest);
        std::string n, state, extra;
        in >> n >> state;
        if (in >> extra || !parseInt(n, flag) || flag < 0 || flag >= FLAG_COUNT) return false;
        if (state != "set" && state != "clear") return false;
        set = state == "set";
        return true;
    }

    bool execute(const std::string& command, const std::string& rest) {
        long a = 0, b = 0;
        if (command == "data") {
            if (rest.empty()) return error("data needs a folder");
            return setup("QUORVANE_DATA", path(rest));
        }
        if (command == "screen") {
            if (harness_) return error("screen must come before the first command that runs the game");
            if (!twoInts(rest, a, b) || a < 512 || b < 480 || a > 4096 || b > 4096)
                return error("screen needs a width and height of at least 512 480");
            options_.screenWidth = static_cast<int>(a);
            options_.screenHeight = static_cast<int>(b);
            return true;
        }
        if (command == "seed") {
            if (!parseInt(rest, a)) return error("seed needs a number");
            return setup("QUORVANE_SEED", rest);
        }
        if (command == "answer") return answer(rest);
        if (command == "ticks") {
            if (!parseInt(rest, a) || a < 0) return error("ticks needs a count");
            if (!game()) return false;
            harness_->ticks(static_cast<int>(a));
            return true;
        }
        if (command == "move" || command == "click" || command == "rclick") {
            if (!twoInts(rest, a, b)) return error(command + " needs X Y");
            if (!game()) return false;
            int x = static_cast<int>(a), y = static_cast<int>(b);
            if (command == "move") harness_->move(x, y);
            else if (command == "click") harness_->click(x, y);
            else harness_->rightClick(x, y);
            return true;
        }
        if (command == "key") {
            int code = scenarioKeyCode(rest);
            if (code < 0) return error("unknown key '" + rest + "'");
            if (!game()) return false;
            harness_->key(static_cast<uint32_t>(code));
            return true;
        }
        if (command == "room") {
            if (!isRoomRegistered(rest)) return error("no room named '" + rest + "'");
            if (!game()) return false;
            gameObject->switchRoom(buildRoomNamed(rest));
            return true;
        }
        if (command == "flag") {
            bool set = false;
            if (!flagAndState(rest, a, set)) return error("flag needs a number 0-799 and set or clear");
            if (!game()) return false;
            if (set) storyFlags->set(static_cast<int>(a));
            else storyFlags->clear(static_cast<int>(a));
            return true;
        }
        if (command == "expect") return expect(rest);
        if (command == "choose") {
            if (!parseInt(rest, a) || a < 1) return error("choose needs a choice number from 1");
            if (!game()) return false;
            std::string why;
            if (!chooseConversationItem(*harness_, static_cast<int>(a), why)) failed("choice " + rest, why);
            return true;
        }
        if (command == "screenshot") {
            if (rest.empty()) return error("screenshot needs a file name");
            if (!game()) return false;
            std::vector<uint16_t> pixels = harness_->playArea();
            if (!platform::pngWrite555(outputPath(rest), pixels.data(), Harness::kPlayWidth, Harness::kPlayHeight,
                                       Harness::kPlayWidth))
                return error("cannot write '" + rest + "'");
            return true;
        }
        return error("unknown command '" + command + "'");
    }

    bool answer(const std::string& text) {
        if (text.empty()) return error("answer needs a text");
        if (!game()) return false;
        std::string word = upper(text);
        if (word == "OK") harness_->answerBox(platform::BoxAnswer::Ok);
        else if (word == "YES") harness_->answerBox(platform::BoxAnswer::Yes);
        else if (word == "NO") harness_->answerBox(platform::BoxAnswer::No);
        else if (word == "SAVE") harness_->answerSystemDialog(platform::SYSDLG_SAVE);
        else if (word == "RESTORE") harness_->answerSystemDialog(platform::SYSDLG_RESTORE);
        else if (word == "VOLUME") harness_->answerSystemDialog(platform::SYSDLG_VOLUME);
        else if (word == "QUIT") harness_->answerSystemDialog(platform::SYSDLG_QUIT);
        else if (word == "CANCEL") harness_->answerSystemDialog(platform::SYSDLG_CANCEL);
        else harness_->headless().dialogs().queueFileName(path(text));
        return true;
    }

    bool expect(const std::string& rest) {
        std::istringstream in(rest);
        std::string what;
        in >> what;
        std::string arg;
        std::getline(in, arg);
        size_t start = arg.find_first_not_of(" \t");
        arg = start == std::string::npos ? std::string() : arg.substr(start);
        long n = 0;
        if (what == "room") {
            if (arg.empty()) return error("expect room needs a name");
            if (!started()) return false;
            std::string found = harness_->roomName();
            if (found != arg) failed("room " + arg, found.empty() ? "no room" : "room " + found);
            return true;
        }
        if (what == "flag") {
            bool set = false;
            if (!flagAndState(arg, n, set)) return error("expect flag needs a number 0-799 and set or clear");
            if (!started()) return false;
            bool isSet = storyFlags && storyFlags->test(static_cast<int>(n));
            if (isSet != set)
                failed("flag " + std::to_string(n) + (set ? " set" : " clear"), isSet ? "set" : "clear");
            return true;
        }
        if (what == "mode") {
            if (!parseInt(arg, n)) return error("expect mode needs a number");
            if (!started()) return false;
            int mode = harness_->inputMode();
            if (mode != n) failed("mode " + std::to_string(n), "mode " + std::to_string(mode));
            return true;
        }
        if (what == "box") {
            if (arg.empty()) return error("expect box needs a text");
            if (!started()) return false;
            std::string wanted = unescape(arg);
            std::vector<std::string> texts = harness_->boxTexts();
            for (const std::string& t : texts)
                if (t == wanted) return true;
            std::string found = texts.empty() ? "no box" : "boxes";
            for (const std::string& t : texts) found += " \"" + t + "\"";
            failed("box \"" + arg + "\"", found);
            return true;
        }
        if (what == "dialogs") {
            if (!parseInt(arg, n)) return error("expect dialogs needs a number");
            if (!started()) return false;
            long shown = static_cast<long>(harness_->headless().dialogs().systemDialogs().size());
            if (shown != n) failed(std::to_string(n) + " system dialogs", std::to_string(shown));
            return true;
        }
        if (what == "movie" || what == "frame") {
            if (!started()) return false;
            std::string wanted, found;
            if (!expectMovie(*harness_, what, arg, wanted, found)) return error(found);
            if (wanted != found) failed(wanted, found);
            return true;
        }
        if (what == "cursor" || what == "text" || what == "sprite") {
            if (!started()) return false;
            std::string wanted, found;
            if (!expectViews(*harness_, what, arg, wanted, found)) return error(found);
            if (wanted != found) failed(wanted, found);
            return true;
        }
        if (what == "item" || what == "inset") {
            if (!started()) return false;
            std::string wanted, found;
            if (!expectInterface(what, arg, wanted, found)) return error(found);
            if (wanted != found) failed(wanted, found);
            return true;
        }
        if (what == "sound" || what == "music") {
            if (!started()) return false;
            std::string wanted, found;
            if (!expectSound(what, arg, wanted, found)) return error(found);
            if (wanted != found) failed(wanted, found);
            return true;
        }
        if (what == "ended") {
            if (!started()) return false;
            if (harness_->running()) failed("the game to have ended", "it still running");
            return true;
        }
        return error("unknown expectation '" + what + "'");
    }

    std::string name_;
    std::string base_;
    std::string output_;
    std::ostream& out_;
    int lineNumber_ = 0;
    ScenarioOutcome outcome_;
    std::vector<std::pair<std::string, std::string>> settings_;
    platform::HeadlessOptions options_;
    std::unique_ptr<platform::MovieSources> movies_;   // outlives the harness that plays them
    std::unique_ptr<Harness> harness_;
};

} // namespace

int scenarioKeyCode(const std::string& text) {
    struct Named {
        const char* name;
        int code;
    };
    static const Named names[] = {
        {"BACKSPACE", 8}, {"TAB", 9},     {"ENTER", 13},  {"RETURN", 13}, {"SHIFT", 16},
        {"CONTROL", 17},  {"ESC", 27},    {"ESCAPE", 27}, {"SPACE", 32},  {"PAGEUP", 33},
        {"PAGEDOWN", 34}, {"END", 35},    {"HOME", 36},   {"LEFT", 37},   {"UP", 38},
        {"RIGHT", 39},    {"DOWN", 40},   {"INSERT", 45}, {"DELETE", 46},
    };
    std::string word = upper(text);
    for (const Named& n : names)
        if (word == n.name) return n.code;
    if (word.size() == 1 && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= '0' && word[0] <= '9')))
        return word[0];
    if (word.size() >= 2 && word[0] == 'F') {
        long f = 0;
        if (parseInt(word.substr(1), f) && f >= 1 && f <= 12) return static_cast<int>(111 + f);
    }
    long code = 0;
    if (parseInt(text, code) && code > 0 && code < 256) return static_cast<int>(code);
    return -1;
}

ScenarioOutcome runScenario(std::istream& script, const std::string& scriptName,
                            const ScenarioSetup& setup, std::ostream& out) {
    Runner runner(scriptName, setup, out);
    return runner.run(script);
}

} // namespace quorvane
