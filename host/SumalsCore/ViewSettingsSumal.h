#pragma once

#include "ViewSettingsColumn.h"
#include "ViewSettingsGroupBy.h"

#include "SumalsRoles.h"

#include <QFlags>
#include <QList>
#include <QString>

// The description of one report view: name, table id, type, option bits (SumalsRoles.h),
// group-by lists, default sort column and columns.
class ViewSettingsSumal
{
public:
    ViewSettingsSumal() = default;
    ViewSettingsSumal(const QString &name, const QString &tableId, int tableOptions = 0);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString tableId() const { return m_tableId; }
    void setTableId(const QString &tableId) { m_tableId = tableId; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int tableOptions() const { return m_tableOptions; }
    void setTableOptions(int options) { m_tableOptions = options; }
    using BannerOption = SumalsRoles::BannerOption;
    using BannerOptions = QFlags<BannerOption>;
    BannerOptions bannerOptions() const { return BannerOptions::fromInt(m_bannerOptions); }
    void setBannerOptions(BannerOptions options) { m_bannerOptions = options.toInt(); }
    // Bits combined with | come as an int.
    void setBannerOptions(int options) { m_bannerOptions = options; }
    // Translation key of the text before the table's total in the costing banner.
    QString totalInfo() const { return m_totalInfo; }
    void setTotalInfo(const QString &key) { m_totalInfo = key; }
    QList<ViewSettingsGroupBy> groupByLists() const { return m_groupByLists; }
    void setGroupByLists(const QList<ViewSettingsGroupBy> &lists) { m_groupByLists = lists; }
    // Column id of the column sorted by default; empty for none.
    QString defaultSortColumn() const { return m_defaultSortColumn; }
    void setDefaultSortColumn(const QString &id) { m_defaultSortColumn = id; }
    bool canKeepPanelOrder() const { return m_canKeepPanelOrder; }
    void setCanKeepPanelOrder(bool can) { m_canKeepPanelOrder = can; }
    bool areOnDemandFeaturesValid() const { return m_onDemandFeaturesValid; }
    void setOnDemandFeaturesValid(bool valid) { m_onDemandFeaturesValid = valid; }

    QList<ViewSettingsColumn> columns() const { return m_columns; }
    void setColumns(const QList<ViewSettingsColumn> &columns) { m_columns = columns; }
    // The column with that id, or null. The pointer stays valid until setColumns.
    const ViewSettingsColumn *column(const QString &id) const;
    // The number of the column with that id, or -1.
    int columnNumberById(const QString &id) const;

private:
    QString m_name;
    QString m_tableId;
    int m_type = 0;
    int m_tableOptions = 0;
    int m_bannerOptions = 0;
    QString m_totalInfo;
    QList<ViewSettingsGroupBy> m_groupByLists;
    QString m_defaultSortColumn;
    bool m_canKeepPanelOrder = false;
    bool m_onDemandFeaturesValid = true;
    QList<ViewSettingsColumn> m_columns;
};
