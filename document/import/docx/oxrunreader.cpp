// The run reader of the .docx import: a w:r's properties, text, tabs, breaks, symbols and
// fields appended to a text.
#include "base/zxml.h"
#include "document/core/eptext.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxfields.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/import/omml/oxeqreader.h"
#include "document/para/espara.h"
#include "document/text/eseqline.h"
#include "document/text/estextline.h"
#include <string_view>

// Turns one run into text on its target, folding mathematical letters stored as surrogate pairs
// into single plain characters. ReadRun seeds a run style from the character style and hands the
// child elements to RunChild, which changes that style, appends to the target or calls the field,
// equation and object readers. The RunState carries style and target from child to child, so order
// counts: text takes the properties read before it. Page and column breaks are not appended but
// returned to the caller.
WCHAR oxFoldSurrogatePair(WCHAR high, WCHAR low)
{
    // Mathematical letters and digits share this high surrogate, so the low one picks the
    // character. A result of 0 tells the caller to keep the pair.
    if (high != 0xD835) return 0;
    if (low >= 0xDC00 && low <= 0xDEA3)
    {
        // A style has 52 letters in a row, capitals first, and the remainder drops the style:
        // 0xDC1A gives 26 and 'a', 0xDC34 gives 0 and 'A' again.
        const int n = (low - 0xDC00) % 52;
        return (WCHAR)(n < 26 ? 'A' + n : 'a' + n - 26);
    }
    if (low >= 0xDEA8 && low <= 0xDFC8)
    {
        // Greek styles repeat every 58 places: 0xDEA8 gives 0 and capital alpha, 0xDEC2 gives 26
        // and small alpha.
        const int n = (low - 0xDEA8) % 58;
        return (WCHAR)(n <= 25 ? 0x0391 + n : 0x03B1 + n - 26);
    }
    if (low == 0xDFCA) return 'F';
    if (low == 0xDFCB) return 'f';
    // 0xDFCE plus 50 is 0xE000, whose low byte 0 gives '0'; 0xDFD8 gives 10 and so '0' of the next
    // style.
    if (low >= 0xDFCC && low <= 0xDFFF) return (WCHAR)('0' + ((low + 50) & 0xFF) % 10);
    return 0;
}

namespace
{
bool RunIsPair(const WCHAR* text, int i, int count)
{
    return i + 1 < count && text[i] >= 0xD800 && text[i] <= 0xDFFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
}
} // namespace

// Returns false without touching out when there is no pair, so ordinary text needs no copy. True
// means out holds the whole text, even if no pair could be folded. An x followed by 0xD835 0xDC00
// becomes "xA".
bool oxFoldSurrogates(const WCHAR* text, int count, std::u16string& out)
{
    int first = -1;
    for (int i = 0; i < count && first < 0; i++)
        if (RunIsPair(text, i, count)) first = i;
    if (first < 0) return false;
    out.assign(text, (size_t)first);
    for (int i = first; i < count; i++)
    {
        if (RunIsPair(text, i, count))
        {
            const WCHAR folded = oxFoldSurrogatePair(text[i], text[i + 1]);
            if (folded)
            {
                out.push_back(folded);
                // Skips the low half of the pair; the loop's own step skips the high half.
                i++;
                continue;
            }
            out.push_back(text[i]);
            out.push_back(text[++i]);
            continue;
        }
        out.push_back(text[i]);
    }
    return true;
}

namespace
{
// What one run's children see.
struct RunState
{
    oxRunStyle& style;
    oxContext* context;
    esText* target;
    esPara* para; // the target when it is a paragraph
    oxFields* fields;
    oxReader* reader;
    int breaks = 0;
};

void RunText(RunState& run, const zXmlElement* t)
{
    t->EnumText([&](const zXmlText* node) {
        const WCHAR* chars = node->GetText().c_str();
        const int count = (int)node->GetText().length();
        std::u16string folded;
        if (oxFoldSurrogates(chars, count, folded))
            run.style.AppendText(run.target, folded.data(), (int)folded.size(), run.context);
        else
            run.style.AppendText(run.target, chars, count, run.context);
    });
}

void RunBreak(RunState& run, const zXmlElement* br)
{
    if (!run.para)
    {
        if (esTextLine* line = dynamic_cast<esTextLine*>(run.target)) line->Reproduce();
        return;
    }
    const zXmlAttribute* type = br->FindAttribute(u"w:type");
    const std::u16string_view value = oxValue(type);
    // Page and column breaks leave through ReadRun's result, and a later one in the run replaces
    // an earlier one. Other types become a line break in the text.
    if (value == u"column")
        run.breaks = 8192;
    else if (value == u"page")
        run.breaks = 4096;
    else
        run.target->AppendLineBreak();
}

void RunSymbol(RunState& run, const zXmlElement* sym)
{
    const zXmlAttribute* code = sym->FindAttribute(u"w:char");
    const unsigned int c = code ? code->toSymbol() : 0;
    // Drops a missing code, which counts as 0, along with control characters and the space.
    if (c <= 32) return;
    const zXmlAttribute* face = sym->FindAttribute(u"w:font");
    const WORD font = run.style.GetSymbolFontIndex((WCHAR)c, face ? face->toString() : nullptr, run.context);
    // An open field takes the code unmapped and keeps it out of the text. Otherwise epGetMathChar
    // maps it, and a 0 from there appends nothing.
    if (run.fields && run.fields->AppendToOpenField((WCHAR)c, font)) return;
    const WCHAR mapped = epGetMathChar((WCHAR)c, 0);
    if (mapped) run.target->AppendChar(mapped, font);
}

// 0 stops the run.
int RunChild(RunState& run, const zXmlElement* e)
{
    const std::u16string_view name = oxName(e);
    if (name == u"w:rPr")
        run.style.Read(e, run.context);
    else if (name == u"w:t")
        RunText(run, e);
    else if (name == u"w:tab")
        run.target->AppendTab(0, nullptr);
    else if (name == u"w:br" || name == u"w:hps")
        RunBreak(run, e);
    else if (name == u"w:cr")
    {
        if (esTextLine* line = dynamic_cast<esTextLine*>(run.target)) line->Reproduce();
    }
    else if (name == u"w:sym" || name == u"w:control")
        RunSymbol(run, e);
    else if (name == u"w:fldChar")
    {
        if (!run.fields) return 1;
        esStyleSheet* sheet = run.context->GetStyleSheet();
        // The callback refers to locals of this call, so it must not be kept after ReadFieldChar
        // returns.
        run.fields->ReadFieldChar(e, [&](esEQLine* line, esEQLine* enclosing) {
            oxEvaluateFieldCode(line, enclosing, run.target, &run.style, sheet, oxParseFieldCode);
        });
    }
    else if (name == u"w:instrText")
    {
        if (run.fields) run.fields->ReadInstrText(&run.style, e, run.context);
    }
    else if (name == u"m:oMath")
    {
        oxEqReader reader(run.target);
        // A result of 0 stops the run, and ReadRun then returns -1.
        return reader.ReadMath(e, run.context);
    }
    else if (name == u"w:object")
        return run.reader->ReadObject(run.target, &run.style, e, run.context);
    else if (name == u"w:drawing")
    {
        // Outside a paragraph a drawing is not read.
        if (run.para) return run.reader->ReadDrawing(run.target, &run.style, e, run.context);
    }
    else if (name == u"w:pict")
        return run.reader->ReadPicture(run.target, &run.style, e, run.context);
    else if (name == u"mc:AlternateContent")
        return run.reader->ReadAlternateContent(run.target, &run.style, e, run.context);
    return 1;
}
} // namespace

// Returns -1 for a missing argument or a stopped run, else 0, 4096 for a page break or 8192 for a
// column break. Callers must test for -1 before using the result as a break. Text appended before
// a stop stays in the target.
int oxReader::ReadRun(esText* target, oxFields* fields, const WCHAR* styleId, const zXmlElement* r,
                      oxContext* context)
{
    if (!target || !r || !context) return -1;
    oxRunStyle style(GetMode(), this);
    // Copied before the children are read, so the run's own w:rPr lies over the character style
    // and changes this local copy alone.
    style.CopyFrom(context->FindCharStyle(styleId));
    esPara* para = dynamic_cast<esPara*>(target);
    if (!para) style.LimitFontFlags();
    RunState run{style, context, target, para, fields, this};
    if (!r->EachElement([&](const zXmlElement* e) { return RunChild(run, e); })) return -1;
    return run.breaks;
}
