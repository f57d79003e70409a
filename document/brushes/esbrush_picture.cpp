// The image brushes' picture reference: its image-list entry, the stored forms (current and the
// old ones files before the picture form hold), comparison and the picture-index undo record.
#include "document/brushes/esbrush.h"

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/core/esdtimg.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// Marks a brush without a list entry, both in files and in undo records. It is the largest WORD,
// so real indexes have to stay below it.
constexpr WORD kNoPictureIndex = 0xFFFF;

// The image list a stored index refers to: the sheet's, or without one the open history's.
esImageSheet* PictureList(esStyleSheet* sheet)
{
    // A given sheet wins even when an undo history is open. The result is null when there is no
    // sheet, no history, or a history without a sheet, so callers check it.
    if (sheet) return sheet->GetImageSheet();
    esUndo* undo = esObject::GetUndo();
    esStyleSheet* own = undo ? undo->GetStyleSheet() : nullptr;
    return own ? own->GetImageSheet() : nullptr;
}

// Loading with a sheet of a file written before the picture form.
bool OldPictureFile(const zArchive& ar, const esStyleSheet* sheet)
{
    // Storing never counts as old, so a save writes the current form whatever the sheet's version.
    // Without a sheet, loading also takes the current form.
    return !ar.IsStoring() && sheet && sheet->version() < ES_IMGBRUSH_FORM_VERSION;
}
} // namespace

// Picture and entry change together here, so the entry's index keeps naming the picture shown.
// Null clears both.
void esImgBrush::SetEntry(const esImageObj* entry)
{
    SetImage(entry ? entry->GetDtImg() : nullptr);
    m_pEntry = entry;
}

WORD esImgBrush::ImageIndex() const
{
    return m_pEntry ? m_pEntry->m_wIndex : kNoPictureIndex;
}

void esImgBrush::BindImageEntry(esStyleSheet* sheet)
{
    // Nothing to look up without a picture, or when the entry already holds this very picture.
    if (!m_pImage || (m_pEntry && m_pEntry->GetDtImg() == m_pImage)) return;
    esImageSheet* list = PictureList(sheet);
    if (!list) return;
    const int index = list->GetImageIndex(m_pImage);
    if (index >= 0 && index < list->GetCount()) m_pEntry = list->GetStyleObj(index);
}

// Unlike ImageIndex, this first tries to find an entry for a picture that was set without one, so
// it can alter m_pEntry while saving.
WORD esImgBrush::StoredIndex(esStyleSheet* sheet)
{
    BindImageEntry(sheet);
    return m_pEntry ? m_pEntry->m_wIndex : kNoPictureIndex;
}

int esImgBrush::ResetImage(const esImageObj* image)
{
    // The same entry still goes through if its picture is no longer the one held here. The return
    // value tells whether anything was set.
    if (image == m_pEntry && (!image || image->GetDtImg() == m_pImage)) return 0;
    // A data record: Undata swaps it, so one record serves undo and redo.
    if (esUndo* undo = esObject::GetUndo())
        if (void* block = std::malloc(2))
        {
            // Has to be read before SetEntry replaces the entry, or the record would hold the new
            // index.
            const WORD old = ImageIndex();
            std::memcpy(block, &old, 2);
            undo->Rec_Data(this, ES_UNDO_IMGMOD_IMAGE_INDEX, block, 2);
        }
    SetEntry(image);
    UpdateImage();
    return 1;
}

// Spreads the old packed value over flags and colour; zero leaves both as they are. From flags 0,
// packed 0x00204053 gives flags 0x00402005 and colour 0xFF03. Flag bits 5-7 and 24-31 survive, so
// callers may set those first.
void esImgBrush::TakePackedAdjustments(DWORD packed)
{
    if (!packed) return;
    DWORD f = m_attrib.flags;
    f = (f & ~0x00FF0000u) | (((packed >> 8) & 0xFF) << 16);
    f = (f & ~0x0000FF00u) | (((packed >> 16) & 0xFF) << 8);
    f = (f & ~0x1Fu) | ((packed >> 4) & 0x0F);
    m_attrib.flags = f;
    const DWORD colour = packed & 0x0F;
    m_attrib.color = colour ? (colour | 0xFF00) : 0;
}

void esImgBrush::CollectStyles(esStyleSheet* sheet) const
{
    esBrushEx::CollectStyles(sheet);
    if (sheet && m_pEntry && m_pEntry->m_wIndex != kNoPictureIndex)
        sheet->GetImageSheet()->CollectStyles(m_pEntry->m_wIndex, 1);
}

int esImgBrush::IsEqual(esBrush* other)
{
    if (other == this) return 1;
    if (!esBrushEx::IsEqual(other)) return 0;
    auto* image = dynamic_cast<esImgBrush*>(other);
    // Compares the picture itself, not the entry, so two entries sharing one picture count as
    // equal.
    if (!image || image->m_pImage != m_pImage) return 0;
    return std::memcmp(&image->m_attrib, &m_attrib, sizeof m_attrib) == 0 ? 1 : 0;
}

// Swaps the recorded index with the current one. After a change from entry 5 to 7 the record holds
// 5; undo sets 5 and leaves 7 in the block for redo.
void* esImgBrush::Undata(WORD& code, void* data, int& size)
{
    if (code == ES_UNDO_IMGMOD_IMAGE_INDEX)
    {
        esUndo* undo = esObject::GetUndo();
        esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;
        if (!sheet || !data || size < 2) return data;
        esImageSheet* list = sheet->GetImageSheet();
        WORD stored;
        std::memcpy(&stored, data, 2);
        const WORD now = ImageIndex();
        // An index the list does not hold (any more) is no picture, never a neighbour's.
        SetEntry(stored != kNoPictureIndex && stored < list->GetCount() ? list->GetStyleObj(stored) : nullptr);
        std::memcpy(data, &now, 2);
        UpdateImage();
        return data;
    }
    esImageModifiers modifiers(this);
    if (modifiers.Undata(code, data, size)) return data;
    return esBrushEx::Undata(code, data, size);
}

void esImgBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrushEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(StoredIndex(sheet));
        ar.WriteDWord(m_attrib.flags);
        ar.WriteDWord(m_attrib.color);
        return;
    }
    // Only the base data has been read at this point; the old layouts differ by class, and the
    // overrides below read them.
    if (OldPictureFile(ar, sheet)) return;
    SetEntry(esImageObj::Read(ar, sheet));
    m_attrib.flags = ar.ReadDWord();
    m_attrib.color = ar.ReadDWord();
    UpdateImage();
}

void esPicBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (!OldPictureFile(ar, sheet))
    {
        esImgBrush::Serialize(ar, sheet, flags);
        return;
    }
    esBrushEx::Serialize(ar, sheet, flags);
    const BYTE contents = ar.ReadByte();
    // Each flagged field takes a full DWORD from the archive though one byte is kept, so the reads
    // must stay in this order. A nonzero packed value below overwrites the bits 8-15 set by the
    // second field.
    if (contents & 1) m_attrib.flags = (m_attrib.flags & ~0xFF000000u) | ((ar.ReadDWord() & 0xFF) << 24);
    if (contents & 2) m_attrib.flags = (m_attrib.flags & ~0x0000FF00u) | ((ar.ReadDWord() & 0xFF) << 8);
    if (contents & 4) TakePackedAdjustments(ar.ReadDWord());
    SetEntry(esImageObj::Read(ar, sheet));
    UpdateImage();
}

int esTextureBrush::IsEqual(esBrush* other)
{
    if (other == this) return 1;
    if (!esImgBrush::IsEqual(other)) return 0;
    auto* texture = dynamic_cast<esTextureBrush*>(other);
    return texture && texture->m_fScale == m_fScale && texture->m_fOffsetX == m_fOffsetX &&
                   texture->m_fOffsetY == m_fOffsetY
               ? 1
               : 0;
}

void esTextureBrush::ReadOldForm(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBrushEx::Serialize(ar, sheet, flags);
    const BYTE mode = ar.ReadByte();
    // The two mode bits land in flag bits 5-6 and bit 7 is cleared: mode 2 gives 0x40.
    m_attrib.flags = (m_attrib.flags & ~0xE0u) | ((DWORD)(mode & 3) << 5);
    m_fOffsetX = ar.ReadFloat();
    m_fOffsetY = ar.ReadFloat();
    SetEntry(esImageObj::Read(ar, sheet));
    if (sheet->version() >= ES_TEXTURE_PACKED_VERSION) TakePackedAdjustments(ar.ReadDWord());
    // The old form stores no scale.
    m_fScale = 1.0f;
    UpdateImage();
}

void esTextureBrush::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (OldPictureFile(ar, sheet))
    {
        ReadOldForm(ar, sheet, flags);
        return;
    }
    esImgBrush::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteFloat(m_fOffsetX);
        ar.WriteFloat(m_fOffsetY);
        ar.WriteFloat(m_fScale);
        return;
    }
    // Read in the order they are written above, and checked before any of the three members
    // changes.
    const float x = ar.ReadFloat(), y = ar.ReadFloat(), scale = ar.ReadFloat();
    // The tile grows with the scale: a file's zero, negative or endless one is damage.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(scale) || scale <= 0) zApiThrowMemoryException();
    m_fOffsetX = x;
    m_fOffsetY = y;
    m_fScale = scale;
}
