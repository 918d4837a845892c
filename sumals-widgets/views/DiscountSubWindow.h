#pragma once

#include "KorvoSubWindow.h"
#include "sumalswidgets_export.h"

#include <memory>

class DiscountSettings;
class SumalsStudyPlugin;
class SumalsUserPlugin;
namespace Ui {
class DiscountSubWindow;
}

// The window in which the user edits purchase discounts: a tab per brand of the user plug-in's
// familyDiscount(), each with the brand's global and per-family discounts, default and current
// study's values. The window edits private copies of the user's default and the study's current
// discount settings; Apply hands both to the plug-ins (user first, study second) and closes,
// any other way of closing drops the edits. Window-modal; deletes itself when closed. The parent
// is required: the window takes half its width, its full height, and is centred on its window.
class SUMALSWIDGETS_EXPORT DiscountSubWindow : public KorvoSubWindow
{
    Q_OBJECT

public:
    DiscountSubWindow(SumalsUserPlugin *userPlugin, SumalsStudyPlugin *studyPlugin, QWidget *parent);
    ~DiscountSubWindow() override;

private:
    void apply();
    void initTabWidget();
    void buildBrandTab(const QString &brand);

    std::unique_ptr<Ui::DiscountSubWindow> m_ui;
    SumalsUserPlugin *m_userPlugin;
    SumalsStudyPlugin *m_studyPlugin;
    std::unique_ptr<DiscountSettings> m_defaultSettings;
    std::unique_ptr<DiscountSettings> m_currentSettings;
};
