// The image brushes and the fill dialog's description: merging a selection's brushes into one
// description (what differs is marked mixed) and applying the groups the dialog changed, each
// change filed in the caller's history.
#include "document/brushes/esbrush.h"

#include "document/brushes/esimagemodifiers.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esdtimg.h"
#include "document/core/esundo.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The groups of the attribute record and the description flag each travels under.
struct AttribGroup
{
    DWORD flag;
    int word;
    DWORD mask;
};
// The masks of word 0 share no bit and together cover it, so one group can be compared or copied
// without touching its neighbours.
constexpr AttribGroup kAttribGroups[] = {
    {ES_BI_ADJUST2, 1, 0xFFFFFFFFu},      {ES_BI_ADJUST_BITS0, 0, 0x1Fu},       {ES_BI_STYLE_BYTE1, 0, 0xE0u},
    {ES_BI_ADJUST_BYTE2, 0, 0x00FF0000u}, {ES_BI_ADJUST_BYTE1, 0, 0x0000FF00u}, {ES_BI_ADJUST_BYTE3, 0, 0xFF000000u},
};
// LoadProp marks these flags valid together and SaveProp leaves early when none of them is
// changed, so a new group needs its flag here as well as in the table.
constexpr DWORD kAttribFlags = 0xF82000;
const WORD kUndoTextureScale = 1358;

// Copies the old value into its own malloc block and passes that to Rec_Data; nothing here frees
// it afterwards. With no undo, or when malloc fails, the caller's change still goes ahead
// unrecorded.
void FileBlock(esUndo* undo, esObject* owner, WORD code, const void* old, int length)
{
    if (!undo) return;
    void* block = std::malloc((size_t)length);
    if (!block) return;
    std::memcpy(block, old, (size_t)length);
    undo->Rec_Data(owner, code, block, length);
}
} // namespace

void esImgBrush::LoadProp(esBrushInfo* info) const
{
    if (!info || !MergeBaseProp(info)) return;
    if (info->m_byType != m_byKind) return;
    const DWORD own[2] = {m_attrib.flags, m_attrib.color};
    // The first brush to get here fills both words and later ones are compared with them. Flags
    // 0x00808000 against 0x00908000 differ under mask 0x00FF0000 alone, so just ES_BI_ADJUST_BYTE2
    // is marked mixed.
    if (!(info->m_dwValid & ES_BI_ADJUST2))
    {
        info->m_dwImgAdjust[0] = own[0];
        info->m_dwImgAdjust[1] = own[1];
    }
    else
        for (const AttribGroup& g : kAttribGroups)
            if ((info->m_dwImgAdjust[g.word] & g.mask) != (own[g.word] & g.mask)) info->m_dwMixed |= g.flag;
    info->m_dwValid |= kAttribFlags;
}

void esImgBrush::SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo)
{
    esBrushEx::SaveProp(sheet, info, undo);
    if (!info || info->m_byType != m_byKind || !(info->m_dwChanged & kAttribFlags)) return;
    const ES_IMAGE_ATTRIB old = m_attrib;
    DWORD words[2] = {m_attrib.flags, m_attrib.color};
    // Unchanged groups keep the brush's own bits: flags 0x00808000 with just ES_BI_ADJUST_BYTE1
    // changed, to 0xA000, become 0x0080A000.
    for (const AttribGroup& g : kAttribGroups)
        if (info->m_dwChanged & g.flag)
            words[g.word] = (words[g.word] & ~g.mask) | (info->m_dwImgAdjust[g.word] & g.mask);
    // Equal words leave no undo record and keep the prepared picture.
    if (words[0] == old.flags && words[1] == old.color) return;
    FileBlock(undo, this, ES_UNDO_IMGMOD_ATTRIB, &old, (int)sizeof old);
    m_attrib.flags = words[0];
    m_attrib.color = words[1];
    UpdateImage();
}

// Returns 1 when another picture was taken. A missing list, 0xFFFF, an index past the end or the
// present index gives 0 and no undo record.
int esImgBrush::TakeImageIndex(esStyleSheet* sheet, WORD index, esUndo* undo)
{
    esImageSheet* list = sheet ? sheet->GetImageSheet() : nullptr;
    if (!list || index == 0xFFFF || index >= list->GetCount() || index == ImageIndex()) return 0;
    const WORD old = ImageIndex();
    FileBlock(undo, this, ES_UNDO_IMGMOD_IMAGE_INDEX, &old, 2);
    SetEntry(list->GetStyleObj(index));
    // CheckColoration compares attributes, opacity, tint and exchange but not the picture, so a
    // copy made from the old picture would still pass as current.
    UpdateImage();
    return 1;
}

void esPicBrush::LoadProp(esBrushInfo* info) const
{
    if (!info) return;
    const bool first = !(info->m_dwValid & ES_BI_TYPE);
    esImgBrush::LoadProp(info);
    if (first || info->m_byType != m_byKind) return;
    if (info->m_dwValid & ES_BI_IMAGE1)
    {
        if (info->GetImage1() != m_pImage) info->m_dwMixed |= ES_BI_IMAGE1;
        return;
    }
    info->SetImage1(m_pImage);
    info->m_dwValid |= ES_BI_IMAGE1;
}

void esPicBrush::SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo)
{
    if (!info) return;
    if (info->m_byType != m_byKind)
    {
        esBrush::SaveProp(sheet, info, undo);
        return;
    }
    esImgBrush::SaveProp(sheet, info, undo);
    if (info->m_dwChanged & ES_BI_IMAGE1) TakeImageIndex(sheet, info->GetImageIndex1(sheet), undo);
}

// Swaps the block's scale with the brush's, so the same block serves the way back: brush 2.0 and
// block 1.5 become 1.5 and 2.0. The prepared picture can stay, because FillPath applies the scale
// while drawing.
void* esTextureBrush::Undata(WORD& code, void* data, int& size)
{
    if (code != kUndoTextureScale) return esImgBrush::Undata(code, data, size);
    if (!data || size < (int)sizeof(float)) return data;
    float stored;
    std::memcpy(&stored, data, sizeof stored);
    std::memcpy(data, &m_fScale, sizeof m_fScale);
    m_fScale = stored;
    return data;
}

void esTextureBrush::LoadProp(esBrushInfo* info) const
{
    if (!info) return;
    const bool first = !(info->m_dwValid & ES_BI_TYPE);
    esImgBrush::LoadProp(info);
    if (first || info->m_byType != m_byKind) return;
    if (!(info->m_dwValid & ES_BI_FOCUS_X)) info->m_fFocusX = m_fOffsetX;
    if (!(info->m_dwValid & ES_BI_FOCUS_Y)) info->m_fFocusY = m_fOffsetY;
    if (!(info->m_dwValid & ES_BI_SCALE))
        info->m_fTextureScale = m_fScale;
    else if (info->m_fTextureScale != m_fScale)
        info->m_dwMixed |= ES_BI_SCALE;
    if (!(info->m_dwValid & ES_BI_IMAGE2))
        info->SetImage2(m_pImage);
    else if (info->GetImage2() != m_pImage)
        info->m_dwMixed |= ES_BI_IMAGE2;
    info->m_dwValid |= ES_BI_SCALE | ES_BI_FOCUS_X | ES_BI_FOCUS_Y | ES_BI_IMAGE2;
}

void esTextureBrush::SaveProp(esStyleSheet* sheet, esBrushInfo* info, esUndo* undo)
{
    if (!info) return;
    if (info->m_byType != m_byKind)
    {
        esBrush::SaveProp(sheet, info, undo);
        return;
    }
    esImgBrush::SaveProp(sheet, info, undo);
    // A description's scale that is no positive finite number would grow the tile without end.
    const float scale = info->m_fTextureScale;
    // NaN fails the test against 0 and infinity the upper bound; the old scale then stays and
    // nothing is recorded.
    if ((info->m_dwChanged & ES_BI_SCALE) && scale != m_fScale && scale > 0 && scale < 1e6f)
    {
        FileBlock(undo, this, kUndoTextureScale, &m_fScale, (int)sizeof m_fScale);
        m_fScale = scale;
    }
    if (info->m_dwChanged & ES_BI_IMAGE2) TakeImageIndex(sheet, info->GetImageIndex2(sheet), undo);
}
