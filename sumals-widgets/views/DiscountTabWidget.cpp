/*
 * Runs one brand's tab: it puts a global and a per-family discount table on the form, switches
 * between them, and moves family discounts to and from workbooks. Each table is a model behind a
 * locale proxy, drawn by a shared kind of header and delegate. All edits end in the two settings
 * objects passed in, which the models and the tab share. Changes made through the family model's
 * cells announce themselves by dataChanged; code that writes the settings directly has to repaint
 * the table and call updateActions() itself. The header must be installed before the actions are
 * made.
 */
#include "DiscountTabWidget.h"

#include "ui_DiscountTabWidget.h"

#include "DiscountColumns.h"
#include "DiscountHeaderView.h"
#include "DiscountSettings.h"
#include "DiscountTableItemDelegate.h"
#include "DiscountTableModel.h"
#include "DiscountWorkbookLimits.h"
#include "GlobalDiscountTableModel.h"
#include "KorvoStyleUtils.h"
#include "KorvoTheme.h"
#include "LocaleDoubleProxyModel.h"

#include <QXlsx/Document.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLinearGradient>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>

#include <cmath>

namespace {

// The host style's properties by which its style sheet gives the discount tables their look.
constexpr int DiscountTableStyleProperties[] = {12, 13, 23};

constexpr char ExcelWord[] = "Excel";
constexpr char ExcelFilter[] = "Microsoft Excel (*.xlsx)";
constexpr char ExcelSuffix[] = "xlsx";
constexpr int LabelColumnWidth = 60;
constexpr double MaximumPercent = 100.0;

// Columns of the family-discount workbook.
constexpr int CodeCell = 1;
constexpr int LabelCell = 2;
constexpr int PercentCell = 3;

// The translation with its place marker filled by a fixed word; an untranslated key has no
// marker, and QString::arg would only warn about it.
QString withWord(const char *context, const char *key, const QString &word)
{
    // With the marker the word replaces it, so "Export to %1" gives "Export to Excel"; a text
    // without any percent sign comes back as it is.
    const QString text = QCoreApplication::translate(context, key);
    return text.contains(u'%') ? text.arg(word) : text;
}

// A text cell read as a number in the system locale or, failing that, in C notation.
std::optional<double> numberOfText(const QString &text)
{
    // The system locale goes first because it decides what a comma means. Under a French locale
    // "12,5" is read here as 12.5, while "12.5" fails and is read by the second attempt.
    bool ok = false;
    double value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A rate cell that holds words, not a number: what a row of column titles has there.
bool isTitleText(const QVariant &cell)
{
    // Number cells and empty cells are not titles. A text such as "150" is not one either, since
    // it reads as a number; percentOf() then refuses it as out of range.
    if (cell.typeId() != QMetaType::QString)
        return false;
    const QString text = cell.toString().trimmed();
    return !text.isEmpty() && !numberOfText(text);
}

// A percent cell: empty reads 0; a number, or a text that reads as one in the system locale or
// in C notation, is taken when it lies from 0 to 100. None for anything else.
std::optional<double> percentOf(const QVariant &cell)
{
    // An empty rate means no discount, not an error, and a text of blanks further down is treated
    // the same way.
    if (!cell.isValid() || cell.isNull())
        return 0.0;
    double value = 0.0;
    bool ok = false;
    switch (cell.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        value = cell.toDouble(&ok);
        break;
    case QMetaType::QString: {
        const QString text = cell.toString().trimmed();
        if (text.isEmpty())
            return 0.0;
        const std::optional<double> number = numberOfText(text);
        ok = number.has_value();
        value = number.value_or(0.0);
        break;
    }
    // Other cell types, such as dates and booleans, leave ok false and are refused below.
    default:
        break;
    }
    // The finite check is needed besides the range: NaN compares false with both bounds and would
    // otherwise pass. Both 0 and 100 are accepted; 100.01 is not.
    if (!ok || !std::isfinite(value) || value < 0.0 || value > MaximumPercent)
        return std::nullopt;
    return value;
}

} // namespace

DiscountTabWidget::DiscountTabWidget(const QString &brand, SumalsUserPlugin *userPlugin,
                                     DiscountSettings *defaultSettings, DiscountSettings *currentSettings,
                                     QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DiscountTabWidget>())
    , m_brand(brand)
    , m_userPlugin(userPlugin)
    , m_defaultSettings(defaultSettings)
    , m_currentSettings(currentSettings)
{
    m_ui->setupUi(this);
    // init() ticks the radio button before its signal is connected, so the mode has to be applied
    // once by hand afterwards. This call sets the frames and tables to match the button and writes
    // that one mode into both settings. If the stored type is neither of the two known ones, the
    // form's own initial choice counts.
    init();
    setDiscountType(m_ui->globalDiscountRadioButton->isChecked());
}

// The Ui class is complete only in this source file, and the unique_ptr needs that to delete it.
DiscountTabWidget::~DiscountTabWidget() = default;

void DiscountTabWidget::init()
{
    // Fill, light edge and dark edge all take the button colour, so the raised panel shows no
    // shaded border of its own.
    QPalette framePalette = m_ui->globalDiscountFrame->palette();
    const QColor button = framePalette.color(QPalette::Button);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Dark, QPalette::Light})
        framePalette.setColor(role, button);
    for (QFrame *frame : {m_ui->globalDiscountFrame, m_ui->familyDiscountFrame}) {
        frame->setPalette(framePalette);
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
    }

    switch (m_currentSettings->brandDiscountType(m_brand)) {
    case DiscountSettings::GlobalDiscount:
        m_ui->globalDiscountRadioButton->setChecked(true);
        break;
    case DiscountSettings::FamilyDiscount:
        m_ui->familyDiscountRadioButton->setChecked(true);
        break;
    default:
        break;
    }
    // One connection serves both directions, since toggled also fires with false when the button
    // loses its tick.
    connect(m_ui->globalDiscountRadioButton, &QRadioButton::toggled, this, &DiscountTabWidget::setDiscountType);

    // The order matters: initActions() looks for the DiscountHeaderView that setupTableView()
    // installs from within initModels().
    initModels();
    initActions();
    m_ui->line->setForegroundRole(QPalette::Button);
}

void DiscountTabWidget::initModels()
{
    auto *global = new GlobalDiscountTableModel(m_brand, m_userPlugin, m_defaultSettings, m_currentSettings, this);
    auto *globalProxy = new LocaleDoubleProxyModel(this);
    globalProxy->setSourceModel(global);
    setupTableView(m_ui->globalDiscountTableView, globalProxy);

    // Kept as a member because import and export work on this model directly, past the proxy that
    // the view sees.
    m_familyModel = new DiscountTableModel(m_brand, m_userPlugin, m_defaultSettings, m_currentSettings, this);
    auto *familyProxy = new LocaleDoubleProxyModel(this);
    familyProxy->setSourceModel(m_familyModel);
    setupTableView(m_ui->familyDiscountTableView, familyProxy);

    // An edited cell can make the current values differ from the defaults or match them again. A
    // model reset does not send this signal, which is why importFromFile() refreshes the actions
    // itself.
    connect(m_familyModel, &QAbstractItemModel::dataChanged, this, &DiscountTabWidget::updateActions);
}

void DiscountTabWidget::setupTableView(QTableView *view, QAbstractItemModel *model)
{
    // The column highlights are painted by the tab underneath its children, so an opaque table
    // background would cover them.
    for (QWidget *widget : {static_cast<QWidget *>(view), view->viewport(), view->horizontalHeader()->viewport(),
                            view->verticalHeader()->viewport()})
        widget->setAutoFillBackground(false);
    // Tab inside an open editor is handled by DiscountTableItemDelegate, which moves along the
    // column rather than across the row.
    view->setTabKeyNavigation(false);
    view->setFrameShape(QFrame::NoFrame);
    for (int property : DiscountTableStyleProperties)
        KorvoStyleUtils::setWidgetStyleProperty(view, property, true);

    view->setModel(model);
    auto *header = new DiscountHeaderView(view);
    header->setModel(model);
    view->setHorizontalHeader(header);
    // CurrentChanged opens the editor as soon as a cell becomes current, so moving through the
    // percent cells needs no extra click or key.
    view->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::AnyKeyPressed);
    // The view has to be the delegate's parent: the delegate finds its table by walking up its
    // parents.
    view->setItemDelegate(new DiscountTableItemDelegate(view));

    if (model->rowCount() == 0 || !m_currentSettings->isDiscountFamilyAllowed())
        m_ui->familyDiscountFrame->setEnabled(false);
}

void DiscountTabWidget::setDiscountType(bool global)
{
    // Both settings get the same mode, so the default and the current study's values never differ
    // in mode through this call.
    const int type = global ? DiscountSettings::GlobalDiscount : DiscountSettings::FamilyDiscount;
    m_defaultSettings->setBrandDiscountType(m_brand, type);
    m_currentSettings->setBrandDiscountType(m_brand, type);

    const QSizePolicy::Policy shown = QSizePolicy::Expanding;
    const QSizePolicy::Policy hidden = QSizePolicy::Maximum;
    // The frame in use may grow while the other is held to its size hint, which gives the chosen
    // table the free height. Hiding a table also stops paintEvent() from drawing its highlights.
    QSizePolicy globalPolicy = m_ui->globalDiscountFrame->sizePolicy();
    globalPolicy.setVerticalPolicy(global ? shown : hidden);
    m_ui->globalDiscountFrame->setSizePolicy(globalPolicy);
    QSizePolicy familyPolicy = m_ui->familyDiscountFrame->sizePolicy();
    familyPolicy.setVerticalPolicy(global ? hidden : shown);
    m_ui->familyDiscountFrame->setSizePolicy(familyPolicy);
    m_ui->globalDiscountTableView->setVisible(global);
    m_ui->familyDiscountTableView->setVisible(!global);
}

void DiscountTabWidget::initActions()
{
    // Without this header no action is created and the action pointers stay null; updateActions()
    // and changeEvent() test for that.
    auto *header = qobject_cast<DiscountHeaderView *>(m_ui->familyDiscountTableView->horizontalHeader());
    if (!header)
        return;
    struct ActionEntry
    {
        // Address of the member that receives the new action, so the loop below can fill all four
        // members from the table.
        QAction **action;
        const char *textId;
        const char *iconName;
        void (DiscountTabWidget::*slot)();
        // Header column that carries the action: 2 is the default percent, 3 the current study's.
        int section;
    };
    const ActionEntry entries[] = {
        {&m_resetAction, "IDS_REINITIALISER", "synchroniser", &DiscountTabWidget::resetToDefault, 3},
        {&m_saveAsDefaultAction, "IDS_SAUVEGARDER_DEFAUT", "bouton_enregistrer", &DiscountTabWidget::saveAsDefault, 3},
        {&m_importAction, "IDS_IMPORTER", "ico-importer", &DiscountTabWidget::importFromExcel, 2},
        {&m_exportAction, "IDS_EXPORTER", "ico-exporter", &DiscountTabWidget::exportToExcel, 2},
    };
    for (const ActionEntry &entry : entries) {
        auto *action = new QAction(tr(entry.textId), this);
        connect(action, &QAction::triggered, this, entry.slot);
        action->setIcon(KorvoTheme::instance().loadComplexThemeIcon(QString::fromLatin1(entry.iconName)));
        header->addSectionAction(entry.section, action);
        *entry.action = action;
    }
    updateActions();
}

void DiscountTabWidget::updateActions()
{
    // One pointer stands for both actions used below, because initActions() creates them in the
    // same loop and calls this method only after it.
    if (!m_resetAction)
        return;
    // Whole maps are compared, not just the codes that have a row. While they are equal, copying
    // either way would change nothing, so both actions are disabled.
    const bool differ = m_currentSettings->brandFamilyDiscounts(m_brand) != m_defaultSettings->brandFamilyDiscounts(m_brand);
    m_resetAction->setEnabled(differ);
    m_saveAsDefaultAction->setEnabled(differ);
}

void DiscountTabWidget::resetToDefault()
{
    // This write goes past the model, so no dataChanged follows; the repaint and the refresh of
    // the actions below make up for it.
    m_currentSettings->setBrandFamilyDiscounts(m_brand, m_defaultSettings->brandFamilyDiscounts(m_brand));
    m_ui->familyDiscountTableView->viewport()->update();
    updateActions();
}

void DiscountTabWidget::saveAsDefault()
{
    // The reverse copy of resetToDefault(), with the same manual repaint. It changes only the
    // settings object given to the tab; the plug-in sees it when the window applies.
    m_defaultSettings->setBrandFamilyDiscounts(m_brand, m_currentSettings->brandFamilyDiscounts(m_brand));
    m_ui->familyDiscountTableView->viewport()->update();
    updateActions();
}

void DiscountTabWidget::exportToExcel()
{
    QString fileName = QFileDialog::getSaveFileName(this, withWord("QObject", "IDS_EXPORTATION_VERS", QString::fromLatin1(ExcelWord)),
                                                    tr("IDS_BOUTON_RADIO_REMISE_FAMILLES"), tr(ExcelFilter));
    if (fileName.isEmpty())
        return;
    // Without a suffix the file would not open as a workbook.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += u'.' + QString::fromLatin1(ExcelSuffix);
    exportToFile(fileName);
}

// Model row 0 becomes sheet row 1 and no title row is written, so importFromFile() can read the
// result back as it stands.
bool DiscountTabWidget::exportToFile(const QString &fileName)
{
    QXlsx::Document workbook;
    // The family model itself, not the table's locale proxy: the stored percent is written as
    // the number it is, not as a text rounded to the table's decimals and read back.
    const QAbstractItemModel *model = m_familyModel;
    QXlsx::Format percentFormat;
    percentFormat.setHorizontalAlignment(QXlsx::Format::AlignRight);
    percentFormat.setNumberFormat(QStringLiteral("0.00"));
    for (int row = 0; row < model->rowCount(); ++row) {
        const int sheetRow = row + 1;
        workbook.write(sheetRow, CodeCell, model->index(row, DiscountColumns::Code).data().toString());
        workbook.write(sheetRow, LabelCell, model->index(row, DiscountColumns::Label).data().toString());
        // The edit role gives the stored number. The "0.00" format affects only how the sheet
        // shows it: 12.345 stays 12.345 in the cell.
        const double percent = model->index(row, DiscountColumns::DefaultPercent).data(Qt::EditRole).toDouble();
        workbook.write(sheetRow, PercentCell, percent, percentFormat);
    }
    workbook.setColumnWidth(LabelCell, LabelColumnWidth);
    if (workbook.saveAs(fileName))
        return true;
    warn(withWord("QObject", "IDS_EXPORTATION_VERS", QString::fromLatin1(ExcelWord)),
         tr("IDS_REMISE_EXPORTATION_ECHEC"), workbook.errorString());
    return false;
}

void DiscountTabWidget::importFromExcel()
{
    const QString fileName = QFileDialog::getOpenFileName(this, withWord("QObject", "IDS_IMPORTATION_VERS", QString::fromLatin1(ExcelWord)),
                                                          QString(), tr(ExcelFilter));
    if (!fileName.isEmpty())
        importFromFile(fileName);
}

bool DiscountTabWidget::importFromFile(const QString &fileName)
{
    // The rows are gathered in a local hash and handed to the model only after the whole file has
    // been read, so an error in the last row leaves the settings as they were.
    QHash<QString, double> discounts;
    QString detail;
    if (!readFamilyDiscounts(fileName, &discounts, &detail)) {
        warn(withWord(metaObject()->className(), "IDS_IMPORTATION_VERS", QString::fromLatin1(ExcelWord)),
             tr("IDS_REMISE_IMPORTATION_FICHIER_INCORRECT"), detail);
        return false;
    }
    // Writes the default settings and resets the model, which makes the view read its rows again.
    m_familyModel->setBrandFamilyDiscounts(discounts);
    updateActions();
    return true;
}

// On failure the hash may already hold the rows before the bad one, so a caller must not use it
// unless the result is true.
bool DiscountTabWidget::readFamilyDiscounts(const QString &fileName, QHash<QString, double> *discounts,
                                            QString *detail)
{
    // A file that does not read as a workbook has no sheet, and the reader says why.
    const QXlsx::Document workbook(fileName, discountWorkbookLimits());
    const QStringList sheets = workbook.sheetNames();
    // Exactly one sheet is accepted, so there is no guessing which one holds the discounts. With
    // several, the message lists their names.
    if (sheets.size() != 1) {
        *detail = sheets.isEmpty() ? workbook.errorString() : sheets.join(QStringLiteral(", "));
        return false;
    }
    const QXlsx::CellRange used = workbook.dimension();
    // Starts at the first used row, which need not be row 1. For a sheet without cells the range
    // is invalid, no row is read, and the function succeeds with an empty hash.
    for (int row = used.firstRow(); used.isValid() && row <= used.lastRow(); ++row) {
        // A code stored as a number is taken by its text, so a cell holding 120 gives "120".
        const QString code = workbook.read(row, CodeCell).toString();
        // A row without a code names no family: a blank line between the rows.
        if (code.isEmpty())
            continue;
        const QVariant cell = workbook.read(row, PercentCell);
        // A first row whose rate is words holds the column titles of a sheet made by hand;
        // anywhere else such a rate is an error.
        if (row == used.firstRow() && isTitleText(cell))
            continue;
        // With rows (Code, Label, Rate), (A1, Doors, 12.5) and (B2, Locks, empty), the first is
        // skipped as titles and the hash becomes A1 = 12.5 and B2 = 0. A rate of 120 in row 3
        // would stop the import with "C3: 120".
        const std::optional<double> percent = percentOf(cell);
        if (!percent) {
            *detail = QStringLiteral("C%1: %2").arg(row).arg(cell.toString());
            return false;
        }
        // If a code occurs twice, the later row wins.
        discounts->insert(code, *percent);
    }
    return true;
}

void DiscountTabWidget::warn(const QString &title, const QString &text, const QString &detail)
{
    // exec() blocks until the user closes the box, so the callers return false only after the
    // message has been seen.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setInformativeText(detail);
    box.exec();
}

void DiscountTabWidget::paintEvent(QPaintEvent *)
{
    // Only the table shown by setDiscountType() gets its bands.
    if (m_ui->globalDiscountTableView->isVisible())
        drawColumnHighlights(m_ui->globalDiscountFrame, m_ui->globalDiscountTableView);
    if (m_ui->familyDiscountTableView->isVisible())
        drawColumnHighlights(m_ui->familyDiscountFrame, m_ui->familyDiscountTableView);
}

void DiscountTabWidget::drawColumnHighlights(QWidget *frame, QTableView *view)
{
    QPainter painter(this);
    painter.setPen(Qt::transparent);
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    // The colour holds its full alpha over the first fifth of the gradient and then fades to
    // nothing at the end.
    const auto band = [&](qreal alpha) {
        QLinearGradient gradient(QPointF(view->rect().center().x(), view->rect().top()),
                                 QPointF(frame->rect().center().x(), frame->rect().bottom()));
        QColor start = highlight;
        start.setAlphaF(alpha);
        QColor end = highlight;
        end.setAlphaF(0.0);
        gradient.setColorAt(0.2, start);
        gradient.setColorAt(1.0, end);
        return gradient;
    };
    const QHeaderView *header = view->horizontalHeader();
    // The painter works in the tab's coordinates, so the header's corner has to be mapped to them
    // first.
    const QPoint origin = header->mapTo(this, QPoint(0, 0));
    // Pairs of column and opacity: the current study's column is tinted more strongly than the
    // default one.
    const QList<QPair<int, qreal>> sections = {{2, 0.15}, {3, 0.25}};
    for (const auto &[section, alpha] : sections) {
        painter.setBrush(band(alpha));
        // Each band is inset by 5 pixels on both sides. A section at 200 that is 120 wide gives a
        // band starting at 205 and 110 wide.
        painter.drawRoundedRect(QRectF(origin.x() + 5 + header->sectionPosition(section), origin.y(),
                                       header->sectionSize(section) - 10, view->height()),
                                5, 5, Qt::AbsoluteSize);
    }
}

void DiscountTabWidget::changeEvent(QEvent *event)
{
    // The pointer test covers a language change that arrives when the actions do not exist.
    if (event->type() == QEvent::LanguageChange && m_resetAction) {
        m_resetAction->setText(tr("IDS_REINITIALISER"));
        m_saveAsDefaultAction->setText(tr("IDS_SAUVEGARDER_DEFAUT"));
    }
    QWidget::changeEvent(event);
}
