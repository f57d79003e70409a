// PlaySoundW without a display: calls are recorded, a missing file or a sound that is no file
// name fails, and a null sound stops playback.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
struct Recorder
{
    Recorder()
    {
        PlatformSetSoundRecorder(1);
        PlatformClearSoundLog();
    }
    ~Recorder() { PlatformClearSoundLog(); }
};

std::u16string Wide(const std::string& s)
{
    return PlatformWidePath(s);
}
} // namespace

TEST(Sound, RecordedWhileNothingCanBeHeard)
{
    Recorder recorder;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("winsound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Language");
    const std::filesystem::path file = dir / "Language" / "Camera.wav";
    std::ofstream(file.string(), std::ios::binary) << "RIFF";
    // A Windows path with backslashes and another case still names the file.
    const std::u16string windowsPath = Wide(dir.string()) + u"\\language\\camera.wav";
    EXPECT_TRUE(PlaySoundW(windowsPath.c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    ASSERT_EQ(1u, PlatformSoundLog().size());
    EXPECT_EQ(file.string(), PlatformSoundLog()[0].path);
    EXPECT_EQ((DWORD)(SND_FILENAME | SND_ASYNC), PlatformSoundLog()[0].flags);

    EXPECT_FALSE(PlaySoundW((Wide(dir.string()) + u"/missing.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    EXPECT_FALSE(PlaySoundW(windowsPath.c_str(), nullptr, SND_ASYNC)) << "an alias is no file";
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0)) << "stopping with nothing playing";
    EXPECT_EQ(1u, PlatformSoundLog().size());
    std::filesystem::remove_all(dir);
}
