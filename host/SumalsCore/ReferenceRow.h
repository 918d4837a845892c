#pragma once

#include <QObject>
#include <QString>

// One reference of a panel's material list: reference, designation, brand and quantity.
class ReferenceRow : public QObject
{
    Q_OBJECT
public:
    explicit ReferenceRow(QObject *parent = nullptr);
    ~ReferenceRow() override;

    QString reference() const { return m_reference; }
    void setReference(const QString &reference) { m_reference = reference; }
    QString designation() const { return m_designation; }
    void setDesignation(const QString &designation) { m_designation = designation; }
    QString brand() const { return m_brand; }
    void setBrand(const QString &brand) { m_brand = brand; }
    double quantity() const { return m_quantity; }
    void setQuantity(double quantity) { m_quantity = quantity; }

private:
    QString m_reference;
    QString m_designation;
    QString m_brand;
    double m_quantity = 0.0;
};
