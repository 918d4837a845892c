#pragma once

#include "IMailMergeDataSource.h"

#include <QList>

class KorvoPanel;
class QAbstractItemModel;
class SumalsPanelPlugin;
class SumalsStudyPlugin;

namespace Exporter {

// Region "Tableau" of the panel order form: one record per exported model, that is per panel
// (panel i belongs to model i). Each record holds the panel's totals and a page break, except
// the last one; its "Marque" regions are filled with the brands of the panel's table.
class PanelDataSource : public WordMerge::IMailMergeDataSource
{
public:
    // The lists are the caller's and must outlive the source.
    PanelDataSource(const QList<QAbstractItemModel*>* models, const QList<KorvoPanel*>* panels,
                    SumalsStudyPlugin* studyPlugin);

    QString get_TableName() const override;
    bool MoveNext() override;
    bool GetValue(const QString& fieldName, QVariant& value) override;
    std::unique_ptr<WordMerge::IMailMergeDataSource> GetChildDataSource(const QString& tableName) override;

private:
    QAbstractItemModel* currentModel() const;
    SumalsPanelPlugin* currentPanelPlugin() const;

    const QList<QAbstractItemModel*>* m_models;
    const QList<KorvoPanel*>* m_panels;
    SumalsStudyPlugin* m_studyPlugin;
    int m_position = -1;
};

} // namespace Exporter
