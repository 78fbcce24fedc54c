// The SOAP answer reader: each input is an answer envelope, read into a
// contract of every member kind (texts, numbers, dates, decimals, enums,
// nested objects, lists, variants). Only the reader's own exceptions (faults,
// malformed answers) may come out.
#include "Fuzz.h"
#include "net/SOAPHTTPClient.h"

namespace fuzzsoap {

// Shared by all the registrations in Register, so the types sit in one namespace.
constexpr const char* Ns = "urn:fuzz:soap";

// One list feeds both macros below, so the declaration and its implementation cannot drift apart.
// V takes a bare identifier; W pairs the identifier with a separate text, here one with a
// non-ASCII letter.
#define FUZZSOAP_SITUACAO(V, W) V(Aberta) V(Fechada) W(Cancelada, "Cancelada-ç")
NET_ENUM(Situacao, FUZZSOAP_SITUACAO)
NET_ENUM_IMPL(Situacao, FUZZSOAP_SITUACAO)

#define FUZZSOAP_Item(M)                                \
    M(Optional, std::string, Codigo, net::Nillable)     \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0)  \
    M(Optional, net::List<std::string>, Notas, net::Nillable)
NET_REMOTABLE(Item, FUZZSOAP_Item)
NET_REMOTABLE_IMPL(Item, FUZZSOAP_Item)

#define FUZZSOAP_Resposta(M)                                      \
    M(Required, int32_t, Status, 0)                               \
    M(Optional, std::string, Motivo, net::Nillable)               \
    M(Optional, net::Owned<net::TXSDateTime>, Quando, 0)          \
    M(Optional, net::Owned<Item>, Principal, net::Nillable)       \
    M(Optional, net::List<net::Owned<Item>>, Itens, net::Nillable) \
    M(Optional, Situacao, Estado, 0)                              \
    M(Optional, net::List<Situacao>, Historico, 0)                \
    M(Optional, rtl::Variant, Extra, net::Nillable)               \
    M(Optional, bool, Ativo, 0)                                   \
    M(Optional, int64_t, Protocolo, 0)                            \
    M(Optional, double, Taxa, 0)
NET_REMOTABLE(Resposta, FUZZSOAP_Resposta)
NET_REMOTABLE_IMPL(Resposta, FUZZSOAP_Resposta)

void Register() {
    auto& reg = net::RemClassRegistry();
    reg.RegisterXSInfo(NetEnumInfo(Situacao{}), Ns, "Situacao");
    reg.RegisterXSClass(Item::ClassInfo(), Ns, "Item");
    reg.RegisterXSInfo(net::ListTypeOf<std::string>(), Ns, "ArrayOfstring");
    // Ties the members Itens and Historico to the external names Item and Situacao. The members
    // are named by strings, which the compiler does not check, so renaming one in
    // FUZZSOAP_Resposta means changing it here as well.
    reg.RegisterExternalPropName(Resposta::ClassInfo(), "Itens", "Item");
    reg.RegisterExternalPropName(Resposta::ClassInfo(), "Historico", "Situacao");
    reg.RegisterXSClass(Resposta::ClassInfo(), Ns, "Resposta");
}

}  // namespace fuzzsoap

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Register returns void, so the comma expression supplies the value for the static. Its
    // initializer runs once per process, before the first answer is read, and later inputs reuse
    // the same registrations.
    static const bool registered = (fuzzsoap::Register(), true);
    (void)registered;
    net::TMethodInfo method;
    method.name = "Consultar";
    method.resultName = "ConsultarResult";
    std::string xml = fuzz::Input(data, size).Rest();
    try {
        // Both contracts are created afresh for each input, so no member carries over from an
        // earlier answer.
        fuzzsoap::Resposta r;
        net::ReadSOAPResponse(xml, method, r);
        // Runs only when the answer was read without an exception, and so writes out a contract
        // filled from arbitrary input.
        net::SerializeContract(r, "Resposta");
        fuzzsoap::Resposta again;
        // This reads the input text itself, not what SerializeContract returned, and is reached
        // only once both calls above have returned.
        net::DeserializeContract(xml, again);
    } catch (const rtl::Exception&) {
    }
    return 0;
}
