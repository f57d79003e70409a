#pragma once
// Number styles: integers written in, and read back from, the seventeen numbering styles that
// bullets, automatic headings, choice labels and page numbers use.
//
// Codes: 0 decimal, 1 full-width decimal, 2/3 small/capital letters (bijective base 26), 4/5
// Chinese and Chinese financial numerals, 6/7 Roman numerals in ASCII capitals/small letters,
// 8/9 the Roman numeral characters, 10 Heavenly Stems, 11 Earthly Branches, 12 the sexagenary
// cycle, 13 digits with full stop, 14 parenthesized digits, 15 circled digits, 16
// parenthesized ideographs. The single-character tables are the object core's
// (epGetNumberString).
//
// Writing never fails: a value outside its style's range comes out in decimal digits. Reading
// works in 64 bits and answers -1 for a text it cannot read, including one whose value would
// pass the 64-bit range.
#include <windows.h>
#include "base/zstring.h"

// The inclusive range of a style; codes outside 0-16 leave both untouched.
void epn_get_number_range(int code, int& min, int& max);
// n in the style of code.
zwstr epn_get_number_string(int n, int code);
// Bijective base 26: 1 a, 26 z, 27 aa; small letters for code 2, else capitals. Empty for n < 1.
zwstr epn_get_abc_number(int n, int code);
// Roman numerals (n / 1000 times "M" first); small letters for code 7. Empty for n < 1.
zwstr epn_get_greece_number(int n, int code);
// One Roman piece of the units, tens or hundreds (1-9); empty for any other argument.
zwstr epn_get_greece_1(int n);
zwstr epn_get_greece_10(int n);
zwstr epn_get_greece_100(int n);
// Chinese numerals with the table of code 4, or of code 5 (which keeps the digit before ten).
zwstr epn_get_chinese_number(int n, int code);
// The cycle name of 1-60: a stem and a branch. Empty outside that range.
zwstr epn_get_60jz(int n);
// Every code unit raised by 0xFEE0: ASCII into its full-width forms.
void epn_to_double_string(zwstr& text);
// The style a character belongs to (the lowest code when tables share it), or -1.
int epn_get_number_type(WCHAR c);

// The value of a trimmed text in the style of code, -1 when it does not read. A two-character
// cycle name under codes 10-12 sets code to 12, a single stem or branch under them to 10;
// otherwise a successful read writes code back unchanged.
INT64 epn_get_number(int& code, zwstr text);
// Decimal digits, ASCII or full-width.
INT64 epn_number_to_number(zwstr text);
// Bijective base 26, either case.
INT64 epn_letter_to_number(zwstr text);
// Chinese numerals with their units, else a plain string of Chinese digits ("○" counts as zero).
INT64 epn_chinease_to_number(zwstr text);
// 1-60 for a cycle name, else -1.
INT64 jiazi60_to_number(zwstr text);
