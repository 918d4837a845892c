#pragma once

// A small report table for the table widget's tests: one user, one view and a flat
// model of three items (or any rows given), shown by a TableWidget.
//
//   column   0 "label"   1 "value"   2 "reference"   3 "price"   4 "panelOrder"
//   row a    a           3           R2              10.0        2
//   row b    b           1           R3              30.0        0
//   row c    c           2           R1              20.0        1
//
// labels(view) reads the labels back in the order shown ("c a b").

#include "KorvoSettings.h"
#include "KorvoStandardPaths.h"
#include "KorvoUser.h"
#include "ReportModelBuilder.h"
#include "TableWidget.h"
#include "ViewSettingsSumal.h"

#include <QStandardItemModel>
#include <QStringList>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace TableTest {

inline QList<SumalsTest::ReportColumn> columns()
{
    return {{QStringLiteral("label"), QStringLiteral("Label"), -1, false},
            {QStringLiteral("value"), QStringLiteral("Value")},
            {QStringLiteral("reference"), QStringLiteral("Reference")},
            {QStringLiteral("price"), QStringLiteral("Price"), 2},
            {QStringLiteral("panelOrder"), QStringLiteral("Panel order"), -1, false}};
}

inline QList<SumalsTest::ReportRow> items()
{
    using SumalsTest::item;
    return {item({"a", 3, "R2", 10.0, 2}), item({"b", 1, "R3", 30.0, 0}), item({"c", 2, "R1", 20.0, 1})};
}

inline std::unique_ptr<SumalsTest::ReportModel> makeModel(const QList<SumalsTest::ReportRow> &rows = items(),
                                                     const QList<SumalsTest::ReportColumn> &cols = columns())
{
    return SumalsTest::makeReportModel(rows, cols);
}

inline QString labels(const QAbstractItemModel *model)
{
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    return shown.join(QLatin1Char(' '));
}

inline KorvoSettings *viewSettingsFile(KorvoUser *user)
{
    return user->settings(KorvoStandardPaths::ReportViewsSettingsFile);
}

struct Table
{
    KorvoUser user;
    ViewSettingsSumal view{QStringLiteral("Material"), QStringLiteral("chiffrage_materiel")};
    std::unique_ptr<SumalsTest::ReportModel> model = makeModel();
    std::unique_ptr<TableWidget> widget;

    explicit Table(const QString &defaultSortColumn = QStringLiteral("reference"), int tableOptions = 0,
                   bool canKeepPanelOrder = false)
    {
        view.setDefaultSortColumn(defaultSortColumn);
        view.setTableOptions(tableOptions);
        view.setCanKeepPanelOrder(canKeepPanelOrder);
    }
    TableWidget *make()
    {
        widget = std::make_unique<TableWidget>(&user, &view);
        return widget.get();
    }
    // A widget with the model, shown on screen (header clicks need its geometry).
    bool makeShown()
    {
        make()->setModel(model.get(), nullptr);
        widget->resize(600, 300);
        widget->show();
        return QTest::qWaitForWindowExposed(widget.get());
    }
    void storeSort(int section, int order)
    {
        viewSettingsFile(&user)->setValueForUnregisteredKey(QStringLiteral("SumalViewSortedSection_Material"), section);
        viewSettingsFile(&user)->setValueForUnregisteredKey(QStringLiteral("SumalViewSortedOrder_Material"), order);
    }
    QString shown() const { return labels(widget->treeView()->model()); }
};

} // namespace TableTest
