#pragma once
// The host's services to the document library: esHelper (user-interface strings by number,
// the application name, installed fonts, resource pictures and the drawing of editing marks),
// eString (a user-interface string loaded by number) and the message boxes, which the host's
// dialog manager shows (esDialog). The library shows no text and opens no window of its own.
#include <windows.h>

#include <string>

#include "base/zstring.h"

namespace eg_gui
{
class GDC;
}
using eg_gui::GDC;
namespace eg_graphics
{
class egGraphics;
}
using eg_graphics::egGraphics;
class esRender;
class esDrawInfo;
class esFontList;
namespace Gdiplus
{
class Image;
}

// The host derives from this class once and registers the instance in m_pInstance from its own
// constructor, before the library asks for any string. The library never deletes it.
class esHelper
{
public:
    esHelper() : m_nImageID(0) {}
    esHelper(const esHelper& other) : m_nImageID(other.m_nImageID) {}
    esHelper& operator=(const esHelper& other)
    {
        m_nImageID = other.m_nImageID;
        return *this;
    }
    virtual ~esHelper() {}

    // The host's caption for message boxes.
    virtual zwstr* OnGetAppName() = 0;
    // The user-interface string with that number, or null; the text stays the host's.
    virtual const WCHAR* OnLoadString(WORD number) = 0;
    // Adds the fonts installed on the system to the list.
    virtual void OnEnumFonts(esFontList* list) = 0;
    virtual Gdiplus::Image* OnLoadImage(int id) = 0;
    // Editing marks drawn in the host's style; the defaults draw nothing.
    virtual void DrawLockMark(esRender* render, RECT* rect, int mode);
    virtual void DrawControlPoint(esRender* render, int image, RECT* rect);
    virtual void DrawSingleText(GDC* dc, const WCHAR* text, RECT* rect, UINT format, DWORD colour);
    virtual void DrawEllipsisMark(esRender* render, RECT* rect);
    virtual void DrawAnchor(esRender* render, RECT* rect, int mode);
    virtual void OnDrawBreaks(esRender* render, int mode);
    virtual void OnDrawAppLog(egGraphics* graphics, RECT* rect);
    virtual void DrawHandles(esRender* render, POINT origin, POINT* points, int count);
    virtual void DrawPoints(esRender* render, POINT* points, int count);
    virtual void DrawBreaks(esRender* render, POINT at, DWORD kind);
    virtual void DrawTableMarks(esRender* render, esDrawInfo* info);
    virtual HWND GetMessageBoxParent();

    static esHelper* GetInstance() { return m_pInstance; }
    // The host's string; null while no host is registered or when it has no such string.
    static const WCHAR* LoadAppString(WORD number);

    static esHelper* m_pInstance;

    // The picture that empty place-holder frames draw; 0 draws the plain frame.
    int m_nImageID;
};

// A user-interface string, loaded by number from the host (empty when it has none).
class eString : public zwstr
{
public:
    eString() {}
    explicit eString(WORD number);
    // 1 when the loaded text is not empty.
    int Load(WORD number);
};

// The description metafiles carry: user-interface string 2581 and the empty text that ends the
// list, so that c_str() gives the recorder's "application\0picture\0\0" form.
std::u16string esMetafileDescription();

// Message boxes through the host's dialog manager: Win32 message-box type flags in, the Win32
// button code out (1 OK, 2 Cancel, 6 Yes, 7 No), 0 when no manager is registered.
int esMsgBox(WORD number, UINT type);
int esMsgBox(const WCHAR* text, UINT type);
// The same as esMsgBox(text, type) under its second name.
int esEnMsgBox(const WCHAR* text, UINT type);
