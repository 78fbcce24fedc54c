#pragma once
// The host's screens that call the module's print exports with themselves as
// the first argument, as far as the layouts read them. The host program has
// its own; the module builds these when its tooling entry (fat_print_call)
// stands in for the host, and the layouts read any screen of these classes.
// A layout handed another owner uses a print dialog of its own, no rural
// property and no current document.
#include "vcl/Forms.h"

namespace db {
class TQuery;
}
namespace vcl {
class TPrintDialog;
}

// "Devoluções Notas Saída": the host's customer returns.
class TF_Devolucao_Nota_Saida : public vcl::TForm {
    VCL_CLASS(TF_Devolucao_Nota_Saida, vcl::TForm)
public:
    explicit TF_Devolucao_Nota_Saida(rtl::TComponent* AOwner);

    vcl::TPrintDialog* PrintDialog1 = nullptr;
    // The rural property the return comes from; 0 (or an id without a
    // property row) for none.
    double PropriedadeRural = 0;
    // The screen's returns (KORVA_VEN.DEVOLUCAO_CLIENTE), on the current one.
    db::TQuery* Q_Devolucao = nullptr;

    // Shows the return `id` as the current one: the returns under key 0 of
    // KORVA.CLAUSULA_IN and that one; false when no return has the id.
    bool MostraDevolucao(double id);
};

// The host's manual invoices.
class TF_Nota_Avulsa : public vcl::TForm {
    VCL_CLASS(TF_Nota_Avulsa, vcl::TForm)
public:
    explicit TF_Nota_Avulsa(rtl::TComponent* AOwner);

    vcl::TPrintDialog* PrintDialog1 = nullptr;
    // The rural property of the invoices (the layouts' parameter
    // "propriedade"); 0 for none.
    double propriedade = 0;
    // The screen's datasets over its selection (the host's queries; none
    // when the host gave none): the manual notes under key 3, a note's
    // service items and its ISS line, the last two by SEQUENCIAL_NOTA_SAIDA.
    db::TQuery* Q_NotaSaida = nullptr;
    db::TQuery* Q_Itens = nullptr;
    db::TQuery* Q_Tributacao = nullptr;
};

extern TF_Nota_Avulsa* F_Nota_Avulsa;
