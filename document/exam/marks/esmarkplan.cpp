// Head bases and mark plans: matching leading texts, the description line and the plan file.
#include "document/exam/marks/esmarkplan.h"
#include <winsave.h>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/text/epnumber.h"

namespace
{
// Both sides of a comparison are folded the same way: ASCII capitals to small letters unless
// the side is case-sensitive, then the ideographic space and the full-width forms to their
// half-width ones unless the side tells the widths apart. Capitals fold before widths, so a
// full-width capital becomes an ASCII capital.
WCHAR Fold(WCHAR c, int caseSensitive, int widthSensitive)
{
    if (!caseSensitive && c >= 0x41 && c <= 0x5A) c = (WCHAR)(c + 0x20);
    if (!widthSensitive)
    {
        if (c == 0x3000)
            c = 0x20;
        else if (c >= 0xFF00 && c <= 0xFF7F)
            c = (WCHAR)(c - 0xFEE0);
    }
    return c;
}

int SameText(const WCHAR* text, const zwstr& pattern, int caseSensitive, int widthSensitive)
{
    for (int i = 0; i < pattern.GetLength(); ++i)
        if (Fold(text[i], caseSensitive, widthSensitive) != Fold(pattern.GetAt(i), caseSensitive, widthSensitive))
            return 0;
    return 1;
}

// The longest leading run of characters of numbering style s.
int RunOfStyle(const WCHAR* text, int n, int s)
{
    int k = 0;
    while (k < n && epn_get_number_type(text[k]) == s)
        ++k;
    return k;
}

// The run read as a number of style s that stays s.
int IsNumberOfStyle(const WCHAR* text, int length, int s)
{
    int style = s;
    INT64 value = epn_get_number(style, zwstr(text, length));
    return value >= 0 && style == s ? 1 : 0;
}

// A record takes at least its two int32, its WORD and two empty strings (marker, FFFE, length).
const LONG kMinRecord = 4 + 4 + 2 + 4 + 4;
} // namespace

// ---------------------------------------------------------------- esHeadBasis

esHeadBasis::esHeadBasis(int type) : m_nType(type), m_nNumberStyle(0), m_wFlags(0) {}

int esHeadBasis::IsValid() const
{
    return !m_strPrefix.IsEmpty() || !m_strSuffix.IsEmpty() || m_nNumberStyle != 0 ? 1 : 0;
}

BYTE esHeadBasis::GetNature() const
{
    return m_nType >= 0 && m_nType <= 3 ? (BYTE)(8 + m_nType) : 0;
}

void esHeadBasis::SetFlags(int on, WORD bits)
{
    if (on)
        m_wFlags |= bits;
    else
        m_wFlags &= (WORD)~bits;
}

void esHeadBasis::SetTargetLevel(int level)
{
    m_wFlags &= (WORD) ~(ES_HB_TARGET_LEVEL | ES_HB_HAS_TARGET);
    if (level >= 0) m_wFlags |= (WORD)(ES_HB_HAS_TARGET | ((level & 7) << 12));
}

int esHeadBasis::GetTargetLevel() const
{
    return (m_wFlags & ES_HB_HAS_TARGET) ? (m_wFlags >> 12) & 7 : -1;
}

void esHeadBasis::UpdateFrom(const esHeadBasis& other)
{
    m_nType = other.m_nType;
    m_nNumberStyle = other.m_nNumberStyle;
    m_strPrefix = other.m_strPrefix;
    m_strSuffix = other.m_strSuffix;
    m_wFlags = (WORD)((other.m_wFlags & ~ES_HB_ENABLED) | (m_wFlags & ES_HB_ENABLED));
}

const WCHAR* esHeadBasis::MakeText() const
{
    // One buffer for every basis: the plan tree copies each line as it is made.
    static zwstr text;
    zwstr sample;
    if (m_nNumberStyle > 0) sample = epn_get_number_string(1, m_nNumberStyle - 1);
    text = m_strPrefix;
    if (!sample.IsEmpty())
    {
        switch (m_wFlags & (ES_HB_LEVELS_DASH | ES_HB_LEVELS_DOT))
        {
        case ES_HB_LEVELS_DASH:
            text << sample << u"-" << sample;
            break;
        case ES_HB_LEVELS_DOT:
            text << sample << u"." << sample;
            break;
        case ES_HB_LEVELS_DASH | ES_HB_LEVELS_DOT:
            text << sample << u"-" << sample << u"/" << sample << u"-" << sample;
            break;
        default:
            text << sample;
            break;
        }
    }
    text << m_strSuffix << u"  ...... { ";
    text << (m_strPrefix.IsEmpty() ? zwstr(u"/") : m_strPrefix) << u" + ";
    if (sample.IsEmpty())
        text << u"/";
    else
        text << u"(" << sample << u")";
    text << u" + " << (m_strSuffix.IsEmpty() ? zwstr(u"/") : m_strSuffix) << u" }   ";
    if (m_wFlags & ES_HB_REMOVE) text << u"[x]";
    if (m_wFlags & ES_HB_HAS_TARGET)
    {
        zwstr level;
        level.Format(u"[%d]", GetTargetLevel());
        text << level;
    }
    return text.GetString();
}

void esHeadBasis::Read(zArchive& ar)
{
    m_nType = ar.ReadInt32();
    m_nNumberStyle = ar.ReadInt32();
    m_wFlags = ar.ReadWord();
    ar >> m_strPrefix;
    ar >> m_strSuffix;
}

void esHeadBasis::Write(zArchive& ar) const
{
    ar << m_nType << m_nNumberStyle << m_wFlags;
    ar << m_strPrefix << m_strSuffix;
}

int esHeadBasis::CheckNumber(const WCHAR* text, int n) const
{
    if (m_nNumberStyle <= 0) return -1;
    if (n == 0) return 0;
    const int s = m_nNumberStyle - 1;
    const int first = RunOfStyle(text, n, s);
    if (first == 0) return -1;
    const int valid = IsNumberOfStyle(text, first, s);
    const WORD levels = m_wFlags & (ES_HB_LEVELS_DASH | ES_HB_LEVELS_DOT);
    if (!levels)
    {
        if (valid) return first;
        return first == n ? 0 : -1;
    }
    if (!valid) return first == n ? 0 : -1;
    if (first == n) return 0;
    const WCHAR separator = text[first];
    const int accepted = (separator == u'-' && (levels & ES_HB_LEVELS_DASH)) ||
                         (separator == u'.' && (levels & ES_HB_LEVELS_DOT));
    if (!accepted) return -1;
    if (first + 1 == n) return 0;
    // A two-level basis never matches a single-level number: the second level is required.
    const int second = RunOfStyle(text + first + 1, n - first - 1, s);
    if (second > 0 && IsNumberOfStyle(text + first + 1, second, s)) return first + 1 + second;
    return first + 1 + second == n ? 0 : -1;
}

int esHeadBasis::Check(const zwstr& text) const
{
    const int length = text.GetLength();
    if (length == 0) return 0;
    const WCHAR* p = text.GetString();
    const int L = m_strPrefix.GetLength();
    if (L > 0)
    {
        // Too short to tell yet: the characters are compared once there are enough.
        if (length < L) return 0;
        if (!SameText(p, m_strPrefix, m_wFlags & ES_HB_PREFIX_CASE, m_wFlags & ES_HB_PREFIX_WIDTH)) return -1;
    }
    int r = 0;
    if (m_nNumberStyle != 0)
    {
        r = CheckNumber(p + L, length - L);
        if (r <= 0) return r;
    }
    const int m = length - L - r;
    const int S = m_strSuffix.GetLength();
    if (m < S) return 0;
    if (m > S) return -1;
    if (S == 0) return 1;
    return SameText(p + length - S, m_strSuffix, m_wFlags & ES_HB_SUFFIX_CASE, m_wFlags & ES_HB_SUFFIX_WIDTH) ? 1 : -1;
}

int esHeadBasis::Check(const esPara* para) const
{
    if (!para) return -1;
    const WCHAR lowest = (m_wFlags & ES_HB_NO_SPACES) ? 0x21 : 0x20;
    zwstr work;
    if (!(m_wFlags & ES_HB_KEEP_BULLET))
    {
        if (const esBullet* bullet = para->GetBullet())
        {
            const zwstr& shown = bullet->GetString();
            for (int i = 0; i < shown.GetLength(); ++i)
                if (shown.GetAt(i) >= lowest) work += shown.GetAt(i);
            const int r = Check(work);
            if (r == 1) return 0;
            if (r < 0) return -1;
        }
    }
    int result = -1;
    const int n = para->length();
    for (int i = 0; i < n; ++i)
    {
        const WCHAR c = para->GetAt(i);
        if (c >= lowest)
        {
            work += c;
            const int r = Check(work);
            // The longest complete head wins: go on after a match.
            if (r == 1)
                result = i + 1;
            else if (r < 0)
                break;
        }
        else if (c >= 0x08)
        {
            // Object marks, tabs, line breaks and other controls end the head.
            if (c <= 0x1F) break;
            // A space under "ignore spaces": skipped, but counted in the position.
        }
    }
    return result;
}

// ---------------------------------------------------------------- esMarkPlan

esMarkPlan::esMarkPlan() : zTypedPtrArray<esHeadBasis>(64), m_dwSelection(0), m_dwOptions(kDefaultOptions) {}

esMarkPlan::~esMarkPlan()
{
    esMarkPlan::Clear();
}

void esMarkPlan::Clear()
{
    zTypedPtrArray<esHeadBasis>::Clear();
}

void esMarkPlan::SetOption(int on, DWORD bits)
{
    if (on)
        m_dwOptions |= bits;
    else
        m_dwOptions &= ~bits;
}

void esMarkPlan::SetBlankBoxLimit(int limit)
{
    int stored = limit - 5;
    if (stored < 0) stored = 0;
    if (stored > 50) stored = 50;
    m_dwOptions = (m_dwOptions & ~0xFFu) | (DWORD)stored;
}

DWORD esMarkPlan::GetMarkMask() const
{
    DWORD mask = 0;
    for (unsigned i = 0; i < GetCount(); ++i)
    {
        const esHeadBasis* basis = GetAt(i);
        if (basis && (basis->m_wFlags & ES_HB_ENABLED) && basis->m_nType >= 0 && basis->m_nType < 32)
            mask |= 1u << basis->m_nType;
    }
    return mask;
}

int esMarkPlan::IsValid() const
{
    if (GetSourceParaType() > 0) return 1;
    return (GetMarkMask() & 1) ? 1 : 0;
}

int esMarkPlan::IsSourcePara(const esPara* para) const
{
    if (!para) return 0;
    const ESCOMPOS& compos = para->GetCompos();
    const int source = GetSourceParaType();
    const int nature = source > 0 ? 8 : 0;
    if (compos.nature() != nature || compos.examhead() != source) return 0;
    const int level = GetSourceParaLevel();
    if (level > 0 && compos.level() != level - 1) return 0;
    return 1;
}

const esHeadBasis* esMarkPlan::FindMatch(esPara* para, int& count, int type1, int type2) const
{
    for (unsigned i = 0; i < GetCount(); ++i)
    {
        const esHeadBasis* basis = GetAt(i);
        if (!basis || !(basis->m_wFlags & ES_HB_ENABLED)) continue;
        if (basis->m_nType != type1 && basis->m_nType != type2) continue;
        count = basis->Check(para);
        if (count >= 0) return basis;
    }
    return nullptr;
}

const esHeadBasis* esMarkPlan::CheckHeader(esPara* para, int& count) const
{
    return FindMatch(para, count, 0, 3);
}

const esHeadBasis* esMarkPlan::CheckExtra(esPara* para, int& count) const
{
    return FindMatch(para, count, 1, 2);
}

zwstr esMarkPlan::GetFilePath()
{
    zwstr folder = epGetDataPath(u"prodata", 1);
    if (folder.IsEmpty()) return folder;
    return folder + u"exam.bss";
}

int esMarkPlan::Load(int optionsOnly)
{
    Clear();
    const zwstr path = GetFilePath();
    if (path.IsEmpty() || !epFileExist(path, 0)) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    const LONG length = file.GetLength();
    try
    {
        zArchive ar(&file, 1);
        const DWORD tag = ar.ReadDWord();
        if (tag != kFileTag && tag != kOldFileTag) return 0;
        m_dwOptions = ar.ReadDWord();
        if (optionsOnly) return 1;
        const int count = ar.ReadInt32();
        // A count the bytes left cannot hold is damage: nothing is allocated from it.
        if (count < 0 || count > (length - ar.GetPosition()) / kMinRecord) return 0;
        for (int i = 0; i < count; ++i)
        {
            esHeadBasis* basis = new esHeadBasis(0);
            try
            {
                basis->Read(ar);
            }
            catch (...)
            {
                delete basis;
                throw;
            }
            Add(basis);
        }
        if (tag == kFileTag) m_dwSelection = ar.ReadDWord();
        return 1;
    }
    catch (int)
    {
        // A short or damaged file: what was read before the fault stays.
        return 0;
    }
}

void esMarkPlan::Save()
{
    const zwstr path = GetFilePath();
    if (path.IsEmpty()) return;
    try
    {
        zMemory block(4096);
        zArchive ar(&block, 0);
        ar << kFileTag << m_dwOptions << (int)GetCount();
        for (unsigned i = 0; i < GetCount(); ++i)
            GetAt(i)->Write(ar);
        ar << m_dwSelection << (DWORD)0;
        PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength());
    }
    catch (int)
    {
        // Nothing written: the old plan file stays whole.
    }
}
