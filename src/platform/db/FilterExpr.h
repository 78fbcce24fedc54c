#pragma once
// The Filter text of a dataset: comparisons of fields with literals joined
// by AND, OR, NOT and parentheses; IS [NOT] NULL, LIKE with % and _, IN
// (...); a trailing '*' in a text literal compared with '=' matches a prefix
// unless foNoPartialCompare is set.
#include <functional>
#include <memory>
#include <string_view>

#include "db/Common.h"

namespace db {

class TField;

class FilterExpr {
public:
    virtual ~FilterExpr() = default;
    using Resolver = std::function<TField*(std::string_view)>;  // nullptr when unknown
    // EDatabaseError naming the text or the unknown field.
    static std::unique_ptr<FilterExpr> Parse(std::string_view text, const Resolver& resolve);
    virtual bool Eval(TFilterOptions options) const = 0;
};

}  // namespace db
