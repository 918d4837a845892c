/*
 * Runs openpyxl and LibreOffice as child processes and turns what they output into plain
 * structures that tests can compare. runProgram() starts both programs and reports failure through
 * an error string. The openpyxl path parses JSON from the script's standard output; the
 * LibreOffice paths look for the files the conversion left in a folder. Temporary folders live in
 * the calling function, so they outlast the process that uses them.
 */
#include "OutsideReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace QXlsxTest {

namespace {

constexpr int ProcessTimeoutMs = 120000;

// Runs a program to its end; its standard output, or empty with *error set.
QByteArray runProgram(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started, so a missing program ends up here too,
    // without the full wait.
    if (!process.waitForFinished(ProcessTimeoutMs)) {
        process.kill();
        // kill() does not wait for the process to end; this does, before the QProcess is
        // destroyed.
        process.waitForFinished();
        *error = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return QByteArray();
    }
    // A crash can come with any exit code, so both are checked.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed (%2): %3")
                     .arg(program).arg(process.exitCode()).arg(QString::fromUtf8(process.readAllStandardError()));
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// RFC 4180 fields, as LibreOffice writes them: quoted when needed, quotes doubled.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Tells a field that was opened but is still empty from no field at all; it matters only for
    // the last row, when the text ends without a line break.
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Looks one character ahead: inside quotes, two quotes stand for one and the field
            // goes on, while a single one closes it. The text "a""b",c gives the fields a"b and c.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == u'\n' || c == u'\r') {
            // A CR LF pair counts as one line end; without the skip, each such pair would add an
            // empty row.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Keeps a last row that has no line break. The text "a," ends with no field started, but the
    // row already holds "a", so an empty second field is added. After a final line break both
    // tests are false and no extra row appears.
    if (fieldStarted || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

QStringList libreOfficeArguments(const QTemporaryDir &profile, const QString &format, const QString &outDir,
                                 const QString &fileName)
{
    // The profile option takes a URL, not a path, hence the conversion.
    return {QStringLiteral("-env:UserInstallation=%1").arg(QUrl::fromLocalFile(profile.path()).toString()),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
            QStringLiteral("--outdir"), outDir, fileName};
}

} // namespace

const OutsideCell *OutsideSheet::cell(int row, int column) const
{
    // The result points into this sheet's list, so it holds only while that list is kept
    // unchanged.
    for (const OutsideCell &c : cells) {
        if (c.row == row && c.column == column)
            return &c;
    }
    return nullptr;
}

QStringList OutsideWorkbook::sheetNames() const
{
    QStringList names;
    for (const OutsideSheet &sheet : sheets)
        names.append(sheet.name);
    return names;
}

OutsideWorkbook readWithOpenpyxl(const QString &fileName)
{
    OutsideWorkbook workbook;
    const QByteArray json = runProgram(QStringLiteral("/usr/bin/python3"),
                                       {QStringLiteral(QXLSX_DUMP_SCRIPT), fileName}, &workbook.error);
    // Checked before parsing, so that a failed process is reported by its own message and not as
    // bad JSON.
    if (!workbook.error.isEmpty())
        return workbook;
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(json, &parseError).object();
    if (parseError.error != QJsonParseError::NoError) {
        workbook.error = parseError.errorString();
        return workbook;
    }
    // A missing index becomes -1, which no sheet has.
    workbook.active = root.value(QLatin1String("active")).toInt(-1);
    for (const QJsonValue &s : root.value(QLatin1String("sheets")).toArray()) {
        OutsideSheet sheet;
        const QJsonObject object = s.toObject();
        sheet.name = object.value(QLatin1String("name")).toString();
        for (const QJsonValue &c : object.value(QLatin1String("cells")).toArray()) {
            const QJsonObject cell = c.toObject();
            // Filled by position: the order must match the fields of OutsideCell.
            sheet.cells.append({cell.value(QLatin1String("row")).toInt(), cell.value(QLatin1String("column")).toInt(),
                                cell.value(QLatin1String("type")).toString(),
                                cell.value(QLatin1String("value")).toVariant(),
                                cell.value(QLatin1String("numberFormat")).toString(),
                                cell.value(QLatin1String("horizontal")).toString()});
        }
        const QJsonObject widths = object.value(QLatin1String("widths")).toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths.insert(it.key(), it.value().toDouble());
        workbook.sheets.append(sheet);
    }
    return workbook;
}

QString convertWithLibreOffice(const QString &fileName, const QString &format, const QString &outDir, QString *error)
{
    QTemporaryDir profile;
    if (!profile.isValid()) {
        *error = QStringLiteral("no temporary folder for the LibreOffice profile");
        return QString();
    }
    runProgram(QStringLiteral("soffice"), libreOfficeArguments(profile, format, outDir, fileName), error);
    // runProgram() does not clear the string, so callers must pass it in empty; old text would be
    // taken for a failure.
    if (!error->isEmpty())
        return QString();
    // The format may carry a filter after a colon: "csv:Text..." gives the extension "csv", and
    // "xlsx" stays as it is.
    const QString extension = format.section(u':', 0, 0);
    const QString converted = QDir(outDir).filePath(QFileInfo(fileName).completeBaseName() + u'.' + extension);
    // An exit code of 0 is not taken as proof of a result; the file itself must be there.
    if (!QFileInfo::exists(converted)) {
        *error = QStringLiteral("LibreOffice wrote no %1").arg(converted);
        return QString();
    }
    return converted;
}

QMap<QString, QList<QStringList>> readWithLibreOffice(const QString &fileName, QString *error)
{
    QMap<QString, QList<QStringList>> sheets;
    QTemporaryDir profile;
    QTemporaryDir outDir;
    if (!profile.isValid() || !outDir.isValid()) {
        *error = QStringLiteral("no temporary folder for LibreOffice");
        return sheets;
    }
    // Comma, double quote, UTF-8, from line 1; cells as shown (so with their number formats),
    // no formulas; every sheet to its own file named "<base>-<sheet>.csv".
    const QString filter = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false,-1");
    const QString output = QString::fromUtf8(
        runProgram(QStringLiteral("soffice"), libreOfficeArguments(profile, filter, outDir.path(), fileName), error));
    // As in convertWithLibreOffice(), text already in *error on entry would count as a failure.
    if (!error->isEmpty())
        return sheets;
    const QString prefix = QFileInfo(fileName).completeBaseName() + u'-';
    const QStringList files = QDir(outDir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files);
    for (const QString &name : files) {
        QFile file(QDir(outDir.path()).filePath(name));
        if (!name.startsWith(prefix) || !file.open(QIODevice::ReadOnly))
            continue;
        // Cuts the sheet name out of the file name: for sample.xlsx the prefix is "sample-", so
        // "sample-Notes 2024.csv" loses 7 characters in front and the 4 of ".csv", which leaves
        // "Notes 2024".
        sheets.insert(name.mid(prefix.size()).chopped(4), parseCsv(QString::fromUtf8(file.readAll())));
    }
    // The program's output goes into the message because it ended normally and left no other sign
    // of what went wrong.
    if (sheets.isEmpty())
        *error = QStringLiteral("LibreOffice wrote no sheet: %1").arg(output);
    return sheets;
}

} // namespace QXlsxTest
