// Formula codes of the matching-input dictionary and of the formula commands: a code's high
// byte picks a group, its low byte an entry, and the entry is the edit controller's insert code
// of a formula template (0: the entry inserts nothing).
#include "app/agents/epuiagent.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "app/shell/epmainframe.h"
#include "app/view/epwindow.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/exam/esphrase.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "winimm.h"

namespace
{
// An entry's position is the low byte of its code, here and in the tables below, so entries may be
// added at the end but not inserted, removed or sorted. Code 0x0002 gives 0x130023A3.
const DWORD kGroup0[] = {
    0x13001191, 0x130022A2, 0x130023A3, 0x130044C4, 0x13001100, 0x13000091, 0x13004400, 0x130000C4,
    0x13002200, 0x130000A2, 0x13002300, 0x130000A3, 0x130035B5, 0x130036B6, 0x13003500, 0x130000B5,
    0x13003600, 0x130000B6, 0x130022C4, 0x130044A2, 0x13002AAA, 0x13002BAB, 0x13B02BAA, 0x13B02AAB,
    0x130027A7, 0x1300A222, 0x13002222, 0x1300A2A2, 0x13002A00, 0x13002B00, 0x130000AA, 0x130200AB,
    0x130038B8, 0x130039B9, 0x13003800, 0x130000B8, 0x13003900, 0x130000B9, 0x130038B5, 0x130035B8,
    0x3000003A, 0x3000006A, 0x3000009A, 0x300000CA, 0x300000FA, 0x300080FA, 0x1A000001, 0x1A000002,
    0x300080FD, 0x300080FE,
};
const DWORD kGroup1[] = {
    0x12000301, 0x12000302, 0x11000000, 0x11000003, 0x11000001, 0x11000002, 0x1B000012, 0x1B000022,
    0x1B000032, 0x1B000043, 0x1B000053, 0x1B000062, 0x11000010, 0x11000011, 0x11000012, 0x11000024,
    0x11000020, 0x13000000,
};
const DWORD kGroup2[] = {
    0x21000102, 0x21000103, 0x21000200, 0x21000201, 0x21000202, 0x21000203, 0x21000301, 0x21000302,
    0x21000303, 0x16000041, 0x16000081, 0x160000C2, 0x16000061, 0x160000A1, 0x160000E2, 0x16002052,
    0x16002092, 0x160020D3, 0x16002292, 0x16002252, 0x160022D3, 0x16003052, 0x16003092, 0x160030D3,
    0x16003252, 0x16003292, 0x160032D3,
};
const DWORD kGroup3[] = {
    0x19000081, 0x19000282, 0x19000383, 0x19000882, 0x19000C83, 0x19009081, 0x19009282, 0x19009383,
    0x19009882, 0x19009C83, 0x1900A081, 0x1900A282, 0x1900A383, 0x1900A882, 0x1900AC83, 0x1900B081,
    0x1900B282, 0x1900B383, 0x1900B882, 0x1900BC83, 0x1900C081, 0x1900C282, 0x1900C383, 0x1900C882,
    0x1900CC83,
};
// Entries 0 and 3 hold the same insert code; both places must stay, or the entries behind them
// would shift.
const DWORD kGroup4[] = {
    0x190010C1, 0x190012C2, 0x190013C3, 0x190010C1, 0x190018C2, 0x19001CC3, 0x190020C1, 0x190022C2,
    0x190028C2, 0x190030C1, 0x190032C2, 0x190038C2, 0x190040C1, 0x190042C2, 0x190048C2, 0x190050C1,
    0x190052C2, 0x190058C2, 0x190060C1, 0x190062C2, 0x190068C2, 0x190070C1, 0x190072C2, 0x190078C2,
    0x190080C1, 0x190082C2, 0x190088C2,
};
const DWORD kGroup5[] = {
    0x2500F09E, 0x2500F09F, 0x2500F0A0, 0x2500F0A1, 0x2500F0A2, 0x2500F0A3, 0x2500F0AD, 0x2500F0AE,
    0x2500F0AF, 0x15000100, 0x15000200, 0x15000300, 0x15001101, 0x15001201, 0x15001301, 0x15000101,
    0x15000201, 0x15000301, 0x15001100, 0x15001200, 0x15001300, 0x15002132, 0x15002232, 0x15002332,
    0x15003123, 0x15003223, 0x15003323, 0x15004134, 0x15004234, 0x15004334, 0x15005135, 0x15005235,
    0x15005335, 0x15006126, 0x15006226, 0x15006326, 0x15007127, 0x15007227, 0x15007327, 0x15000120,
    0x15000220, 0x15000320, 0x1500A13A, 0x1500A23A, 0x1500A33A, 0x1500013A, 0x1500023A, 0x1500033A,
    0x1500A130, 0x1500A230, 0x1500A330,
};
const DWORD kGroup6[] = {
    0x14001001, 0x14001002, 0x14001003, 0x14001004, 0x14001005, 0x14001006, 0x14002001, 0x1400A001,
    0x14003001, 0x14003002, 0x1400B001, 0x1400B002, 0x14004011, 0x14004110, 0x1400C011, 0x1400C110,
    0x14004022, 0x14004220, 0x1400C022, 0x1400C220, 0x14004111, 0x1400C111, 0x14004222, 0x1400C222,
    0x14007008, 0x14007003, 0x14007002, 0x14007001,
};
const DWORD kGroup7[] = {
    0x17001112, 0x17001121, 0x17001122, 0x17001113, 0x17001131, 0x17001133, 0x17001114, 0x17001141,
    0x17001144,
};
// The zeros at 18 to 22 insert nothing but hold their places, so that 0x1D004001 stays at 23, code
// 0x0817.
const DWORD kGroup8[] = {
    0x1C001011, 0x1C001001, 0x1C001021, 0x1C001811, 0x1C001801, 0x1C001821, 0x1C001101, 0x1C001901,
    0x1C001201, 0x1C002012, 0x1C002002, 0x1C002022, 0x1C002812, 0x1C002802, 0x1C002822, 0x1C002102,
    0x1C002902, 0x1C002202, 0, 0, 0, 0, 0, 0x1D004001,
};
const DWORD kGroup9[] = {
    0x22000000, 0x22000001, 0x22000002, 0x22000006, 0x22000007, 0x22000008, 0x2200000F, 0x22000010,
    0x22000011, 0x22000003, 0x22000004, 0x22000005, 0x22000009, 0x2200000A, 0x2200000B, 0x2200000C,
    0x2200000D, 0x2200000E,
};

// The tables differ in length, so each pointer carries its count for the range test in
// FormulaInsertCode.
struct Group
{
    const DWORD* codes;
    int count;
};
// The row number is the high byte of a code, so the order of the rows is as fixed as that of the
// entries.
const Group kGroups[] = {
    {kGroup0, (int)std::size(kGroup0)}, {kGroup1, (int)std::size(kGroup1)}, {kGroup2, (int)std::size(kGroup2)},
    {kGroup3, (int)std::size(kGroup3)}, {kGroup4, (int)std::size(kGroup4)}, {kGroup5, (int)std::size(kGroup5)},
    {kGroup6, (int)std::size(kGroup6)}, {kGroup7, (int)std::size(kGroup7)}, {kGroup8, (int)std::size(kGroup8)},
    {kGroup9, (int)std::size(kGroup9)},
};
} // namespace

// Code 0x0803 is group 8, entry 3, and gives 0x1C001811. A group or entry out of range gives 0,
// the same answer as a placeholder entry, so callers need one test only.
DWORD epUIAgent::FormulaInsertCode(WORD code)
{
    const int group = code >> 8, index = code & 0xFF;
    if (group >= (int)std::size(kGroups) || index >= kGroups[group].count) return 0;
    return kGroups[group].codes[index];
}

int epUIAgent::InsertFormulaCode(WORD code, int length)
{
    const DWORD insert = FormulaInsertCode(code);
    return insert ? InsertFormula(insert, length) : 0;
}

// ---------------------------------------------------------------- word completion
//
// The pop-up is the main frame's; the agent decides when a word is looked up and what a picked
// entry does to the text. The typing pause is the pop-up's one-shot timer: any key press but
// Shift ends it, so fast typing never opens the pop-up.

namespace
{
// Bits of esFontSheet::g_dwEditOption: the first turns completion off, the other two let Enter and
// Space complete a word.
const DWORD kOptionOff = 0x20;
const DWORD kOptionEnter = 0x40;
const DWORD kOptionSpace = 0x80;
const int kCmdDictPhrase = 502;
const int kCmdDictData = 680;
// A kind-3 entry's program data shorter than this is refused.
const int kMinDictData = 5;
const BYTE kDataCanvas = 4;
const BYTE kDataText = 5;
const BYTE kDataTable = 21;
const int kDataSerialRead = 2;
const DWORD kDataStyleParts = 0x10FFFF;
const DWORD kDataLineTypeVersion = 0x02000634;
const int kCommandBoxWidth = 400;

// The pause sits in bits 12 to 15 of the edit options. A value of 3 gives 400 and the largest, 15,
// gives 1600; 0 means no pause, and CompleteWord looks words up directly only in that case.
UINT CompletionDelay()
{
    const DWORD d = (esFontSheet::g_dwEditOption >> 12) & 15;
    return d ? d * 100 + 100 : 0;
}

// The caret's bounding box from its four corners.
CRect CornerBounds(const POINT* p)
{
    // Starts as a point at the first corner and grows over the other three, so the order of the
    // corners does not matter, nor does a slanted caret.
    CRect box(p[0].x, p[0].y, p[0].x, p[0].y);
    for (int i = 1; i < 4; ++i)
    {
        box.left = std::min(box.left, p[i].x), box.right = std::max(box.right, p[i].x);
        box.top = std::min(box.top, p[i].y), box.bottom = std::max(box.bottom, p[i].y);
    }
    return box;
}

// Virtual-key codes, not characters: the last range covers the punctuation keys. Backspace counts
// because it changes the word before the caret.
bool IsShowKey(UINT key)
{
    return key == VK_BACK || key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
           (key >= 186 && key <= 223);
}

bool CtrlOrAlt()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
}

// Entries are byte-packed and a word may lie at an odd address, so it is copied instead of read
// through a WORD pointer.
WORD EntryWord(const BYTE* p)
{
    WORD w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The key of an entry (kind 0's text) when it is terminated inside the header; empty otherwise.
bool EntryKey(const BYTE* entry, size_t header, zwstr& out)
{
    out = u"";
    // The key starts at byte 3, and at + 2 <= header keeps each read inside the header. A header
    // of 9 has room for words at 3, 5 and 7: two characters and the terminator. Without a
    // terminator the result is false, and InsertDictEntry refuses the entry.
    for (size_t at = 3; at + 2 <= header; at += 2)
    {
        const WCHAR c = (WCHAR)EntryWord(entry + at);
        if (!c) return true;
        out += c;
    }
    return false;
}
} // namespace

// Null covers a missing frame, a window of another class and one whose handle is gone, and with
// visibleOnly also a hidden pop-up, so callers need no further test before using it.
epWndContext* epUIWinAgent::GetPopup(BOOL visibleOnly)
{
    epMainFrame* frame = GetMainFrame();
    if (!frame) return nullptr;
    auto* popup = DYNAMIC_DOWNCAST(epWndContext, frame->GetContextWindow(visibleOnly ? 0 : 1));
    if (!popup || !::IsWindow(popup->GetSafeHwnd())) return nullptr;
    if (visibleOnly && !popup->IsWindowVisible()) return nullptr;
    return popup;
}

int epUIWinAgent::HidePopup()
{
    epWndContext* popup = GetPopup(TRUE);
    if (!popup) return 0;
    popup->HidePopup();
    return 1;
}

// Returns 1 only when the pop-up is shown now; a lookup that was merely scheduled returns 0. Keys
// that neither show nor hide, such as the arrows, leave the pop-up as it is.
int epUIWinAgent::ShowCompletion(UINT key)
{
    if ((esFontSheet::g_dwEditOption & kOptionOff) || m_nLastKey) return 0;
    const bool show = IsShowKey(key) && !CtrlOrAlt();
    // Ctrl+C is a show key with a modifier, so show is false and hide true: a command closes the
    // pop-up.
    const bool hide = key == VK_TAB || key == VK_ESCAPE || (IsShowKey(key) && !show);
    if (!show && !hide) return 0;
    if (!GetTUI(ES_TUI_ANY)) return 0;
    epWndContext* popup = GetPopup(FALSE);
    if (!popup) return 0;
    const BOOL visible = popup->IsWindowVisible();
    if (hide)
    {
        if (visible) popup->HidePopup();
        return 0;
    }
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (HIMC himc = hwnd ? ::ImmGetContext(hwnd) : nullptr)
    {
        // With no buffer the call returns the composition's length in bytes, or a negative error
        // code. A positive length means the input method is still composing, and the pop-up must
        // not compete with it.
        const LONG composing = ::ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0);
        ::ImmReleaseContext(hwnd, himc);
        if (composing > 0)
        {
            if (visible) popup->HidePopup();
            return 0;
        }
    }
    const UINT delay = CompletionDelay();
    // Only opening waits for the pause; a pop-up that is already visible follows each key at once.
    if (!visible && delay)
    {
        popup->ScheduleLookup(this, key, delay);
        return 0;
    }
    return ShowCompletionAt();
}

// Repeats ShowCompletion's first test, since the option or m_nLastKey may have changed during the
// pause.
void epUIWinAgent::RunCompletion(UINT)
{
    if ((esFontSheet::g_dwEditOption & kOptionOff) || m_nLastKey) return;
    ShowCompletionAt();
}

// Looks up the word near the caret and shows the pop-up under it. Every failure, from no word to a
// caret on another page, falls through to the end, where a pop-up still open is hidden.
int epUIWinAgent::ShowCompletionAt()
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    epWndContext* popup = ui ? GetPopup(FALSE) : nullptr;
    if (!popup) return 0;
    const BOOL visible = popup->IsWindowVisible();
    // Characters still waiting for their flush belong to the word.
    FlushTypedChars();
    esTextLine* line = nullptr;
    int start = 0;
    zwstr word;
    int found = -1;
    if (ui->GetNearbyWord(line, start, word))
    {
        if (!ui->IsAllowDictionary())
        {
            // Outside the dictionary's input modes only a command word completes, from its backslash.
            const int slash = word.Find(u'\\');
            // With start 10 and the word ab\fr the backslash is at 2, so the word becomes \fr and
            // start 12. Without a backslash the word is emptied and no lookup takes place.
            word = slash >= 0 ? word.Mid((unsigned)slash, (unsigned)(word.GetLength() - slash)) : zwstr();
            start += slash >= 0 ? slash : 0;
        }
        if (!word.IsEmpty()) found = popup->LookupWord(line, start, word);
    }
    POINT points[4];
    if (found >= 0 && ui->GetPointsOfCaret(points))
    {
        const int page = ui->GetPageByCaret();
        // A caret on a page other than the active one gets no pop-up; a negative page number is
        // let through.
        if (page < 0 || page == GetActiveGPage())
        {
            DocPointsToClient(points, 4, -1);
            CRect caret = CornerBounds(points);
            // RECT keeps left beside top and right beside bottom, so each pair can be converted in
            // place as a POINT.
            ClientToScreen((POINT*)&caret.left);
            ClientToScreen((POINT*)&caret.right);
            popup->ShowAtCaret(this, &caret, FALSE);
            return 1;
        }
    }
    if (visible) popup->HidePopup();
    return 0;
}

// Opens the pop-up without looking up a word, at a command's request. An already visible pop-up is
// left alone and gives 0.
int epUIWinAgent::ShowCompletionForCommand()
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    epWndContext* popup = ui ? GetPopup(FALSE) : nullptr;
    if (!popup || popup->IsWindowVisible()) return 0;
    // Ending the composition and updating the caret come first, because both can change the
    // position read below.
    EndComposition(TRUE);
    UpdateCaret(1, 0);
    POINT points[4];
    if (!ui->GetPointsOfCaret(points)) return 0;
    DocPointsToClient(points, 4, -1);
    CRect caret = CornerBounds(points);
    ClientToScreen((POINT*)&caret.left);
    ClientToScreen((POINT*)&caret.right);
    // Added after the conversion to screen coordinates, so the width is in pixels whatever the
    // zoom.
    caret.right += kCommandBoxWidth;
    popup->ShowAtCaret(this, &caret, TRUE);
    return 1;
}

int epUIWinAgent::PopupAcceptKey(UINT key)
{
    if (key != VK_RETURN && key != VK_SPACE) return 0;
    epWndContext* popup = GetPopup(TRUE);
    return popup && popup->AcceptSelection(key == VK_RETURN ? 13 : 32) ? 1 : 0;
}

// Completes in one of two ways. When the key-times state is 1, the word before the caret is looked
// up and replaced directly; otherwise Enter takes the entry selected in a visible pop-up, and
// Space does nothing here.
int epUIWinAgent::CompleteWord(UINT key)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    const DWORD options = esFontSheet::g_dwEditOption;
    // Each key works only while its own option bit is set.
    if (!ui || !((key == VK_SPACE && (options & kOptionSpace)) || (key == VK_RETURN && (options & kOptionEnter))))
        return 0;
    esTextUI* owner = KeyTimesController();
    if (owner && owner->m_keyTimes.nSpaceState == 1)
    {
        if (CompletionDelay() || !ui->IsAllowDictionary()) return 0;
        esTextLine* line = nullptr;
        int start = 0;
        zwstr word;
        if (!ui->GetNearbyWord(line, start, word)) return 0;
        epWndContext* popup = GetPopup(FALSE);
        if (!popup) return 0;
        int position = start;
        const BYTE* entry = popup->FindEntry(line, word, position);
        if (!entry) return 0;
        // Kind 0 ends with its header; the other kinds add a block whose first word is its length,
        // that word included. A header of 9 and a block of 20 make 29 bytes.
        const size_t size = (size_t)entry[1] + (entry[0] ? EntryWord(entry + entry[1]) : 0);
        // The text from position to the caret is replaced: position 12 and caret 15 give a length
        // of 3.
        if (!InsertDictEntry(entry, size, std::max(ui->caret().Pos() - position, 0))) return 0;
        UpdateCaret(1, 0);
        return 1;
    }
    return key == VK_RETURN ? PopupAcceptKey(key) : 0;
}

// Returns 1 only when the pop-up used an arrow key, so that the key does not also move the caret;
// in the other cases the key goes on to the text.
int epUIWinAgent::OnCompletionKeyDown(UINT key)
{
    if (key == VK_SHIFT) return 0;
    epMainFrame* frame = GetMainFrame();
    // Not GetPopup(TRUE), because a lookup can be waiting while the pop-up is still hidden, and
    // that is when it must be cancelled.
    auto* popup = frame ? DYNAMIC_DOWNCAST(epWndContext, frame->GetContextWindow(0)) : nullptr;
    if (!popup || !::IsWindow(popup->GetSafeHwnd())) return 0;
    popup->CancelLookup();
    if (!popup->IsWindowVisible()) return 0;
    if (key == VK_UP || key == VK_DOWN) return popup->OnNavigateKey(key) ? 1 : 0;
    // Codes below 48 include the caret and control keys, such as VK_LEFT, 37. Enter and Space are
    // spared because they may still accept the selected entry.
    if (key < 48 && key != VK_RETURN && key != VK_SPACE) popup->HidePopup();
    return 0;
}

void epUIWinAgent::OnKillFocus()
{
    epUIAgent::OnKillFocus();
    // The focus may have gone to the pop-up itself; hiding it then would close it under the user's
    // click.
    if (epWndContext* popup = GetPopup(TRUE); popup && !popup->HasFocus()) popup->HidePopup();
}

int epUIWinAgent::OnPopupChoice(const BYTE* entry, size_t size, int position)
{
    // A choice without an entry types a backslash, the character that begins a command word.
    if (!entry)
    {
        OnChar(u'\\', 1, 0);
        return 1;
    }
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    // A negative position means that no typed word is to be replaced, which gives length 0.
    const int length = ui && position >= 0 ? std::max(ui->caret().Pos() - position, 0) : 0;
    if (!InsertDictEntry(entry, size, length)) return 0;
    UpdateCaret(1, 0);
    return 1;
}

// An entry is a kind byte, a header length, a byte not read here and the key from byte 3. Kinds 1
// to 3 add a block: a length word that counts itself, then the data. Each length is checked
// against size before anything behind it is read. length is the number of typed characters before
// the caret to replace.
int epUIWinAgent::InsertDictEntry(const BYTE* entry, size_t size, int length)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui) return 1;
    if (!entry || size < 3) return 0;
    const BYTE kind = entry[0];
    const size_t header = entry[1];
    zwstr key;
    if (header > size || !EntryKey(entry, header, key)) return 0;
    // The start of the typed word, or -1 when nothing is to be replaced: caret 15 and length 3
    // give 12.
    const int from = length > 0 ? std::max(ui->caret().Pos() - length, 0) : -1;
    if (kind == 0)
    {
        esPhrase phrase(key);
        if (!OnBeginModify(kCmdDictPhrase)) return 0;
        // The typed key goes first; the phrase then stands at the caret.
        ui->OnPreInsert(from);
        ui->InsertByPhrase(&phrase, -1);
        OnEndModify(1, 0);
        return 1;
    }
    if (kind > 3 || header + 2 > size) return 0;
    const size_t block = EntryWord(entry + header);
    // A block under 2 would make block - 2 wrap round to a huge unsigned length.
    if (block < 2 || header + block > size) return 0;
    const BYTE* data = entry + header + 2;
    const size_t dataLength = block - 2;
    if (kind == 1)
    {
        epWndContext* popup = GetPopup(FALSE);
        esPhrase phrase(data, (int)dataLength, popup ? popup->GetFonts() : nullptr);
        // A phrase that brings no key of its own takes the entry's.
        if (phrase.m_strKey.IsEmpty()) phrase.m_strKey = key;
        if (!OnBeginModify(kCmdDictPhrase)) return 0;
        ui->OnPreInsert(from);
        ui->InsertByPhrase(&phrase, -1);
        OnEndModify(1, 0);
        return 1;
    }
    if (kind == 2)
    {
        if (dataLength < 2) return 0;
        // Takes length, not from: InsertFormulaCode hands the count on to InsertFormula.
        InsertFormulaCode(EntryWord(data), length);
        Invalidate();
        return 1;
    }
    // Kind 3: the description's byte length m, the description, the option word, the data.
    if (dataLength < 1) return 0;
    const size_t m = data[0];
    // The 5 bytes are the block's length word, the byte m and the option word. With m 4 and a
    // block of 30, the program data is 21 bytes long and starts at data + 7. The first comparison
    // keeps the unsigned subtraction from wrapping.
    if (block < m + 5 || block - m - 5 < (size_t)kMinDictData) return 0;
    const WORD tag = EntryWord(data + 1 + m);
    if (!InsertDictData(data + m + 3, block - m - 5, length, tag)) return 0;
    UpdateCaret(1, 0);
    return 1;
}

namespace
{
// What kind 3's program data held once read whole: a canvas or a scratch paragraph (owned).
struct DictData
{
    // At most one of the two is set. The unique_ptrs delete whatever is not handed over, so each
    // early return in InsertDictData frees it.
    std::unique_ptr<esCanvas> canvas;
    std::unique_ptr<esPara> para;
};

// Reads the program data; false (nothing kept) for data that is refused or cut short.
bool ReadDictData(zArchive& ar, esStyleSheet* sheet, DictData& out)
{
    // Only the low six bits name the kind; the upper two are masked off.
    const BYTE kind = ar.ReadByte() & 0x3F;
    const DWORD version = ar.ReadDWord();
    // A refusal here returns without EndSerilize. Once BeginSerilize has succeeded, all paths run
    // down to the EndSerilize below.
    if (!esObject::IsCanRead(version, 0) || !sheet->BeginSerilize(kDataSerialRead, version)) return false;
    bool read = false;
    try
    {
        // The styles come first in the data and must be read before the content, whichever kind
        // follows.
        sheet->Serialize(ar, kDataStyleParts);
        if (kind == kDataCanvas)
        {
            RECT rect{};
            ar >> rect;
            out.canvas = std::make_unique<esCanvas>();
            Gdiplus::Matrix move;
            // Moves the content so that the stored rectangle's corner lands on the origin: left
            // 1200 and top 800 give a shift of -1200, -800.
            move.Translate((Gdiplus::REAL)-rect.left, (Gdiplus::REAL)-rect.top);
            out.canvas->OnPast(ar, sheet, nullptr, &move, 0);
            out.canvas->SetSelObj(nullptr, 3);
            read = true;
        }
        else if (kind == kDataTable)
        {
            // A data table, read whole before the text changes, anchored in a scratch paragraph.
            if (ar.ReadWord() == ES_TYPE_DATA_TABLE)
            {
                out.para = std::make_unique<esPara>();
                auto anchor = std::make_unique<esTableAnchor>();
                auto* table = new esDataTable();
                anchor->AdoptTable(table);
                table->CreateFormArchive(ar, sheet);
                // The paragraph takes the anchor, and with it the table, only if AddChrObj
                // succeeds. The release must therefore come after it; until then the unique_ptr
                // deletes both. A table without cells is refused.
                if (table->GetFirstCell() && out.para->AddChrObj(anchor.get(), 0, nullptr))
                {
                    anchor.release();
                    table->SetModifiedFlags(0);
                    read = true;
                }
            }
        }
        else if (kind == kDataText)
        {
            const BYTE form = ar.ReadWord() & 0xFF;
            // The value is not used, but it has to be read to bring the archive to the count.
            ar.ReadDWord();
            const DWORD count = ar.ReadDWord();
            if (form >= 5 && form <= 8 && count)
            {
                // Data from this version on has one more word before the text; leaving it unread
                // would shift everything ReadText reads.
                if (esStyleSheet::version(sheet) >= kDataLineTypeVersion) ar.ReadWord();
                out.para = std::make_unique<esPara>();
                out.para->ReadText(ar, sheet);
                out.para->NoramlizeType();
                read = true;
            }
        }
    }
    catch (...)
    {
        // A read cut short keeps nothing of what it had read.
        read = false;
    }
    // Has to run after a failed read too, which is why the catch block falls through instead of
    // returning.
    sheet->EndSerilize();
    // Drops objects that were only partly read.
    if (!read) out = DictData{};
    return read;
}
} // namespace

// Reads everything into a DictData before the document is touched, so refused or damaged data
// leaves neither a change nor an undo step.
int epUIWinAgent::InsertDictData(const BYTE* data, size_t size, int length, WORD tag)
{
    esStyleSheet* sheet = GetStyleSheet();
    if (!data || size < (size_t)kMinDictData || !sheet) return 0;
    zMemory block;
    block.Write(data, (unsigned)size);
    DictData read;
    {
        zArchive ar(&block, 1);
        // ReadDictData catches only what its content reads throw; this catch covers the kind and
        // version read before them.
        try
        {
            if (!ReadDictData(ar, sheet, read)) return 0;
        }
        catch (...)
        {
            return 0;
        }
    }
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui) return 0;
    const int from = length > 0 ? std::max(ui->caret().Pos() - length, 0) : -1;
    if (read.canvas)
    {
        esCanvas* canvas = read.canvas.get();
        if (canvas->GetShapeCount() == 0)
        {
            // An empty canvas is kept only as a solid frame.
            if (canvas->GetFrameType() != 1) return 0;
            // With no shapes to give it a size, the frame gets a fixed one, 8000 by 28000.
            canvas->SetAsBorderRect(0, 0, 8000, 28000);
        }
        if (!OnBeginModify(kCmdDictData)) return 0;
        // On failure the step is still closed, and read.canvas deletes the canvas on return.
        if (!ui->InsertCanvas(canvas, from))
        {
            OnEndModify(1, 0);
            return 0;
        }
        // The text owns the canvas from here; releasing it any earlier would leak it when the
        // insertion fails.
        read.canvas.release();
        if (esCanvasList* list = canvas->GetOwnList(0)) list->CancelSelect(1);
        return OnEndModify(1, 0);
    }
    if (read.para && read.para->length())
    {
        if (!OnBeginModify(kCmdDictData)) return 0;
        // The scratch paragraph stays owned by read and is deleted on return.
        ui->InsertDictEntries(read.para.get(), from, tag);
        return OnEndModify(1, 0);
    }
    return 0;
}
