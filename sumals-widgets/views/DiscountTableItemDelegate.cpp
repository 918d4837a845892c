/*
 * Draws percent cells as boxes and places a line edit exactly over the box while a cell is edited.
 * createEditor() records the edited cell and destroyEditor() ends that state; paint() and
 * eventFilter() read it to choose the filled box, tint the row and find where Tab leads. These
 * methods are const in Qt's interface, hence the mutable members. The box width comes from one
 * function, used for both painting and editing, so the two stay aligned.
 */
#include "DiscountTableItemDelegate.h"

#include "DiscountColumns.h"
#include "DoubleValidatorForLineEdit.h"
#include "KorvoLineEdit.h"
#include "KorvoStyleUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>

namespace {

// The blanks at both ends leave room around the widest value the editor accepts.
constexpr char PercentBoxSample[] = " 100.00 ";
constexpr double MaximumPercent = 100.0;
constexpr int PercentDecimals = 2;
constexpr int BoxMargin = 5;
constexpr qreal BoxRadius = 5.0;
constexpr int BorderRadius = 5;
constexpr int BorderWidth = 1;
// Twice BoxMargin: a row of font height plus 10 leaves the box exactly the font height after 5
// pixels above and below.
constexpr int HeightPadding = 10;

QTableView *tableViewAbove(const QObject *object)
{
    // Starts at the parent, so the object itself is never the result; null if no table is found.
    for (QObject *ancestor = object->parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto *view = qobject_cast<QTableView *>(ancestor))
            return view;
    }
    return nullptr;
}

} // namespace

DiscountTableItemDelegate::DiscountTableItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

DiscountTableItemDelegate::~DiscountTableItemDelegate() = default;

int DiscountTableItemDelegate::percentBoxWidth(const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(QString::fromLatin1(PercentBoxSample));
}

bool DiscountTableItemDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Everything except Tab and Backtab during an edit goes to the base class, which handles
    // Enter, Escape and loss of focus.
    if (event->type() != QEvent::KeyPress || !m_editedIndex.isValid())
        return QStyledItemDelegate::eventFilter(object, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return QStyledItemDelegate::eventFilter(object, event);
    QTableView *view = tableViewAbove(this);
    if (!view || !view->model())
        return QStyledItemDelegate::eventFilter(object, event);

    // In a table of 5 rows, Tab in row 4 gives 5, which is outside. The key is then swallowed and
    // the editor stays open, instead of the focus leaving the table.
    const int row = m_editedIndex.row() + (key == Qt::Key_Tab ? 1 : -1);
    if (row < 0 || row >= view->model()->rowCount(m_editedIndex.parent()))
        return true;
    const QModelIndex target = view->model()->index(row, m_editedIndex.column(), m_editedIndex.parent());
    // Changing the current index commits the open editor's value and closes it.
    view->setCurrentIndex(target);
    view->edit(target);
    // Reporting the key as handled keeps the base class from also moving to the next item.
    return true;
}

void DiscountTableItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const QPalette &application = QApplication::palette();
    const bool editedCell = m_editing && m_editedIndex == index;

    // The fill comes before the text and the box, which would otherwise be painted over. The
    // edited row is matched by row and parent, so its other cells are tinted too.
    if ((m_editing && m_editedIndex.row() == index.row() && m_editedIndex.parent() == index.parent())
        || option.state.testFlag(QStyle::State_MouseOver)) {
        painter->save();
        painter->setPen(Qt::transparent);
        painter->fillRect(option.rect, application.color(QPalette::Window));
        painter->restore();
    }

    // The edited cell's text would show through its editor.
    if (!editedCell) {
        // The option is const, so the bold font is set on a copy.
        QStyleOptionViewItem cell(option);
        if (index.column() == DiscountColumns::Code)
            cell.font.setBold(true);
        QStyledItemDelegate::paint(painter, cell, index);
    }

    // Cells that cannot be edited, such as code and label, end here without box or percent sign.
    if (!index.flags().testFlag(Qt::ItemIsEditable))
        return;
    painter->save();
    if (!option.state.testFlag(QStyle::State_Enabled))
        painter->setOpacity(0.5);
    const QRect &cell = option.rect;
    const int width = percentBoxWidth(option.fontMetrics);
    // For a cell 100 wide at x = 0 and a box width of 50, the box starts at 25, the same x that
    // updateEditorGeometry() gives the editor.
    const QRect box(cell.left() + cell.width() / 2 - width / 2, cell.top() + BoxMargin, width - 1,
                    cell.height() - 2 * BoxMargin);
    const QColor ink = application.color(QPalette::WindowText);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(ink);
    if (editedCell)
        KorvoStyleUtils::drawRoundedRect(painter, box, QBrush(ink, Qt::SolidPattern), painter->pen(), BoxRadius);
    else
        KorvoStyleUtils::drawRoundedBorder(painter, box, ink, BorderRadius, BorderWidth);
    // The sign stands BoxMargin to the right of the box: at x = 80 in the example above.
    painter->drawText(QPoint(cell.left() + (cell.width() / 2 + BoxMargin + width / 2),
                             cell.top() + (cell.height() / 2 + BoxMargin)),
                      QStringLiteral("%"));
    painter->restore();
}

QSize DiscountTableItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                 QFontMetrics(option.font).height() + HeightPadding);
}

QWidget *DiscountTableItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    auto *editor = new KorvoLineEdit(parent);
    editor->setFixedWidth(percentBoxWidth(option.fontMetrics));
    // Owned by the editor, so it goes away with it.
    editor->setValidator(new DoubleValidatorForLineEdit(0.0, MaximumPercent, PercentDecimals, editor));
    editor->setAlignment(DiscountColumns::alignmentOf(index.data(Qt::TextAlignmentRole)));
    m_editedIndex = index;
    m_editing = true;

    // The editor sits on the filled box that paint() draws: window-coloured text on the box's
    // window-text colour, and no frame or background of its own to hide the box.
    editor->ensurePolished();
    const QPalette &application = QApplication::palette();
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, application.color(QPalette::Window));
    palette.setColor(QPalette::Window, application.color(QPalette::WindowText));
    palette.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(palette);
    editor->setFrame(false);
    return editor;
}

void DiscountTableItemDelegate::destroyEditor(QWidget *editor, const QModelIndex &) const
{
    // The index is left in place; paint() tests m_editing first, so a finished edit no longer
    // marks its cell.
    m_editing = false;
    // Deletion is deferred because the call can come while the editor's own key event is still
    // being handled, as with Tab.
    editor->deleteLater();
}

void DiscountTableItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                     const QModelIndex &) const
{
    const QRect &cell = option.rect;
    // This sets the height; the fixed width from createEditor() holds, so the move below then
    // centres the editor in the cell.
    editor->setGeometry(cell.adjusted(BoxMargin, BoxMargin, -4, -4));
    editor->move(cell.left() + cell.width() / 2 - editor->width() / 2, cell.top() + BoxMargin);
}
