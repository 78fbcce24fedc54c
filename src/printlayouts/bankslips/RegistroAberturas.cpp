// The host's print call for the bank-slip exports (fat-host --print): the
// slip query of the invoiced notes' slip dialog for the notes of the call
// (under key 0, as a meat plant's dialog names them), numbered from
// "numero=N", and the dialog's text-printing component.
#include <memory>

#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "boundary/ChamadaImpressao.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rdprint/RDprint.h"
#include "vcl/Forms.h"

namespace {

void ChamaBoleto(U_Impressao::TRotinaExportada Rotina, const ChamadaImpressao::Pedido& P) {
    std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao, void (*)(TF_Nota_Faturada_Detalhe_Impressao*)> tela(
        vcl::CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(nullptr, F_Nota_Faturada_Detalhe_Impressao),
        [](TF_Nota_Faturada_Detalhe_Impressao* f) { f->Free(); });
    db::TQuery& q = *tela->Q_Impressao_Boleto;
    q.Close();
    q.SQL().SetText(tela->sql_impressao_boleto);
    q.SQL().Add("and nota_saida.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ");
    q.SQL().Add(" order by titulo_receber.numero_titulo ");
    q.ParamByName("banco").SetAsFloat(0);  // every bank's titles of the notes
    // Index-linked titles at their value of today, as the dialog proposes.
    q.ParamByName("data_base").SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    q.ParamByName("numero_primeiro_boleto").SetAsFloat(P.Numero ? *P.Numero : 0.0);
    // The host's component previews; its preview prints.
    tela->RDprint->OpcoesPreview.Preview = true;
    db::TQuery* boletos = &q;
    rdprint::TRDprint* impressora = tela->RDprint;
    reinterpret_cast<void (*)(db::TQuery**, rdprint::TRDprint**)>(Rotina)(&boletos, &impressora);
}

}  // namespace

FAT_REGISTRO_ABERTURAS(printlayouts_bankslips) {
    ChamadaImpressao::RegistraFamilia("imprimeboletos", &ChamaBoleto);
    ChamadaImpressao::RegistraFamilia("boletoosmira", &ChamaBoleto);
}
