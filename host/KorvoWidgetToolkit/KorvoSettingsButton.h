#pragma once

#include <QToolButton>

// The host's small square settings button (a drawn slider icon), placed beside
// a table to open its settings; it talks through QAbstractButton::clicked.
class KorvoSettingsButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int Side = 25;

    explicit KorvoSettingsButton(QWidget *parent = nullptr);
};
