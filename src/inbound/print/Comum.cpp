/*
 * Builds the pieces the print dialogs and the report have in common: captions, queries and the
 * lookup dialog. What Rotulo and Consulta return belongs to the component passed as owner, so
 * callers don't free it, while Pesquisa creates and frees its dialog within the call.
 */
#include "inbound/print/Comum.h"

#include <memory>

#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "vcl/Builder.h"

namespace inbound_print {

rpt::TQRLabel* Rotulo(rtl::TComponent* Dono, rpt::TBand* Banda, double Left, double Top, double Width, const char* Texto,
                      bool Negrito, vcl::TAlignment Alinha) {
    auto* l = rpt::NovoElemento<rpt::TQRLabel>(Dono, Banda, Left, Top, Width, 8, Negrito);
    l->SetCaption(Texto);
    l->Alignment = Alinha;
    return l;
}

// The query comes back closed; a :name in its lines becomes a parameter the caller sets before
// opening it.
db::TQuery* Consulta(rtl::TComponent* Dono, const char* Nome, std::initializer_list<const char*> Linhas) {
    db::TQuery* q = vcl::Make<db::TQuery>(Dono, Nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : Linhas) q->SQL().Add(l);
    return q;
}

std::string MetodoFaturamento() { return rtl::VarToStr(U_KORVA::RetornaConfiguracao("calculo_faturamento")); }

rtl::Variant Pesquisa(rtl::TComponent* Dono, const std::string& SQL, int Resultado, const ValoresPesquisa& Valores) {
    auto* f = vcl::CreateForm<TF_PesquisaGlobal2>(Dono);
    // Frees the dialog on return and also when Open raises; the parameters are created before
    // Open, which runs the statement.
    std::unique_ptr<TF_PesquisaGlobal2, void (*)(TF_PesquisaGlobal2*)> guarda(f, [](TF_PesquisaGlobal2* p) { p->Free(); });
    for (const auto& [nome, valor] : Valores) f->Parametros.CreateParam(db::ftUnknown, nome).SetValue(valor);
    return f->Open(SQL, Resultado, 1, 1, pgWordSearch);
}

}  // namespace inbound_print
