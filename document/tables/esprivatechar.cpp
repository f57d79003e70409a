// A private character's creation, stored form, copies and mark-up.
#include "base/zarchive.h"
#include "document/import/ndnode.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"

namespace
{
// OR-ed with the low byte of a creation code, so 0x71 becomes 0xF071.
const WCHAR kPrivateCharBase = 0xF000;
const DWORD kPrivateCharCmdFlag = 0x400;

// The reaction arrows that write a command, and their shape names (null: none).
bool PrivateCharEmlShape(WCHAR c, const WCHAR** shape)
{
    // Indexed by distance from 0xF09E, so the six entries must stay in code order up to 0xF0A3;
    // 0xF0A0 gives entry 2, "->".
    static const WCHAR* const kLow[] = {u"--", u"==", u"->", u"<-", u"<->", u"<~>"};
    static const WCHAR* const kHigh[] = {u"=>", u"<=", u"<=>"};
    *shape = nullptr;
    if (c < 0xF09E || c > 0xF0AF) return false;
    // 0xF0A4 to 0xF0AC match neither table: they still count as arrows, but their command gets no
    // shape parameter.
    if (c <= 0xF0A3) *shape = kLow[c - 0xF09E];
    if (c >= 0xF0AD) *shape = kHigh[c - 0xF0AD];
    return true;
}
} // namespace

esPrivateChar::~esPrivateChar()
{
    FreePoints();
}

void esPrivateChar::FreePoints()
{
    delete[] m_pPoints;
    m_pPoints = nullptr;
    m_nCount = 0;
}

// The low byte of code picks the character and the sixteen bits above it become the style; the top
// byte is dropped. 0x971 gives style 9 and character 0xF071, while a low byte of 0 gives a comma.
void esPrivateChar::CreateItem(DWORD code, esFontSheet* sheet)
{
    m_wStyle = (WORD)(code >> 8);
    const BYTE low = (BYTE)code;
    m_wChar = low ? (WCHAR)(kPrivateCharBase | low) : u',';
    if (sheet) m_wFont = sheet->GetBuiltFont(this, 1, 0xFFFF);
    SetModifiedFlags(0);
}

void esPrivateChar::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCharEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wChar);
        return;
    }
    // Any stored character is kept; only the rings get points when laid out.
    m_wChar = (WCHAR)ar.ReadWord();
    // The points were computed for the previous character; the modified flag set below lets
    // ResetObjSize build new ones.
    FreePoints();
    m_nGlyphX = m_nShift = 0;
    SetModifiedFlags(0);
}

void esPrivateChar::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    if (other && other != this && other->isKindOf(esPrivateChar::ID()))
    {
        // Only the character is taken over, not the point array: each object deletes its own, so a
        // shared pointer would be freed twice.
        m_wChar = static_cast<const esPrivateChar*>(other)->m_wChar;
        SetModifiedFlags(0);
    }
}

void esPrivateChar::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esCharEx::OnClone(copy, exchanger);
    if (copy && copy->isKindOf(esPrivateChar::ID()))
    {
        static_cast<esPrivateChar*>(copy)->m_wChar = m_wChar;
        copy->SetModifiedFlags(0);
    }
}

int esPrivateChar::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esCharEx::IsEqual(other, sheet) || !other->isKindOf(esPrivateChar::ID())) return 0;
    return static_cast<const esPrivateChar*>(other)->m_wChar == m_wChar ? 1 : 0;
}

int esPrivateChar::OnMessage(esMessage* msg, DWORD pass)
{
    esCharEx::OnMessage(msg, pass);
    return IsModified();
}

// The result is the command added to buff; the return value is null whether or not one was
// written.
ndNode* esPrivateChar::MakeEml(ndBuff* buff, DWORD)
{
    const WCHAR* shape = nullptr;
    if (!buff || !PrivateCharEmlShape(m_wChar, &shape)) return nullptr;
    ndCmd* cmd = buff->NewCmd(u"%");
    if (!cmd) return nullptr;
    cmd->SetFlags(kPrivateCharCmdFlag);
    if (shape) cmd->AddPrm(buff->GetSheet(), u"*shp", shape, 0);
    // A command is no group.
    return nullptr;
}
