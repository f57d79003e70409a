// The framework's texts, in the languages the program ships.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/include/afxres.h"
#include "platform/user/include/user_dlgtext.h"

#include <mutex>

namespace
{

// Holds the framework's built-in texts in English, Simplified Chinese and Korean, and hands them
// to the platform layer in one pass. The three string tables pair a resource id with its text, one
// table per language; the dialog tables instead keep the three languages side by side in one row.
// RegisterFrameworkStrings is the single way in: it registers the string tables through Register,
// then the preview bar's dialog resource, then the dialog texts. It has to run before framework
// code loads one of these ids, as the print code does for its notices and captions.
const PlatformString kEnglish[] = {
    {AFX_IDS_IDLEMESSAGE, u"Ready"},
    {AFX_IDS_SAVEFILE, u"Save As"},
    {AFX_IDS_SAVEFILECOPY, u"Save a Copy As"},
    {AFX_IDS_PREVIEWPAGEDESC, u"Page %u\nPages %u-%u\n"},
    {AFX_IDP_INVALID_FILENAME, u"The file name is not valid."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, u"The document could not be opened."},
    {AFX_IDP_ASK_TO_SAVE, u"Save the changes to %1?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, u"A new document could not be created."},
    {AFX_IDP_COMMAND_FAILURE, u"The command could not be carried out."},
    {AFX_IDP_PARSE_INT, u"Enter a whole number."},
    {AFX_IDP_PARSE_REAL, u"Enter a number."},
    {AFX_IDP_PARSE_INT_RANGE, u"Enter a whole number from %1 to %2."},
    {AFX_IDP_PARSE_REAL_RANGE, u"Enter a number from %1 to %2."},
    {AFX_IDP_PARSE_STRING_SIZE, u"Enter at most %1 characters."},
    {AFX_IDP_PARSE_BYTE, u"Enter a whole number from 0 to 255."},
    {AFX_IDP_PARSE_UINT, u"Enter a whole number that is not negative."},
    {AFX_IDS_OPENFILE, u"Open"},
    {AFX_IDS_ALLFILTER, u"All Files (*.*)"},
    {AFX_IDS_UNTITLED, u"Untitled"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, u"The document could not be saved."},
    {AFX_IDS_ONEPAGE, u"One Page"},
    {AFX_IDS_TWOPAGE, u"Two Pages"},
    {AFX_IDS_PRINTPAGENUM, u"Page %1"},
    {AFX_IDS_PRINTTOFILE, u"Print to file"},
    {AFX_IDP_FILE_EXISTS, u"%1 already exists.\nDo you want to replace it?"},
    {AFX_IDS_PRINTCAPTION, u"Print"},
    {AFX_IDP_FAILED_TO_START_PRINT, u"The document could not be printed."},
    {mfc_internal::kIdsPrintOutputCaption, u"Save Print Output As"},
    {mfc_internal::kIdsPrintedToFile, u"The document was printed to %1."},
    {mfc_internal::kIdsPrintFileFailed, u"The document could not be printed to %1."},
};

// Carries the same 30 ids as the English table, in the same order, so a new id needs a row in all
// three. Placeholders are part of the contract with the callers: "%1" and "%2" are filled by
// position, as OnFilePrint does with the output path through AfxFormatString1, and a translation
// that drops one loses that value from the message.
const PlatformString kChinese[] = {
    {AFX_IDS_IDLEMESSAGE, u"就绪"},
    {AFX_IDS_SAVEFILE, u"另存为"},
    {AFX_IDS_SAVEFILECOPY, u"另存副本"},
    {AFX_IDS_PREVIEWPAGEDESC, u"第 %u 页\n第 %u-%u 页\n"},
    {AFX_IDP_INVALID_FILENAME, u"文件名无效。"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, u"无法打开该文档。"},
    {AFX_IDP_ASK_TO_SAVE, u"是否保存对 %1 的修改？"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, u"无法新建文档。"},
    {AFX_IDP_COMMAND_FAILURE, u"无法执行该命令。"},
    {AFX_IDP_PARSE_INT, u"请输入一个整数。"},
    {AFX_IDP_PARSE_REAL, u"请输入一个数值。"},
    {AFX_IDP_PARSE_INT_RANGE, u"请输入 %1 到 %2 之间的整数。"},
    {AFX_IDP_PARSE_REAL_RANGE, u"请输入 %1 到 %2 之间的数值。"},
    {AFX_IDP_PARSE_STRING_SIZE, u"最多只能输入 %1 个字符。"},
    {AFX_IDP_PARSE_BYTE, u"请输入 0 到 255 之间的整数。"},
    {AFX_IDP_PARSE_UINT, u"请输入一个非负整数。"},
    {AFX_IDS_OPENFILE, u"打开"},
    {AFX_IDS_ALLFILTER, u"所有文件 (*.*)"},
    {AFX_IDS_UNTITLED, u"无标题"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, u"无法保存该文档。"},
    {AFX_IDS_ONEPAGE, u"单页"},
    {AFX_IDS_TWOPAGE, u"双页"},
    {AFX_IDS_PRINTPAGENUM, u"第 %1 页"},
    {AFX_IDS_PRINTTOFILE, u"打印到文件"},
    {AFX_IDP_FILE_EXISTS, u"%1 已存在。\n要替换它吗？"},
    {AFX_IDS_PRINTCAPTION, u"打印"},
    {AFX_IDP_FAILED_TO_START_PRINT, u"无法打印该文档。"},
    {mfc_internal::kIdsPrintOutputCaption, u"将打印输出另存为"},
    {mfc_internal::kIdsPrintedToFile, u"文档已打印到 %1。"},
    {mfc_internal::kIdsPrintFileFailed, u"无法将文档打印到 %1。"},
};

// The preview page text is a printf-style pair, each half ended by a newline: the first half takes
// one number, the second takes two. A translation may move words around the "%u" marks but must
// keep their count, their order and both newlines. The "%1" texts are freer, since a numbered mark
// may stand anywhere in the sentence.
const PlatformString kKorean[] = {
    {AFX_IDS_IDLEMESSAGE, u"준비"},
    {AFX_IDS_SAVEFILE, u"다른 이름으로 저장"},
    {AFX_IDS_SAVEFILECOPY, u"사본으로 저장"},
    {AFX_IDS_PREVIEWPAGEDESC, u"%u페이지\n%u-%u페이지\n"},
    {AFX_IDP_INVALID_FILENAME, u"파일 이름이 잘못되었습니다."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, u"문서를 열 수 없습니다."},
    {AFX_IDP_ASK_TO_SAVE, u"%1의 변경 내용을 저장할까요?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, u"새 문서를 만들 수 없습니다."},
    {AFX_IDP_COMMAND_FAILURE, u"명령을 실행할 수 없습니다."},
    {AFX_IDP_PARSE_INT, u"정수를 입력하십시오."},
    {AFX_IDP_PARSE_REAL, u"숫자를 입력하십시오."},
    {AFX_IDP_PARSE_INT_RANGE, u"%1에서 %2 사이의 정수를 입력하십시오."},
    {AFX_IDP_PARSE_REAL_RANGE, u"%1에서 %2 사이의 숫자를 입력하십시오."},
    {AFX_IDP_PARSE_STRING_SIZE, u"%1자 이내로 입력하십시오."},
    {AFX_IDP_PARSE_BYTE, u"0에서 255 사이의 정수를 입력하십시오."},
    {AFX_IDP_PARSE_UINT, u"음수가 아닌 정수를 입력하십시오."},
    {AFX_IDS_OPENFILE, u"열기"},
    {AFX_IDS_ALLFILTER, u"모든 파일 (*.*)"},
    {AFX_IDS_UNTITLED, u"제목 없음"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, u"문서를 저장할 수 없습니다."},
    {AFX_IDS_ONEPAGE, u"한 페이지"},
    {AFX_IDS_TWOPAGE, u"두 페이지"},
    {AFX_IDS_PRINTPAGENUM, u"%1페이지"},
    {AFX_IDS_PRINTTOFILE, u"파일로 인쇄"},
    {AFX_IDP_FILE_EXISTS, u"%1이(가) 이미 있습니다.\n바꾸시겠습니까?"},
    {AFX_IDS_PRINTCAPTION, u"인쇄"},
    {AFX_IDP_FAILED_TO_START_PRINT, u"문서를 인쇄할 수 없습니다."},
    {mfc_internal::kIdsPrintOutputCaption, u"인쇄 출력을 다른 이름으로 저장"},
    {mfc_internal::kIdsPrintedToFile, u"문서를 %1에 인쇄했습니다."},
    {mfc_internal::kIdsPrintFileFailed, u"문서를 %1에 인쇄할 수 없습니다."},
};

// Taking the table by reference to an array keeps its length in the type, so N is deduced and a
// row added to a table is counted without touching the calls. For kEnglish N is 30. A plain
// pointer would not match this parameter, which stops a table of unknown length from being passed.
template <size_t N> void Register(LANGID language, const PlatformString (&table)[N])
{
    // The tables have static storage, so their rows and the texts they point to stay valid for the
    // whole run, whatever the callee keeps of them.
    PlatformRegisterStrings(nullptr, language, table, (int)N);
}

// The framework's own print preview bar, for views that preview without a bar of their own.
#include "platform/mfc/src/mfc_resources.dlg.h"
// Columns run Chinese, English, Korean, and a swapped column would put a text under the wrong
// language. The letter after "&" is the button's keyboard mnemonic: P, N, V, T, I, O and C are
// distinct within the bar and the same in each language. Chinese and Korean labels append it in
// brackets because their words hold no Latin letter.
const PlatformDialogTextRow kPreviewBarTexts[] = {
    {u"打印(&P)...", u"&Print...", u"인쇄(&P)..."},
    {u"下一页(&N)", u"&Next Page", u"다음 페이지(&N)"},
    {u"上一页(&V)", u"Pre&v Page", u"이전 페이지(&V)"},
    {u"双页(&T)", u"&Two Pages", u"두 페이지(&T)"},
    {u"放大(&I)", u"Zoom &In", u"확대(&I)"},
    {u"缩小(&O)", u"Zoom &Out", u"축소(&O)"},
    {u"关闭(&C)", u"&Close", u"닫기(&C)"},
};
// The exceptions' reports: the cause, then the file's name and the closing full stop.
const PlatformDialogTextRow kReportTexts[] = {
    {u"发生了意外错误。", u"An unexpected error occurred.", u"예기치 않은 오류가 발생했습니다."},
    {u"内存不足，无法完成该操作。", u"There is not enough memory to finish the operation.",
     u"메모리가 부족하여 작업을 마칠 수 없습니다."},
    {u"。", u".", u"."},
    {u"没有发生错误", u"No error occurred", u"오류가 없습니다"},
    {u"访问时发生意外错误:", u"An unexpected error occurred while accessing", u"다음에 접근하는 중 예기치 않은 오류 발생:"},
    {u"找不到文件:", u"The file could not be found:", u"파일을 찾을 수 없습니다:"},
    {u"路径无效:", u"The path is not valid:", u"경로가 잘못되었습니다:"},
    {u"打开的文件过多，无法打开", u"Too many files are open to open", u"열린 파일이 너무 많아 열 수 없습니다:"},
    {u"拒绝访问:", u"Access was denied to", u"접근이 거부되었습니다:"},
    {u"文件无效:", u"The file is not valid:", u"파일이 잘못되었습니다:"},
    {u"无法删除当前文件夹:", u"The current folder cannot be removed:", u"현재 폴더는 제거할 수 없습니다:"},
    {u"文件夹已满:", u"The folder is full:", u"폴더가 가득 찼습니다:"},
    {u"请求的位置超出文件范围:", u"A position outside the file was asked of", u"파일 밖의 위치를 요청했습니다:"},
    {u"发生硬件输入/输出错误:", u"A hardware input/output error occurred in", u"하드웨어 입출력 오류가 발생했습니다:"},
    {u"发生共享冲突:", u"A sharing violation occurred in", u"공유 위반이 발생했습니다:"},
    {u"发生锁定冲突:", u"A lock violation occurred in", u"잠금 위반이 발생했습니다:"},
    {u"写入时磁盘已满:", u"The disk is full while writing", u"쓰는 중 디스크가 가득 찼습니다:"},
    {u"已到达文件末尾:", u"The end of the file was reached in", u"파일의 끝에 도달했습니다:"},
    {u"读写时发生意外错误:", u"An unexpected error occurred while reading or writing", u"읽거나 쓰는 중 예기치 않은 오류 발생:"},
    {u"读取时写入了归档:", u"The archive was written to while it was being read:", u"읽는 중에 보관 파일에 썼습니다:"},
    {u"数据提前结束:", u"The data ends too early in", u"데이터가 너무 일찍 끝납니다:"},
    {u"写入时读取了归档:", u"The archive was read while it was being written:", u"쓰는 중에 보관 파일을 읽었습니다:"},
    {u"数据引用了其中没有的对象:", u"The data refers to an object it does not hold in", u"데이터가 없는 개체를 가리킵니다:"},
    {u"数据指明了意外的对象类型:", u"The data names an unexpected kind of object in", u"데이터에 예기치 않은 개체 종류가 있습니다:"},
    {u"数据由不兼容的版本写入:", u"The data was written by an incompatible version in", u"호환되지 않는 버전이 쓴 데이터입니다:"},
    {u"写入时归档缓冲区已满:", u"The archive's buffer is full while writing", u"쓰는 중 보관 파일 버퍼가 가득 찼습니다:"},
};

// The size is that of the kPreviewBar object itself, so it has to remain an array or structure
// here; turned into a pointer, sizeof would give the pointer's size and the dialog template would
// be cut short.
const PlatformResource kFrameworkResources[] = {
    {RT_DIALOG, MAKEINTRESOURCEW(AFX_IDD_PREVIEW_TOOLBAR), &kPreviewBar, sizeof kPreviewBar},
};

} // namespace

// May be called repeatedly and from several threads; calls after the first completed one do
// nothing.
void mfc_internal::RegisterFrameworkStrings()
{
    // A caller that arrives while another is registering waits until that run is finished, so
    // nobody returns to half-registered texts. Were the lambda to throw, the flag would stay unset
    // and the next call would start the registration again from the top.
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       Register(LANGID_ENGLISH_US, kEnglish);
                       Register(LANGID_CHINESE_SIMPLIFIED, kChinese);
                       Register(LANGID_KOREAN, kKorean);
                       // The count is written by hand: a second entry in kFrameworkResources is
                       // not registered until this 1 is raised.
                       PlatformRegisterResources(nullptr, kFrameworkResources, 1);
                       // Dividing the table's size by one row's size gives the row count, 7 for
                       // the bar, and follows the table as rows are added.
                       PlatformRegisterDialogTexts(kPreviewBarTexts, (int)(sizeof kPreviewBarTexts /
                                                                           sizeof kPreviewBarTexts[0]));
                       PlatformRegisterDialogTexts(kReportTexts,
                                                   (int)(sizeof kReportTexts / sizeof kReportTexts[0]));
                   });
}
