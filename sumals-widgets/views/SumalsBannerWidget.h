#pragma once

#include "BannerWidget.h"
#include "sumalswidgets_export.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QString>
#include <QVariant>

class BannerLineEdit;
class BannerSubWidget;
class KorvoLineEdit;
class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;
class SumalsUserPlugin;
class ViewSettingsSumal;

// The strip above a report table in which the user edits the commercial settings of the view.
// Its sections, side by side, are chosen once by the view's banner option bits:
//   1 collapsible   2 finder   4 discounts per brand   8 wire supply and gross margin
//   16 work force (unit, hourly rate)   32 transport (study total or lump sum, deliveries)
//   64 price-list date (only with a valid price list)   128 reset quantities and total
// The banner computes nothing: each keystroke in a field goes out at once as a signal with the
// value typed so far, and the host pushes values back through the slots. A slot never writes
// into a field that has the keyboard focus, and every slot of a section not built does
// nothing. Missing values show "???", as does a zero tariff.
class SUMALSWIDGETS_EXPORT SumalsBannerWidget : public BannerWidget
{
    Q_OBJECT

public:
    SumalsBannerWidget(ViewSettingsSumal *viewSettings, SumalsUserPlugin *userPlugin, QWidget *parent = nullptr);
    ~SumalsBannerWidget() override;

    // message: a translation key of this class's context.
    void setTariffErrorMessage(const QString &message);
    void retranslate();

Q_SIGNALS:
    void buttonResetTariffCliked();
    void buttonResetQuantityCliked();
    void discountBrandChanged(const QString &brand, const double &value);
    void wireSupplyEditChanged(const double &value);
    void marginEditChanged(const double &value);
    void workForceUnitEditChanged(const double &value);
    void workForceRateEditChanged(const double &value);
    void totalTransportRadioToggled();
    void lumpSumTransportRadioToggled();
    void lumpSumTransportEditChanged(const double &value);
    void transportCountEditChanged(const int &value);

public Q_SLOTS:
    void setVisibleButtonResetTariff(bool visible);
    void setVisibleButtonResetQuantity(bool visible);
    void setTariffDate(const QDate &tariffDate);
    void setTariff(double tariff);
    void setDiscountBrand(const QString &brand, const QVariant &discount);
    void setWireSupply(const QVariant &wireSupply);
    void setMargin(const QVariant &margin);
    void setWorkForceUnit(const QVariant &unitWorkForce);
    void setWorkForceRate(const QVariant &rateWorkForce);
    void toggleTotalTransport(bool value);
    void toggleLumpSumTransport(bool value);
    void setLumpSumTransport(const QVariant &lumpSumTransport);
    void setTransportCount(int transportCount);
    // Per brand: its discount field for one discount for the whole brand (type 0 of the
    // current study's discount settings), its per-family label otherwise.
    void showDiscount();

protected:
    void changeEvent(QEvent *event) override;
    void bannerCollapsingToggled(bool flag) override;

private:
    void buildFinderWidget();
    QList<QWidget *> buildDiscountWidget();
    QList<QWidget *> buildSupplyWidget();
    QList<QWidget *> buildWorkForceWidget();
    QList<QWidget *> buildTransportWidget();
    void buildResetQuantityWidget();
    void buildTariffWidget();
    void buildTotalWidget();
    void fillIcons();
    void transportRadioClicked(int id, bool checked);

    BannerSubWidget *newSection(const QString &title, const QString &iconPath, QLabel **titleLabel);
    BannerLineEdit *newEdit(double maximum, void (SumalsBannerWidget::*changed)(const double &));
    QToolButton *newResetButton(const QString &text, QWidget *parent);
    QString tariffDateText() const;
    QString tariffText() const;
    QString currency() const;

    SumalsUserPlugin *m_userPlugin;
    ViewSettingsSumal *m_viewSettings;
    QToolButton *m_resetTariffButton = nullptr;
    QToolButton *m_resetQuantityButton = nullptr;
    QButtonGroup *m_transportGroup = nullptr;
    BannerSubWidget *m_finderWidget = nullptr;
    BannerSubWidget *m_discountWidget = nullptr;
    BannerSubWidget *m_supplyWidget = nullptr;
    BannerSubWidget *m_workForceWidget = nullptr;
    BannerSubWidget *m_transportWidget = nullptr;
    BannerSubWidget *m_tariffWidget = nullptr;
    BannerSubWidget *m_totalWidget = nullptr;
    BannerSubWidget *m_resetQuantityWidget = nullptr;
    KorvoLineEdit *m_finderEdit = nullptr;
    QLabel *m_discountTitle = nullptr;
    QMap<QString, QLabel *> m_brandLabels;
    QMap<QString, BannerLineEdit *> m_brandDiscountEdits;
    QLabel *m_supplyTitle = nullptr;
    QLabel *m_wireSupplyLabel = nullptr;
    QLabel *m_grossMarginLabel = nullptr;
    QLabel *m_workForceTitle = nullptr;
    QLabel *m_workForceUnitLabel = nullptr;
    QLabel *m_hourlyRateLabel = nullptr;
    QLabel *m_transportTitle = nullptr;
    QRadioButton *m_totalTransportRadio = nullptr;
    QRadioButton *m_lumpSumTransportRadio = nullptr;
    QLabel *m_transportCountLabel = nullptr;
    QLabel *m_tariffDateLabel = nullptr;
    QLabel *m_totalInfoLabel = nullptr;
    QLabel *m_resetQuantityLabel = nullptr;
    QString m_totalInfoKey;
    BannerLineEdit *m_wireSupplyEdit = nullptr;
    BannerLineEdit *m_grossMarginEdit = nullptr;
    BannerLineEdit *m_workForceUnitEdit = nullptr;
    BannerLineEdit *m_hourlyRateEdit = nullptr;
    BannerLineEdit *m_lumpSumTransportEdit = nullptr;
    KorvoLineEdit *m_transportCountEdit = nullptr;
    QLabel *m_tariffLabel = nullptr;
    QMultiHash<QString, QWidget *> m_globalDiscountWidgets;
    QMultiHash<QString, QWidget *> m_familyDiscountWidgets;
    QDate m_tariffDate;
    double m_tariff = 0.0;
};
