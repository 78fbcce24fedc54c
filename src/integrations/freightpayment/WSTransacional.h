#pragma once
// The freight-payment provider's transactional SOAP service: one operation,
// `execute`, taking a request of key/value fields and answering a list of
// key/value fields. Declared and registered; the meaning of the pairs, the
// service's address and its credentials belong to the caller.
//
// Every member is unqualified; a request's fields are written inline, each
// an element named "fields".
#include <memory>
#include <string>

#include "net/Remotable.h"
#include "net/SOAPHTTPClient.h"

namespace WSTransacional {

#define FREIGHTPAY_fieldTO(M) \
    M(Optional, std::string, key, 0) \
    M(Optional, std::string, value, 0)
NET_REMOTABLE(fieldTO, FREIGHTPAY_fieldTO)

#define FREIGHTPAY_requestTO(M) \
    M(Optional, std::string, context, 0) \
    M(Optional, net::List<net::Owned<fieldTO>>, fields, net::Nillable)
NET_REMOTABLE(requestTO, FREIGHTPAY_requestTO)

// The answer: the fields it carries.
using responseTO = net::List<net::Owned<fieldTO>>;

class WSTransacional {
public:
    virtual ~WSTransacional() = default;
    static const net::InterfaceTypeInfo& InterfaceInfo();
    virtual responseTO execute(const requestTO* arg0) = 0;
};

// The service's target namespace, the provider's own address: an
// installation setting (FAT_PAGAMENTO_FRETE_NAMESPACE, or "Namespace" of
// section "PagamentoFrete" in Faturamento.ini).
std::string Namespace();

// The interface and its types in the SOAP registries (once; also at load).
void Registra();

}  // namespace WSTransacional
