#pragma once

#include <QObject>

#include <array>

// The module's export option settings: for each option of the export window, whether its box
// may be shown and whether it starts checked.
class SumalSettings : public QObject
{
    Q_OBJECT
public:
    enum Option {
        Detailed = 0,
        OneFilePerPanel = 1,
        PanelMarking = 2,
        CustomService = 3,
    };
    Q_ENUM(Option)

    explicit SumalSettings(QObject *parent = nullptr);
    ~SumalSettings() override;

    // Every option is visible and unchecked until set otherwise.
    bool isOptionVisible(Option option) const;
    void setOptionVisible(Option option, bool visible);
    bool defaultOptionValue(Option option) const;
    void setDefaultOptionValue(Option option, bool value);

private:
    static constexpr std::size_t OptionCount = 4;
    std::array<bool, OptionCount> m_visible{true, true, true, true};
    std::array<bool, OptionCount> m_default{};
};
