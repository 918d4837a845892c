#pragma once

#include <QIdentityProxyModel>

// Shows the floating-point values of its source as text in the system locale
// (QLocale::system(), whatever default locale the application set), both for
// Qt::DisplayRole and Qt::EditRole, with as many decimals as the column's
// horizontal header gives in DecimalsRole (2 when it gives none). The line edits
// of the toolkit (DoubleValidatorForLineEdit) take numbers in the same locale.
//
//   source (display/edit)   header 953   proxy (fr_FR)
//   12.5 (double)           absent       "12,50"
//   12.5 (double)           1            "12,5"
//   "Cable" / 3 (int)       any          unchanged
//
// The edit text carries no group separators, so that an editor and its validator
// read it back. setData turns such a text back into a double before it reaches
// the source, and refuses a text that is not a number in that locale. Every other
// role, header data and sort() go to the source unchanged.
class LocaleDoubleProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // Horizontal header role of the source: decimals shown for the column.
    static constexpr int DecimalsRole = 953;
    static constexpr int DefaultDecimals = 2;

    explicit LocaleDoubleProxyModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Reads every role of the span in one call to the source, then formats as data() does.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant shown(const QModelIndex &index, int role, const QVariant &value) const;
    int decimals(int column) const;
};
