// The main toolbar's tabs: each tab's groups in order with their buttons, pop-up menus, corner
// menus, separators, ranges, check, radio and slider boxes and pickers. Items marked as the
// full start's are left out of an embedded start.
#include "app/shell/epmainframe.h"

#include "app/shell/epframeservice.h"
#include "app/shell/epmainframebuilder.h"
#include "app/shell/eptoolbarbrushbutton.h"
#include "ui/controls/xcustomepopupbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xinputmodepanel.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xpopuptablepanel.h"
#include "ui/frame/xtoolbarcolorbutton.h"
#include "ui/frame/xtoolbarpanel.h"

using namespace epbars;

namespace
{
constexpr UINT S = kSeparator;

// A pop-up menu button whose pop-up is the table-size picker sending the button's command.
void TablePicker(xToolbarPanel* g, UINT id, DWORD style)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    if (!info) return;
    auto* button = new xToolbarPopupMenuButton(info, style);
    auto* picker = new xPopupTablePanel;
    picker->SetContextCommand(info);
    button->SetMenuPanel(picker);
    g->AddTail(button);
}

// The pop-up's caption shows the description's text.
void Caption(xPopupMenuPanel* popup, UINT caption)
{
    if (popup) popup->SetInfo(xBtnInfoList::Find(caption));
}

// Rows of small buttons: every first id of `rows` starts a new column group (512), every other
// one a row (256); the ids between are plain.
void Rows(const Builder& b, xToolbarPanel* g, std::initializer_list<std::initializer_list<UINT>> rows, bool grouped)
{
    bool first = true;
    for (const auto& row : rows)
    {
        bool head = true;
        for (UINT id : row)
        {
            DWORD style = 0;
            if (head) style = (first && grouped) ? 512 : 256;
            b.Add(g, id, style);
            head = false;
            first = false;
        }
    }
}

// A run of ids in rows of three: the first of each three starts a group (512), the others a row.
void Threes(const Builder& b, xToolbarPanel* g, UINT first, UINT last)
{
    for (UINT id = first; id <= last; ++id) b.Add(g, id, (id - first) % 3 == 0 ? 512 : 256);
}
} // namespace

BOOL epMainFrame::FillToolbarTab(const Builder& b, xDockPanel* page, UINT caption)
{
    const BOOL full = b.full;
    xToolbarPanel* g = nullptr;
    switch (caption)
    {
    case 9820:
    {
        // The clipboard.
        g = Group(page, 9840);
        b.Menu(g, 57637, 130, {32995, 32996});
        b.Add(g, 57635, 128);
        b.Add(g, 57634, 384);
        b.Add(g, 33486, 384);

        // Selecting and finding.
        g = Group(page, 9841);
        b.CornerMenu(g, 5216, {5072, S, 5069, 5068, 5070, 5071});
        if (full) b.Menu(g, 880, 130, {2169, 2163, S, 2168, S, 2162, 2151, S, 870, 871});
        b.Menu(g, 32886, 130, {864, 872, S, 869, Span(865, 868), S, 995, 996});
        b.Add(g, 57636, 384);
        b.Add(g, 57641, 384);
        b.Menu(g, 32900, 384, {923});

        // The input modes: the group is its own panel, with the dimension switch on it.
        if (xBtnInfo* info = xBtnInfoList::Find(9842))
        {
            auto* modes = new xInputModePanel(info, 34720, 34741);
            SetDimenSwitch(new epDimenSwitch(modes, 34724, 34725));
            page->Insert(modes, nullptr, TRUE);
            b.CornerMenu(modes, 5217, {822, S, 5400, 5401, 5402, S, 5403});
            b.Menu(modes, 34520, 130, {34530, 34520, S, Span(34521, 34528), S, 34529, 34531, 34532});
        }

        // The character format.
        g = Group(page, 9843);
        b.CornerMenu(g, 5214, {32821, 34934, S, 5498, 5499, S, 5494, 5495, 5493});
        b.Add(g, 5496);
        b.Add(g, 5497);
        b.Add(g, 32822, 256);
        b.Add(g, 32823);
        if (xBtnInfo* info = xBtnInfoList::Find(32824))
        {
            // The underline picker: its colour, then the sixteen underline styles.
            auto* underline = new xToolbarPopupMenuButton(info, 0);
            underline->InitValue(GetButtonValue(8, 0));
            auto* list = new xPopupListPanel(nullptr, FALSE);
            if (xBtnInfo* colourInfo = xBtnInfoList::Find(32826))
            {
                auto* colour = new xToolbarColorButton(colourInfo, 0);
                Builder::ApplyColorOptions(colour, {.autoText = 2447, .noneText = 2448, .documentColors = true});
                colour->InitValue(GetButtonValue(9, 0xFF01));
                list->AddTail(colour);
            }
            for (int i = 0; i < 16; ++i) list->AddTail(new xCustomeButton(info, i, 0, 0));
            underline->SetMenuPanel(list);
            g->AddTail(underline);
        }
        b.Add(g, 33113);
        b.Color(g, 32828, 0,
                {.autoText = 2447, .noneText = 2448, .other = true, .documentColors = true}, 6);
        b.Color(g, 33266, 0, {.autoText = 2447, .other = true, .documentColors = true}, 5);
        if (xPopupMenuPanel* recent = b.Menu(g, 33323, 0x10000, {467, 468, S, 469, S, Span(470, 477)}))
            recent->SetRecentInfo(469);
        b.Add(g, {32923, 32924, 34387});

        // The paragraph.
        g = Group(page, 9844);
        b.CornerMenu(g, 5215, {844, S, 874, 34935, 34933, S, 34929, 34923, S, 34931, 34930});
        b.Add(g, {34925, 34926, 34927, 34924, 33269, 34768, 33267});
        b.Menu(g, 33268, 64, {Span(5073, 5080)});
        b.Add(g, {710, 711});
        b.Add(g, 32816, 256);
        b.Add(g, {Span(32817, 32820), 34385, 32815});
        b.Menu(g, 32829, 64, {Span(34562, 34567)});
        b.Add(g, 33605);

        g = Group(page, 9845);
        b.Add(g, 976, 130);
        b.Menu(g, 708, 0x20082, {708, S, Span(702, 707), S, 709});
        if (full)
        {
            b.Add(g, 700, 130);
            b.Menu(g, 486, 130, {5308, 32929, 886, S, 33317, 33431, 2005, S, Span(2001, 2004)});
        }

        if (full)
        {
            g = Group(page, 9846);
            b.Add(g, 905, 130);
            b.Menu(g, 33004, 130, {802, 803});
        }
        return TRUE;
    }
    case 9821:
    {
        g = Group(page, 9850);
        g->SetConerButton(34792);
        b.Add(g, 34866, 384);
        b.Add(g, 34867, 384);
        b.Add(g, 34868, 384);
        b.Add(g, 34921, 130);

        g = Group(page, 9851);
        b.CornerMenu(g, 5214, {33325, S, 33329, 33331, 33330});
        b.Add(g, 33326, 384);
        b.Add(g, 33327, 384);
        b.Add(g, 33328, 384);
        b.Menu(g, 34511, 130, {Span(34503, 34508), S, 34509, 34510});

        g = Group(page, 9857);
        b.Add(g, 34936, 130);
        b.Menu(g, 34389, 0x40082, {34390, 34391, 34392, S, Span(34393, 34396), S, 34397, 34398, 34399});
        b.Add(g, 2084, 130);
        b.Add(g, 2081, 130);
        b.Add(g, 2082, 384);
        b.Add(g, 2080, 384);
        b.Add(g, 2083, 384);

        g = Group(page, 9852);
        b.Menu(g, 33393, 130, {33384, 33385});
        b.Add(g, 33395, 130);
        TablePicker(g, 33251, 130);
        b.Menu(g, 32784, 130, {994});

        g = Group(page, 9855);
        b.Add(g, 33404, 130);
        b.Add(g, 33406, 130);
        b.Menu(g, 33407, 130, {33409});

        g = Group(page, 9853);
        g->SetConerButton(822);
        b.Menu(g, 33624, 0x40082,
               {33940, 33938, 33941, 33972, 33973, 33991, 33990, S, Span(34280, 34283), S, 33699, 33701, 33700, S,
                33680, 33681, 33683, 33849});
        for (UINT id : {897u, 892u, 34898u, 855u, 895u, 894u}) b.Add(g, id, 130);

        g = Group(page, 9856);
        g->SetConerButton(1742);
        b.Add(g, 34250, 130);
        b.Add(g, 34252, 130);
        b.Menu(g, 34251, 130, {1199, 1200});
        return TRUE;
    }
    case 9823:
    {
        if (full)
        {
            g = Group(page, 9861);
            g->SetConerButton(875);
            TablePicker(g, 33250, 130);
            b.Color(g, 33243, 130, {.autoText = 2447, .noneText = 2010, .other = true}, 11);
            b.Menu(g, 34324, 0x20082, {34324, 34321, 34322, 34323, S, 34328, 34325, 34326, 34327});
        }

        g = Group(page, 9862);
        b.Add(g, 33238, 130);
        b.Add(g, 33264, 130);
        b.Color(g, 33246, 130, {.autoText = 2447, .other = true}, 12);
        b.CustomPopup(g, 33245, 0x40100, 6, 13);
        b.CustomPopup(g, 33244, 0x40100, 10, 14);
        Caption(b.Menu(g, 34200, 0x20082, {Span(34200, 34216)}), 9867);

        g = Group(page, 9863);
        AddColorPickerButton(this, g, 33242, TRUE);
        b.Add(g, 415, 130);
        b.Add(g, 416, 130);

        g = Group(page, 9864);
        if (!Builder::Range(g, 33254, 9, 3)) return FALSE;

        g = Group(page, 9865);
        b.Menu(g, 34795, 130, {34793, 34794, 448});
        for (UINT id : {979u, 420u, 421u, 418u, 419u}) b.Add(g, id, 130);

        g = Group(page, 9866);
        if (full) b.Add(g, 34329, 130);
        b.Add(g, 33252, 640);
        b.Add(g, 33253, 384);
        b.Add(g, 33240, 640);
        b.Add(g, 33490, 384);
        b.Add(g, 5296, 130);
        return TRUE;
    }
    case 9824:
    {
        // The page's settings: the page and its layout.
        g = Group(page, 9871);
        b.Menu(g, 1129, 0x60082, {1129, 1130, 1131, S, 1137, 1134, 1135, 1136, S, 1138});
        if (full) b.Menu(g, 33314, 130, {33315, 33316, S, 33431});
        b.Menu(g, 624, 384, {626, 625});
        b.Menu(g, 627, 384, {628, 629});
        if (full) b.Check(g, 33431, 256);

        g = Group(page, 9872);
        if (full)
            b.Menu(g, 32874, 130, {32875, 571, S, 34908});
        else
            b.Menu(g, 32874, 130, {32875, 571, S});
        b.Add(g, 33402, 130);

        // The drawing tools: lines, shapes and curves in rows of small buttons, then the menus
        // of further shapes.
        g = Group(page, 9873);
        g->SetConerButton(630);
        b.Add(g, 607, 2178);
        Rows(b, g, {{1501, 1502, 1515, 1503, 1509, 1514}, {1511, 1513, 1508, 1504, 1505, 1512},
                    {1506, 1507, 1519, 1516, 1517, 1518}}, true);
        b.Add(g, 1083, 2178);
        b.Menu(g, 1657, 0x40200, {1661, 1662, 1663});
        b.Menu(g, 1660, 0x40000, {1689, 1690, 1691});
        b.Menu(g, 1658, 0x40100, {1664, 1665, 1666, S, 1667, 1668, S, 1669, 1670, S, Span(1671, 1675)});
        b.Menu(g, 1659, 0x40000, {1676, 1680, 1678, 1684, S, 1685, S, 1679, 1683, 1681, 1677, 1688});
        b.Add(g, 608, 2178);
        b.Add(g, 1651, 512);
        b.Menu(g, 1652, 128, {1474, S, 34461});
        b.Add(g, 33237, 256);
        b.Add(g, {1653, 1622, 33441});
        if (full) g->AddPopupMenuButton(34964, 130);

        // The line and the fill of what is drawn.
        g = Group(page, 9874);
        g->SetConerButton(630);
        b.Color(g, 33107, 130,
                {.autoText = 2447, .noneText = 2002, .other = true, .transparent = true, .documentColors = true},
                1);
        if (xBtnInfo* info = xBtnInfoList::Find(33091))
        {
            auto* fill = new epToolbarBrushButton(info, 130);
            Builder::ApplyColorOptions(fill, {.autoText = 2447, .noneText = 2010, .other = true, .effectText = 2445,
                                              .transparent = true});
            fill->AppendCommand(33119);
            fill->InitValue(GetButtonValue(4, 0xFF02));
            g->AddTail(fill);
        }
        b.CustomPopup(g, 33108, 256, 15, 3);
        b.CustomPopup(g, 33094, 256, 15, 2);
        b.Menu(g, 33312, 130, {33311});
        b.Add(g, 611, 130);

        // Arranging: order, alignment, grouping and rotation of what is drawn.
        g = Group(page, 9875);
        b.Add(g, {33372, 32792, 33051});
        b.Add(g, 546, 256);
        b.Add(g, {521, 545});
        b.Add(g, 34687, 256);
        b.Add(g, {33313, 33320});
        b.Menu(g, 33435, 130, {Span(547, 551)});
        b.Menu(g, 33383, 130, {531, 532, 533, S, 534, 535});

        FillCanvasGroup(b, page, TRUE);
        return TRUE;
    }
    case 9825:
    {
        g = Group(page, 9881);
        b.Menu(g, 33394, 130, {33384, 33385});
        b.Add(g, 1092, 130);
        b.Menu(g, 33410, 0x40082, {1071, 1072, 1076, 1074, 1075, 1073, 1077, S, 1078, 1080, 1079, 1081});
        b.Add(g, 1095, 2178);
        b.Color(g, 1089, 640, {.autoText = 2447, .noneText = 2448, .other = true, .documentColors = true}, 7);
        b.Radio(g, 1090, 256);
        b.Radio(g, 1091, 256);
        b.Tune(g, 1084, 512);
        b.Tune(g, 1085, 256);
        b.Tune(g, 1086, 0x4000100);

        g = Group(page, 9882);
        b.Add(g, 34771, 130);
        b.Add(g, 609, 2178);
        b.Add(g, 1531, 512);
        b.Add(g, 1532, 256);
        b.Add(g, 1533, 256);
        b.Add(g, 1534, 512);
        b.Add(g, 1535, 256);
        b.Add(g, 1538, 256);
        b.Add(g, 1536, 512);
        b.Add(g, 1537, 256);
        b.Add(g, 1549, 256);
        b.Add(g, 1539, 512);
        b.Add(g, 1540, 256);
        b.Add(g, 1541, 256);
        b.Add(g, 1542, 512);
        b.Add(g, 1543, 256);
        b.Add(g, 1544, 256);
        b.Add(g, 1545, 512);
        b.Add(g, 1546, 256);
        b.Add(g, 1550, 256);
        b.Add(g, 1547, 512);
        b.Add(g, 1548, 256);
        b.Add(g, 1553, 256);
        b.Add(g, 1590, 2178);
        Threes(b, g, 1591, 1605);
        b.Add(g, 33622, 2178);
        b.Add(g, 1567, 512);
        b.Add(g, {1568, 1569, 1570, 1572, 1571});
        b.Add(g, 1574, 256);
        b.Add(g, {1575, 1573, 1564, 1565, 1577});
        b.Add(g, 1582, 256);
        b.Add(g, {1576, 1583, 1561, 1579, 1578});

        g = Group(page, 9883);
        b.Add(g, 1160, 2178);
        if (!Builder::Range(g, 1179, 5, 1)) return FALSE;
        b.Add(g, 1159, 2178);
        if (!Builder::Range(g, 1161, 18, 9)) return FALSE;
        b.Add(g, 1474, 130);

        g = Group(page, 9884);
        b.Add(g, 33389, 130);
        b.Add(g, 33390, 2178);
        b.Add(g, 1620, 512);
        b.Add(g, {Span(1623, 1628)});
        b.Add(g, 1621, 256);
        b.Add(g, {1631, 1630, Span(1632, 1635)});

        if (full)
        {
            g = Group(page, 9907);
            b.Add(g, 34887, 384);
            b.Add(g, 34888, 384);
            b.Add(g, 34889, 384);
            b.Add(g, 34885, 640);
            b.Add(g, 34886, 384);
        }
        return TRUE;
    }
    case 9829:
    {
        g = Group(page, 9891);
        for (UINT id : {34778u, 34779u, 34920u}) b.Add(g, id, 130);
        g = Group(page, 9892);
        for (UINT id : {34837u, 34839u, 2195u}) b.Add(g, id, 130);
        g = Group(page, 9893);
        b.Add(g, 34797, 130);
        g = Group(page, 9895);
        for (UINT id : {34899u, 34902u, 34901u, 34900u, 34903u}) b.Add(g, id, 130);
        FillCanvasGroup(b, page, FALSE);
        return TRUE;
    }
    case 9822:
    {
        g = Group(page, 9901);
        for (UINT id : {683u, 682u, 681u}) b.Add(g, id, 130);

        // The document's pages: page setup first.
        g = Group(page, 9902);
        for (UINT id : {553u, 34865u, 34862u, 34774u, 889u}) b.Add(g, id, 130);

        g = Group(page, 9903);
        g->SetConerButton(1743);
        b.Add(g, 1841, 130);
        b.Add(g, 1847, 130);
        b.Menu(g, 1842, 0x20082, {1842, 1843, 1844});
        b.Add(g, 1845, 130);
        b.Add(g, 1846, 130);

        g = Group(page, 9904);
        g->SetConerButton(822);
        b.Add(g, 1840, 130);
        b.Add(g, 1848, 130);
        if (xPopupMenuPanel* popup = g->AddPopupMenuButton(34923, 130))
        {
            if (xBtnInfo* info = xBtnInfoList::Find(34978))
            {
                auto* inner = new xToolbarPopupMenuButton(info, 128);
                auto* menu = new xPopupMenuPanel(nullptr, FALSE);
                Builder::Fill(menu, {34976, 34977});
                inner->SetMenuPanel(menu);
                popup->AddTail(inner);
                popup->InsertSeparator();
            }
            Builder::Fill(popup, {34925, 34926, 34927, 34924, S, 34928, 34929});
        }

        g = Group(page, 9905);
        g->SetConerButton(1742);
        b.Menu(g, 1850, 130, {1854, 1855, 1856, S, 713, 714, S, 712, S, 1741});
        b.Menu(g, 1851, 130, {1701, 1702, 1703, S, 1694});
        b.Menu(g, 1852, 130, {1704, 1705, 1706, S, 1695});
        b.Menu(g, 1853, 130, {2050});

        g = Group(page, 9906);
        b.Add(g, 822, 130);
        b.Add(g, 1452, 130);

        g = Group(page, 9854);
        b.Add(g, 34753, 130);
        b.Add(g, 34386, 130);
        return TRUE;
    }
    case 9826:
    {
        if (full)
        {
            g = Group(page, 9911);
            b.Add(g, 34831, 130);
            b.Add(g, 34832, 130);
        }

        g = Group(page, 9912);
        if (full) b.Add(g, 34830, 130);
        b.Menu(g, 34463, 130, {34462, S, Span(34464, 34467), S, 34468});
        b.Check(g, 33426, 512);
        b.Check(g, 940, 256);
        b.Check(g, 34733, 256);
        b.Check(g, 1184, 512);
        b.Check(g, 33449, 256);
        b.Check(g, 883, 256);

        g = Group(page, 9913);
        if (full)
        {
            b.Add(g, 32913, 130);
            b.Add(g, 32912, 130);
        }
        b.Menu(g, 32905, 130, {Span(32901, 32904), S, 32905, S, Span(32906, 32911)});
        b.Add(g, 33436, 128);
        b.Add(g, 33318, 384);
        b.Add(g, 33324, 384);

        g = Group(page, 9914);
        g->SetConerButton(1120);
        b.Menu(g, 34710, 130, {34728, 34729, S, 34733, 34727, 34732});
        b.Add(g, 34709, 130);
        b.Check(g, 34690, 512);
        b.Check(g, 34691, 256);
        b.Check(g, 34692, 256);
        b.Add(g, 34688, 2178);
        if (!Builder::Range(g, 34695, 14, 7)) return FALSE;

        if (full)
        {
            g = Group(page, 9915);
            b.Add(g, 57648, 130);
        }

        g = Group(page, 9916);
        b.Radio(g, 1185, 640);
        b.Radio(g, 1186, 384);
        b.Radio(g, 1187, 384);

        g = Group(page, 9919);
        b.Radio(g, 1194, 640);
        b.Radio(g, 1195, 384);
        b.Radio(g, 1196, 384);

        g = Group(page, 9918);
        b.Check(g, 1188, 640);
        b.Check(g, 1189, 384);
        b.Check(g, 1190, 384);
        return TRUE;
    }
    case 9827:
    {
        g = Group(page, 9921);
        b.Add(g, 33608, 2178);
        b.Add(g, 33631, 512);
        b.Add(g, {33628, 33632, 33635, 33627, 33636, 33653, 33645, 33655, 33659, 33657, 33660, 33643, 33644});
        b.Add(g, 33629, 256);
        b.Add(g, {33625, 33630, 33639, 33637, 33640, 33654, 33646, 33656, 33661, 33658, 33662, 33663, 33664});
        b.Add(g, 33633, 256);
        b.Add(g, {33626, 33634, 33641, 33638, 33642, 33651, 33650, 33652, 33647, 33649, 33648, 33671, 33672});
        b.Add(g, 33610, 2178);
        if (!Builder::Range(g, 33680, 2, 1)) return FALSE;
        b.Add(g, 33609, 2178);
        for (UINT id : {33683u, 33682u, 33686u, 33692u, 33695u})
        {
            // Rows of three: the head of each, then its two neighbours.
            b.Add(g, id, 512);
            switch (id)
            {
            case 33683: b.Add(g, 33684, 256), b.Add(g, 33685, 256); break;
            case 33682: b.Add(g, 33688, 256), b.Add(g, 33687, 256); break;
            case 33686: b.Add(g, 33691, 256), b.Add(g, 33690, 256); break;
            case 33692: b.Add(g, 33693, 256), b.Add(g, 33694, 256); break;
            case 33695: b.Add(g, 33697, 256), b.Add(g, 33696, 256); break;
            }
        }
        b.Add(g, 33611, 2178);
        if (!Builder::Range(g, 34280, 9, 1) || !Builder::Range(g, 33699, 18, 1) || !Builder::Range(g, 34196, 3, 1))
            return FALSE;

        g = Group(page, 9922);
        b.Add(g, 33612, 2178);
        if (!Builder::Range(g, 33720, 25, 5)) return FALSE;
        b.Add(g, 33614, 2178);
        if (!Builder::Range(g, 33750, 27, 1)) return FALSE;
        b.Add(g, 33617, 2178);
        if (!Builder::Range(g, 33875, 12, 1)) return FALSE;

        g = Group(page, 9923);
        b.Add(g, 33615, 2178);
        if (!Builder::Range(g, 33841, 24, 8)) return FALSE;
        b.Add(g, 33616, 2178);
        for (UINT head : {33832u, 33834u, 33838u})
        {
            b.Add(g, head, 512);
            switch (head)
            {
            case 33832: b.Add(g, 33833, 256), b.Add(g, 33837, 256); break;
            case 33834: b.Add(g, 33835, 256), b.Add(g, 33836, 256); break;
            case 33838: b.Add(g, 33839, 256), b.Add(g, 33840, 256); break;
            }
        }
        if (!Builder::Range(g, 33790, 42, 1)) return FALSE;
        b.Add(g, 33620, 2178);
        if (!Builder::Range(g, 34230, 15, 1)) return FALSE;
        b.Add(g, 33613, 2178);
        b.Add(g, 33865, 512);
        b.Add(g, {33866, 33867, 33868, 34383});
        b.Add(g, 33665, 256);
        b.Add(g, {33666, 33667, 33668});
        b.Add(g, 33669, 256);
        b.Add(g, {33670, 33673, 33674});

        g = Group(page, 9924);
        b.Add(g, 33618, 2178);
        if (!Builder::Range(g, 34255, 18, 1)) return FALSE;
        b.Add(g, 33619, 2178);
        if (!Builder::Range(g, 34273, 6, 1)) return FALSE;

        g = Group(page, 9925);
        b.Add(g, 34316, 130);
        b.Add(g, 34501, 130);
        b.Menu(g, 34956, 130,
               {34951, S, 34948, 34945, 34947, S, 34946, 34954, 34955, 34952, S, 34949, 34950, 34953, S, 34957});
        b.Add(g, 33689, 130);
        return TRUE;
    }
    case 9828:
    {
        g = Group(page, 9631);
        b.Add(g, 33900, 2178);
        b.Add(g, {Span(33920, 33928)});
        b.Add(g, 33929, 256);
        b.Add(g, {Span(33930, 33933), Span(33935, 33938)});
        b.Add(g, 33939, 256);
        b.Add(g, {Span(33940, 33947)});
        b.Add(g, 33901, 2178);
        if (!Builder::Range(g, 33960, 14, 7)) return FALSE;
        b.Add(g, 33904, 2178);
        if (!Builder::Range(g, 34020, 18, 9)) return FALSE;
        b.Add(g, 33902, 2178);
        if (!Builder::Range(g, 33990, 8, 4)) return FALSE;

        g = Group(page, 9632);
        b.Add(g, 33906, 2178);
        b.Add(g, {34080, 34081, 34086, 34083, 34084, 34105, 34087, 34096});
        b.Add(g, 34088, 256);
        b.Add(g, {Span(34090, 34093), 34103, 34094, 34095});
        b.Add(g, 34097, 256);
        b.Add(g, {34098, 34099, 34100, 34085, 34082, 34104, 34102});
        b.Add(g, 33907, 2178);
        b.Add(g, {34120, 34121, 34126, 34123, 34124, 34142, 34127, 34135});
        b.Add(g, 34128, 256);
        b.Add(g, {Span(34129, 34132), 34141, 34133, 34134});
        b.Add(g, 34136, 256);
        b.Add(g, {34137, 34138, 34139, 34125, 34122, 34143, 34140});

        g = Group(page, 9633);
        b.Add(g, 33903, 2178);
        if (!Builder::Range(g, 33998, 5, 3)) return FALSE;
        b.Add(g, 33905, 2178);
        if (!Builder::Range(g, 34040, 21, 1)) return FALSE;
        b.Add(g, 33908, 2178);
        b.Add(g, {Span(34160, 34163), 34089, 34101, 34107, 34177, 34178});
        b.Add(g, 34106, 256);
        b.Add(g, {Span(34164, 34171)});
        b.Add(g, 34172, 256);
        b.Add(g, {Span(34173, 34176), Span(34180, 34183)});
        return TRUE;
    }
    default:
        return TRUE;
    }
}

void epMainFrame::FillCanvasGroup(const Builder& b, xDockPanel* page, BOOL withGuides)
{
    xToolbarPanel* g = Group(page, 9876);
    if (withGuides)
        b.Menu(g, 34381, 130, {33134, 33136, 33135, 33137, S, 33147, S, 33139, 33140, S, 1138});
    else
        b.Menu(g, 34381, 130, {33134, 33136, 33135, 33137, S, 33139, 33140, S, 1138});
    Caption(b.Menu(g, 33120, 0x20082,
                   {33120, 33123, 33121, 33122, S, Span(33124, 33127), S, 33128, 33129, 33130, S,
                    Span(34333, 34336)}),
            9877);
    Caption(b.Menu(g, 34447, 0x20082, {34445, 34446, 34448, 34447, 34449, 34450}), 9878);
}

int AddColorPickerButton(epMainFrame* frame, xToolbarPanel* panel, UINT id, BOOL large)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    if (!frame || !panel || !info || id != 33242) return 0;
    auto* button = new xToolbarColorButton(info, large ? 130 : 128);
    Builder::ApplyColorOptions(button, {.autoText = 2447, .noneText = 2010, .other = true});
    button->InitValue(frame->GetButtonValue(10, 0xFF02));
    panel->AddTail(button);
    return 1;
}
