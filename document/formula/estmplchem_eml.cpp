// The chemistry template's EML form: one tag a kind, the boxes in order, and the kind's
// parameters spelled out from its kind word and cell words.
#include <cstdio>
#include <string>

#include "document/formula/estemplates.h"
#include "document/import/ndnode.h"

namespace estmplchem_eml
{
// Writes a template out as one tag node whose parameters restate the bit fields of its kind word
// and cells. MakeEml picks the tag from the top bits of the kind, and the helpers turn single
// fields into short codes that Wide widens for AddPrm, character by character, which suits their
// plain ASCII text. A helper's empty string means that there is nothing to write, and MakeEml then
// leaves the parameter out or, for an arrow, may put a plus sign.
std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// The letter pair of an arrow's two species, "-" or ":" between them; empty for the pairs
// without a code.
std::string ArrowCode(int first, int second, bool colon)
{
    // Equal species have no code, nor do 2 and 3 together. First 1 and second 0 without the colon
    // give "b-a".
    if (first == second || (first >= 2 && second >= 2)) return {};
    std::string s{(char)('a' + first), colon ? ':' : '-', (char)('a' + second)};
    return s;
}

std::string FrameParam(WORD bits)
{
    // Bits 4-5 pick the shape and bits 8-9 the line: 0x0120 gives "(rr,dt)". Shapes 0 and 1 read
    // alike, so a word with line bits alone still gets "(rc,".
    if (!(bits & 0x330)) return {};
    static const char* const shapes[] = {"(rc,", "(rc,", "(rr,", "(el,"};
    static const char* const lines[] = {"sd)", "dt)", "dd)", "ds)"};
    return std::string(shapes[(bits >> 4) & 3]) + lines[(bits >> 8) & 3];
}

std::string LinkParam(WORD cell)
{
    if (!(cell & 0xF001)) return {};
    std::string s;
    const int link = cell >> 12;
    if (link)
    {
        // The top nibble less 1 holds the form in its low two bits, and values above 3 add the
        // "ds" mark. Cell 0x6001 has v 5, so form 1, and gives "(rt, ds, tb)".
        static const char* const forms[] = {"(no", "(rt", "(lt", "(bt"};
        const int v = link - 1;
        s = forms[v & 3];
        if (v > 3) s += ", ds";
    }
    if (cell & 1) s += s.empty() ? "(tb" : ", tb";
    return s.empty() ? s : s + ")";
}
} // namespace estmplchem_eml

ndNode* esTmplChem::MakeEml(ndBuff* buff, DWORD flags)
{
    const WORD kind = m_wStyle;
    const WORD top = kind & 0xF000;
    ndSheet* sheet = buff ? buff->GetSheet() : nullptr;
    char part[32];
    if (kind < 0x1000 || top == 0x5000)
    {
        ndNode* node = MakeEmlNode(buff, kind < 0x1000 ? u"\\ccs" : u"\\ces", flags, 0);
        if (!node) return nullptr;
        std::string crs;
        for (WORD cell : m_cells)
        {
            if (kind < 0x1000)
            {
                // The same test as IsAtomCell: row and column both even. Such a cell writes 0 for
                // its low byte, so 0x2441 gives "(2,4,0)" but 0x2341 gives "(2,3,65)".
                const bool atom = ((cell >> 12) & 1) == 0 && ((cell >> 8) & 1) == 0;
                std::snprintf(part, sizeof part, "(%d,%d,%d)", cell >> 12, (cell >> 8) & 0x0F, atom ? 0 : cell & 0xFF);
            }
            else
                std::snprintf(part, sizeof part, (cell & 0x8000) ? "(%d,%d,%02X,+)" : "(%d,%d,%02X)", (cell >> 12) & 7,
                              (cell >> 8) & 0x0F, cell & 0xFF);
            crs += part;
        }
        if (!crs.empty()) node->AddPrm(sheet, u"crs", estmplchem_eml::Wide(crs).c_str(), 0);
        node->AddPrm(sheet, u"cbl", kind < 0x1000 ? kind & 0x0F : (kind >> 8) & 0x0F, 0);
        return node;
    }
    if (top == 0x2000)
    {
        // Without cells this is 0xF000, which adds no suffix and no horz parameter.
        const int glyph = (m_cells.empty() ? 0 : m_cells[0] & 0x0FFF) + 0xF000;
        std::u16string tag = u"\\ph";
        if (glyph == 61554 || glyph == 61559) tag += u"k1";
        if (glyph == 61555 || glyph == 61560) tag += u"k2";
        if (glyph == 61556 || glyph == 61561) tag += u"m";
        ndNode* node = MakeEmlNode(buff, tag.c_str(), flags, 0);
        if (!node) return nullptr;
        // The same border as the layout's kLastUpright: glyphs above it are the lying rings.
        if (glyph > 61556) node->AddPrm(sheet, u"horz", u"true", 0);
        node->AddPrm(sheet, u"cbl", m_cells.empty() ? 0 : m_cells[0] >> 12, 0);
        std::u16string ring;
        // A box outranks a bare stub: kind 0x2043 has stubs at 0 and 1 and a box at 0, and gives
        // "+-....".
        for (int i = 0; i < 6; i++) ring += (kind >> (6 + i)) & 1 ? u'+' : ((kind >> i) & 1 ? u'-' : u'.');
        node->AddPrm(sheet, u"ring", ring.c_str(), 0);
        return node;
    }
    if (top == 0x3000)
    {
        ndNode* node = MakeEmlNode(buff, u"\\cet", flags, 0);
        if (!node) return nullptr;
        // Two bits a species, the first one in the higher pair; bit 3 of the kind puts "+" where
        // the pair has no code. Kind 0x3410 gives "a-b/b-a".
        auto arrow = [kind](int shift, bool colon) {
            std::string code = estmplchem_eml::ArrowCode((kind >> (shift + 2)) & 3, (kind >> shift) & 3, colon);
            if (code.empty() && (kind & 8)) code.push_back('+');
            return code;
        };
        const std::string fmt = arrow(4, kind & 1) + ((kind & 4) ? "." : "/") + arrow(8, kind & 2);
        node->AddPrm(sheet, u"*fmt", estmplchem_eml::Wide(fmt).c_str(), 0);
        return node;
    }
    if (top == 0x4000) return MakeEmlNode(buff, u"\\cas", flags, 0);
    if (top != 0x6000) return nullptr;
    ndNode* node = MakeEmlNode(buff, u"\\map", flags, 0);
    if (!node) return nullptr;
    const WCHAR* const frames[] = {u"c1", u"c2", u"c3"};
    const WCHAR* const links[] = {u"l1", u"l2"};
    for (size_t i = 0; i < 3; i++)
    {
        // The first frame comes from the kind word and the next two from cells 0 and 1, so i may
        // equal the number of cells: one cell still allows c1 and c2.
        if (i > m_cells.size()) break;
        const std::string frame = estmplchem_eml::FrameParam(i == 0 ? kind : m_cells[i - 1]);
        if (!frame.empty()) node->AddPrm(sheet, frames[i], estmplchem_eml::Wide(frame).c_str(), 0);
    }
    for (size_t i = 0; i < 2 && i < m_cells.size(); i++)
    {
        const std::string link = estmplchem_eml::LinkParam(m_cells[i]);
        if (!link.empty()) node->AddPrm(sheet, links[i], estmplchem_eml::Wide(link).c_str(), 0);
    }
    return node;
}
