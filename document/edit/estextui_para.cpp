// The controller's paragraph commands: alignment, bullets, outline levels and moving paragraphs
// past their neighbours, paragraph looks learnt by the templates and spread to the paragraphs of
// their kind. The paragraphs do the styling; the controller picks them from the
// selection (the caret's paragraph without one), checks the limits and keeps the caret in step.
#include "base/zkindcast.h"
#include "base/znocopy.h"
#include "document/edit/estextui.h"
#include "document/edit/estextui_align.h"
#include "document/edit/estextui_internal.h"

#include <vector>

#include "document/core/esundo.h"
#include "base/ztypedmap.h"
#include "document/core/esprop.h"
#include "document/formula/estemplates.h"
#include "document/para/esparamodel.h"
#include "document/para/esparatmpl_learn.h"
#include "document/style/esparatmpl.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"

namespace
{
// The paragraph takes the model's format as UpdateStyleByModel gives it, recorded in the open
// history so that the command's step undoes it.
int TakeModelRecorded(esPara* para, esStyleSheet* sheet, const esParaModel* model)
{
    if (!para || !sheet || !model) return 0;
    esUndo* undo = esObject::GetUndo();
    esParaModifier modifier(para, para->GetStyle(sheet));
    const ESCOMPOS own = para->GetCompos();
    para->ModifyStyle(modifier, model, sheet, own, 0, undo);
    para->ResetParaStyle(sheet, modifier, undo);
    return 1;
}

// Alt as the keyboard holds it now: the level commands come from menus and keys alike.
int ParaCommandAltDown()
{
    return (::GetAsyncKeyState(VK_MENU) & 0x8000) ? 1 : 0;
}

// The run of consecutive paragraphs of one question around para; para alone outside questions.
// Its last paragraph going forward, else its first.
esPara* MovePartEnd(esPara* para, bool forward)
{
    esQues* ques = para->IsExam() ? para->GetQues() : nullptr;
    if (!ques) return para;
    while (esPara* step = forward ? para->next() : para->back())
    {
        if (step->GetQues() != ques) break;
        para = step;
    }
    return para;
}

esPara* MovePartFirst(esPara* para)
{
    return MovePartEnd(para, false);
}

esPara* MovePartLast(esPara* para)
{
    return MovePartEnd(para, true);
}

} // namespace

int esTextUI::EnumSelParas(const std::function<int(esPara*)>& fn)
{
    // The selector's paragraph walk: a range inside an object counts for its paragraph.
    return m_selector.EnumSelPara(esSelector::OneParaFn(fn));
}

void esTextUI::AfterParaChange(DWORD point)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo || (DWORD)undo->GetPoint() == point) return;
    if (esObject* table = BodyTable(); table && table->type() == ES_UI_BODY)
        static_cast<esTopTable*>(table)->ResetGraphicsPosition(0);
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- alignment

DWORD esTextUI::GetHorzAlign()
{
    esTextLine* line = GetCaretOwner();
    if (!line) return 31;
    // A formula line takes no justified alignment: the caller sees the mark.
    if (line->type() == 3) return 0x10 | (DWORD)line->GetHorzAlign();
    if (esDataTable* table = IsTableSelectMode()) return (DWORD)table->GetHorizAlign();
    if (!m_pSheet) return 31;
    int align = -1;
    EnumSelParas([&](esPara* para) {
        const esParaStyle* style = para->GetStyle(m_pSheet);
        const int own = style ? style->GetHorzAlign() : 0;
        if (align >= 0 && own != align)
        {
            align = 15;
            return 1;
        }
        align = own;
        return 0;
    });
    return align < 0 ? 31 : (DWORD)align;
}

void esTextUI::SetHorzAlign(int alignment)
{
    if (!m_pOwner || !m_pSheet) return;
    esUndo* undo = esObject::GetUndo();
    const DWORD point = undo ? (DWORD)undo->GetPoint() : 0;
    // A selected table as a whole takes the alignment itself.
    if (esDataTable* table = IsTableSelectMode())
    {
        table->SetHorizAlign((DWORD)alignment);
        AfterParaChange(point);
        return;
    }
    // Block by block: a range that starts in a paragraph aligns its paragraphs, one that starts
    // in a formula's line aligns that formula box (not the paragraph around it).
    m_selector.EnumSelBlocks([&](const eRange& range) {
        esTextLine* line1 = range.GetLine1();
        esTextLine* line2 = range.GetLine2() ? range.GetLine2() : line1;
        if (zKindCast<esPara>(line1))
        {
            for (esTextLine* line = line1; line; line = line->m_pNext)
            {
                if (esPara* para = zKindCast<esPara>(line)) para->OnSetHorzAlign(m_pSheet, alignment);
                if (line == line2) break;
            }
            return 0;
        }
        esObject* box = line1 ? line1->GetOwnBox() : nullptr;
        if (box && box->isKindOf(esEquBox::ID())) static_cast<esEquBox*>(box)->SetHorzAlign(estextui::EquBoxCodeOfAlign(alignment));
        return 0;
    });
    AfterParaChange(point);
}

// ---------------------------------------------------------------- bullets and levels

void esTextUI::SetBullet(int bullet)
{
    if (!m_pSheet) return;
    esCaret keep = caret();
    const int atStart = keep.IsFirstPos();
    EnumSelParas([&](esPara* para) {
        para->OnSetBullet(m_pSheet, bullet);
        return 0;
    });
    // The bullet moved the line's first position: a caret at the start stays there.
    if (atStart && keep.Owner())
    {
        keep.Preset(keep.Owner(), 0, ES_TRIM_NORMAL);
        if (!GetSelCount()) m_selector.ResetCaret(keep);
    }
    SetModifiedFlags(0);
}

int esTextUI::ResetParaLevel(BYTE level)
{
    if (level > 7 || !zKindCast<esPara>(GetCaretOwner()) || !m_pSheet) return 0;
    return ChangeSelParaLevels([&](esPara* para, int adjust, esUndo* undo)
                               { para->ResetLevel(level, m_pSheet, adjust, undo); });
}

int esTextUI::RaiseOrReduceParaLevel(int raise, int checkOnly)
{
    if (!m_pSheet) return 0;
    int count = 0, lowest = 7, highest = 0;
    EnumSelParas([&](esPara* para) {
        count++;
        lowest = std::min(lowest, para->GetLevel());
        highest = std::max(highest, para->GetLevel());
        return 0;
    });
    if (!count) return 0;
    if (raise ? highest >= 7 : lowest == 0) return 0;
    if (checkOnly) return 1;
    return ChangeSelParaLevels([&](esPara* para, int adjust, esUndo* undo)
                               { para->OnAdjustLevel(raise, m_pSheet, adjust, undo); });
}

int esTextUI::ChangeSelParaLevels(const std::function<void(esPara*, int, esUndo*)>& change)
{
    const int adjust = ParaCommandAltDown() ? 0 : 1;
    esUndo* undo = esObject::GetUndo();
    EnumSelParas(
        [&](esPara* para)
        {
            change(para, adjust, undo);
            return 0;
        });
    SetModifiedFlags(0);
    UpdateActiveFont(1);
    return 1;
}

// ---------------------------------------------------------------- moving paragraphs

int esTextUI::OnMoveParagraph(int up, int checkOnly)
{
    if (m_bModified || !m_pOwner) return 0;
    const int state = GetSelState();
    esTextLine* firstLine = nullptr;
    esTextLine* lastLine = nullptr;
    if (state == 0)
        firstLine = lastLine = GetCaretOwner();
    else if (state == 1 || state == 2)
    {
        esSelItem* item = m_selector.first();
        if (!item) return 0;
        if (state == 2)
        {
            esTable* table = GetActiveTable();
            if (!table || table->IsTableMode() || table->type() != ES_UI_BODY) return 0;
        }
        firstLine = item->GetSite1().Owner();
        lastLine = item->GetSite2().Owner();
        if (firstLine && lastLine && firstLine != lastLine && firstLine->m_nOrder > lastLine->m_nOrder &&
            firstLine->GetOwnBox() == lastLine->GetOwnBox())
            std::swap(firstLine, lastLine);
    }
    else
        return 0;
    esPara* first = zKindCast<esPara>(firstLine);
    esPara* last = zKindCast<esPara>(lastLine);
    if (!first || !last || first->GetOwnBox() != last->GetOwnBox()) return 0;

    // The block that changes place with the selection, and the paragraph it goes next to.
    esPara* blockFirst = nullptr;
    esPara* blockLast = nullptr;
    esPara* target = nullptr;
    esQues* ques = first->GetQues();
    if (ques && ques == last->GetQues() && first->GetCompos().IsDependentType() && last->GetCompos().IsDependentType())
    {
        esPara* neighbour = up ? first->back() : last->next();
        if (!neighbour || neighbour->GetQues() != ques || neighbour->IsQueHead()) return 0;
        blockFirst = blockLast = neighbour;
        target = up ? last : first;
    }
    else
    {
        first = MovePartFirst(first);
        last = MovePartLast(last);
        esPara* neighbour = up ? first->back() : last->next();
        if (!neighbour) return 0;
        blockFirst = MovePartFirst(neighbour);
        blockLast = MovePartLast(neighbour);
        if (up ? blockLast->next() != first : blockFirst->back() != last) return 0;
        target = up ? last : first;
    }
    if (checkOnly) return 1;

    esUndo* undo = esObject::GetUndo();
    // Breaks belong to places in the text: the two paragraphs that now meet exchange them.
    const esParaStyle* targetStyle = target->GetStyle(m_pSheet);
    const esParaStyle* blockStyle = blockFirst->GetStyle(m_pSheet);
    if (m_pSheet && targetStyle && blockStyle && targetStyle->GetBreaks() != blockStyle->GetBreaks())
    {
        esParaStyle* a = targetStyle->Clone();
        esParaStyle* b = blockStyle->Clone();
        a->SetBreaks(blockStyle->GetBreaks());
        b->SetBreaks(targetStyle->GetBreaks());
        target->ApplyStyleClone(m_pSheet, a, undo);
        blockFirst->ApplyStyleClone(m_pSheet, b, undo);
    }
    blockFirst->MoveBlockNextTo(blockLast, target, up, undo);
    SetModifiedFlags(0);
    return 1;
}

// ---------------------------------------------------------------- styles

int esTextUI::UpdateParaStyles(int belongs, WORD how)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo || !m_pSheet || GetFB()) return 0;
    const DWORD point = (DWORD)undo->GetPoint();
    int count = 0;
    EnumSelParas([&](esPara* para) {
        if (belongs & (1 << para->GetBelong()))
            count += TakeModelRecorded(para, m_pSheet, m_pSheet->GetModel(para, how)) ? 1 : 0;
        return 0;
    });
    AfterParaChange(point);
    UpdateActiveFont(1);
    SetModifiedFlags(0);
    return count;
}

// ---------------------------------------------------------------- paragraph looks learnt and spread

namespace
{
const WORD kSimilarTmplBox = 48;
// The template-list mark that makes a template preferred and fixed.
const WORD kLearntMarks = 2;
const WORD kSimilarNoFont = 0xFFFF;

// Every framed box of the line without a template word, and those inside its templates.
void ApplyBoxStyleIn(esTextLine* line, esPropManager* bag, WORD boxStyle)
{
    if (!line || line->GetObjCount() == 0) return;
    for (int i = 0; i < line->length(); i++)
    {
        esChrObj* obj = line->GetAt(i) == ES_CHR_OBJECT ? line->GetChrObj(i) : nullptr;
        if (!obj || !obj->isKindOf(esTextItem::ID())) continue;
        auto* item = static_cast<esTextItem*>(obj);
        if (esTmplBox* box = estextui::AsTmplBox(item); box && box->GetStyle() == 0)
            box->ApplyBoxStyle(bag, boxStyle);
        item->EnumTextLines([&](esTextLine* inner) {
            ApplyBoxStyleIn(inner, bag, boxStyle);
            return 0;
        });
    }
}
} // namespace

esTmplBox* estextui::AsTmplBox(esObject* obj)
{
    return obj && obj->Is(kSimilarTmplBox) && obj->isKindOf(esTmplBox::ID()) ? static_cast<esTmplBox*>(obj)
                                                                             : nullptr;
}

esTmplBox* estextui::OwningTmplBox(const esTextLine* line)
{
    esObject* box = line ? line->GetParent() : nullptr;
    return AsTmplBox(box ? box->GetParent() : nullptr);
}

int esTextUI::RegisterParaStyles(esParaTmplList* list, std::vector<esPara*>* added)
{
    if (!list) return 0;
    esParaTmplCancelSelect(*list, kLearntMarks);
    int count = 0;
    EnumSelParas([&](esPara* para) {
        if (esParaTmplSafeAdd(*list, para, added ? 0 : 1))
        {
            if (added) added->push_back(para);
            count++;
        }
        return 0;
    });
    if (!added) esParaTmplCancelSelect(*list, kLearntMarks);
    return count;
}

void esTextUI::ApplyTmpleBoxStyle(esPropManager* bag, WORD boxStyle)
{
    if (!bag) return;
    // With the caret inside a box the walk would cover that box only: it starts from the
    // outermost paragraph around the caret, and the caret comes back afterwards.
    const ePos saved = caret();
    esPara* host = nullptr;
    for (esObject* o = saved.Owner(); o; o = o->GetParent())
        if (o->isKindOf(esPara::ID())) host = static_cast<esPara*>(o);
    const bool moved = host && host != saved.Owner();
    if (moved) CancelSel(ePos(host, 0, ES_TRIM_NORMAL));
    EnumTextLines(0, [&](esTextLine* line) {
        if (line->isKindOf(esPara::ID())) ApplyBoxStyleIn(line, bag, boxStyle);
        return 0;
    });
    if (moved) CancelSel(saved);
}

void esTextUI::ApplyParaStyleToSimilar()
{
    if (GetSelState() == ES_SS_MULTI || !m_pSheet) return;
    esUndo* undo = esObject::GetUndo();
    const DWORD point = undo ? (DWORD)undo->GetPoint() : 0;
    if (esTmplBox* box = estextui::OwningTmplBox(caret().Owner()); box && box->GetStyle() == 0)
    {
        esPropManager bag(m_pSheet);
        box->LoadProp(&bag, estextui::kTmplBoxPart);
        bag.SetAllModifyFlags(0);
        ApplyTmpleBoxStyle(&bag, box->m_wBoxStyle);
        SetModifiedFlags(0);
        return;
    }
    // The page body learns into the sheet's own templates; other texts into a list of the moment.
    esTable* table = GetActiveTable();
    std::unique_ptr<esParaTmplList> scratch;
    esParaTmplList* list = &m_pSheet->m_paraTmpls;
    if (!table || !table->isKindOf(esTopTable::ID()))
    {
        scratch = std::make_unique<esParaTmplList>(m_pSheet);
        list = scratch.get();
    }
    std::vector<esPara*> added;
    RegisterParaStyles(list, &added);
    // A question head's tag keeps the font of the learnt head of its kind.
    zMapWordToWord tagFonts;
    for (esPara* para : added)
    {
        if (!para->IsQueHead()) continue;
        const WORD feature = para->GetFeature();
        WORD known = 0;
        if (tagFonts.Lookup(feature, known)) continue;
        const int tag = para->GetExamTag(m_pSheet, 1);
        if (tag <= 0) continue;
        const WORD font = para->GetPosFont(tag - 1);
        if (font != kSimilarNoFont) tagFonts.SetAt(feature, font);
    }
    {
        // The map lives on this frame: it is taken down on every way out, a thrown read included.
        struct TagFontsInUse
        {
            explicit TagFontsInUse(zMapWordToWord* map) { esStyleSheet::SetTagFontMap(map); }
            ~TagFontsInUse() { esStyleSheet::SetTagFontMap(nullptr); }
            Z_NO_COPY(TagFontsInUse);
        } inUse(&tagFonts);
        EnumTextLines(0, [&](esTextLine* line) {
            if (!line->isKindOf(esPara::ID())) return 0;
            auto* para = static_cast<esPara*>(line);
            TakeModelRecorded(para, m_pSheet, esParaTmplModel(*list, para, kLearntMarks));
            return 0;
        });
        esParaTmplCancelSelect(m_pSheet->m_paraTmpls, kLearntMarks);
    }
    AfterParaChange(point);
    UpdateActiveFont(1);
    SetModifiedFlags(0);
}
