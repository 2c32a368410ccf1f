#pragma once
// An engine with a screen, one black plane and the movie layer over the
// headless backend, its movies from the in-memory fakes (or a real source
// put in place), its clock the virtual one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_movies.h"
#include "platform/headless/headless_platform.h"

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override { start(640, 480); }
    void TearDown() override { stop(); }

    void start(int width, int height);
    void stop();

    platform::HeadlessPlatform& hp() { return *hp_; }
    platform::FakeMovieSources& fakes() { return hp_->movies(); }
    void addMovie(const std::string& path, const platform::FakeMovieSpec& spec) { fakes().add(path, spec); }

    // The virtual clock at ms, then movie services until the player waits
    // for its next frame (or the movie is no longer playing).
    void runTo(uint32_t ms);
    void service(int times = 1);

    // Pixel of the display at a play-area point.
    uint16_t at(int x, int y) const;
    int originX() const;
    int originY() const;
    // Fills the display with a colour (to see what a movie leaves alone).
    void paint(uint16_t colour);
    bool logged(const std::string& text) const;

    static std::vector<int> callbacks;   // reasons, in order
    static void onMovie(int reason) { callbacks.push_back(reason); }

private:
    platform::HeadlessPlatform* hp_ = nullptr;
};
