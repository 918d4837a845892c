#pragma once

#include "SumalColumnsSelection.h"

#include <QHash>
#include <QString>

// How one report table is printed: a column selection per brand (the empty brand name for the
// tables that are not printed brand by brand) and the five optional lines. Every optional line
// is printed unless switched off.
class SumalTablePrintConfig
{
public:
    SumalTablePrintConfig() = default;

    // The selection stored for the brand; an empty selection when none is.
    SumalColumnsSelection columnSelection(const QString &brand = QString()) const { return m_selections.value(brand); }
    // Stores the selection of the brand, replacing the brand's earlier one.
    void insert(const SumalColumnsSelection &selection, const QString &brand = QString()) { m_selections.insert(brand, selection); }

    // A study's table (its total is the study's net price), not a panel's.
    bool isStudy() const { return m_study; }
    void setStudy(bool study) { m_study = study; }

    bool printLegalMentions() const { return m_legalMentions; }
    void setPrintLegalMentions(bool print) { m_legalMentions = print; }
    bool printAdditionalProducts() const { return m_additionalProducts; }
    void setPrintAdditionalProducts(bool print) { m_additionalProducts = print; }
    bool printBrandTotalNet() const { return m_brandTotalNet; }
    void setPrintBrandTotalNet(bool print) { m_brandTotalNet = print; }
    bool printBrandDiscount() const { return m_brandDiscount; }
    void setPrintBrandDiscount(bool print) { m_brandDiscount = print; }
    bool printTotalNet() const { return m_totalNet; }
    void setPrintTotalNet(bool print) { m_totalNet = print; }

    bool operator==(const SumalTablePrintConfig &other) const = default;

private:
    QHash<QString, SumalColumnsSelection> m_selections;
    bool m_study = false;
    bool m_legalMentions = true;
    bool m_additionalProducts = true;
    bool m_brandTotalNet = true;
    bool m_brandDiscount = true;
    bool m_totalNet = true;
};
