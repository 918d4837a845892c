/*
 * Exercises the delegate of the discount tables both in isolation and inside a live table view.
 * Some tests call createEditor, updateEditorGeometry, sizeHint and paint directly with a
 * hand-built style option and compare widths, positions and pixel colours. Others show a view, let
 * it open the editor and send key presses to it, up to a typed value that travels through a proxy
 * and a model into the study's settings. The colour checks depend on the application palette that
 * is set before the first test and copied into each style option.
 */
#include "DiscountFixture.h"
#include "DiscountTableItemDelegate.h"
#include "DiscountTableModel.h"

#include "DiscountSettings.h"
#include "KorvoLineEdit.h"
#include "LocaleDoubleProxyModel.h"
#include "SampleStudy.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDoubleValidator>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Both colours differ from each other and from the magenta image background, so a sampled pixel
// tells which of the three it shows.
const QColor WindowColour(230, 240, 250);
const QColor WindowTextColour(20, 40, 160);

// Builds by hand the option a view would pass to the delegate. The palette is copied at call time,
// so it carries the test colours only once initTestCase has run.
QStyleOptionViewItem cellOption(const QRect &rect)
{
    QStyleOptionViewItem option;
    option.rect = rect;
    option.font = QApplication::font();
    // Assigning the font does not update the metrics, and the tests compute their expected widths
    // from these metrics, so both are set from the same font.
    option.fontMetrics = QFontMetrics(option.font);
    option.state = QStyle::State_Enabled;
    option.palette = QApplication::palette();
    return option;
}

// A four-row table with one editable column (1), as the delegate sees the discount tables.
std::unique_ptr<QStandardItemModel> fourRows()
{
    auto model = std::make_unique<QStandardItemModel>(4, 2);
    for (int row = 0; row < 4; ++row) {
        auto *code = new QStandardItem(QStringLiteral("C%1").arg(row));
        // Replaces the default item flags, which include editable, so column 0 can serve as the
        // read-only counterpart of column 1.
        code->setFlags(Qt::ItemIsEnabled);
        model->setItem(row, 0, code);
        // Gives the texts "10" to "13" for rows 0 to 3; row 2, for instance, yields "12".
        auto *percent = new QStandardItem(QStringLiteral("1%1").arg(row));
        percent->setTextAlignment(Qt::AlignCenter);
        model->setItem(row, 1, percent);
    }
    return model;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot with the _data suffix first
// to get the rows for its namesake.
class DiscountTableItemDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editor();
    void editorValidation_data();
    void editorValidation();
    void editorGeometry();
    void sizeHint();
    void tabMovesDownAndUp_data();
    void tabMovesDownAndUp();
    void typedValueReachesSettings();
    void editedRowPainting();
};

// Qt Test calls this once before the other slots, so the colours are in place for each option and
// widget they create.
void DiscountTableItemDelegateTest::initTestCase()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, WindowColour);
    palette.setColor(QPalette::WindowText, WindowTextColour);
    QApplication::setPalette(palette);
}

void DiscountTableItemDelegateTest::editor()
{
    const auto model = fourRows();
    QTableView view;
    DiscountTableItemDelegate delegate(&view);
    const QStyleOptionViewItem option = cellOption(QRect(0, 0, 120, 30));
    // The editor is a child of the viewport but is also held here. It is declared after the view
    // and therefore destroyed first, which takes it out of the viewport's children before the view
    // deletes them.
    std::unique_ptr<QWidget> widget(delegate.createEditor(view.viewport(), option, model->index(1, 1)));
    auto *edit = qobject_cast<KorvoLineEdit *>(widget.get());
    QVERIFY(edit);
    QCOMPARE(edit->parentWidget(), view.viewport());
    // The width is fixed to that of the widest allowed value with a space on either side, measured
    // in the cell's font.
    QCOMPARE(edit->minimumWidth(), option.fontMetrics.horizontalAdvance(" 100.00 "));
    QCOMPARE(edit->maximumWidth(), edit->minimumWidth());
    QCOMPARE(edit->alignment(), Qt::AlignCenter);
    // The editor uses the palette in reverse: its text has the window colour and its background
    // the window text colour.
    QCOMPARE(edit->palette().color(QPalette::Text), WindowColour);
    QCOMPARE(edit->palette().color(QPalette::Window), WindowTextColour);
    auto *validator = qobject_cast<const QDoubleValidator *>(edit->validator());
    QVERIFY(validator);
    // With the editor as its parent, the validator is deleted together with the editor.
    QCOMPARE(validator->parent(), edit);
    QCOMPARE(validator->bottom(), 0.0);
    QCOMPARE(validator->top(), 100.0);
    QCOMPARE(validator->decimals(), 2);
}

void DiscountTableItemDelegateTest::editorValidation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const QLocale locale = QLocale::system();
    // Numbers are formatted in the system locale so that the rows also hold where the decimal
    // separator is a comma; 12.55 then reads "12,55".
    QTest::newRow("two decimals") << locale.toString(12.55, 'f', 2) << true;
    QTest::newRow("the top") << locale.toString(100.0, 'f', 2) << true;
    QTest::newRow("zero") << QStringLiteral("0") << true;
    QTest::newRow("three decimals") << locale.toString(12.555, 'f', 3) << false;
    // One decimal only, so this text can fail on the range alone, just as 12.555 can fail on the
    // number of decimals alone.
    QTest::newRow("above 100") << locale.toString(100.5, 'f', 1) << false;
    QTest::newRow("negative") << QStringLiteral("-1") << false;
    QTest::newRow("letters") << QStringLiteral("ab") << false;
}

void DiscountTableItemDelegateTest::editorValidation()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    const auto model = fourRows();
    QTableView view;
    DiscountTableItemDelegate delegate(&view);
    std::unique_ptr<QWidget> widget(
        delegate.createEditor(view.viewport(), cellOption(QRect(0, 0, 120, 30)), model->index(0, 1)));
    auto *edit = qobject_cast<QLineEdit *>(widget.get());
    int position = 0;
    // Only Acceptable counts as accepted. A validator may call a text Intermediate, meaning more
    // typing could complete it, and such a text counts as rejected here.
    QCOMPARE(edit->validator()->validate(text, position) == QValidator::Acceptable, accepted);
}

void DiscountTableItemDelegateTest::editorGeometry()
{
    const auto model = fourRows();
    QTableView view;
    DiscountTableItemDelegate delegate(&view);
    // The left edge and the top are not zero, so a result that ignores the cell's position fails.
    // The odd width pins the rounding: 161 / 2 is 80.
    const QStyleOptionViewItem option = cellOption(QRect(100, 40, 161, 30));
    std::unique_ptr<QWidget> editor(delegate.createEditor(view.viewport(), option, model->index(0, 1)));
    delegate.updateEditorGeometry(editor.get(), option, model->index(0, 1));
    const int width = option.fontMetrics.horizontalAdvance(" 100.00 ");
    QCOMPARE(editor->width(), width);
    // Centred with two separate integer divisions. An editor 60 wide would start at 100 + 80 - 30
    // = 150.
    QCOMPARE(editor->x(), 100 + 161 / 2 - width / 2);
    // The cell starts at 40 and the editor 5 below that. Its height of 21 ends it at 66, which
    // leaves 4 of the cell's 30 free underneath.
    QCOMPARE(editor->y(), 45);
    QCOMPARE(editor->height(), 30 - 5 - 4);
}

void DiscountTableItemDelegateTest::sizeHint()
{
    const auto model = fourRows();
    DiscountTableItemDelegate delegate(nullptr);
    QStyleOptionViewItem option = cellOption(QRect(0, 0, 10, 10));
    QFont big = option.font;
    big.setPixelSize(30);
    // Only the font changes; option.fontMetrics still describes the old one. The expected height
    // therefore holds only if the delegate measures option.font itself, and the 10 by 10 rectangle
    // must not limit it.
    option.font = big;
    QCOMPARE(delegate.sizeHint(option, model->index(0, 1)).height(), QFontMetrics(big).height() + 10);
}

void DiscountTableItemDelegateTest::tabMovesDownAndUp_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("editedRow");
    QTest::newRow("Tab goes one row down") << 1 << int(Qt::Key_Tab) << 2;
    QTest::newRow("Backtab goes one row up") << 2 << int(Qt::Key_Backtab) << 1;
    QTest::newRow("Tab in the last row stays") << 3 << int(Qt::Key_Tab) << 3;
    QTest::newRow("Backtab in the first row stays") << 0 << int(Qt::Key_Backtab) << 0;
}

void DiscountTableItemDelegateTest::tabMovesDownAndUp()
{
    QFETCH(int, fromRow);
    QFETCH(int, key);
    QFETCH(int, editedRow);
    const auto model = fourRows();
    QTableView view;
    view.setModel(model.get());
    // A view does not take ownership of its delegate, so the view is also made its parent.
    view.setItemDelegate(new DiscountTableItemDelegate(&view));
    // CurrentChanged opens an editor as soon as the current cell changes, which is how
    // setCurrentIndex below produces one without a click or a key.
    view.setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed);
    view.setTabKeyNavigation(false);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    view.setCurrentIndex(model->index(fromRow, 1));
    QLineEdit *editor = qobject_cast<QLineEdit *>(view.indexWidget(model->index(fromRow, 1)));
    QVERIFY(editor);
    editor->setText(QStringLiteral("55"));
    // Backtab is sent with Shift held, as a keyboard delivers it.
    QTest::keyClick(editor, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();

    QCOMPARE(view.currentIndex(), model->index(editedRow, 1));
    // An editor must be open in the target row in both cases: a new one after a move, the same one
    // at the first or last row.
    QVERIFY(view.indexWidget(model->index(editedRow, 1)));
    // Moving commits the typed value; staying keeps it in the open editor.
    if (editedRow != fromRow)
        QCOMPARE(model->index(fromRow, 1).data().toString(), QStringLiteral("55"));
    else
        QCOMPARE(qobject_cast<QLineEdit *>(view.indexWidget(model->index(fromRow, 1)))->text(), QStringLiteral("55"));
}

void DiscountTableItemDelegateTest::typedValueReachesSettings()
{
    // The window's chain: the family model under a locale proxy, edited through the delegate.
    SumalsTest::SampleStudy sample;
    DiscountFixture::setUp(sample);
    DiscountSettings defaults(sample.userPlugin()->defaultDiscountSettings());
    DiscountSettings current(sample.studyPlugin()->currentDiscountSettings());
    // The model receives the addresses of both settings objects, so they are declared before it
    // and outlive it.
    DiscountTableModel model(QStringLiteral("Acme"), sample.userPlugin(), &defaults, &current, nullptr);
    LocaleDoubleProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);
    view.setItemDelegate(new DiscountTableItemDelegate(&view));
    view.setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The view's model is the proxy, so the cell has to be addressed with proxy indexes.
    view.setCurrentIndex(proxy.index(1, 3));
    auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(proxy.index(1, 3)));
    QVERIFY(editor);
    // Selecting the old text makes the typed characters replace it instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QLocale::system().toString(8.25, 'f', 2));
    QTest::keyClick(editor, Qt::Key_Tab);
    // Read from the settings object rather than the model, which proves that the value went the
    // whole way and was turned from locale text back into a number.
    QCOMPARE(current.brandFamilyDiscounts("Acme").value("a1"), 8.25);
    QVERIFY(view.indexWidget(proxy.index(2, 3)));
}

void DiscountTableItemDelegateTest::editedRowPainting()
{
    const auto model = fourRows();
    QTableView view;
    DiscountTableItemDelegate delegate(&view);
    const QRect cellRect(0, 0, 160, 32);
    const QStyleOptionViewItem option = cellOption(cellRect);
    // Creating an editor is what makes the delegate treat row 3 as edited. No view takes part in
    // the painting, so the delegate has to remember the row itself.
    std::unique_ptr<QWidget> editor(delegate.createEditor(view.viewport(), option, model->index(3, 1)));

    // Paints one cell on a magenta image, so a pixel that is still magenta was not touched by the
    // delegate.
    auto paint = [&](const QModelIndex &index) {
        QImage image(cellRect.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
        return image;
    };
    const int boxWidth = option.fontMetrics.horizontalAdvance(" 100.00 ");
    const QPoint boxInside(cellRect.width() / 2, cellRect.height() / 2);
    const QPoint corner(1, 1);

    // Every cell of the edited row stands on the window colour.
    QCOMPARE(paint(model->index(3, 0)).pixelColor(corner), WindowColour);
    const QImage edited = paint(model->index(3, 1));
    QCOMPARE(edited.pixelColor(corner), WindowColour);
    // The edited cell: a filled box, no text of its own.
    QCOMPARE(edited.pixelColor(boxInside), WindowTextColour);
    // A second point inside the box, 6 right of its left edge. With a box 60 wide in the 160 wide
    // cell that is x = 80 - 30 + 6 = 56.
    QCOMPARE(edited.pixelColor(cellRect.width() / 2 - boxWidth / 2 + 6, 12), WindowTextColour);

    // Another row: not highlighted, only the box outline, text inside.
    const QImage other = paint(model->index(1, 1));
    QCOMPARE(other.pixelColor(corner), QColor(Qt::magenta));
    QCOMPARE(other.pixelColor(cellRect.width() / 2 - boxWidth / 2 + 6, 8), QColor(Qt::magenta));
    QCOMPARE(other.pixelColor(cellRect.width() / 2 - boxWidth / 2, cellRect.height() / 2), WindowTextColour);
    // A cell that cannot be edited gets no box.
    const QImage code = paint(model->index(1, 0));
    QCOMPARE(code.pixelColor(cellRect.width() / 2 - boxWidth / 2, cellRect.height() / 2), QColor(Qt::magenta));

    // destroyEditor takes over the editor, hence the release. Afterwards row 3 must paint like the
    // others, so the remembered row has to be cleared here.
    delegate.destroyEditor(editor.release(), model->index(3, 1));
    QCOMPARE(paint(model->index(3, 0)).pixelColor(corner), QColor(Qt::magenta));
}

QTEST_MAIN(DiscountTableItemDelegateTest)
#include "DiscountTableItemDelegateTest.moc"
