#pragma once
// Paragraph properties of the .docx import: the builder that edits private clones of a
// registered paragraph style and registers the result, and the style part (w:styles) with the
// document defaults, paragraph styles and character styles keyed by their ids.
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxrunstyle.h"
#include <memory>
#include <string>
#include <unordered_map>

class zXmlElement;
class zXmlAttribute;
class esIndentStyle;
class esTabStyle;
class esParaStyle;
class esBultStyle;
class oxContext;

// The raw values of a w:ind; the masks tell which were given (1 left, 2 hanging, 4 first
// line, 8 right).
class oxIndentRecord
{
public:
    // Reads the attributes of a w:ind.
    void Read(const zXmlElement* ind);
    // Writes the record into the indent style; whether the paragraph hangs.
    BOOL Apply(esIndentStyle* style) const;
    // Takes over the values the source gives.
    void Merge(const oxIndentRecord& source);
    BOOL IsEmpty() const { return absoluteMask == 0 && charsMask == 0; }

    WORD absoluteMask = 0;
    WORD charsMask = 0;
    short left = 0;
    short right = 0;
    short first = 0;
    short leftChars = 0;
    short rightChars = 0;
    short firstChars = 0;
};

// The alignment code of a w:jc value: 0 left, 1 justified, 2 centred, 3 right, 4 distributed.
class oxHorzAlign : public oxBase
{
public:
    oxHorzAlign(const zXmlAttribute* attribute, int def);
    int code;
};

class oxPrgStyle : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxPrgStyle);

    oxPrgStyle(int mode, oxBase* parent);
    ~oxPrgStyle() override;
    Z_NO_COPY(oxPrgStyle);

    // Reads the children of a w:pPr; 1.
    int ReadProperties(const zXmlElement* pPr, oxContext* context);
    void ReadRunProperties(const zXmlElement* rPr, oxContext* context);
    // Starts from the base: its registered style, line spacing and run properties.
    void InheritFrom(oxPrgStyle* base, oxContext* context);
    esParaStyle* GetParaStyle(oxContext* context);
    esIndentStyle* GetIndentStyle(oxContext* context);
    void SetHorzAlign(oxContext* context, int code);
    // Registers what is pending; the paragraph style's index.
    WORD Commit(oxContext* context);
    WORD GetRunFontIndex(oxContext* context) { return runStyle.GetFontIndex(context); }
    const WCHAR* GetStyleId() const;

    int lineSpacing = 100;
    zwstr styleId;
    int breaks = 0;
    oxIndentRecord indent;
    int restartNumber = 0;
    oxRunStyle runStyle;
    esTabStyle* pendingTabs = nullptr;
    esParaStyle* pendingPara = nullptr;
    esIndentStyle* pendingIndent = nullptr;
    esBultStyle* pendingBullet = nullptr;
    WORD paraStyleIndex = 0;

private:
    void ReadSpacing(const zXmlElement* e, oxContext* context);
    void ReadTabs(const zXmlElement* e, oxContext* context);
    void ReadNumbering(const zXmlElement* e, oxContext* context);
    void ApplyRestart(oxContext* context);
    void DropPending();
};

// The style part.
class oxStyles : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxStyles);

    // The defaults' run properties start from font 0 of the context's sheet.
    explicit oxStyles(oxContext* context);
    ~oxStyles() override;

    // The font of the paragraph defaults' run properties.
    esFont* GetFont(oxContext* context) override;
    // The default run properties, else their font's East Asian or western face; always 1.
    BOOL QueryFont(oxFontRequest* request) override;

    int Read(const zXmlElement* styles, oxContext* context);
    // The style of that id; the defaults for null or an unknown id.
    oxPrgStyle* FindParaStyle(const WCHAR* id);
    // The character style of that id, else the run properties of the paragraph style of that
    // id, else the defaults' run properties.
    oxRunStyle* FindCharStyle(const WCHAR* id);
    WORD GetDefaultFontIndex(oxContext* context) { return defaultRun.GetFontIndex(context); }
    int GetParaStyleCount() const { return (int)m_paraStyles.size(); }
    int GetCharStyleCount() const { return (int)m_charStyles.size(); }

    // Nature and level from a paragraph style's name.
    static void ApplyName(esParaStyle* style, const WCHAR* name);

    oxPrgStyle defaults;
    oxRunStyle defaultRun;

private:
    void ReadParaStyle(const zXmlElement* style, const WCHAR* id, oxContext* context);
    void ReadCharStyle(const zXmlElement* style, const WCHAR* id, oxContext* context);

    std::unordered_map<std::u16string, std::unique_ptr<oxPrgStyle>> m_paraStyles;
    std::unordered_map<std::u16string, std::unique_ptr<oxRunStyle>> m_charStyles;
};
