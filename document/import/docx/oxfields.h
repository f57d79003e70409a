#pragma once
// The open fields of one paragraph of the .docx import: each field's code is collected into a
// formula line of its own, and a finished code is handed to a handler at the separator or at
// the end. Fields nest; a field still open when the tracker goes is dropped.
#include "base/znocopy.h"
#include "document/import/docx/oxbase.h"
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>

class esEQLine;
class esChrObj;
class esStyleSheet;
class esText;
class oxRunStyle;
class zXmlElement;

class oxFields : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxFields);

    // A .docx is outside input: past this many open fields a further "begin" is ignored, and
    // the "separate" and "end" that belong to it with it.
    static constexpr int MaxOpenFields = 64;

    // The field's line and the enclosing field's line (null for an outermost field).
    using CodeHandler = std::function<void(esEQLine* line, esEQLine* enclosing)>;

    oxFields();
    ~oxFields() override;
    Z_NO_COPY(oxFields);

    BOOL IsFieldOpen() const { return !m_lines.empty(); }
    int GetOpenCount() const { return (int)m_lines.size(); }
    // 0 when no field is open; else the character went to the innermost field's code.
    BOOL AppendToOpenField(WCHAR c, WORD font);
    // A w:fldChar; 1.
    int ReadFieldChar(const zXmlElement* fldChar, const CodeHandler& handler);
    // A w:instrText into the innermost open field, in the formula subset of the run's fonts.
    void ReadInstrText(oxRunStyle* style, const zXmlElement* instrText, oxContext* context);
    // The innermost line; null when none is open.
    esEQLine* GetInnermost() const;

private:
    std::vector<std::unique_ptr<esEQLine>> m_lines;
    // "begin"s ignored past the bound that are still open.
    int m_nIgnored = 0;
};

// What the formula parser of field codes answers: a formula template the caller owns, or null.
using oxFieldParser = std::function<esChrObj*(esEQLine* code, oxRunStyle* style, esStyleSheet* sheet)>;

// The field-code parser of the import: a Word EQ code becomes a formula; any other code answers
// null.
esChrObj* oxParseFieldCode(esEQLine* code, oxRunStyle* style, esStyleSheet* sheet);

// A finished field code: a code of 3 characters or fewer is never parsed; a formula the parser
// makes goes to the end of the enclosing field's line, else of the run's text.
void oxEvaluateFieldCode(esEQLine* line, esEQLine* enclosing, esText* runText, oxRunStyle* style,
                         esStyleSheet* sheet, const oxFieldParser& parser);
