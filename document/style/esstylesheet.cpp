// The style sheet: its parts, clone mode, serialization pass and index conversion.
#include "document/style/esstylesheet.h"
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"

int esStyleSheet::m_bCorrectMode = 0;

namespace
{
// From this version on the stream starts with its section flags, written twice.
const DWORD kVerSectionFlags = 0x01090528;
// Flags older streams imply.
const DWORD kOldSectionFlags = 0xF311FFFF;

// Clones style index of theirs (style 0 outside the list), lets fix convert the indexes the
// clone holds, and indexes it in mine. An empty source gives 0, and so does a full list unless
// the kind has its own "none" to answer.
template <class L, class Fix> WORD ConvertClone(L& mine, const L& theirs, WORD index, Fix fix, WORD full = 0)
{
    const auto* style = theirs[index];
    if (!style) return 0;
    auto* copy = style->Clone();
    fix(copy);
    const int got = mine.GetIndex(copy);
    return got < 0 ? full : (WORD)got;
}

const auto kNoFix = [](auto*) {};

// Lists whose styles hold no indexes: within one sheet an index is already its own answer.
template <class L> WORD ConvertPlain(const esStyleSheet* self, const esStyleSheet* src, L& mine, const L& theirs, WORD index)
{
    if (!src || src == self) return index;
    return ConvertClone(mine, theirs, index, kNoFix);
}
} // namespace

esStyleSheet::esStyleSheet(esBaseDoc* doc)
    : esFontSheet(this), m_brushSheet(this), m_colorSheet(this), m_boxSheet(this), m_edgeSheet(this), m_cellSheet(this),
      m_indentSheet(this), m_tabSheet(this), m_bulletSheet(this), m_blockSheet(this), m_dropcapSheet(this),
      m_paraSheet(this), m_dimenSheet(this), m_imageSheet(this), m_roleSheet(this), m_mstPageSheet(this),
      m_fmtPageSheet(this), m_stringSheet(this), m_quesSheet(this), m_dwVersion(kCurrentVersion), m_wFlags(0),
      m_wLoadFix(0), m_roleList(this), m_pDocument(doc), m_nDocValues{200, 150}, m_byHiddens(), m_nCloneMode(0),
      m_nSerialMode(0), m_dwSFlags(0)
{
    // Scheme 0 exists in every sheet.
    if (m_colorSheet.GetCount() == 0) m_colorSheet.GetIndex(new esColorScheme());
    if (doc) m_wFlags |= 1;
}

esStyleSheet::~esStyleSheet() {}

void esStyleSheet::ClearBuffers()
{
    esFontSheet::ClearBuffer();
    esUseInfo* lists[] = {&m_brushSheet,   &m_colorSheet,  &m_boxSheet,     &m_edgeSheet,    &m_cellSheet,
                          &m_indentSheet,  &m_tabSheet,    &m_bulletSheet,  &m_blockSheet,   &m_dropcapSheet,
                          &m_paraSheet,    &m_dimenSheet,  &m_imageSheet,   &m_roleSheet,    &m_mstPageSheet,
                          &m_fmtPageSheet, &m_stringSheet, &m_quesSheet};
    for (esUseInfo* list : lists)
        list->ClearBuffer();
}

int esStyleSheet::SetAsCloneMode(int mode)
{
    const int was = m_nCloneMode;
    mode = mode ? 1 : 0;
    if (mode == was) return was;
    m_nCloneMode = mode;
    m_dwVersion = kCurrentVersion;
    if (mode)
    {
        ClearBuffers();
        m_dwSFlags = 0;
        m_wLoadFix = 0;
        m_nSerialMode = 0;
        m_idMap.Reset(0);
    }
    return was;
}

void esStyleSheet::CopyExamStyleFrom(const esStyleSheet* src)
{
    if (!src || src == this) return;
    m_examStyle.CopyFrom(&src->m_examStyle, src, this);
}

int esStyleSheet::BeginSerilize(enmSMode mode, DWORD version)
{
    if (m_nCloneMode || m_nSerialMode) return 0;
    m_nSerialMode = mode;
    m_dwVersion = version;
    m_wLoadFix = 0;
    m_idMap.Reset(IsReadMode());
    return 1;
}

void esStyleSheet::EndSerilize()
{
    ClearBuffers();
    m_idMap.Reset(0);
    m_wLoadFix = 0;
    m_nSerialMode = 0;
    m_dwVersion = kCurrentVersion;
    m_dwSFlags = 0;
}

void esStyleSheet::CollectDocStyles(DWORD) {}

void esStyleSheet::Serialize(zArchive& ar, DWORD allow)
{
    if (ar.IsStoring())
    {
        // No list section is written yet, so no section is selected whatever the mask allows.
        (void)allow;
        m_dwSFlags = 0;
        ar.WriteDWord(m_dwSFlags);
        ar.WriteDWord(m_dwSFlags);
        return;
    }
    DWORD stored = kOldSectionFlags;
    if (m_dwVersion >= kVerSectionFlags)
    {
        DWORD first = ar.ReadDWord();
        DWORD second = ar.ReadDWord();
        if (first != second)
        {
            m_dwSFlags = 0;
            zApiThrowMemoryException();
        }
        stored = first;
    }
    // Sections this share cannot read would leave the stream misaligned: refuse them.
    if (stored != 0) zApiThrowMemoryException();
    m_dwSFlags = stored;
}

WORD esStyleSheet::ConvertFontIndex(WORD index, const esStyleSheet* src)
{
    if (!src || src == this) return index;
    return ConvertIndex(index, src);
}

WORD esStyleSheet::ConvertTabIndex(WORD index, const esStyleSheet* src)
{
    if (!src) return index;
    return ConvertClone(m_tabSheet, src->m_tabSheet, index, kNoFix);
}

WORD esStyleSheet::ConvertIndentIndex(WORD index, const esStyleSheet* src)
{
    if (!src) return index;
    return ConvertClone(m_indentSheet, src->m_indentSheet, index, kNoFix);
}

WORD esStyleSheet::ConvertBulletIndex(WORD index, const esStyleSheet* src)
{
    if (!src) return index;
    return ConvertClone(m_bulletSheet, src->m_bulletSheet, index, [&](esBultStyle* s) {
        s->m_wFont = ConvertFontIndex(s->m_wFont, src);
        s->m_wEdge = ConvertEdgeIndex(s->m_wEdge, src);
    });
}

WORD esStyleSheet::ConvertEdgeIndex(WORD index, const esStyleSheet* src)
{
    if (index == 0xFFFF || !src) return index;
    return ConvertClone(
        m_edgeSheet, src->m_edgeSheet, index, [&](esEdgeStyle* s) { s->Convert(src, this); }, 0xFFFF);
}

WORD esStyleSheet::ConvertDropcapIndex(WORD index, const esStyleSheet* src)
{
    if (!src) return index;
    return ConvertClone(m_dropcapSheet, src->m_dropcapSheet, index,
                        [&](esDropcapStyle* s) { s->m_wFont = ConvertFontIndex(s->m_wFont, src); });
}

WORD esStyleSheet::ConvertBlockIndex(WORD index, const esStyleSheet* src)
{
    if (!src) return index;
    return ConvertClone(m_blockSheet, src->m_blockSheet, index,
                        [&](esBlockStyle* s) { s->m_wLaceFont = ConvertFontIndex(s->m_wLaceFont, src); });
}

WORD esStyleSheet::ConvertColorSchemeIndex(WORD index, const esStyleSheet* src)
{
    if (!src) return index;
    return ConvertClone(m_colorSheet, src->m_colorSheet, index, kNoFix);
}

WORD esStyleSheet::ConvertImageIndex(WORD index, const esStyleSheet* src)
{
    return ConvertPlain(this, src, m_imageSheet, src ? src->m_imageSheet : m_imageSheet, index);
}

WORD esStyleSheet::ConvertStringIndex(WORD index, const esStyleSheet* src)
{
    return ConvertPlain(this, src, m_stringSheet, src ? src->m_stringSheet : m_stringSheet, index);
}

WORD esStyleSheet::ConvertBoxIndex(WORD index, const esStyleSheet* src)
{
    return ConvertPlain(this, src, m_boxSheet, src ? src->m_boxSheet : m_boxSheet, index);
}

WORD esStyleSheet::ConvertCellIndex(WORD index, const esStyleSheet* src)
{
    return ConvertPlain(this, src, m_cellSheet, src ? src->m_cellSheet : m_cellSheet, index);
}

WORD esStyleSheet::ConvertDimeIndex(WORD index, const esStyleSheet* src)
{
    return ConvertPlain(this, src, m_dimenSheet, src ? src->m_dimenSheet : m_dimenSheet, index);
}

WORD esStyleSheet::ConvertParaIndex(WORD index, const esStyleSheet* src,
                                    const std::function<void(esParaStyle*)>& adjust)
{
    if (!src) return index;
    return ConvertClone(m_paraSheet, src->m_paraSheet, index, [&](esParaStyle* s) {
        s->m_wIndent = ConvertIndentIndex(s->m_wIndent, src);
        s->m_wTab = ConvertTabIndex(s->m_wTab, src);
        s->m_wBullet = ConvertBulletIndex(s->m_wBullet, src);
        s->m_wDropcap = ConvertDropcapIndex(s->m_wDropcap, src);
        s->m_wBlock = ConvertBlockIndex(s->m_wBlock, src);
        s->m_wAutoHead = ConvertBulletIndex(s->m_wAutoHead, src);
        if (adjust) adjust(s);
    });
}
