#pragma once
// The playback options the video and audio segments share: one 32-bit record (bit 0 autoplay,
// 1 auto end, 2 across pages, 3 has a poster, 4-7 the delay, 8-14 the volume with 0 silence,
// 16-19 the play count with 0 looping) and its exchange with the property group 0x900 that the
// media property page edits. The page shows silence and looping as boxes of their own, so the
// record's "0 means" values are reported as a box plus a usable value (volume 100, one play).
#include <windows.h>

class esPropManager;

enum : DWORD
{
    ES_MEDIA_OPTION_DEFAULT = 0x00013200, // volume 50, one play
};

// Adds the group's items for one segment's options; a video also offers to clear its poster
// (item 0x909, value 0).
void esMediaOptionLoadProp(esPropManager* manager, DWORD option, BOOL video);
// Reads the changed items of the group into option; 0 (option untouched) without the group.
int esMediaOptionSaveProp(esPropManager* manager, DWORD& option);
