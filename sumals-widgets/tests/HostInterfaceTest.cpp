// The library's exported classes and the host types they take, written the way host code calls
// them. Every member is bound to a pointer of exactly the type the host compiles against, so a
// parameter whose type, constness or order differs fails the build here instead of in the host
// (or, worse, links to another overload). The runtime cases run the calls whose wrong binding
// would still compile.

#include "AbstractExporter.h"
#include "BannerLineEdit.h"
#include "ChildTableProxyModel.h"
#include "ColumnTransportItemDelegate.h"
#include "CostingLineEdit.h"
#include "CostingLineWidget.h"
#include "CostingSettingsSubWindow.h"
#include "DiscountSubWindow.h"
#include "DoubleValidatorForLineEdit.h"
#include "ExportDialogs.h"
#include "ExporterDialog.h"
#include "KeyTranslator.h"
#include "KorvoMenu.h"
#include "KorvoObjectRegistry.h"
#include "KorvoPanel.h"
#include "KorvoSettings.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "OrderFormCache.h"
#include "QStringWithArgsDeferedTranslation.h"
#include "ScopedInitializedTableWidget.h"
#include "SumalPrintHelper.h"
#include "SumalPrintProxy.h"
#include "SumalPrintSettingsDialog.h"
#include "SumalPrintSettingsPage.h"
#include "SumalRowsFilterPrintProxy.h"
#include "SumalViewHelper.h"
#include "SumalsBannerWidget.h"
#include "SumalsRemoveSpacerProxyModel.h"
#include "SumalsSortProxyModel.h"
#include "SumalsUserPlugin.h"
#include "TableItemDelegate.h"
#include "TableWidget.h"
#include "TitleWidget.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"
#include "WordryReport.h"
#include "WordryImageElement.h"
#include "WordryTableElement.h"

#include <QAbstractProxyModel>
#include <QDate>
#include <QMenu>
#include <QTextTableCellFormat>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <optional>
#include <type_traits>

namespace {

// Binds a member (or function) to a pointer of the given type; with an overloaded name it picks
// the overload of exactly that type, and fails to compile when there is none.
template <typename Pointer>
constexpr void bindExactly(Pointer) {}
// The type is variadic because a signature such as void (T::*)(int, Qt::SortOrder) has a comma
// that the preprocessor would split on; __VA_ARGS__ joins the pieces again into one explicit
// template argument. A static member or free function needs a plain (*) pointer, an instance
// member a (Class::*) one. A member inherited from a base class also binds, since a pointer to a
// base member converts to one of the derived class.
#define EXPECT_SIGNATURE(member, ...) bindExactly<__VA_ARGS__>(&member)

// The work here is done by the compiler: at run time the calls to bindExactly do nothing.
// Constructors have no address, so they are checked with is_constructible_v, which looks only at
// declarations and also accepts arguments that convert implicitly. Taking a member's address, by
// contrast, needs the exact type and refers to its definition.
void reportViews()
{
    // Group-aware sort proxy.
    static_assert(std::is_constructible_v<SumalsSortProxyModel, KorvoUser *, const ViewSettingsSumal *, QObject *>);
    EXPECT_SIGNATURE(SumalsSortProxyModel::setSortedSection, void (SumalsSortProxyModel::*)(int));
    EXPECT_SIGNATURE(SumalsSortProxyModel::setSortedOrder, void (SumalsSortProxyModel::*)(Qt::SortOrder));
    // Constness is part of the bound type: a getter that loses its const no longer converts to
    // this pointer and stops the build.
    EXPECT_SIGNATURE(SumalsSortProxyModel::sortedSection, int (SumalsSortProxyModel::*)() const);
    EXPECT_SIGNATURE(SumalsSortProxyModel::sortedOrder, Qt::SortOrder (SumalsSortProxyModel::*)() const);
    EXPECT_SIGNATURE(SumalsSortProxyModel::setSourceModel, void (SumalsSortProxyModel::*)(QAbstractItemModel *));
    EXPECT_SIGNATURE(SumalsSortProxyModel::sort, void (SumalsSortProxyModel::*)(int, Qt::SortOrder));
    EXPECT_SIGNATURE(SumalsSortProxyModel::headerData,
                     QVariant (SumalsSortProxyModel::*)(int, Qt::Orientation, int) const);
    // QModelRoleDataSpan is passed by value, as in the virtual of the same name in Qt 6's
    // QAbstractItemModel, so this line needs Qt 6 headers.
    EXPECT_SIGNATURE(SumalsSortProxyModel::multiData,
                     void (SumalsSortProxyModel::*)(const QModelIndex &, QModelRoleDataSpan) const);
    // The name is used from a free function, so besides having this type the comparison must be
    // accessible from outside the class. Moving it to a protected section would fail here.
    EXPECT_SIGNATURE(SumalsSortProxyModel::lessThan,
                     bool (SumalsSortProxyModel::*)(const QModelIndex &, const QModelIndex &) const);
    // The optional result leaves room for a third outcome besides true and false: no answer at
    // all. A plain bool return would not bind.
    EXPECT_SIGNATURE(SumalsSortProxyModel::lessThanByGroup,
                     std::optional<bool> (SumalsSortProxyModel::*)(const QModelIndex &, const QModelIndex &) const);

    // Report table, its scope guard and delegates.
    static_assert(std::is_constructible_v<TableWidget, KorvoUser *, const ViewSettingsSumal *, QWidget *>);
    // Default arguments are not part of a function pointer's type, so both parameters must be
    // spelled out, even if callers may leave one off.
    EXPECT_SIGNATURE(TableWidget::setModel, void (TableWidget::*)(QAbstractItemModel *, CostingTransport *));
    EXPECT_SIGNATURE(TableWidget::model, QAbstractItemModel *(TableWidget::*)() const);
    EXPECT_SIGNATURE(TableWidget::setPanel, void (TableWidget::*)(const KorvoPanel *));
    EXPECT_SIGNATURE(TableWidget::invalidateSorting, void (TableWidget::*)(bool));
    EXPECT_SIGNATURE(TableWidget::areQuantitiesEdited, bool (TableWidget::*)() const);
    EXPECT_SIGNATURE(TableWidget::sortProxyModel, SumalsSortProxyModel *(TableWidget::*)() const);
    EXPECT_SIGNATURE(TableWidget::treeView, QTreeView *(TableWidget::*)() const);
    EXPECT_SIGNATURE(TableWidget::viewSettings, const ViewSettingsSumal *(TableWidget::*)() const);
    static_assert(std::is_constructible_v<ScopedInitializedTableWidget, TableWidget *, bool, QAbstractItemModel *>);
    EXPECT_SIGNATURE(ScopedInitializedTableWidget::get, TableWidget *(ScopedInitializedTableWidget::*)() const);
    // Host code may assign one guard to another. A member that cannot be copied, such as a
    // std::unique_ptr, would delete the implicit copy assignment and fail this line.
    static_assert(std::is_copy_assignable_v<ScopedInitializedTableWidget>);
    static_assert(std::is_constructible_v<TableItemDelegate, QTreeView *>);
    static_assert(std::is_constructible_v<ColumnTransportItemDelegate, QTreeView *, CostingTransport *>);

    // Status-bar menu and title.
    EXPECT_SIGNATURE(SumalViewHelper::fillStatusBarMenu,
                     void (SumalViewHelper::*)(KorvoUser *, KorvoMenu *, const QList<ViewSettingsSumal *> &,
                                               const QString &));
    EXPECT_SIGNATURE(SumalViewHelper::retranslate, void (SumalViewHelper::*)());
    EXPECT_SIGNATURE(SumalViewHelper::groupColumnSelected, void (SumalViewHelper::*)(const QString &, int));
    EXPECT_SIGNATURE(SumalViewHelper::printSettingsActionTriggered, void (SumalViewHelper::*)());
    EXPECT_SIGNATURE(SumalViewHelper::keepPanelOrderChanged, void (SumalViewHelper::*)(bool));
    // Two constructors are checked separately, one with two strings before the pixmap and one with
    // a single string. Dropping either would leave the other assertion passing, so both are
    // needed.
    static_assert(std::is_constructible_v<TitleWidget, KorvoUser *, const QString &, const QString &, const QPixmap &,
                                          QWidget *>);
    static_assert(std::is_constructible_v<TitleWidget, KorvoUser *, const QString &, const QPixmap &, QWidget *>);
    EXPECT_SIGNATURE(TitleWidget::setTitle, void (TitleWidget::*)(const QString &));
    EXPECT_SIGNATURE(TitleWidget::setTotalName, void (TitleWidget::*)(const QString &));
    EXPECT_SIGNATURE(TitleWidget::setTotal, void (TitleWidget::*)(const QString &));

    // Costing line and costing settings window.
    static_assert(std::is_constructible_v<CostingLineEdit, QWidget *>);
    static_assert(std::is_constructible_v<CostingLineWidget, const QPalette::ColorRole &, QWidget *>);
    using Form = void (CostingLineWidget::*)(const QString &, const QString &, const QString &,
                                             CostingLineWidget::LineProperty);
    // Both form setters share the alias Form, so a change to the parameters of one has to be made
    // to the other as well, or the alias must be split in two.
    EXPECT_SIGNATURE(CostingLineWidget::setForm, Form);
    EXPECT_SIGNATURE(CostingLineWidget::setAdditionalForm, Form);
    EXPECT_SIGNATURE(CostingLineWidget::setFirstLabelText, void (CostingLineWidget::*)(const QString &));
    EXPECT_SIGNATURE(CostingLineWidget::setSecondLabelText, void (CostingLineWidget::*)(const QString &));
    EXPECT_SIGNATURE(CostingLineWidget::firstValue, double (CostingLineWidget::*)() const);
    EXPECT_SIGNATURE(CostingLineWidget::secondValue, double (CostingLineWidget::*)() const);
    EXPECT_SIGNATURE(CostingLineWidget::setFirstValue, void (CostingLineWidget::*)(const QString &));
    EXPECT_SIGNATURE(CostingLineWidget::setSecondValue, void (CostingLineWidget::*)(const QString &));
    EXPECT_SIGNATURE(CostingLineWidget::setReadOnlyFirstValue, void (CostingLineWidget::*)(const QString &));
    EXPECT_SIGNATURE(CostingLineWidget::setFirstValueReadOnly, void (CostingLineWidget::*)());
    EXPECT_SIGNATURE(CostingLineWidget::setFirstValueEdited, void (CostingLineWidget::*)(bool));
    // The validator is taken as a pointer to const; a version taking a plain pointer is another
    // type and does not bind.
    EXPECT_SIGNATURE(CostingLineWidget::setFirstValueDoubleValidator,
                     void (CostingLineWidget::*)(const DoubleValidatorForLineEdit *));
    EXPECT_SIGNATURE(CostingLineWidget::firstValueChanged, void (CostingLineWidget::*)(double));
    EXPECT_SIGNATURE(CostingLineWidget::secondValueChanged, void (CostingLineWidget::*)(double));
    // Names are checked exactly as spelled. Host code refers to this member by this spelling, so
    // renaming it breaks the build here.
    EXPECT_SIGNATURE(CostingLineWidget::resetFirstCalulatedValue, void (CostingLineWidget::*)());
    static_assert(std::is_constructible_v<CostingSettingsSubWindow, SumalsUserPlugin *, QWidget *>);
    EXPECT_SIGNATURE(CostingSettingsSubWindow::retranslate, void (CostingSettingsSubWindow::*)());
    EXPECT_SIGNATURE(CostingSettingsSubWindow::wireSupplyChanged, void (CostingSettingsSubWindow::*)(double));
    EXPECT_SIGNATURE(CostingSettingsSubWindow::marginChanged, void (CostingSettingsSubWindow::*)(double));
    EXPECT_SIGNATURE(CostingSettingsSubWindow::umoWorkForceChanged, void (CostingSettingsSubWindow::*)(double));
    EXPECT_SIGNATURE(CostingSettingsSubWindow::rateWorkForceChanged, void (CostingSettingsSubWindow::*)(double));
    EXPECT_SIGNATURE(CostingSettingsSubWindow::transportChanged, void (CostingSettingsSubWindow::*)(double));

    // Costing banner: the view settings are not const, and the edit signals carry references.
    static_assert(std::is_constructible_v<SumalsBannerWidget, ViewSettingsSumal *, SumalsUserPlugin *, QWidget *>);
    // The negative check keeps the constructor from being widened: if it began to accept const
    // view settings, this assertion would fail although the positive one above still held.
    static_assert(!std::is_constructible_v<SumalsBannerWidget, const ViewSettingsSumal *, SumalsUserPlugin *, QWidget *>);
    EXPECT_SIGNATURE(SumalsBannerWidget::buttonResetTariffCliked, void (SumalsBannerWidget::*)());
    EXPECT_SIGNATURE(SumalsBannerWidget::buttonResetQuantityCliked, void (SumalsBannerWidget::*)());
    // These signals take const double &, while the members of CostingSettingsSubWindow above take
    // double. A slot with a double parameter can be connected to either, but the two pointer types
    // differ, so code that names the signal's type must use the reference form.
    EXPECT_SIGNATURE(SumalsBannerWidget::discountBrandChanged,
                     void (SumalsBannerWidget::*)(const QString &, const double &));
    using DoubleSignal = void (SumalsBannerWidget::*)(const double &);
    EXPECT_SIGNATURE(SumalsBannerWidget::wireSupplyEditChanged, DoubleSignal);
    EXPECT_SIGNATURE(SumalsBannerWidget::marginEditChanged, DoubleSignal);
    EXPECT_SIGNATURE(SumalsBannerWidget::workForceUnitEditChanged, DoubleSignal);
    EXPECT_SIGNATURE(SumalsBannerWidget::workForceRateEditChanged, DoubleSignal);
    EXPECT_SIGNATURE(SumalsBannerWidget::totalTransportRadioToggled, void (SumalsBannerWidget::*)());
    EXPECT_SIGNATURE(SumalsBannerWidget::lumpSumTransportRadioToggled, void (SumalsBannerWidget::*)());
    EXPECT_SIGNATURE(SumalsBannerWidget::lumpSumTransportEditChanged, DoubleSignal);
    // The count goes out as const int & but comes in through setTransportCount as a plain int, so
    // the two directions cannot share an alias.
    EXPECT_SIGNATURE(SumalsBannerWidget::transportCountEditChanged, void (SumalsBannerWidget::*)(const int &));
    EXPECT_SIGNATURE(SumalsBannerWidget::setVisibleButtonResetTariff, void (SumalsBannerWidget::*)(bool));
    EXPECT_SIGNATURE(SumalsBannerWidget::setVisibleButtonResetQuantity, void (SumalsBannerWidget::*)(bool));
    EXPECT_SIGNATURE(SumalsBannerWidget::setTariffDate, void (SumalsBannerWidget::*)(const QDate &));
    EXPECT_SIGNATURE(SumalsBannerWidget::setTariff, void (SumalsBannerWidget::*)(double));
    EXPECT_SIGNATURE(SumalsBannerWidget::setDiscountBrand,
                     void (SumalsBannerWidget::*)(const QString &, const QVariant &));
    using VariantSlot = void (SumalsBannerWidget::*)(const QVariant &);
    // These setters take a QVariant, which unlike a double can be null; BannerLineEdit::setValue
    // has a separate display for that case. The tariff setter above takes a plain double and so
    // has no way to pass a missing value.
    EXPECT_SIGNATURE(SumalsBannerWidget::setWireSupply, VariantSlot);
    EXPECT_SIGNATURE(SumalsBannerWidget::setMargin, VariantSlot);
    EXPECT_SIGNATURE(SumalsBannerWidget::setWorkForceUnit, VariantSlot);
    EXPECT_SIGNATURE(SumalsBannerWidget::setWorkForceRate, VariantSlot);
    EXPECT_SIGNATURE(SumalsBannerWidget::toggleTotalTransport, void (SumalsBannerWidget::*)(bool));
    EXPECT_SIGNATURE(SumalsBannerWidget::toggleLumpSumTransport, void (SumalsBannerWidget::*)(bool));
    EXPECT_SIGNATURE(SumalsBannerWidget::setLumpSumTransport, VariantSlot);
    EXPECT_SIGNATURE(SumalsBannerWidget::setTransportCount, void (SumalsBannerWidget::*)(int));
    EXPECT_SIGNATURE(SumalsBannerWidget::showDiscount, void (SumalsBannerWidget::*)());
    EXPECT_SIGNATURE(SumalsBannerWidget::setTariffErrorMessage, void (SumalsBannerWidget::*)(const QString &));
    EXPECT_SIGNATURE(SumalsBannerWidget::retranslate, void (SumalsBannerWidget::*)());
    // The default construction comes from the parent argument, which defaults to nullptr; removing
    // that default would fail here.
    static_assert(std::is_default_constructible_v<BannerLineEdit>);
    EXPECT_SIGNATURE(BannerLineEdit::setValue, void (BannerLineEdit::*)(const QVariant &));

    // Discount window.
    static_assert(std::is_constructible_v<DiscountSubWindow, SumalsUserPlugin *, SumalsStudyPlugin *, QWidget *>);
}

// Checks the export and print classes in the same way as reportViews. The aliases Flags and
// Optional are local to this function and are used by both the report builder and the settings
// page, so those two must agree on the flag types.
void exportAndPrint()
{
    // Export window and the functions and classes of the export road.
    static_assert(std::is_constructible_v<ExporterDialog, Exporter::Format, Exporter::Type, ExporterDialog::Settings,
                                          KorvoUser *, QWidget *>);
    EXPECT_SIGNATURE(ExporterDialog::setCurrentModel, void (ExporterDialog::*)(QAbstractItemModel *));
    // Exporter is a namespace and this is a free function in it, hence the plain function pointer.
    EXPECT_SIGNATURE(Exporter::getSaveFileName,
                     QString (*)(QWidget *, const QString &, const QString &, const QString &));
    static_assert(std::is_constructible_v<SumalsRemoveSpacerProxyModel, QObject *>);

    using Exporter::AbstractExporter;
    // The reference in the return type is checked too. Under the Itanium C++ ABI, used by GCC and
    // Clang on Linux and macOS, the symbol of an ordinary function does not include its return
    // type, so a change from reference to value would link without complaint and has to be caught
    // at compile time.
    EXPECT_SIGNATURE(AbstractExporter::windowTitle, const QString &(AbstractExporter::*)() const);
    EXPECT_SIGNATURE(AbstractExporter::filter, const QString &(AbstractExporter::*)() const);
    EXPECT_SIGNATURE(AbstractExporter::extension, const QString &(AbstractExporter::*)() const);
    EXPECT_SIGNATURE(AbstractExporter::baseName, const QString &(AbstractExporter::*)() const);
    // AbstractExporter::Option here and SumalSettings::Option in setUserOption and userOption are
    // separate enums. The exact binding keeps one from being put in place of the other.
    EXPECT_SIGNATURE(AbstractExporter::options, QFlags<AbstractExporter::Option> (AbstractExporter::*)() const);
    EXPECT_SIGNATURE(AbstractExporter::setPanels, void (AbstractExporter::*)(const QList<KorvoPanel *> &));
    EXPECT_SIGNATURE(AbstractExporter::setColumns, void (AbstractExporter::*)(const QList<int> &));
    EXPECT_SIGNATURE(AbstractExporter::setProxyModel, void (AbstractExporter::*)(QAbstractProxyModel *));
    EXPECT_SIGNATURE(AbstractExporter::setUserOption, void (AbstractExporter::*)(SumalSettings::Option, bool));
    EXPECT_SIGNATURE(AbstractExporter::userOption, bool (AbstractExporter::*)(SumalSettings::Option) const);
    EXPECT_SIGNATURE(AbstractExporter::computeExportModel,
                     QAbstractItemModel *(AbstractExporter::*)(QAbstractItemModel *) const);
    EXPECT_SIGNATURE(AbstractExporter::doExport,
                     bool (AbstractExporter::*)(const QString &, const QList<QAbstractItemModel *> &, KorvoUser *));

    // Order-form template cache.
    static_assert(std::is_constructible_v<OrderFormCache, KorvoUser *>);
    // getCache is static and gives back a pointer, while file is a const instance member that
    // returns its FileDeleter by value.
    EXPECT_SIGNATURE(OrderFormCache::getCache, OrderFormCache *(*)(KorvoUser *));
    EXPECT_SIGNATURE(OrderFormCache::file, OrderFormCache::FileDeleter (OrderFormCache::*)(const QString &) const);

    // Print report builder.
    using Flags = QFlags<SumalPrintHelper::AutoTableFlag>;
    using Optional = QFlags<SumalPrintHelper::OptionalFlag>;
    // The report is taken as a non-const reference, so the caller creates it and a temporary
    // cannot be passed.
    static_assert(std::is_constructible_v<SumalPrintHelper, KorvoUser *, Wordry::Report &>);
    EXPECT_SIGNATURE(SumalPrintHelper::addMainTitle, void (SumalPrintHelper::*)(const QString &, const QDate &));
    EXPECT_SIGNATURE(SumalPrintHelper::addSectionTitle, void (SumalPrintHelper::*)(const QString &, int));
    // The first parameter is a QString by value, unlike the const QString & of the neighbouring
    // members. Callers could write the same call for both, but they are different functions to the
    // linker, so the form must not be changed to match the neighbours.
    EXPECT_SIGNATURE(SumalPrintHelper::addSectionTotal, void (SumalPrintHelper::*)(QString, double, int, int));
    EXPECT_SIGNATURE(SumalPrintHelper::addTotalNet,
                     void (SumalPrintHelper::*)(const ViewSettingsSumal *, const char *, double));
    EXPECT_SIGNATURE(SumalPrintHelper::addBrandTotalNet, void (SumalPrintHelper::*)(const QString &, const char *, double));
    EXPECT_SIGNATURE(SumalPrintHelper::addBrandDiscount, void (SumalPrintHelper::*)(const QString &, const QVariant &));
    EXPECT_SIGNATURE(SumalPrintHelper::addTable, void (SumalPrintHelper::*)(Wordry::TableElement &));
    EXPECT_SIGNATURE(SumalPrintHelper::addAutoTable,
                     void (SumalPrintHelper::*)(QAbstractItemModel *, const ViewSettingsSumal *,
                                                const SumalColumnsSelection &, Flags));
    // The parameter forms are mixed on purpose of the interface: the first callback is a const
    // reference, the last two are std::function objects by value that take a string and return a
    // double and a QVariant. Flags and Optional are different QFlags types, so swapping them fails
    // to bind.
    EXPECT_SIGNATURE(SumalPrintHelper::addAutoTablesForEachBrand,
                     void (SumalPrintHelper::*)(QAbstractItemModel *, const ViewSettingsSumal *,
                                                const SumalTablePrintConfig &, const std::function<void()> &, Flags,
                                                Optional, std::function<double(const QString &)>,
                                                std::function<QVariant(const QString &)>));
    EXPECT_SIGNATURE(SumalPrintHelper::addWarnings, void (SumalPrintHelper::*)(const QList<QString> &));
    EXPECT_SIGNATURE(SumalPrintHelper::addLegalMentions, void (SumalPrintHelper::*)());
    // The members from here to blue are static, as the plain pointers show, so they can be called
    // without a KorvoUser or a report.
    EXPECT_SIGNATURE(SumalPrintHelper::collectBrands, QList<QString> (*)(QAbstractItemModel *));
    EXPECT_SIGNATURE(SumalPrintHelper::tableOptionalFlags, Optional (*)(const QString &));
    EXPECT_SIGNATURE(SumalPrintHelper::headerFormatFunction, void (*)(QTextTableCellFormat &));
    EXPECT_SIGNATURE(SumalPrintHelper::infoImageElement, Wordry::ImageElement (*)(int));
    EXPECT_SIGNATURE(SumalPrintHelper::blue, QColor (*)());

    // Print proxies.
    static_assert(std::is_default_constructible_v<SumalPrintProxy> && std::is_constructible_v<SumalPrintProxy, QObject *>);
    EXPECT_SIGNATURE(SumalPrintProxy::data, QVariant (SumalPrintProxy::*)(const QModelIndex &, int) const);
    EXPECT_SIGNATURE(SumalPrintProxy::headerData, QVariant (SumalPrintProxy::*)(int, Qt::Orientation, int) const);
    static_assert(std::is_default_constructible_v<SumalRowsFilterPrintProxy>
                  && std::is_constructible_v<SumalRowsFilterPrintProxy, QObject *>);
    EXPECT_SIGNATURE(SumalRowsFilterPrintProxy::brand, QString (SumalRowsFilterPrintProxy::*)() const);
    EXPECT_SIGNATURE(SumalRowsFilterPrintProxy::setBrand, void (SumalRowsFilterPrintProxy::*)(const QString &));
    EXPECT_SIGNATURE(SumalRowsFilterPrintProxy::setIncludeFactoryReferences, void (SumalRowsFilterPrintProxy::*)(bool));
    // As with the sort proxy's lessThan, this line also requires the filter function to be
    // accessible from outside the class, not only to have the right type.
    EXPECT_SIGNATURE(SumalRowsFilterPrintProxy::filterAcceptsRow,
                     bool (SumalRowsFilterPrintProxy::*)(int, const QModelIndex &) const);
    static_assert(std::is_default_constructible_v<ChildTableProxyModel>
                  && std::is_constructible_v<ChildTableProxyModel, QObject *>);
    // The requested type selects the form with a model and an index. The one-argument
    // setSourceModel known from QAbstractProxyModel would not satisfy it.
    EXPECT_SIGNATURE(ChildTableProxyModel::setSourceModel,
                     void (ChildTableProxyModel::*)(QAbstractItemModel *, const QModelIndex &));

    // Print settings window and page.
    static_assert(std::is_constructible_v<SumalPrintSettingsDialog, SumalPrintSettingsDialog::Settings, KorvoUser *,
                                          QWidget *>);
    // A constructor check says nothing about the fields of the Settings passed to it, so the type
    // of views is compared on its own. The pointers are to non-const views, as in the page's
    // constructor below.
    static_assert(std::is_same_v<decltype(SumalPrintSettingsDialog::Settings::views), QList<ViewSettingsSumal *>>);
    EXPECT_SIGNATURE(SumalPrintSettingsDialog::printConfigChanged,
                     void (SumalPrintSettingsDialog::*)(const SumalPrintConfig &));
    static_assert(std::is_constructible_v<SumalPrintSettingsPage, QAbstractItemModel *, const QByteArray &, Optional,
                                          const SumalTablePrintConfig &, ViewSettingsSumal *, const QList<QString> &,
                                          QWidget *>);
    // tableConfig is bound as non-const and tableId as const. A const member does not convert to a
    // non-const member pointer, so adding const to tableConfig would break this line as surely as
    // removing it from tableId.
    EXPECT_SIGNATURE(SumalPrintSettingsPage::tableConfig, SumalTablePrintConfig (SumalPrintSettingsPage::*)());
    EXPECT_SIGNATURE(SumalPrintSettingsPage::tableId, QByteArray (SumalPrintSettingsPage::*)() const);
}

// Pins down the Korvo classes and other types that the widgets are used with, by the same means as
// the two functions above.
void hostTypes()
{
    EXPECT_SIGNATURE(KorvoPanel::name, QVariant (KorvoPanel::*)() const);
    EXPECT_SIGNATURE(KorvoPanel::quantity, int (KorvoPanel::*)() const);
    EXPECT_SIGNATURE(KorvoPanel::netPriceDistributor, double (KorvoPanel::*)() const);
    EXPECT_SIGNATURE(ViewSettingsSumal::bannerOptions, QFlags<ViewSettingsSumal::BannerOption> (ViewSettingsSumal::*)() const);
    // An empty optional is distinct from an empty string or an invalid date, so callers can tell
    // that no value is there.
    EXPECT_SIGNATURE(UserReferenceManager::priceListCurrency, std::optional<QString> (UserReferenceManager::*)() const);
    EXPECT_SIGNATURE(UserReferenceManager::priceListValidity, std::optional<QDate> (UserReferenceManager::*)() const);
    EXPECT_SIGNATURE(KorvoSettings::registerKey,
                     const KorvoSettings::KeyRegistration *(*)(const QString &,
                                                               std::optional<KorvoStandardPaths::KorvoSettingsFile>,
                                                               const char *));
    // A factory returns void *, so the compiler cannot check the created type; the code that
    // registers it and the code that uses the result must agree on it through the int.
    EXPECT_SIGNATURE(KorvoObjectNS::korvoRegisterFactory, void (*)(int, std::function<void *()>));
    // The version is an unsigned short. A declaration with int would accept the same calls but
    // does not bind here.
    EXPECT_SIGNATURE(KorvoObjectNS::korvoRegisterObjectVersion, void (*)(const char *, unsigned short));
    static_assert(std::is_constructible_v<DoubleValidatorForLineEdit, double, double, int, QObject *>);
    EXPECT_SIGNATURE(DoubleValidatorForLineEdit::toDouble, double (*)(const QString &, double));
    static_assert(std::is_constructible_v<KorvoMenu, QVariant, bool, int, QWidget *>);
}

} // namespace

// QtTest runs the private slots in the order they are declared. There is no init or cleanup slot,
// so each test builds its own objects and must leave no global state, such as an installed
// translator, for the next.
class HostInterfaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signaturesCompile();
    void statusBarMenuTakesTheUserPluginsViews();
    void deferredTranslationFromKeyAndArguments();
    void bannerOverAViewOfTheUserPlugin();
};

void HostInterfaceTest::signaturesCompile()
{
    // Calling the three functions keeps them in use, so their member addresses are referred to
    // from live code and no unused-function warning appears. There is nothing to compare at run
    // time: the test passes once the program has been built and started.
    reportViews();
    exportAndPrint();
    hostTypes();
}

// The host hands the menu the views as the user plug-in lists them.
void HostInterfaceTest::statusBarMenuTakesTheUserPluginsViews()
{
    // Locals are destroyed in reverse order, so the helper and the menu go before the view, the
    // plug-in and the user whose pointers they were given. Declare new objects in keeping with
    // that order.
    KorvoUser user;
    SumalsUserPlugin plugin;
    ViewSettingsSumal view(QStringLiteral("Material"), QStringLiteral("chiffrage_materiel"));
    view.setGroupByLists({{QStringLiteral("IDS_FAMILLE"), {}, QStringLiteral("Family")},
                          {QStringLiteral("IDS_MARQUE"), {}, QStringLiteral("Brand")}});
    // The view is added with its two grouping entries already set, so the list handed to the menu
    // below describes a complete view.
    plugin.addView(view);

    const QList<ViewSettingsSumal *> views = plugin.views();
    KorvoMenu menu;
    SumalViewHelper helper;
    helper.fillStatusBarMenu(&user, &menu, views, QStringLiteral("SumalViewGroupSelected_"));

    // Only actions that open a submenu count; each adds 1 because the bool converts to an int, and
    // plain entries add 0. One view with two grouping entries must give 1, so the groupings do not
    // each get a submenu at the top level.
    int subMenus = 0;
    for (QAction *action : menu.actions())
        subMenus += action->menu() != nullptr;
    QCOMPARE(subMenus, 1);
}

// QStringWithArgsDeferedTranslation("IDS_PREFERENCES_AFFICHAGE_DE", {view name}): the first
// argument is the key, the list its arguments.
void HostInterfaceTest::deferredTranslationFromKeyAndArguments()
{
    // The translator stands for a loaded language: under the context "QObject" it maps the one key
    // to a text with a %1 place marker.
    SumalsTest::KeyTranslator texts("QObject", {{QStringLiteral("IDS_PREFERENCES_AFFICHAGE_DE"),
                                                 QStringLiteral("Display of %1")}});
    // Installing needs the application object that QTEST_MAIN creates, and does not hand over
    // ownership: the translator stays a local of this function. It must be in place before the
    // texts are asked for, or the key could not be resolved.
    QCoreApplication::installTranslator(&texts);
    const QStringWithArgsDeferedTranslation title("IDS_PREFERENCES_AFFICHAGE_DE", {QStringLiteral("Material")});
    // The key gives "Display of %1", then the first list entry replaces %1, which makes "Display
    // of Material". A constructor that took the list for something else could still compile, but
    // would not give this text.
    QCOMPARE(title.toString(), QStringLiteral("Display of Material"));
    // The variant has to convert to the same finished string, not to the key or the text with its
    // marker.
    QCOMPARE(title.toVariant().toString(), QStringLiteral("Display of Material"));
    // A failed QCOMPARE returns from the function before this line. The translator is still
    // uninstalled then, since the QTranslator destructor removes it from the application.
    QCoreApplication::removeTranslator(&texts);
}

void HostInterfaceTest::bannerOverAViewOfTheUserPlugin()
{
    // The plug-in is declared before the window, so the window and the banner it owns are
    // destroyed while the plug-in still exists.
    SumalsUserPlugin plugin;
    ViewSettingsSumal *view = plugin.addView(ViewSettingsSumal(QStringLiteral("Material"), QStringLiteral("chiffrage_materiel")));
    // The options are set through the pointer that addView returned and before the banner is
    // built, because the fields are looked for right after construction with no refresh in
    // between.
    view->setBannerOptions(ViewSettingsSumal::BannerOptions(SumalsRoles::SupplyBannerOption));
    QWidget window;
    // value(0) gives a null pointer for an empty list where indexing would be out of range. The
    // window is the banner's parent and deletes it, so the banner must not be deleted here.
    auto *banner = new SumalsBannerWidget(plugin.views().value(0), &plugin, &window);
    // findChildren searches the whole tree below the banner, so fields inside nested layout
    // widgets count too. The lower bound of 2 lets further fields be added without changing the
    // test.
    QVERIFY(banner->findChildren<BannerLineEdit *>().size() >= 2);
}

QTEST_MAIN(HostInterfaceTest)
#include "HostInterfaceTest.moc"
