// The main toolbar's tabs as tables, one per tab in the order of its groups; the framework's
// commands by their names, the others by their ids as the command table knows them.
#include "app/shell/eptoolbartabs.h"

#include <afxres.h>

namespace eptabs
{
namespace
{
using epbars::ColorOptions;

// The style words' bits.
constexpr DWORD kLarge = 0x2, kArrow = 0x40, kText = 0x80, kRow = 0x100, kColumn = 0x200, kMother = 0x800;
constexpr DWORD kRunsRecent = 0x10000;  // a click runs the menu's last choice
constexpr DWORD kShowsRecent = 0x20000; // the button takes the face of the menu's last choice
constexpr DWORD kWholePopup = 0x40000;  // the whole button opens the pop-up
constexpr DWORD kPercent = 0x4000000;   // a tune button over a range around zero
constexpr DWORD kBig = kLarge | kText;
constexpr DWORD kHeading = kMother | kBig; // a mother button heading the small buttons after it

// The framework's find and replace commands, which its resource header leaves out.
constexpr UINT kEditFind = 0xE124, kEditReplace = 0xE129;

// The group captions.
constexpr UINT kClipboard = 9840, kEditing = 9841, kInputMode = 9842, kFont = 9843, kParagraph = 9844,
               kFormat = 9845, kTools = 9846;
constexpr UINT kInsertDocument = 9850, kBreaks = 9851, kInsertTable = 9852, kInsertFormula = 9853,
               kInputAids = 9854, kMedia = 9855, kAnswerBoxes = 9856, kBookmarks = 9857;
constexpr UINT kNewTable = 9861, kLines = 9862, kCells = 9863, kCellAlignment = 9864, kRowsColumns = 9865,
               kTableSize = 9866, kTableStyles = 9867;
constexpr UINT kPageGroup = 9871, kCanvas = 9872, kShapes = 9873, kLineFill = 9874, kArrange = 9875,
               kRotateAlign = 9876, kAlign = 9877, kMoveRotate = 9878;
constexpr UINT kPicture = 9881, kGeometric = 9882, kChemistry = 9883, kControls = 9884;
constexpr UINT kPlay = 9891, kSlides = 9892, kSlideAnimation = 9893, kPreview = 9895;
constexpr UINT kPageMode = 9901, kPageSetup = 9902, kStructure = 9903, kNumbering = 9904, kExamMarks = 9905,
               kStyles = 9906, kDisplay = 9907;
constexpr UINT kShowMode = 9911, kShow = 9912, kZoom = 9913, kGridSnap = 9914, kWindow = 9915,
               kVisualStyle = 9916, kIcons = 9918, kTexture = 9919;
constexpr UINT kStructures = 9921, kOperators = 9922, kDecorations = 9923, kFormulaChemistry = 9924,
               kFormulaTools = 9925;
constexpr UINT kSymbols1 = 9631, kSymbols2 = 9632, kSymbols3 = 9633;

// The texts of the pickers' entries.
constexpr UINT kAutomatic = 2447, kNoColour = 2448, kNoFill = 2010, kNoLine = 2002, kOtherEffects = 2445;

constexpr Entry Group(UINT caption) { return {Op::Group, caption}; }
constexpr Entry Corner(UINT id) { return {Op::Corner, id}; }
constexpr Entry CornerMenu(UINT id) { return {Op::CornerMenu, id}; }
constexpr Entry B(UINT id, DWORD style = 0) { return {Op::Button, id, style}; }
constexpr Entry Bs(UINT first, UINT last) { return {Op::Buttons, first, 0, last}; }
constexpr Entry Menu(UINT id, DWORD style, UINT caption = 0, UINT recent = 0)
{
    return {Op::Menu, id, style, caption, recent};
}
constexpr Entry I(UINT first, UINT last = 0) { return {Op::Item, first, 0, last ? last : first}; }
constexpr Entry S{Op::Separator};
constexpr Entry End{Op::End};
constexpr Entry Range(UINT first, UINT count, UINT perRow) { return {Op::Range, first, 0, count, perRow}; }
constexpr Entry Threes(UINT first, UINT last) { return {Op::Threes, first, 0, last}; }
constexpr Entry Check(UINT id, DWORD style) { return {Op::Check, id, style}; }
constexpr Entry Radio(UINT id, DWORD style) { return {Op::Radio, id, style}; }
constexpr Entry Tune(UINT id, DWORD style) { return {Op::Tune, id, style}; }
constexpr Entry Color(UINT id, DWORD style, UINT value, ColorOptions colour)
{
    return {Op::Color, id, style, value, 0, kAlways, colour};
}
constexpr Entry LinePicker(UINT id, DWORD style, UINT count, UINT value)
{
    return {Op::LinePicker, id, style, count, value};
}
constexpr Entry Full(Entry entry)
{
    entry.when = kFullStart;
    return entry;
}
constexpr Entry WithGuides(Entry entry)
{
    entry.when = kWithGuides;
    return entry;
}

const Entry kHome[] = {
    Group(kClipboard),
    Menu(ID_EDIT_PASTE, kBig), I(32995), I(32996), End,
    B(ID_EDIT_CUT, kText), B(ID_EDIT_COPY, kRow | kText), B(33486, kRow | kText),

    Group(kEditing),
    CornerMenu(5216), I(5072), S, I(5069), I(5068), I(5070), I(5071), End,
    Full(Menu(880, kBig)), I(2169), I(2163), S, I(2168), S, I(2162), I(2151), S, I(870), I(871), End,
    Menu(32886, kBig), I(864), I(872), S, I(869), I(865, 868), S, I(995), I(996), End,
    B(kEditFind, kRow | kText), B(kEditReplace, kRow | kText),
    Menu(32900, kRow | kText), I(923), End,

    {Op::InputModes, kInputMode},
    CornerMenu(5217), I(822), S, I(5400), I(5401), I(5402), S, I(5403), End,
    Menu(34520, kBig), I(34530), I(34520), S, I(34521, 34528), S, I(34529), I(34531), I(34532), End,

    Group(kFont),
    CornerMenu(5214), I(32821), I(34934), S, I(5498), I(5499), S, I(5494), I(5495), I(5493), End,
    B(5496), B(5497), B(32822, kRow), B(32823),
    {Op::UnderlinePicker, 32824, 0, 32826},
    B(33113),
    Color(32828, 0, 6, {.autoText = kAutomatic, .noneText = kNoColour, .other = true, .documentColors = true}),
    Color(33266, 0, 5, {.autoText = kAutomatic, .other = true, .documentColors = true}),
    Menu(33323, kRunsRecent, 0, 469), I(467), I(468), S, I(469), S, I(470, 477), End,
    Bs(32923, 32924), B(34387),

    Group(kParagraph),
    CornerMenu(5215), I(844), S, I(874), I(34935), I(34933), S, I(34929), I(34923), S, I(34931), I(34930), End,
    Bs(34925, 34927), B(34924), B(33269), B(34768), B(33267),
    Menu(33268, kArrow), I(5073, 5080), End,
    Bs(710, 711), B(32816, kRow), Bs(32817, 32820), B(34385), B(32815),
    Menu(32829, kArrow), I(34562, 34567), End,
    B(33605),

    Group(kFormat),
    B(976, kBig),
    Menu(708, kShowsRecent | kBig), I(708), S, I(702, 707), S, I(709), End,
    Full(B(700, kBig)),
    Full(Menu(486, kBig)), I(5308), I(32929), I(886), S, I(33317), I(33431), I(2005), S, I(2001, 2004), End,

    Full(Group(kTools)),
    Full(B(905, kBig)),
    Full(Menu(33004, kBig)), I(802), I(803), End,
};

const Entry kInsert[] = {
    Group(kInsertDocument),
    Corner(34792), B(34866, kRow | kText), B(34867, kRow | kText), B(34868, kRow | kText), B(34921, kBig),

    Group(kBreaks),
    CornerMenu(5214), I(33325), S, I(33329), I(33331), I(33330), End,
    B(33326, kRow | kText), B(33327, kRow | kText), B(33328, kRow | kText),
    Menu(34511, kBig), I(34503, 34508), S, I(34509), I(34510), End,

    Group(kBookmarks),
    B(34936, kBig),
    Menu(34389, kWholePopup | kBig), I(34390), I(34391), I(34392), S, I(34393, 34396), S, I(34397), I(34398),
    I(34399), End,
    B(2084, kBig), B(2081, kBig), B(2082, kRow | kText), B(2080, kRow | kText), B(2083, kRow | kText),

    Group(kInsertTable),
    Menu(33393, kBig), I(33384), I(33385), End,
    B(33395, kBig),
    {Op::TablePicker, 33251, kBig},
    Menu(32784, kBig), I(994), End,

    Group(kMedia),
    B(33404, kBig), B(33406, kBig),
    Menu(33407, kBig), I(33409), End,

    Group(kInsertFormula),
    Corner(822),
    Menu(33624, kWholePopup | kBig), I(33940), I(33938), I(33941), I(33972), I(33973), I(33991), I(33990), S,
    I(34280, 34283), S, I(33699), I(33701), I(33700), S, I(33680), I(33681), I(33683), I(33849), End,
    B(897, kBig), B(892, kBig), B(34898, kBig), B(855, kBig), B(895, kBig), B(894, kBig),

    Group(kAnswerBoxes),
    Corner(1742), B(34250, kBig), B(34252, kBig),
    Menu(34251, kBig), I(1199), I(1200), End,
};

const Entry kTable[] = {
    Full(Group(kNewTable)),
    Full(Corner(875)),
    Full({Op::TablePicker, 33250, kBig}),
    Full(Color(33243, kBig, 11, {.autoText = kAutomatic, .noneText = kNoFill, .other = true})),
    Full(Menu(34324, kShowsRecent | kBig)), I(34324), I(34321), I(34322), I(34323), S, I(34328), I(34325),
    I(34326), I(34327), End,

    Group(kLines),
    B(33238, kBig), B(33264, kBig),
    Color(33246, kBig, 12, {.autoText = kAutomatic, .other = true}),
    LinePicker(33245, kWholePopup | kRow, 6, 13),
    LinePicker(33244, kWholePopup | kRow, 10, 14),
    Menu(34200, kShowsRecent | kBig, kTableStyles), I(34200, 34216), End,

    Group(kCells),
    {Op::CellColor, 33242},
    B(415, kBig), B(416, kBig),

    Group(kCellAlignment),
    Range(33254, 9, 3),

    Group(kRowsColumns),
    Menu(34795, kBig), I(34793), I(34794), I(448), End,
    B(979, kBig), B(420, kBig), B(421, kBig), B(418, kBig), B(419, kBig),

    Group(kTableSize),
    Full(B(34329, kBig)),
    B(33252, kColumn | kText), B(33253, kRow | kText), B(33240, kColumn | kText), B(33490, kRow | kText),
    B(5296, kBig),
};

const Entry kDrawing[] = {
    Group(kPageGroup),
    Menu(1129, kShowsRecent | kWholePopup | kBig), I(1129), I(1130), I(1131), S, I(1137), I(1134), I(1135),
    I(1136), S, I(1138), End,
    Full(Menu(33314, kBig)), I(33315), I(33316), S, I(33431), End,
    Menu(624, kRow | kText), I(626), I(625), End,
    Menu(627, kRow | kText), I(628), I(629), End,
    Full(Check(33431, kRow)),

    Group(kCanvas),
    Menu(32874, kBig), I(32875), I(571), S, Full(I(34908)), End,
    B(33402, kBig),

    // Lines, shapes and curves in rows of small buttons, then the menus of further shapes.
    Group(kShapes),
    Corner(630),
    B(607, kHeading),
    B(1501, kColumn), B(1502), B(1515), B(1503), B(1509), B(1514),
    B(1511, kRow), B(1513), B(1508), B(1504), B(1505), B(1512),
    B(1506, kRow), B(1507), B(1519), Bs(1516, 1518),
    B(1083, kHeading),
    Menu(1657, kWholePopup | kColumn), I(1661, 1663), End,
    Menu(1660, kWholePopup), I(1689, 1691), End,
    Menu(1658, kWholePopup | kRow), I(1664, 1666), S, I(1667, 1668), S, I(1669, 1670), S, I(1671, 1675), End,
    Menu(1659, kWholePopup), I(1676), I(1680), I(1678), I(1684), S, I(1685), S, I(1679), I(1683), I(1681),
    I(1677), I(1688), End,
    B(608, kHeading), B(1651, kColumn),
    Menu(1652, kText), I(1474), S, I(34461), End,
    B(33237, kRow), B(1653), B(1622), B(33441),
    Full({Op::EmptyMenu, 34964, kBig}),

    Group(kLineFill),
    Corner(630),
    Color(33107, kBig, 1,
          {.autoText = kAutomatic, .noneText = kNoLine, .other = true, .transparent = true, .documentColors = true}),
    {Op::BrushButton, 33091, kBig, 33119, 0, kAlways,
     {.autoText = kAutomatic, .noneText = kNoFill, .other = true, .effectText = kOtherEffects, .transparent = true}},
    LinePicker(33108, kRow, 15, 3),
    LinePicker(33094, kRow, 15, 2),
    Menu(33312, kBig), I(33311), End,
    B(611, kBig),

    // Order, alignment, grouping and rotation of what is drawn.
    Group(kArrange),
    B(33372), B(32792), B(33051), B(546, kRow), B(521), B(545), B(34687, kRow), B(33313), B(33320),
    Menu(33435, kBig), I(547, 551), End,
    Menu(33383, kBig), I(531, 533), S, I(534, 535), End,

    {Op::CanvasGroup, 0, 0, 1},
};

const Entry kGraphics[] = {
    Group(kPicture),
    Menu(33394, kBig), I(33384), I(33385), End,
    B(1092, kBig),
    Menu(33410, kWholePopup | kBig), I(1071), I(1072), I(1076), I(1074), I(1075), I(1073), I(1077), S, I(1078),
    I(1080), I(1079), I(1081), End,
    B(1095, kHeading),
    Color(1089, kColumn | kText, 7,
          {.autoText = kAutomatic, .noneText = kNoColour, .other = true, .documentColors = true}),
    Radio(1090, kRow), Radio(1091, kRow),
    Tune(1084, kColumn), Tune(1085, kRow), Tune(1086, kPercent | kRow),

    Group(kGeometric),
    B(34771, kBig), B(609, kHeading),
    B(1531, kColumn), B(1532, kRow), B(1533, kRow), B(1534, kColumn), B(1535, kRow), B(1538, kRow),
    B(1536, kColumn), B(1537, kRow), B(1549, kRow), B(1539, kColumn), B(1540, kRow), B(1541, kRow),
    B(1542, kColumn), B(1543, kRow), B(1544, kRow), B(1545, kColumn), B(1546, kRow), B(1550, kRow),
    B(1547, kColumn), B(1548, kRow), B(1553, kRow),
    B(1590, kHeading), Threes(1591, 1605),
    B(33622, kHeading),
    B(1567, kColumn), Bs(1568, 1570), B(1572), B(1571),
    B(1574, kRow), B(1575), B(1573), B(1564), B(1565), B(1577),
    B(1582, kRow), B(1576), B(1583), B(1561), B(1579), B(1578),

    Group(kChemistry),
    B(1160, kHeading), Range(1179, 5, 1),
    B(1159, kHeading), Range(1161, 18, 9),
    B(1474, kBig),

    Group(kControls),
    B(33389, kBig), B(33390, kHeading),
    B(1620, kColumn), Bs(1623, 1628),
    B(1621, kRow), B(1631), B(1630), Bs(1632, 1635),

    Full(Group(kDisplay)),
    Full(B(34887, kRow | kText)), Full(B(34888, kRow | kText)), Full(B(34889, kRow | kText)),
    Full(B(34885, kColumn | kText)), Full(B(34886, kRow | kText)),
};

const Entry kSlideshow[] = {
    Group(kPlay), B(34778, kBig), B(34779, kBig), B(34920, kBig),
    Group(kSlides), B(34837, kBig), B(34839, kBig), B(2195, kBig),
    Group(kSlideAnimation), B(34797, kBig),
    Group(kPreview), B(34899, kBig), B(34902, kBig), B(34901, kBig), B(34900, kBig), B(34903, kBig),
    {Op::CanvasGroup, 0, 0, 0},
};

const Entry kPage[] = {
    Group(kPageMode), B(683, kBig), B(682, kBig), B(681, kBig),

    Group(kPageSetup), B(553, kBig), B(34865, kBig), B(34862, kBig), B(34774, kBig), B(889, kBig),

    Group(kStructure),
    Corner(1743), B(1841, kBig), B(1847, kBig),
    Menu(1842, kShowsRecent | kBig), I(1842, 1844), End,
    B(1845, kBig), B(1846, kBig),

    Group(kNumbering),
    Corner(822), B(1840, kBig), B(1848, kBig),
    {Op::NumberingMenu, 34923, kBig, 34978}, I(34925, 34927), I(34924), S, I(34928), I(34929), End,

    Group(kExamMarks),
    Corner(1742),
    Menu(1850, kBig), I(1854, 1856), S, I(713), I(714), S, I(712), S, I(1741), End,
    Menu(1851, kBig), I(1701, 1703), S, I(1694), End,
    Menu(1852, kBig), I(1704, 1706), S, I(1695), End,
    Menu(1853, kBig), I(2050), End,

    Group(kStyles), B(822, kBig), B(1452, kBig),

    Group(kInputAids), B(34753, kBig), B(34386, kBig),
};

const Entry kView[] = {
    Full(Group(kShowMode)), Full(B(34831, kBig)), Full(B(34832, kBig)),

    Group(kShow),
    Full(B(34830, kBig)),
    Menu(34463, kBig), I(34462), S, I(34464, 34467), S, I(34468), End,
    Check(33426, kColumn), Check(940, kRow), Check(34733, kRow),
    Check(1184, kColumn), Check(33449, kRow), Check(883, kRow),

    Group(kZoom),
    Full(B(32913, kBig)), Full(B(32912, kBig)),
    Menu(32905, kBig), I(32901, 32904), S, I(32905), S, I(32906, 32911), End,
    B(33436, kText), B(33318, kRow | kText), B(33324, kRow | kText),

    Group(kGridSnap),
    Corner(1120),
    Menu(34710, kBig), I(34728, 34729), S, I(34733), I(34727), I(34732), End,
    B(34709, kBig),
    Check(34690, kColumn), Check(34691, kRow), Check(34692, kRow),
    B(34688, kHeading), Range(34695, 14, 7),

    Full(Group(kWindow)), Full(B(ID_WINDOW_NEW, kBig)),

    Group(kVisualStyle),
    Radio(1185, kColumn | kText), Radio(1186, kRow | kText), Radio(1187, kRow | kText),

    Group(kTexture),
    Radio(1194, kColumn | kText), Radio(1195, kRow | kText), Radio(1196, kRow | kText),

    Group(kIcons),
    Check(1188, kColumn | kText), Check(1189, kRow | kText), Check(1190, kRow | kText),
};

const Entry kFormula[] = {
    Group(kStructures),
    B(33608, kHeading),
    B(33631, kColumn), B(33628), B(33632), B(33635), B(33627), B(33636), B(33653), B(33645), B(33655), B(33659),
    B(33657), B(33660), B(33643), B(33644),
    B(33629, kRow), B(33625), B(33630), B(33639), B(33637), B(33640), B(33654), B(33646), B(33656), B(33661),
    B(33658), B(33662), B(33663), B(33664),
    B(33633, kRow), B(33626), B(33634), B(33641), B(33638), B(33642), B(33651), B(33650), B(33652), B(33647),
    B(33649), B(33648), B(33671), B(33672),
    B(33610, kHeading), Range(33680, 2, 1),
    B(33609, kHeading),
    B(33683, kColumn), B(33684, kRow), B(33685, kRow),
    B(33682, kColumn), B(33688, kRow), B(33687, kRow),
    B(33686, kColumn), B(33691, kRow), B(33690, kRow),
    B(33692, kColumn), B(33693, kRow), B(33694, kRow),
    B(33695, kColumn), B(33697, kRow), B(33696, kRow),
    B(33611, kHeading), Range(34280, 9, 1), Range(33699, 18, 1), Range(34196, 3, 1),

    Group(kOperators),
    B(33612, kHeading), Range(33720, 25, 5),
    B(33614, kHeading), Range(33750, 27, 1),
    B(33617, kHeading), Range(33875, 12, 1),

    Group(kDecorations),
    B(33615, kHeading), Range(33841, 24, 8),
    B(33616, kHeading),
    B(33832, kColumn), B(33833, kRow), B(33837, kRow),
    B(33834, kColumn), B(33835, kRow), B(33836, kRow),
    B(33838, kColumn), B(33839, kRow), B(33840, kRow),
    Range(33790, 42, 1),
    B(33620, kHeading), Range(34230, 15, 1),
    B(33613, kHeading),
    B(33865, kColumn), Bs(33866, 33868), B(34383),
    B(33665, kRow), Bs(33666, 33668),
    B(33669, kRow), B(33670), Bs(33673, 33674),

    Group(kFormulaChemistry),
    B(33618, kHeading), Range(34255, 18, 1),
    B(33619, kHeading), Range(34273, 6, 1),

    Group(kFormulaTools),
    B(34316, kBig), B(34501, kBig),
    Menu(34956, kBig), I(34951), S, I(34948), I(34945), I(34947), S, I(34946), I(34954), I(34955), I(34952), S,
    I(34949), I(34950), I(34953), S, I(34957), End,
    B(33689, kBig),
};

const Entry kSymbol[] = {
    Group(kSymbols1),
    B(33900, kHeading), Bs(33920, 33928),
    B(33929, kRow), Bs(33930, 33933), Bs(33935, 33938),
    B(33939, kRow), Bs(33940, 33947),
    B(33901, kHeading), Range(33960, 14, 7),
    B(33904, kHeading), Range(34020, 18, 9),
    B(33902, kHeading), Range(33990, 8, 4),

    Group(kSymbols2),
    B(33906, kHeading), Bs(34080, 34081), B(34086), Bs(34083, 34084), B(34105), B(34087), B(34096),
    B(34088, kRow), Bs(34090, 34093), B(34103), Bs(34094, 34095),
    B(34097, kRow), Bs(34098, 34100), B(34085), B(34082), B(34104), B(34102),
    B(33907, kHeading), Bs(34120, 34121), B(34126), Bs(34123, 34124), B(34142), B(34127), B(34135),
    B(34128, kRow), Bs(34129, 34132), B(34141), Bs(34133, 34134),
    B(34136, kRow), Bs(34137, 34139), B(34125), B(34122), B(34143), B(34140),

    Group(kSymbols3),
    B(33903, kHeading), Range(33998, 5, 3),
    B(33905, kHeading), Range(34040, 21, 1),
    B(33908, kHeading), Bs(34160, 34163), B(34089), B(34101), B(34107), Bs(34177, 34178),
    B(34106, kRow), Bs(34164, 34171),
    B(34172, kRow), Bs(34173, 34176), Bs(34180, 34183),
};

const Entry kCanvasGroup[] = {
    Group(kRotateAlign),
    Menu(34381, kBig), I(33134), I(33136), I(33135), I(33137), S, WithGuides(I(33147)), WithGuides(S), I(33139),
    I(33140), S, I(1138), End,
    Menu(33120, kShowsRecent | kBig, kAlign), I(33120), I(33123), I(33121), I(33122), S, I(33124, 33127), S,
    I(33128), I(33129), I(33130), S, I(34333, 34336), End,
    Menu(34447, kShowsRecent | kBig, kMoveRotate), I(34445), I(34446), I(34448), I(34447), I(34449), I(34450), End,
};

struct Tab
{
    UINT caption;
    std::span<const Entry> entries;
};

const Tab kTabs[] = {
    {kTabHome, kHome},         {kTabInsert, kInsert},       {kTabTable, kTable},   {kTabDrawing, kDrawing},
    {kTabGraphics, kGraphics}, {kTabSlideshow, kSlideshow}, {kTabPage, kPage},     {kTabView, kView},
    {kTabFormula, kFormula},   {kTabSymbol, kSymbol},
};
} // namespace

std::span<const Entry> ToolbarTab(UINT caption)
{
    for (const Tab& tab : kTabs)
        if (tab.caption == caption) return tab.entries;
    return {};
}

std::span<const Entry> CanvasGroup()
{
    return kCanvasGroup;
}
} // namespace eptabs
