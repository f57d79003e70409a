// The style sheet: its parts, clone mode, serialization pass and index conversion.
#include "document/style/esstylesheet.h"
#include <cstring>
#include "base/zarchive.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/esobject.h"
#include "document/core/essettings.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/essheetpass.h"
#include "platform/win32/include/winsave.h"

int esStyleSheet::m_bCorrectMode = 0;

namespace
{
// Section bits of the stream.
enum : DWORD
{
    // The low sixteen bits, kSecQues to kSecEdge, all stand for style lists, and SetStoreSFlags
    // allows them whatever its caller passes. The values are stored in the stream, so renumbering
    // one would make existing streams select the wrong sections.
    kSecQues = 0x1,
    kSecString = 0x2,
    kSecFont = 0x4,
    kSecColor = 0x8,
    kSecCell = 0x10,
    kSecIndent = 0x20,
    kSecTab = 0x40,
    kSecBlock = 0x80,
    kSecBullet = 0x100,
    kSecPara = 0x200,
    kSecDimen = 0x400,
    kSecImage = 0x800,
    kSecFill = 0x1000,
    kSecDropcap = 0x2000,
    kSecBox = 0x4000,
    kSecEdge = 0x8000,
    kSecHidden = 0x10000,
    kSecRoles = 0x100000,
    kSecFmtPage = 0x1000000,
    kSecMstPage = 0x2000000,
    kSecDocStyle = 0x10000000,
    kSecTemplates = 0x20000000,
    kSecRoleList = 0x40000000,
    kSecAutoHeads = 0x80000000,
};

// From this version on the stream starts with its section flags, written twice.
const DWORD kVerSectionFlags = 0x01090528;
// Flags older streams imply.
const DWORD kOldSectionFlags = 0xF311FFFF;
// Below it the stream has the old fixed order.
const DWORD kVerCurrentLayout = 0x0107020F;
// From it images come first.
const DWORD kVerImagesFirst = 0x02000230;
// From it drop caps and blocks have sections of their own.
const DWORD kVerSplitBlocks = 0x0109082B;
// What older streams can hold, by version.
const DWORD kVerQuestions = 0x01070614;
const DWORD kVerTemplates = 0x0109082C;
const DWORD kVerBoxesAndTables = 0x0200012F;
// Steps of the old order.
const DWORD kVerOldRoles = 0x0106060A;
const DWORD kVerOldSchemes = 0x0106070B;
const DWORD kVerOldStrings = 0x0107010E;
// Steps of the document style block.
const DWORD kVerExamStyle = 0x01090326;
const DWORD kVerLastModels = 0x0109072A;
// Versions from 0x01080319 to 0x0108061F hold the exam style in the 8-byte form, and 0x01080620 to
// 0x01080923 in the 12-byte form. Between there and kVerExamStyle, SerializeDocumentStyle reads no
// exam style.
const DWORD kVerExam8Bytes = 0x01080319;
const DWORD kVerExam12Bytes = 0x01080620;
const DWORD kVerLastOldExam = 0x01080923;
const DWORD kVerDocValues = 0x0109082C;

// The spelling is part of the file format: LoadParaStylesFromFile compares it character by
// character, so a corrected spelling would refuse files already saved.
const WCHAR kParaFileMagic[] = u"VarniParaSyles";
// Bits 0x20000000 and 0x80000000 select the templates and the automatic headings, 0xFFFF the lists
// they may refer to. Pages, roles, hidden masks and the document style stay out.
const DWORD kParaFileSections = 0xA000FFFF;

// Sheet members whose stored forms are other areas' may not be built yet: the stream calls
// them when they are, and refuses what it cannot read or write meanwhile.
template <class Q>
constexpr bool kExamStored = requires(Q& q, zArchive& ar, esStyleSheet* s) { q.Serialize(ar, s); };

template <class Q> void SerializeExam(Q& exam, zArchive& ar, esStyleSheet* sheet)
{
    // The test depends on Q, so the branch not taken is not instantiated. In a plain function both
    // branches would have to compile. The fallback throws, since going on without consuming the
    // bytes would shift the sections that follow.
    if constexpr (kExamStored<Q>)
        exam.Serialize(ar, sheet);
    else
        (void)exam, (void)ar, (void)sheet, zApiThrowMemoryException();
}

template <class Q> void ReadOldExam(Q& exam, zArchive& ar, int twelve)
{
    if constexpr (requires { exam.Read8Bytes(ar), exam.Read12Bytes(ar); })
        twelve ? exam.Read12Bytes(ar) : exam.Read8Bytes(ar);
    else
        (void)exam, (void)ar, (void)twelve, zApiThrowMemoryException();
}

template <class Q> void CollectExam(const Q& exam, esStyleSheet* sheet)
{
    // The fallback marks the fonts directly, so that the font section still contains what the exam
    // style's font indexes name.
    if constexpr (requires { exam.CollectStyles(sheet); })
        exam.CollectStyles(sheet);
    else
        for (WORD font : exam.m_wFonts)
            sheet->CollectStyles(font, 1);
}

// The drop-cap list is passed along because this section fills it too: streams below
// kVerSplitBlocks have no drop-cap section that is read separately.
template <class B> void SerializeOldBlocks(B& blocks, zArchive& ar, esStyleSheet* sheet, esDropcapSheet& dropcaps)
{
    if constexpr (requires { blocks.serialize_for_old(ar, sheet, dropcaps); })
        blocks.serialize_for_old(ar, sheet, dropcaps);
    else
        (void)blocks, (void)ar, (void)sheet, (void)dropcaps, zApiThrowMemoryException();
}

template <class M> void CollectMasterStyles(const M& master, esStyleSheet* sheet)
{
    if constexpr (requires { master.BaseCollectStyles(sheet); })
        master.BaseCollectStyles(sheet);
    else
        master.CollectStyles(sheet);
}

template <class E> void CollectEdgeStyles(const E& edge, esStyleSheet* sheet)
{
    // Unlike the serializers above, a type without the operation is passed over quietly, because
    // marking moves no bytes of the stream.
    if constexpr (requires { edge.CollectStyles(sheet); })
        edge.CollectStyles(sheet);
    else
        (void)edge, (void)sheet;
}

template <class F> void CollectFillStyles(const F& fill, esStyleSheet* sheet)
{
    if constexpr (requires { fill.GetBrush()->CollectStyles(sheet); })
    {
        if (fill.GetBrush()) fill.GetBrush()->CollectStyles(sheet);
    }
    else
        (void)fill, (void)sheet;
}

// Clones style index of theirs (style 0 outside the list), lets fix convert the indexes the
// clone holds, and indexes it in mine. An empty source gives 0, and so does a full list unless
// the kind has its own "none" to answer.
template <class L, class Fix> WORD ConvertClone(L& mine, const L& theirs, WORD index, Fix fix, WORD full = 0)
{
    const auto* style = theirs[index];
    if (!style) return 0;
    // The work is done on a clone, so the source sheet is never changed. fix must run before
    // GetIndex, because the list compares the indexes a style holds: if font 5 of the source is
    // font 2 here, the clone must say 2 before it can equal a style already present.
    auto* copy = style->Clone();
    fix(copy);
    // The list takes the clone over and may delete it, as esBulletSheet does with an invalid
    // style, so copy must not be used after this call.
    const int got = mine.GetIndex(copy);
    return got < 0 ? full : (WORD)got;
}

const auto kNoFix = [](auto*) {};

// Lists whose styles hold no indexes: within one sheet an index is already its own answer.
template <class L> WORD ConvertPlain(const esStyleSheet* self, const esStyleSheet* src, L& mine, const L& theirs, WORD index)
{
    // Within one sheet the index comes back unchecked, even when it lies outside the list.
    // ConvertClone would have turned such an index into that of style 0.
    if (!src || src == self) return index;
    return ConvertClone(mine, theirs, index, kNoFix);
}
} // namespace

// Members are built in the order of their declaration, whatever the order written here. The lists
// receive this while m_dwVersion and the state words below them are not yet set, so a list
// constructor may keep the owner pointer but must not rely on those values.
esStyleSheet::esStyleSheet(esBaseDoc* doc)
    : esFontSheet(this), m_brushSheet(this), m_colorSheet(this), m_boxSheet(this), m_edgeSheet(this), m_cellSheet(this),
      m_indentSheet(this), m_tabSheet(this), m_bulletSheet(this), m_blockSheet(this), m_dropcapSheet(this),
      m_paraSheet(this), m_dimenSheet(this), m_imageSheet(this), m_roleSheet(this), m_mstPageSheet(this),
      m_fmtPageSheet(this), m_stringSheet(this), m_quesSheet(this), m_dwVersion(kCurrentVersion), m_wFlags(0),
      m_wLoadFix(0), m_roleList(this), m_paraTmpls(this), m_autoHeads(this), m_pDocument(doc), m_nDocValues{200, 150}, m_byHiddens(), m_nCloneMode(0),
      m_nSerialMode(0), m_dwSFlags(0)
{
    // Scheme 0 exists in every sheet.
    if (m_colorSheet.GetCount() == 0) m_colorSheet.GetIndex(new esColorScheme());
    if (doc) m_wFlags |= 1;
}

esStyleSheet::~esStyleSheet()
{
    // The one raw pointer the sheet owns; the document, the paragraph models and the anchor are
    // borrowed. It is null when no model was asked for, which delete accepts.
    delete m_pScratchModel;
}

// Feeds the buffer operations and SetStoreSFlags, so a list left out here gets no use buffer and
// no section flag. The order is that of this table, not of the stream: SerializeSections has its
// own sequence, and a new list needs a line in both.
template <class Fn> void esStyleSheet::ForEachList(Fn fn)
{
    fn(kSecQues, m_quesSheet);
    fn(kSecString, m_stringSheet);
    fn(kSecFont, static_cast<esFontSheet&>(*this));
    fn(kSecColor, m_colorSheet);
    fn(kSecCell, m_cellSheet);
    fn(kSecIndent, m_indentSheet);
    fn(kSecTab, m_tabSheet);
    fn(kSecBlock, m_blockSheet);
    fn(kSecBullet, m_bulletSheet);
    fn(kSecPara, m_paraSheet);
    fn(kSecDimen, m_dimenSheet);
    fn(kSecImage, m_imageSheet);
    fn(kSecFill, m_brushSheet);
    fn(kSecDropcap, m_dropcapSheet);
    fn(kSecBox, m_boxSheet);
    fn(kSecEdge, m_edgeSheet);
    fn(kSecRoles, m_roleSheet);
    fn(kSecFmtPage, m_fmtPageSheet);
    fn(kSecMstPage, m_mstPageSheet);
}

void esStyleSheet::CreateBuffers()
{
    // The qualified name calls esUseInfo's own CreateBuffer on each list, even where a list type
    // declares one of its own.
    ForEachList([](DWORD, esUseInfo& list) { list.esUseInfo::CreateBuffer(0); });
}

void esStyleSheet::ClearBuffers()
{
    ForEachList([](DWORD, esUseInfo& list) { list.ClearBuffer(); });
}

UINT esStyleSheet::GetHiddenIndex(const ESCOMPOS& compos)
{
    return get_hide_index(compos.genre(), compos.position());
}

int esStyleSheet::IsVisable(const ESCOMPOS& compos) const
{
    // Any state but 0 ends the matter, so shielded paragraphs count as not visible here, while
    // IsHidden answers 1 for them.
    if (GetVisualState(compos.nature())) return 0;
    const UINT index = GetHiddenIndex(compos);
    // One mask byte covers levels 0 to 7: level 2 tests bit 0x04. A level of 8 or an index past
    // the 32 bytes finds no bit, and the paragraph stays visible.
    return index < sizeof(m_byHiddens) && (m_byHiddens[index] & (1u << compos.level())) ? 0 : 1;
}

UINT esStyleSheet::IsHidden(const ESCOMPOS& compos) const
{
    const int state = GetVisualState(compos.nature());
    // Only state 2 can answer at once. A shielded nature (1) must still pass the mask test,
    // because a set level bit raises it to 2.
    if (state == 2) return 2;
    const UINT index = GetHiddenIndex(compos);
    if (index < sizeof(m_byHiddens) && (m_byHiddens[index] & (1u << compos.level()))) return 2;
    return (UINT)state;
}

int esStyleSheet::SetAsCloneMode(int mode)
{
    const int was = m_nCloneMode;
    // Reduced to 0 or 1 so that the comparison below recognises an unchanged mode. Asking for the
    // mode already in force touches nothing, and a running pass goes on.
    mode = mode ? 1 : 0;
    if (mode == was) return was;
    m_nCloneMode = mode;
    m_dwVersion = kCurrentVersion;
    if (mode)
    {
        // This ends a pass without the work of EndSerilize: with m_wLoadFix cleared, exam marks
        // noted by a read are not turned into heads.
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
    // Passes do not nest. A caller that gets 0 has not started one and must not call EndSerilize,
    // which would end the pass of whoever did.
    if (m_nCloneMode || m_nSerialMode) return 0;
    // Set before the tests below, since IsWriteMode and IsReadMode look at this member: odd modes
    // (1, 3, 5) write, even ones (2, 4, 6) read.
    m_nSerialMode = mode;
    m_wLoadFix = 0;
    m_dwSFlags = 0;
    if (IsWriteMode())
        CreateBuffers();
    else
        ClearBuffers();
    m_idMap.Reset(IsReadMode());
    m_dwVersion = version;
    return 1;
}

void esStyleSheet::EndSerilize()
{
    ClearBuffers();
    m_idMap.Reset(0);
    // Old files marked exam heads in their bullets.
    if (m_wLoadFix & 1) m_paraSheet.TackExamIndexs(&m_bulletSheet);
    // Cleared only after the test above has used it. The exam marks wait until the end of the pass
    // because TackExamIndexs needs the bullets and the paragraph styles both loaded.
    m_wLoadFix = 0;
    m_nSerialMode = 0;
    m_dwVersion = kCurrentVersion;
    m_dwSFlags = 0;
}

DWORD esStyleSheet::ToEpColor(DWORD colour, WORD flags) const
{
    // Each byte of a version is one of its parts. A colour from 0x01060700 takes both steps below,
    // one from 0x01070000 only NormalEpColor, and one from 0x01070311 comes back unchanged.
    if (m_dwVersion > 0x01070310) return colour;
    if (m_dwVersion < 0x0106070B) colour = esSetting::ToEpColor(colour, m_dwVersion, flags);
    return esColorSet::NormalEpColor(colour);
}

void esStyleSheet::CollectDocStyles(DWORD which)
{
    if (which & kSecTemplates) m_paraTmpls.CollectStyles();
    if (which & kSecAutoHeads) m_autoHeads.CollectStyles();
    // The exam style's fonts are marked only when the style itself can be written; otherwise the
    // font section could carry fonts kept for a style that is not in the stream.
    if ((which & kSecDocStyle) && kExamStored<esQuesStyle>) CollectExam(m_examStyle, this);
}

// Follows references in a single sweep, so the order matters: what refers comes before what is
// referred to. Masters can mark further styles, paragraph styles mark bullets, blocks and drop
// caps, bullets mark edges, and fonts come out of several of these. Moving the bullet loop above
// the paragraph loop would lose the fonts and edges of bullets that only a paragraph style names.
void esStyleSheet::SupplementCollectStyles()
{
    // Both limits are needed: the mark buffer and the list have separate sizes, and an entry is
    // looked at only where both reach.
    for (WORD i = 0; i < m_fmtPageSheet.GetBufferSize() && i < m_fmtPageSheet.GetCount(); i++)
    {
        if (!m_fmtPageSheet.GetMark(i)) continue;
        const esMstPage* master = m_fmtPageSheet[i]->GetParentMaster();
        if (master && m_mstPageSheet.CollectStyles(master->m_wIndex, 1)) CollectMasterStyles(*master, this);
    }
    for (WORD i = 0; i < m_paraSheet.GetBufferSize() && i < m_paraSheet.GetCount(); i++)
    {
        if (!m_paraSheet.GetMark(i)) continue;
        const esParaStyle* style = m_paraSheet[i];
        m_indentSheet.CollectStyles(style->m_wIndent, 1);
        m_bulletSheet.CollectStyles(style->m_wBullet, 1);
        // Automatic headings are bullet styles too, so this index goes to the same list as
        // m_wBullet.
        m_bulletSheet.CollectStyles(style->m_wAutoHead, 1);
        m_blockSheet.CollectStyles(style->m_wBlock, 1);
        m_dropcapSheet.CollectStyles(style->m_wDropcap, 1);
        m_tabSheet.CollectStyles(style->m_wTab, 1);
    }
    for (WORD i = 0; i < m_bulletSheet.GetBufferSize() && i < m_bulletSheet.GetCount(); i++)
    {
        if (!m_bulletSheet.GetMark(i)) continue;
        const esBultStyle* bullet = m_bulletSheet[i];
        CollectStyles(bullet->m_wFont, 8);
        // 0xFFFF means no edge and is not a position in the list, so it must not be marked.
        if (bullet->m_wEdge != 0xFFFF) m_edgeSheet.CollectStyles(bullet->m_wEdge, 1);
    }
    for (WORD i = 0; i < m_edgeSheet.GetBufferSize() && i < m_edgeSheet.GetCount(); i++)
        if (m_edgeSheet.GetMark(i)) CollectEdgeStyles(*m_edgeSheet[i], this);
    for (WORD i = 0; i < m_dropcapSheet.GetBufferSize() && i < m_dropcapSheet.GetCount(); i++)
        if (m_dropcapSheet.GetMark(i)) CollectStyles(m_dropcapSheet[i]->m_wFont, 8);
    for (WORD i = 0; i < m_blockSheet.GetBufferSize() && i < m_blockSheet.GetCount(); i++)
        if (m_blockSheet.GetMark(i)) CollectStyles(m_blockSheet[i]->m_wLaceFont, 8);
    for (WORD i = 0; i < m_brushSheet.GetBufferSize() && i < m_brushSheet.GetCount(); i++)
        if (m_brushSheet.GetMark(i)) CollectFillStyles(*m_brushSheet[i], this);
}

void esStyleSheet::SetStoreSFlags(DWORD allow)
{
    // A caller's mask cannot shut out the sixteen basic lists. Marked styles in them are written
    // even under a narrow mask, so that the indexes in the sections it does allow still find their
    // styles.
    allow |= 0xFFFF;
    DWORD flags = 0;
    ForEachList([&](DWORD bit, esUseInfo& list) {
        // A list without marked styles gets no section at all, even when it holds entries.
        if (list.GetCollectCount()) flags |= bit;
    });
    // The document style block carries the exam style, which is written only once it has a stored form.
    if (m_paraTmpls.GetCount()) flags |= kSecTemplates;
    if (!m_roleList.IsEmpty()) flags |= kSecRoleList;
    if (m_autoHeads.GetCount()) flags |= kSecAutoHeads;
    if (kExamStored<esQuesStyle>) flags |= allow & kSecDocStyle;
    flags |= allow & kSecHidden;
    // Removes content the caller did not allow, such as roles, pages or the role list. With
    // kParaFileSections, marked fonts and paragraph styles, one template and no headings, the
    // result is 0x20000204.
    m_dwSFlags = flags & allow;
}

void esStyleSheet::SetLoadingSFlags(DWORD stored)
{
    // The masks widen with the version. The first admits bits 0x2 to 0x2000, roles, both page
    // lists and the document style; the second adds questions, the third templates, and this full
    // one boxes, edges, hidden masks, the role list and automatic headings.
    DWORD mask = 0xF311FFFF;
    if (m_dwVersion < kVerQuestions)
        mask = 0x13103FFE;
    else if (m_dwVersion < kVerTemplates)
        mask = 0x13103FFF;
    else if (m_dwVersion < kVerBoxesAndTables)
        mask = 0x33103FFF;
    // For streams without flag words, stored is kOldSectionFlags and the mask alone decides:
    // version 0x01080000 gives 0x13103FFF, and those sections are all read.
    m_dwSFlags = stored & mask;
}

void esStyleSheet::Serialize(zArchive& ar, DWORD allow)
{
    if (ar.IsStoring())
    {
        // Must come before SetStoreSFlags, which counts marks: a list reached only through another
        // style would otherwise count as unused and get no section.
        SupplementCollectStyles();
        SetStoreSFlags(allow);
        ar.WriteDWord(m_dwSFlags);
        ar.WriteDWord(m_dwSFlags);
        SerializeSections(ar);
        return;
    }
    // This layout has no flag words, so nothing may be read ahead of it. m_dwSFlags keeps the 0
    // that BeginSerilize gave it.
    if (m_dwVersion < kVerCurrentLayout)
    {
        SerializeOldLayout(ar);
        return;
    }
    DWORD stored = kOldSectionFlags;
    if (m_dwVersion >= kVerSectionFlags)
    {
        const DWORD first = ar.ReadDWord();
        const DWORD second = ar.ReadDWord();
        // The two copies guard against damage: a wrong flag word would send the reader into the
        // wrong sections. The flags are cleared first, so that none stay behind when the exception
        // leaves.
        if (first != second)
        {
            m_dwSFlags = 0;
            zApiThrowMemoryException();
        }
        stored = first;
    }
    SetLoadingSFlags(stored);
    SerializeSections(ar);
}

// Serves both directions, since each part asks the archive whether it is storing. The sequence of
// calls is the stream format: sections carry no tag here, so swapping two would make existing
// streams unreadable.
void esStyleSheet::SerializeSections(zArchive& ar)
{
    const DWORD flags = m_dwSFlags;
    auto section = [&](DWORD bit, auto& list) {
        if (flags & bit) list.Serialize(ar, this, 0);
    };
    const int imagesFirst = m_dwVersion >= kVerImagesFirst;
    if (imagesFirst) section(kSecImage, m_imageSheet);
    section(kSecQues, m_quesSheet);
    section(kSecString, m_stringSheet);
    if (flags & kSecFont) esFontSheet::Serialize(ar, this, 0);
    section(kSecColor, m_colorSheet);
    section(kSecBox, m_boxSheet);
    section(kSecEdge, m_edgeSheet);
    section(kSecCell, m_cellSheet);
    section(kSecIndent, m_indentSheet);
    section(kSecTab, m_tabSheet);
    // Below this version only kSecBlock is tested, because the old block reader delivers the drop
    // caps as well; a set kSecDropcap has no effect there.
    if (m_dwVersion >= kVerSplitBlocks)
    {
        section(kSecDropcap, m_dropcapSheet);
        section(kSecBlock, m_blockSheet);
    }
    else if (flags & kSecBlock)
        SerializeOldBlocks(m_blockSheet, ar, this, m_dropcapSheet);
    section(kSecBullet, m_bulletSheet);
    section(kSecPara, m_paraSheet);
    section(kSecDimen, m_dimenSheet);
    if (!imagesFirst) section(kSecImage, m_imageSheet);
    section(kSecFill, m_brushSheet);
    section(kSecRoles, m_roleSheet);
    section(kSecFmtPage, m_fmtPageSheet);
    section(kSecMstPage, m_mstPageSheet);
    if (flags & kSecTemplates) m_paraTmpls.Serialize(ar, this);
    if (flags & kSecRoleList) m_roleList.Serialize(ar, this);
    if (flags & kSecAutoHeads) m_autoHeads.Serialize(ar, this);
    if (flags & kSecDocStyle) SerializeDocumentStyle(ar, 1);
    if (flags & kSecHidden)
    {
        // No length precedes the bytes, so the array's size of 32 is part of the format.
        for (BYTE& mask : m_byHiddens)
            ar.IsStoring() ? ar.WriteByte(mask) : (void)(mask = ar.ReadByte());
    }
}

// Reached only when loading. Lists without a call here, such as questions, boxes and edges, keep
// the entries they had before the read.
void esStyleSheet::SerializeOldLayout(zArchive& ar)
{
    const DWORD v = m_dwVersion;
    if (v >= kVerOldRoles) m_roleSheet.Serialize(ar, this, 0);
    esFontSheet::Serialize(ar, this, 0);
    m_cellSheet.Serialize(ar, this, 0);
    m_indentSheet.Serialize(ar, this, 0);
    m_tabSheet.Serialize(ar, this, 0);
    SerializeOldBlocks(m_blockSheet, ar, this, m_dropcapSheet);
    m_bulletSheet.Serialize(ar, this, 0);
    m_paraSheet.Serialize(ar, this, 0);
    m_dimenSheet.Serialize(ar, this, 0);
    m_imageSheet.Serialize(ar, this, 0);
    // Such a stream ends after the images. Version 0x01060700, for instance, starts with roles but
    // stops here, and the colour list keeps the scheme made by the constructor.
    if (v < kVerOldSchemes) return;
    m_colorSheet.Serialize(ar, this, 0);
    m_brushSheet.Serialize(ar, this, 0);
    m_fmtPageSheet.Serialize(ar, this, 0);
    m_mstPageSheet.Serialize(ar, this, 0);
    if (v >= kVerOldStrings) m_stringSheet.Serialize(ar, this, 0);
}

void esStyleSheet::SerializeDocumentStyle(zArchive& ar, int own)
{
    if (ar.IsStoring())
    {
        SerializeExam(m_examStyle, ar, this);
        ar.WriteInt16(m_nDocValues[0]);
        ar.WriteInt16(m_nDocValues[1]);
        return;
    }
    // Read and thrown away when the sheet keeps its own exam style.
    esQuesStyle scratch;
    const DWORD v = m_dwVersion;
    if (v >= kVerExamStyle)
    {
        // The bytes are read even when own is 0, because the values that follow can only be found
        // once the exam style has been consumed.
        SerializeExam(own ? m_examStyle : scratch, ar, this);
        // The models lie directly behind the exam style, for versions 0x01090326 to 0x0109072A.
        // The document values start later, at 0x0109082C, so no stream holds both.
        if (v <= kVerLastModels) ReadHistoryModels(ar);
    }
    else if (v >= kVerExam8Bytes && v <= kVerLastOldExam)
    {
        // The old forms reach the sheet's own exam style only when a file is read into a sheet
        // with a document. A data copy (mode 2) goes to the scratch.
        esQuesStyle& target = own && m_pDocument && IsFileMode() ? m_examStyle : scratch;
        if (v < kVerExam12Bytes)
        {
            ReadOldExam(target, ar, 0);
            WORD& font = target.m_wFonts[esQuesStyle::kChoiceFont];
            font = UpdateIndex(font);
        }
        else
        {
            ReadOldExam(target, ar, 1);
            // The answer brackets followed the old form.
            ar >> target.m_strTexts[0] >> target.m_strTexts[1];
        }
    }
    // Older streams leave both values as they were, 200 and 150 in a new sheet.
    if (v >= kVerDocValues)
    {
        m_nDocValues[0] = ar.ReadInt16();
        m_nDocValues[1] = ar.ReadInt16();
    }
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
    // A full list answers 0xFFFF here. The default 0 would be wrong, since esEdgeSheet adds no
    // empty entry at index 0 and that index names a real edge.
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
    // The conditional only gives the reference something to bind to when src is null; ConvertPlain
    // then returns the index before using it. The four conversions below work the same way.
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
    // Without a source sheet adjust is not called either. To derive a variant within one sheet,
    // pass the sheet itself: the clone is adjusted and indexed, and the style at index stays
    // unchanged.
    if (!src) return index;
    return ConvertClone(m_paraSheet, src->m_paraSheet, index, [&](esParaStyle* s) {
        s->m_wIndent = ConvertIndentIndex(s->m_wIndent, src);
        s->m_wTab = ConvertTabIndex(s->m_wTab, src);
        s->m_wBullet = ConvertBulletIndex(s->m_wBullet, src);
        s->m_wDropcap = ConvertDropcapIndex(s->m_wDropcap, src);
        s->m_wBlock = ConvertBlockIndex(s->m_wBlock, src);
        s->m_wAutoHead = ConvertBulletIndex(s->m_wAutoHead, src);
        // Runs after the conversions, so adjust sees indexes of this sheet and must set indexes of
        // this sheet. It still comes before the comparison with the list, so its changes decide
        // which style matches.
        if (adjust) adjust(s);
    });
}

// ---------------------------------------------------------------- paragraph-style files

int esStyleSheet::SaveParaStylesToFile(const WCHAR* path)
{
    // BeginSerilize stands last because it alone changes state; from here on each path must reach
    // EndSerilize.
    if (!path || m_nCloneMode || !BeginSerilize(1, kCurrentVersion)) return 0;
    zMemory block;
    int written = 0;
    try
    {
        // The mask leaves 0xA0000000, which marks what templates and headings use. This has to
        // happen inside the pass and before Serialize, which writes only marked styles.
        CollectDocStyles(kParaFileSections & 0xF0000000);
        zArchive ar(&block, 0);
        ar << zwstr(kParaFileMagic);
        ar.WriteDWord(kCurrentVersion);
        Serialize(ar, kParaFileSections);
        ar.Close();
        written = 1;
    }
    catch (...)
    {
        written = 0;
    }
    // Runs after success and failure alike, since the catch above lets no exception past;
    // otherwise the sheet would stay locked. The target file is touched only afterwards, with the
    // complete block.
    EndSerilize();
    if (!written) return 0;
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
}

int esStyleSheet::LoadParaStylesFromFile(const WCHAR* path)
{
    if (!path || m_nCloneMode || m_nSerialMode) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    // Read whole into a sheet of its own: a damaged file changes nothing here.
    esStyleSheet scratch(nullptr);
    try
    {
        zArchive ar(&file, 1);
        zwstr magic;
        ar >> magic;
        // sizeof counts the terminating zero: 30 bytes give 15 characters, less one is 14, and 28
        // bytes are compared. The length test comes first, so memcmp never reads past a shorter
        // string.
        if (magic.GetLength() != (int)(sizeof(kParaFileMagic) / sizeof(WCHAR) - 1) ||
            std::memcmp((const WCHAR*)magic, kParaFileMagic, sizeof(kParaFileMagic) - sizeof(WCHAR)) != 0)
            return 0;
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, 1)) return 0;
        // The scratch sheet takes the file's version, not the current one, so that its readers
        // choose the layout the file was written in.
        const esSheetPass pass(&scratch, 2, version);
        if (!pass) return 0;
        // The allow mask is not used when reading; the flags stored in the stream select the
        // sections.
        scratch.Serialize(ar, 0);
    }
    catch (...)
    {
        return 0;
    }
    // The templates and headings read replace this sheet's; the styles merge, equal ones
    // shared.
    for (int i = 0; i < scratch.m_paraSheet.GetCount(); i++)
        ConvertParaIndex((WORD)i, &scratch, nullptr);
    TakeFileTemplates(scratch);
    return 1;
}

esParaModel* esStyleSheet::FindModel(const ESCOMPOS& compos) const
{
    return m_pParaModels ? m_pParaModels->FindModel(compos) : nullptr;
}
