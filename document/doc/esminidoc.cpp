// Mini documents: their sample files, their plain text and their drawing at a given size.
#include "document/doc/esminidoc.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zobject.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/core/epdraw.h"
#include "document/core/epgeometry.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/espagerender.h"
#include "document/layout/escolumn.h"
#include "document/layout/eslayoutinfo.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/text/erange.h"
#include "document/text/esanchoredobj.h"
#include "document/text/esdrawinfo.h"
#include "document/text/estextobj.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

namespace
{
// Sample files before this version carry 32 bytes in place of the font styles.
const DWORD kVerFontStyles = 0x01050005;
// Sample files before this version are read in file mode and carry the end flag.
const DWORD kVerCopyMode = 0x01060509;
// A mini document's text never runs past one paper's height.
const int kMiniMaxHeight = 118800;
const int kMiniMinHeight = 1000;
// DrawMTG maps 100000 logical units onto the scale in pixels.
const int kMtgWindowExtent = 100000;
const DWORD kMtgRenderMode = 0x70000;
// The exam style's switches cleared from question content: bits 17 to 20 of its third settings
// word and bits 3 and 4 of its fourth.
const DWORD kExamWord3Cleared = 0x1E0000;
const DWORD kExamWord4Cleared = 0x18;
// Preview paragraphs of exam content take this style index and line values.
const WORD kPreviewParaStyle = 25;
const short kPreviewLeading = 125;
// The text colour of a face set for the user interface.
const DWORD kUIFontColour = 0xFF202020;
const DWORD kImageFrameColour = 0x5FFF7F00;
// The metafile's frame reaches this far past the first cell on every side.
const int kMetaFileMargin = 100;
} // namespace

// ---------------------------------------------------------------- the main table

const WCHAR esMiniMainTable::classid_esMiniMainTable[] = u"esMiniMainTable";
ZOBJECT_IDENTITY(esMiniMainTable, esMainTable)

// A frame table's type code: the table owns its area as a header's frame does.
esMiniMainTable::esMiniMainTable()
{
    m_wType = ES_TYPE_FRAMETABLE;
}

void esMiniMainTable::RecalcLayout()
{
    if (!m_pSheet || !m_pFirstCell || IsLocked()) return;
    LockAccess();
    // Layout records nothing: the sample's rows are not a document's changes.
    esUndo* undo = esObject::m_pUndo;
    esObject::m_pUndo = nullptr;
    esLayoutInfo info;
    info.m_pStyleSheet = m_pSheet;
    info.m_nPageHeight = kMiniMaxHeight;
    if (esObject* owner = GetParent(); owner && owner->isKindOf(esMiniDoc::ID()))
        static_cast<esMiniDoc*>(owner)->OnBeginAdjust(&info);
    RecalcLayout_SubProc(&info, nullptr);
    esObject::m_pUndo = undo;
    const int bottom = m_rowPos.empty() ? 0 : m_rowPos.back();
    m_nHeight = std::clamp(bottom, kMiniMinHeight, kMiniMaxHeight);
    EraseModifyFlags(0);
    UnlockAccess();
}

void esMiniMainTable::Draw(esRender* render, int x, int y)
{
    if (!render) return;
    if (IsModified()) RecalcLayout();
    if (IsModified()) return;
    esDrawInfo info(render);
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
            c->Draw(render, &info, x, y);
}

// ---------------------------------------------------------------- the mini document

const WCHAR esMiniDoc::classid_esMiniDoc[] = u"esMiniDoc";

ZOBJECT_KIND(esMiniDoc, esObject)

esMiniDoc::esMiniDoc(unsigned long background) : m_sheet(nullptr)
{
    m_wType = 0x2000;
    m_sheet.SetSheetFlags((WORD)(m_sheet.GetSheetFlags() | 1));
    m_mainTable.SetParent(this);
    m_mainTable.m_dwBackColor = (DWORD)background;
}

int esMiniDoc::RecalcLayout()
{
    if (m_mainTable.IsModified()) m_mainTable.RecalcLayout();
    EraseModifyFlags(0);
    return 1;
}

void esMiniDoc::Initialize(int width, int height, int flag)
{
    m_mainTable.Initialize(&m_sheet, width, height);
    if (esCell* first = m_mainTable.GetFirstCell()) first->m_wStyle = 0;
    if (flag)
    {
        m_mainTable.m_wLeftMargin = 0;
        m_mainTable.m_wTopMargin = 0;
        m_mainTable.m_wRightMargin = 0;
        m_mainTable.m_wBottomMargin = 0;
    }
}

int esMiniDoc::Load(const WCHAR* path)
{
    return LoadFile(path, nullptr);
}

void esMiniDoc::Load(zArchive& ar, unsigned long version)
{
    LoadBody(ar, version, nullptr);
}

int esMiniDoc::LoadFile(const WCHAR* path, esCanvasList* foreground)
{
    if (!path || !epFileExist(path, 0)) return 0;
    try
    {
        zFile file;
        if (!file.Open(path, zFile::modeRead, 1)) return 0;
        zArchive ar(&file, 1);
        const DWORD version = ar.ReadDWord();
        LoadBody(ar, version, foreground);
        return 1;
    }
    catch (...)
    {
        return 0;
    }
}

void esMiniDoc::LoadBody(zArchive& ar, unsigned long version, esCanvasList* foreground)
{
    m_dwMode = ar.ReadDWord();
    if (version >= kVerFontStyles)
        m_sheet.SerializeStyles(ar, (DWORD)version);
    else
    {
        BYTE skipped[32];
        if (ar.Read(skipped, sizeof skipped) != (LONG)sizeof skipped) zApiThrowMemoryException();
    }
    const bool copyMode = version >= kVerCopyMode;
    if (!m_sheet.BeginSerilize(copyMode ? 2 : 4, (DWORD)version)) return;
    try
    {
        m_sheet.Serialize(ar, 0xFFFF);
        if (!copyMode && ar.ReadWord() != 0)
        {
            m_sheet.EndSerilize();
            return;
        }
        if (foreground)
        {
            esAnchoredObj::ClearList(foreground);
            esAnchoredObj::ListObject(foreground)->Serialize(ar, &m_sheet, 0);
        }
        m_mainTable.Serialize(ar, &m_sheet, 0);
    }
    catch (...)
    {
        // A half-read table holds cells of the damaged bytes: it keeps one empty cell instead,
        // and half-read canvases go.
        m_sheet.EndSerilize();
        if (foreground) esAnchoredObj::ClearList(foreground);
        m_mainTable.RemoveAllCells();
        m_mainTable.Initialize(&m_sheet, m_mainTable.GetWidth(), m_mainTable.GetHeight());
        throw;
    }
    m_sheet.EndSerilize();
    m_mainTable.SetStyleSheet(&m_sheet);
    m_mainTable.RecalcLayout();
}

void esMiniDoc::OnBeginAdjust(esLayoutInfo* info)
{
    if (!info) return;
    info->m_nPageHeight = (info->m_dwFlags & esLayoutInfo::LAYOUT_SINGLE_FLOW) ? 0x7FFFFFFF : kMiniMaxHeight;
}

int esMiniDoc::CheckExamVisiable(WORD flags)
{
    struct KindBit
    {
        int kind;
        WORD bit;
    };
    static const KindBit kinds[] = {{15, 0x1}, {8, 0x1}, {12, 0x1}, {9, 0x2}, {10, 0x4}, {11, 0x8}};
    for (const KindBit& k : kinds)
    {
        if (flags & k.bit)
            m_sheet.ShowPara(k.kind, 2, 255);
        else
            m_sheet.HidePara(k.kind, 2, 255);
    }
    int visible = 0;
    for (esCell* cell = m_mainTable.GetFirstCell(); cell; cell = cell->m_pNext)
        for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext)
        {
            l->SetModifiedFlags(0);
            if (l->isKindOf(esPara::ID()) && !m_sheet.IsHidden(static_cast<esPara*>(l)->GetCompos())) ++visible;
        }
    m_mainTable.SetModifiedFlags(0);
    RecalcLayout();
    return visible;
}

int esMiniDoc::GetPlainText(zwstr& text)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        bool first = true;
        for (esCell* cell = m_mainTable.GetFirstCell(); cell; cell = cell->m_pNext)
            for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext)
            {
                if (!l->isKindOf(esPara::ID()) || static_cast<esPara*>(l)->IsHidden()) continue;
                // The paragraphs' texts carry no end mark: a break between them keeps the last
                // word of one from running into the first of the next.
                if (!first) ar.WriteWord(u'\r');
                first = false;
                l->GetText(ar, eRange(l));
            }
        ar.Close();
    }
    const auto* units = reinterpret_cast<const WCHAR*>(block.GetData());
    const int count = (int)(block.GetLength() / sizeof(WCHAR));
    std::vector<WCHAR> out;
    out.reserve((size_t)count);
    bool blank = false;
    for (int i = 0; i < count; i++)
    {
        const WCHAR c = units[i];
        if (c > 32)
        {
            if (blank && !out.empty()) out.push_back(u' ');
            blank = false;
            out.push_back(c);
        }
        else
            blank = true;
    }
    if (blank && !out.empty()) out.push_back(u' ');
    if (out.empty()) return 0;
    text = zwstr(out.data(), (int)out.size());
    return 1;
}

zRect esMiniDoc::GetDocRect() const
{
    return zRect(m_mainTable.GetBounds());
}

void esMiniDoc::DrawMTG(eg_gui::GDC* gdc, RECT* rect, int minScale, esColorScheme* scheme)
{
    if (!gdc || !rect) return;
    HDC hdc = gdc->GetSafeHdc();
    const int saved = ::SaveDC(hdc);
    const long long width = std::max<long long>(m_mainTable.GetWidth(), 1);
    int scale = (int)((long long)(rect->right - rect->left) * kMtgWindowExtent / width);
    if (minScale * 10 > 0 && minScale * 10 > scale) scale = minScale * 10;
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowExtEx(hdc, kMtgWindowExtent, kMtgWindowExtent, nullptr);
    ::SetViewportExtEx(hdc, scale, scale, nullptr);
    ::SetViewportOrgEx(hdc, rect->left, rect->top, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    {
        esPageRender render(gdc, &m_sheet);
        render.SetViewPoint(POINT{rect->left, rect->top});
        RECT view{0, 0, 63000, 0x0FFFFFFF};
        render.SetViewRect(&view);
        render.SetColorScheme(scheme);
        render.SetModeFlags(kMtgRenderMode);
        if (m_mainTable.IsModified()) m_mainTable.RecalcLayout();
        if (eg_graphics::egGraphics* g = render.GetGraphics(1))
        {
            g->BeginDraw();
            m_mainTable.Draw(&render, 0, 0);
            g->EndDraw();
        }
    }
    ::RestoreDC(hdc, saved);
}

void esMiniDoc::ClearExamFlags()
{
    esQuesStyle* exam = m_sheet.GetExamStyle();
    exam->m_dwLayout[2] &= ~kExamWord3Cleared;
    exam->m_dwLayout[3] &= ~kExamWord4Cleared;
}

void esMiniDoc::SetDocData(zArchive& ar, unsigned char kind, unsigned long version)
{
    if (!m_sheet.BeginSerilize(2, (DWORD)version)) return;
    try
    {
        m_sheet.Serialize(ar, 0xFFFF);
        ClearExamFlags();
        esCell* first = m_mainTable.GetFirstCell();
        if (kind == 5 && first)
        {
            first->SetData(ar, &m_sheet);
            first->CheckExamIntegrity(&m_sheet);
        }
    }
    catch (...)
    {
        m_sheet.EndSerilize();
        throw;
    }
    m_sheet.EndSerilize();
    m_mainTable.SetModifiedFlags(0);
}

int esMiniDoc::GetDocData(zArchive& ar)
{
    if (esCell* first = m_mainTable.GetFirstCell()) first->GetData(ar, &m_sheet);
    return 1;
}

void esMiniDoc::SetExamForPreview(zArchive& ar, unsigned long version, int fontSize)
{
    esCell* box = m_mainTable.GetFirstCell();
    if (m_sheet.BeginSerilize(6, (DWORD)version))
    {
        try
        {
            m_sheet.Serialize(ar, 0xFFFF);
            m_sheet.ResetFontSize(fontSize);
            ClearExamFlags();
            const WORD count = ar.ReadWord();
            if (count && box)
            {
                box->RemoveAllItems();
                for (WORD i = 0; i < count; ++i)
                {
                    auto* para = new esPara();
                    box->Append(para);
                    para->SerializeExam(ar, &m_sheet);
                    para->SetStyleIdx(kPreviewParaStyle);
                    para->SetLeadingValue(kPreviewLeading);
                    para->SetSpacingValue(0);
                }
            }
        }
        catch (...)
        {
            m_sheet.EndSerilize();
            throw;
        }
        m_sheet.EndSerilize();
    }
    if (box)
    {
        // A blank paragraph right after a blank one goes, and a blank last one when others stay.
        esTextLine* previous = nullptr;
        for (esTextLine* l = box->GetFirst(); l;)
        {
            esTextLine* next = l->m_pNext;
            const bool blank = l->isKindOf(esPara::ID()) && static_cast<esPara*>(l)->IsWhiteLine();
            const bool previousBlank =
                previous && previous->isKindOf(esPara::ID()) && static_cast<esPara*>(previous)->IsWhiteLine();
            if (blank && previousBlank)
            {
                box->DetachLines(l, l);
                delete l;
            }
            else
                previous = l;
            l = next;
        }
        esTextLine* last = box->GetLast();
        if (last && last != box->GetFirst() && last->isKindOf(esPara::ID()) && static_cast<esPara*>(last)->IsWhiteLine())
        {
            box->DetachLines(last, last);
            delete last;
        }
        box->SetModifiedFlags(0);
    }
    m_mainTable.m_dwBackColor = 0;
}

void esMiniDoc::SetAsUIFontStyle(const zwstr& faceName)
{
    esCell* box = m_mainTable.GetFirstCell();
    esTextLine* first = box ? box->GetFirst() : nullptr;
    if (!first || !first->isKindOf(esPara::ID())) return;
    ClearExamFlags();
    esFont* font = m_sheet.CheckMakeFont0()->Clone();
    font->SetColor(kUIFontColour);
    const WORD id = esFontSheet::GetFontID(faceName, nullptr);
    if (id != 0xFFFF) font->m_wFontID = font->m_wRefFont1 = font->m_wRefFont2 = id;
    const int index = m_sheet.GetIndex(font);
    m_sheet.SetAsExamUITemplates((WORD)(index < 0 ? 0 : index), static_cast<esPara*>(first)->GetStyleIdx());
    for (esCell* cell = box; cell; cell = cell->m_pNext)
        for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext)
            if (l->isKindOf(esPara::ID())) static_cast<esPara*>(l)->LocalizeStyle(&m_sheet, (eStylizeMode)1, nullptr, nullptr);
    m_mainTable.SetModifiedFlags(0);
}

void esMiniDoc::SetExamForExport(esStyleSheet* source, zArchive& ar, unsigned long version)
{
    esCell* box = m_mainTable.GetFirstCell();
    if (!box) return;
    if (source && source != &m_sheet)
    {
        m_sheet.m_paraTmpls.CopyFrom(source);
        m_sheet.m_autoHeads.CopyFrom(source);
        m_sheet.UpdateForm(source);
        m_sheet.CopyExamStyleFrom(source);
    }
    m_sheet.ShowAllPara();
    if (!m_sheet.BeginSerilize(6, (DWORD)version)) return;
    // The paragraphs are read aside and replace the cell's only once all of them were read.
    std::vector<std::unique_ptr<esPara>> read;
    WORD count = 0;
    try
    {
        m_sheet.Serialize(ar, 0xFFFF);
        m_sheet.ShowAllPara();
        count = ar.ReadWord();
        for (WORD i = 0; i < count; ++i)
        {
            auto para = std::make_unique<esPara>();
            try
            {
                para->SerializeExam(ar, &m_sheet);
            }
            catch (...)
            {
                para->BindQues(nullptr);
                throw;
            }
            para->SetSpacingValue(0);
            read.push_back(std::move(para));
        }
    }
    catch (...)
    {
        // Damaged content changes nothing: the cell keeps what it held.
        m_sheet.EndSerilize();
        for (auto& para : read) para->BindQues(nullptr);
        return;
    }
    m_sheet.EndSerilize();
    if (count)
    {
        box->RemoveAllItems();
        for (auto& para : read) box->Append(para.release());
    }
    for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext)
        if (l->isKindOf(esPara::ID())) static_cast<esPara*>(l)->Restyle(&m_sheet);
    box->SetModifiedFlags(0);
    m_mainTable.SetModifiedFlags(0);
}

zRect esMiniDoc::GetMarginRect() const
{
    zRect r(m_mainTable.GetBounds());
    r.InflateRect(m_mainTable.m_wLeftMargin, m_mainTable.m_wTopMargin, m_mainTable.m_wRightMargin,
                  m_mainTable.m_wBottomMargin);
    return r;
}

void esMiniDoc::MakeImage(Gdiplus::Image* image, const zRect& rect, int frame, float sx, float sy)
{
    if (!image) return;
    if (m_mainTable.IsModified()) m_mainTable.RecalcLayout();
    eg_graphics::egGraphics g(image, 1, 1);
    g.BeginDraw();
    g.Clear(Gdiplus::Color(m_mainTable.m_dwBackColor ? esColorSet::GetColor(m_mainTable.m_dwBackColor) : 0));
    const UINT state = g.Save();
    g.TranslateTransform((float)-rect.left, (float)-rect.top);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    {
        esPageRender render(&g, &m_sheet, sx, sy);
        RECT view = m_mainTable.GetBounds();
        render.SetViewRect(&view);
        // The picture's own ground is cleared above: the table draws none of its own.
        const DWORD back = m_mainTable.m_dwBackColor;
        m_mainTable.m_dwBackColor = 0;
        m_mainTable.Draw(&render, 0, 0);
        m_mainTable.m_dwBackColor = back;
    }
    if (frame)
    {
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
        eg_graphics::egPen pen(kImageFrameColour, 1.0f);
        const RECT bounds = m_mainTable.GetBounds();
        g.DrawRectangle(&pen, &bounds);
    }
    g.Restore(state);
    g.EndDraw();
}

Gdiplus::Metafile* esMiniDoc::MakeMetafile(int kind, HDC hdc, int, int, int, int, int frame)
{
    const zRect area = GetMarginRect();
    float sx = 0, sy = 0;
    epCalcScaleXY(sx, sy, ::GetDeviceCaps(hdc, LOGPIXELSX), ::GetDeviceCaps(hdc, LOGPIXELSY), 100);
    // Both sides of the frame take the horizontal scale.
    const Gdiplus::RectF box(0, 0, area.Width() * sx + 1, area.Height() * sx + 1);
    const std::u16string description = esMetafileDescription();
    // Kind 1 records EMF+ alone, kind 2 plain EMF alone (the "EMF" export), the others both.
    const Gdiplus::EmfType type = kind == 1   ? Gdiplus::EmfTypeEmfPlusOnly
                                  : kind == 2 ? Gdiplus::EmfTypeEmfOnly
                                              : Gdiplus::EmfTypeEmfPlusDual;
    auto* metafile = new Gdiplus::Metafile(hdc, box, Gdiplus::MetafileFrameUnitPixel, type,
                                           (const WCHAR*)description.c_str());
    const int saved = ::SaveDC(hdc);
    MakeImage(metafile, area, frame, sx, sy);
    ::RestoreDC(hdc, saved);
    return metafile;
}

Gdiplus::Bitmap* esMiniDoc::MakeBitmap(int dpi, int, int, int, int, int, int frame)
{
    const zRect area = GetMarginRect();
    float sx = 0, sy = 0;
    epCalcScaleXY(sx, sy, dpi, dpi, 100);
    const int w = std::max(1, (int)zFtoL(area.Width() * (double)sx));
    const int h = std::max(1, (int)zFtoL(area.Height() * (double)sy));
    Gdiplus::Bitmap* bitmap = epCreateBitmat(
        w, h, m_mainTable.m_dwBackColor ? Gdiplus::PixelFormat32bppRGB : Gdiplus::PixelFormat32bppARGB);
    if (!bitmap) return nullptr;
    bitmap->SetResolution((Gdiplus::REAL)dpi, (Gdiplus::REAL)dpi);
    MakeImage(bitmap, area, frame, sx, sy);
    return bitmap;
}

HENHMETAFILE esMiniDoc::MakeMetaFile(HDC hdc, const esColorScheme* scheme)
{
    RecalcLayout();
    if (!m_mainTable.GetFirstCell()) return nullptr;
    // The one cell spans the table: its area is the table's.
    zRect area(m_mainTable.GetBounds());
    area.InflateRect(kMetaFileMargin, kMetaFileMargin);
    float sx = 0, sy = 0;
    epCalcScaleXY(sx, sy, ::GetDeviceCaps(hdc, LOGPIXELSX), ::GetDeviceCaps(hdc, LOGPIXELSY), 100);
    // The recorder takes its frame in pixels only: the picture's size in pixels of hdc.
    const Gdiplus::RectF box(0, 0, area.Width() * sx, area.Height() * sx);
    Gdiplus::Metafile metafile(hdc, box, Gdiplus::MetafileFrameUnitPixel, Gdiplus::EmfTypeEmfPlusDual,
                               u"Varnica.Document\0");
    {
        eg_graphics::egGraphics g(&metafile, 1, 1);
        g.BeginDraw();
        g.TranslateTransform((float)-area.left, (float)-area.top);
        esPageRender render(&g, &m_sheet, sx, sy);
        if (scheme) render.SetColorScheme(scheme);
        m_mainTable.Draw(&render, 0, 0);
        g.EndDraw();
    }
    return metafile.GetHENHMETAFILE();
}
