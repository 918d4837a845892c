#pragma once

// Commercial conditions of a costing: wire supply and gross margin (percent), work-force unit
// (hundredths of an hour) and hourly rate, and the lump-sum transport estimate (price-list
// currency). The user plug-in keeps one as the defaults of new costings.
class ConditionsCommercialesSettings
{
public:
    double defaultWireSupply() const { return m_wireSupply; }
    void setDefaultWireSupply(double percent) { m_wireSupply = percent; }
    double defaultGrossMargin() const { return m_grossMargin; }
    void setDefaultGrossMargin(double percent) { m_grossMargin = percent; }
    double defaultWorkForceUnit() const { return m_workForceUnit; }
    void setDefaultWorkForceUnit(double unit) { m_workForceUnit = unit; }
    double defaultWorkForceRate() const { return m_workForceRate; }
    void setDefaultWorkForceRate(double rate) { m_workForceRate = rate; }
    double defaultTransportFee() const { return m_transportFee; }
    void setDefaultTransportFee(double fee) { m_transportFee = fee; }

private:
    double m_wireSupply = 0.0;
    double m_grossMargin = 0.0;
    double m_workForceUnit = 0.0;
    double m_workForceRate = 0.0;
    double m_transportFee = 0.0;
};
