#pragma once

#include <Qt>

// Item roles, header roles, row types and option bits of the report module's models. Every
// reader and writer of report models uses these names, never the bare numbers.
namespace SumalsRoles {

// Item roles. Row type and group are set on every column of a row.
enum ItemRole : int {
    RowTypeRole = Qt::UserRole,         // 256 int, GroupRow::Type
    GroupNameRole = Qt::UserRole + 1,   // 257 string; a segmentation group's segmentation id
    PriorityRole = Qt::UserRole + 2,    // 258 bool, the item sorts first in its group
    GroupingKindRole = Qt::UserRole + 6, // 262 int, see GroupingKind
    ReferenceRole = 277,                // string; an assembled product's begins with "900"
    QuantityRole = 278,                 // number, the quantity of the item
    QuantityOrderRole = 279,            // number, the quantity ordered; differs once edited
    AssemblyHeadingTextRole = 290,      // string after the reference in an assembly's heading
    NetPurchaseAmountRole = 293,        // number, row 0 column 0: the table's net purchase amount
    BrandRole = 296,                    // string
};

// Horizontal header roles.
enum HeaderRole : int {
    HeaderHidableRole = 271,        // bool, the user may hide the column
    HeaderEditorMaximumRole = 276,  // double, largest value the cell editor accepts
    HeaderColumnIdRole = 289,       // string, the column identifier
    HeaderSortOrderRole = 951,      // int, served by the sort proxy: Qt::SortOrder of the sorted section
    HeaderIsSortedRole = 952,       // bool, served by the sort proxy: the section is the sorted one
    HeaderDecimalsRole = 953,       // int, decimals shown and exported (2 when absent)
    HeaderDiscountTitleRole = 982,  // string, served by the discount models: any section's title
};

// Values of GroupingKindRole.
enum GroupingKind : int {
    ProductSegmentationGrouping = 30,
};

// ViewSettingsSumal::tableOptions() bits.
enum TableOption : int {
    ColumnFilterTableOption = 0x1,  // the table shows the column-filter button
    GroupSortTableOption = 0x2,     // sorting keeps the groups whole
    GroupSortAltTableOption = 0x4,  // as GroupSortTableOption, for the views grouped by panel
};

// ViewSettingsSumal::bannerOptions() bits: the sections of the costing banner.
enum BannerOption : int {
    CollapsibleBannerOption = 0x1,  // the banner can be folded; no section of its own
    FinderBannerOption = 0x2,
    DiscountBannerOption = 0x4,     // purchase discount per brand
    SupplyBannerOption = 0x8,       // wire supply and gross margin
    WorkForceBannerOption = 0x10,   // work-force unit and hourly rate
    TransportBannerOption = 0x20,   // study total or lump sum, delivery count
    TariffBannerOption = 0x40,      // price-list date, with a valid price list only
    TotalBannerOption = 0x80,       // reset quantities and the table's total
};

// The column id of the transport column.
inline constexpr char TransportColumnId[] = "transport";

} // namespace SumalsRoles

namespace GroupRow {
// Values of SumalsRoles::RowTypeRole.
enum Type : int {
    Header = 0,
    Item = 1,
    Total = 2,
    Spacer = 3,
};
} // namespace GroupRow

// Name of the group of complementary products, shown after every other group.
inline constexpr char ComplementaryProductsGroupName[] = "IDS_PRODUIT_COMPLEMENTAIRES";
