#pragma once

#include <QObject>
#include <QString>

// A product segmentation of the user's price list: a way of grouping products, with the rank
// at which its group is shown.
class ProductSegmentation : public QObject
{
    Q_OBJECT
public:
    explicit ProductSegmentation(QObject *parent = nullptr);
    ProductSegmentation(const QString &id, int order, QObject *parent = nullptr);
    ~ProductSegmentation() override;

    QString id() const { return m_id; }
    int order() const { return m_order; }

private:
    QString m_id;
    int m_order = 0;
};
