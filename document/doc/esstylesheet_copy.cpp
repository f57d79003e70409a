// The deep copy of a style sheet. Every list gets copies of its own of the source's styles at
// their indexes, so that the indexes objects keep mean the same styles in both sheets and no
// style is ever held by two lists (each sheet frees only what it made). It lives on the
// document's floor because master and format pages are part of the sheet.
#include <algorithm>
#include <utility>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/style/esstylesheet.h"

namespace
{
// Target takes source's stored state: written with the source sheet as it stands and read
// with the copy in clone mode, which keeps every index as written. The active undo is set
// aside meanwhile, so no identifier travels and nothing is recorded.
void CloneAcross(const esObject& source, esObject& target, const esStyleSheet& from, esStyleSheet& to)
{
    esUndo* undo = esObject::SetActiveUndo(nullptr);
    const int wasClone = to.SetAsCloneMode(1);
    try
    {
        zMemory block(4096);
        {
            zArchive ar(&block, 0);
            // Writing changes neither the object nor the sheet.
            const_cast<esObject&>(source).Serialize(ar, const_cast<esStyleSheet*>(&from), 0);
            ar.Flush();
            ar.Close();
        }
        zArchive ar(&block, 1);
        target.Serialize(ar, &to, 0);
        ar.Close();
    }
    catch (...)
    {
        to.SetAsCloneMode(wasClone);
        if (undo) esObject::SetActiveUndo(undo);
        throw;
    }
    to.SetAsCloneMode(wasClone);
    if (undo) esObject::SetActiveUndo(undo);
}

template <class T> T* CloneOf(const T& style)
{
    return style.Clone();
}
} // namespace

esStyleSheet::esStyleSheet(const esStyleSheet& src) : esStyleSheet(src.m_pDocument)
{
    // A part that fails raises out of here, and the members built so far are destroyed in
    // reverse order with the copies they already own.
    CopyPartsFrom(src);
}

esStyleSheet& esStyleSheet::operator=(const esStyleSheet& src)
{
    if (&src != this) CopyPartsFrom(src);
    return *this;
}

void esStyleSheet::CopyPartsFrom(const esStyleSheet& src)
{
    CopyFontSheetFrom(src);
    m_brushSheet.CopyEntriesFrom(src.m_brushSheet, CloneOf<esFillStyle>);
    m_colorSheet.CopyEntriesFrom(src.m_colorSheet, CloneOf<esColorScheme>);
    m_boxSheet.CopyEntriesFrom(src.m_boxSheet, CloneOf<esBoxStyle>);
    m_edgeSheet.CopyEntriesFrom(src.m_edgeSheet, CloneOf<esEdgeStyle>);
    m_cellSheet.CopyEntriesFrom(src.m_cellSheet, CloneOf<esCellStyle>);
    m_indentSheet.CopyEntriesFrom(src.m_indentSheet, CloneOf<esIndentStyle>);
    m_tabSheet.CopyEntriesFrom(src.m_tabSheet, CloneOf<esTabStyle>);
    m_bulletSheet.CopyEntriesFrom(src.m_bulletSheet, CloneOf<esBultStyle>);
    m_blockSheet.CopyEntriesFrom(src.m_blockSheet, CloneOf<esBlockStyle>);
    m_dropcapSheet.CopyEntriesFrom(src.m_dropcapSheet, CloneOf<esDropcapStyle>);
    m_paraSheet.CopyEntriesFrom(src.m_paraSheet, [](const esParaStyle& style) { return style.Clone(); });
    m_dimenSheet.CopyEntriesFrom(src.m_dimenSheet, CloneOf<esDimenStyle>);
    m_imageSheet.CopyEntriesFrom(src.m_imageSheet, CloneOf<esImageObj>);
    // Roles and questions of the copy belong to no object yet: the objects are the source's.
    m_roleSheet.CopyEntriesFrom(src.m_roleSheet, CloneOf<esRole>);
    m_mstPageSheet.CopyEntriesFrom(src.m_mstPageSheet, [&](const esMstPage& master) {
        esMstPage* copy = new esMstPage();
        try
        {
            CloneAcross(master, *copy, src, *this);
            copy->CopyFmtPageList(master);
        }
        catch (...)
        {
            delete copy;
            throw;
        }
        return copy;
    });
    // A format page's parent is the master that lists it: in the copy, that master's copy.
    m_fmtPageSheet.CopyEntriesFrom(src.m_fmtPageSheet, [&](const esFmtPage& page) {
        esFmtPage* copy = new esFmtPage();
        try
        {
            CloneAcross(page, *copy, src, *this);
        }
        catch (...)
        {
            delete copy;
            throw;
        }
        const int master = src.m_mstPageSheet.IndexOfEntry(page.GetParentMaster());
        copy->SetParent(master >= 0 ? m_mstPageSheet[master] : nullptr);
        return copy;
    });
    m_stringSheet.CopyEntriesFrom(src.m_stringSheet, CloneOf<esStrRes>);
    m_quesSheet.CopyEntriesFrom(src.m_quesSheet, CloneOf<esQues>);
    // The map's keys that are the source's own questions become their copies; other keys are
    // only compared, never followed, and stay.
    m_quesSheet.m_map.RemoveAllItems();
    src.m_quesSheet.m_map.Enum([&](void* const& key, const WORD& value) {
        const int own = src.m_quesSheet.IndexOfEntry(static_cast<const esQues*>(key));
        m_quesSheet.m_map.SetAt(own >= 0 ? static_cast<void*>(m_quesSheet[own]) : key, value);
    });

    // Reading the pages in clone mode emptied every use buffer of this sheet: the source's
    // follow now.
    const std::pair<esUseInfo*, const esUseInfo*> lists[] = {
        {static_cast<esFontSheet*>(this), static_cast<const esFontSheet*>(&src)},
        {&m_brushSheet, &src.m_brushSheet},
        {&m_colorSheet, &src.m_colorSheet},
        {&m_boxSheet, &src.m_boxSheet},
        {&m_edgeSheet, &src.m_edgeSheet},
        {&m_cellSheet, &src.m_cellSheet},
        {&m_indentSheet, &src.m_indentSheet},
        {&m_tabSheet, &src.m_tabSheet},
        {&m_bulletSheet, &src.m_bulletSheet},
        {&m_blockSheet, &src.m_blockSheet},
        {&m_dropcapSheet, &src.m_dropcapSheet},
        {&m_paraSheet, &src.m_paraSheet},
        {&m_dimenSheet, &src.m_dimenSheet},
        {&m_imageSheet, &src.m_imageSheet},
        {&m_roleSheet, &src.m_roleSheet},
        {&m_mstPageSheet, &src.m_mstPageSheet},
        {&m_fmtPageSheet, &src.m_fmtPageSheet},
        {&m_stringSheet, &src.m_stringSheet},
        {&m_quesSheet, &src.m_quesSheet},
    };
    for (const auto& [to, from] : lists)
        to->CopyUseFrom(*from);

    m_idMap.CopyFrom(src.m_idMap);
    m_dwVersion = src.m_dwVersion;
    m_wFlags = src.m_wFlags;
    m_wLoadFix = src.m_wLoadFix;
    m_examStyle = src.m_examStyle;
    m_noteStyle = src.m_noteStyle;
    m_roleList.CopyFrom(src.m_roleList);
    m_paraTmpls.CopyEntriesFrom(src.m_paraTmpls);
    m_autoHeads.CopyEntriesFrom(src.m_autoHeads);
    m_nAnchorColumn = src.m_nAnchorColumn;
    m_nAnchorX = src.m_nAnchorX;
    m_nAnchorY = src.m_nAnchorY;
    m_pAnchor = src.m_pAnchor;
    m_pDocument = src.m_pDocument;
    m_nDocValues[0] = src.m_nDocValues[0];
    m_nDocValues[1] = src.m_nDocValues[1];
    std::copy(src.m_byHiddens, src.m_byHiddens + sizeof(m_byHiddens), m_byHiddens);
    m_nCloneMode = src.m_nCloneMode;
    m_nSerialMode = src.m_nSerialMode;
    m_dwSFlags = src.m_dwSFlags;
    m_pParaModels = src.m_pParaModels;
}
