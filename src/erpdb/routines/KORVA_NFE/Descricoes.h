#pragma once
// The situation texts the fiscal-document and coupon functions share.
#include <string>

namespace erpdb::routines {

// "" for a letter the documents do not use.
const char* DescricaoSituacaoDocumento(const std::string& situacao);

}  // namespace erpdb::routines
