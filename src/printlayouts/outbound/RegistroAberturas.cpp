// The host's print call for the outbound-invoice layouts (fat-host --print):
// the invoiced-notes screen on the current note's loading list, as its
// print command leaves it for the layout.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/U_nota_faturada.h"
#include "boundary/ChamadaImpressao.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "rdprint/RDprint.h"
#include "vcl/Forms.h"

namespace {

void ChamaNotaSaida(U_Impressao::TRotinaExportada Rotina, const ChamadaImpressao::Pedido& P) {
    TNotaFaturadaPropria tela;
    TF_Nota_Faturada& t = *tela;
    const double atual = P.Atual ? *P.Atual : P.Chaves.empty() ? 0.0 : P.Chaves.front();
    std::unique_ptr<db::TQuery> nota(ImpressaoComum::NovaQuery(
        nullptr, {"SELECT SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA",
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :nota"}));
    nota->ParamByName("nota").SetAsFloat(atual);
    nota->Open();
    const double romaneio = nota->IsEmpty() ? 0.0 : nota->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    t.Ativa_Query(romaneio);
    // A current note the screen's list does not show (a manual note, one on
    // no loading list) leaves the screen on no note: the list's first note
    // is not the caller's and must not decide the layout's hand-over.
    if (!t.Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(atual))) t.Ativa_Query(0);
    for (db::TQuery* q : {t.Q_VerificaDovozeda, t.Q_VerificaDistribuicao}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q->Open();
    }
    t.Q_Parametros->Close();
    t.Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(nota->IsEmpty() ? 0.0 : nota->FieldByName("CODIGO_EMPRESA").AsFloat());
    t.Q_Parametros->Open();
    const rtl::Variant controla = U_KORVA::RetornaConfiguracao("CONTROLA_FORMULARIO");
    t.controla_formulario = controla.IsNullOrEmpty() ? 0.0 : controla.AsFloat();
    t.numero_nota_inicial = P.Numero ? *P.Numero : 0.0;
    // As the print command leaves them: the notes of a company outside the
    // meat lines also in the screen's list.
    const std::string ramo =
        nota->IsEmpty() ? std::string() : U_KORVA::RetornaRamoAtividade(nota->FieldByName("CODIGO_EMPRESA").AsFloat());
    t.clausula_in.clear();
    if (ramo != "FRIG" && ramo != "SOAP")
        for (double c : P.Chaves) t.clausula_in += (t.clausula_in.empty() ? "" : ",") + ImpressaoComum::NumeroSimples(c);
    // The host's components preview (the layouts without a set-up print as
    // they stand); the preview prints.
    for (rdprint::TRDprint* rd : {t.RDprint, t.RDprint1, t.RDprint2, t.RDprint3, t.RDprint4})
        rd->OpcoesPreview.Preview = true;
    reinterpret_cast<void (*)(TF_Nota_Faturada**)>(Rotina)(&F_Nota_Faturada);
}

// The notes "&Nota Fiscal" hands over: a cancelled or denied note is left
// out, so it is neither printed nor numbered and recorded as printed. Nor is
// it the current note (the screen disables the command on one): the first
// note left takes its place and picks the plant's form.
bool SelecionaNotas(std::vector<double>& Chaves, std::optional<double>& Atual, std::string& Erro) {
    std::unique_ptr<db::TQuery> nota(ImpressaoComum::NovaQuery(
        nullptr, {"SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota"}));
    const auto foraDaImpressao = [&](double chave) {
        nota->Close();
        nota->ParamByName("nota").SetAsFloat(chave);
        nota->Open();
        const std::string situacao = nota->IsEmpty() ? std::string() : nota->Fields(0).AsString();
        return situacao == "C" || situacao == "R";
    };
    std::erase_if(Chaves, foraDaImpressao);
    if (Atual && foraDaImpressao(*Atual)) Atual.reset();
    if (!Chaves.empty()) return true;
    Erro = "nenhuma nota a imprimir: informe notas que não estejam canceladas nem denegadas";
    return false;
}

}  // namespace

FAT_REGISTRO_ABERTURAS(printlayouts_outbound) {
    ChamadaImpressao::RegistraFamilia("notasaida", &ChamaNotaSaida, &SelecionaNotas);
}
