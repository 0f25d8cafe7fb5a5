/*
 * Checks how sound files become clips of 16-bit samples, and what is logged when they cannot. Most
 * tests assemble a WAV in memory, decode it and compare the samples or the error text; the others
 * load files from disk through a cache keyed by path. That cache is reached through static calls
 * and outlives a test, so the tests that load files clear it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

using gx::AudioClip;
using gx::test::pcm16;
using gx::test::wavBytes;
using gx::test::WavFormat;

TEST(AudioClip, DecodesPcmOfEveryWidthToShorts) {
  struct Case {
    WavFormat format;
    std::vector<uint8_t> data;
    std::vector<int16_t> expected;
  };
  // Eight-bit samples are unsigned around 128, so 255 becomes 127 << 8 and 0 becomes -32768. Of 24
  // bits the low byte is dropped: 00 10 27 becomes 0x2710. Floats are scaled by 32767, so 0.5
  // rounds to 16384 and -1 gives -32767.
  const Case cases[] = {
      {{1, 1, 22050, 16}, pcm16({0, 1000, -32768, 32767}), {0, 1000, -32768, 32767}},
      {{1, 1, 22050, 8}, {128, 255, 0}, {0, 127 << 8, -32768}},
      {{1, 1, 22050, 24}, {0x00, 0x10, 0x27, 0x00, 0x00, 0x80}, {0x2710, -32768}},
      {{1, 2, 44100, 16}, pcm16({1, -1, 2, -2}), {1, -1, 2, -2}},
      // 0.5f and -1.f as IEEE floats.
      {{3, 1, 22050, 32}, {0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x80, 0xbf}, {16384, -32767}},
  };
  for (const Case& c : cases) {
    gx::test::LogCapture log;
    auto clip = AudioClip::decode(wavBytes(c.format, c.data), "t");
    ASSERT_TRUE(clip) << log.all();
    EXPECT_EQ(clip->samples(), c.expected) << "bits " << c.format.bits;
    EXPECT_EQ(clip->channels(), c.format.channels);
    EXPECT_EQ(clip->sampleRate(), static_cast<int>(c.format.rate));
  }
}

TEST(AudioClip, LengthFollowsFramesAndRate) {
  // 1000 samples on two channels are 500 frames, which last half a second at a rate of 1000.
  auto clip = AudioClip::decode(wavBytes({1, 2, 1000, 16}, pcm16(std::vector<int16_t>(1000, 0))), "t");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames(), 500u);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST(AudioClip, DamagedFilesAreLoggedAndYieldNoClip) {
  const std::vector<uint8_t> good = wavBytes({}, pcm16({1, 2, 3, 4}));
  // The RIFF header takes 12 bytes and the format chunk 8 + 16, so 36 bytes stop right before the
  // data chunk.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  // 24 bytes stop inside the body of the format chunk, which starts at byte 20.
  std::vector<uint8_t> cutFormat(good.begin(), good.begin() + 24);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // The reasons differ so that each fault is told apart. Half a frame, for example, is two bytes
  // where two 16-bit channels need four.
  const Case cases[] = {
      {"empty", {}, "neither a WAV nor an OGG"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an OGG"},
      {"riff without wave", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE"},
      {"cut in the format", cutFormat, "format chunk is cut short"},
      {"no data chunk", noData, "no sample data"},
      {"adpcm", wavBytes({2, 1, 22050, 4}, {1, 2}), "not one we play"},
      {"six channels", wavBytes({1, 6, 22050, 16}, pcm16(std::vector<int16_t>(12, 0))), "6 channels"},
      {"half a frame", wavBytes({1, 2, 22050, 16}, {1, 2}), "no whole sample frame"},
      {"rate zero", wavBytes({1, 1, 0, 16}, pcm16({1})), "sample rate 0"},
      {"broken ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, "cannot be decoded"},
  };
  for (const Case& c : cases) {
    gx::test::LogCapture log;
    EXPECT_FALSE(AudioClip::decode(c.bytes, "broken")) << c.what;
    EXPECT_EQ(log.count("error", "sound \"broken\"", c.reason), 1) << c.what << "\n" << log.all();
  }
}

TEST(AudioClip, TruncatedSampleBlockPlaysWhatIsThereWithAWarning) {
  gx::test::LogCapture log;
  std::vector<uint8_t> bytes = wavBytes({}, pcm16({10, 20, 30, 40}));
  // The 8 bytes of samples shrink to 5: two whole samples are kept and the odd byte is dropped.
  bytes.resize(bytes.size() - 3);  // ends inside the third sample
  auto clip = AudioClip::decode(bytes, "cut");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), (std::vector<int16_t>{10, 20}));
  EXPECT_EQ(log.count("warn", "sound \"cut\"", "ends 5 bytes into a 8-byte"), 1) << log.all();
}

TEST(AudioClip, LoadCachesByPathAndLogsMissingFiles) {
  gx::test::TempFolder dir;
  gx::test::LogCapture log;
  const auto file = dir / "beep.wav";
  {
    const auto bytes = wavBytes({}, pcm16({5, 6}));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  auto first = AudioClip::load(file);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "beep");
  // Another spelling of the same path has to find the cached clip, so the path is normalized
  // before the lookup.
  EXPECT_EQ(AudioClip::load(dir.path() / "." / "beep.wav"), first);

  EXPECT_FALSE(AudioClip::load(dir / "missing.wav"));
  EXPECT_EQ(log.count("error", "missing.wav", "cannot be opened"), 1);
  AudioClip::clearCache();
}

TEST(AudioClip, DecodesOggVorbis) {
  auto clip = AudioClip::load(std::filesystem::path(GX_AUDIO_FIXTURES) / "tone.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
  // Made as a half-scale sine.
  const auto [lo, hi] = std::minmax_element(clip->samples().begin(), clip->samples().end());
  // Half of full scale is 16384; the margin is there because Vorbis is lossy and does not return
  // the exact samples.
  EXPECT_NEAR(*hi, 16384, 800);
  EXPECT_NEAR(*lo, -16384, 800);
  AudioClip::clearCache();
}

TEST(AudioClip, EveryGeneratedSoundLoadsAsLoudMono22k) {
  gx::test::LogCapture log;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GX_SOUNDS_DIR)) {
    if (entry.path().extension() != ".wav") continue;
    ++files;
    auto clip = AudioClip::load(entry.path());
    ASSERT_TRUE(clip) << entry.path() << "\n" << log.all();
    EXPECT_EQ(clip->channels(), 1) << entry.path();
    EXPECT_EQ(clip->sampleRate(), 22050) << entry.path();
    // Dereferencing both ends relies on the clip having samples, which holds because data without
    // a whole frame yields no clip.
    const auto [lo, hi] = std::minmax_element(clip->samples().begin(), clip->samples().end());
    // Either half of the wave may hold the peak. The values are compared as int because the
    // negative of -32768 does not fit 16 bits.
    EXPECT_GT(std::max(-int(*lo), int(*hi)), 16000) << entry.path() << " is too quiet";
  }
  // Without this an empty folder would pass without checking a single sound.
  EXPECT_GT(files, 0);
  AudioClip::clearCache();
}
