#pragma once

#include "sumalswidgets_export.h"

#include "SumalSettings.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class KorvoPanel;
class KorvoUser;
class QAbstractItemModel;
class QAbstractProxyModel;
class QModelIndex;
class QTextStream;

namespace Exporter {

// The export formats; the export window makes one exporter per format and scope.
enum Format {
    Excel = 0,
    Csv = 1,
    Text = 2,
    Varesk = 3,
    Keld = 4,
    OrderForm = 5,
    KeldBrisol = 6,
    Q2M = 7,
};

// What an export covers: the chosen panels, or the whole study.
enum Type {
    Panels = 0,
    Study = 1,
};

// Base of every exporter: what the export window offers for the format (title, file filter,
// extension, proposed name, option flags), what the user chose (panels, columns, options), and
// the proxy chain through which the exported models are read.
//
// The proxy chain is set once per export; computeExportModel() makes each exported model in turn
// the source of its innermost proxy, so one chain serves every model of a doExport() call.
class SUMALSWIDGETS_EXPORT AbstractExporter
{
public:
    // What the export window offers. PanelGroup also makes the table exporters write one block
    // (or sheet) per panel.
    enum Option {
        PanelGroup = 0x1,
        PanelChooser = 0x2,
        ColumnGroup = 0x4,
        DetailedOption = 0x8,
        PanelMarkingOption = 0x10,
        CustomServiceOption = 0x20,
    };
    Q_DECLARE_FLAGS(Options, Option)

    AbstractExporter(QString windowTitle, QString filter, QString extension, QString baseName,
                     Options options);
    AbstractExporter(const AbstractExporter&) = default;
    AbstractExporter& operator=(const AbstractExporter&) = default;
    virtual ~AbstractExporter();

    // Writes `file` from `models` (one per panel in the panel scope; entry i of the panels
    // belongs to model i). False, after a Qt warning, when nothing usable was written: the file
    // could not be opened or written, or something the format needs is missing.
    virtual bool doExport(const QString& file, const QList<QAbstractItemModel*>& models,
                          KorvoUser* user) = 0;

    const QString& windowTitle() const { return m_windowTitle; }
    const QString& filter() const { return m_filter; }
    // Without the dot: "csv", "txt", "xlsx" or "docx".
    const QString& extension() const { return m_extension; }
    const QString& baseName() const { return m_baseName; }
    Options options() const { return m_options; }

    void setPanels(const QList<KorvoPanel*>& panels) { m_panels = panels; }
    void setColumns(const QList<int>& columns) { m_columns = columns; }
    // Stores the outermost proxy of the export chain and finds its innermost proxy by following
    // sourceModel() while the source is itself a proxy.
    void setProxyModel(QAbstractProxyModel* proxy);

    void setUserOption(SumalSettings::Option option, bool value);
    bool userOption(SumalSettings::Option option) const;

    // The model to read for `model`: the outermost proxy with `model` set as the source of the
    // innermost one, or `model` itself when no chain was set.
    QAbstractItemModel* computeExportModel(QAbstractItemModel* model) const;

    // The exported text of one cell: doubles and floats in the system locale with the column's
    // decimals (header role HeaderDecimalsRole, 2 when absent) and integers, both without any
    // white space (group separators of many locales are spaces); other values as their text.
    static QString cellText(const QModelIndex& index);

protected:
    // The translation (context "QObject") of `key` with its place marker filled by the fixed
    // `word`, such as a format name.
    static QString translatedWithWord(const char* key, const QString& word);

    // How the cells of a table are written between separators: a cell holding any of the ASCII
    // characters `triggers`, or beginning with `quote` (which a reader would take as an opening
    // quote), is enclosed in `quote`, the quotes inside it doubled; any other cell, and every
    // cell when `triggers` is empty, as it is.
    struct CellQuoting
    {
        QLatin1StringView triggers;
        char quote = '"';
    };

    // Writes the rows of `model` in `columns` order, one line per row, cells joined by
    // `separator`. Group total rows (and what is under them) are left out; with `detailed`, a
    // top-level row with children is replaced by its children, each followed by its own
    // children, depth first.
    //
    // A stream on a UTF-8 device gets the rows' bytes written to the device directly, after what
    // the stream holds (a failed write fails the stream); any other stream gets them as text.
    static void exportRows(QTextStream& out, const QAbstractItemModel* model, const QList<int>& columns,
                           QChar separator, bool detailed, CellQuoting quoting);

    // The options of the table exporters (CSV, text, Excel): the study scope has no panel group.
    static Options tableOptions(Type type);

    // The block the table exporters write before each panel's table: its name, its quantity and
    // an empty line.
    static void writePanelBlock(QTextStream& out, const KorvoPanel& panel);

    // True when every model is set and, for an exporter that writes panel blocks, each model has
    // its panel; otherwise warns and returns false.
    bool checkModelsAndPanels(const QList<QAbstractItemModel*>& models, bool needPanels) const;

    // Writes one text file from `models`: checks them (and their panels when `needPanels`),
    // opens `file` (UTF-8, with a byte-order mark when `byteOrderMark`), hands each model in
    // turn, read through the export chain, to `write` with its position, and puts the file in
    // place. False, after the warning, when a check, the opening or a write failed, or when
    // `write` returned false (after its own warning); nothing is written then.
    using ModelWriter = std::function<bool(QTextStream& out, const QAbstractItemModel& model, qsizetype index)>;
    bool writeModels(const QString& file, const QList<QAbstractItemModel*>& models, bool needPanels,
                     bool byteOrderMark, const ModelWriter& write) const;

    QList<KorvoPanel*> m_panels;
    QList<int> m_columns;
    QAbstractProxyModel* m_proxyModel = nullptr;
    QAbstractProxyModel* m_innermostProxy = nullptr;
    QString m_windowTitle;
    QString m_filter;
    QString m_extension;
    QString m_baseName;
    Options m_options;
    std::array<bool, 4> m_userOptions{};
};

} // namespace Exporter

Q_DECLARE_OPERATORS_FOR_FLAGS(Exporter::AbstractExporter::Options)
