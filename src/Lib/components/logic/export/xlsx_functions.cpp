// The functions of libxlsxwriter that the exports use, forwarded to the library, which is loaded
// the first time one of them is called: a program that writes no spreadsheet does not load it
// (nor the cryptographic library that it brings) at its start.
#include "lazy_library.h"

#include <xlsxwriter.h>

namespace {

// The one library object that the forwarders below share. As a function-local static it is built
// at the first call, and the language guarantees a single construction even when several threads
// arrive together. At file level it would be built at program start, which is what this file is
// meant to avoid.
LazyLibrary &Libxlsxwriter()
{
    static LazyLibrary library(DROVANA_XLSXWRITER_FILE);
    return library;
}

} // namespace

// Uses the name twice, as the template argument &name and, turned into text, as the name passed
// along with the library, so the two cannot drift apart. Within this file &name is the forwarder
// itself: a call straight through that address would come back here without end, so the target has
// to come from the library object.
#define DROVANA_XLSXWRITER(name) LazyFunction<&name>(Libxlsxwriter(), #name)

extern "C" {

// C linkage and the signature from xlsxwriter.h make this the definition that plain calls in the
// program bind to, so callers need no special syntax. A parameter list that differs from the
// header does not compile, because two C functions of one name cannot be overloads.
void format_set_align(lxw_format *format, uint8_t alignment)
{
    DROVANA_XLSXWRITER(format_set_align)(format, alignment);
}

void format_set_bold(lxw_format *format)
{
    DROVANA_XLSXWRITER(format_set_bold)(format);
}

void format_set_num_format(lxw_format *format, const char *num_format)
{
    DROVANA_XLSXWRITER(format_set_num_format)(format, num_format);
}

void format_set_text_wrap(lxw_format *format)
{
    DROVANA_XLSXWRITER(format_set_text_wrap)(format);
}

void format_set_top(lxw_format *format, uint8_t style)
{
    DROVANA_XLSXWRITER(format_set_top)(format, style);
}

char *lxw_strerror(lxw_error error_num)
{
    return DROVANA_XLSXWRITER(lxw_strerror)(error_num);
}

lxw_format *workbook_add_format(lxw_workbook *workbook)
{
    return DROVANA_XLSXWRITER(workbook_add_format)(workbook);
}

lxw_worksheet *workbook_add_worksheet(lxw_workbook *workbook, const char *sheetname)
{
    return DROVANA_XLSXWRITER(workbook_add_worksheet)(workbook, sheetname);
}

// Closing writes the file and frees the workbook together with its sheets and formats, so pointers
// to them must not be used afterwards, even when an error comes back.
lxw_error workbook_close(lxw_workbook *workbook)
{
    return DROVANA_XLSXWRITER(workbook_close)(workbook);
}

lxw_workbook *workbook_new_opt(const char *filename, lxw_workbook_options *options)
{
    return DROVANA_XLSXWRITER(workbook_new_opt)(filename, options);
}

lxw_error worksheet_set_column(lxw_worksheet *worksheet, lxw_col_t first_col, lxw_col_t last_col,
                               double width, lxw_format *format)
{
    return DROVANA_XLSXWRITER(worksheet_set_column)(worksheet, first_col, last_col, width, format);
}

lxw_error worksheet_set_footer(lxw_worksheet *worksheet, const char *string)
{
    return DROVANA_XLSXWRITER(worksheet_set_footer)(worksheet, string);
}

// The array carries no length: the library reads up to a 0 element, so {20, 40, 0} means two
// breaks and the closing 0 must be there.
lxw_error worksheet_set_h_pagebreaks(lxw_worksheet *worksheet, lxw_row_t breaks[])
{
    return DROVANA_XLSXWRITER(worksheet_set_h_pagebreaks)(worksheet, breaks);
}

lxw_error worksheet_set_header(lxw_worksheet *worksheet, const char *string)
{
    return DROVANA_XLSXWRITER(worksheet_set_header)(worksheet, string);
}

void worksheet_set_landscape(lxw_worksheet *worksheet)
{
    DROVANA_XLSXWRITER(worksheet_set_landscape)(worksheet);
}

lxw_error worksheet_set_row(lxw_worksheet *worksheet, lxw_row_t row, double height,
                            lxw_format *format)
{
    return DROVANA_XLSXWRITER(worksheet_set_row)(worksheet, row, height, format);
}

lxw_error worksheet_write_blank(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                lxw_format *format)
{
    return DROVANA_XLSXWRITER(worksheet_write_blank)(worksheet, row, col, format);
}

lxw_error worksheet_write_formula(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                  const char *formula, lxw_format *format)
{
    return DROVANA_XLSXWRITER(worksheet_write_formula)(worksheet, row, col, formula, format);
}

// The result is stored beside the formula, so that a program which does not recalculate still
// shows a value.
lxw_error worksheet_write_formula_num(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                      const char *formula, lxw_format *format, double result)
{
    return DROVANA_XLSXWRITER(worksheet_write_formula_num)(worksheet, row, col, formula, format,
                                                           result);
}

lxw_error worksheet_write_number(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                 double number, lxw_format *format)
{
    return DROVANA_XLSXWRITER(worksheet_write_number)(worksheet, row, col, number, format);
}

lxw_error worksheet_write_string(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                 const char *string, lxw_format *format)
{
    return DROVANA_XLSXWRITER(worksheet_write_string)(worksheet, row, col, string, format);
}

} // extern "C"
