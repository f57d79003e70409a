#pragma once
// What drawing code passes down to the lines it draws: the selection to draw over them and the
// draw flags of this pass. The break width is how far a line break mark reaches; text views
// widen it so that it stays visible at small zooms.
#include <windows.h>

class esRender;
class esRowSelection;

class esDrawInfo
{
public:
    // A text-mode render sets the break width for its scale.
    explicit esDrawInfo(const esRender* render);

    // Borrowed; null for none.
    esRowSelection* m_pSelector;
    DWORD m_dwFlags;
    // The outer corners of the render's current table, left by its first slice (flag 1, or 2
    // for a locked table) and its last slice (flag 4).
    POINT m_ptTableTopLeft;
    POINT m_ptTableBottomRight;

    static int m_break_width;
};
