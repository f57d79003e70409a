#pragma once
// The private message numbers of the main frame, which windows on every floor post to it.
#define WM_ACTIVATETOPLEVEL 0x036E
#define EPM_INSERTCHAR 0x1380
#define EPM_FAVSYMBOLSCHANGED 0x1381
#define EPM_FRAMEPING 0x129D
