#pragma once
// Test doubles for the toolbar and the cursor pictures: settings chosen by the test and an image
// renderer that paints every cell of a picture in one colour, each put back when the test ends.
#include <windows.h>

#include "document/player/esstagetoolbar.h"
#include "document/player/estoolimageatlas.h"

namespace toolbartest
{
// The settings the toolbar reads while one of these lives.
struct Settings
{
    Settings()
    {
        Current() = esToolbarSettings{};
        m_old = esSetToolbarSettingsSource([] { return Current(); });
    }
    ~Settings() { esSetToolbarSettingsSource(m_old); }
    static esToolbarSettings& Current()
    {
        static esToolbarSettings s;
        return s;
    }
    esToolbarSettings* operator->() { return &Current(); }

private:
    esToolbarSettingsSource m_old;
};

// Pictures of 8 x 5 cells of `cell` pixels in one premultiplied colour; the paths asked for are
// counted. With fail set every render fails, as for a missing file.
struct Pictures
{
    explicit Pictures(DWORD colour = 0xFFFFFFFF, int cell = 16)
    {
        State() = {colour, cell, 0, 0, zwstr()};
        m_old = esSetImageDocRenderer(&Render);
    }
    ~Pictures() { esSetImageDocRenderer(m_old); }
    struct Shared
    {
        DWORD colour;
        int cell;
        int fail;
        int calls;
        zwstr last;
    };
    static Shared& State()
    {
        static Shared s{};
        return s;
    }
    static int Render(const WCHAR* path, const esImageDocRequest&, esImageDocPicture& out)
    {
        Shared& s = State();
        s.calls++;
        s.last = zwstr(path);
        if (s.fail) return 0;
        out.width = 8 * s.cell;
        out.height = 5 * s.cell;
        out.pixels.assign((size_t)out.width * out.height, s.colour);
        return 1;
    }

private:
    esImageDocRenderer m_old;
};
} // namespace toolbartest
