#pragma once
// A movie the builder wrote, put in a file of this process's own and opened
// through the platform's FFmpeg movie source, as the game plays it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/ffmpeg/ffmpeg_movies.h"
#include "tests/support/test_output.h"
#include "tools/mkdata/video1_writer.h"

namespace quorvane::mkdata::test {

class WrittenMovie {
public:
    WrittenMovie(const std::vector<uint8_t>& bytes, const std::string& name,
                 platform::MovieAudioFormat sound = {11025, 1}) {
        path_ = (testOutputFolder("video1-" + std::to_string(getpid())) / name).string();
        EXPECT_TRUE(video1WriteFile(path_, bytes)) << path_;
        source_ = sources_.open(path_, sound, &error_);
    }
    ~WrittenMovie() {
        source_.reset();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    platform::MovieSource* source() const { return source_.get(); }
    const std::string& error() const { return error_; }

    // Frame n's picture, found by a seek as the sound tool finds it; empty
    // when it does not decode.
    std::vector<uint16_t> pictureAt(int n) {
        int frame = -1;
        if (!source_->seek(n) || source_->read(frame) != platform::MovieRead::Ok || frame != n || !source_->decode())
            return {};
        return current();
    }
    // The picture last decoded, as the source gives it (555, the top bit clear).
    std::vector<uint16_t> current() const {
        const platform::MovieInfo& info = source_->info();
        return std::vector<uint16_t>(source_->picture(), source_->picture() + size_t(info.width) * size_t(info.height));
    }

private:
    platform::FfmpegMovieSources sources_;
    std::string path_;
    std::string error_;
    std::unique_ptr<platform::MovieSource> source_;
};

} // namespace quorvane::mkdata::test
