// Function names, matrices and chemistry diagrams put in at the caret, over the selection: one
// object each, built before anything is deleted, so a refused build changes neither the text nor
// the selection.
#include "document/edit/estextui.h"
#include "document/edit/esselector.h"
#include "document/core/esundo.h"
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/estext.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace
{
// The phrase face kind that picks the function font slot.
constexpr BYTE kFunctionFaceKind = 4;
} // namespace

void esTextUI::AddFunction(const WCHAR* name, float size, DWORD style)
{
    if (!name || !*name || !m_pSheet || !caret().Owner()) return;
    esPhrase phrase(name);
    phrase.m_byFaceKind = kFunctionFaceKind;
    if (style != 0)
    {
        phrase.m_fSize = size;
        phrase.m_wFlags = (WORD)(style & 0xFFFF);
    }
    // A plain word (style 0) is an esWordObj, which holds no text of its own yet: nothing goes in.
    if (style == 0) return;
    esFontSheet* fonts = m_pSheet;
    auto create = [&phrase, fonts](esTextLine*) -> esChrObj*
    {
        auto* func = new esTmplFunc;
        func->CreateByPhrase(&phrase, fonts);
        if (func->GetNameLength() == 0)
        {
            delete func;
            return nullptr;
        }
        return func;
    };
    OnInsertChrObj(1, create);
}

int esTextUI::ClearForObjectInsert(int from, bool deleteSelection)
{
    esTextLine* line = caret().Owner();
    if (!line) return 0;
    if (m_selector.first())
    {
        if (deleteSelection) DeleteSel(1, 0);
        return 1;
    }
    const int p = caret().Pos();
    if (from >= 0 && from < p)
    {
        // The typed text that asked for the object goes.
        eRange typed(line, from, p);
        typed.RidAnchors();
        line->DeleteContent(typed, 1);
        CancelSel(ePos(line, from, ES_TRIM_NORMAL));
    }
    return 1;
}

int esTextUI::AddMatrix(DWORD kind, const BYTE cells[][15], const BYTE* columnMarks, const BYTE* rowMarks,
                        int from)
{
    esTextLine* line = caret().Owner();
    if (!line || line->IsInvisiable(1) || !m_pSheet) return 0;
    // A full line would refuse the matrix after the selection went: refuse it first.
    if (line->GetObjCount() >= ES_MAX_TEXT_OBJS) return 0;
    return InsertBuiltItem(
        line, 23, 1,
        [&](esObject* made) -> esTextItem*
        {
            if (!made->isKindOf(esTmplMatrix::ID())) return nullptr;
            auto* matrix = static_cast<esTmplMatrix*>(made);
            const BYTE* marks = cells ? &cells[0][0] : nullptr;
            return matrix->CreateMatrix(kind, m_pSheet, marks, columnMarks, rowMarks) ? matrix : nullptr;
        },
        from);
}

int esTextUI::AddChemObj(WORD kind, const WORD* data, WORD extra, int from)
{
    esTextLine* line = caret().Owner();
    if (!line || line->IsInvisiable(1) || !m_pSheet || !data) return 0;
    if (line->GetObjCount() >= ES_MAX_TEXT_OBJS) return 0;
    return InsertBuiltItem(
        line, 29, 2,
        [&](esObject* made) -> esTextItem*
        {
            if (!made->isKindOf(esTmplChem::ID())) return nullptr;
            auto* chem = static_cast<esTmplChem*>(made);
            return chem->CreateFromData((DWORD)(kind | extra), data, m_pSheet) ? chem : nullptr;
        },
        from);
}

int esTextUI::InsertBuiltItem(esTextLine* line, int code, WORD fontMode,
                              const std::function<esTextItem*(esObject*)>& build, int from)
{
    const WORD oldMode = m_pSheet->GetFontMode();
    m_pSheet->SetFontMode(fontMode);
    esObject* made = line->CreateObject(code);
    esTextItem* item = made ? build(made) : nullptr;
    if (item) item->OnCreate(m_pSheet);
    m_pSheet->SetFontMode(oldMode);
    if (!item)
    {
        delete made;
        return 0;
    }
    // A selection goes; only without one does the typed trigger text go.
    ClearForObjectInsert(from, true);
    line = caret().Owner();
    const int at = caret().GetInsertPos(0);
    if (!line || !line->AddChrObj(item, at, esObject::GetUndo()))
    {
        delete item;
        return 0;
    }
    line->SetModifiedFlags(0);
    SetModifiedFlags(0);
    esEquBox* first = item->First();
    esTextLine* inner = first ? first->GetFirst() : nullptr;
    CancelSel(inner ? ePos(inner, 0, ES_TRIM_NORMAL) : ePos(line, at + 1, ES_TRIM_NORMAL));
    return 1;
}
