#pragma once
// The video player the stage plays media objects through. The host makes it (on the media
// library it has) and hands it to the stage, which owns it from then on and stops it when its
// play loop ends. Values and states are the implementation's own; only the slots are fixed.
#include <windows.h>

#include <functional>

#include "base/zstring.h"

class esVideoPlayer
{
public:
    virtual ~esVideoPlayer() = default;
    // The played part in the given unit.
    virtual int GetProgress(int unit) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual int CheckStop() = 0;
    virtual void Seek(int position) = 0;
    // The current picture: 32-bit pixels, its width and height; nothing without one.
    virtual void GetVideoImage(const std::function<void(const BYTE* pixels, int width, int height)>& take) = 0;
    virtual int IsEOF() = 0;
    virtual int IsAudioEnable() = 0;
    virtual int GetState() = 0;
    virtual int GetVolume() = 0;
    virtual void SetVolume(int volume) = 0;
    virtual zwstr GetClockString() = 0;
    // Opens the media file: nonzero when it can be played.
    virtual int Run(const WCHAR* path) = 0;
};
