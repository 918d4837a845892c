/*
 * Builds the status-bar menu from the views' groupings and the user's stored choices, then turns
 * clicks into signals. Stored values are read while the menu is being filled and not afterwards,
 * so the check marks show the state at that moment. The maps filled on the way, keyed by
 * untranslated view and grouping names, let retranslate() rebuild the texts later.
 */
#include "SumalViewHelper.h"

#include "KorvoAction.h"
#include "KorvoMenu.h"
#include "KorvoSettings.h"
#include "KorvoTheme.h"
#include "KorvoUser.h"
#include "QStringWithArgsDeferedTranslation.h"
#include "SumalsModuleConstants.h"
#include "SumalsTreeModel.h"
#include "ViewSettingsSumal.h"

#include <QActionGroup>
#include <QMetaEnum>

namespace {

constexpr int ViewSettingsFile = 25;
constexpr int MenuIconTheme = 2;
constexpr int GroupingMenuStyle = 4;
constexpr int DefaultGroupColumn = SumalsTreeModel::Family;
const char GroupColumnDescription[] = "Sumal : group column";
const char KeepPanelOrderDescription[] = "SumalAffaire : keep panel order";

// The key is known only at run time; the temporary UTF-8 bytes live until tr() has returned.
QString translate(const QString &key)
{
    return SumalViewHelper::tr(key.toUtf8().constData());
}

QString subMenuTitle(const QString &viewName)
{
    return SumalViewHelper::tr("IDS_PREFERENCES_AFFICHAGE_DE").arg(translate(viewName));
}

QString groupingText(const QString &groupingName)
{
    return SumalViewHelper::tr("IDS_PREFERENCES_PAR").arg(translate(groupingName));
}

// The SumalsTreeModel::Columns value named by property, or -1.
int groupColumn(const QString &property)
{
    // The property must be spelled exactly like an enum key: "Family" gives 7, an unknown name
    // gives -1.
    const QMetaEnum columns = QMetaEnum::fromType<SumalsTreeModel::Columns>();
    return columns.keyToValue(property.toLatin1().constData());
}

QVariant storedValue(KorvoUser *user, const QString &key, const QVariant &defaultValue, const char *description)
{
    // Without a user the default applies, so the menu can still be built.
    if (!user)
        return defaultValue;
    return user->settings(ViewSettingsFile)->valueForUnregisteredKey(key, defaultValue, QString::fromLatin1(description));
}

} // namespace

SumalViewHelper::SumalViewHelper()
    : QObject()
{
}

SumalViewHelper::SumalViewHelper(QObject *parent)
    : QObject(parent)
{
}

SumalViewHelper::SumalViewHelper(QObjectPrivate &d, QObject *parent)
    : QObject(d, parent)
{
}

void SumalViewHelper::fillStatusBarMenu(KorvoUser *user, KorvoMenu *menu, const QList<ViewSettingsSumal *> &views,
                                        const QString &groupKeyPrefix)
{
    if (!menu)
        return;
    KorvoTheme &theme = KorvoTheme::instance();
    menu->addSection(theme.loadThemeIcon(QStringLiteral("monitor"), MenuIconTheme), tr("IDS_SECTION_AFFICHAGE"));

    for (const ViewSettingsSumal *view : views) {
        // With a single grouping there is nothing to choose, so the view gets no sub-menu.
        if (!view || view->groupByLists().size() < 2)
            continue;
        const QString viewName = view->name();
        // The view name is translated as retranslate() does, so the title reads the same
        // before and after a change of language.
        const QStringWithArgsDeferedTranslation title(QStringLiteral("IDS_PREFERENCES_AFFICHAGE_DE"), {translate(viewName)},
                                                      "SumalViewHelper");
        auto *subMenu = new KorvoMenu(title.toVariant(), false, GroupingMenuStyle, menu);
        // QPointer entries turn null when the menu is destroyed, which is what retranslate() tests
        // for.
        m_menus.insert(viewName, subMenu);

        auto *group = new QActionGroup(subMenu);
        group->setExclusive(true);
        const int selected = storedValue(user, groupKeyPrefix + viewName, DefaultGroupColumn, GroupColumnDescription).toInt();
        QMap<QString, QPointer<QAction>> actions;
        for (const ViewSettingsGroupBy &grouping : view->groupByLists()) {
            auto *action = new QAction(groupingText(grouping.name()), group);
            actions.insert(grouping.name(), action);
            subMenu->addAction(action);
            action->setCheckable(true);
            const int column = groupColumn(grouping.property());
            // With 7 stored, the entry whose property maps to 7 is checked; if no entry matches,
            // none is.
            action->setChecked(column == selected);
            // triggered comes from a user's choice and not from setChecked(), so restoring the
            // check mark above signals nothing. Choosing the checked entry again does signal
            // again. The name and column are captured by copy because they outlive this loop.
            connect(action, &QAction::triggered, this, [this, viewName, column](bool checked) {
                if (checked)
                    Q_EMIT groupColumnSelected(viewName, column);
            });
        }
        m_groupActions.insert(viewName, actions);
        menu->addMenu(subMenu);
    }

    if (groupKeyPrefix == studyViewGroupSelectedKeyPrefix) {
        auto *keepOrder = new KorvoAction(QStringWithArgsDeferedTranslation(QStringLiteral("IDS_GARDER_ORDRE_TABLEAUX"), {}, "SumalViewHelper"), menu);
        keepOrder->setCheckable(true);
        keepOrder->setChecked(storedValue(user, studyKeepPanelOrderKey, false, KeepPanelOrderDescription).toBool());
        menu->addAction(keepOrder);
        // Connected after setChecked(): toggled also fires for changes made by code, and restoring
        // the stored state would otherwise be reported as a user's choice.
        connect(keepOrder, &QAction::toggled, this, &SumalViewHelper::keepPanelOrderChanged);
    }

    menu->addSection(theme.loadThemeIcon(QStringLiteral("reglages"), MenuIconTheme), tr("IDS_SECTION_REGLAGES"));
    auto *printSettings = new KorvoAction(QStringWithArgsDeferedTranslation(QStringLiteral("IDS_PARAMETRES_IMPRESSION_DU_SUMAL"), {}, "SumalViewHelper"), menu);
    menu->addAction(printSettings);
    connect(printSettings, &QAction::triggered, this, &SumalViewHelper::printSettingsActionTriggered);
}

void SumalViewHelper::retranslate()
{
    for (auto menu = m_menus.cbegin(); menu != m_menus.cend(); ++menu) {
        if (menu.value())
            menu.value()->setTitle(subMenuTitle(menu.key()));
        // The map keys are the untranslated names, so each text is built from its key and not from
        // the previous translation.
        const QMap<QString, QPointer<QAction>> actions = m_groupActions.value(menu.key());
        for (auto action = actions.cbegin(); action != actions.cend(); ++action) {
            if (action.value())
                action.value()->setText(groupingText(action.key()));
        }
    }
}
