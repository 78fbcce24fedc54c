// The registry of bank rules, the contract's unpublished operations and
// the lookup every user of a rule goes through.
#include <memory>

#include "finance/slips/gbCob.h"
#include "finance/slips/gbCob001.h"
#include "finance/slips/gbCob004.h"
#include "finance/slips/gbCob021.h"
#include "finance/slips/gbCob033.h"
#include "finance/slips/gbCob094.h"
#include "finance/slips/gbCob104.h"
#include "finance/slips/gbCob133.h"
#include "finance/slips/gbCob212.h"
#include "finance/slips/gbCob224.h"
#include "finance/slips/gbCob237.h"
#include "finance/slips/gbCob246.h"
#include "finance/slips/gbCob274.h"
#include "finance/slips/gbCob275.h"
#include "finance/slips/gbCob329.h"
#include "finance/slips/gbCob336.h"
#include "finance/slips/gbCob341.h"
#include "finance/slips/gbCob347.h"
#include "finance/slips/gbCob356.h"
#include "finance/slips/gbCob399.h"
#include "finance/slips/gbCob409.h"
#include "finance/slips/gbCob422.h"
#include "finance/slips/gbCob453.h"
#include "finance/slips/gbCob457.h"
#include "finance/slips/gbCob479.h"
#include "finance/slips/gbCob594.h"
#include "finance/slips/gbCob604.h"
#include "finance/slips/gbCob643.h"
#include "finance/slips/gbCob653.h"
#include "finance/slips/gbCob707.h"
#include "finance/slips/gbCob745.h"
#include "finance/slips/gbCob748.h"
#include "finance/slips/gbCob756.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

namespace {

// What an operation a rule class does not publish raises to the lookup.
struct ENaoPublicada {};

template <class T>
void Registrar(gbCob::TRegistroBancos& r) {
    r.Registrar(T::StaticClassName(), [] { return std::unique_ptr<RegraBanco>(std::make_unique<T>()); });
}

}  // namespace

// ---- the contract: nothing is published until a class overrides it ----------------------

std::string RegraBanco::GetNomeBanco() { throw ENaoPublicada{}; }
std::string RegraBanco::CalcularDigitoNossoNumero(const TgbTitulo&) { throw ENaoPublicada{}; }
std::string RegraBanco::GetCampoLivreCodigoBarra(const TgbTitulo&) { throw ENaoPublicada{}; }
void RegraBanco::FormatarBoleto(const TgbTitulo&, std::string&, std::string&, std::string&, std::string&,
                                std::string&) {
    throw ENaoPublicada{};
}
bool RegraBanco::GerarRemessa(TgbCobranca&, rtl::TStringList&) { throw ENaoPublicada{}; }
bool RegraBanco::LerRetorno(TgbCobranca&, const rtl::TStringList&) { throw ENaoPublicada{}; }

namespace gbCob {

void TRegistroBancos::Registrar(std::string NomeClasse, Fabrica Criar) {
    classes_.emplace_back(std::move(NomeClasse), Criar);
}

TRegistroBancos::Fabrica TRegistroBancos::Procurar(std::string_view NomeClasse) const {
    for (const auto& [nome, criar] : classes_)
        if (rtl::SameText(nome, NomeClasse)) return criar;
    return nullptr;
}

std::vector<std::string> TRegistroBancos::Nomes() const {
    std::vector<std::string> nomes;
    for (const auto& c : classes_) nomes.push_back(c.first);
    return nomes;
}

TRegistroBancos& RegistroBancos() {
    static TRegistroBancos registro = [] {
        TRegistroBancos r;
        Registrar<TgbBanco707>(r);
        Registrar<TgbBanco237>(r);
        Registrar<TgbBanco001>(r);
        Registrar<TgbBanco004>(r);
        Registrar<TgbBanco275>(r);
        Registrar<TgbBanco356>(r);
        Registrar<TgbBanco033>(r);
        Registrar<TgbBanco341>(r);
        Registrar<TgbBanco453>(r);
        Registrar<TgbBanco422>(r);
        Registrar<TgbBanco399>(r);
        Registrar<TgbBanco479>(r);
        Registrar<TgbBanco409>(r);
        Registrar<TgbBanco347>(r);
        Registrar<TgbBanco653>(r);
        Registrar<TgbBanco745>(r);
        Registrar<TgbBanco748>(r);
        Registrar<TgbBanco756>(r);
        Registrar<TgbBanco104>(r);
        Registrar<TgbBanco246>(r);
        Registrar<TgbBanco212>(r);
        Registrar<TgbBanco643>(r);
        Registrar<TgbBanco224>(r);
        Registrar<TgbBanco021>(r);
        Registrar<TgbBanco604>(r);
        Registrar<TgbBanco329>(r);
        Registrar<TgbBanco457>(r);
        Registrar<TgbBanco094>(r);
        Registrar<TgbBanco274>(r);
        Registrar<TgbBanco594>(r);
        Registrar<TgbBanco133>(r);
        Registrar<TgbBanco336>(r);
        return r;
    }();
    return registro;
}

void UsarRegraBanco(std::string_view Codigo, std::string_view CodigoMensagem, std::string_view SemClasse,
                    std::string_view SemOperacao, const std::function<void(RegraBanco&)>& Operacao) {
    const TRegistroBancos::Fabrica criar = RegistroBancos().Procurar("TgbBanco" + std::string(Codigo));
    if (!criar) throw rtl::Exception(rtl::Format(SemClasse, {rtl::Variant(CodigoMensagem)}));
    const std::unique_ptr<RegraBanco> regra = criar();
    try {
        Operacao(*regra);
    } catch (const ENaoPublicada&) {
        throw rtl::Exception(rtl::Format(SemOperacao, {rtl::Variant(CodigoMensagem)}));
    }
}

bool TentarRegraBanco(std::string_view Codigo, const std::function<void(RegraBanco&)>& Operacao) {
    const TRegistroBancos::Fabrica criar = RegistroBancos().Procurar("TgbBanco" + std::string(Codigo));
    if (!criar) return false;
    const std::unique_ptr<RegraBanco> regra = criar();
    try {
        Operacao(*regra);
    } catch (const ENaoPublicada&) {
        return false;
    }
    return true;
}

}  // namespace gbCob
