// The editor view's side of the input method: the input-language switch, and whether the
// program draws the composition inside the text (an input method with the at-caret property)
// or leaves it to the input method's own windows. The composition's strings, attributes and
// clauses come from the input method's process: every read is bounded by the size the call
// reports, and clause tables that do not fit the composition are dropped.
#include "app/view/epview.h"
#include "base/znocopy.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "document/core/eptext.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/escompgroup.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/styling/esimesetting.h"
#include "winimm.h"

UINT epView::m_nInputCodePage = 0;
BYTE epView::m_nInputCharSet = 0;
// Zero until OnInputLangChange has run, so the at-caret bit reads as clear and compositions are
// left to the input method's own windows.
DWORD epView::m_dwImeProperty = 0;
DWORD epView::m_dwImeLanguagesSet = 0;

namespace
{
// The typing steps that composed text does not join.
constexpr WORD kUndoLinkFrom = 57427;
constexpr WORD kUndoLinkTo = 57425;
constexpr DWORD kKorean = 0x180;

// The low word of a layout handle is the language identifier; the high word is dropped. A handle
// of 0x04110411 gives 1041 and so 0x40, while 1033 (US English) falls to the default, 3.
DWORD LanguageOfLayout(HKL layout)
{
    switch (LOWORD((ULONG_PTR)layout))
    {
    case 1042:
        return 0x180;
    case 1028:
        return 0x20;
    case 1041:
        return 0x40;
    case 2052:
        return 0x10;
    default:
        return 3;
    }
}

// The window's input context, released on every way out.
class ImeContext
{
public:
    explicit ImeContext(HWND hwnd) : m_hWnd(hwnd), m_hImc(hwnd ? ::ImmGetContext(hwnd) : nullptr) {}
    ~ImeContext() { Release(); }
    Z_NO_COPY(ImeContext);
    HIMC Get() const { return m_hImc; }
    // Clears the handle after releasing it, so a call before the destructor does not release the
    // context twice.
    void Release()
    {
        if (m_hImc) ::ImmReleaseContext(m_hWnd, m_hImc);
        m_hImc = nullptr;
    }

private:
    HWND m_hWnd;
    HIMC m_hImc;
};

// One composition string (GCS_COMPSTR or GCS_RESULTSTR) read into a zero-filled movable block two
// bytes longer than the size reported; the odd byte of an odd size counts as a whole unit.
struct ImeString
{
    // Asks for the size in bytes first, then for the text. Both calls report errors as negative
    // values, which count here as an empty string.
    ImeString(HIMC himc, DWORD part)
    {
        const LONG reported = ::ImmGetCompositionStringW(himc, part, nullptr, 0);
        const DWORD bytes = reported > 0 ? (DWORD)reported : 0;
        // The zero fill leaves a terminator behind the text: 6 bytes reported make a block of 8,
        // three units and a zero unit.
        block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + 2);
        text = block ? static_cast<WCHAR*>(::GlobalLock(block)) : nullptr;
        // A failed allocation leaves text null and units 0; callers test text before they pass it
        // on.
        if (!text) return;
        const LONG read = bytes ? ::ImmGetCompositionStringW(himc, part, text, bytes) : 0;
        const DWORD got = read > 0 ? std::min((DWORD)read, bytes) : 0;
        units = (int)((got + 1) / 2);
    }
    ~ImeString()
    {
        if (text) ::GlobalUnlock(block);
        if (block) ::GlobalFree(block);
    }
    Z_NO_COPY(ImeString);
    // Needs no null test: units is 1 only when text was locked and read.
    bool IsSingleSpace() const { return units == 1 && text[0] == u' '; }

    HGLOBAL block = nullptr;
    WCHAR* text = nullptr;
    int units = 0;
};

// The attribute bytes and clause offsets of a composition of length units, or nothing: offsets
// that do not start at 0, fall, or reach past the composition would lead the marks' drawing
// outside the text.
struct ImeMarks
{
    std::unique_ptr<BYTE[]> attributes;
    int count = 0;
};

// The table holds one offset more than there are clauses. For length 5, {0, 2, 5} fits as two
// clauses; {0, 3, 3} fails for its empty clause and {0, 2, 6} for reaching too far.
bool ClausesFit(const DWORD* clauses, int clauseCount, int length)
{
    if (clauseCount < 2 || clauses[0] != 0) return false;
    for (int i = 1; i < clauseCount; i++)
        if (clauses[i] <= clauses[i - 1] || clauses[i] > (DWORD)length) return false;
    return true;
}
} // namespace

void epView::ResetImeLanguages()
{
    m_dwImeLanguagesSet = 0;
}

int epView::OnInputLangChange(HKL layout)
{
    if (!layout) layout = ::GetKeyboardLayout(0);
    // Set before anything else, as the index into the setting tables is derived from this flag.
    esFontSheet::g_dwLanguage = LanguageOfLayout(layout);
    const int index = esImeSetting::GetLanguageIndex((int)esFontSheet::g_dwLanguage);
    // Index 0 takes the system's ANSI code page rather than a table entry.
    m_nInputCodePage = index ? esImeSetting::m_nCodePage[index] : ::GetACP();
    m_nInputCharSet = esImeSetting::m_nCharSet[index];
    m_dwImeProperty = ::ImmGetProperty(layout, IGP_PROPERTY);
    if (esStyleSheet* sheet = m_agent.GetStyleSheet())
    {
        const std::u16string face = esImeSetting::m_szDefaultFontName[index];
        sheet->SetCurImeFont(face.c_str(), esImeSetting::m_szEnglishFontName[index]);
    }
    m_agent.ShowCaret(0);
    return 1;
}

// Without a text UI nothing is taken over, and the process-wide settings keep describing the
// previous language.
void epView::OnImeLanguageChanged(HKL layout)
{
    if (!m_agent.GetTUI(ES_TUI_ANY)) return;
    // Ends the open composition while the old language and input-method property are still in
    // force; OnInputLangChange replaces both.
    m_agent.EndComposition(TRUE);
    OnInputLangChange(layout);
    Invalidate(TRUE);
    m_agent.ShowCaret(0);
    const DWORD language = esFontSheet::g_dwLanguage;
    const DWORD bit = 1u << (esImeSetting::GetLanguageIndex((int)language) & 31);
    // Modes are set once per language, so what the user changes afterwards survives switching away
    // and back.
    if (m_dwImeLanguagesSet & bit) return;
    ImeContext imc(m_hWnd);
    // The bit stays clear without an input context, so the next switch to this language tries
    // again.
    if (!imc.Get()) return;
    ::ImmSetOpenStatus(imc.Get(), TRUE);
    // Traditional Chinese keeps the modes its input method chose.
    if (language != 0x20)
    {
        DWORD conversion = IME_CMODE_NATIVE, sentence = IME_SMODE_PHRASEPREDICT | IME_SMODE_PLAURALCLAUSE;
        if (language == 0x10)
            conversion |= IME_CMODE_SYMBOL, sentence = 0;
        else if (language == 0x40)
            conversion |= IME_CMODE_FULLSHAPE | IME_CMODE_ROMAN, sentence = IME_SMODE_PHRASEPREDICT;
        else if (language == kKorean)
            sentence = 0;
        ::ImmSetConversionStatus(imc.Get(), conversion, sentence);
    }
    m_dwImeLanguagesSet |= bit;
}

// The caret position is in client coordinates, as the composition form expects. The caret must
// therefore already stand where the text goes on.
void epView::PlaceCompositionWindow(HIMC himc)
{
    if (!himc || !m_agent.GetDocument()) return;
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    ::GetCaretPos(&form.ptCurrentPos);
    ::ImmSetCompositionWindow(himc, &form);
}

// Zoom is a percentage. An offset of 2000 at zoom 150 gives 2000 * 1.5 / 100 = 30; fractions are
// cut, so 1999 at zoom 100 gives 19.
int epView::CompositionFontHeight(int offset, int zoom)
{
    return (int)(offset * (zoom / 100.0) / 100);
}

int epView::OnImeStartComposition()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    // Done before the mode is looked at, so the undo link ends whichever side draws the
    // composition.
    if (esDocument* doc = m_agent.GetDocument())
        if (esUndo* undo = doc->GetActiveUndoObj(0)) undo->EndLinkUndo(kUndoLinkFrom, kUndoLinkTo);
    // Returning 0 sends the message on to default processing, which opens the input method's own
    // window. A group left from program-drawn composing is ended first.
    if (!(m_dwImeProperty & IME_PROP_AT_CARET))
    {
        if (ui) ui->GetCompGroup()->EndCompsition();
        return 0;
    }
    if (!ui) return 1;
    ui->GetCompGroup()->StartComosition(esFontSheet::g_dwLanguage);
    ImeContext imc(m_hWnd);
    if (!imc.Get()) return 1;
    PlaceCompositionWindow(imc.Get());
    const int height = CompositionFontHeight(ui->ImeGetCandWindowOffset(), m_agent.GetZoom());
    LOGFONTW font{};
    GetDefLogFont(&font, 1);
    // A negative height asks GDI for the character height instead of the cell height.
    font.lfHeight = -height;
    const std::u16string face = u"宋体";
    // The default font's name may be longer than the two characters copied in; clearing the whole
    // array removes its tail and leaves the terminator.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy(face.begin(), face.end(), font.lfFaceName);
    ::ImmSetCompositionFontW(imc.Get(), &font);
    return 1;
}

int epView::OnImeEndComposition()
{
    if (!(m_dwImeProperty & IME_PROP_AT_CARET)) return 0;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return 1;
    esCompGroup* group = ui->GetCompGroup();
    // If the group is still composing, the buffered text is replaced by nothing before
    // ImeResult(1), the call that also follows a result string.
    if (group->IsCompsitionMode())
    {
        ui->ImeBufferCompString(nullptr, 0);
        m_agent.ImeResult(1);
    }
    group->EndCompsition();
    return 1;
}

void epView::TakeCompositionMarks(HIMC himc, LPARAM parts, int cursor, int length)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || esFontSheet::g_dwLanguage == kKorean || !(parts & GCS_COMPATTR)) return;
    const LONG attrBytes = ::ImmGetCompositionStringW(himc, GCS_COMPATTR, nullptr, 0);
    if (attrBytes <= 0) return;
    std::unique_ptr<BYTE[]> attributes(new BYTE[(size_t)attrBytes]());
    const LONG n = ::ImmGetCompositionStringW(himc, GCS_COMPATTR, attributes.get(), (DWORD)attrBytes);
    // The composition can change between the size query and the read; a different count drops the
    // marks.
    if (n != attrBytes) return;
    esCompGroup* group = ui->GetCompGroup();
    const DWORD language = esFontSheet::g_dwLanguage;
    if (language == 0x10 || language == 0x20)
    {
        // The cursor is the input method's word too: held within the attributes.
        const int start = std::clamp(cursor, 0, (int)n);
        // Counts the target characters from the cursor on. Attributes {2, 2, 1, 1, 0} with the
        // cursor at 2 give start 2 and run 2; a cursor at the end gives run 0.
        int run = 0;
        for (int i = start; i < n && attributes[(size_t)i] == ATTR_TARGET_CONVERTED; i++) run++;
        group->SetInvertInfo(start, run);
    }
    if (!(parts & GCS_COMPCLAUSE)) return;
    const LONG clauseBytes = ::ImmGetCompositionStringW(himc, GCS_COMPCLAUSE, nullptr, 0);
    if (clauseBytes <= 0 || clauseBytes % 4) return;
    const int clauseCount = (int)(clauseBytes / 4);
    std::unique_ptr<DWORD[]> clauses(new DWORD[(size_t)clauseCount]());
    if (::ImmGetCompositionStringW(himc, GCS_COMPCLAUSE, clauses.get(), (DWORD)clauseBytes) != clauseBytes) return;
    // Offsets that do not fit are dropped with the attributes: the composition is drawn unmarked.
    if (!ClausesFit(clauses.get(), clauseCount, std::min<int>((int)n, length))) return;
    // Both arrays are given up here and belong to the group; on the earlier returns the unique
    // pointers free them.
    group->SetAttrInfo(attributes.release(), clauses.release(), (int)n, clauseCount);
}

int epView::OnImeComposition(LPARAM parts)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    ImeContext imc(ui ? m_hWnd : nullptr);
    if (!ui || !imc.Get()) return 1;
    // The result string comes first: when one message carries both strings, the composition string
    // is not read.
    if (parts & GCS_RESULTSTR)
    {
        const ImeString result(imc.Get(), GCS_RESULTSTR);
        // A lone space is not buffered, yet ImeResult(1) still follows.
        if (result.text && !result.IsSingleSpace()) ui->ImeBufferCompString(result.text, result.units);
        m_agent.ImeResult(1);
    }
    else if (parts & GCS_COMPSTR)
    {
        if (!(m_dwImeProperty & IME_PROP_AT_CARET)) return 0;
        const ImeString composition(imc.Get(), GCS_COMPSTR);
        if (composition.text) ui->ImeBufferCompString(composition.text, composition.units);
        int cursor = 0;
        if (esFontSheet::g_dwLanguage != kKorean && (parts & GCS_CURSORPOS))
            cursor = (int)::ImmGetCompositionStringW(imc.Get(), GCS_CURSORPOS, nullptr, 0);
        // A zero answer hands the message to default processing, and no marks are taken for text
        // that was not accepted.
        if (!m_agent.ImeResult(0)) return 0;
        TakeCompositionMarks(imc.Get(), parts, cursor, composition.units);
    }
    else
    {
        m_agent.ImeResult(1);
    }
    // Comes last, since taking the text can move the caret that the window is placed at.
    PlaceCompositionWindow(imc.Get());
    return 1;
}

void epView::OnImeOpenCandidate()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    ImeContext imc(ui ? m_hWnd : nullptr);
    if (!ui || !imc.Get()) return;
    // The layout is brought up to date before the candidate position is read from it.
    if (esDocument* doc = m_agent.GetDocument()) doc->AdjustLayoutPages(1);
    CANDIDATEFORM form{};
    form.dwIndex = 0;
    form.dwStyle = CFS_FORCE_POSITION;
    form.ptCurrentPos = m_agent.DocToClient(ui->ImeGetCandiPos());
    ::ImmSetCandidateWindow(imc.Get(), &form);
}

LRESULT epView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INPUTLANGCHANGE:
        OnImeLanguageChanged(reinterpret_cast<HKL>(lParam));
        break;
    case WM_IME_STARTCOMPOSITION:
        if (OnImeStartComposition()) return 0;
        break;
    case WM_IME_ENDCOMPOSITION:
        if (OnImeEndComposition()) return 0;
        break;
    case WM_IME_COMPOSITION:
        // Returning 0 keeps a result from default processing, which would send its characters
        // again as WM_IME_CHAR messages. The language change and the candidate notice do go on to
        // the base class.
        if (OnImeComposition(lParam)) return 0;
        break;
    case WM_IME_NOTIFY:
        if (wParam == IMN_OPENCANDIDATE) OnImeOpenCandidate();
        break;
    default:
        break;
    }
    return epBaseView::WindowProc(message, wParam, lParam);
}
