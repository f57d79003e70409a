// The program's host objects for the document library.
#include "app/shell/ephelper.h"
#include "app/shell/epapp.h"
#include "app/shell/services/epuifunc.h"
#include "graphics/render/gdc.h"

#include <afxwin.h>
#include <gdiplus.h>
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/style/esfontlist.h"
#include "ui/frame/xmdiframewnd.h"
#include "platform/user/include/user_dlgtext.h"

// Answers the document library's requests for names, strings, fonts, pictures and text drawing,
// and shows its message boxes. Both host objects register themselves in a library-wide pointer on
// construction. The two meet in ShowText, which asks the registered helper for the owner window
// and the caption, so a helper should exist before boxes are shown if they are to have an owner.
epHelper::epHelper() : m_strAppName(zApiGetCaption())
{
    m_pInstance = this;
    m_nImageID = kPlaceholderIcons;
}

epHelper::~epHelper()
{
    // A helper built later takes over the pointer, and destroying the older one must not clear it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

zwstr* epHelper::OnGetAppName()
{
    return &m_strAppName;
}

const WCHAR* epHelper::OnLoadString(WORD number)
{
    auto* app = dynamic_cast<epBaseApp*>(AfxGetApp());
    return app ? app->GetTableString(number) : nullptr;
}

void epHelper::OnEnumFonts(esFontList* list)
{
    if (list) list->EnumInstalledFonts();
}

Gdiplus::Image* epHelper::OnLoadImage(int id)
{
    // Pictures drawn at build time beside the program: the placeholders' icons and the formula
    // style page's choice boxes.
    if (id == kPlaceholderIcons || id == kFormulaChoicePictures)
    {
        const zwstr path =
            epGetAppPath() + (id == kPlaceholderIcons ? u"Images/PlaceholderIcons.png" : u"Images/FormulaChoices.png");
        Gdiplus::Bitmap* strip = Gdiplus::Bitmap::FromFile(path.GetString());
        // GDI+ can return an object even when the file could not be loaded, so the status decides.
        // A failed one is deleted here and the caller gets null.
        if (strip && strip->GetLastStatus() != Gdiplus::Ok)
        {
            delete strip;
            strip = nullptr;
        }
        return strip;
    }
    return id > 0 ? LoadPngResource((UINT)id) : nullptr;
}

void epHelper::DrawSingleText(GDC* dc, const WCHAR* text, RECT* rect, UINT format, DWORD colour)
{
    if (!dc || !dc->GetSafeHdc() || !text || !rect) return;
    // Borrowed: the library's context stays the library's.
    CDC target;
    target.Attach(dc->GetSafeHdc());
    epDrawSingleString(&target, text, rect, format, (COLORREF)colour);
    // Without this, the CDC destructor would delete the device context that the library still
    // uses.
    target.Detach();
}

HWND epHelper::GetMessageBoxParent()
{
    xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(nullptr);
    if (!frame) return nullptr;
    CDialog* top = frame->GetTopDialog();
    // An open dialog has to own the box, since one owned by the frame would leave that dialog open
    // to input.
    return top ? top->GetSafeHwnd() : frame->GetSafeHwnd();
}

epDialogManager::epDialogManager()
{
    esDialog::Initialize(this);
}

epDialogManager::~epDialogManager()
{
    if (esDialog::m_pDM == this) esDialog::Initialize(nullptr);
}

int epDialogManager::ShowText(const zwstr& text, UINT type)
{
    zwstr shown(u"    ");
    // A fixed message the dialog texts hold comes in the interface language.
    shown += PlatformDialogText((const WCHAR*)text);
    esHelper* helper = esHelper::GetInstance();
    HWND owner = helper ? helper->GetMessageBoxParent() : nullptr;
    // With no helper registered, the box has no owner and takes the platform caption directly.
    const WCHAR* caption = helper ? (const WCHAR*)*helper->OnGetAppName() : zApiGetCaption();
    return ::MessageBoxW(owner, shown, caption, type);
}

int epDialogManager::ShowString(WORD stringId, UINT type)
{
    // Goes through ShowText, so strings from the table get the same indent, owner and caption.
    return ShowText(eString(stringId), type);
}
