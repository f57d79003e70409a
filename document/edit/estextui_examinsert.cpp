// Paragraphs compiled from the whole document into an empty body paragraph: a table of contents
// from the outline headings, and an answer sheet from the questions' answers and explanations.
// The new paragraphs are recorded as added and the empty one as deleted, so the caller's one
// undo step takes the result back.
#include "document/edit/estextui.h"

#include <vector>

#include "document/core/eshelper.h"
#include "document/doc/espagelist.h"
#include "document/exam/esques.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/text/estextline.h"

namespace
{
constexpr int kNatureBody = 0, kNatureAnswer = 9, kNatureExplanation = 10, kNatureContents = 14;
constexpr int kDeepestContentsLevel = 7;
// The extra attribute of the tab that leads a contents entry to its page number.
constexpr WORD kContentsTabKind = 0xC001;
constexpr WORD kIdsNotInEmptyBody = 3838;
constexpr short kAnswerLeftIndent = -150;
// An answer's tag keeps a fixed indent.
constexpr BYTE kAnswerTagFlags = 16;

// Gives a new paragraph the style made from own (cloned, then shaped), recorded for undo; fitted
// to the sheet's paragraph model of its kind unless asShaped.
template <class Shape>
void StyleNewPara(esPara* para, const esPara* model, esStyleSheet* sheet, Shape shape, bool asShaped = false)
{
    const esParaStyle* own = model->GetStyle(sheet);
    esParaStyle* style = own ? own->Clone() : new esParaStyle();
    shape(*style);
    if (asShaped)
    {
        para->ApplyStyleClone(sheet, style, nullptr);
        return;
    }
    esParaModifier modifier(para, style);
    para->AdjustStyle(modifier, sheet, nullptr, 1);
}

// The answers' left indent: one and a half font heights (a negative length is relative).
WORD AnswerIndent(esStyleSheet* sheet)
{
    auto* indent = new esIndentStyle();
    indent->m_nLeft = kAnswerLeftIndent;
    const int index = sheet->m_indentSheet.GetIndex(indent);
    return index < 0 ? 0 : (WORD)index;
}

// The head tag of an emitted answer: the question's number (a tag of its head's bullet) on the
// question's first one, else the source's own fixed tag; 0 for none.
WORD AnswerTag(const esPara* source, const esPara* head, esStyleSheet* sheet)
{
    const esBullet* bullet = head ? head->GetBullet() : nullptr;
    esBultStyle* tag = bullet ? bullet->MakeTag() : source->MakeFixedTag();
    if (!tag) return 0;
    tag->m_byFlags = kAnswerTagFlags;
    const int index = sheet->m_bulletSheet.GetIndex(tag);
    return index < 0 ? 0 : (WORD)index;
}

// Puts the new paragraph into the cell after `after`, recorded as added.
void InsertAfter(esPara* para, esPara* after)
{
    after->GetOwnBox()->Insert(para, after, 1);
    para->SetUnAddInfo();
}
} // namespace

esPara* esTextUI::GetEmptyBodyTarget()
{
    esTextLine* line = caret().Owner();
    if (!line || !line->isKindOf(esPara::ID())) return nullptr;
    auto* para = static_cast<esPara*>(line);
    if (para->length() != 0 || para->GetNature() != kNatureBody) return nullptr;
    esLineBox* box = para->GetOwnBox();
    return box && box->Is(ES_BOX_CELLEX) && box->isKindOf(esCellEx::ID()) ? para : nullptr;
}

void esTextUI::ReplaceEmptyTarget(esPara* target, esPara* last)
{
    // The caret leaves first, and the repaint backups with it, so that nothing keeps pointing
    // into the removed paragraph.
    m_selector.CancelSel(last, 0, ES_TRIM_NORMAL);
    m_selector.RemoveBackupItems();
    target->SetUnDelInfo();
    target->SetModifiedFlags(0);
    target->DeleteSlef(0, 0);
    SetModifiedFlags(0);
}

int esTextUI::InsertContents()
{
    esPageList* list = get_ppl();
    if (!list || !m_pSheet || GetSelState() != 0) return 0;
    esPara* target = GetEmptyBodyTarget();
    if (!target)
    {
        esEnMsgBox(u"只能将目录插入到一个正文空段落！", MB_ICONERROR);
        return 0;
    }
    // The headings first: the walk must not see the entries it makes.
    std::vector<std::pair<int, esPara*>> headings;
    list->EnumOutlineDirectory([&](int depth, esPara*, esPara* heading) { headings.emplace_back(depth, heading); });
    esPara* at = target;
    for (const auto& [depth, heading] : headings)
    {
        auto* entry = new esPara();
        entry->CopyStylesFrom(target);
        entry->CopyTextFrom(heading, 1, nullptr);
        const int level = depth > kDeepestContentsLevel ? kDeepestContentsLevel : depth;
        InsertAfter(entry, at);
        StyleNewPara(entry, target, m_pSheet, [level](esParaStyle& style) {
            style.SetNature(kNatureContents);
            style.SetLevel(level);
            style.m_wStyle |= 2;
            style.m_wBullet = 0;
            style.m_wAutoHead = 0;
        });
        entry->AppendTab(kContentsTabKind, m_pSheet);
        zwstr number;
        number.Format(u"%d", heading->GetPageNumber());
        entry->InsertString(number.GetString(), number.GetLength(), entry->m_wFont, -1);
        at = entry;
    }
    if (at == target)
    {
        esEnMsgBox(u"没有发现什么目录鸭！\r请先设定标题来形成大纲目录后再试！", MB_ICONINFORMATION);
        return 0;
    }
    ReplaceEmptyTarget(target, at);
    return 1;
}

int esTextUI::InsertAnserAndExplan(int parts)
{
    esPageList* list = get_ppl();
    if (!list || !m_pSheet || GetSelState() != 0) return 0;
    esPara* target = GetEmptyBodyTarget();
    if (!target)
    {
        const WCHAR* text = esHelper::LoadAppString(kIdsNotInEmptyBody);
        esEnMsgBox(text ? text : u"", MB_ICONERROR);
        return 0;
    }
    // The sources first, question by question: the walk must not see what is emitted. Each
    // question's first source carries its head, whose number the emitted paragraph shows.
    struct Source
    {
        esPara* para;
        esPara* head;
    };
    std::vector<Source> sources;
    std::vector<esPara*> scratch;
    const WORD font = target->GetPosFont(-1, 0xFFFF, m_pSheet);
    auto flush = [&](esPara*& boxes) {
        if (boxes && boxes->length() > 0)
        {
            sources.push_back({boxes, nullptr});
            boxes = nullptr;
        }
    };
    list->EnumParagraphs(
        m_pSheet,
        [&](esPara* head) {
            esQues* ques = head->GetQues();
            if (!ques || !head->IsQueHead()) return 0;
            esPara* boxes = nullptr;
            const size_t first = sources.size();
            auto collect = [&](esPara* para) {
                if (!(parts & 1)) return;
                if (!boxes)
                {
                    boxes = new esPara();
                    boxes->CopyStylesFrom(para);
                    scratch.push_back(boxes);
                }
                para->GetBoxAnswer(boxes, m_pSheet, 0xFF0C, font);
            };
            collect(head);
            for (esPara* para = head->next(); para && para->GetQues() == ques; para = para->next())
            {
                const int nature = para->GetNature();
                const int bit = nature == kNatureAnswer ? 1 : nature == kNatureExplanation ? 2 : 0;
                if (!bit)
                {
                    collect(para);
                    continue;
                }
                if (!(parts & bit)) continue;
                flush(boxes);
                const esParaStyle* style = para->GetStyle(m_pSheet);
                if (para->length() > 0 || (style && style->m_wBullet && style->m_wBullet != 0xFFFF))
                    sources.push_back({para, nullptr});
            }
            flush(boxes);
            if (sources.size() > first) sources[first].head = head;
            return 0;
        },
        0);
    const WORD indent = AnswerIndent(m_pSheet);
    esPara* at = target;
    for (const Source& source : sources)
    {
        auto* emitted = new esPara();
        emitted->CopyStylesFrom(target);
        emitted->CopyTextFrom(source.para, 0, nullptr);
        InsertAfter(emitted, at);
        const WORD tag = AnswerTag(source.para, source.head, m_pSheet);
        StyleNewPara(emitted, source.para, m_pSheet, [indent, tag](esParaStyle& style) {
            style.SetNature(kNatureBody);
            style.SetLevel(0);
            style.m_wBlock = 0;
            style.m_wDropcap = 0;
            style.m_wIndent = indent;
            style.m_wAutoHead = tag;
            style.m_wStyle &= (WORD)~2;
        }, true);
        emitted->ApplyFont(m_pSheet, font, 0xfffff0, nullptr);
        at = emitted;
    }
    for (esPara* para : scratch) delete para;
    if (at == target)
    {
        esEnMsgBox(u"文档中未发现对应内容！\r请标记好试题中的答案和解析段落后再试。", MB_ICONINFORMATION);
        return 0;
    }
    ReplaceEmptyTarget(target, at);
    return 1;
}

int esTextUI::OnInsertBlankLine(int)
{
    // The command is kept for its place on the ribbon; it reads the caret line only.
    (void)caret().Owner();
    return 0;
}
