// Typed option letters of a question become choice labels: "A." "B." "C." at the starts of the
// options, in one paragraph or over several, which are then joined into the first; the labels'
// letters are the options the answer boxes offer.
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"

namespace
{
const int kOptionsNature = 8;
// The mode a model completes a paragraph of options under.
const WORD kModeChoices = 8;

bool IsOptionBlank(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == 0x3000 || c == 0xA0;
}

// While sep is 0 any of the separators; after a full stop only full stops, after a colon only
// colons; any other separator only itself.
bool FitsSeparator(WCHAR c, WCHAR sep)
{
    const bool stop = c == u'.' || c == 0xFF0E;
    const bool colon = c == u':' || c == 0xFF1A;
    if (!sep) return stop || colon || c == 0x3001;
    if (sep == u'.' || sep == 0xFF0E) return stop;
    if (sep == u':' || sep == 0xFF1A) return colon;
    return c == sep;
}

esChoice* ChoiceAt(const esPara* p, int i)
{
    esChrObj* obj = p->IsChoice(i);
    return obj ? static_cast<esChoice*>(obj) : nullptr;
}

struct ChoiceSearch
{
    esStyleSheet* sheet;
    esPara* last;

    // ok: the options were found (and replaced) from this letter on; after: the paragraph
    // behind them.
    struct Result
    {
        bool ok = false;
        esPara* after = nullptr;
    };

    bool Refused(const esPara* p) const
    {
        const esParaStyle* style = p->GetStyle(sheet);
        if (!style || p->GetBulletType() || p->length() < 2) return true;
        return style->GetNature() != kOptionsNature || p->GetCompos().examhead() != 0;
    }

    Result Search(esPara* p, int from, WCHAR letter, WCHAR sep)
    {
        Result fail;
        if (letter > u'Z' || Refused(p)) return fail;
        int hit = -1;
        bool label = false;
        bool textBefore = false;
        for (int i = from; i <= p->length() - 2; i++)
        {
            const WCHAR c = p->GetAt(i);
            if (c == ES_CHR_OBJECT && ChoiceAt(p, i))
            {
                hit = i;
                label = true;
                break;
            }
            if (c > 32 && c == letter && FitsSeparator(p->GetAt(i + 1), sep))
            {
                hit = i;
                break;
            }
            if (c > 32 || c == ES_CHR_OBJECT) textBefore = true;
        }
        if (hit < 0)
        {
            // Options may go on at the start of the next paragraph of the range.
            esPara* next = p->next();
            if (from == 0 || p == last || !next) return fail;
            Result r = Search(next, 0, letter, sep);
            if (r.ok)
            {
                Join(p, next);
                // The joined paragraph is gone: options that end the box end in this one.
                if (r.after == next) r.after = p;
            }
            return r;
        }
        if (letter == u'A' && from == 0 && textBefore) return fail;
        if (!label && !sep) sep = p->GetAt(hit + 1);
        Result r = Search(p, hit + (label ? 1 : 2), (WCHAR)(letter + 1), sep);
        if (!r.ok)
        {
            if (letter <= u'B') return fail;
            r.ok = true;
            r.after = p->next() ? p->next() : p;
        }
        if (!label) Replace(p, hit);
        return r;
    }

    // The letter, its separator and the blanks around them give way to a label.
    void Replace(esPara* p, int at)
    {
        int a = at;
        int b = at + 2;
        while (a > 0 && IsOptionBlank(p->GetAt(a - 1))) a--;
        while (b < p->length() && IsOptionBlank(p->GetAt(b))) b++;
        sheet->SetActiveFont(p->m_wFont);
        // The label goes in first: a refused label leaves the typed letter as it was.
        const int length = p->length();
        p->InsertChoice(sheet, a, esObject::GetUndo());
        if (p->length() == length) return;
        p->DeleteContent(eRange(p, a + 1, b + 1), 1);
    }

    // The next paragraph's text goes behind this one's, without its trailing blanks; the next
    // paragraph goes.
    static void Join(esPara* p, esPara* next)
    {
        int end = p->length();
        while (end > 0 && IsOptionBlank(p->GetAt(end - 1))) end--;
        if (end < p->length()) p->DeleteContent(eRange(p, end, p->length()), 1);
        if (next->length()) p->TransferText(next, next->length(), esObject::GetUndo());
        p->SetModifiedFlags(0);
        if (esObject::GetUndo()) next->SetUnDelInfo();
        next->DeleteSlef(0, 0);
    }
};
} // namespace

esPara* esPara::ReplaceChoices(esStyleSheet* sheet, int from, WCHAR letter, WCHAR separator, esPara* last)
{
    if (!sheet) sheet = LayoutSheet(nullptr);
    if (!sheet || from < 0) return nullptr;
    ChoiceSearch search{sheet, last};
    const ChoiceSearch::Result r = search.Search(this, from, letter, separator);
    return r.ok ? r.after : nullptr;
}

void esPara::OnChoiceReplaced(esStyleSheet* sheet, esQues* question)
{
    if (!sheet) sheet = LayoutSheet(nullptr);
    const esParaStyle* own = sheet ? GetStyle(sheet) : nullptr;
    if (!own || own->GetExhead()) return;
    ApplyTypeClone(own->Clone(), sheet, kModeChoices);
    TakeQues(question);
    esChoice* previous = nullptr;
    for (int i = 0; i < m_nLength; i++)
        if (esChoice* c = ChoiceAt(this, i)) previous = c->UpdateNumber(previous);
    if (previous) m_compos.SetAsChoice();
    SetModifiedFlags(0);
}

int esPara::GetChoices(zwstr& out) const
{
    for (int i = 0; i < m_nLength; i++)
        if (esChoice* c = ChoiceAt(this, i))
            if (c->IsValid()) c->LoadOption(out);
    return out.IsEmpty() ? 0 : 1;
}

esPara* esPara::LoadChoices(zwstr& out)
{
    if (GetChoices(out)) return this;
    const int nature = GetNature();
    for (esPara* p = next(); p && p->m_pQues == m_pQues && p->GetNature() == nature; p = p->next())
        if (p->GetCompos().IsChoiPara() && p->GetChoices(out)) return p;
    return nullptr;
}
