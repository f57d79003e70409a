// Pictures of the view agent's content for the clipboard: text clip data and the caret's
// paragraph laid out in a mini document and recorded as an enhanced metafile, and a single
// selected embedded object copied as itself.
#include "app/agents/epuiviewagent.h"
#include "base/znocopy.h"

#include <afxwin.h>

#include "app/dialogs/function/epclipboardguard.h"
#include "app/shell/epdocument.h"
#include "app/shell/services/epoleitem.h"
#include "app/view/epwindow.h"
#include "base/zui.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esobject.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esminidoc.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/shapes/esshapeole.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"

namespace
{
const UINT kPictureAnyOwner = 31;
// Text and table clip data have pictures; drawings have their own.
const BYTE kPictureClipText = 5;
const BYTE kPictureClipTable = 21;
// The mini document's height: one long flow, never a page break.
const int kPictureFlowHeight = 96000;
// The style parts a mini document takes from the document's sheet.
const DWORD kPictureStyleForm = 20;
// The controller's selection of one text range.
const int kPictureTextRange = 1;
// The embedded-object shape.
const WORD kPictureOleShape = 0x3700;

// The screen stands in for the document's target device (an OLE container with no printer).
struct PictureReferenceDC
{
    PictureReferenceDC() : dc(::GetDC(nullptr)) {}
    ~PictureReferenceDC()
    {
        if (dc) ::ReleaseDC(nullptr, dc);
    }
    Z_NO_COPY(PictureReferenceDC);
    HDC dc;
};
} // namespace

int epUIViewAgent::HasActivePage()
{
    esPageList* pages = GetPageList();
    return pages && pages->GetActivePage() ? 1 : 0;
}

const esColorScheme* epUIViewAgent::GetActivePageScheme()
{
    return m_pDocument ? m_pDocument->GetColorScheme(GetActiveGPage()) : nullptr;
}

HENHMETAFILE epUIViewAgent::MetafileFromClipData(HDC reference, HGLOBAL data)
{
    if (!data || !reference || !HasActivePage()) return nullptr;
    esDocPage* page = GetPageList()->GetActivePage();
    esMstPage* master = page->GetMstPage();
    const int width = master ? (int)master->GetPaperSize().cx : 0;
    if (width <= 0) return nullptr;
    const SIZE_T size = ::GlobalSize(data);
    // A kind byte and a version come first.
    if (size < 5) return nullptr;
    auto* bytes = static_cast<unsigned char*>(::GlobalLock(data));
    if (!bytes) return nullptr;
    HENHMETAFILE picture = nullptr;
    const BYTE kind = bytes[0] & 0x3F;
    if (kind == kPictureClipText || kind == kPictureClipTable)
    {
        esMiniDoc mini;
        mini.Initialize(width, kPictureFlowHeight, 0);
        if (mini.SetContentFromData(bytes, (int)size))
        {
            if (esStyleSheet* sheet = GetStyleSheet()) mini.GetStyleSheet()->LoadStyleForm(sheet, kPictureStyleForm);
            picture = mini.MakeMetaFile(reference, GetActivePageScheme());
        }
    }
    ::GlobalUnlock(data);
    return picture;
}

esParaRow* epUIViewAgent::GetPictureParaRow(esTextUI* ui)
{
    if (!ui || ui->GetSelState() != kPictureTextRange || !ui->IsParaMode()) return nullptr;
    esTextLine* owner = ui->GetCaretOwner();
    if (!owner || !owner->isKindOf(esPara::ID())) return nullptr;
    esParaRow* row = ui->caret().GetParaRow();
    return row && row->m_pColumn ? row : nullptr;
}

int epUIViewAgent::CopyParagraphAsPicture(int testOnly)
{
    if (!HasActivePage() || !m_pDocument) return 0;
    esTextUI* ui = GetTUI(kPictureAnyOwner);
    // A caret outside any paragraph column has no width to lay the picture out in.
    esParaRow* row = GetPictureParaRow(ui);
    if (!row) return 0;
    if (testOnly) return 1;
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet || !m_pWnd) return 0;
    const int width = row->m_pColumn->m_rcColumn.Width();
    if (width <= 0) return 0;

    zWaitCursor wait;
    esMiniDoc mini;
    mini.Initialize(width, kPictureFlowHeight, 1);
    mini.GetStyleSheet()->LoadStyleForm(sheet, kPictureStyleForm);
    esCell* box = mini.GetMainTable()->GetFirstCell();
    if (!box) return 0;
    box->RemoveAllItems();
    esStyleExchanger exchanger(sheet, mini.GetStyleSheet(), nullptr);
    exchanger.SetAsFixed();
    // Whole paragraphs, not only their selected parts; each once.
    int lines = 0;
    esTextLine* last = nullptr;
    ui->EnumAllParaLines(1, [&](const eRange& range) {
        esTextLine* line = range.GetLine1();
        if (!line || line == last) return 0;
        last = line;
        box->AppendText(eRange(line), &exchanger);
        lines++;
        return 0;
    });
    // Empty paragraphs lay out nothing worth a picture.
    bool drawn = false;
    for (esTextLine* line = box->GetFirst(); line && !drawn; line = line->m_pNext)
        drawn = line->length() > 0;
    if (!lines || !drawn) return 0;
    HENHMETAFILE picture = nullptr;
    {
        PictureReferenceDC reference;
        if (reference.dc) picture = mini.MakeMetaFile(reference.dc, GetActivePageScheme());
    }
    if (!picture) return 0;
    epClipboardGuard& guard = epClipboardGuard::Instance();
    if (!guard.Open(m_pWnd->GetSafeHwnd()))
    {
        ::DeleteEnhMetaFile(picture);
        return 0;
    }
    guard.Empty();
    guard.SetData(CF_ENHMETAFILE, picture);
    guard.Close();
    return 1;
}

epOleItem* epUIViewAgent::GetSingleSelectedOleItem()
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return nullptr;
    int count = 0;
    esShapeBase* only = nullptr;
    canvas->EnumSelectedItem([&](esShapeBase* shape) {
        only = shape;
        return ++count > 1 ? 1 : 0;
    });
    if (count != 1 || !only || only->type() != kPictureOleShape) return nullptr;
    esOleObject* ole = static_cast<esShapeOle*>(only)->GetOleObj();
    return ole ? static_cast<epOleItem*>(ole->GetOleItem()) : nullptr;
}

int epUIViewAgent::CopyOleItemToClipboard(epOleItem* item)
{
    if (!item || !m_pDocument || !m_pWnd) return 0;
    HGLOBAL object = item->PlatformGetObjectBlock();
    if (!object) return 0;
    epClipboardGuard& guard = epClipboardGuard::Instance();
    if (!guard.Open(m_pWnd->GetSafeHwnd()))
    {
        ::GlobalFree(object);
        return 0;
    }
    // The object's own data source replaces what the copy placed before.
    guard.Empty();
    guard.SetData(::RegisterClipboardFormatW(u"Embed Source"), object);
    if (HENHMETAFILE picture = item->PlatformGetPicture()) guard.SetData(CF_ENHMETAFILE, picture);
    // The document's graphics travel beside the object under the client-item format.
    if (HGLOBAL graphics = (HGLOBAL)m_pDocument->GetClipData(4))
        guard.SetData(epClipboardGuard::GetClientItemFormat(), graphics);
    guard.Close();
    return 1;
}
