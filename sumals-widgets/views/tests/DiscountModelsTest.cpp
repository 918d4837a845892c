/*
 * Checks the two discount table models, one with a row per family code and one with a single row
 * per brand, against the data of DiscountFixture. Before each test, init builds a new sample study
 * and takes the default and current settings from its plug-ins. The factory helpers pass those two
 * objects to the models by raw pointer, so an edit made through a model can be read back from
 * m_defaults or m_current. Tests then compare cells, stored values and emitted signals. Models
 * must be gone before cleanup releases the settings, which holds because each test keeps its
 * models in local variables.
 */
#include "DiscountFixture.h"
#include "DiscountTableModel.h"
#include "GlobalDiscountTableModel.h"

#include "DiscountSettings.h"
#include "KeyTranslator.h"
#include "KorvoUser.h"
#include "LocaleDoubleProxyModel.h"
#include "SampleStudy.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"
#include "UserReferenceManager.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Runs in English and in French, each also under the other as the default locale: edited
// texts are written in the system locale.
class DiscountModelsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so an edit made in
    // one row cannot be seen in the next.
    void init();
    void cleanup();

    void familyRows_data();
    void familyRows();
    void familyRowsWithoutUser();
    void familyLabelKey_data();
    void familyLabelKey();
    void percentCells();
    void setPercent_data();
    void setPercent();
    void editThroughLocaleProxy();
    void refusedEdits_data();
    void refusedEdits();
    void headerTitles_data();
    void headerTitles();
    void alignments();
    void replaceFamilyDiscounts();
    void globalModel();
    void globalModelEdits();

private:
    // Both factories return a model that already has a QAbstractItemModelTester attached, so a
    // breach of the item model contract fails the running test even where nothing checks for it.
    std::unique_ptr<DiscountTableModel> familyModel(const QString &brand);
    std::unique_ptr<GlobalDiscountTableModel> globalModelOf(const QString &brand);

    // The models keep raw pointers into these three objects, so they must outlive every model
    // built from them.
    std::unique_ptr<SumalsTest::SampleStudy> m_sample;
    std::unique_ptr<DiscountSettings> m_defaults;
    std::unique_ptr<DiscountSettings> m_current;
};

std::unique_ptr<DiscountTableModel> DiscountModelsTest::familyModel(const QString &brand)
{
    auto model = std::make_unique<DiscountTableModel>(brand, m_sample->userPlugin(), m_defaults.get(),
                                                      m_current.get(), nullptr);
    // The tester is a child of the model it watches, so it lives exactly as long as the model and
    // needs no variable of its own.
    new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, model.get());
    return model;
}

std::unique_ptr<GlobalDiscountTableModel> DiscountModelsTest::globalModelOf(const QString &brand)
{
    auto model = std::make_unique<GlobalDiscountTableModel>(brand, m_sample->userPlugin(), m_defaults.get(),
                                                            m_current.get(), nullptr);
    new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, model.get());
    return model;
}

void DiscountModelsTest::init()
{
    m_sample = std::make_unique<SumalsTest::SampleStudy>();
    DiscountFixture::setUp(*m_sample);
    // Separate objects built from the plug-ins' settings. The tests edit and inspect these and do
    // not go back to the plug-ins.
    m_defaults = std::make_unique<DiscountSettings>(m_sample->userPlugin()->defaultDiscountSettings());
    m_current = std::make_unique<DiscountSettings>(m_sample->studyPlugin()->currentDiscountSettings());
}

void DiscountModelsTest::cleanup()
{
    // Releases in the reverse order of init, so the study and its plug-ins go last.
    m_current.reset();
    m_defaults.reset();
    m_sample.reset();
}

void DiscountModelsTest::familyRows_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("rows");
    // "B2" comes from both manufacturers and appears once. Order is by character code, not
    // alphabetical: 'B' is 66, 'a' is 97 and 'b' is 98, which gives B2, a1, b10.
    QTest::newRow("codes of both manufacturers, once each, empty ones dropped, by character code")
        << "Acme" << "B2 a1 b10";
    QTest::newRow("brand whose manufacturer has no families") << "Borel" << "";
    QTest::newRow("brand no manufacturer maps to") << "Nobody" << "";
    QTest::newRow("brand names compare exactly") << "acme" << "";
}

void DiscountModelsTest::familyRows()
{
    QFETCH(QString, brand);
    QFETCH(QString, rows);
    const auto model = familyModel(brand);
    QCOMPARE(DiscountFixture::codes(*model), rows);
    QCOMPARE(model->columnCount(), 4);
    if (model->rowCount() > 0) {
        // A cell must report no children, otherwise a view could take the flat table for a tree.
        QCOMPARE(model->rowCount(model->index(0, 0)), 0);
        QCOMPARE(model->columnCount(model->index(0, 0)), 0);
    }
}

void DiscountModelsTest::familyRowsWithoutUser()
{
    // A plug-in attached to no user has no price list to read families from.
    SumalsUserPlugin orphan;
    orphan.setFamilyDiscountMap({{"Acme Industrie", "Acme"}});
    // Both settings objects are passed here, so the missing user is the one thing that can leave
    // the table empty.
    DiscountTableModel model(QStringLiteral("Acme"), &orphan, m_defaults.get(), m_current.get(), nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);

    // With every pointer null the model must still construct and answer as an empty table.
    DiscountTableModel noPlugin(QStringLiteral("Acme"), nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(noPlugin.rowCount(), 0);
}

void DiscountModelsTest::familyLabelKey_data()
{
    QTest::addColumn<QString>("priceListFamily");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("key");
    QTest::newRow("upper case throughout") << "pro" << "a1" << "IDS_DISCOUNTS_FAMILY_PRO_ACME_A1";
    // The empty part keeps its separator, hence the two underscores in a row between FAMILY and
    // ACME.
    QTest::newRow("no price-list family leaves its part empty") << "" << "B2" << "IDS_DISCOUNTS_FAMILY__ACME_B2";
}

void DiscountModelsTest::familyLabelKey()
{
    QFETCH(QString, priceListFamily);
    QFETCH(QString, code);
    QFETCH(QString, key);
    m_sample->user()->referenceManager()->setPriceListFamily(priceListFamily);
    const auto model = familyModel(QStringLiteral("Acme"));
    // Finds the row through the visible order "B2 a1 b10", so a1 is row 1 and B2 is row 0. indexOf
    // gives -1 for a code that is not listed, which the next check catches.
    const int row = int(DiscountFixture::codes(*model).split(u' ').indexOf(code));
    QVERIFY(row >= 0);

    // Untranslated, the label is its key; translated, the host's text.
    QCOMPARE(model->index(row, 1).data().toString(), key);
    SumalsTest::KeyTranslator texts("DiscountTableModel", {{key, "Circuit breakers"}});
    QCoreApplication::installTranslator(&texts);
    // The same model, with no reset in between, now returns the translated text, so the label is
    // looked up on each read and not stored when the rows are built.
    QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("Circuit breakers"));
    QCOMPARE(model->index(row, 1).data(Qt::EditRole).toString(), QStringLiteral("Circuit breakers"));
    QCoreApplication::removeTranslator(&texts);
}

void DiscountModelsTest::percentCells()
{
    const auto model = familyModel(QStringLiteral("Acme"));
    // Rows B2 a1 b10: defaults 10, 20, none; current 12.5, none, none.
    const QList<QList<double>> expected = {{10.0, 12.5}, {20.0, 0.0}, {0.0, 0.0}};
    for (int row = 0; row < 3; ++row) {
        for (int column : {2, 3}) {
            const QVariant value = model->index(row, column).data();
            QCOMPARE(value.typeId(), QMetaType::Double);
            // Columns 2 and 3 hold the default and the current percentage, so subtracting 2 gives
            // the position in the expected pair.
            QCOMPARE(value.toDouble(), expected[row][column - 2]);
        }
    }
    QCOMPARE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);
    QCOMPARE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable, Qt::NoItemFlags);
    QVERIFY(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
    QVERIFY(model->flags(model->index(0, 3)) & Qt::ItemIsEditable);
    QVERIFY(!model->index(0, 0).data(Qt::ToolTipRole).isValid());
}

void DiscountModelsTest::setPercent_data()
{
    const QLocale locale = QLocale::system();
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("defaultB2");
    QTest::addColumn<double>("currentB2");
    // The text is made with the system locale, so in French the model receives "12,75" and has to
    // read the comma as a decimal separator.
    QTest::newRow("text in the system locale into the current study")
        << 3 << QVariant(locale.toString(12.75, 'f', 2)) << 10.0 << 12.75;
    // Column 2 writes to the defaults only, so the current value stays at the fixture's 12.5. The
    // rows for column 3 show the reverse, with the default still 10.
    QTest::newRow("text in the system locale into the defaults")
        << 2 << QVariant(locale.toString(33.5, 'f', 1)) << 33.5 << 12.5;
    // The edit is accepted and not refused: setData returns true and the previous 12.5 is replaced
    // by 0.
    QTest::newRow("text that is not a number stores 0") << 3 << QVariant(QStringLiteral("abc")) << 10.0 << 0.0;
    QTest::newRow("a number is stored as it is") << 3 << QVariant(42.25) << 10.0 << 42.25;
}

void DiscountModelsTest::setPercent()
{
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(double, defaultB2);
    QFETCH(double, currentB2);
    const auto model = familyModel(QStringLiteral("Acme"));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // Row 0 is B2, the one code with both a default and a current value, so a write to the wrong
    // side shows.
    const QModelIndex cell = model->index(0, column);

    QVERIFY(model->setData(cell, value, Qt::EditRole));
    QCOMPARE(m_defaults->brandFamilyDiscounts("Acme").value("B2"), defaultB2);
    QCOMPARE(m_current->brandFamilyDiscounts("Acme").value("B2"), currentB2);
    // Exactly one signal is expected, covering just the edited cell and naming only the edit role,
    // so views refresh no more than they need to.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), cell);
    QCOMPARE(changed[0][1].toModelIndex(), cell);
    QCOMPARE(changed[0][2].value<QList<int>>(), QList<int>{Qt::EditRole});
    // The other rows keep their values.
    QCOMPARE(m_defaults->brandFamilyDiscounts("Acme").value("a1"), 20.0);
}

void DiscountModelsTest::editThroughLocaleProxy()
{
    // The tables edit through the locale proxy, which hands the model a double: in a locale
    // with a decimal comma that double must not be read back as C-notation text (and lost).
    const auto model = familyModel(QStringLiteral("Acme"));
    LocaleDoubleProxyModel proxy;
    proxy.setSourceModel(model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString typed = QLocale::system().toString(12.5, 'f', 1);
    // Row 1 is a1, which has no current discount in the fixture, so the 12.5 found below can only
    // come from this edit.
    QVERIFY(proxy.setData(proxy.index(1, 3), typed, Qt::EditRole));
    QCOMPARE(m_current->brandFamilyDiscounts("Acme").value("a1"), 12.5);
    // One decimal was typed, but the proxy shows two: "12.50" in English, "12,50" in French.
    QCOMPARE(proxy.index(1, 3).data().toString(), QLocale::system().toString(12.5, 'f', 2));
}

void DiscountModelsTest::refusedEdits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    // Every case uses row 0, because the global model has no other row and the same cell is tried
    // on both models.
    QTest::newRow("display role") << 0 << 3 << int(Qt::DisplayRole) << QVariant(QStringLiteral("5"));
    QTest::newRow("code column") << 0 << 0 << int(Qt::EditRole) << QVariant(QStringLiteral("5"));
    QTest::newRow("label column") << 0 << 1 << int(Qt::EditRole) << QVariant(QStringLiteral("5"));
    // Infinity is a valid double, so a check of the type alone would let it through. It must be
    // refused and not stored.
    QTest::newRow("not a finite number") << 0 << 3 << int(Qt::EditRole) << QVariant(qInf());
    QTest::newRow("a value of another type") << 0 << 3 << int(Qt::EditRole) << QVariant(QStringList{"5"});
}

void DiscountModelsTest::refusedEdits()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    const auto model = familyModel(QStringLiteral("Acme"));
    const auto global = globalModelOf(QStringLiteral("Acme"));
    // Values from before the edits, for comparison afterwards. A refused edit must leave both the
    // stored discounts and the signals untouched.
    const DiscountSettings defaultsBefore(*m_defaults);
    const DiscountSettings currentBefore(*m_current);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy globalChanged(global.get(), &QAbstractItemModel::dataChanged);

    QVERIFY(!model->setData(model->index(row, column), value, role));
    QVERIFY(!global->setData(global->index(row, column), value, role));
    QCOMPARE(m_defaults->brandFamilyDiscounts("Acme"), defaultsBefore.brandFamilyDiscounts("Acme"));
    QCOMPARE(m_current->brandFamilyDiscounts("Acme"), currentBefore.brandFamilyDiscounts("Acme"));
    QCOMPARE(m_current->brandGlobalDiscount("Acme"), currentBefore.brandGlobalDiscount("Acme"));
    QCOMPARE(m_defaults->brandGlobalDiscount("Acme"), defaultsBefore.brandGlobalDiscount("Acme"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(globalChanged.size(), 0);
}

void DiscountModelsTest::headerTitles_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("title");
    QTest::newRow("code") << 0 << "Family code" << "Family code";
    QTest::newRow("label") << 1 << "Designation" << "Designation";
    // The percentage columns keep their display text empty and give the title through a role of
    // its own. Code that reads only the display role finds no title there.
    QTest::newRow("default percent: title only in the title role") << 2 << "" << "Default";
    QTest::newRow("current percent: title only in the title role") << 3 << "" << "Current study";
    // An invalid QVariant turns into an empty string, so this row expects empty texts for a
    // section that does not exist.
    QTest::newRow("a section past the table") << 4 << "" << "";
}

void DiscountModelsTest::headerTitles()
{
    QFETCH(int, section);
    QFETCH(QString, display);
    QFETCH(QString, title);
    const QHash<QString, QString> texts = {{"IDS_CODE_FAMILLE", "Family code"},
                                           {"IDS_DESIGNATION", "Designation"},
                                           {"IDS_REMISE_PAR_DEFAUT", "Default"},
                                           {"IDS_REMISE_ETUDE_COURANTE", "Current study"}};
    // Translations are looked up per context and each model uses its own, so the same texts are
    // installed twice.
    SumalsTest::KeyTranslator familyTexts("DiscountTableModel", texts);
    SumalsTest::KeyTranslator globalTexts("GlobalDiscountTableModel", texts);
    QCoreApplication::installTranslator(&familyTexts);
    QCoreApplication::installTranslator(&globalTexts);
    const auto model = familyModel(QStringLiteral("Acme"));
    const auto global = globalModelOf(QStringLiteral("Acme"));

    QCOMPARE(model->headerData(section, Qt::Horizontal).toString(), display);
    QCOMPARE(model->headerData(section, Qt::Horizontal, SumalsRoles::HeaderDiscountTitleRole).toString(), title);
    QVERIFY(!model->headerData(section, Qt::Vertical, SumalsRoles::HeaderDiscountTitleRole).isValid());
    // Unlike the family model, which shows titles for sections 0 and 1, the global model gives no
    // display text for any section and answers only through the title role.
    QVERIFY(!global->headerData(section, Qt::Horizontal).isValid());
    QCOMPARE(global->headerData(section, Qt::Horizontal, SumalsRoles::HeaderDiscountTitleRole).toString(), title);

    QCoreApplication::removeTranslator(&globalTexts);
    QCoreApplication::removeTranslator(&familyTexts);
}

void DiscountModelsTest::alignments()
{
    const auto model = familyModel(QStringLiteral("Acme"));
    const auto global = globalModelOf(QStringLiteral("Acme"));
    // The casts give both pointers one common type, which the braced list needs in order to be
    // deduced.
    for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(model.get()), static_cast<QAbstractItemModel *>(global.get())}) {
        QCOMPARE(m->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
        const QVariant centred = m->index(0, 3).data(Qt::TextAlignmentRole);
        QCOMPARE(centred.typeId(), QMetaType::Int);
        // 132 is Qt::AlignCenter as a plain integer: AlignHCenter (4) plus AlignVCenter (128). The
        // cell returns an int here, while the label column is read as Qt::Alignment.
        QCOMPARE(centred.toInt(), 132);
    }
    QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignLeft | Qt::AlignBottom);
    QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignHCenter | Qt::AlignBottom);
}

void DiscountModelsTest::replaceFamilyDiscounts()
{
    const auto model = familyModel(QStringLiteral("Acme"));
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    // The price list has changed meanwhile: the repopulation shows it.
    m_sample->user()->referenceManager()->setDiscountFamilyCodesForFabricant("Acme Lighting", {"a1", "C7"});

    // X9 is not in the price list: it is stored with the defaults but gets no row. Rows come from
    // the price list, not from the discounts.
    model->setBrandFamilyDiscounts({{"b10", 4.0}, {"X9", 8.0}});
    QCOMPARE(reset.size(), 1);
    // B2 is gone from Acme Lighting but stays through Acme Industrie. C7 is new and sorts between
    // B2 and a1, which moves b10 to row 3.
    QCOMPARE(DiscountFixture::codes(*model), QStringLiteral("B2 C7 a1 b10"));
    QCOMPARE(m_defaults->brandFamilyDiscounts("Acme"), (QHash<QString, double>{{"b10", 4.0}, {"X9", 8.0}}));
    // The new map replaces the old one and is not merged into it, so B2 loses its default of 10
    // and reads 0.
    QCOMPARE(model->index(0, 2).data().toDouble(), 0.0);
    QCOMPARE(model->index(3, 2).data().toDouble(), 4.0);
    // The current study's values stay.
    QCOMPARE(model->index(0, 3).data().toDouble(), 12.5);
}

void DiscountModelsTest::globalModel()
{
    const auto global = globalModelOf(QStringLiteral("Acme"));
    QCOMPARE(global->rowCount(), 1);
    QCOMPARE(global->columnCount(), 4);
    QCOMPARE(global->rowCount(global->index(0, 0)), 0);
    // The code and label cells hold no data at all, since the single row stands for the whole
    // brand. Only the two percentages have values.
    QVERIFY(!global->index(0, 0).data().isValid());
    QVERIFY(!global->index(0, 1).data().isValid());
    QCOMPARE(global->index(0, 2).data().toDouble(), 5.0);
    QCOMPARE(global->index(0, 3).data().toDouble(), 7.0);
    QVERIFY(global->flags(global->index(0, 2)) & Qt::ItemIsEditable);
    QCOMPARE(global->flags(global->index(0, 1)) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

void DiscountModelsTest::globalModelEdits()
{
    // The fixture gives Borel no default, so the 2.5 read back below must come from the edit.
    const auto global = globalModelOf(QStringLiteral("Borel"));
    QSignalSpy changed(global.get(), &QAbstractItemModel::dataChanged);
    // One edit arrives as text in the system locale and the next as a number; both forms must be
    // accepted. The role is left at its default, which is the edit role.
    QVERIFY(global->setData(global->index(0, 2), QLocale::system().toString(2.5, 'f', 1)));
    QVERIFY(global->setData(global->index(0, 3), 9.0));
    QCOMPARE(m_defaults->brandGlobalDiscount("Borel"), 2.5);
    QCOMPARE(m_current->brandGlobalDiscount("Borel"), 9.0);
    // The settings object holds all brands together, so an edit to Borel must leave Acme at 7.
    QCOMPARE(m_current->brandGlobalDiscount("Acme"), 7.0);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[1][2].value<QList<int>>(), QList<int>{Qt::EditRole});
}

QTEST_MAIN(DiscountModelsTest)
#include "DiscountModelsTest.moc"
