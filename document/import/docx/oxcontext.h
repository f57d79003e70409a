#pragma once
// The reading context of one .docx import. It is itself a reader object: the root of every
// chain of parents (mode 0, no parent), which oxBase::GetFont asks when a reader has no parent.
// It carries the document's style sheet, the fonts of the font table and theme, and the styles
// of the style part; the package reader fills them as it reads the parts.
#include "document/import/docx/oxbase.h"
#include <memory>
#include <string>
#include <unordered_map>

class esStyleSheet;
class oxFont;
class oxThemeFont;
class oxRunStyle;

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

    // The default run properties answer; when they name no face for the slot, the request gets
    // their font's East Asian or western face. 1 with defaults, else 0.
    BOOL QueryFont(oxFontRequest* request) override;

    esStyleSheet* GetStyleSheet() const { return m_pSheet; }

    // The colour of the element's w:val; def when it has none.
    DWORD ReadColor(const zXmlElement* element, DWORD def) const;

    // Fonts of the font table by name, theme fonts by their theme value ("minorHAnsi"); null
    // for a name nobody added. The context owns what is added; the first entry of a name stays.
    oxFont* FindFont(const WCHAR* name) const;
    oxThemeFont* FindThemeFont(const WCHAR* value) const;
    void AddFont(std::unique_ptr<oxFont> font);
    void AddThemeFont(const WCHAR* value, std::unique_ptr<oxThemeFont> font);

    // Character styles by id; the first definition of an id stays. Null for an unknown id.
    oxRunStyle* FindCharStyle(const WCHAR* id) const;
    void AddCharStyle(const WCHAR* id, std::unique_ptr<oxRunStyle> style);
    // The font index of the document's default run properties; 0 without them.
    WORD GetDefaultFontIndex();
    // The default run properties (w:rPrDefault): they answer font queries no run chain answers.
    oxRunStyle* GetDefaultRun() const { return m_pDefaultRun.get(); }
    void SetDefaultRun(std::unique_ptr<oxRunStyle> run);

private:
    esStyleSheet* m_pSheet;
    std::unordered_map<std::u16string, std::unique_ptr<oxFont>> m_fonts;
    std::unordered_map<std::u16string, std::unique_ptr<oxThemeFont>> m_themeFonts;
    std::unordered_map<std::u16string, std::unique_ptr<oxRunStyle>> m_charStyles;
    std::unique_ptr<oxRunStyle> m_pDefaultRun;
};
