#pragma once

#include "sumalswidgets_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class KorvoMenu;
class KorvoUser;
class QAction;
class ViewSettingsSumal;

// Fills the host's status-bar menu of the report views and signals what the user chooses:
//   [section "display"]
//     one sub-menu per view with two or more groupings, one exclusive checkable entry each
//     "keep the tables in panel order" (study views only, the key prefix
//                                      studyViewGroupSelectedKeyPrefix)
//   [section "settings"]
//     "print settings"
// The checked grouping of a view is read from settings file 25 under the key prefix followed by
// the view's name (a SumalsTreeModel::Columns value, Family (7) when nothing is stored), the
// keep-panel-order state under studyKeepPanelOrderKey. The helper writes no setting: the host
// stores the choices it receives.
class SUMALSWIDGETS_EXPORT SumalViewHelper : public QObject
{
    Q_OBJECT

public:
    SumalViewHelper();
    explicit SumalViewHelper(QObject *parent);

    // Adds the sections and entries to menu. The sub-menus and actions belong to menu; the
    // helper remembers them per view name for retranslate(), a later fill replacing the
    // entries of the same view names.
    void fillStatusBarMenu(KorvoUser *user, KorvoMenu *menu, const QList<ViewSettingsSumal *> &views,
                           const QString &groupKeyPrefix);
    // Titles of the sub-menus and texts of the grouping entries in the current language;
    // entries whose menu has since been destroyed are skipped.
    void retranslate();

Q_SIGNALS:
    // indexGroup: the SumalsTreeModel::Columns value of the chosen grouping.
    void groupColumnSelected(const QString &viewName, int indexGroup);
    void printSettingsActionTriggered();
    void keepPanelOrderChanged(bool keepOrder);

protected:
    SumalViewHelper(QObjectPrivate &d, QObject *parent);

private:
    QMap<QString, QPointer<KorvoMenu>> m_menus;
    QMap<QString, QMap<QString, QPointer<QAction>>> m_groupActions;
};
