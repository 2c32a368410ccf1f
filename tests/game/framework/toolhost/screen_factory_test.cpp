// The screen factory's tables: every tool number and link name to the class
// it builds, through a registry of fake constructors that note what they
// were asked for.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/game/services.h"

namespace {

using Built = std::pair<ScreenClass, int>;
// Log of (class, argument) pairs, one per fake constructor call. SetUp and the byNumber and byName
// helpers clear it first, so it holds only what a single lookup asked for.
std::vector<Built> built;

// One fake constructor per ScreenClass, registered under that class. It notes its class and the
// argument the factory passed, then builds nothing and returns nullptr.
template <ScreenClass C>
ToolScreen* fake(int argument) {
    built.emplace_back(C, argument);
    return nullptr;
}

class ScreenFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        built.clear();
        installStandInServices();
        standInServiceCallsClear();
        screenFactoryReset();
        registerScreen(ScreenClass::HomePage, fake<ScreenClass::HomePage>);
        registerScreen(ScreenClass::SoundAnalysis, fake<ScreenClass::SoundAnalysis>);
        registerScreen(ScreenClass::Trajectory, fake<ScreenClass::Trajectory>);
        registerScreen(ScreenClass::MailPage, fake<ScreenClass::MailPage>);
        registerScreen(ScreenClass::MapTool, fake<ScreenClass::MapTool>);
        registerScreen(ScreenClass::DataPage, fake<ScreenClass::DataPage>);
        registerScreen(ScreenClass::NotePage, fake<ScreenClass::NotePage>);
        registerScreen(ScreenClass::TravelPage, fake<ScreenClass::TravelPage>);
        registerScreen(ScreenClass::ImagePuzzle, fake<ScreenClass::ImagePuzzle>);
        registerScreen(ScreenClass::MatchTool, fake<ScreenClass::MatchTool>);
        registerScreen(ScreenClass::MatchFromTrajectory, fake<ScreenClass::MatchFromTrajectory>);
        registerScreen(ScreenClass::MatchWithPicture, fake<ScreenClass::MatchWithPicture>);
        registerScreen(ScreenClass::PhotoDoctoring, fake<ScreenClass::PhotoDoctoring>);
        registerScreen(ScreenClass::CipherPuzzle, fake<ScreenClass::CipherPuzzle>);
        registerScreen(ScreenClass::KneeViewer, fake<ScreenClass::KneeViewer>);
        registerScreen(ScreenClass::OnyxHunt, fake<ScreenClass::OnyxHunt>);
        registerScreen(ScreenClass::TargetWatch, fake<ScreenClass::TargetWatch>);
    }
    // The registry is emptied again so no fake from this fixture stays registered after the test.
    void TearDown() override { screenFactoryReset(); }

    // An empty result means no registered constructor was called for this tool number.
    static std::vector<Built> byNumber(int tool) {
        built.clear();
        makeScreen(tool, "");
        return built;
    }
    // The name is taken by value because makeScreenByName upper-cases its argument in place, as
    // UnregisteredClassesBuildNothing shows.
    static std::vector<Built> byName(std::string name) {
        built.clear();
        makeScreenByName(name);
        return built;
    }
};

using C = ScreenClass;

TEST_F(ScreenFactoryTest, ToolNumbers) {
    // Some classes get the tool number itself (31 builds ImagePuzzle with 31) and others get 0.
    // The sound tools get one less (22 gives 21). Numbers in gaps or out of range, such as 25, 61,
    // -1 and 10101, build nothing.
    const std::vector<std::pair<int, std::vector<Built>>> table = {
        {0, {{C::HomePage, 0}}},       {1, {{C::SoundAnalysis, 0}}},    {22, {{C::SoundAnalysis, 21}}},
        {23, {{C::Trajectory, 0}}},    {24, {{C::MailPage, 0}}},        {25, {}},
        {26, {{C::MapTool, 0}}},       {27, {{C::MailPage, 0}}},        {28, {{C::DataPage, 0}}},
        {29, {{C::NotePage, 0}}},      {30, {{C::TravelPage, 0}}},      {31, {{C::ImagePuzzle, 31}}},
        {32, {{C::MatchTool, 32}}},    {33, {{C::MatchTool, 33}}},      {34, {{C::ImagePuzzle, 34}}},
        {37, {{C::ImagePuzzle, 37}}},  {38, {{C::MatchTool, 38}}},      {39, {{C::MatchTool, 39}}},
        {40, {{C::PhotoDoctoring, 0}}},{41, {{C::CipherPuzzle, 41}}},   {48, {{C::CipherPuzzle, 48}}},
        {49, {{C::TargetWatch, 0}}},   {50, {{C::CipherPuzzle, 50}}},   {56, {{C::CipherPuzzle, 56}}},
        {57, {{C::KneeViewer, 0}}},    {58, {{C::OnyxHunt, 58}}},       {59, {{C::OnyxHunt, 59}}},
        {60, {{C::CipherPuzzle, 60}}}, {61, {}},                        {-1, {}},
        {10101, {}},
    };
    for (const auto& [tool, expected] : table) EXPECT_EQ(byNumber(tool), expected) << "tool " << tool;
}

TEST_F(ScreenFactoryTest, LinkNames) {
    // Names are upper-cased, then matched by prefix against the factory's link names, so the first
    // matching entry wins. PUZZSNDB14B must reach its own entry before PUZZSNDB14 claims it. The
    // argument need not be a tool number: PUZZMIXC5 gives 99909.
    const std::vector<std::pair<std::string, std::vector<Built>>> table = {
        {"PUZZKAT", {{C::Trajectory, 0}}},
        {"puzzkat", {{C::Trajectory, 0}}},             // upper-cased first
        {"PUZZKATX", {{C::Trajectory, 0}}},            // a name that begins with a link name
        {"PUZZMATCHKAT", {{C::MatchFromTrajectory, 0}}},
        {"PUZZPLATE", {{C::ImagePuzzle, 31}}},
        {"PUZZTANK", {{C::ImagePuzzle, 34}}},
        {"PUZZORRIN", {{C::ImagePuzzle, 35}}},
        {"PUZZIMAGECAPS", {{C::ImagePuzzle, 37}}},
        {"PUZZIMAGEPEG", {{C::ImagePuzzle, 36}}},
        {"PUZZPHOTODOC", {{C::PhotoDoctoring, 0}}},
        {"PUZZHOME", {{C::HomePage, 0}}},
        {"PUZZHOMX", {{C::HomePage, 0}}},             // compared over 7 characters
        {"PUZZPOWERBOOKONE", {{C::CipherPuzzle, 50}}},
        {"PUZZPOWERBOOKSEVEN", {{C::CipherPuzzle, 56}}},
        {"PUZZYINGNOTECYPHER", {{C::CipherPuzzle, 48}}},
        {"PUZZCYPHERPITTHREE", {{C::CipherPuzzle, 43}}},
        {"PUZZCYPHERMOLEONE", {{C::CipherPuzzle, 44}}},
        {"PUZZCYPHERMOLEFOUR", {{C::CipherPuzzle, 47}}},
        {"PUZZMAPTOOL", {{C::MapTool, 0}}},
        {"PUZZMIXC5", {{C::MatchWithPicture, 99909}}},
        {"PUZZMIXS29", {{C::MatchWithPicture, 99925}}},
        {"PUZZSNDBIRD", {{C::SoundAnalysis, 0}}},
        {"PUZZSNDB14B", {{C::SoundAnalysis, 7}}},     // before "PUZZSNDB14"
        {"PUZZSNDB14", {{C::SoundAnalysis, 6}}},
        {"PUZZVRS29", {{C::SoundAnalysis, 21}}},
        {"PUZZKNEE", {{C::KneeViewer, 0}}},
        {"PUZZONYXHUNTONE", {{C::OnyxHunt, 58}}},
        {"PUZZONYXHUNTTWO", {{C::OnyxHunt, 59}}},
        {"PUZZCLOSEYELLOW", {}},
        {"PUZZNOTHING", {}},
        {"PUZ", {}},
        {"", {}},
    };
    for (const auto& [name, expected] : table) EXPECT_EQ(byName(name), expected) << name;
}

TEST_F(ScreenFactoryTest, UnregisteredClassesBuildNothing) {
    // With the registry emptied, neither lookup finds a constructor. Both return nullptr and
    // nothing is logged, yet the name is still upper-cased.
    screenFactoryReset();
    EXPECT_EQ(byNumber(23), std::vector<Built>{});
    EXPECT_EQ(makeScreen(23, ""), nullptr);
    std::string name = "puzzkat";
    EXPECT_EQ(makeScreenByName(name), nullptr);
    EXPECT_EQ(name, "PUZZKAT");   // upper-cased in place
}

TEST_F(ScreenFactoryTest, YingOpensTheInterrogation) {
    EXPECT_EQ(byName("PUZZYING"), std::vector<Built>{});
    ASSERT_EQ(standInServiceCallCount(), 1);
    EXPECT_STREQ(standInServiceCall(0), "yingInterrogation");
}

} // namespace
