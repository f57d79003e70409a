// Mini documents: their sample files, their plain text and their drawing at a given size.
#include "document/doc/esminidoc.h"

#include <algorithm>
#include <vector>

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/espagerender.h"
#include "document/layout/escolumn.h"
#include "document/layout/eslayoutinfo.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/text/erange.h"
#include "document/text/esdrawinfo.h"
#include "document/text/estextobj.h"
#include "graphics/render/eggraphics.h"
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

int esMiniDoc::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esMiniDoc::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esObject::isKindOf(name);
}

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
    if (!path || !epFileExist(path, 0)) return 0;
    try
    {
        zFile file;
        if (!file.Open(path, zFile::modeRead, 1)) return 0;
        zArchive ar(&file, 1);
        const DWORD version = ar.ReadDWord();
        Load(ar, version);
        return 1;
    }
    catch (...)
    {
        return 0;
    }
}

void esMiniDoc::Load(zArchive& ar, unsigned long version)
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
        m_mainTable.Serialize(ar, &m_sheet, 0);
    }
    catch (...)
    {
        // A half-read table holds cells of the damaged bytes: it keeps one empty cell instead.
        m_sheet.EndSerilize();
        m_mainTable.RemoveAllCells();
        m_mainTable.Initialize(&m_sheet, m_mainTable.GetWidth(), m_mainTable.GetHeight());
        throw;
    }
    m_sheet.EndSerilize();
    m_mainTable.SetStyleSheet(&m_sheet);
    m_mainTable.RecalcLayout();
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
