/*
 * Paints single cells of a small model into an off-screen image through the delegate and judges
 * them by pixel colour. The same delegate is also asked directly for editors and size hints, so no
 * view is shown and no event loop runs. Each data function lists cases for the test of the same
 * name. init() empties and refills the shared model and makes a new delegate before each case, so
 * roles set by one case don't reach the next.
 */
#include "TableItemDelegate.h"

#include "DoubleValidatorForLineEdit.h"
#include "KorvoLineEdit.h"
#include "SumalsRoles.h"

#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <cstdlib>

namespace {

// Serves as both the cell rectangle and the image size, so image coordinates are cell coordinates:
// x runs from 0 to 159 and y from 0 to 31.
const QSize CellSize(160, 32);

// Every colour a test looks for is distinct, so a pixel tells which role painted it.
QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::AlternateBase, QColor(200, 255, 200));
    palette.setColor(QPalette::Dark, QColor(120, 120, 40));
    palette.setColor(QPalette::Text, QColor(0, 0, 0));
    palette.setColor(QPalette::BrightText, QColor(0, 0, 255));
    return palette;
}

// Stands in for the option a view would prepare. Only State_Enabled is set, so no selection or
// hover colour can mix into the pixels. The font metrics must be set by hand, since changing the
// option's font doesn't update them.
QStyleOptionViewItem cellOption(const QRect &rect = QRect(QPoint(0, 0), CellSize))
{
    QStyleOptionViewItem option;
    option.rect = rect;
    option.palette = testPalette();
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.state = QStyle::State_Enabled;
    return option;
}

QImage paintCell(const TableItemDelegate &delegate, const QModelIndex &index)
{
    QImage image(CellSize, QImage::Format_RGB32);
    // Magenta is none of the colours set in testPalette(), so a pixel the delegate leaves alone
    // can be told from a painted one.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    delegate.paint(&painter, cellOption(), index);
    return image;
}

// Pixels of the background band (between the one-pixel insets) that are not the background.
int inkPixels(const QImage &image, const QColor &background)
{
    int ink = 0;
    // Leaves out two pixel rows at the top and two at the bottom, so a cell 32 high is scanned
    // from y 2 to y 29. The unpainted magenta edge rows would otherwise count as ink.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixelColor(x, y) != background;
    return ink;
}

// Pixels within a small distance of colour: the solid strokes of text drawn in it.
int pixelsNear(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Sums the differences of the three channels, from 0 for the same colour to 765 for
            // black against white. Black and the blue BrightText are 255 apart, more than twice
            // the limit of 120, so no pixel can count as near to both.
            const int distance = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                + std::abs(pixel.blue() - colour.blue());
            count += distance < 120;
        }
    return count;
}

} // namespace

class TableItemDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void background_data();
    void background();
    void textColour_data();
    void textColour();
    void editedCellShowsNoText();
    void editorValidatorBounds_data();
    void editorValidatorBounds();
    void editorAlignmentAndGeometry();
    void spacerHeight_data();
    void spacerHeight();

private:
    QStandardItemModel m_model{2, 2};
    // Never shown or given a model here; it is only handed to the delegate and to createEditor()
    // as their parent argument.
    QTreeView m_view;
    // Replaced by init() before each case, so a cell marked as being edited in one test isn't
    // still marked in the next.
    TableItemDelegate *m_delegate = nullptr;
};

void TableItemDelegateTest::init()
{
    // clear() also drops the header data and sets both dimensions to zero, which is why rows and
    // columns are set again before any index is asked for.
    m_model.clear();
    m_model.setRowCount(2);
    m_model.setColumnCount(2);
    // Only column 0 gets text. Wide letters and digits leave enough solid strokes for the pixel
    // thresholds of the tests.
    for (int row = 0; row < 2; ++row)
        m_model.setData(m_model.index(row, 0), QStringLiteral("WWWW 8888"));
    m_delegate = new TableItemDelegate(&m_view);
}

void TableItemDelegateTest::background_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("role8");
    QTest::addColumn<QColor>("expected");

    const QPalette palette = testPalette();
    const QColor base = palette.color(QPalette::Base);
    const QColor alternate = palette.color(QPalette::AlternateBase);
    QTest::newRow("even row without role") << 0 << QVariant() << base;
    QTest::newRow("odd row without role") << 1 << QVariant() << alternate;
    QTest::newRow("palette role from the model") << 0 << QVariant(int(QPalette::Dark)) << palette.color(QPalette::Dark);
    // NColorRoles is the number of roles and so the first value that names none. A value outside
    // the palette must give the row's own colour, here the alternate one of an odd row.
    QTest::newRow("role number past the palette") << 1 << QVariant(int(QPalette::NColorRoles)) << alternate;
    QTest::newRow("huge role number") << 0 << QVariant(100000) << base;
    QTest::newRow("negative role number") << 1 << QVariant(-1) << alternate;
    // A plain toInt() turns this text into 0, which is the valid role QPalette::WindowText. The
    // expected base colour therefore depends on the conversion's success being checked too.
    QTest::newRow("text that is no number") << 0 << QVariant(QStringLiteral("dark")) << base;
}

void TableItemDelegateTest::background()
{
    QFETCH(int, row);
    QFETCH(QVariant, role8);
    QFETCH(QColor, expected);
    const QModelIndex index = m_model.index(row, 0);
    // For the cases without a role this stores an invalid QVariant, and reading the role back
    // gives an invalid value as well.
    m_model.setData(index, role8, Qt::BackgroundRole);

    const QImage image = paintCell(*m_delegate, index);

    // In a cell 32 high, y 1 and y 30 are the first and last painted pixel rows. Both are sampled
    // near the right edge, at x 157.
    QCOMPARE(image.pixelColor(CellSize.width() - 3, 1), expected);
    QCOMPARE(image.pixelColor(CellSize.width() - 3, CellSize.height() - 2), expected);
    // The row's edges stay unpainted, which draws the thin line between rows.
    QCOMPARE(image.pixelColor(CellSize.width() - 3, 0), QColor(Qt::magenta));
}

// The "absent" column holds the other of the two text colours, so a case fails when the wrong role
// is used and also when both are drawn.
void TableItemDelegateTest::textColour_data()
{
    QTest::addColumn<QVariant>("role9");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<QColor>("absent");

    const QPalette palette = testPalette();
    const QColor text = palette.color(QPalette::Text);
    const QColor bright = palette.color(QPalette::BrightText);
    QTest::newRow("no role: the Text colour") << QVariant() << text << bright;
    QTest::newRow("palette role from the model") << QVariant(int(QPalette::BrightText)) << bright << text;
    QTest::newRow("role number past the palette") << QVariant(int(QPalette::NColorRoles) + 3) << text << bright;
    QTest::newRow("negative role number") << QVariant(-7) << text << bright;
}

void TableItemDelegateTest::textColour()
{
    QFETCH(QVariant, role9);
    QFETCH(QColor, expected);
    QFETCH(QColor, absent);
    const QModelIndex index = m_model.index(0, 0);
    m_model.setData(index, role9, Qt::ForegroundRole);

    const QImage image = paintCell(*m_delegate, index);

    QVERIFY(pixelsNear(image, expected) > 10);
    QCOMPARE(pixelsNear(image, absent), 0);
}

// createEditor() alone makes the delegate leave out the text of that index, and destroyEditor()
// brings it back. The second row is painted in between to show that only the edited index is
// affected.
void TableItemDelegateTest::editedCellShowsNoText()
{
    const QModelIndex edited = m_model.index(0, 0);
    const QModelIndex other = m_model.index(1, 0);
    const QColor base = testPalette().color(QPalette::Base);
    const QColor alternate = testPalette().color(QPalette::AlternateBase);
    QVERIFY(inkPixels(paintCell(*m_delegate, edited), base) > 20);

    QWidget *editor = m_delegate->createEditor(&m_view, cellOption(), edited);
    // Zero ink means the text is gone but the background is still painted; an untouched magenta
    // cell would count as all ink.
    QCOMPARE(inkPixels(paintCell(*m_delegate, edited), base), 0);
    QCOMPARE(paintCell(*m_delegate, edited).pixelColor(10, 10), base);
    QVERIFY(inkPixels(paintCell(*m_delegate, other), alternate) > 20);

    m_delegate->destroyEditor(editor, edited);
    QVERIFY(inkPixels(paintCell(*m_delegate, edited), base) > 20);
}

void TableItemDelegateTest::editorValidatorBounds_data()
{
    QTest::addColumn<QVariant>("maximum"); // header role 276
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    QTest::newRow("within the column's maximum") << QVariant(9999.0) << "250" << true;
    QTest::newRow("the maximum itself") << QVariant(9999.0) << "9999" << true;
    QTest::newRow("above the maximum") << QVariant(9999.0) << "10000" << false;
    QTest::newRow("negative") << QVariant(9999.0) << "-1" << false;
    QTest::newRow("four decimals") << QVariant(9999.0) << "1.2345" << true;
    QTest::newRow("five decimals") << QVariant(9999.0) << "1.23456" << false;
    QTest::newRow("not a number") << QVariant(9999.0) << "ten" << false;
    // Without the header role the accepted range shrinks to zero itself, so a column whose cells
    // are to be edited needs a maximum in its header.
    QTest::newRow("no maximum: zero only") << QVariant() << "0" << true;
    QTest::newRow("no maximum: nothing above zero") << QVariant() << "1" << false;
}

void TableItemDelegateTest::editorValidatorBounds()
{
    QFETCH(QVariant, maximum);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    m_model.setHeaderData(0, Qt::Horizontal, maximum, SumalsRoles::HeaderEditorMaximumRole);

    // Deleted directly instead of through destroyEditor(). Nothing is painted afterwards, and the
    // next case has its own delegate.
    std::unique_ptr<QWidget> editor(m_delegate->createEditor(&m_view, cellOption(), m_model.index(0, 0)));
    auto *lineEdit = qobject_cast<KorvoLineEdit *>(editor.get());
    QVERIFY(lineEdit);
    QVERIFY(qobject_cast<const DoubleValidatorForLineEdit *>(lineEdit->validator()));

    int position = 0;
    // Intermediate and Invalid both count as not acceptable, so a case doesn't say which of the
    // two a rejected text gives.
    QCOMPARE(lineEdit->validator()->validate(text, position) == QValidator::Acceptable, acceptable);
}

void TableItemDelegateTest::editorAlignmentAndGeometry()
{
    const QModelIndex index = m_model.index(0, 1);
    m_model.setData(index, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);

    std::unique_ptr<QWidget> editor(m_delegate->createEditor(&m_view, cellOption(), index));
    m_delegate->updateEditorGeometry(editor.get(), cellOption(QRect(10, 20, 100, 30)), index);

    QCOMPARE(qobject_cast<QLineEdit *>(editor.get())->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The cell covers x 10 to 109 and y 20 to 49, the editor x 15 to 105 and y 25 to 45. That is
    // an inset of 5 at the left and top and 4 at the right and bottom, hence 91 by 21.
    QCOMPARE(editor->geometry(), QRect(15, 25, 91, 21));
}

void TableItemDelegateTest::spacerHeight_data()
{
    QTest::addColumn<int>("rowType");
    QTest::addColumn<QVariant>("sizeHint"); // role 13
    QTest::addColumn<bool>("usesSizeHint");

    QTest::newRow("spacer with a height") << int(GroupRow::Spacer) << QVariant(QSize(0, 6)) << true;
    QTest::newRow("spacer without one") << int(GroupRow::Spacer) << QVariant() << false;
    QTest::newRow("item rows ignore the role") << int(GroupRow::Item) << QVariant(QSize(0, 6)) << false;
}

void TableItemDelegateTest::spacerHeight()
{
    QFETCH(int, rowType);
    QFETCH(QVariant, sizeHint);
    QFETCH(bool, usesSizeHint);
    const QModelIndex index = m_model.index(0, 0);
    m_model.setData(index, rowType, SumalsRoles::RowTypeRole);
    m_model.setData(index, sizeHint, Qt::SizeHintRole);

    const QStyleOptionViewItem option = cellOption();
    const int height = m_delegate->sizeHint(option, index).height();

    // Only a spacer row with a size hint takes its height from the model. Other rows get the font
    // height plus 14, so a font 16 pixels high gives 30.
    QCOMPARE(height, usesSizeHint ? 6 : option.fontMetrics.height() + 14);
}

QTEST_MAIN(TableItemDelegateTest)
#include "TableItemDelegateTest.moc"
