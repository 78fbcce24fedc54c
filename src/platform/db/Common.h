#pragma once
// Shared enums, the database error and small helpers of the dataset model.
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Variant.h"

namespace db {

class EDatabaseError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EDatabaseError"; }
};

// Raises EDatabaseError; a non-empty component name prefixes the message
// ("Q_X: Field 'Y' not found") as the VCL does.
[[noreturn]] void DatabaseError(std::string_view message, std::string_view componentName = {});

// An unquoted SQL name: a letter or "_", then letters, digits, "_", "$", "#".
bool IsPlainName(std::string_view s);

enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftLargeint, ftBoolean, ftFloat, ftCurrency,
    ftDate, ftTime, ftDateTime, ftMemo, ftBlob, ftVariant
};
const char* FieldTypeName(TFieldType t);  // "String", "Integer", ...
// The field type a value of `t` takes (ftUnknown for Null and Unassigned).
TFieldType FieldTypeOf(rtl::VarType t);

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

enum TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
    dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = unsigned;

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
enum TDataAction { daFail, daAbort, daRetry };
enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// Order of two field values: Null (and Unassigned) first, numbers, dates and
// truth values by value, the rest as text (without case when asked).
int CompareValues(const rtl::Variant& a, const rtl::Variant& b, bool caseInsensitive = false);

// Splits "A;B;C" into trimmed names (empty parts dropped).
std::vector<std::string> SplitFieldNames(std::string_view names);

}  // namespace db
