#pragma once

#include <QHeaderView>

// The host's horizontal header for item tables: sections take their text's width
// at least and the last one fills what is left of the view.
class KorvoHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit KorvoHeaderView(QWidget *parent = nullptr);
};
