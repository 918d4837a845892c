#pragma once

#include <QObject>
#include <QPointer>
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
    // The product id of an outside catalogue; empty for most rows.
    QString productId() const { return m_productId; }
    void setProductId(const QString &id) { m_productId = id; }
    // The row this one is a component of (an assembled product), or null.
    ReferenceRow *referenceRowParent() const { return m_referenceRowParent; }
    void setReferenceRowParent(ReferenceRow *parent) { m_referenceRowParent = parent; }
    // A row of the KELD Brisol site rather than of the panel itself.
    bool isKeldBrisol() const { return m_keldBrisol; }
    void setKeldBrisol(bool keldBrisol) { m_keldBrisol = keldBrisol; }
    // Removed by the user; kept for the undo history.
    bool isDeleted() const { return m_deleted; }
    void setDeleted(bool deleted) { m_deleted = deleted; }

private:
    QString m_reference;
    QString m_designation;
    QString m_brand;
    double m_quantity = 0.0;
    QString m_productId;
    QPointer<ReferenceRow> m_referenceRowParent;
    bool m_keldBrisol = false;
    bool m_deleted = false;
};
