#pragma once

#include <QObject>

// The transport costing of a panel: how many transports it takes and their amount.
class CostingTransport : public QObject
{
    Q_OBJECT
public:
    explicit CostingTransport(QObject *parent = nullptr);
    ~CostingTransport() override;

    int transportCount() const { return m_count; }
    void setTransportCount(int count) { m_count = count; }
    double amount() const { return m_amount; }
    void setAmount(double amount) { m_amount = amount; }

private:
    int m_count = 1;
    double m_amount = 0.0;
};
