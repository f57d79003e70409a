#pragma once
// Sound: PlaySoundW for sound files, played through GStreamer. Without a display (the headless
// back end, as in tests) nothing is heard: each call is recorded instead, and the file must still
// exist for the call to succeed.
#include <string>
#include <vector>

#include "wintypes.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_FILENAME 0x00020000

// Plays the sound file named by sound (with SND_FILENAME); SND_ASYNC returns at once. A null sound
// stops what an earlier asynchronous call plays. FALSE for a missing file, for a sound that is no
// file name, or when the file cannot be played.
BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);

// The calls recorded while nothing can be heard: the native path and the flags of each.
struct PlatformSoundCall
{
    std::string path;
    DWORD flags;
};
std::vector<PlatformSoundCall> PlatformSoundLog();
void PlatformClearSoundLog();
// 1: record instead of playing (the default without a display); 0: play.
void PlatformSetSoundRecorder(int on);
