// The chemistry template: building a diagram from the editor's request and data words, its
// stored form and copies, the common layout entry and the drawing of line records.
#include <algorithm>
#include <climits>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmplchem_internal.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/esitemownfield.h"

namespace estmplchem
{
const WORD kChemBoxMade = 16;
const WORD kChemAtomStyle = 0x70;
const WORD kChemMapStyle = 16;
const short kChemLineGap = 50;
// Files older than this stored straight bonds with diagonal codes.
const DWORD kChemOldBondsVersion = 0x02000938;
} // namespace estmplchem

using namespace estmplchem;
using namespace estmplchem_shared;

// ---------------------------------------------------------------- creation

int esTmplChem::BuildStructure(DWORD request, const WORD* data)
{
    // The head word holds the cell count in its low byte, the last column in the next four bits
    // and the last row in the top four. The data must hold that many words after it.
    const WORD head = data[0];
    const int count = head & 0xFF;
    if (count == 0) return 0;
    const int rows = head >> 12, cols = (head >> 8) & 0x0F;
    int atoms = 0;
    for (int i = 0; i < count; i++)
    {
        const WORD cell = data[1 + i];
        const int r = cell >> 12, c = (cell >> 8) & 0x0F;
        // Within the head's rows and columns, and within the 15 x 15 grid the layout keeps.
        if (r > rows || c > cols || r >= kChemGrid || c >= kChemGrid) return 0;
        atoms += IsAtomCell(cell);
    }
    if (atoms == 0) return 0;
    // Members change only after every cell has passed. Head 0x2305 with request 0x1001 gives style
    // 0x0231. The result stays below 0x1000, which is how the other methods recognise a structure.
    m_wStyle = (WORD)((request & 0x0F) + (head >> 8) * 16);
    m_cells.assign(data + 1, data + 1 + count);
    return atoms;
}

// The top four bits of the request choose the kind. Each branch sets the style word, takes over
// its cells and counts the boxes, and the shared end creates them. Kinds without a branch here
// count no boxes and return 0, as null data does.
int esTmplChem::CreateFromData(DWORD request, const WORD* data, esFontSheet* sheet)
{
    m_cells.clear();
    m_records.clear();
    if (!data) return 0;
    const DWORD kind = request & 0xF000;
    const int n = (int)(request & 0x0F);
    int boxes = 0;
    WORD style = kChemAtomStyle;
    if (kind == 0x1000)
        boxes = BuildStructure(request, data);
    else if (kind == 0x2000)
    {
        m_wStyle = (WORD)request;
        m_cells.assign(data, data + 1);
        // Each set bit from 6 to 11 asks for one box, so between none and six.
        for (int bit = 6; bit < 12; bit++) boxes += (request >> bit) & 1;
    }
    else if (kind == 0x5000)
    {
        const int count = data[0] & 0xFF;
        // The head's high byte goes into the low byte and n above it: head 0x1203 with n 2 gives
        // 0x5212. Only cells with the top bit set get a box.
        m_wStyle = (WORD)(0x5000 + (data[0] >> 8) + n * 256);
        m_cells.assign(data + 1, data + 1 + count);
        for (WORD cell : m_cells) boxes += (cell >> 15) & 1;
    }
    else if (kind == 0x6000)
    {
        m_wStyle = (WORD)(request & 0xFFF0);
        m_cells.assign(data, data + n);
        boxes = 1;
        // One box for the whole, one for each cell and one more where the cell's low bit is set.
        // Three cells with low bits 1, 0, 1 need six. CellsFitKind repeats these counts, so the
        // two must change together.
        for (WORD cell : m_cells) boxes += 1 + (cell & 1);
        style = kChemMapStyle;
    }
    if (boxes == 0)
    {
        m_cells.clear();
        return 0;
    }
    AddChild(boxes, kChemBoxMade);
    SetFontIndexs(sheet);
    for (int i = 0; i < m_nBoxCount; i++)
    {
        box(i)->SetFlags(style);
        box(i)->m_nLineOffset = kChemLineGap;
    }
    SetModifiedFlagsDown();
    return 1;
}

// ---------------------------------------------------------------- storage and copies

void esTmplChem::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // Only the cells are stored beside the base data. The line records come from layout and
        // are cleared on reading.
        ar.WriteWord((WORD)m_cells.size());
        for (WORD cell : m_cells) ar.WriteWord(cell);
        return;
    }
    m_cells.clear();
    m_records.clear();
    try
    {
        const short count = (short)ar.ReadWord();
        // A count past the end of the block is damage, not a reason to grow the array.
        const unsigned size = ar.GetBufferSize();
        // The minimum keeps the subtraction from wrapping when the position is already past the
        // end. A negative count fails the first test and reads no cells.
        if (count > 0 && size && (unsigned)count * 2 > size - std::min(size, (unsigned)ar.GetPosition()))
            zApiThrowMemoryException();
        for (int i = 0; i < count; i++) m_cells.push_back(ar.ReadWord());
        // The layouts index their grids and boxes by the cells: cells that do not fit the kind
        // and its boxes are damage.
        if (!CellsFitKind()) zApiThrowMemoryException();
    }
    catch (...)
    {
        // A damaged record leaves the template without boxes, as a damaged box does, and with
        // the empty structure kind, which draws nothing.
        m_cells.clear();
        m_wStyle = 0;
        RemoveAllItems();
        throw;
    }
    // Keeps the cell's row and column in the high byte and replaces only the code, so 0x2305
    // becomes 0x2301 if it is a straight bond.
    if (m_wStyle < 0x1000 && sheet && sheet->version() < kChemOldBondsVersion)
        for (WORD& cell : m_cells)
            if (IsStraightBond(cell) && (cell & 0xFF) > 3) cell = (WORD)((cell & 0xFF00) | 1);
}

// Recounts the boxes the cells call for, by the rules of CreateFromData, and compares them with
// the boxes loaded. The base data must therefore be read first. Kinds without a rule are accepted
// as they are.
bool esTmplChem::CellsFitKind() const
{
    const WORD kind = m_wStyle & 0xF000;
    int boxes = 0;
    if (m_wStyle < 0x1000)
    {
        // Rows and columns are read where BuildStructure put them: style 0x0231 allows rows 0 to 2
        // and columns 0 to 3.
        const int rows = (m_wStyle >> 8) & 0x0F, cols = (m_wStyle >> 4) & 0x0F;
        for (WORD cell : m_cells)
        {
            const int r = cell >> 12, c = (cell >> 8) & 0x0F;
            if (r >= kChemGrid || c >= kChemGrid || r > rows || c > cols) return false;
            boxes += IsAtomCell(cell);
        }
    }
    else if (kind == 0x2000)
    {
        if (m_cells.size() != 1) return false;
        for (int bit = 6; bit < 12; bit++) boxes += (m_wStyle >> bit) & 1;
    }
    else if (kind == 0x5000)
        for (WORD cell : m_cells) boxes += (cell >> 15) & 1;
    else if (kind == 0x6000)
    {
        boxes = 1;
        for (WORD cell : m_cells) boxes += 1 + (cell & 1);
    }
    else
        return true;
    return boxes == m_nBoxCount;
}

// Copy, clone and comparison all name m_cells, the field the layouts work from; the records are
// left to the next layout.
ES_ITEM_OWN_FIELD_COPY(esTmplChem, esTextItem, m_cells)
ES_ITEM_OWN_FIELD_CLONE(esTmplChem, esTextItem, m_cells)
ES_ITEM_OWN_FIELD_EQUAL(esTmplChem, esTextItem, m_cells)

// ---------------------------------------------------------------- layout

void esTmplChem::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    for (int i = 0; i < m_nBoxCount; i++)
        if (box(i)->IsModified()) box(i)->Resize(gdc, sheet, level, zoom, 1);
    // Cleared before every layout, so strokes of an earlier size can't remain among the new ones.
    m_records.clear();
    m_bondStrokes.clear();
    m_nShift = m_nShiftX = m_nExtra = 0;
    const WORD kind = m_wStyle & 0xF000;
    if (m_wStyle < 0x1000)
        LayoutStructure(sheet, zoom);
    else if (kind == 0x2000)
        LayoutBenzene(sheet, zoom);
    else if (kind == 0x3000)
        LayoutTransfer(sheet, zoom);
    else if (kind == 0x4000)
        LayoutAtomic(sheet, zoom);
    else if (kind == 0x5000)
        LayoutDots(sheet, zoom);
    else if (kind == 0x6000)
        LayoutMapping(sheet, zoom);
    EraseModifyFlags(0);
}

void esTmplChem::DrawExtra(esRender* render, int x, int y, int, float zoom)
{
    if (!render || m_records.empty()) return;
    esFont* font = esTmplFont(render->GetStyleSheet(), m_wFont, zoom);
    const WORD kind = m_wStyle & 0xF000;
    // A structure can be drawn without a font, in black with a width of 1; the other kinds stop
    // here.
    if (m_wStyle >= 0x1000 && !font) return;
    if (kind == 0x2000) return DrawBenzene(render, font, x, y);
    if (kind == 0x3000) return DrawTransfer(render, font, x, y);
    if (kind == 0x4000) return DrawAtomic(render, font, x, y);
    if (kind == 0x5000) return DrawDots(render, font, x, y);
    if (kind == 0x6000) return DrawMapping(render, font, x, y);
    const DWORD colour = font ? render->GetFontColor(font) : 0xFF000000;
    const float width = (float)std::max(1, font ? font->GetPenWidth() : 1);
    // Records are taken in pairs, the start and end of a stroke, offset by the template's
    // position. A leftover single record is ignored.
    for (size_t i = 0; i + 1 < m_records.size(); i += 2)
        render->DrawLine(1, colour, width, x + m_records[i].x, y + m_records[i].y, x + m_records[i + 1].x,
                         y + m_records[i + 1].y);
}

// The counterpart of DrawExtra for the scene: the same kinds and the same records, but added to
// the subject as a pen and paths.
void esTmplChem::LoadExtra(elfPage* page, elfSubject* subject, int x, int y, int, float zoom)
{
    if (!page || !subject || m_records.empty()) return;
    // The show's page carries the document's sheet; a template on its own has its line's.
    esStyleSheet* sheet = page->GetStyleSheet() ? page->GetStyleSheet() : GetStyleSheet();
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const WORD kind = m_wStyle & 0xF000;
    if (m_wStyle >= 0x1000 && !font) return;
    if (kind == 0x2000) return LoadBenzene(page, subject, font, x, y);
    if (kind == 0x3000) return LoadTransfer(page, subject, font, x, y);
    if (kind == 0x4000) return LoadAtomic(page, subject, font, x, y);
    if (kind == 0x5000) return LoadDots(page, subject, font, x, y);
    if (kind == 0x6000) return LoadMapping(page, subject, font, x, y);
    subject->Add(page, new elfPen(font ? font->m_crColor : 0xFF000000, (float)std::max(1, font ? font->GetPenWidth() : 1), 0), 1);
    // One path a bond cell, its strokes as lines.
    size_t at = 0;
    for (int strokes : m_bondStrokes)
    {
        auto* path = new elfPathGeometry(1);
        // The index runs on across bonds. Stroke counts of 1 and 2 put records 0 and 1 in the
        // first path and 2 to 5 in the second, and the bound stops the loop if the records run
        // out.
        for (int k = 0; k < strokes && at + 1 < m_records.size(); k++, at += 2)
            path->AddExLine(x + m_records[at].x, y + m_records[at].y, x + m_records[at + 1].x, y + m_records[at + 1].y);
        subject->Add(page, path, 1);
    }
}
