// Merges arbitrary bytes as an order-form template from the templates folder: the Word layer
// loads the file, fills the regions "Tableau", "Marque" and "Materiel" nested as the order
// forms nest them, fills the study form's plain fields and saves the result. An error of the
// Word layer is a normal outcome (the exporter reports it and gives up); only a crash, a
// sanitizer report, a hang or exhausted memory is a fault.
#include "FuzzFiles.h"
#include "RecordSource.h"
#include "ZipMutator.h"

#include "Document.h"
#include "MailMerge.h"
#include "MergeError.h"

#include <QFile>

#include <exception>

SUMALS_FUZZ_ZIP_MUTATOR

namespace {

using WordMerge::CleanupOption;

// Two records per region, with values of every kind a source gives: text with markup
// characters and line breaks, a page break, a number, an empty text and no value at all.
QList<QVariantHash> records(const QString& prefix)
{
    return {
        {{QStringLiteral("Name"), prefix + QStringLiteral(" <1> & \"one\"")},
         {QStringLiteral("Ref"), QStringLiteral("line\nbreak\ttab")},
         {QStringLiteral("Qty"), 3},
         {QStringLiteral("PageBreak"), WordMerge::pageBreak()},
         {QStringLiteral("Empty"), QString()},
         {QStringLiteral("None"), QVariant()}},
        {{QStringLiteral("Name"), prefix + QStringLiteral(" two")},
         {QStringLiteral("Ref"), QString()},
         {QStringLiteral("Qty"), 1.5},
         {QStringLiteral("PageBreak"), QString()}},
    };
}

// The nesting of the order forms: panels hold brands, brands hold material rows.
std::unique_ptr<WordMerge::IMailMergeDataSource> child(const QString& table, int)
{
    if (table.compare(QStringLiteral("Marque"), Qt::CaseInsensitive) == 0)
        return std::make_unique<RecordSource>(QStringLiteral("Marque"), records(QStringLiteral("brand")), [](const QString& inner, int) {
            return inner.compare(QStringLiteral("Materiel"), Qt::CaseInsensitive) == 0
                ? std::make_unique<RecordSource>(QStringLiteral("Materiel"), records(QStringLiteral("material")))
                : nullptr;
        });
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = SumalsFuzz::writeInput(SumalsFuzz::workFolder() + QStringLiteral("/template.docx"), data, size);
    const QString output = SumalsFuzz::workFolder() + QStringLiteral("/merged.docx");
    // The panel form removes unused regions, the study form does not; the input's length picks.
    const WordMerge::CleanupOptions cleanup = size % 2 ? CleanupOption::RemoveUnusedRegions | CleanupOption::RemoveEmptyTableRows
                                                       : WordMerge::CleanupOptions(CleanupOption::RemoveEmptyTableRows);
    try {
        WordMerge::Document document(path);
        document.mailMerge().setCleanupOptions(cleanup);
        RecordSource panels(QStringLiteral("Tableau"), records(QStringLiteral("panel")), child);
        document.mailMerge().executeWithRegions(panels);
        document.mailMerge().execute({QStringLiteral("Warnings"), QStringLiteral("Name"), QStringLiteral("Total")},
                                     {QStringLiteral("\nwarning\n"), QStringLiteral("study"), QVariant()});
        document.save(output);
    } catch (const WordMerge::MergeError&) {
    } catch (const std::exception&) {
        // The exporter catches these as well and reports the export as failed.
    }
    QFile::remove(output);
    return 0;
}
