// The .docx reader's base object, its name tables and its attribute conversions.
#include "document/import/docx/oxbase.h"
#include "base/zxml.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxnametable.h"
#include "document/import/docx/oxscript.h"
#include <cmath>
#include <mutex>

namespace
{
// clang-format off
// Element names. The names the handlers test come first; the other names of the same schemas
// follow (settings and web settings, form fields, custom XML and content controls, DrawingML
// fills, effects and geometry, Office Math properties, VML and its "o:" and "w10:" kin), so that
// a handler added later finds its names already entered.
const WCHAR* const kOxElementNames[] = {
    u"w:settings", u"w:evenAndOddHeaders", u"w:themeFontLang", u"a:theme", u"a:themeElements",
    u"a:clrScheme", u"a:fontScheme", u"w:numbering", u"w:abstractNum", u"w:num", u"w:lvl",
    u"w:multiLevelType", u"w:start", u"w:numFmt", u"w:lvlText", u"w:lvlJc", u"w:pPr", u"w:rPr", u"w:ind",
    u"w:rFonts", u"w:p", u"w:tbl", u"w:sdt", u"w:body", u"w:sectPr", u"w:sdtPr", u"w:sdtContent", u"w:r",
    u"w:hyperlink", u"w:smartTag", u"w:ins", u"w:bookmarkStart", u"w:bookmarkEnd", u"m:oMath",
    u"m:oMathPara", u"w:type", u"w:pgSz", u"w:pgMar", u"w:cols", u"w:headerReference", u"w:footerReference",
    u"w:titlePg", u"w:tblPr", u"w:tblGrid", u"w:tr", u"w:tblW", u"w:tc", u"w:tcPr", u"w:gridSpan", u"w:tcW",
    u"w:vAlign", u"w:vMerge", u"w:b", u"w:bCs", u"w:i", u"w:iCs", u"w:color", u"w:cs", u"w:dstrike",
    u"w:emboss", u"w:highlight", u"w:imprint", u"w:lang", u"w:noProof", u"w:outline", u"w:position",
    u"w:rStyle", u"w:rtl", u"w:shadow", u"w:strike", u"w:sz", u"w:u", u"w:vertAlign", u"w:font",
    u"w:altName", u"w:charset", u"w:family", u"w:notTrueType", u"w:panose1", u"w:pitch",
    u"w:saveSubsetFonts", u"w:pStyle", u"w:spacing", u"w:tabs", u"w:textAlignment", u"w:jc", u"w:numPr",
    u"w:outlineLvl", u"w:ilvl", u"w:numId", u"w:tab", u"w:style", u"w:name", u"w:basedOn", u"w:object",
    u"o:OLEObject", u"w:objectEmbed", u"v:shape", u"v:rect", u"v:imagedata", u"mc:AlternateContent",
    u"mc:Choice", u"mc:Fallback", u"w:drawing", u"wp:inline", u"wp:anchor", u"wp:extent", u"a:graphic",
    u"wp:positionH", u"wp:positionV", u"wp:simplePos", u"wp:wrapNone", u"wp:wrapSquare", u"wp:align",
    u"wp:posOffset", u"a:graphicData", u"pic:pic", u"pic:nvPicPr", u"pic:blipFill", u"pic:spPr",
    u"pic:cNvPr", u"a:blip", u"a:srcRect", u"a:xfrm", u"w:fldChar", u"w:t", u"w:br", u"w:cr", u"w:sym",
    u"w:instrText", u"w:pict", u"m:oMathParaPr", u"m:mathPr", u"m:acc", u"m:bar", u"m:borderBox", u"m:box",
    u"m:d", u"m:eqArr", u"m:f", u"m:func", u"m:groupChr", u"m:limLow", u"m:limUpp", u"m:m", u"m:nary",
    u"m:phant", u"m:r", u"m:rad", u"m:sPre", u"m:sSub", u"m:sSubSup", u"m:sSup", u"m:e", u"m:num", u"m:den",
    u"m:sub", u"m:sup", u"m:deg", u"m:lim", u"m:fName", u"m:mr", u"m:fPr", u"m:radPr", u"m:degHide",
    u"m:dPr", u"m:begChr", u"m:endChr", u"m:sepChr", u"m:naryPr", u"m:chr", u"m:limLoc", u"m:subHide",
    u"m:supHide", u"m:funcPr", u"m:accPr", u"m:barPr", u"m:pos", u"m:borderBoxPr", u"m:hideTop",
    u"m:hideBot", u"m:hideLeft", u"m:hideRight", u"m:ctrlPr", u"m:phantPr", u"m:groupChrPr", u"m:vertJc",
    u"m:mPr", u"m:mcs", u"m:count", u"m:mcJc", u"m:t", u"v:group", u"v:shapetype", u"v:image", u"v:oval",
    u"v:roundrect", u"v:line", u"v:formulas", u"w10:wrap", u"w:document", u"w:background", u"w:pPrDefault",
    u"w:rPrDefault", u"w:docDefaults", u"w:latentStyles", u"w:lsdException", u"w:styles", u"w:aliases",
    u"w:next", u"w:link", u"w:autoRedefine", u"w:hidden", u"w:uiPriority", u"w:semiHidden",
    u"w:unhideWhenUsed", u"w:qFormat", u"w:locked", u"w:rsid", u"w:tblStylePr", u"w:fonts", u"w:del",
    u"w:moveFrom", u"w:moveTo", u"w:customXml", u"w:customXmlPr", u"w:customXmlInsRangeStart",
    u"w:customXmlInsRangeEnd", u"w:customXmlDelRangeStart", u"w:customXmlDelRangeEnd",
    u"w:customXmlMoveFromRangeStart", u"w:customXmlMoveFromRangeEnd", u"w:customXmlMoveToRangeStart",
    u"w:customXmlMoveToRangeEnd", u"w:proofErr", u"w:fldSimple", u"w:delText", u"w:delInstrText", u"w:ptab",
    u"w:noBreakHyphen", u"w:softHyphen", u"w:footnoteRef", u"w:endnoteRef", u"w:separator",
    u"w:continuationSeparator", u"w:pgNum", u"w:lastRenderedPageBreak", u"w:footnoteReference",
    u"w:endnoteReference", u"w:smartTagPr", u"w:attr", u"w:caps", u"w:smallCaps", u"w:snapToGrid",
    u"w:vanish", u"w:webHidden", u"w:w", u"w:kern", u"w:szCs", u"w:effect", u"w:bdr", u"w:shd", u"w:fitText",
    u"w:em", u"w:eastAsianLayout", u"w:specVanish", u"w:oMath", u"w:rPrChange", u"w:keepNext",
    u"w:keepLines", u"w:pageBreakBefore", u"w:framePr", u"w:widowControl", u"w:numberingChange",
    u"w:suppressLineNumbers", u"w:pBdr", u"w:top", u"w:left", u"w:bottom", u"w:right", u"w:between",
    u"w:bar", u"w:suppressAutoHyphens", u"w:kinsoku", u"w:wordWrap", u"w:overflowPunct", u"w:topLinePunct",
    u"w:autoSpaceDE", u"w:autoSpaceDN", u"w:bidi", u"w:adjustRightInd", u"w:contextualSpacing",
    u"w:mirrorIndents", u"w:suppressOverlap", u"w:textDirection", u"w:divId", u"w:cnfStyle", u"w:pPrChange",
    u"w:end", u"w:insideH", u"w:insideV", u"w:tl2br", u"w:tr2bl", u"w:footnotePr", u"w:endnotePr",
    u"w:paperSrc", u"w:pgBorders", u"w:lnNumType", u"w:pgNumType", u"w:col", u"w:formProt", u"w:noEndnote",
    u"w:rtlGutter", u"w:docGrid", u"w:sectPrChange", u"w:pos", u"w:numStart", u"w:numRestart", u"w:tblStyle",
    u"w:tblpPr", u"w:tblOverlap", u"w:bidiVisual", u"w:tblStyleRowBandSize", u"w:tblStyleColBandSize",
    u"w:tblCellSpacing", u"w:tblInd", u"w:tblBorders", u"w:tblLayout", u"w:tblCellMar", u"w:tblLook",
    u"w:tblPrChange", u"w:tblPrEx", u"w:tblPrExChange", u"w:tblGridChange", u"w:gridCol", u"w:trPr",
    u"w:gridBefore", u"w:gridAfter", u"w:wBefore", u"w:wAfter", u"w:cantSplit", u"w:trHeight",
    u"w:tblHeader", u"w:trPrChange", u"w:hMerge", u"w:tcBorders", u"w:noWrap", u"w:tcMar", u"w:tcFitText",
    u"w:hideMark", u"w:cellIns", u"w:cellDel", u"w:cellMerge", u"w:tcPrChange", u"w:nsid", u"w:tmpl",
    u"w:styleLink", u"w:numStyleLink", u"w:lvlRestart", u"w:isLgl", u"w:suff", u"w:lvlPicBulletId",
    u"w:legacy", u"w:abstractNumId", u"w:lvlOverride", u"w:startOverride", u"w:numPicBullet",
    u"w:numIdMacAtCleanup", u"w:writeProtection", u"w:view", u"w:zoom", u"w:removePersonalInformation",
    u"w:removeDateAndTime", u"w:doNotDisplayPageBoundaries", u"w:displayBackgroundShape",
    u"w:printPostScriptOverText", u"w:printFractionalCharacterWidth", u"w:printFormsData",
    u"w:embedTrueTypeFonts", u"w:embedSystemFonts", u"w:saveFormsData", u"w:mirrorMargins",
    u"w:alignBordersAndEdges", u"w:bordersDoNotSurroundHeader", u"w:bordersDoNotSurroundFooter",
    u"w:gutterAtTop", u"w:hideSpellingErrors", u"w:hideGrammaticalErrors", u"w:activeWritingStyle",
    u"w:proofState", u"w:formsDesign", u"w:attachedTemplate", u"w:linkStyles", u"w:stylePaneFormatFilter",
    u"w:stylePaneSortMethod", u"w:documentType", u"w:mailMerge", u"w:revisionView", u"w:trackRevisions",
    u"w:doNotTrackMoves", u"w:doNotTrackFormatting", u"w:documentProtection", u"w:autoFormatOverride",
    u"w:styleLockTheme", u"w:styleLockQFSet", u"w:defaultTabStop", u"w:autoHyphenation",
    u"w:consecutiveHyphenLimit", u"w:hyphenationZone", u"w:doNotHyphenateCaps", u"w:showEnvelope",
    u"w:summaryLength", u"w:clickAndTypeStyle", u"w:defaultTableStyle", u"w:bookFoldRevPrinting",
    u"w:bookFoldPrinting", u"w:bookFoldPrintingSheets", u"w:drawingGridHorizontalSpacing",
    u"w:drawingGridVerticalSpacing", u"w:displayHorizontalDrawingGridEvery",
    u"w:displayVerticalDrawingGridEvery", u"w:doNotUseMarginsForDrawingGridOrigin",
    u"w:drawingGridHorizontalOrigin", u"w:drawingGridVerticalOrigin", u"w:doNotShadeFormData",
    u"w:noPunctuationKerning", u"w:characterSpacingControl", u"w:printTwoOnOne",
    u"w:strictFirstAndLastChars", u"w:noLineBreaksAfter", u"w:noLineBreaksBefore", u"w:savePreviewPicture",
    u"w:doNotValidateAgainstSchema", u"w:saveInvalidXml", u"w:ignoreMixedContent",
    u"w:alwaysShowPlaceholderText", u"w:doNotDemarcateInvalidXml", u"w:saveXmlDataOnly",
    u"w:useXSLTWhenSaving", u"w:saveThroughXslt", u"w:showXMLTags", u"w:alwaysMergeEmptyNamespace",
    u"w:updateFields", u"w:hdrShapeDefaults", u"w:compat", u"w:docVars", u"w:docVar", u"w:rsids",
    u"w:rsidRoot", u"w:attachedSchema", u"w:clrSchemeMapping", u"w:doNotIncludeSubdocsInStats",
    u"w:doNotAutoCompressPictures", u"w:forceUpgrade", u"w:captions", u"w:caption", u"w:autoCaptions",
    u"w:autoCaption", u"w:readModeInkLockDown", u"w:smartTagType", u"w:schemaLibrary", u"w:shapeDefaults",
    u"w:doNotEmbedSmartTags", u"w:decimalSymbol", u"w:listSeparator", u"w:footnote", u"w:endnote",
    u"w:compatSetting", u"w:webSettings", u"w:frameset", u"w:divs", u"w:div", u"w:encoding",
    u"w:optimizeForBrowser", u"w:relyOnVML", u"w:allowPNG", u"w:doNotRelyOnCSS", u"w:doNotSaveAsSingleFile",
    u"w:doNotOrganizeInFolder", u"w:doNotUseLongFileNames", u"w:pixelsPerInch", u"w:targetScreenSz",
    u"w:ffData", u"w:enabled", u"w:calcOnExit", u"w:entryMacro", u"w:exitMacro", u"w:helpText",
    u"w:statusText", u"w:checkBox", u"w:size", u"w:sizeAuto", u"w:default", u"w:checked", u"w:ddList",
    u"w:result", u"w:listEntry", u"w:textInput", u"w:maxLength", u"w:format", u"w:alias", u"w:tag", u"w:id",
    u"w:lock", u"w:placeholder", u"w:temporary", u"w:showingPlcHdr", u"w:dataBinding", u"w:label",
    u"w:tabIndex", u"w:equation", u"w:comboBox", u"w:date", u"w:dateFormat", u"w:storeMappedDataAs",
    u"w:calendar", u"w:docPartObj", u"w:docPartList", u"w:docPartGallery", u"w:docPartCategory",
    u"w:docPartUnique", u"w:dropDownList", u"w:listItem", u"w:picture", u"w:richText", u"w:text",
    u"w:citation", u"w:group", u"w:bibliography", u"w:docPart", u"w:sdtEndPr", u"w:hdr", u"w:ftr",
    u"w:footnotes", u"w:endnotes", u"w:txbxContent", u"m:mathFont", u"m:brkBin", u"m:brkBinSub",
    u"m:smallFrac", u"m:dispDef", u"m:lMargin", u"m:rMargin", u"m:defJc", u"m:preSp", u"m:postSp",
    u"m:interSp", u"m:intraSp", u"m:wrapIndent", u"m:wrapRight", u"m:intLim", u"m:naryLim", u"m:strikeH",
    u"m:strikeV", u"m:strikeBLTR", u"m:strikeTLBR", u"m:boxPr", u"m:opEmu", u"m:noBreak", u"m:diff",
    u"m:brk", u"m:aln", u"m:grow", u"m:shp", u"m:eqArrPr", u"m:baseJc", u"m:maxDist", u"m:objDist",
    u"m:rSpRule", u"m:rSp", u"m:type", u"m:limLowPr", u"m:limUppPr", u"m:cGpRule", u"m:cSp", u"m:cGp",
    u"m:mc", u"m:mcPr", u"m:plcHide", u"m:show", u"m:zeroWid", u"m:zeroAsc", u"m:zeroDesc", u"m:transp",
    u"m:rPr", u"m:lit", u"m:nor", u"m:scr", u"m:sty", u"m:sPrePr", u"m:sSubPr", u"m:sSubSupPr", u"m:alnScr",
    u"m:sSupPr", u"m:argPr", u"m:argSz", u"m:jc", u"a:fmtScheme", u"a:dk1", u"a:lt1", u"a:dk2", u"a:lt2",
    u"a:accent1", u"a:accent2", u"a:accent3", u"a:accent4", u"a:accent5", u"a:accent6", u"a:hlink",
    u"a:folHlink", u"a:sysClr", u"a:srgbClr", u"a:schemeClr", u"a:prstClr", u"a:scrgbClr", u"a:hslClr",
    u"a:majorFont", u"a:minorFont", u"a:latin", u"a:ea", u"a:cs", u"a:font", u"a:fillStyleLst",
    u"a:lnStyleLst", u"a:effectStyleLst", u"a:bgFillStyleLst", u"a:solidFill", u"a:gradFill", u"a:blipFill",
    u"a:pattFill", u"a:grpFill", u"a:noFill", u"a:gsLst", u"a:gs", u"a:lin", u"a:path", u"a:tileRect",
    u"a:fillToRect", u"a:ln", u"a:prstDash", u"a:custDash", u"a:ds", u"a:round", u"a:bevel", u"a:miter",
    u"a:headEnd", u"a:tailEnd", u"a:effectStyle", u"a:effectLst", u"a:effectDag", u"a:outerShdw",
    u"a:innerShdw", u"a:prstShdw", u"a:glow", u"a:reflection", u"a:softEdge", u"a:blur", u"a:fillOverlay",
    u"a:scene3d", u"a:sp3d", u"a:camera", u"a:lightRig", u"a:rot", u"a:bevelT", u"a:bevelB",
    u"a:extrusionClr", u"a:contourClr", u"a:objectDefaults", u"a:extraClrSchemeLst", u"a:extLst", u"a:ext",
    u"a:stretch", u"a:fillRect", u"a:tile", u"a:off", u"a:chOff", u"a:chExt", u"a:prstGeom", u"a:custGeom",
    u"a:avLst", u"a:gd", u"a:gdLst", u"a:ahLst", u"a:cxnLst", u"a:rect", u"a:pathLst", u"a:moveTo",
    u"a:lnTo", u"a:arcTo", u"a:quadBezTo", u"a:cubicBezTo", u"a:close", u"a:pt", u"a:alpha", u"a:alphaMod",
    u"a:alphaOff", u"a:lumMod", u"a:lumOff", u"a:shade", u"a:tint", u"a:satMod", u"a:hueMod", u"a:gray",
    u"a:comp", u"a:inv", u"a:gamma", u"a:invGamma", u"a:alphaBiLevel", u"a:alphaCeiling", u"a:alphaFloor",
    u"a:alphaInv", u"a:alphaModFix", u"a:alphaRepl", u"a:biLevel", u"a:blend", u"a:clrChange", u"a:clrFrom",
    u"a:clrTo", u"a:clrRepl", u"a:duotone", u"a:grayscl", u"a:hsl", u"a:lum", u"a:picLocks",
    u"a:graphicFrameLocks", u"a:hlinkClick", u"a:hlinkHover", u"a:bgClr", u"a:fgClr", u"a:spLocks",
    u"a:grpSpLocks", u"a:cxnSpLocks", u"wp:effectExtent", u"wp:docPr", u"wp:cNvGraphicFramePr",
    u"wp:wrapTight", u"wp:wrapThrough", u"wp:wrapTopAndBottom", u"wp:wrapPolygon", u"wp:start", u"wp:lineTo",
    u"pic:cNvPicPr", u"v:polyline", u"v:curve", u"v:arc", u"v:background", u"v:fill", u"v:stroke",
    u"v:shadow", u"v:textbox", u"v:textpath", u"v:f", u"v:handles", u"v:h", u"v:path", u"o:lock",
    u"o:extrusion", u"o:callout", u"o:skew", u"o:signatureline", u"o:ink", u"o:diagram", u"o:equationxml",
    u"o:complex", u"o:column", u"o:bottom", u"o:top", u"o:left", u"o:right", u"o:fill", u"o:shapedefaults",
    u"o:shapelayout", u"o:idmap", u"o:regrouptable", u"o:entry", u"o:rules", u"o:r", u"o:proxy",
    u"o:colormru", u"o:colormenu", u"o:clippath", u"o:LinkType", u"o:LockedField", u"o:FieldCodes",
    u"w10:anchorlock", u"w10:bordertop", u"w10:borderleft", u"w10:borderright", u"w10:borderbottom",
    u"a:prstTxWarp",
};

// Attribute names: those the handlers test, then the other attributes of the same elements.
const WCHAR* const kOxAttributeNames[] = {
    u"w:val", u"w:eastAsia", u"w:bidi", u"w:color", u"w:themeColor", u"w:themeShade", u"w:themeTint", u"w:w",
    u"w:h", u"w:left", u"w:top", u"w:right", u"w:bottom", u"w:equalWidth", u"w:num", u"w:sep", u"w:space",
    u"w:ascii", u"w:asciiTheme", u"w:hAnsi", u"w:hAnsiTheme", u"w:eastAsiaTheme", u"w:cs", u"w:cstheme",
    u"w:hint", u"typeface", u"script", u"charset", u"panose", u"pitchFamily", u"w:pos", u"w:leader",
    u"w:before", u"w:beforeLines", u"w:after", u"w:afterLines", u"w:line", u"w:lineRule", u"w:leftChars",
    u"w:start", u"w:startChars", u"w:rightChars", u"w:end", u"w:endChars", u"w:firstLine",
    u"w:firstLineChars", u"w:hanging", u"w:hangingChars", u"r:id", u"ProgID", u"Type", u"w:progId", u"distT",
    u"distB", u"distL", u"distR", u"behindDoc", u"locked", u"simplePos", u"wrapText", u"w:fldCharType",
    u"w:font", u"w:char", u"xml:space", u"type", u"id", u"style", u"coordorigin", u"coordsize", u"o:spt",
    u"o:connectortype", u"path", u"adj", u"arcsize", u"editas", u"w:type", u"w:code", u"w:orient",
    u"w:header", u"w:footer", u"w:gutter", u"w:fill", u"w:themeFill", u"w:themeFillTint", u"w:sz",
    u"w:shadow", u"w:frame", u"w:name", u"w:styleId", u"w:default", u"w:customStyle", u"w:abstractNumId",
    u"w:numId", u"w:ilvl", u"w:tplc", u"w:tentative", u"w:linePitch", u"w:charSpace", u"w:fmt", u"w:restart",
    u"w:id", u"w:shapeid", u"w:dxaOrig", u"w:dyaOrig", u"w:drawAspect", u"r:embed", u"r:link", u"r:pict",
    u"name", u"descr", u"title", u"hidden", u"cx", u"cy", u"x", u"y", u"relativeFrom", u"l", u"t", u"b",
    u"layoutInCell", u"allowOverlap", u"relativeHeight", u"noChangeAspect", u"uri", u"rot", u"flipH",
    u"flipV", u"prst", u"o:ole", u"o:allowincell", u"o:allowoverlap", u"o:gfxdata", u"o:hr", u"o:hrstd",
    u"o:bullet", u"o:preferrelative", u"o:title", u"o:ShapeID", u"o:DrawAspect", u"o:ObjectID", u"o:href",
    u"o:bwmode", u"o:regroupid", u"o:button", u"fillcolor", u"filled", u"stroked", u"strokecolor",
    u"strokeweight", u"src", u"croptop", u"cropbottom", u"cropleft", u"cropright", u"points", u"from", u"to",
    u"opacity", u"color2", u"on", u"eqn", u"side", u"anchorx", u"anchory",
};

// Attribute values that handlers branch on: underlines, section breaks, theme fonts, wrapping,
// justification, vertical alignment, highlight colours, number formats, line rules, field
// characters, header kinds, tabs, merges, widths, anchors, breaks, style kinds and list kinds.
const WCHAR* const kOxValueNames[] = {
    u"single", u"words", u"double", u"thick", u"dotted", u"dottedHeavy", u"dash", u"dashedHeavy",
    u"dashLong", u"dashLongHeavy", u"dotDash", u"dashDotHeavy", u"dotDotDash", u"dashDotDotHeavy", u"wave",
    u"wavyHeavy", u"wavyDouble", u"none", u"nextPage", u"nextColumn", u"continuous", u"evenPage", u"oddPage",
    u"majorEastAsia", u"majorBidi", u"majorAscii", u"majorHAnsi", u"minorEastAsia", u"minorBidi",
    u"minorAscii", u"minorHAnsi", u"bothSides", u"largest", u"left", u"right", u"center", u"both",
    u"distribute", u"start", u"end", u"baseline", u"superscript", u"subscript", u"black", u"blue", u"cyan",
    u"green", u"magenta", u"red", u"yellow", u"white", u"darkBlue", u"darkCyan", u"darkGreen",
    u"darkMagenta", u"darkRed", u"darkYellow", u"darkGray", u"lightGray", u"decimal", u"upperRoman",
    u"lowerRoman", u"upperLetter", u"lowerLetter", u"ordinal", u"cardinalText", u"ordinalText", u"bullet",
    u"chineseCounting", u"chineseLegalSimplified", u"ideographTraditional", u"ideographDigital",
    u"japaneseCounting", u"decimalEnclosedCircle", u"decimalEnclosedCircleChinese", u"decimalFullWidth",
    u"decimalZero", u"koreanCounting", u"koreanDigital", u"taiwaneseCounting", u"auto", u"exact", u"atLeast",
    u"begin", u"separate", u"default", u"first", u"even", u"clear", u"bar", u"num", u"dot", u"hyphen",
    u"underscore", u"heavy", u"middleDot", u"continue", u"restart", u"top", u"bottom", u"nil", u"pct",
    u"dxa", u"page", u"margin", u"column", u"character", u"paragraph", u"line", u"insideMargin",
    u"outsideMargin", u"leftMargin", u"rightMargin", u"topMargin", u"bottomMargin", u"inside", u"outside",
    u"square", u"tight", u"through", u"topAndBottom", u"textWrapping", u"all", u"table", u"numbering",
    u"eastAsia", u"cs", u"singleLevel", u"multilevel", u"hybridMultilevel", u"preserve",
};

// Property names of a VML "style" attribute, written with underscores for the hyphens they stand
// for; OxFillNameTables turns each "_" into "-" as it enters them.
const WCHAR* const kOxStylePropertyNames[] = {
    u"position", u"left", u"top", u"width", u"height", u"margin_left", u"margin_top", u"margin_right",
    u"margin_bottom", u"z_index", u"rotation", u"flip", u"visibility", u"mso_position_horizontal",
    u"mso_position_horizontal_relative", u"mso_position_vertical", u"mso_position_vertical_relative",
    u"mso_wrap_distance_left", u"mso_wrap_distance_right", u"mso_wrap_distance_top",
    u"mso_wrap_distance_bottom", u"mso_wrap_style", u"mso_wrap_edited", u"mso_width_percent",
    u"mso_height_percent", u"mso_width_relative", u"mso_height_relative", u"mso_left_percent",
    u"mso_top_percent", u"mso_fit_shape_to_text", u"mso_fit_text_to_shape", u"mso_layout_flow_alt",
    u"mso_next_textbox", u"mso_rotate", u"mso_text_scale", u"v_text_anchor", u"v_rotate_letters",
    u"v_same_letter_heights", u"v_text_align", u"v_text_kern", u"v_text_reverse", u"v_text_spacing_mode",
    u"v_text_spacing", u"font_family", u"font_size", u"font_style", u"font_weight", u"text_decoration",
    u"direction", u"layout_flow",
};
// clang-format on

struct oxNameTables
{
    oxNameTable element;
    oxNameTable attribute;
    oxNameTable value;
    oxNameTable styleProperty;
};

oxNameTables& OxNameTablesStore()
{
    static oxNameTables tables;
    return tables;
}

std::once_flag g_oxNameTablesFilled;

// Identifiers count from 1 in list order; a name listed twice keeps its first one.
template <size_t N> void OxEnterNames(oxNameTable& table, const WCHAR* const (&names)[N])
{
    for (size_t i = 0; i < N; ++i)
        table.Register(names[i], (DWORD)(i + 1));
}

void OxFillNameTables()
{
    oxInitScriptTable();
    oxNameTables& tables = OxNameTablesStore();
    OxEnterNames(tables.element, kOxElementNames);
    OxEnterNames(tables.attribute, kOxAttributeNames);
    OxEnterNames(tables.value, kOxValueNames);
    DWORD id = 0;
    for (const WCHAR* name : kOxStylePropertyNames)
    {
        std::u16string hyphenated(name);
        for (WCHAR& ch : hyphenated)
            if (ch == u'_') ch = u'-';
        tables.styleProperty.Register(hyphenated, ++id);
    }
}

const oxNameTables& OxFilledNameTables()
{
    oxInitNameTables();
    return OxNameTablesStore();
}

DWORD OxFindName(const oxNameTable& table, const WCHAR* name)
{
    return name ? table.Find(name) : 0;
}

// Lengths beyond this many document units (some 2.6 km) are clamped: no document holds them,
// and products of long digit strings must not overflow an int.
constexpr long long kOxMaxUnits = 1LL << 30;

long long OxClampUnits(long long value)
{
    return value > kOxMaxUnits ? kOxMaxUnits : value < -kOxMaxUnits ? -kOxMaxUnits : value;
}

// Hundredths of a point per unit of a length attribute; no unit is twentieths of a point, and so
// is a unit this list does not know.
float OxMeasureFactor(const zwstr& unit)
{
    if (unit == u"pt") return 100.0f;
    if (unit == u"mm") return 283.46457f;
    if (unit == u"cm") return 2834.6457f;
    return 5.0f;
}
} // namespace

// ---------------------------------------------------------------- oxBase

const WCHAR oxBase::classid_oxBase[] = u"oxBase";

oxBase::oxBase(int mode, oxBase* parent) : m_pParent(parent), m_nMode(mode) {}

oxBase::~oxBase() {}

int oxBase::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, oxBase::ID());
}

int oxBase::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, oxBase::ID()) || zObject::isKindOf(name);
}

esFont* oxBase::GetFont(oxContext* context)
{
    if (m_pParent) return m_pParent->GetFont(context);
    oxBase* root = context;
    // The context itself has no parent: asking it again would never end.
    if (!root || root == this) return nullptr;
    return root->GetFont(context);
}

BOOL oxBase::QueryFont(oxFontRequest* request)
{
    return m_pParent ? m_pParent->QueryFont(request) : 0;
}

// ---------------------------------------------------------------- name tables

void oxInitNameTables()
{
    std::call_once(g_oxNameTablesFilled, OxFillNameTables);
}

const oxNameTable& oxGetNameTable(oxNameKind kind)
{
    const oxNameTables& tables = OxFilledNameTables();
    switch (kind)
    {
    case oxNameKind::Element:
        return tables.element;
    case oxNameKind::Attribute:
        return tables.attribute;
    case oxNameKind::Value:
        return tables.value;
    case oxNameKind::StyleProperty:
        break;
    }
    return tables.styleProperty;
}

std::u16string_view oxName(const zXmlElement* element)
{
    return oxView(element->GetName());
}

std::u16string_view oxValue(const zXmlAttribute* attribute)
{
    return oxView(attribute ? attribute->toString() : nullptr);
}

const zXmlElement* oxElement(const zXmlNode* node)
{
    return node && node->isOf(zXmlElement::ID()) ? static_cast<const zXmlElement*>(node) : nullptr;
}

DWORD oxGetElementID(const zXmlElement* element)
{
    return element ? oxGetElementID(element->GetName()) : 0;
}

DWORD oxGetElementID(const WCHAR* name)
{
    return OxFindName(OxFilledNameTables().element, name);
}

DWORD oxGetAttributeID(const zXmlAttribute* attribute)
{
    return attribute ? oxGetAttributeID(attribute->GetName()) : 0;
}

DWORD oxGetAttributeID(const WCHAR* name)
{
    return OxFindName(OxFilledNameTables().attribute, name);
}

DWORD oxGetValueID(const zXmlAttribute* attribute)
{
    return attribute ? oxGetValueID(attribute->toString()) : 0;
}

DWORD oxGetValueID(const WCHAR* value)
{
    return OxFindName(OxFilledNameTables().value, value);
}

DWORD oxGetStylePropertyID(const zwstr& name)
{
    return OxFindName(OxFilledNameTables().styleProperty, name.GetString());
}

// ---------------------------------------------------------------- conversions

int oxGetMeasure(const zXmlAttribute* attribute, int divisor)
{
    if (!attribute || divisor == 0) return 0;
    // The base library rounds the converter's result into an int and gives 0 beyond its range;
    // the rounded value is kept here as well, so that long values clamp instead.
    float rounded = 0.0f;
    bool read = false;
    attribute->toInt(
        [&](float number, const zwstr& unit) -> float
        {
            float hundredths = number * OxMeasureFactor(unit);
            rounded = hundredths + 0.5f;
            read = true;
            return hundredths;
        });
    if (!read || !std::isfinite(rounded)) return 0;
    // Hundredths of a point to document units. The factor lies just below 127/90, so one inch
    // (7200 hundredths) gives 10159, and it is applied in double precision: in float it would
    // round up to 10160.
    double hundredths = std::trunc((double)rounded);
    hundredths = std::fmax(-1e12, std::fmin(1e12, hundredths));
    long long units = OxClampUnits((long long)std::trunc(hundredths * 1.41111111));
    return (int)(units / divisor);
}

int oxLinesToPercent(int value, int divisor)
{
    if (divisor == 0) return 0;
    return (int)OxClampUnits((long long)value * 10 / ((long long)divisor * 24));
}

DWORD oxReadRGBColor(const zXmlElement* element)
{
    const DWORD black = 0xFF000000;
    if (!element) return black;
    if (const zXmlAttribute* val = element->FindAttribute(u"val")) return val->toColor();
    const zXmlAttribute* parts[3] = {element->FindAttribute(u"r"), element->FindAttribute(u"g"),
                                     element->FindAttribute(u"b")};
    for (const zXmlAttribute* part : parts)
        if (!part) return black;
    DWORD color = black;
    for (int i = 0; i < 3; ++i)
    {
        // A value that holds no number counts as 0%; a number needs the unit "%".
        long long percent = 0;
        bool percentUnit = true;
        parts[i]->toIntEx(
            [&](int number, const zwstr& unit)
            {
                percent = number;
                percentUnit = unit == u"%";
            });
        if (!percentUnit) return black;
        // The low 8 bits: 200% gives 510, which keeps 254.
        DWORD component = (DWORD)(percent * 255 / 100) & 0xFF;
        color |= component << (16 - 8 * i);
    }
    return color;
}
