#pragma once
// The LaTeX, Markdown and chat-answer reader: prepares pasted text, parses it into a tree of
// txNode objects and reports where the text stops being readable.
#include <windows.h>
#include <unordered_set>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "base/ztypedmap.h"
#include "document/import/tex/txcmdinfo.h"

class txCmdItem;
class txContext;
class txContent;
class txHint;
class txImage;
class txNode;
class esChrObj;
class esFontSheet;
class esLineBox;
class esMiniDoc;
class esPara;
class esStyleSheet;
class esText;
class esTextItem;
class esTextLine;

class txDocReader
{
public:
    explicit txDocReader(emark kind);
    Z_NO_COPY(txDocReader);
    ~txDocReader();

    // 1 when the text is prepared for reading; 0 for no text, an unknown kind or no memory.
    int CopyFrom(const WCHAR* text, int count);
    // Parses from the read position into the children of item (the caller's root, mode 0).
    void Read(txCmdItem* item, DWORD mode);
    int GetErrorCode() const { return m_nError; }
    void SetErrorCode(int code) { m_nError = code; }
    const zwstr& GetErrorDescription();

    // Parses and converts one line of LaTeX mathematics into box: 1, or 0 on any failure (what
    // was written until then stays). Each call wants a newly constructed reader.
    int ReadLine(esFontSheet* sheet, const WCHAR* text, int count, esLineBox* box);
    // Writes the tree read into root into the main text of doc as paragraphs: 1, or 0 when the
    // conversion fails (what was written until then stays).
    int ReadDoc(txCmdItem* root, esMiniDoc* doc);

    // A picture's logical size, shrunk with its proportions kept to fit 45000 x 75000.
    static void FitPictureSize(int& cx, int& cy);
    // A Markdown table's header line: the cell markers after its first significant character,
    // one less when it ends with an escaped pipe.
    static int GetHeaderColumns(const esText* line);
    // A delimiter line's alignment per cell (1 left colon, 2 right colon): 1 when it is a valid
    // delimiter line.
    static int ReadDelimiterRow(const esText* line, std::vector<WORD>& aligns);

    // Picture links are fetched only when the caller's setting allows it (off by default).
    void SetPictureDownloads(int allowed) { m_bDownloads = allowed ? 1 : 0; }
    int GetPictureDownloads() const { return m_bDownloads; }
    // Links that begin with this address carry their formula after "?": read as mathematics.
    void SetFormulaService(const WCHAR* prefix) { m_formulaService = prefix ? prefix : u""; }
    // Only http and https addresses are ever fetched.
    static int IsFetchableAddress(const WCHAR* url);

    // The command table.
    static void LoadCommands();
    static void MapCommand(const WCHAR* name, int kind, int flag, WORD id);
    static DWORD GetCmdInfo(const WCHAR* name);
    static unsigned GetCommandCount();
    static zMapStringToDWord m_mapCmdSheet;

    // Character access.
    WCHAR GetChar() const { return GetChar(m_nPos); }
    WCHAR GetChar(int index) const { return (index >= 0 && index < m_nLength) ? m_pBuffer[index] : 0; }
    WCHAR GetNextChar()
    {
        const WCHAR c = GetChar();
        if (m_nPos < m_nLength) m_nPos++;
        return c;
    }
    WCHAR GetNextCharEx();
    WCHAR GetNextRealChar();
    void SkipWhiteSpaces();
    void SkipSpaceChar();
    void GobackToPrev()
    {
        if (m_nPos > 0 && m_nPos <= m_nLength) m_nPos--;
    }
    int GetPos() const { return m_nPos; }
    void SetPos(int pos) { m_nPos = pos; }
    int GetLength() const { return m_nLength; }
    const WCHAR* GetBuffer() const { return m_pBuffer; }
    emark GetKind() const { return m_eKind; }

    // Deepest nesting of open constructs the parser follows.
    static constexpr int kMaxDepth = 200;

private:
    void FreeBuffer();
    int copy_for_latex(const WCHAR* text, int count, int comments);
    int copy_for_markdown(const WCHAR* text, int count);
    int copy_for_AI(const WCHAR* text, int count);

    // Parser (the character handlers answer 1 to go on, 0 to end the current read).
    int IsTexMode(DWORD mode) const { return m_eKind == emark_latex || (mode & TXF_MATH); }
    int ReadAfterBackslas(txCmdItem* item, DWORD mode);
    int ReadForDollar(txCmdItem* item, DWORD mode);
    int ReadForLatex(WCHAR c, txCmdItem* item, DWORD mode);
    int ReadForaMarkdown(WCHAR c, txCmdItem* item, DWORD mode);
    int ReadCommand(zwstr& name);
    int ReadCommand(txCmdItem* item, DWORD mode);
    int OnReadComamnd(txCmdItem* item, const zwstr& name, DWORD mode);
    int ReadCommandArgs(txCmdItem* cmd, TXCMD_INFO info, DWORD mode);
    void ReadScript(txCmdItem* item, const WCHAR* name, DWORD mode);
    txCmdItem* ReadMarkedBox(txCmdItem* item, int braced, DWORD mode);
    void ReadBoxForLatex(txCmdItem* item, DWORD mode);
    void ReadBoxForCmdText(txCmdItem* item, DWORD mode);
    void OnReadBegin(txCmdItem* item, DWORD mode);
    void OnReadMatrix(txCmdItem* item, DWORD mode);
    void ReadParamForBegin(txCmdItem* item);
    void ReadParams(txCmdItem* item);
    int ReadParam(WCHAR open, zwstr& text);
    void ReadUnknownParam(txCmdItem* item);
    int read_unknown_param(zwstr& text, WCHAR close);
    WCHAR ReadBraceForLeftOrRight();
    void ReadHints(WCHAR c, txCmdItem* item);
    int GetHintCount(WCHAR c);
    void ReadBacktickedText(txCmdItem* item);
    int FenceLineIsEmpty(int start, int end) const;
    int FindFenceClose(int from, int n, int& closeStart, int& lineEnd) const;
    void AppendCode(txCmdItem* item, int start, int end);
    int IsMarkdownUrl(zwstr& alt, zwstr& url);
    int ProcessMarkdownUrl(txCmdItem* item);
    void ReadTextRun(WCHAR c, txCmdItem* item, DWORD mode);
    void ReadMarkdownRun(WCHAR c, txCmdItem* item);
    static WCHAR GetEscapeCharForLatex(WCHAR c);

    // Output pass (each answers 1 to go on, 0 to abandon).
    int ProcKids(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessNode(txNode* node, esLineBox* box, txContext* ctx);
    int ProcessCommand(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForSystem(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForBegint(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessForArray(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForTextItem(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForLeftRight(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForSubOrSup(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForMathop(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForMatrix(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessMatrixAsLines(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForVector(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForFunc(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForArrow(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForBoxs(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForFonts(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessCmdForOther(txCmdItem* item, esLineBox* box, txContext* ctx);
    int ProcessHorzBrace(txCmdItem* item, esLineBox* box, txContext* ctx, int over);
    int ProcessCmdForCtrl(txCmdItem* item, esLineBox* box, txContext* ctx);
    static txCmdItem* GetSupSub(txNode* node, txCmdItem*& sup, txCmdItem*& sub, int& limits);
    int OnProcesSubSub(txCmdItem* item, esLineBox* box, txCmdItem* sup, txCmdItem* sub, int limits,
                       txCmdItem* operand, txContext* ctx);
    int AppendFunc(const WCHAR* name, esLineBox* box, txContext* ctx);
    int DumpCmd(txCmdItem* item, esLineBox* box, txContext* ctx);
    // Distribution of a command's children into a template's boxes, in order (optionally from the
    // last child); children past the last box each start a new line there.
    int FillInOrder(txCmdItem* item, esTextItem* tmpl, txContext* ctx, int reverse);
    // Creates, appends and answers a template; null when the line refuses it.
    esTextItem* AppendTemplate(esTextItem* tmpl, DWORD code, esLineBox* box, txContext* ctx);

    int AppendText(const WCHAR* text, esLineBox* box, txContext* ctx);
    int AppendItem(esChrObj* object, esLineBox* box, txContext* ctx);
    esTextLine* OnAppendLine(esLineBox* box, txContext* ctx);
    void BreakLine(esLineBox* box, txContext* ctx);
    int CheckAddSpace(esLineBox* box, txContext* ctx);
    int ProcessLineBreak(int isReturn, esLineBox* box, txContext* ctx);
    int ProcessMark(WCHAR mark, esLineBox* box, txContext* ctx);
    int ProcessHint(txHint* hint, esLineBox* box, txContext* ctx);
    int ProcessImage(txImage* image, esLineBox* box, txContext* ctx);
    // Paired emphasis markers style the text between them; unpaired ones stay as text.
    int ProcessEmphasis(txHint* hint, esLineBox* box, txContext* ctx);
    void CheckAddTag(esTextLine* line, txContext* ctx);
    // The paragraph's alignment from the context's paragraph flags.
    static void CheckParaHAign(esTextLine* line, txContext* ctx);
    // The equation number text for the reader's counter, which then counts on.
    zwstr NextEquationNumber();
    // A tab carrying a right-aligned number, under a guard clearing the text flags; starts a new
    // paragraph line first when the current one is closed. Null outside paragraphs.
    esTextLine* BeginTag(esLineBox* box, txContext* ctx);
    int ProcessTag(txCmdItem* item, esLineBox* box, txContext* ctx);
    void OnEndRead(esLineBox* box, esStyleSheet* sheet);
    // The Markdown tables of the final pass: header, delimiter and body lines into a table.
    void BuildTables(esLineBox* box, esStyleSheet* sheet);
    int IsClosed(const esTextLine* line) const { return !line || m_closed.count(line) ? 1 : 0; }
    void CloseLine(const esTextLine* line) { if (line) m_closed.insert(line); }

    int m_nPos = 0;
    WCHAR* m_pBuffer = nullptr;
    int m_nLength = 0;
    int m_nEquation = 1;
    int m_nError = 0;
    zwstr m_error;
    emark m_eKind;
    zMapStringToString m_mapLabels;
    int m_bDownloads = 0;
    zwstr m_formulaService;
    int m_nDepth = 0;
    // Lines of the output that receive nothing more.
    std::unordered_set<const esTextLine*> m_closed;
};
