// Numbering definitions of the .docx import.
#include "document/import/docx/oxnumbering.h"
#include "base/zxml.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/style/esbultstyle.h"
#include <algorithm>
#include <string_view>

const WCHAR oxLVL::classid_oxLVL[] = u"oxLVL";

ZOBJECT_IDENTITY(oxLVL, oxBase)

namespace
{
int IntAttribute(const zXmlElement* e, const WCHAR* name, int def)
{
    const zXmlAttribute* a = e->FindAttribute(name);
    return a ? a->toInt(def) : def;
}

// The code of a w:numFmt value; -1 for "bullet", which keeps the code.
int NumberFormat(std::u16string_view v)
{
    static const struct
    {
        const char16_t* name;
        int code;
    } kFormats[] = {
        {u"decimal", 0},
        {u"decimalHalfWidth", 0},
        {u"decimalZero", 0},
        {u"decimalFullWidth", 1},
        {u"lowerLetter", 2},
        {u"upperLetter", 3},
        {u"chineseCounting", 4},
        {u"chineseCountingThousand", 4},
        {u"japaneseCounting", 4},
        {u"japaneseDigitalTenThousand", 4},
        {u"koreanCounting", 4},
        {u"taiwaneseCounting", 4},
        {u"taiwaneseCountingThousand", 4},
        {u"chineseLegalSimplified", 5},
        {u"upperRoman", 8},
        {u"lowerRoman", 9},
        {u"decimalEnclosedFullstop", 13},
        {u"decimalEnclosedParen", 14},
        {u"decimalEnclosedCircle", 15},
        {u"decimalEnclosedCircleChinese", 16},
        {u"none", 127},
        {u"bullet", -1},
    };
    for (const auto& f : kFormats)
        if (v == f.name) return f.code;
    return 0;
}

// Longer level texts are cut: no real level text comes near.
const size_t MaxLevelText = 255;
} // namespace

// ---------------------------------------------------------------- oxLVL

oxLVL::oxLVL(int mode, oxBase* parent, int index) : oxBase(mode, parent), levelIndex(index), bullet(new esBultStyle(u' '))
{
}

oxLVL::~oxLVL()
{
    delete bullet;
}

int oxLVL::Read(const zXmlElement* lvl, oxContext* context)
{
    bool bulletLevel = false;
    for (const zXmlNode* n = lvl ? lvl->FirstChild() : nullptr; n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e) continue;
        std::u16string_view name = oxName(e);
        const zXmlAttribute* val = e->FindAttribute(u"w:val");
        if (name == u"w:start")
            startValue = std::clamp(val ? val->toInt(0) : 0, 0, 32767);
        else if (name == u"w:numFmt")
        {
            int code = NumberFormat(oxView(val ? val->toString() : nullptr));
            if (code < 0)
                bulletLevel = true;
            else
                bullet->m_wCode = (WCHAR)code;
        }
        else if (name == u"w:lvlText")
        {
            if (!val) continue;
            std::u16string_view text = oxView(val->toString());
            if (text.size() > MaxLevelText) text = text.substr(0, MaxLevelText);
            if (bulletLevel && text.size() == 1)
            {
                if (text[0] > 0x20) bullet->m_wCode = text[0];
                continue;
            }
            int firstPlaceholder = -1;
            int lastPlaceholder = -1;
            for (size_t i = 0; i + 1 < text.size(); ++i)
            {
                if (text[i] != u'%') continue;
                if (text[i + 1] >= u'0' && text[i + 1] <= u'9')
                {
                    // Only the first placeholder gives the prefix, when text stands before it.
                    if (firstPlaceholder < 0)
                    {
                        firstPlaceholder = (int)i;
                        if (i > 0) bullet->m_strPrefix = zwstr(text.data(), (int)i);
                    }
                    lastPlaceholder = (int)i;
                }
                ++i;
            }
            if (lastPlaceholder < 0)
                bullet->m_strPrefix = zwstr(text.data(), (int)text.size());
            else if ((size_t)lastPlaceholder + 2 < text.size())
                bullet->m_strSuffix =
                    zwstr(text.data() + lastPlaceholder + 2, (int)(text.size() - lastPlaceholder - 2));
        }
        else if (name == u"w:lvlJc")
        {
            std::u16string_view v = oxView(val ? val->toString() : nullptr);
            if (v == u"start" || v == u"left")
                bullet->SetAlign(0);
            else if (v == u"end" || v == u"right")
                bullet->SetAlign(2);
            else if (v == u"center")
                bullet->SetAlign(1);
        }
        else if (name == u"w:pPr")
            ReadParagraphProperties(e, context);
        else if (name == u"w:rPr")
            ReadRunProperties(e, context);
    }
    return 1;
}

void oxLVL::ReadParagraphProperties(const zXmlElement* pPr, oxContext*)
{
    for (const zXmlNode* n = pPr->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (e && oxName(e) == u"w:ind") indent.Read(e);
    }
}

void oxLVL::ReadRunProperties(const zXmlElement* rPr, oxContext* context)
{
    for (const zXmlNode* n = rPr->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e || oxName(e) != u"w:rFonts") continue;
        oxRunStyle run(m_nMode, this);
        run.LimitFontFlags();
        if (run.Read(rPr, context)) bullet->m_wFont = run.GetFontIndex(context);
    }
}

esBultStyle* oxLVL::GetBulletStyle(oxContext*)
{
    if (!bullet) return nullptr;
    esBultStyle* clone = bullet->Clone();
    if (startValue != 0 && clone->IsNumber())
    {
        clone->m_wStart = (WORD)startValue;
        startValue = 0;
    }
    return clone;
}

// ---------------------------------------------------------------- oxAbstractNumbring

oxAbstractNumbring::oxAbstractNumbring(int id) : abstractId(id) {}

oxAbstractNumbring::~oxAbstractNumbring() {}

oxLVL* oxAbstractNumbring::GetLevel(int index) const
{
    if (index < 0)
    {
        auto it = levelMap.find(0);
        if (it != levelMap.end()) return it->second;
        return levels.empty() ? nullptr : levels.front().get();
    }
    auto it = levelMap.find(index);
    return it == levelMap.end() ? nullptr : it->second;
}

oxLVL* oxAbstractNumbring::AddLevel(int index)
{
    if (levelMap.count(index)) return nullptr;
    levels.push_back(std::make_unique<oxLVL>(0, nullptr, index));
    oxLVL* level = levels.back().get();
    levelMap.emplace(index, level);
    return level;
}

// ---------------------------------------------------------------- the context's part

int oxContext::ReadNumbering(const zXmlElement* root)
{
    if (!root || oxName(root) != u"w:numbering") return 1;
    for (const zXmlNode* n = root->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e) continue;
        std::u16string_view name = oxName(e);
        if (name == u"w:abstractNum")
            ReadAbstractNum(e);
        else if (name == u"w:num")
        {
            int numId = IntAttribute(e, u"w:numId", -1);
            if (!e->FindAttribute(u"w:numId") || numId == 0) continue;
            for (const zXmlNode* c = e->FirstChild(); c; c = c->NextSibling())
            {
                const zXmlElement* child = oxElement(c);
                if (!child || oxName(child) != u"w:abstractNumId") continue;
                int id = IntAttribute(child, u"w:val", -1);
                if (id < 0) continue;
                auto it = m_abstractMap.find(id);
                if (it != m_abstractMap.end()) m_numMap.try_emplace(numId, it->second);
            }
        }
    }
    return 1;
}

int oxContext::ReadAbstractNum(const zXmlElement* abstractNum)
{
    int id = IntAttribute(abstractNum, u"w:abstractNumId", -1);
    if (id < 0) return 0;
    m_abstractNums.push_back(std::make_unique<oxAbstractNumbring>(id));
    oxAbstractNumbring* numbering = m_abstractNums.back().get();
    m_abstractMap.try_emplace(id, numbering);
    for (const zXmlNode* n = abstractNum->FirstChild(); n; n = n->NextSibling())
    {
        const zXmlElement* e = oxElement(n);
        if (!e) continue;
        std::u16string_view name = oxName(e);
        if (name == u"w:lvl")
        {
            // Levels beyond the nine a definition holds are taken as the last one.
            int index = IntAttribute(e, u"w:ilvl", -1);
            if (index < 0) continue;
            if (oxLVL* level = numbering->AddLevel(std::min(index, 8))) level->Read(e, this);
        }
        else if (name == u"w:multiLevelType")
        {
            if (e->CheckAttribute(u"w:val", u"multilevel", u"singleLevel"))
                numbering->flags |= oxAbstractNumbring::FlagMultiLevel;
        }
    }
    return 1;
}

oxAbstractNumbring* oxContext::GetNumbering(int numId) const
{
    if (numId <= 0) return nullptr;
    auto it = m_numMap.find(numId);
    return it == m_numMap.end() ? nullptr : it->second;
}
