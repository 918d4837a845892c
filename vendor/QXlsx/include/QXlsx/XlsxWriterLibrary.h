#pragma once

#include <QXlsx/qxlsx_export.h>

#include <QString>

#include <xlsxwriter.h>

namespace QXlsx {

// The libxlsxwriter functions that this layer (and code measuring or testing it) calls,
// resolved from the library at run time instead of linked.
//
// Why: on Linux, libxlsxwriter zips through the system minizip, and QuaZip exports its own,
// incompatible, copy of the same minizip functions. Linked normally into one process, the
// first one loaded serves every caller, and minizip's zipOpen then runs QuaZip's code on a
// file name (a crash). Loaded here with deep binding, libxlsxwriter and its minizip keep to
// their own functions whatever else the process has loaded. A process that links
// libxlsxwriter itself next to QXlsx would bring the clash back: call these instead.
struct QXLSX_EXPORT XlsxWriterLibrary
{
#define QXLSX_XLSXWRITER_FUNCTIONS(X) \
    X(workbook_new) X(workbook_new_opt) X(workbook_add_format) X(workbook_add_worksheet) X(workbook_close) \
    X(lxw_workbook_free) X(lxw_strerror) X(format_set_num_format) X(format_set_num_format_index) \
    X(format_set_align) X(worksheet_activate) X(worksheet_set_column) X(worksheet_write_string) \
    X(worksheet_write_number) X(worksheet_write_boolean) X(worksheet_write_blank) \
    X(worksheet_write_formula_num) X(worksheet_write_formula_str)
#define QXLSX_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;
    QXLSX_XLSXWRITER_FUNCTIONS(QXLSX_DECLARE_FUNCTION)
#undef QXLSX_DECLARE_FUNCTION

    // The library, loaded on first use; null with *error set when it cannot be loaded.
    static const XlsxWriterLibrary *instance(QString *error = nullptr);
};

} // namespace QXlsx
