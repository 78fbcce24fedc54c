// Document models of both managers: the freight commitment term of the
// loading lists of the ticked invoices, and the inbound invoices of the
// subcontracted carriers' freight letters printed from the CT-e documents.
#include <memory>
#include <string>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_ImprimeDocumento.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"

namespace {

void ChamaGeracaoNotaEntrada(double idCte) {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    for (const char* l : {"BEGIN", "  KORVA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);", "END;"}) q->SQL().Add(l);
    q->ParamByName("id_cte").SetAsFloat(idCte);
    q->ExecSQL();
}

}  // namespace

void TF_eDoc_Base::CriaComponentesModelos() {
    btnTermoCompromisso->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnTermoCompromissoClick);
}

void TF_eDoc_Base::geraNotaEntradaCartaFrete() {
    // A letter printed for the first time always goes to the procedure; a
    // reprinted one only while no inbound invoice points to it.
    if (Q_CartaFrete->Active() && !Q_CartaFrete->IsEmpty())
        for (Q_CartaFrete->First(); !Q_CartaFrete->Eof(); Q_CartaFrete->Next())
            ChamaGeracaoNotaEntrada(Q_CartaFrete->FieldByName("ID_CTE").AsFloat());
    if (Q_CartaFreteImpressa->Active() && !Q_CartaFreteImpressa->IsEmpty())
        for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next()) {
            const rtl::Variant entrada = U_KORVA::RetornaCampo(
                "korva_mat.nota_entrada", "sequencial_nota_entrada", "sequencial_carta_frete", "",
                Q_CartaFreteImpressa->FieldByName("SEQUENCIAL_CARTA_FRETE").AsFloat());
            if (entrada.IsNull())
                ChamaGeracaoNotaEntrada(Q_CartaFreteImpressa->FieldByName("ID_CTE").AsFloat());
        }
    // The letters were this run's: a later "Documentos" that prints none
    // must not ask for their inbound invoices again.
    Q_CartaFrete->Close();
    Q_CartaFreteImpressa->Close();
}

void TF_eDoc_Base::btnTermoCompromissoClick(rtl::TObject*) {
    if (!Q_ParametrosVendas->Active()) {
        Q_ParametrosVendas->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaAtiva());
        Q_ParametrosVendas->Open();
    }
    const db::TField* modelo =
        Q_ParametrosVendas->IsEmpty() ? nullptr : Q_ParametrosVendas->FindField("ID_DOCUMENTO_TERMO_COMPROMISSO");
    if (!modelo || modelo->IsNull()) {
        vcl::MessageDlg("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                        "Comerciais aba Faturamento. Verifique!",
                        vcl::mtWarning, {vcl::mbOK});
        throw rtl::EAbort();
    }
    const double idModelo = modelo->AsFloat();
    U_KORVA::LimpaClausulaIn(1);
    selecionarNotasRomaneio();
    auto q = NovaConsulta({"SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO SEQUENCIAL_ROMANEIO ",
                           "  FROM KORVA_MAT.NOTA_SAIDA NS",
                           " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                           "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL"});
    q->Open();
    std::string romaneios;
    for (; !q->Eof(); q->Next()) {
        if (!romaneios.empty()) romaneios += "\r\n";
        romaneios += q->FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    }
    if (romaneios.empty()) return;
    rtl::TFreeOnExit<TF_ImprimeDocumento> impressao(vcl::CreateForm<TF_ImprimeDocumento>(vcl::Application));
    db::TParams parametros;
    parametros.CreateParam(db::ftString, "SEQUENCIAL_ROMANEIO").SetAsString(romaneios);
    impressao->ImprimeDocumentoSemTela(idModelo, parametros, impressao->B_Visualiza);
}
