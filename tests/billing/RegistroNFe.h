#pragma once
// An NF-e record as text, to compare whole: one line per item in key order
// and the header's last, each its columns joined by '|'.
#include <string>
#include <vector>

#include "rtl/Variant.h"
#include "support/ErpFixture.h"

namespace billing_test {

// `item` and `cabecalho`: SQL text expressions over KORVA_NFE.ITEM_NOTA and
// KORVA_NFE.NOTA_FISCAL of record `nfe`.
inline std::vector<std::string> RegistroNFe(testsupport::ErpDatabase& erp, const std::string& nfe,
                                            const std::string& item, const std::string& cabecalho) {
    std::vector<std::string> r;
    for (const auto& l : erp.Rows("SELECT " + item + " FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " + nfe +
                                  " ORDER BY ID_ITEM_NOTA"))
        r.push_back(rtl::VarToStr(l[0]));
    r.push_back(rtl::VarToStr(
        erp.Scalar("SELECT " + cabecalho + " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe)));
    return r;
}

}  // namespace billing_test
