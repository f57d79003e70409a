// The way back from a decorated edge style to canvas shapes, and its clipboard block: the block
// is the canvas's own (esCanvas::AppendGraphics and the view's paste read it), so that a pasted
// template drawing is edited as any drawing is.
#include "document/canvas/esedgestyle_clip.h"

#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esclipblock.h"
#include "document/canvas/esshapegroup.h"
#include "document/dimensions/esedgegraph.h"
#include "document/dimensions/esedgestyle.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esfont.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"

namespace
{
constexpr BYTE kGraphicsTag = 4;
constexpr DWORD kGraphicsVersion = 0x02000837;
// The heights a stored font is read back within.
constexpr int kLeastFontHeight = 500, kMostFontHeight = 20000;

bool UsableMatrix(const Gdiplus::Matrix& m)
{
    float e[6];
    m.GetElements(e);
    for (float v : e)
        if (!std::isfinite(v)) return false;
    return m.IsInvertible() != 0;
}

// The formula box that marks the number: at the numbering place, turned by the numbering matrix,
// without background, its text in the number font at the style's size.
esShapeHolder* NumberBox(const esEdgeStyle& style, esStyleSheet* sheet)
{
    const long long y = (long long)style.m_ptBullet.y - (long long)(style.m_nFontSize * 0.5);
    const zPoint at(style.m_ptBullet.x, (LONG)std::clamp<long long>(y, INT_MIN, INT_MAX));
    auto holder = std::make_unique<esShapeHolder>(at, ES_SEG_FORMULABOX);
    esSeg* seg = holder->GetSeg();
    if (!seg || !seg->Is(ES_SEG_FORMULABOX)) return nullptr;
    auto* box = static_cast<esSegFormulaBox*>(seg);
    box->InitializeEqbox(sheet, 0);
    // A numbering matrix a damaged file left singular or not finite would give a box no canvas
    // keeps: the box then stands unturned.
    if (UsableMatrix(style.GetNumMatrix())) box->AppendMatrix(&style.GetNumMatrix(), nullptr);
    box->SetBackColor(0);
    esFormulaBox* formula = box->GetFormula();
    auto* line = formula ? static_cast<esEQLine*>(formula->GetFirst()) : nullptr;
    if (line)
    {
        const esFont* font = sheet->GetStyleObj(line->m_wFont);
        if (!font) font = sheet->GetStyleObj(style.GetFontIdx0());
        if (font)
        {
            std::unique_ptr<esFont> sized(font->Clone());
            // A size from a file is kept to the range a stored font is read back in.
            sized->m_nHeight = std::clamp(style.m_nFontSize, kLeastFontHeight, kMostFontHeight);
            line->m_wFont = (WORD)sheet->GetIndex(sized.release());
        }
        formula->SetModifiedFlags(0);
    }
    holder->RecalcLayout();
    return holder.release();
}
} // namespace

void LoadShape(etGraph* graph, esShapeGroup* target)
{
    if (!graph || !target) return;
    if (etShape* shape = graph->IsShape())
    {
        auto path = std::make_unique<esShapePath>(shape->GetPoints(), shape->GetTypes(), shape->GetCount());
        if (path->IsEmpty()) return;
        esPenInfo* pen = path->GetPenInfo();
        pen->m_crColor = shape->m_crLine;
        pen->m_dwStyle = shape->m_wStyle & 0xF;
        pen->m_nWidth = shape->m_wLineWidth;
        path->SetBright((BYTE)shape->GetBrushBright());
        path->SetBrush(shape->CloneFill());
        path->RecalcLayout();
        target->Append(path.release());
        return;
    }
    etGroup* group = graph->IsGroup();
    if (!group) return;
    auto made = std::make_unique<esShapeGroup>();
    made->SetRectObject();
    for (etGraph* child = group->GetHead(); child; child = child->m_pNext) LoadShape(child, made.get());
    if (!made->GetFirstMember()) return;
    made->RecalcLayout();
    target->Append(made.release());
}

void* GetGraphicsData(const esEdgeStyle* style, esStyleSheet* sheet)
{
    if (!style || !sheet) return nullptr;
    // The shapes stand on a scratch canvas, which numbers them for the records and frees them.
    esCanvas scratch;
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    for (etGraph* child = style->GetHead(); child; child = child->m_pNext) LoadShape(child, group.get());
    const DWORD items = group->GetFirstMember() ? 2 : 1;
    if (items == 2)
    {
        group->RecalcLayout();
        scratch.AddItem(group.release(), 1);
    }
    // Made before the sheet's pass begins: the pass writes the fonts the sheet holds then.
    esShapeHolder* number = NumberBox(*style, sheet);
    if (!number) return nullptr;
    scratch.AddItem(number, 1);
    zSharedMemory memory(256);
    {
        zArchive ar(&memory, 0);
        ar.WriteByte(kGraphicsTag);
        if (sheet->BeginSerilize(1, kGraphicsVersion))
        {
            esSheetPass pass(sheet);
            esPtrExchanger::SetObjNumber(scratch.GetFirstChild(), sheet, 0);
            ar.WriteDWord(sheet->version());
            sheet->Serialize(ar, 0x10FFFF);
            RECT drawn = style->GetRect();
            ar << drawn;
            ar.WriteDWord(items);
            for (esShapeBase* s = scratch.GetFirstChild(); s; s = s->GetNext()) s->Serialize(ar, sheet, 2);
        }
        ar.Close();
    }
    return esDetachClipBlock(memory);
}
