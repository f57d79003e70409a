// Copy and paste of the view agent. The target of a paste is the edit controller while a text is
// edited, else the active canvas; the format is the best one on the clipboard that the target
// takes (the clipboard guard's order). The program's own formats carry serialized content;
// foreign ones bring plain text and HTML text.
//
// Everything from the clipboard is outside input: blocks are read within their own size, a
// damaged one is refused with message 2005 and leaves the document as it was, its undo step
// dropped.
#include "app/agents/epuiviewagent.h"
#include "base/znocopy.h"

#include <afxwin.h>

#include <algorithm>
#include <memory>

#include "app/shell/services/epclipread.h"
#include "app/agents/epexamlist.h"
#include "app/exam/epbanktree.h"
#include "app/dialogs/function/epclipboardguard.h"
#include "app/dialogs/page/epdlgmarkparser.h"
#include "app/shell/epdocument.h"
#include "app/shell/services/epoleitem.h"
#include "app/view/epwindow.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zui.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esoleobject.h"
#include "document/doc/espagelist.h"
#include "document/core/zoledoc.h"
#include "document/core/esdtimg.h"
#include "document/core/eshelper.h"
#include "document/core/esobject.h"
#include "document/core/essettings.h"
#include "document/edit/estextui.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"
#include "document/layout/esupdaterect.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapeole.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/egmetafile.h"

namespace
{
const UINT kPasteAnyOwner = 31;
// Undo steps.
const int kPasteCmdPaste = 415;
const int kPasteCmdDrop = 504;
const int kPasteCmdDeleteSel = 414;
const int kPasteCmdDeleteCanvas = 413;
const int kPasteCmdPicture = 651;
const int kPasteCmdOleItem = 411;
// Messages.
const WORD kPasteIdsPasteFailed = 2005;
const WORD kPasteIdsNoCanvasInFormula = 3143;
// The style parts a clip carries.
const DWORD kPasteClipStyleParts = 0xF10FFFF;
// Clip kinds.
const BYTE kPasteClipCanvas = 4;
const BYTE kPasteClipText = 5;
// The style sheet's pass that reads.
const int kPasteSerialRead = 2;

// A refused paste: the undo step it opened is dropped (nothing was recorded that should stay).
int RefusePaste()
{
    esMsgBox(kPasteIdsPasteFailed, MB_ICONINFORMATION);
    return 0;
}

// The block of a clipboard handle and its size (0 when there is none).
struct LockedClipBlock
{
    explicit LockedClipBlock(HANDLE h) : handle(h), data(h ? ::GlobalLock(h) : nullptr), size(data ? ::GlobalSize(h) : 0) {}
    ~LockedClipBlock()
    {
        if (data) ::GlobalUnlock(handle);
    }
    Z_NO_COPY(LockedClipBlock);
    HANDLE handle;
    void* data;
    SIZE_T size;
};
} // namespace

UINT epUIViewAgent::GetPasteFormat(int refuse)
{
    if (!m_pDocument || IsProjectMode()) return 0;
    const int homework = IsHomeWork(0);
    if (homework && refuse) return 0;
    DWORD mask = 0;
    if (esTextUI* ui = GetTUI(kPasteAnyOwner))
    {
        if (ui->GetSelState() == 4) return 0;
        if (homework)
            mask = 0x7C0004;
        else if (ui->GetFB())
            // A formula takes the program's text and plain text only.
            mask = 0x80030009;
        else if (ui->CheckInsertExam())
            mask = 0x807F003F;
        else
            mask = 0x807F000F;
    }
    else
    {
        if (!GetEditMode(EP_EDIT_NORMAL)) return 0;
        mask = homework ? 0x7C0004 : 0x7C0006;
    }
    return epClipboardGuard::Instance().GetFormat((int)mask, m_pDocument);
}

int epUIViewAgent::CanPaste(int refuse)
{
    return GetPasteFormat(refuse) ? 1 : 0;
}

int epUIViewAgent::Paste(int refuse, int argument)
{
    const UINT format = GetPasteFormat(refuse);
    if (!format || !PasteFormat(format, argument)) return 0;
    UpdateCaret(1, 0);
    return 1;
}

int epUIViewAgent::PasteFormat(UINT format, int argument)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || !format) return 0;
    zWaitCursor wait;
    epClipboardGuard& guard = epClipboardGuard::Instance();
    if (format == esSetting::YGK_Text || format == esSetting::YGK_Grap || format == epClipboardGuard::GetClientItemFormat())
    {
        if (!guard.Open(hwnd)) return RefusePaste();
        HANDLE data = guard.GetData(m_pDocument, format);
        const int pasted = data ? PasteClipHandle(data, argument) : 0;
        guard.Close();
        return pasted < 0 ? RefusePaste() : 1;
    }
    if (format == esSetting::YGK_SnglExamData || format == esSetting::YGK_MultExamData ||
        format == esSetting::YGK_ExamItem)
    {
        if (!guard.Open(hwnd)) return RefusePaste();
        HANDLE data = guard.GetData(m_pDocument, format);
        if (data && data != INVALID_HANDLE_VALUE)
        {
            // The clipboard keeps its block.
            zSharedMemory block;
            if (block.Attach(data))
            {
                PasteExamItems(&block, format);
                block.Detach();
            }
        }
        guard.Close();
        return 1;
    }
    if (esSetting::YGK_MathTypeZQ && format == esSetting::YGK_MathTypeZQ)
    {
        // A formula has nowhere to go without a text being edited.
        if (!GetTUI(kPasteAnyOwner)) return 0;
        if (!guard.Open(hwnd)) return RefusePaste();
        const int pasted = PasteMathTypeHandle(guard.GetData(m_pDocument, format));
        guard.Close();
        return pasted ? 1 : RefusePaste();
    }
    const bool html = format == esSetting::m_nClipFormat_Html;
    if (html || format == CF_UNICODETEXT || format == CF_TEXT)
    {
        esTextUI* ui = GetTUI(kPasteAnyOwner);
        // Plain text has nowhere to go without a text being edited: nothing to tell.
        if (!ui) return html ? RefusePaste() : 0;
        if (!OnBeginModify(kPasteCmdPaste)) return RefusePaste();
        const int buffered = html ? PasteHtmlText() : format == CF_UNICODETEXT ? PasteUnicodeText() : PasteAnsiText();
        esUpdateRect rect(GetActiveGPage(), m_nZoom);
        if (buffered) ui->EndCharEx(&rect);
        const int result = OnEndModify(0, 0);
        Update(&rect, result);
        return buffered ? 1 : RefusePaste();
    }
    if (format == CF_BITMAP || format == CF_DIB || format == CF_ENHMETAFILE || format == CF_METAFILEPICT)
    {
        if (!guard.Open(hwnd)) return RefusePaste();
        std::unique_ptr<Gdiplus::Image> image(ReadClipPicture(format));
        guard.Close();
        // A picture the codecs cannot tell anything of is no picture.
        if (!image || !image->GetFlags() || image->GetType() == Gdiplus::ImageTypeUnknown) return RefusePaste();
        return PastePicture(image.release()) ? 1 : RefusePaste();
    }
    // An embedded object that is not there is no failure to tell.
    if (!COleClientItem::CanPaste()) return 0;
    zOleDoc* host = m_pDocument ? m_pDocument->GetOleDoc() : nullptr;
    auto* container = host ? dynamic_cast<COleDocument*>(host->GetDocument()) : nullptr;
    auto* item = new epOleItem(container);
    if (!item->CreateFromClipboard())
    {
        delete item;
        return RefusePaste();
    }
    Invalidate();
    item->UpdateExtent();
    if (!InsertOleItem(item)) return RefusePaste();
    return 1;
}

int epUIViewAgent::InsertOleItem(epOleItem* item)
{
    if (!item) return 0;
    if (!OnBeginModify(kPasteCmdOleItem))
    {
        delete item;
        return 0;
    }
    const SIZE extent = item->GetStoredExtent();
    const POINT at = GetInsertPosition(extent.cx, extent.cy);
    auto* object = new esOleObject(item);
    item->SetOwner(object);
    // The shape owns the object, which deletes the item with it.
    auto* shape = new esShapeOle(zPoint(at.x, at.y), object);
    shape->Resize(zSize(extent.cx, extent.cy), 1);
    esCanvas* canvas = nullptr;
    if (esTextUI* ui = GetTUI(kPasteAnyOwner))
    {
        canvas = new esCanvas();
        canvas->SetOutlineInfo(nullptr);
        canvas->AddItem(shape, 1);
        if (!ui->InsertCanvas(canvas, -1))
        {
            delete canvas;
            canvas = nullptr;
        }
    }
    else
    {
        if (esCanvas* active = GetActiveCanvas()) active->SetSelObj(nullptr, 3);
        // Without a canvas to take it the shape goes, and the object and item with it.
        canvas = FindTargetCanvas(shape);
        AddObjectsToCanvas(nullptr, shape, 3, 1);
    }
    OnEndModify(0, 0);
    if (canvas) FocusCanvasPage(canvas, 1, 1);
    return canvas ? 1 : 0;
}

// ---------------------------------------------------------------- pictures

namespace
{
// A DIB block checked against its size, drawn at its absolute size into a bitmap of the screen.
Gdiplus::Image* PictureOfDib(const void* data, SIZE_T size)
{
    epClipDib dib;
    if (!epCheckClipDib(data, size, dib)) return nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, dib.width, dib.height);
    ::ReleaseDC(nullptr, screen);
    Gdiplus::Image* image = nullptr;
    if (dc && bitmap)
    {
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        const int drawn = ::StretchDIBits(dc, 0, 0, dib.width, dib.height, 0, 0, dib.width, dib.height, dib.bits,
                                          dib.info, DIB_RGB_COLORS, SRCCOPY);
        ::SelectObject(dc, old);
        if (drawn) image = Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr);
    }
    if (bitmap) ::DeleteObject(bitmap);
    if (dc) ::DeleteDC(dc);
    return image;
}
} // namespace

Gdiplus::Image* epUIViewAgent::ReadClipPicture(UINT format)
{
    HANDLE handle = ::GetClipboardData(format);
    if (!handle) return nullptr;
    switch (format)
    {
    case CF_BITMAP:
        return Gdiplus::Bitmap::FromHBITMAP(static_cast<HBITMAP>(handle), nullptr);
    case CF_DIB:
    {
        LockedClipBlock block(handle);
        return block.data ? PictureOfDib(block.data, block.size) : nullptr;
    }
    case CF_ENHMETAFILE:
        return eg_gui::CreateImageFromEMF(static_cast<HENHMETAFILE>(handle), 0);
    case CF_METAFILEPICT:
    {
        LockedClipBlock block(handle);
        if (!block.data || block.size < sizeof(METAFILEPICT)) return nullptr;
        return eg_gui::CreateImageFromMFP(static_cast<METAFILEPICT*>(block.data));
    }
    default:
        return nullptr;
    }
}

int epUIViewAgent::PastePicture(Gdiplus::Image* image)
{
    esDtImg* data = esDtImg::FromImage(image);
    if (!data) return 0;
    esImageObj picture(data);
    return PlacePicture(picture, kPasteCmdPicture, 1);
}

int epUIViewAgent::PlacePicture(const esImageObj& picture, int undo, int select)
{
    if (esTextUI* ui = GetTUI(kPasteAnyOwner))
    {
        if (!OnBeginModify(undo)) return 0;
        esCanvas* canvas = ui->InsertImage(const_cast<esImageObj*>(&picture));
        OnEndModify(1, 0);
        // Nothing went in (the caret's line takes no canvas).
        if (!canvas) return 0;
        FocusCanvasPage(canvas, 1, 1);
        return 1;
    }
    esStyleSheet* sheet = GetStyleSheet();
    esCanvas* canvas = GetActiveCanvas();
    // Without a canvas nothing is opened and the sheet takes no picture entry.
    if (!sheet || !canvas || !OnBeginModify(undo)) return 0;
    esImageObj* entry = esImageObj::SafeAdd(sheet, picture.Clone());
    if (!entry || entry->m_wIndex == 0xFFFF)
    {
        OnEndModify(1, 0);
        return 0;
    }
    auto* holder = new esShapeHolder(entry->m_wIndex, sheet, nullptr, nullptr);
    const zRect& solid = holder->GetSolidRect(1);
    const POINT at = GetInsertPosition(solid.right - solid.left, solid.bottom - solid.top);
    if (at.x != 0 || at.y != 0)
    {
        Gdiplus::Matrix move;
        move.Translate((Gdiplus::REAL)(at.x - solid.left), (Gdiplus::REAL)(at.y - solid.top));
        holder->AppendMatrix(&move, nullptr);
    }
    AddObjectsToCanvas(canvas, holder, select ? 3 : 0, 1);
    OnEndModify(1, 0);
    return 1;
}

// ---------------------------------------------------------------- plain and HTML text

namespace
{
// The clipboard's block of the format as text through read, buffered in the controller.
int BufferClipText(epUIAgent* agent, esTextUI* ui, UINT format, zwstr (*read)(const void*, SIZE_T, int&))
{
    HWND hwnd = agent->GetWindow() ? agent->GetWindow()->GetSafeHwnd() : nullptr;
    if (!ui || !format || !::IsClipboardFormatAvailable(format)) return 0;
    epClipboardGuard& guard = epClipboardGuard::Instance();
    if (!guard.Open(hwnd)) return 0;
    int ok = 0;
    zwstr text;
    {
        LockedClipBlock block(::GetClipboardData(format));
        if (block.data) text = read(block.data, block.size, ok);
    }
    guard.Close();
    if (!ok) return 0;
    ui->InsertText(text.GetString(), (UINT)text.GetLength(), 0);
    return ui->GetBufferCount() ? 1 : 0;
}

zwstr ReadClipUnicodeOk(const void* data, SIZE_T size, int& ok)
{
    ok = 1;
    return epReadClipUnicode(data, size);
}

zwstr ReadClipAnsiOk(const void* data, SIZE_T size, int& ok)
{
    ok = 1;
    return epReadClipAnsi(data, size);
}

zwstr ReadClipHtmlOk(const void* data, SIZE_T size, int& ok)
{
    zwstr text;
    ok = epHtmlFragmentText(static_cast<const char*>(data), size, text);
    return text;
}
} // namespace

int epBufferClipText(epUIAgent* agent, esTextUI* ui, UINT format)
{
    if (!agent) return 0;
    if (format == CF_UNICODETEXT) return BufferClipText(agent, ui, format, ReadClipUnicodeOk);
    if (format == CF_TEXT) return BufferClipText(agent, ui, format, ReadClipAnsiOk);
    if (format && format == esSetting::m_nClipFormat_Html) return BufferClipText(agent, ui, format, ReadClipHtmlOk);
    return 0;
}

int epUIViewAgent::PasteUnicodeText()
{
    return epBufferClipText(this, GetTUI(kPasteAnyOwner), CF_UNICODETEXT);
}

int epUIViewAgent::PasteAnsiText()
{
    return epBufferClipText(this, GetTUI(kPasteAnyOwner), CF_TEXT);
}

int epUIViewAgent::PasteHtmlText()
{
    return epBufferClipText(this, GetTUI(kPasteAnyOwner), esSetting::m_nClipFormat_Html);
}

// ---------------------------------------------------------------- the program's own data

int epUIViewAgent::PasteClipHandle(HANDLE memory, int argument)
{
    if (!m_pWnd || !memory) return 0;
    zWaitCursor wait;
    zSharedMemory block;
    if (!block.Attach(memory)) return 0;
    int result = 0;
    {
        zArchive ar(&block, 1);
        result = PasteClipData(ar, POINT{0, 0}, 0, argument, 1);
    }
    // The clipboard keeps the block.
    block.Detach();
    return result;
}

int epUIViewAgent::PasteClipData(zArchive& ar, POINT point, int drop, int argument, int caretFlag)
{
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet) return 0;
    BYTE kind = 0;
    DWORD version = 0;
    if (!epReadClipHead(ar, kind, version)) return -1;
    if ((kind & 0xF) != kPasteClipCanvas && (kind & 0xF) != kPasteClipText) return 0;
    if (!esObject::IsCanRead(version, 1)) return 0;
    esTextUI* ui = GetTUI(kPasteAnyOwner);
    // Without a text being edited only drawings are taken, onto the active canvas.
    if (!ui && (kind & 0xF) != kPasteClipCanvas) return 0;
    if (ui && (kind & 0xF) == kPasteClipCanvas && (ui->GetFB() || ui->GetActiveEqu()))
    {
        esMsgBox(kPasteIdsNoCanvasInFormula, MB_ICONINFORMATION);
        return 0;
    }
    if (!OnBeginModify(drop ? kPasteCmdDrop : kPasteCmdPaste)) return 0;
    if (!sheet->BeginSerilize(kPasteSerialRead, version))
    {
        OnEndModify(1, 0);
        return 0;
    }
    int read = 1;
    try
    {
        sheet->Serialize(ar, kPasteClipStyleParts);
        if (ui)
        {
            const UINT r = drop ? ui->OnDrap(ar, kind, (DWORD)caretFlag, drop && !argument ? 1 : 0)
                                : ui->PastData(ar, kind, argument, 0);
            if (r == 0xFFFFFFFF) read = 0;
        }
        else
            PasteClipDrawing(ar, point, drop, drop && !argument ? 1 : 0);
    }
    catch (int)
    {
        read = 0;
    }
    sheet->EndSerilize();
    if (!read)
    {
        // The readers take a block whole before they insert; whatever a damaged one still
        // changed goes back with its step.
        if (OnEndModify(1, 0) && m_pDocument) m_pDocument->OnUnset(1);
        return -1;
    }
    return OnEndModify(1, 0);
}

void epUIViewAgent::PasteClipDrawing(zArchive& ar, POINT point, int drop, int selectFlag)
{
    RECT rect{};
    ar >> rect;
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return;
    const int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    POINT offset{0, 0};
    if (drop)
    {
        // Dropped: the drawing's centre goes to the drop point.
        Gdiplus::Point at(point.x, point.y);
        canvas->ToInternal(&at, 1);
        offset = POINT{at.X - (rect.left + cx / 2), at.Y - (rect.top + cy / 2)};
    }
    else
    {
        const POINT place = GetInsertPosition(cx, cy);
        offset = POINT{place.x - rect.left, place.y - rect.top};
    }
    Gdiplus::Matrix move;
    move.Translate((Gdiplus::REAL)offset.x, (Gdiplus::REAL)offset.y);
    canvas->OnEdit(1, 0);
    try
    {
        canvas->OnPast(ar, GetStyleSheet(), esObject::GetUndo(), &move, selectFlag);
    }
    catch (...)
    {
        canvas->OnEdit(0, 0);
        throw;
    }
    canvas->OnEdit(0, 0);
}

// ---------------------------------------------------------------- questions

namespace
{
const UINT kPasteExamOwners = 23;
const int kPasteCmdExams = 667;
const WORD kPasteIdsInsertQuestions = 4097;
// A question-bank tree path is a few ids; anything larger is not one.
const LONG kPasteMaxTreePath = 64 * 1024;
} // namespace

int epUIViewAgent::PasteExamItems(zSharedMemory* memory, UINT format)
{
    if (!memory || !m_pWnd || !m_pWnd->GetSafeHwnd()) return 0;
    esTextUI* ui = GetTUI(kPasteExamOwners);
    if (!ui || !ui->CheckInsertExam()) return 0;
    epExamList list;
    if (format == esSetting::YGK_ExamItem)
    {
        const LONG size = memory->GetLength();
        if (size <= 0 || size > kPasteMaxTreePath) return RefusePaste();
        const xTreePath path(memory->Lock(), (size_t)size);
        memory->Unlock();
        const int count = epCountTreeExams(path);
        if (count <= 0) return 0;
        if (count > 1)
        {
            zwstr question;
            question.Format(eString(kPasteIdsInsertQuestions).GetString(), count);
            if (esMsgBox(question.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
        }
        if (!epLoadTreeExams(&list, path)) return RefusePaste();
    }
    else if (!epReadExamList(&list, memory))
        // Damaged or foreign data: said, and nothing goes in.
        return RefusePaste();
    zTypedPtrArray<zMemory> items(64);
    list.CopyDataTo(items);
    if (items.GetCount() == 0 || !OnBeginModify(kPasteCmdExams)) return 0;
    {
        zWaitCursor wait;
        ui->InserExamObjects(items, 1);
    }
    OnEndModify(1, 0);
    UpdateCaret(1, 0);
    return 1;
}

// ---------------------------------------------------------------- marked text

int epUIViewAgent::InsertMarkup()
{
    esTextUI* ui = GetTUI(kPasteAnyOwner);
    esStyleSheet* sheet = GetStyleSheet();
    if (!ui || !sheet || !m_pWnd) return 0;
    epDlgMarkParser dialog(sheet, (CWnd*)GetMainFrame());
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    if (dialog.IsPlainText())
    {
        const zwstr& text = dialog.GetText();
        if (text.IsEmpty() || !OnBeginModify(kPasteCmdPaste)) return 0;
        ui->InsertText(text.GetString(), (UINT)text.GetLength(), 0);
        esUpdateRect rect(GetActiveGPage(), m_nZoom);
        ui->EndCharEx(&rect);
        const int result = OnEndModify(0, 0);
        Update(&rect, result);
        return 1;
    }
    HGLOBAL data = dialog.GetContentData();
    if (!data) return 0;
    const int pasted = PasteClipHandle(data, 0);
    ::GlobalFree(data);
    return pasted > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- copy and delete

int epUIViewAgent::Copy(int asPicture)
{
    if (!m_pDocument || !m_pWnd) return 0;
    zWaitCursor wait;
    esTextUI* ui = GetTUI(kPasteAnyOwner);
    const BYTE kind = ui ? kPasteClipText : kPasteClipCanvas;
    HGLOBAL data = (HGLOBAL)m_pDocument->GetClipData(kind);
    if (!data) return 0;
    epClipboardGuard& guard = epClipboardGuard::Instance();
    if (!guard.Open(m_pWnd->GetSafeHwnd()))
    {
        ::GlobalFree(data);
        return 0;
    }
    if (!guard.Empty())
    {
        ::GlobalFree(data);
        guard.Close();
        return 0;
    }
    const int homework = IsHomeWork(0);
    if (!homework) PutCopyPictureAndText(ui, kind, data, asPicture);
    if (asPicture || !guard.SetDocData(m_pDocument, data, kind)) ::GlobalFree(data);
    guard.Close();
    // A single embedded object then offers itself in place of all that.
    if (!homework && !asPicture) CopyOleItemToClipboard(GetSingleSelectedOleItem());
    return 1;
}

void epUIViewAgent::PutCopyPictureAndText(esTextUI* ui, BYTE kind, HGLOBAL data, int asPicture)
{
    epClipboardGuard& guard = epClipboardGuard::Instance();
    if (kind == kPasteClipCanvas || asPicture)
    {
        HDC reference = ::GetDC(nullptr);
        HENHMETAFILE picture = nullptr;
        if (kind == kPasteClipCanvas)
        {
            esCanvas* canvas = GetActiveCanvas();
            if (canvas && reference)
                picture = canvas->CreateEnhMetafile_FormCurSel(reference, GetStyleSheet(), Gdiplus::EmfTypeEmfPlusOnly);
        }
        else if (reference)
            picture = MetafileFromClipData(reference, data);
        if (reference) ::ReleaseDC(nullptr, reference);
        if (picture) guard.SetData(CF_ENHMETAFILE, picture);
        return;
    }
    // The selection's plain text block ends with its own zero character.
    if (HGLOBAL h = (HGLOBAL)ui->GetSelText(1)) guard.SetData(CF_UNICODETEXT, h);
    UINT examFormat = 0;
    if (HGLOBAL exam = (HGLOBAL)m_pDocument->GetClipExamData(examFormat)) guard.SetData(examFormat, exam);
}

int epUIViewAgent::DeleteSelection()
{
    if (IsProjectMode()) return 0;
    esTextUI* ui = GetTUI(kPasteAnyOwner);
    if (!ui) return DeleteCanvasSelection();
    if (OnBeginModify(kPasteCmdDeleteSel))
    {
        ui->DeleteSel(0, 1);
        if (!OnEndModify(1, 0)) InvalidateSelection(1);
    }
    UpdateCaret(1, 0);
    return 1;
}

namespace
{
// The placeholder that holds the canvas in a paragraph or equation line; null when the canvas
// does not sit in text.
esChrObj* PasteCanvasHolder(esCanvas* canvas)
{
    esChrObj* holder = canvas->GetHost();
    esObject* text = holder ? holder->GetParent() : nullptr;
    return text && text->isKindOf(esTextLine::ID()) ? holder : nullptr;
}
} // namespace

int epUIViewAgent::DeleteCanvasSelection()
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    int recorded = 0;
    if (!canvas->IsFocused() || !canvas->GetActive())
    {
        // The canvas itself goes, unless it is the page's own layer.
        if (canvas->IsFixed() || !OnBeginModify(kPasteCmdDeleteCanvas)) return 0;
        esChrObj* holder = PasteCanvasHolder(canvas);
        esTextLine* line = holder ? static_cast<esTextLine*>(holder->GetParent()) : nullptr;
        const int at = holder ? holder->Pos() : 0;
        const bool inText = holder != nullptr;
        // A canvas in text goes with its character, which the history can bring back; the
        // canvas's own deletion would go on using it after its holder let it go.
        if (holder)
        {
            // The page no longer works in the canvas once it goes: nothing may find it active.
            if (esPageList* pages = GetPageList())
                if (esCanvasList* list = pages->GetCanvasList())
                {
                    list->CancelSelect(0);
                    if (list->GetActive(1) == canvas || list->GetActive(0) == canvas) list->SetActiveCanvas(list->GetFirst());
                }
            holder->RemoveSelf();
        }
        else
            canvas->DeleteSel();
        recorded = OnEndModify(0, 0);
        esTextUI* current = m_pDocument ? m_pDocument->GetTextUI() : nullptr;
        if (recorded && inText && current)
        {
            // A canvas selected as an object leaves the text unedited: the body text it stood in
            // takes the controller back, so the caret can stand where the canvas was.
            if (!line->GetTextUI())
                if (esObject* body = line->GetAboveObject((WORD)ES_UI_BODY)) current->SetTextUI(body);
            if (line->GetTextUI() == current)
            {
                current->GetSelector()->CancelSel(line, at, ES_TRIM_NORMAL);
                current->UpdateSelInfo(1, 1);
            }
        }
    }
    else
    {
        if (!OnBeginModify(kPasteCmdDeleteCanvas)) return 0;
        canvas->OnEdit(1, 0);
        canvas->DeleteSel();
        canvas->OnEdit(0, 0);
        recorded = OnEndModify(0, 0);
    }
    if (recorded) UpdateFocusObject(0, 0);
    return 1;
}
