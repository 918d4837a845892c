/*
 * Builds the spreadsheet with the xlsxwriter library in a temporary file, then copies the finished
 * file to its destination. The detour means that the destination is replaced in one step at the
 * end and stays as it was if anything fails before. Library functions are reached through the
 * table that XlsxWriterLibrary::instance() returns, so write() stops early when there is none.
 * Text passes through escapedText(), whose escapes WorkbookReader undoes.
 */
#include "WorkbookWriter.h"

#include "Workbook.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <QXlsx/XlsxWriterLibrary.h>

#include <memory>

namespace QXlsx {

namespace {

// Only reached when building fails half-way: the package is dropped unwritten.
struct WorkbookFree
{
    // The free function is reached through the library table, so the deleter has to carry the
    // pointer.
    const XlsxWriterLibrary *lib;
    void operator()(lxw_workbook *workbook) const { lib->lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

// Accepts both cases, as the reader's hexValue() does; a sequence the reader would decode must be
// recognised here.
bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Looks at the six characters after i; the caller has already found "_" at i. The length test
// comes first and guards the indexing.
bool escapeAt(const QString &text, qsizetype i)
{
    return i + 6 < text.size() && text[i + 1] == u'x' && isHexDigit(text[i + 2]) && isHexDigit(text[i + 3])
        && isHexDigit(text[i + 4]) && isHexDigit(text[i + 5]) && text[i + 6] == u'_';
}

uint8_t alignmentCode(Format::HorizontalAlignment alignment)
{
    switch (alignment) {
    case Format::AlignLeft:
        return LXW_ALIGN_LEFT;
    case Format::AlignHCenter:
        return LXW_ALIGN_CENTER;
    case Format::AlignRight:
        return LXW_ALIGN_RIGHT;
    case Format::AlignGeneral:
        break;
    }
    return LXW_ALIGN_NONE;
}

QString libraryError(const XlsxWriterLibrary *lib, const char *operation, lxw_error error)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(operation), QString::fromUtf8(lib->lxw_strerror(error)));
}

} // namespace

QString WorkbookWriter::escapedText(const QString &text)
{
    // The first pass looks for anything to escape, so that ordinary text is returned as it is
    // without building a second string.
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // XML 1.0 can't carry U+FFFE and U+FFFF, so they have to be escaped.
        if ((c == u'_' && escapeAt(text, i)) || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            break;
    }
    if (i == text.size())
        return text;
    QString escaped = text.left(i);
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // Literal text that looks like an escape gets its underscore escaped: "_x0041_" becomes
        // "_x005F_x0041_", which reads back as "_x0041_" and not as "A". The remaining characters
        // are copied by later turns of the loop.
        if (c == u'_' && escapeAt(text, i))
            escaped += QLatin1String("_x005F_");
        else if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            escaped += QLatin1String("_x") + QString::number(c.unicode(), 16).toUpper() + u'_';
        else
            escaped += c;
    }
    return escaped;
}

bool WorkbookWriter::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool WorkbookWriter::write(const Workbook &workbook, const QString &fileName)
{
    QString loadError;
    const XlsxWriterLibrary *lib = XlsxWriterLibrary::instance(&loadError);
    if (!lib)
        return fail(loadError);
    // Creates the file to reserve a unique name, then closes it so that the library can write to
    // that path. The object has to live until the copy is done, because its destructor removes the
    // file.
    QTemporaryFile package(QDir::tempPath() + QLatin1String("/qxlsx-XXXXXX.xlsx"));
    if (!package.open())
        return fail(QStringLiteral("cannot create a temporary file: %1").arg(package.errorString()));
    package.close();

    {
        lxw_workbook_options options{};
        const QByteArray packagePath = QFile::encodeName(package.fileName());
        // Until release() below, every early return frees the half-built workbook through this
        // handle.
        WorkbookHandle book(lib->workbook_new_opt(packagePath.constData(), &options), WorkbookFree{lib});
        if (!book)
            return fail(QStringLiteral("cannot start the workbook"));

        // Parallel to workbook.formats(); nullptr marks a format not created yet.
        std::vector<lxw_format *> formats(size_t(workbook.formats().size()), nullptr);
        // Creates a format at its first use, so unused ones stay out of the file and cells with
        // the same index share one. Index 0, or one out of range, means no format. The workbook
        // owns the created formats, so they aren't freed here.
        auto formatFor = [&](int index) -> lxw_format * {
            if (index <= 0 || index >= int(formats.size()))
                return nullptr;
            if (!formats[size_t(index)]) {
                const Format &format = workbook.formats()[index];
                lxw_format *created = lib->workbook_add_format(book.get());
                if (!format.numberFormat().isEmpty())
                    lib->format_set_num_format(created, format.numberFormat().toUtf8().constData());
                if (format.horizontalAlignment() != Format::AlignGeneral)
                    lib->format_set_align(created, alignmentCode(format.horizontalAlignment()));
                formats[size_t(index)] = created;
            }
            return formats[size_t(index)];
        };

        // A workbook needs one sheet at least.
        const std::vector<Worksheet> noSheets{Worksheet(QStringLiteral("Sheet1"))};
        const std::vector<Worksheet> &sheets = workbook.sheets().empty() ? noSheets : workbook.sheets();
        for (size_t s = 0; s < sheets.size(); ++s) {
            const Worksheet &sheet = sheets[s];
            lxw_worksheet *target = lib->workbook_add_worksheet(book.get(), sheet.name().toUtf8().constData());
            if (!target)
                return fail(QStringLiteral("cannot add the sheet \"%1\"").arg(sheet.name()));
            if (int(s) == workbook.current())
                lib->worksheet_activate(target);

            // Neighbouring columns of one width go out as one range.
            const auto &widths = sheet.columnWidths();
            // Widths of 10, 10 and 12 for columns 1 to 3 give two calls, for the zero-based ranges
            // 0 to 1 and 2 to 2. A gap in the column numbers ends a range, as does a different
            // width.
            for (auto it = widths.begin(); it != widths.end();) {
                auto last = it;
                auto next = std::next(it);
                while (next != widths.end() && next->first == last->first + 1 && next->second == it->second)
                    last = next++;
                const lxw_error error = lib->worksheet_set_column(target, lxw_col_t(it->first - 1),
                                                             lxw_col_t(last->first - 1), it->second, nullptr);
                if (error != LXW_NO_ERROR)
                    return fail(libraryError(lib, "worksheet_set_column", error));
                it = next;
            }

            for (const auto &[row, cells] : sheet.rows()) {
                // Rows and columns count from 1 in the Workbook and from 0 in the library.
                const lxw_row_t r = lxw_row_t(row - 1);
                for (const Cell &cell : cells) {
                    const lxw_col_t c = lxw_col_t(cell.column - 1);
                    lxw_format *format = formatFor(cell.format);
                    lxw_error error = LXW_NO_ERROR;
                    // These are the three value types that WorkbookReader produces. A value of
                    // another type, an int for instance, takes the default branch, where at most
                    // its format is written.
                    switch (cell.value.metaType().id()) {
                    case QMetaType::QString:
                        error = lib->worksheet_write_string(target, r, c,
                                                       escapedText(cell.value.toString()).toUtf8().constData(), format);
                        break;
                    case QMetaType::Bool:
                        error = lib->worksheet_write_boolean(target, r, c, cell.value.toBool(), format);
                        break;
                    case QMetaType::Double:
                        error = lib->worksheet_write_number(target, r, c, cell.value.toDouble(), format);
                        break;
                    default:
                        // An empty cell matters only for its format; without one there is nothing
                        // to write.
                        if (format)
                            error = lib->worksheet_write_blank(target, r, c, format);
                        break;
                    }
                    if (error != LXW_NO_ERROR)
                        return fail(libraryError(lib, "cannot write a cell", error));
                }
            }
        }

        // workbook_close() frees the workbook even when it fails, so the handle has to give it up
        // first or it would be freed twice.
        const lxw_error error = lib->workbook_close(book.release());
        if (error != LXW_NO_ERROR)
            return fail(libraryError(lib, "cannot write the workbook", error));
    }

    QFile built(package.fileName());
    if (!built.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read back the workbook: %1").arg(built.errorString()));
    // QSaveFile collects the data apart from the target and puts it in place at commit(). The
    // returns before that leave an existing file untouched.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(fileName, out.errorString()));
    char buffer[1 << 16];
    // read() gives 0 at the end of the file and a negative number on an error, so the loop ends on
    // 0 and the error is tested inside.
    for (qint64 n; (n = built.read(buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            return fail(QStringLiteral("cannot read back the workbook: %1").arg(built.errorString()));
        if (out.write(buffer, n) != n)
            return fail(QStringLiteral("cannot write %1: %2").arg(fileName, out.errorString()));
    }
    // Errors that show up late, such as a failed flush or rename, are reported here, so success
    // can't be claimed earlier.
    if (!out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(fileName, out.errorString()));
    return true;
}

} // namespace QXlsx
