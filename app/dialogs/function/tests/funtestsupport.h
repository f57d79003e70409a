#pragma once
// The English string table of the program as the host's strings, read from its source file, so
// that the dialogs show their real texts in these tests; and the window that holds an edit and
// its function button, the program's pictures, a dialog's pixels and the ink of a picture cell.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/shell/epbitmaploader.h"
#include "app/shell/ephelper.h"
#include "app/tests/refusedentry.h"
#include "base/znocopy.h"
#include "document/testing/userdata_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace funtest
{
class TableHelper : public epHelper
{
public:
    TableHelper();
    const WCHAR* OnLoadString(WORD number) override;

private:
    std::map<WORD, std::u16string> m_texts;
};

// A colour scheme whose first colour is black and second white, as documents start with, for
// the life of the object; the scheme before is put back.
class DocumentScheme
{
public:
    DocumentScheme();
    ~DocumentScheme();
    Z_NO_COPY(DocumentScheme);

private:
    DWORD m_saved[12] = {};
    int m_swap = 0;
};
// The program's own pictures (drawn beside the test program at build time) as the bitmap
// resources, for the life of the object; the loader before is put back.
class ProgramPictures
{
public:
    ProgramPictures() : m_saved(eg_gui::GBitmapLoader::m_pInstace) { m_loader = new epBitmapLoader; }
    ~ProgramPictures()
    {
        eg_gui::GBitmapLoader::m_pInstace = m_saved;
        delete m_loader;
    }
    Z_NO_COPY(ProgramPictures);

private:
    eg_gui::GBitmapLoader* m_saved;
    epBitmapLoader* m_loader;
};
// A dialog's pixels after pending painting, kept as test-output/dialogs/<name> when a name is
// given, with where its client area's origin lies in them (the picture may hold the frame).
struct DialogShot
{
    ui::Image shot;
    POINT client{0, 0};
    DWORD At(int x, int y) const { return shot.Pixel(client.x + x, client.y + y); }
};

inline DialogShot SnapDialog(ui::Session& session, HWND dialog, const char* name = nullptr)
{
    session.PumpUntilIdle();
    DialogShot out{session.Snapshot(dialog)};
    if (name && out.shot.valid())
    {
        out.shot.SavePng(testsupport::DialogPicture(name));
    }
    RECT window{}, client{};
    ::GetWindowRect(dialog, &window);
    POINT origin{0, 0};
    ::ClientToScreen(dialog, &origin);
    ::GetClientRect(dialog, &client);
    if (out.shot.width() > client.right) out.client = POINT{origin.x - window.left, origin.y - window.top};
    return out;
}
// The dark ink pixels and the transparent magenta key pixels of a picture strip cell shown in
// the area of the image.
struct CellInk
{
    int ink = 0;
    int key = 0;
};

inline CellInk CountCellInk(const ui::Image& shot, const RECT& area)
{
    CellInk out;
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
        {
            const DWORD p = shot.Pixel(x, y);
            const int R = (p >> 16) & 0xFF, G = (p >> 8) & 0xFF, B = p & 0xFF;
            out.ink += R < 90 && G < 90 && B < 90;
            out.key += R > 200 && G < 60 && B > 200;
        }
    return out;
}

// Whether each channel of the pixel lies within tolerance of the colour's.
inline bool NearColour(DWORD pixel, COLORREF colour, int tolerance)
{
    return std::abs((int)((pixel >> 16) & 0xFF) - GetRValue(colour)) <= tolerance &&
           std::abs((int)((pixel >> 8) & 0xFF) - GetGValue(colour)) <= tolerance &&
           std::abs((int)(pixel & 0xFF) - GetBValue(colour)) <= tolerance;
}

// Ticks or clears the dialog's check box as the user does, by a click where it differs.
inline void SetCheck(ui::Session& session, HWND dialog, int id, bool on)
{
    if ((::IsDlgButtonChecked(dialog, id) == BST_CHECKED) != on) session.Click(id);
}

// The shown popup that owns the dialogs of a test, for the life of the object.
class OwnerWindow : public CWnd
{
public:
    OwnerWindow() { CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0); }
    ~OwnerWindow() override { DestroyWindow(); }
    Z_NO_COPY(OwnerWindow);
};

// A notifying static of owner at x, y (w x h) with the id, handed to control as a dialog's
// template and its subclassing would.
inline void SubclassNewStatic(CWnd& control, CWnd& owner, int id, int x, int y, int w, int h)
{
    ::CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y, w, h, owner.GetSafeHwnd(),
                      (HMENU)(INT_PTR)id, nullptr, nullptr);
    control.SubclassDlgItem(id, &owner);
}

using apptest::TypedEntryRefused;

// The function dialogs run from in-memory templates: each is known by its caption.
inline bool HasCaption(HWND dialog, const char16_t* caption)
{
    WCHAR shown[64] = {};
    ::GetWindowTextW(dialog, shown, 64);
    return std::u16string(shown) == caption;
}

inline bool IsCurvesDialog(HWND dialog)
{
    return HasCaption(dialog, u"Function curves");
}

inline bool IsFunctionList(HWND dialog)
{
    return HasCaption(dialog, u"Elementary functions");
}

// The curves dialog's world: the documents' colour scheme, the program's texts and a data folder
// of its own (so that the default axis file is the test's), made before any window opens.
struct CurvesData
{
    DocumentScheme scheme;
    estest::UserDataFolder data{"curves"};
    TableHelper strings;
};

// The curves dialog's tests: its world and a shown owner window.
class CurvesDialogTest : public ::testing::Test, protected CurvesData
{
protected:
    ui::Session session;
    OwnerWindow owner;
};
} // namespace funtest
