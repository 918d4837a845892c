#pragma once

#include "wordmerge_export.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace WordMerge {

class IMailMergeDataSource;
struct StoryPart;

// What the merge cleans up of what remained unfilled.
enum class CleanupOption {
    None = 0x0,
    // Regions for which no data source was given are removed with their content.
    RemoveUnusedRegions = 0x2,
    // Table rows that held fields or regions and are left without any text are removed.
    RemoveEmptyTableRows = 0x20,
};
Q_DECLARE_FLAGS(CleanupOptions, CleanupOption)

// The text of a page break, as a field value.
inline QString pageBreak()
{
    return QStringLiteral("\f");
}

// The mail merge of one document: plain fields by name, and regions repeated per record of
// their data source.
//
// A region is the content between the fields "TableStart:X" and "TableEnd:X" (names compared
// without regard to case). When both marks lie in rows of the same table, those rows repeat
// once per record; otherwise the paragraphs (and tables) from the one holding the start mark to
// the one holding the end mark repeat, or, with both marks in one paragraph, the runs between
// them. A region without records is removed. Regions may nest: the source of an inner region
// comes from GetChildDataSource() of the outer source, once per outer record.
class WORDMERGE_EXPORT MailMerge
{
public:
    // Upper bound on the records of one region, against a source that never ends.
    static constexpr int maxRecordsPerRegion = 100000;

    void setCleanupOptions(CleanupOptions options) { m_options = options; }
    CleanupOptions cleanupOptions() const { return m_options; }

    // Fills every top-level region named after the source's table name (and, through it, the
    // regions nested in it). With RemoveUnusedRegions, other top-level regions are removed.
    // Throws MergeError when a region has more than maxRecordsPerRegion records.
    void executeWithRegions(IMailMergeDataSource& source);

    // Fills the fields outside regions whose name (compared without regard to case) is one of
    // `names` with the value at the same position. Throws MergeError when the lists differ in
    // length.
    void execute(const QStringList& names, const QVariantList& values);

private:
    friend class Document;
    explicit MailMerge(QList<StoryPart>& parts);

    QList<StoryPart>& m_parts;
    CleanupOptions m_options = CleanupOption::None;
};

} // namespace WordMerge

Q_DECLARE_OPERATORS_FOR_FLAGS(WordMerge::CleanupOptions)
