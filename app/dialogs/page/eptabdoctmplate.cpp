// The template tab of the new-document dialog.
#include "app/dialogs/page/eptabdoctmplate.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/shell/services/epuifunc.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/wqhelpers.h"

namespace
{
// A template larger than this is not previewed (nor offered).
constexpr ULONGLONG kMaxTemplateBytes = 256ull * 1024 * 1024;

#include "app/dialogs/page/eptabdoctmplate.dlg.h"

void RegisterDocTmplateTemplate()
{
    epRegisterDialogTemplate(IDD_DOCTMPLATE, kDocTmplateTemplate);
}

// Names are pasted into paths below the templates folder, and one with ".." could lead out of it.
// The test runs when a folder is listed and again before a path is built.
bool TemplateNameAllowed(const zwstr& name)
{
    return !name.IsEmpty() && zApiCheckFilename(name) == 0 && name.Find(u"..") < 0;
}

// Ignores case. A bare ".tpl" passes too; ListFolder drops it once the extension is cut off.
bool EndsWithTpl(const zwstr& name)
{
    const int n = name.GetLength();
    if (n < 4) return false;
    zwstr tail(name.GetString() + n - 4);
    return tail.CompareNoCase(u".tpl") == 0;
}

// No item gives an empty string, which the callers take as no selection.
zwstr TreeText(const CTreeCtrl& tree, HTREEITEM item)
{
    if (!item) return zwstr();
    CString text = tree.GetItemText(item);
    return zwstr((LPCWSTR)text);
}
} // namespace

BEGIN_MESSAGE_MAP(epTabDocTmplate, xDialog)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_DOCTMPLATE_CATEGORIES, OnCategoryChanged)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_DOCTMPLATE_TEMPLATES, OnTemplateChanged)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabDocTmplate::epTabDocTmplate(epDlgDocType* owner, CWnd* parent) : xDialog(IDD_DOCTMPLATE, parent), m_pOwner(owner)
{
    RegisterDocTmplateTemplate();
}

epTabDocTmplate::~epTabDocTmplate() = default;

void epTabDocTmplate::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DOCTMPLATE_CATEGORIES, m_categories);
    DDX_Control(dx, IDC_DOCTMPLATE_TEMPLATES, m_templates);
}

zwstr epTabDocTmplate::TemplatesFolder()
{
    return epGetDataPath(u"Templates", 0);
}

// With folders set, returns the subfolders, otherwise the .tpl files without their extension:
// "Letter.TPL" becomes "Letter". An empty or unreadable folder name gives an empty list. Sorting
// goes by UTF-16 code units, so "Zebra" comes before "apple".
std::vector<zwstr> epTabDocTmplate::ListFolder(const zwstr& folder, bool folders)
{
    std::vector<zwstr> names;
    if (folder.IsEmpty()) return names;
    WIN32_FIND_DATAW found{};
    zwstr pattern = folder + u"\\*";
    HANDLE find = ::FindFirstFileW(pattern, &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do
    {
        zwstr name(found.cFileName);
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder != folders || !TemplateNameAllowed(name)) continue;
        if (folders)
        {
            // Drops the "." entry and with it every folder that has a dot in its name.
            if (name.Find(u'.') >= 0) continue;
            names.push_back(name);
        }
        else if (EndsWithTpl(name))
        {
            zwstr shown(name);
            shown.SetLenght((unsigned)(name.GetLength() - 4));
            // Checked a second time because cutting the extension can leave a name that is not
            // allowed, such as an empty one.
            if (TemplateNameAllowed(shown)) names.push_back(shown);
        }
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    // The file system's order is not stable here: the user sees names in order.
    std::sort(names.begin(), names.end(),
              [](const zwstr& a, const zwstr& b) { return std::u16string_view(a) < std::u16string_view(b); });
    return names;
}

// Returns a document that the caller owns, or null when any step fails: opening, the size check, a
// short read, parsing or layout. The code starts at -1 and only Serialize can make it 0, so a path
// that skips parsing counts as a failure. Other programs cannot write to the file while it is open
// here.
std::unique_ptr<esDocument> epTabDocTmplate::ReadTemplate(const zwstr& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return nullptr;
    auto doc = std::make_unique<esDocument>(nullptr);
    int code = -1;
    try
    {
        const ULONGLONG length = file.GetLength();
        // The limit is tested on the 64-bit length; below it the casts to 32 bits lose nothing.
        if (length > 0 && length <= kMaxTemplateBytes)
        {
            zMemory block;
            unsigned char* bytes = block.GetBuffer((unsigned)length);
            UINT got = 0;
            // Read may deliver less than was asked for, so it is repeated until all bytes are in
            // or it returns 0. A null buffer skips both the loop and the parsing.
            while (bytes && got < (UINT)length)
            {
                const UINT n = file.Read(bytes + got, (UINT)length - got);
                if (n == 0) break;
                got += n;
            }
            if (bytes && got == (UINT)length)
            {
                zArchive ar(&block, 1);
                code = doc->Serialize(ar);
                ar.Close();
            }
        }
        file.Close();
    }
    catch (CException* e)
    {
        // An MFC exception caught by pointer must be freed with Delete.
        e->Delete();
        code = -1;
    }
    catch (int)
    {
        // The library's memory exception: damaged data.
        code = -1;
    }
    if (code != 0) return nullptr;
    // A document that loads but cannot be laid out is not shown either.
    try
    {
        doc->AdjustLayoutPages(1);
    }
    catch (...)
    {
        return nullptr;
    }
    return doc;
}

BOOL epTabDocTmplate::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The two controls only mark places in the template; OnPaint draws into their rectangles
    // itself.
    HideDlgItem(IDC_DOCTMPLATE_PREVIEW);
    HideDlgItem(IDC_DOCTMPLATE_DESCRIPTION);
    epTreeListCtrl::CreateTreeImages(m_images);
    epTreeListCtrl::SetUpTree(m_categories, m_images);
    epTreeListCtrl::SetUpTree(m_templates, m_images);
    m_strFolder = TemplatesFolder();
    for (const zwstr& category : ListFolder(m_strFolder, true))
        m_categories.InsertItem(category, kTreeImageCategory, kTreeImageCategoryOpen);
    ListTemplates();
    return TRUE;
}

// Ends with LoadPreview even when no category is selected, so a preview from the previous category
// does not stay on screen.
void epTabDocTmplate::ListTemplates()
{
    m_templates.DeleteAllItems();
    const zwstr category = TreeText(m_categories, m_categories.GetSelectedItem());
    if (!category.IsEmpty())
        for (const zwstr& name : ListFolder(m_strFolder + u"\\" + category, false))
            m_templates.InsertItem(name, kTreeImageTemplate, kTreeImageTemplate);
    LoadPreview();
}

void epTabDocTmplate::LoadPreview()
{
    // Dropped before anything is checked, so every early failure leaves no preview and no path.
    m_pPreview.reset();
    m_strSelected.Empty();
    const zwstr category = TreeText(m_categories, m_categories.GetSelectedItem());
    const zwstr name = TreeText(m_templates, m_templates.GetSelectedItem());
    if (!category.IsEmpty() && !name.IsEmpty() && TemplateNameAllowed(category) && TemplateNameAllowed(name))
    {
        const zwstr path = m_strFolder + u"\\" + category + u"\\" + name + u".tpl";
        if (wqFileExist(path, FALSE))
        {
            m_pPreview = ReadTemplate(path);
            // The path is kept even if reading failed; whether the template is usable is told by
            // m_pPreview, not by this string.
            m_strSelected = path;
        }
    }
    // No erase is needed because OnPaint fills both areas. The repaint also brings the OK button
    // up to date.
    Invalidate(FALSE);
}

// The file may have gone since it was selected, so its existence is tested again at the time of
// the call.
zwstr epTabDocTmplate::GetSelectedPath() const
{
    if (m_strSelected.IsEmpty() || !wqFileExist(m_strSelected, FALSE)) return zwstr();
    return m_strSelected;
}

void epTabDocTmplate::OnCategoryChanged(NMHDR*, LRESULT* result)
{
    ListTemplates();
    if (result) *result = 0;
}

void epTabDocTmplate::OnTemplateChanged(NMHDR*, LRESULT* result)
{
    LoadPreview();
    if (result) *result = 0;
}

// Draws the first page scaled into the box, centred, with at least 10 pixels free on each side.
// Example: a 2100 by 2970 page in a 220 by 320 box gets the smaller of 200/2100 and 300/2970,
// which makes it 200 by 283 pixels, placed 10 from the left and 18 from the top.
void epTabDocTmplate::DrawTemplatePage(CDC* dc, const RECT& box)
{
    esPageList* list = m_pPreview ? m_pPreview->get_ppl() : nullptr;
    const tag_EPPAPER* paper = list ? list->GetPaper(0) : nullptr;
    esDocPage* page = paper ? paper->pPage : nullptr;
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    // A master implies a page, so page can be used here without a test of its own.
    if (!master || !page->GetFmtPage()) return;
    const RECT rc = paper->rcPaper;
    const int pageW = rc.right - rc.left, pageH = rc.bottom - rc.top;
    const int boxW = box.right - box.left, boxH = box.bottom - box.top;
    // Keeps the divisions below from a zero size and the scale above zero once the margins are
    // taken off.
    if (pageW <= 0 || pageH <= 0 || boxW <= 20 || boxH <= 20) return;
    const double s = std::min((double)(boxW - 20) / pageW, (double)(boxH - 20) / pageH);
    // A very long, narrow page could round to 0 pixels, and the bitmap needs at least 1.
    const int w = std::max(1, (int)std::lround(pageW * s)), h = std::max(1, (int)std::lround(pageH * s));
    const RECT at{box.left + (boxW - w) / 2, box.top + (boxH - h) / 2, box.left + (boxW - w) / 2 + w,
                  box.top + (boxH - h) / 2 + h};
    RECT shadow{at.left + 2, at.top + 2, at.right + 2, at.bottom + 2};
    dc->FillSolidRect(&shadow, ::GetSysColor(COLOR_BTNSHADOW));
    dc->FillSolidRect(&at, RGB(255, 255, 255));

    Gdiplus::Bitmap picture(w, h, Gdiplus::PixelFormat32bppARGB);
    {
        // The inner block ends the life of the graphics and the renderer before the bitmap is
        // converted below.
        eg_graphics::egGraphics graphics(&picture, 1, 1);
        const float f = (float)s;
        esPageRender render(&graphics, m_pPreview->GetStyleSheet(), f, f);
        graphics.BeginDraw();
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        const UINT state = graphics.Save();
        // Moves the paper's top left corner to the bitmap's origin, since its rectangle need not
        // start at 0, 0.
        graphics.TranslateTransform((float)-rc.left, (float)-rc.top);
        esPageDrawInfo info(0, master->GetCurColorSchemeObj(m_pPreview->GetStyleSheet()));
        list->OnDrawPage(&render, &info);
        graphics.Restore(state);
        graphics.EndDraw();
    }
    HBITMAP bitmap = nullptr;
    // If the conversion fails, the white sheet with its shadow and frame is still shown.
    if (picture.GetHBITMAP(Gdiplus::Color(0xFFFFFFFF), &bitmap) == Gdiplus::Ok && bitmap)
    {
        HDC source = ::CreateCompatibleDC(dc->m_hDC);
        // The old object goes back before the clean-up, as a bitmap still selected into a DC
        // cannot be deleted. GetHBITMAP hands over ownership, so the bitmap is deleted here.
        HGDIOBJ old = ::SelectObject(source, bitmap);
        ::BitBlt(dc->m_hDC, at.left, at.top, w, h, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
        ::DeleteObject(bitmap);
    }
    // One pixel outside the sheet, so the frame covers none of the picture.
    RECT frame{at.left - 1, at.top - 1, at.right + 1, at.bottom + 1};
    dc->Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
}

void epTabDocTmplate::OnPaint()
{
    CPaintDC dc(this);
    RECT box;
    if (GetItemRect(IDC_DOCTMPLATE_PREVIEW, &box))
    {
        // Filled first on every paint, because the window is invalidated without erasing and the
        // previous template would show through.
        dc.FillSolidRect(&box, ::GetSysColor(COLOR_WINDOW));
        if (m_pPreview) DrawTemplatePage(&dc, box);
        dc.Draw3dRect(&box, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
    }
    RECT text;
    if (GetItemRect(IDC_DOCTMPLATE_DESCRIPTION, &text))
    {
        dc.FillSolidRect(&text, GetBkColor());
        if (m_pPreview)
        {
            const zwstr& description = m_pPreview->GetDocText(ES_DOC_ACCOUNT);
            if (!description.IsEmpty())
            {
                // The text keeps 5 pixels from each edge and wraps at words.
                RECT inner{text.left + 5, text.top + 5, text.right - 5, text.bottom - 5};
                epDrawString(&dc, description, &inner, DT_LEFT | DT_TOP | DT_WORDBREAK, ::GetSysColor(COLOR_BTNTEXT));
            }
        }
    }
    // OK follows the preview at each paint: a template that could not be read leaves it disabled.
    if (m_pOwner) m_pOwner->EnableOk(m_pPreview != nullptr);
}
