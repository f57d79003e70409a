// The document's three key tables (text editing, a canvas, the project timeline), each key by
// key: the chord a user presses and the command it sends, so that a change to a table shows here
// as the chords it adds, loses or sends elsewhere.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/epdoc.h"
#include "app/view/epdocview.h"

namespace
{
// Reads accelerator tables back from the module's resources and compares them with rows written
// out by hand. Bindings copies a table's entries and ChordName turns each one into text, so a
// table and its rows meet as pairs of chord text and command number. The rows therefore have to
// use ChordName's exact spelling, and the order of rows and entries has no effect on the result.
// The test loads the document's accelerators first, runs the same comparison for each table in
// turn and frees them at the end.
struct KeyRow
{
    // Matched as plain text, so modifier order and key names must be what ChordName builds:
    // "Ctrl+Shift+A" matches, while "Shift+Ctrl+A" would be reported as a lost chord.
    const char* chord;
    // Same 16-bit unsigned type as ACCEL::cmd. Many of the numbers, such as 34542, lie above 32767
    // and would turn negative in a signed 16-bit field.
    WORD command;
};

// The name of a table entry's chord: its modifiers (Ctrl, Alt, Shift, in that order) and its key,
// as a user reads them on a keyboard with the US layout.
std::string ChordName(const ACCEL& a)
{
    // Modifiers are appended in one fixed order, so equal flags give equal text. FVIRTKEY,
    // FCONTROL and FSHIFT with key 'A' give "Ctrl+Shift+A".
    std::string name;
    // Without FVIRTKEY the key field is a character code, which can share its number with another
    // key: 46 is '.' as a character but VK_DELETE as a virtual key. The prefix keeps the two
    // apart, and since no row carries it, such an entry fails the test.
    if (!(a.fVirt & FVIRTKEY)) name += "char:";
    // This flag does not change which keys are pressed, but it becomes part of the name, so an
    // entry that gains it no longer matches its row.
    if (a.fVirt & FNOINVERT) name += "noinvert:";
    if (a.fVirt & FCONTROL) name += "Ctrl+";
    if (a.fVirt & FALT) name += "Alt+";
    if (a.fVirt & FSHIFT) name += "Shift+";
    // Punctuation keys are named by their unshifted sign, with Shift spelled out separately:
    // VK_OEM_PLUS with Ctrl and Shift reads "Ctrl+Shift+=", not "Ctrl++".
    static const std::pair<WORD, const char*> kNamed[] = {
        {VK_BACK, "Backspace"}, {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
        {VK_SPACE, "Space"},    {VK_END, "End"},     {VK_HOME, "Home"},    {VK_LEFT, "Left"},
        {VK_UP, "Up"},          {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_DELETE, "Del"},
        {VK_OEM_1, ";"},        {VK_OEM_PLUS, "="},  {VK_OEM_COMMA, ","},  {VK_OEM_MINUS, "-"},
        {VK_OEM_PERIOD, "."},   {VK_OEM_2, "/"},     {VK_OEM_3, "`"},      {VK_OEM_4, "["},
        {VK_OEM_5, "\\"},       {VK_OEM_6, "]"},     {VK_OEM_7, "'"},
    };
    // The codes in the list are all different, so at most one row can match and the order of the
    // rows is free.
    for (const auto& [key, text] : kNamed)
        if (a.key == key) return name + text;
    // The function key codes are consecutive, so the distance from VK_F1 plus one is the number on
    // the key: VK_F5 is 4 above VK_F1 and gives "F5".
    if (a.key >= VK_F1 && a.key <= VK_F12) return name + "F" + std::to_string(a.key - VK_F1 + 1);
    // Virtual key codes of digits and letters equal their ASCII codes, so the code can be appended
    // as a character.
    if ((a.key >= '0' && a.key <= '9') || (a.key >= 'A' && a.key <= 'Z')) return name + (char)a.key;
    // A key with no name here still gets a distinct text from its code, for example "key45" for
    // VK_INSERT, so it shows up in the failure output and still counts in the duplicate check.
    return name + "key" + std::to_string(a.key);
}

using Binding = std::pair<std::string, WORD>;

// The table's entries as chord and command, in the table's order.
std::vector<Binding> Bindings(UINT id)
{
    HACCEL table = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    // A table that cannot be loaded gives an empty list. The test then reports a size of 0 against
    // the expected count and every row as lost.
    if (!table) return {};
    // With a null buffer the call copies nothing and returns the number of entries. That sizes the
    // vector for the second call, which fills it.
    std::vector<ACCEL> keys((size_t)::CopyAcceleratorTableW(table, nullptr, 0));
    ::CopyAcceleratorTableW(table, keys.data(), (int)keys.size());
    ::DestroyAcceleratorTable(table);
    // The entries are copies by now, so they stay valid after the table handle is destroyed.
    std::vector<Binding> out;
    // Duplicates are kept on purpose: the caller counts the entries and looks for repeated chords
    // before it puts the pairs into sets.
    for (const ACCEL& k : keys)
        out.emplace_back(ChordName(k), k.cmd);
    return out;
}

// Text editing.
const KeyRow kTextRows[] = {
    {"Ctrl+0", 34542},
    {"Alt+0", 34550},
    {"Ctrl+1", 34283},
    {"Alt+1", 34291},
    {"Ctrl+2", 34284},
    {"Alt+2", 34280},
    {"Ctrl+3", 34285},
    {"Alt+3", 34281},
    {"Alt+4", 34292},
    {"Ctrl+5", 34163},
    {"Alt+5", 34293},
    {"Ctrl+6", 34239},
    {"Alt+7", 33938},
    {"Alt+8", 33940},
    {"Ctrl+9", 34541},
    {"Alt+9", 34549},
    {"Ctrl+A", 32900},
    {"Alt+A", 34250},
    {"Ctrl+Shift+A", 5068},
    {"Ctrl+B", 32822},
    {"Alt+B", 34274},
    {"Ctrl+Shift+B", 34923},
    {"Ctrl+C", 57634},
    {"Alt+C", 34161},
    {"Ctrl+Shift+C", 33486},
    {"Ctrl+D", 34773},
    {"Alt+D", 34160},
    {"Ctrl+Shift+D", 33395},
    {"Ctrl+E", 32818},
    {"Alt+E", 33669},
    {"Ctrl+F", 57636},
    {"Alt+F", 34252},
    {"Ctrl+Shift+F", 32821},
    {"Ctrl+H", 57641},
    {"Ctrl+Shift+H", 34924},
    {"Ctrl+I", 32823},
    {"Ctrl+Alt+I", 57609},
    {"Ctrl+Shift+I", 33393},
    {"Ctrl+J", 5420},
    {"Alt+J", 33701},
    {"Ctrl+Shift+J", 32924},
    {"Ctrl+K", 5071},
    {"Ctrl+Shift+K", 32923},
    {"Ctrl+L", 32817},
    {"Alt+L", 33849},
    {"Ctrl+Shift+L", 34928},
    {"Ctrl+M", 415},
    {"Alt+M", 33886},
    {"Ctrl+Shift+M", 34927},
    {"Ctrl+N", 57600},
    {"Alt+N", 33700},
    {"Ctrl+Shift+N", 34926},
    {"Ctrl+O", 57601},
    {"Alt+O", 2089},
    {"Ctrl+Shift+O", 34383},
    {"Ctrl+P", 57607},
    {"Alt+P", 33691},
    {"Ctrl+Alt+P", 34956},
    {"Ctrl+Shift+P", 844},
    {"Alt+Q", 34316},
    {"Ctrl+R", 32819},
    {"Alt+R", 33680},
    {"Ctrl+S", 57603},
    {"Alt+S", 33972},
    {"Ctrl+T", 33250},
    {"Alt+T", 976},
    {"Ctrl+U", 32824},
    {"Alt+U", 33699},
    {"Ctrl+V", 57637},
    {"Alt+V", 32996},
    {"Ctrl+Shift+V", 32995},
    {"Alt+Backspace", 1468},
    {"Ctrl+Shift+Backspace", 33327},
    {"Ctrl+Down", 711},
    {"Alt+Down", 34044},
    {"Ctrl+Shift+Down", 32829},
    {"Shift+Esc", 32905},
    {"Ctrl+F1", 1842},
    {"F10", 1851},
    {"Ctrl+F10", 1853},
    {"F11", 1852},
    {"F12", 2168},
    {"Ctrl+F2", 1843},
    {"F3", 34933},
    {"Ctrl+F3", 1844},
    {"Ctrl+F4", 1841},
    {"Ctrl+F5", 1840},
    {"F6", 34722},
    {"Ctrl+F6", 1848},
    {"F7", 34723},
    {"Ctrl+F7", 1846},
    {"F8", 34724},
    {"Ctrl+F8", 1847},
    {"F9", 1850},
    {"Ctrl+F9", 1845},
    {"Ctrl+Shift+F9", 712},
    {"Ctrl+Left", 33267},
    {"Alt+Left", 33835},
    {"Alt+;", 33991},
    {"Ctrl+/", 34898},
    {"Alt+/", 33941},
    {"Ctrl+`", 34282},
    {"Ctrl+[", 34543},
    {"Alt+[", 34545},
    {"Ctrl+Shift+[", 5499},
    {"Ctrl+\\", 34551},
    {"Alt+\\", 34552},
    {"Ctrl+]", 34544},
    {"Alt+]", 34546},
    {"Ctrl+Shift+]", 5498},
    {"Ctrl+'", 34286},
    {"Alt+'", 33990},
    {"Ctrl+,", 34547},
    {"Alt+,", 34553},
    {"Ctrl+Shift+,", 5497},
    {"Ctrl+-", 33683},
    {"Alt+-", 33686},
    {"Ctrl+Shift+-", 34299},
    {"Ctrl+.", 34548},
    {"Alt+.", 34554},
    {"Ctrl+Shift+.", 5496},
    {"Ctrl+=", 33833},
    {"Alt+=", 33973},
    {"Ctrl+Shift+=", 34298},
    {"Ctrl+Enter", 421},
    {"Alt+Enter", 33689},
    {"Ctrl+Alt+Enter", 33329},
    {"Ctrl+Shift+Enter", 33326},
    {"Ctrl+Right", 33268},
    {"Alt+Right", 33834},
    {"Ctrl+Shift+Right", 34509},
    {"Shift+Space", 34740},
    {"Ctrl+Tab", 34511},
    {"Ctrl+Shift+Tab", 34510},
    {"Ctrl+Up", 710},
    {"Alt+Up", 34043},
    {"Ctrl+Shift+Up", 32815},
    {"Alt+W", 34251},
    {"Ctrl+X", 57635},
    {"Alt+X", 34273},
    {"Alt+Y", 33681},
    {"Alt+Z", 34275},
};

// A canvas being edited.
const KeyRow kCanvasRows[] = {
    {"0", 1519},
    {"Shift+0", 1548},
    {"1", 1502},
    {"Ctrl+1", 1567},
    {"2", 1503},
    {"Ctrl+2", 1570},
    {"3", 1514},
    {"Ctrl+3", 1569},
    {"Shift+3", 1532},
    {"4", 1511},
    {"Ctrl+4", 1572},
    {"Shift+4", 1531},
    {"5", 1513},
    {"Ctrl+5", 1571},
    {"Shift+5", 1538},
    {"6", 1515},
    {"7", 1504},
    {"Shift+7", 1539},
    {"8", 1506},
    {"Shift+8", 1542},
    {"9", 1507},
    {"Shift+9", 1544},
    {"A", 34445},
    {"Ctrl+A", 32900},
    {"Shift+A", 33311},
    {"B", 33122},
    {"Shift+B", 34336},
    {"Ctrl+Shift+B", 33130},
    {"C", 34446},
    {"Ctrl+C", 57634},
    {"Alt+C", 1652},
    {"D", 34448},
    {"Ctrl+D", 33315},
    {"E", 5308},
    {"Ctrl+E", 32818},
    {"Alt+E", 33389},
    {"F", 34381},
    {"Shift+F", 33119},
    {"G", 32874},
    {"Ctrl+G", 32875},
    {"Shift+G", 33402},
    {"Ctrl+Shift+G", 571},
    {"H", 33125},
    {"Ctrl+H", 34733},
    {"Shift+H", 33139},
    {"Ctrl+Shift+H", 33129},
    {"I", 32792},
    {"Ctrl+I", 34728},
    {"Ctrl+Alt+I", 57609},
    {"Shift+I", 33127},
    {"Ctrl+Shift+I", 33394},
    {"J", 521},
    {"Ctrl+Shift+J", 32923},
    {"K", 33372},
    {"Ctrl+Shift+K", 32924},
    {"L", 33120},
    {"Ctrl+L", 32817},
    {"Shift+L", 34333},
    {"M", 33320},
    {"Ctrl+M", 1138},
    {"N", 34447},
    {"Ctrl+N", 57600},
    {"O", 545},
    {"Ctrl+O", 57601},
    {"Alt+O", 2089},
    {"Shift+O", 33126},
    {"P", 33313},
    {"Ctrl+Alt+P", 34792},
    {"Q", 34676},
    {"Shift+Q", 611},
    {"R", 33123},
    {"Ctrl+R", 32819},
    {"Alt+R", 33137},
    {"Shift+R", 34334},
    {"S", 33383},
    {"Ctrl+S", 57603},
    {"T", 33121},
    {"Shift+T", 34335},
    {"U", 546},
    {"Ctrl+U", 33314},
    {"V", 33124},
    {"Ctrl+V", 57637},
    {"Alt+V", 32996},
    {"Shift+V", 33140},
    {"Ctrl+Shift+V", 32995},
    {"Del", 32886},
    {"Ctrl+Shift+Down", 2004},
    {"End", 629},
    {"Shift+Esc", 32905},
    {"F12", 34463},
    {"F3", 33449},
    {"F9", 1129},
    {"Home", 626},
    {"Ctrl+Shift+Left", 2001},
    {"/", 34450},
    {"`", 1501},
    {"\\", 2005},
    {",", 33136},
    {"-", 1512},
    {".", 33134},
    {"=", 1508},
    {"Enter", 33135},
    {"Ctrl+Shift+Right", 2002},
    {"Ctrl+Shift+Up", 2003},
    {"W", 34687},
    {"Shift+W", 33435},
    {"Ctrl+Shift+W", 33128},
    {"X", 33431},
    {"Ctrl+X", 57635},
    {"Alt+X", 1651},
    {"Shift+X", 940},
    {"Y", 33051},
    {"Z", 34449},
    {"F8", 33317},
};

// The project timeline.
const KeyRow kTimelineRows[] = {
    {"Backspace", 34811}, {"F", 34813},         {"Del", 34812},
    {"Q", 34824},         {"E", 34825},         {"P", 34809},
    {"U", 34810},         {"B", 33122},         {"Ctrl+Shift+B", 33130},
    {"Shift+B", 34336},   {"Shift+L", 34333},   {"Shift+R", 34334},
    {"Shift+T", 34335},   {"H", 33125},         {"Ctrl+Shift+W", 33128},
    {"Shift+O", 33126},   {"L", 33120},         {"R", 33123},
    {"T", 33121},         {"V", 33124},         {"Ctrl+Shift+H", 33129},
    {"Shift+I", 33127},   {"Z", 34449},         {"/", 34450},
    {"A", 34445},         {"N", 34447},         {"C", 34446},
    {"D", 34448},         {"Shift+Esc", 32905}, {"F7", 34856},
    {"F6", 34855},        {"F5", 34854},        {"F8", 34858},
    {"F9", 34857},        {"Ctrl+N", 57600},    {"Ctrl+O", 57601},
    {"Shift+H", 33139},   {"Enter", 33135},     {",", 33136},
    {".", 33134},         {"Alt+R", 33137},     {"Ctrl+M", 1138},
    {"Shift+V", 33140},   {"Esc", 34842},
};
} // namespace

// Each table holds exactly these chords, each chord once (so the order of the entries cannot
// decide which command a chord sends), and each chord sends its command.
TEST(DocumentKeyTables, EveryChordOfEachTableSendsTheCommandItAlwaysSent)
{
    // Paired with FreeAccelerators at the end of the test. The checks in between are EXPECTs,
    // which do not leave the function on failure, so the release is still reached. An ASSERT here
    // would skip it.
    epDoc::LoadAccelerators();
    const struct
    {
        const char* table;
        UINT id;
        const KeyRow* rows;
        // Taken with std::size while the array type is still known; the rows pointer beside it no
        // longer carries a length. The timeline array gives 44.
        size_t count;
    } tables[] = {
        {"text", EP_ACCEL_TEXT, kTextRows, std::size(kTextRows)},
        {"canvas", EP_ACCEL_CANVAS, kCanvasRows, std::size(kCanvasRows)},
        {"timeline", EP_ACCEL_TIMELINE, kTimelineRows, std::size(kTimelineRows)},
    };
    for (const auto& t : tables)
    {
        std::vector<Binding> found = Bindings(t.id);
        // Compared before the sets below merge equal pairs, so an entry that appears twice with
        // the same command still changes the count.
        EXPECT_EQ(found.size(), t.count) << t.table;
        std::set<std::string> chords;
        // Keyed by chord alone: if "F3" were bound to two commands, the pairs would differ and
        // both would stay in the set of pairs, but the second insert here returns false and names
        // the chord.
        for (const Binding& b : found)
            EXPECT_TRUE(chords.insert(b.first).second) << t.table << ": " << b.first << " twice";
        // Sets of whole pairs make the comparison independent of order and tie each chord to its
        // command.
        std::set<Binding> have(found.begin(), found.end());
        std::set<Binding> want;
        for (size_t i = 0; i < t.count; i++)
            want.emplace(t.rows[i].chord, t.rows[i].command);
        // The rows are checked against the table here and the table against the rows below. If
        // Ctrl+B in the text table sent 32823 instead of 32822, this loop would report 32822 as
        // lost and the next would report 32823 as new.
        for (const Binding& b : want)
            EXPECT_TRUE(have.count(b)) << t.table << ": " << b.first << " no longer sends " << b.second;
        // Catches what the loop above cannot: a chord in the table that has no row. A chord added
        // on purpose needs its row in the matching array.
        for (const Binding& b : have)
            EXPECT_TRUE(want.count(b)) << t.table << ": " << b.first << " now sends " << b.second;
    }
    epDoc::FreeAccelerators();
}
