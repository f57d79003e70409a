#pragma once
// A video or audio object of a played page, as its page lists it: the media file and the media
// options word. Drawing the frames, the cover and the play button, and opening the media in the
// stage's player, come with the video and audio areas.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/zstring.h"
#include "document/scene/elfscene.h"

// One word of option bits: 0 automatic play, 1 close on stop, 2 the stage remembers the
// automatic audio, 3 the whole video area is the play button, 8-14 the volume (0-127), 16-19 a
// field the scene does not read (1 by default).
struct stg_MEDIA_OPTION
{
    enum : DWORD
    {
        kAutoPlay = 0x1,
        kCloseOnStop = 0x2,
        kRemember = 0x4,
        kWholeButton = 0x8,
        kVolumeMask = 0x7F00,
    };
    DWORD dwValue = (50u << 8) | (1u << 16);

    int IsAutoPlay() const { return (dwValue & kAutoPlay) ? 1 : 0; }
    int GetVolume() const { return (int)((dwValue & kVolumeMask) >> 8); }
};

class elfMedia : public elfContent
{
public:
    ELF_ITEM_IDENTITY(elfMedia, elfContent)
    // The subject is borrowed; default options and no file.
    explicit elfMedia(elfSubject* subject) : m_pSubject(subject) {}
    elfMedia(elfSubject* subject, const RECT* rect, const WCHAR* file, const stg_MEDIA_OPTION& options)
        : m_pSubject(subject), m_options(options), m_file(file ? file : u"")
    {
        if (rect) m_rect = *rect;
    }

    const stg_MEDIA_OPTION& GetOptions() const { return m_options; }
    const zwstr& GetMediaFile() const { return m_file; }
    elfSubject* GetSubject() const { return m_pSubject; }
    const zRect& GetRect() const { return m_rect; }
    void EnableAutoPlay(int on)
    {
        m_options.dwValue = on ? (m_options.dwValue | stg_MEDIA_OPTION::kAutoPlay)
                               : (m_options.dwValue & ~(DWORD)stg_MEDIA_OPTION::kAutoPlay);
    }
    void ResetVolume(int volume)
    {
        m_options.dwValue =
            (m_options.dwValue & ~(DWORD)stg_MEDIA_OPTION::kVolumeMask) | (((DWORD)volume & 0x7F) << 8);
    }

private:
    elfSubject* m_pSubject;
    zRect m_rect{0, 0, 0, 0};
    stg_MEDIA_OPTION m_options;
    zwstr m_file;
};
