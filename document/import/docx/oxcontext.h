#pragma once
// The reading context of one .docx import. It is itself a reader object: the root of every
// chain of parents (mode 0, no parent), which oxBase::GetFont asks when a reader has no parent.
// It carries the document's style sheet, the fonts of the font table and theme, and the styles
// of the style part; the package reader fills them as it reads the parts.
#include "base/zstring.h"
#include "document/import/docx/oxbase.h"
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class esStyleSheet;
class oxFont;
class oxThemeFont;
class oxRunStyle;
class oxPrgStyle;
class oxStyles;
class oxAbstractNumbring;

class oxContext : public oxBase
{
public:
    static const WCHAR classid_oxContext[];
    static const WCHAR* ID() { return classid_oxContext; }

    // sheet: the document's style sheet, borrowed; may be null for a context that reads
    // nothing into a document.
    explicit oxContext(esStyleSheet* sheet = nullptr);
    ~oxContext() override;

    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The style part's defaults answer; always 1.
    BOOL QueryFont(oxFontRequest* request) override;

    esStyleSheet* GetStyleSheet() const { return m_pSheet; }

    // The face name of font 0 of the sheet; empty without a sheet or installed fonts.
    zwstr GetDefaultFontName() const;

    // The colour of the element's w:val; def when it has none.
    DWORD ReadColor(const zXmlElement* element, DWORD def) const;

    // Fonts of the font table by name, theme fonts by their theme value ("minorHAnsi"); null
    // for a name nobody added. The context owns what is added; the first entry of a name stays.
    oxFont* FindFont(const WCHAR* name) const;
    oxThemeFont* FindThemeFont(const WCHAR* value) const;
    void AddFont(std::unique_ptr<oxFont> font);
    void AddThemeFont(const WCHAR* value, std::unique_ptr<oxThemeFont> font);

    // The style part, made empty on first use; the context owns it.
    oxStyles* GetStyles();
    // Reads the parsed style part (w:styles); 1.
    int ReadStyles(const zXmlElement* styles);
    // Forwarded to the style part.
    oxPrgStyle* FindParaStyle(const WCHAR* id);
    oxRunStyle* FindCharStyle(const WCHAR* id);
    WORD GetDefaultFontIndex();

    // Reads the parsed numbering part; always 1.
    int ReadNumbering(const zXmlElement* root);
    // One w:abstractNum; 0 when it has no usable w:abstractNumId.
    int ReadAbstractNum(const zXmlElement* abstractNum);
    // The definition a w:numId names; null for 0, a negative or an unmapped id.
    oxAbstractNumbring* GetNumbering(int numId) const;

private:
    esStyleSheet* m_pSheet;
    std::unordered_map<std::u16string, std::unique_ptr<oxFont>> m_fonts;
    std::unordered_map<std::u16string, std::unique_ptr<oxThemeFont>> m_themeFonts;
    std::unique_ptr<oxStyles> m_pStyles;
    std::vector<std::unique_ptr<oxAbstractNumbring>> m_abstractNums;
    std::unordered_map<int, oxAbstractNumbring*> m_abstractMap;
    std::unordered_map<int, oxAbstractNumbring*> m_numMap;
};
