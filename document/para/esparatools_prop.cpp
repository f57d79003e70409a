// The paragraph's share of the toolbar, ruler, tab dialog and style brush: each takes its items
// from the bag into the modifier, which the paragraph applies as one change of the open history.
#include "document/para/esparatools_prop.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esparabox.h"

namespace
{
// Moves paragraph settings between the property bag's group 0x5100 and an esParaModifier for the
// brush, toolbar, ruler and tab dialog. The save functions change the style only through the
// modifier's own copy, and enter changed indents and tab stops into the sheet's lists, whose index
// the style then stores. Leading, spacing and margin are plain values in the modifier. Two changes
// bypass it and reach the document at once with the open undo: the brushed font and a cell's tab
// step.
const WORD kToolGroup = 0x5100;
const WORD kToolLeft = 0x5102;
const WORD kToolRight = 0x5103;
const WORD kToolTabStep = 0x5112;
const WORD kToolFirstStart = 0x5110;
const WORD kToolOtherStart = 0x5111;
const WORD kToolFirstIndent = 0x5115;
const WORD kToolHangingIndent = 0x5116;
const WORD kToolNoIndent = 0x5117;
const WORD kToolLarger = 0x5118;
const WORD kToolSmaller = 0x5119;
const WORD kToolFont = 0x511D;
const WORD kToolCompos = 0x511E;
const WORD kToolTabs = 0x5161;
// Two characters: a negative indent word is a percentage of the font height.
const short kToolTwoChars = -200;
const WORD kToolHangingBit = 2;
const UINT kToolCellTabMessage = 269;

esPropItem* ToolItem(esPropGroup* group, WORD id)
{
    return group ? group->Find(id) : nullptr;
}

// The modifier's style as its own copy, null without a style.
esParaStyle* ToolOwnStyle(esParaModifier& modifier)
{
    // Callers must write only through the returned pointer, since the style the modifier started
    // with may be in use elsewhere. Cloning is left until a change is wanted.
    if (!modifier.m_pStyle) return nullptr;
    if (!modifier.IsOwnStyle()) modifier.m_pStyle = modifier.m_pStyle->Clone();
    return modifier.m_pStyle;
}

// The item replaced by one of another identifier, to be applied as set.
void ToolRewrite(esPropGroup* group, WORD from, WORD to)
{
    // The next paragraph handled with this group no longer finds the toggle, only the chosen
    // state. Otherwise a selection of mixed paragraphs would flip each one separately.
    group->RemoveItem(from);
    group->UpdateItem(to, 0, 1);
}

// The indent copy entered into the style's indent (the list owns the copy after, and may have
// freed it for an equal entry); 0 when the list refused it.
int ToolEnterIndent(esStyleSheet* sheet, esParaStyle* style, esIndentStyle* copy)
{
    // The copy must not be touched after this call. On refusal the style keeps its old indent
    // index.
    const int at = sheet->m_indentSheet.GetIndex(copy);
    if (at < 0) return 0;
    style->m_wIndent = (WORD)at;
    return 1;
}

// Works out the special indent and the hanging state first, then writes both. Example: with a
// first-line indent of -200, toggle 0x5110 gives 0 and is rewritten to 0x5117, while 0x5111 gives
// a hanging -200 and is rewritten to 0x5116.
void ToolIndentCommand(esStyleSheet* sheet, esParaStyle* style, esPropGroup* group)
{
    const esIndentStyle* indents = sheet->m_indentSheet[style->m_wIndent];
    if (!indents) return;
    short special = indents->m_nSpecial;
    bool hanging = style->IsHanging() != 0;
    // The ruler uses these same two identifiers with a position as their value. Here only their
    // presence counts and the value is not read.
    esPropItem* toggle = ToolItem(group, kToolFirstStart);
    if (!toggle) toggle = ToolItem(group, kToolOtherStart);
    if (toggle)
    {
        // Taken before the rewrite, which removes the item.
        const WORD id = toggle->GetID();
        const bool forHanging = id == kToolOtherStart;
        if (special != 0 && hanging == forHanging)
        {
            special = 0;
            hanging = false;
            ToolRewrite(group, id, kToolNoIndent);
        }
        else
        {
            // Any earlier amount is lost: turning on an indent, or switching its kind, starts
            // again at two characters.
            special = kToolTwoChars;
            hanging = forHanging;
            ToolRewrite(group, id, forHanging ? kToolHangingIndent : kToolFirstIndent);
        }
    }
    else if (ToolItem(group, kToolFirstIndent))
    {
        special = kToolTwoChars;
        hanging = false;
    }
    else if (ToolItem(group, kToolHangingIndent))
    {
        special = kToolTwoChars;
        hanging = true;
    }
    else if (ToolItem(group, kToolNoIndent))
    {
        special = 0;
        hanging = false;
    }
    else
        return;
    // Switching between first-line and hanging at -200 changes only the style bit, so no new
    // indent entry is needed. If an entry is needed but refused, the return also leaves the bit
    // alone, and the two stay in agreement.
    if (special != indents->m_nSpecial)
    {
        esIndentStyle* copy = indents->Clone();
        copy->m_nSpecial = special;
        if (!ToolEnterIndent(sheet, style, copy)) return;
    }
    style->Set(kToolHangingBit, hanging && special != 0);
}

// Raises the spacing one step and never returns less than the current setting in its own encoding:
// positive words grow upwards, negative ones downwards.
short ToolLargerSpacing(esPara& para, esStyleSheet* sheet, short current)
{
    if (current >= 0)
    {
        const int fromLeading = para.GetSpacingFormLeading(sheet, 0);
        // Starts from the larger of the word and the value got from the leading: 100 with 120
        // gives 130. The cap turns 995 into 1000, and the outer max leaves a word already at 1200
        // unchanged.
        const int next = std::min(std::max<int>(current, fromLeading) + 10, 1000);
        return (short)std::max<int>(next, current);
    }
    // Example: 400 from the leading gives -500, so -450 becomes -500, while -600 stays because min
    // keeps the more negative word. The limit of -30000 keeps the step within a short.
    const int next = std::max(-(para.GetSpacingFormLeading(sheet, 1) + 100), -30000);
    return (short)std::min<int>(next, current);
}

short ToolSmallerSpacing(esPara& para, esStyleSheet* sheet, short current)
{
    // Repeated steps from 115 give 105, then 100, then 0.
    if (current >= 0)
    {
        // The rules overlap at 100: the first one wins.
        if (current <= 100) return 0;
        if (current < 110) return 100;
        return (short)(current - 10);
    }
    // Negative words are compared with the font height. With a height of 400, -550 becomes -400
    // and -250 also becomes -400 (350 is below 400), while -350 stays as it is.
    const int f = sheet->GetFontHeight(para.m_wFont, 1.0f);
    const int magnitude = -(int)current;
    short next = current;
    if (magnitude >= f) next = (short)-f;
    // Far below the font height the spacing becomes one font height, kept absolute: a positive
    // F would read as F per cent and make the rows far apart.
    if (100 + magnitude < f) next = (short)-f;
    return next;
}

// A ruler length in the encoding of the word it replaces.
short ToolRulerWord(int value, short old, int h)
{
    // The old word chooses the encoding: zero or negative gives a negative word relative to the
    // font height h, positive gives the length divided by 40. So 835 over an old 5 becomes 20, the
    // remainder dropped. Without a usable height the division is used for either sign.
    if (value < 0) value = 0;
    if (old <= 0 && h > 0) return (short)-esPara::LMMtoCH(value, h);
    return (short)(value / 40);
}
} // namespace

void LoadParaBrushProp(esParaLine& line, esPropManager* bag)
{
    if (!bag) return;
    esPropGroup* group = bag->GetPropGroup(kToolGroup, &line);
    group->AddItem(kToolFont, (int)line.m_wFont);
    group->AddItem(ES_PARA_STYLE_INDEX, (int)line.GetStyleIdx());
    group->AddItem(ES_PARA_LEADING, (int)line.GetLeadingValue());
    group->AddItem(ES_PARA_SPACING, (int)line.GetSpacingValue());
    group->AddItem(ES_PARA_MARGIN, (int)line.GetMarginValue());
    // Stored as raw bytes, because SaveParaBrushProp accepts this item only at exactly this
    // length.
    const DWORD compos = line.GetCompos().value();
    group->AddItem(kToolCompos, &compos, (int)sizeof compos);
}

void SaveParaBrushProp(esParaLine& line, esParaModifier& modifier, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    esPropGroup* group = bag ? bag->FindGroup(kToolGroup) : nullptr;
    esPropItem* composItem = ToolItem(group, kToolCompos);
    int length = 0;
    const void* data = composItem ? composItem->GetData(length) : nullptr;
    // The composition item decides whether anything is brushed at all, since without it the two
    // paragraphs cannot be compared.
    if (!sheet || !data || length != (int)sizeof(DWORD)) return;
    DWORD copied = 0;
    memcpy(&copied, data, sizeof copied);
    const DWORD own = line.GetCompos().value();
    // Both the top four bits and the level must agree. Words beginning 0x2 and 0x3 differ in kind,
    // so BrushFrom gets FALSE and the font below is left alone.
    const bool sameKind = (copied >> 28) == (own >> 28) && ESCOMPOS(copied).level() == ESCOMPOS(own).level();
    if (esPropItem* item = ToolItem(group, ES_PARA_STYLE_INDEX))
    {
        const esParaStyle* from = sheet->m_paraSheet[(WORD)item->GetIntValue()];
        // The modifier's style is cloned only when the copied index names a style in this sheet.
        esParaStyle* style = from ? ToolOwnStyle(modifier) : nullptr;
        if (style) style->BrushFrom(from, sameKind ? TRUE : FALSE);
    }
    const struct
    {
        WORD id;
        short* value;
    } values[] = {{ES_PARA_LEADING, &modifier.m_nLeading},
                  {ES_PARA_SPACING, &modifier.m_nSpacing},
                  {ES_PARA_MARGIN, &modifier.m_nMargin}};
    // These apply whether or not the kinds agree; an item that is absent leaves the modifier's
    // value standing.
    for (const auto& v : values)
        if (esPropItem* item = ToolItem(group, v.id)) *v.value = (short)item->GetIntValue();
    if (esPropItem* font = sameKind ? ToolItem(group, kToolFont) : nullptr)
    {
        const WORD index = (WORD)font->GetIntValue();
        // The font goes straight to the line rather than into the modifier, so it needs the open
        // undo here. An equal index is skipped.
        if (index != line.m_wFont) line.ApplyFont(sheet, index, 0, esObject::GetUndo());
    }
}

void SaveParaToolbarProp(esPara& para, esParaModifier& modifier, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    esPropGroup* group = bag ? bag->FindGroup(kToolGroup) : nullptr;
    if (!sheet || !group) return;
    // A modifier without a style skips the indent commands, but the spacing steps below still
    // work. They start from the modifier's spacing, not the paragraph's, and larger wins if both
    // items are present.
    if (esParaStyle* style = ToolOwnStyle(modifier)) ToolIndentCommand(sheet, style, group);
    if (ToolItem(group, kToolLarger))
        modifier.m_nSpacing = ToolLargerSpacing(para, sheet, modifier.m_nSpacing);
    else if (ToolItem(group, kToolSmaller))
        modifier.m_nSpacing = ToolSmallerSpacing(para, sheet, modifier.m_nSpacing);
}

// Turns the stored indents into lengths, moves the one marker found in the bag, and encodes the
// result as a new indent entry. If several markers are present, left goes before right, right
// before the first-line start, and that before the other-lines start.
void SaveParaRulerProp(esPara& para, esParaModifier& modifier, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    esPropGroup* group = bag ? bag->FindGroup(kToolGroup) : nullptr;
    esParaStyle* style = sheet && group ? ToolOwnStyle(modifier) : nullptr;
    const esIndentStyle* indents = style ? sheet->m_indentSheet[style->m_wIndent] : nullptr;
    if (!indents) return;
    // Relative indent words are measured against this height: that of the first character's font,
    // or of the paragraph's default font when it is empty.
    const int h = sheet->GetFontHeight(para.length() > 0 ? para.GetFontAt(0) : para.m_wFont, 1.0f);
    int left = indents->GetLeft(h);
    int right = indents->GetRight(h);
    int indent = indents->GetIndentEx(h);
    bool hanging = style->IsHanging() != 0;
    // The left indent is the smaller of the two starts, and the special indent is their distance.
    // With left 800 and a first-line indent of 400, the first row starts at 1200 and the others at
    // 800.
    const int firstStart = hanging ? left : left + indent;
    const int otherStart = hanging ? left + indent : left;
    esPropItem* item = nullptr;
    if ((item = ToolItem(group, kToolLeft)) != nullptr)
        left = std::max(item->GetIntValue(), 0);
    else if ((item = ToolItem(group, kToolRight)) != nullptr)
        right = std::max(item->GetIntValue(), 0);
    else if ((item = ToolItem(group, kToolFirstStart)) != nullptr || (item = ToolItem(group, kToolOtherStart)) != nullptr)
    {
        const int value = std::max(item->GetIntValue(), 0);
        const int first = item->GetID() == kToolFirstStart ? value : firstStart;
        const int other = item->GetID() == kToolOtherStart ? value : otherStart;
        // Moving one start keeps the other in place, and crossing them switches the kind. From
        // starts 1200 and 800, dragging the other lines to 1600 gives left 1200, indent 400 and
        // hanging on.
        left = std::min(first, other);
        hanging = first < other;
        indent = first < other ? other - first : first - other;
    }
    else
        return;
    // The box must get the lengths before they are encoded below, or any adjustment it makes would
    // miss the stored words.
    if (const esObject* parent = para.GetParent(); parent && parent->isKindOf(esParaBox::ID()))
    {
        int limit = INT_MAX;
        static_cast<const esParaBox*>(parent)->NormalEdgeIndent(left, indent, right, limit);
    }
    // The sheet's entry may serve other styles, so the change goes into a clone.
    esIndentStyle* copy = indents->Clone();
    copy->m_nLeft = ToolRulerWord(left, indents->m_nLeft, h);
    copy->m_nRight = ToolRulerWord(right, indents->m_nRight, h);
    copy->m_nSpecial = ToolRulerWord(indent, indents->m_nSpecial, h);
    // Words that stay at their length keep their encoding.
    if (indents->GetLeft(h) == left) copy->m_nLeft = indents->m_nLeft;
    // Encoding an unmoved length again could round it and shift a marker the user never touched.
    if (indents->GetRight(h) == right) copy->m_nRight = indents->m_nRight;
    if (indents->GetIndentEx(h) == indent) copy->m_nSpecial = indents->m_nSpecial;
    // The list takes the copy and may free it for an equal entry: read it before.
    const bool special = copy->m_nSpecial != 0;
    // Leaving before the hanging bit is set keeps it in step with the old indent.
    if (!ToolEnterIndent(sheet, style, copy)) return;
    // An indent can round away to nothing: a distance of 30 over a positive old word gives 30 / 40
    // = 0, and hanging is then cleared too.
    style->Set(kToolHangingBit, hanging && special);
}

void LoadParaTabProp(esPara& para, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    const esParaStyle* style = para.GetStyle(sheet);
    if (!style) return;
    esPropGroup* group = bag->GetPropGroup(kToolGroup, &para);
    std::vector<DWORD> stops;
    if (const esTabStyle* tabs = style->m_wTab ? sheet->m_tabSheet[style->m_wTab] : nullptr)
        for (int i = 0; i < tabs->GetCount(); ++i) stops.push_back(tabs->GetStop(i));
    // Added even with no stops, as an item of zero length; tab index 0 stands for none.
    group->AddItem(kToolTabs, stops.data(), (int)(stops.size() * sizeof(DWORD)));
    // Whole units of 40 only: a step of 835 loads as 20, which would save as 800.
    if (const esCellEx* cell = para.GetOwnCellEx()) group->AddItem(kToolTabStep, (int)(cell->GetTabStep() / 40));
}

void SaveParaTabProp(esPara& para, esParaModifier& modifier, esPropManager* bag)
{
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    esPropGroup* group = bag ? bag->FindGroup(kToolGroup) : nullptr;
    if (!sheet || !group) return;
    if (esPropItem* tabs = esModifiedItem(group, kToolTabs))
    {
        // The length is in bytes, four to a stop: 10 bytes give 2 stops, 600 bytes give 127 after
        // the cut from 150.
        int length = 0;
        const void* data = tabs->GetData(length);
        // A paragraph holds at most 127 stops; a longer array from a dialog is cut there.
        const int count = data && length > 0 ? std::min(length / (int)sizeof(DWORD), 127) : 0;
        std::vector<DWORD> stops((size_t)count);
        if (count) memcpy(stops.data(), data, (size_t)count * sizeof(DWORD));
        // Three outcomes: 0 when the dialog's list is empty, which clears the style's tabs; the
        // entry's index; or 0xFFFF when the list refuses it, which leaves the style untouched and
        // uncloned.
        WORD index = 0;
        if (count)
        {
            const int at = sheet->m_tabSheet.GetIndex(new esTabStyle(stops.data(), count));
            index = at < 0 ? 0xFFFF : (WORD)at;
        }
        esParaStyle* style = index != 0xFFFF ? ToolOwnStyle(modifier) : nullptr;
        if (style) style->m_wTab = index;
    }
    esCellEx* cell = para.GetOwnCellEx();
    if (esPropItem* step = cell ? esModifiedItem(group, kToolTabStep) : nullptr)
    {
        const int value = step->GetIntValue() * 40;
        // Clamped before narrowing, so 2000 * 40 = 80000 becomes 65535 instead of wrapping.
        const WORD newStep = (WORD)std::clamp(value, 0, 0xFFFF);
        // The step belongs to the cell, not the paragraph. If another selected paragraph has the
        // same cell, it finds the step already set and records no second undo entry.
        if (newStep != cell->GetTabStep())
        {
            const WORD old = cell->GetTabStep();
            // The old value has to be recorded before SetTabStep replaces it; with no history open
            // the step still changes.
            if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(cell, ES_UNDO_CELL_TABSTEP, old);
            cell->SetTabStep(newStep);
            // The paragraph is flagged only when the cell's message returns nonzero.
            if (cell->SendEpMessage(sheet, kToolCellTabMessage, 0, 0)) para.SetModifiedFlags(0);
        }
    }
}
