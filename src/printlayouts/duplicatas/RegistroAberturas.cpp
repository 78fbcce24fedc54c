// The host's print call for the duplicata layouts (fat-host --print): the
// invoiced-notes screen, hidden, on the first note's loading list, with the
// key lists as its "&Duplicata" fills them for the notes of the call.
#include <memory>

#include "billing/U_nota_faturada.h"
#include "boundary/ChamadaImpressao.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "rdprint/RDprint.h"
#include "vcl/Forms.h"

namespace {

void ChamaDuplicata(U_Impressao::TRotinaExportada Rotina, const ChamadaImpressao::Pedido& P) {
    TNotaFaturadaPropria tela;
    TF_Nota_Faturada& t = *tela;
    std::unique_ptr<db::TQuery> nota(ImpressaoComum::NovaQuery(
        nullptr, {"SELECT SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA",
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :nota"}));
    const double atual = P.Atual ? *P.Atual : P.Chaves.empty() ? 0.0 : P.Chaves.front();
    nota->ParamByName("nota").SetAsFloat(atual);
    nota->Open();
    const double romaneio = nota->IsEmpty() ? 0.0 : nota->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    t.ramo_atividade = U_KORVA::RetornaRamoAtividade(nota->IsEmpty() ? 0.0 : nota->FieldByName("CODIGO_EMPRESA").AsFloat());
    t.Ativa_Query(romaneio);
    t.Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(atual));
    // The keys as "&Duplicata" leaves them: the notes under 1, under 0 only
    // for a meat plant, their titles under 2.
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::LimpaClausulaIn(2);
    if (!t.LinhaFrigorifico()) U_KORVA::LimpaClausulaIn(0);
    std::unique_ptr<db::TQuery> titulos(ImpressaoComum::NovaQuery(
        nullptr, {"SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :nota"}));
    for (double n : P.Chaves) {
        U_KORVA::InsereClausulaIn(1, rtl::Variant(n));
        titulos->Close();
        titulos->ParamByName("nota").SetAsFloat(n);
        titulos->Open();
        for (; !titulos->Eof(); titulos->Next()) U_KORVA::InsereClausulaIn(2, titulos->Fields(0).Value());
    }
    t.VerificouCondEspeciais = false;
    t.sql_impressao_duplicata = t.Q_Impressao_Duplicata->SQL().Text();
    // The host's component previews; its preview prints.
    t.RDPrintDup->OpcoesPreview.Preview = true;
    rtl::TComponent* formulario = F_Nota_Faturada;
    reinterpret_cast<void (*)(rtl::TComponent**)>(Rotina)(&formulario);
}

}  // namespace

FAT_REGISTRO_ABERTURAS(printlayouts_duplicatas) { ChamadaImpressao::RegistraFamilia("duplicata", &ChamaDuplicata); }
