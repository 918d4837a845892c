/*
 * Holds the plain data of one panel and the enumerations that describe panels to Qt's meta-object
 * system. The setters store what they are given, with no range check and no change signal, so a
 * caller that shows a panel must refresh its view itself. Plug-in handling comes from the base
 * class.
 */
#pragma once

#include "KorvoObjectWithPlugins.h"

#include <QString>
#include <QVariant>

// One electrical panel of a study.
class KorvoPanel : public KorvoObjectWithPlugins
{
    Q_OBJECT
public:
    enum SynoptiqueVisibility { SynoptiqueHidden = 0, SynoptiqueVisible = 1 };
    Q_ENUM(SynoptiqueVisibility)
    enum SynoptiqueFilter { SynoptiqueAll = 0, SynoptiqueDevicesOnly = 1 };
    Q_ENUM(SynoptiqueFilter)
    enum PanelType { NoPanelType = 0x0, Distribution = 0x1, Control = 0x2, Enclosure = 0x4 };
    // The values are single bits so that types can be combined: Distribution | Enclosure is 0x1 |
    // 0x4 = 0x5.
    Q_DECLARE_FLAGS(PanelTypes, PanelType)
    Q_FLAG(PanelTypes)
    Q_ENUM(PanelType)
    enum PanelState { PanelDraft = 0, PanelValid = 1, PanelLocked = 2 };
    Q_ENUM(PanelState)

    explicit KorvoPanel(QObject *parent = nullptr);
    ~KorvoPanel() override;

    // A variant; the library writes it by its text.
    QVariant name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int quantity() const { return m_quantity; }
    void setQuantity(int quantity) { m_quantity = quantity; }
    // True for a panel outside any enclosure (KorvoPanelHorsEnveloppe).
    virtual bool isHorsEnveloppe() const { return false; }
    // A flag set by the caller; it is not worked out from the panel's contents.
    bool isEmpty() const { return m_empty; }
    void setEmpty(bool empty) { m_empty = empty; }
    double netPriceDistributor() const { return m_netPriceDistributor; }
    void setNetPriceDistributor(double price) { m_netPriceDistributor = price; }
    QString fabricationOrder() const { return m_fabricationOrder; }
    void setFabricationOrder(const QString &order) { m_fabricationOrder = order; }

private:
    QString m_name;
    int m_quantity = 1;
    bool m_empty = false;
    double m_netPriceDistributor = 0.0;
    QString m_fabricationOrder;
};

// Must stand outside the class, after the flags type is declared; without it, or-ing two panel
// types gives an int that does not convert back to PanelTypes.
Q_DECLARE_OPERATORS_FOR_FLAGS(KorvoPanel::PanelTypes)
