/*
 * Paints table cells in two layers: the background by its own fill, then the content by the base
 * delegate with an adjusted copy of the style option. Opening an editor records its cell in
 * mutable members, because the delegate interface is const; paint reads them and leaves out the
 * content of that cell until destroyEditor clears the flag. One cell is remembered at a time. Row
 * heights come from the font, except for spacer rows that give a size of their own.
 */
#include "TableItemDelegate.h"

#include "DoubleValidatorForLineEdit.h"
#include "KorvoLineEdit.h"
#include "SumalsRoles.h"

#include <QPainter>
#include <QTreeView>

#include <optional>

namespace {

constexpr int EditorDecimals = 4;
constexpr int CellPadding = 14;

// A palette colour role carried as an int in an item role. Anything that is not a
// number from 0 to below QPalette::NColorRoles counts as absent: QPalette would read
// past its brush table with it.
std::optional<QPalette::ColorRole> paletteRole(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const int role = value.toInt(&ok);
    if (!ok || role < 0 || role >= QPalette::NColorRoles)
        return std::nullopt;
    return static_cast<QPalette::ColorRole>(role);
}

} // namespace

TableItemDelegate::TableItemDelegate(QTreeView *parent)
    : QStyledItemDelegate(parent)
{
}

TableItemDelegate::~TableItemDelegate() = default;

void TableItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    painter->save();

    QRect background = option.rect.adjusted(0, 1, 0, -1);
    if (index.column() == 1)
        background.setLeft(background.left() + 2);

    // Child rows take the shade of their parent, so a group keeps one colour: without a role of
    // their own, the children of top-level row 3 get AlternateBase, since 3 % 2 is 1, whatever
    // their own row number.
    const int row = index.parent().isValid() ? index.parent().row() : index.row();
    const QPalette::ColorRole alternating = row % 2 ? QPalette::AlternateBase : QPalette::Base;
    const QPalette::ColorRole backgroundRole =
        paletteRole(index.data(Qt::BackgroundRole)).value_or(alternating);
    // The first column of a child row gets no fill, even with a BackgroundRole; its content is
    // still drawn below.
    if (!(index.column() == 0 && index.parent().isValid()))
        painter->fillRect(background, option.palette.brush(backgroundRole));

    QStyleOptionViewItem cell(option);
    if (const auto textRole = paletteRole(index.data(Qt::ForegroundRole))) {
        const QBrush &brush = option.palette.brush(*textRole);
        painter->setPen(QPen(brush, 0));
        // The style draws the text with the palette's Text colour, not the painter's pen.
        cell.palette.setBrush(QPalette::Text, brush);
    }

    // Without this the old text would show behind the open editor. The flag is tested as well as
    // the index, because destroyEditor leaves the index in place.
    if (!(m_editing && m_editedIndex == index)) {
        const bool decorated = !index.data(Qt::DecorationRole).isNull();
        cell.rect = decorated ? option.rect.adjusted(5, 5, -5, -5) : option.rect.adjusted(2, 2, -1, -3);
        QStyledItemDelegate::paint(painter, cell, index);
    }

    painter->restore();
}

QSize TableItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    int height = option.fontMetrics.height() + CellPadding;
    if (index.data(SumalsRoles::RowTypeRole).toInt() == GroupRow::Spacer) {
        const QVariant size = index.data(Qt::SizeHintRole);
        if (size.isValid() && size.canConvert<QSize>())
            height = size.toSize().height();
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + CellPadding, height);
}

QWidget *TableItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
    auto *editor = new KorvoLineEdit(parent);
    const double top = index.model()
        ->headerData(index.column(), Qt::Horizontal, SumalsRoles::HeaderEditorMaximumRole)
        .toDouble();
    // The editor is the validator's parent, so both go together. A header that gives no maximum
    // reads as 0, which makes 0 the upper bound too.
    editor->setValidator(new DoubleValidatorForLineEdit(0.0, top, EditorDecimals, editor));
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    m_editedIndex = index;
    m_editing = true;
    return editor;
}

void TableItemDelegate::destroyEditor(QWidget *editor, const QModelIndex &) const
{
    m_editing = false;
    // Deferred, since the editor may still be handling the event that closed it.
    editor->deleteLater();
}

void TableItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    editor->setGeometry(option.rect.adjusted(5, 5, -4, -4));
}
