// The sound tool's recordings as the builder writes them, played through the
// platform's FFmpeg movie source (the headless game shows made-up movies, so
// this is what proves the files play): their length and rate, a key frame
// every 30, frame n's colour band at and around key frames, each stretch's
// wave picture, and the sound's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "game/tools/sound_sources.h"
#include "tests/tools/mkdata/written_movie.h"
#include "tools/mkdata/avi_writer.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/recordings_demo.h"

namespace {

using namespace quorvane::mkdata;
using quorvane::mkdata::test::WrittenMovie;

// The band's columns hold frame n's colour; the rest, the wave of n's stretch.
void expectFrame(const std::vector<uint16_t>& picture, int recording, int n) {
    ASSERT_EQ(picture.size(), size_t(RECORDING_WIDTH) * RECORDING_HEIGHT) << "frame " << n << " did not decode";
    const std::vector<uint16_t> wave = recordingWavePicture(recording, recordingStretchAt(recording, n));
    int bandMisses = 0, waveMisses = 0;
    for (int y = 0; y < RECORDING_HEIGHT; ++y)
        for (int x = 0; x < RECORDING_WIDTH; ++x) {
            const size_t at = size_t(y) * RECORDING_WIDTH + size_t(x);
            if (x >= RECORDING_BAND_LEFT && x < RECORDING_BAND_LEFT + RECORDING_BAND_WIDTH)
                bandMisses += picture[at] != ::mkdata::aviFrameColour(n);
            else
                waveMisses += picture[at] != wave[at];
        }
    EXPECT_EQ(bandMisses, 0) << "band of frame " << n;
    EXPECT_EQ(waveMisses, 0) << "wave of frame " << n << " (stretch " << recordingStretchAt(recording, n) << ")";
}

struct RecordingCase {
    int recording;
    std::vector<int> frames;   // looked up by a seek, besides the stretches' edges
};

TEST(Recordings, PlayAsVideo1MoviesThroughFfmpeg) {
    const RecordingCase cases[] = {
        {21, {0, 1, 2, 29, 30, 31, 33, 34}},                                 // 35 frames, two stretches alike
        {1, {0, 1, 29, 30, 31, 32, 33, 59, 60, 61, 1023, 1024, 4559, 4560, 4561, 4583, 4584}},   // the longest
        {15, {44, 45, 240, 241, 284, 285}},                                  // gaps between stretches
    };
    for (const RecordingCase& c : cases) {
        const SoundRecordingInfo* info = soundRecording(c.recording);
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->movie);
        const int frames = demoMovieFrames(info->movie);
        WrittenMovie movie(recordingMovieBytes(c.recording), info->movie);
        platform::MovieSource* source = movie.source();
        ASSERT_NE(source, nullptr) << movie.error();
        EXPECT_EQ(source->info().width, RECORDING_WIDTH);
        EXPECT_EQ(source->info().height, RECORDING_HEIGHT);
        EXPECT_EQ(source->info().frameCount, frames);
        EXPECT_EQ(source->info().fps, 15);
        EXPECT_TRUE(source->info().hasAudio);
        for (int k = 0; k < frames; ++k) ASSERT_EQ(source->isKeyFrame(k), k % 30 == 0) << k;

        std::vector<int> wanted = c.frames;
        for (const SoundSourceInfo& s : info->sources)
            for (int edge : {s.first - 1, s.first, s.last, s.last + 1})
                if (edge >= 0 && edge < frames) wanted.push_back(edge);
        for (int n : wanted) expectFrame(movie.pictureAt(n), c.recording, n);

        // Played from the start: every frame's band, and the sound as long as
        // the frames (735 samples each at 11,025 Hz).
        ASSERT_TRUE(source->seek(0));
        std::vector<int16_t> sound(4096);
        size_t samples = 0;
        int frame = -1;
        for (int k = 0; k < frames; ++k) {
            ASSERT_EQ(source->read(frame), platform::MovieRead::Ok);
            ASSERT_TRUE(source->decode());
            // The window's centre, where the game's harness reads the frame.
            ASSERT_EQ(source->picture()[RECORDING_HEIGHT / 2 * RECORDING_WIDTH + RECORDING_WIDTH / 2],
                      ::mkdata::aviFrameColour(k)) << k;
            source->fill(8192);
            samples += source->takeAudio(sound.data(), sound.size());
        }
        EXPECT_EQ(source->read(frame), platform::MovieRead::End);
        while (size_t n = source->takeAudio(sound.data(), sound.size())) samples += n;
        EXPECT_EQ(samples, size_t(frames) * 735);
    }
}

TEST(Recordings, TheDemoListsEveryRecordingOnTheFirstDisc) {
    // The engine opens only streamed files the disc list names.
    DataBuilder builder;
    addRecordingsDemo(builder);
    std::string listed = builder.iniText();
    std::transform(listed.begin(), listed.end(), listed.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    for (int r = 0; r < SOUND_RECORDING_COUNT; ++r)
        EXPECT_NE(listed.find(std::string("\r\n") + soundRecording(r)->movie + "\r\n"), std::string::npos)
            << soundRecording(r)->movie;
    EXPECT_TRUE(recordingMovieBytes(SOUND_RECORDING_COUNT).empty());
    EXPECT_TRUE(recordingMovieBytes(-1).empty());
}

} // namespace
