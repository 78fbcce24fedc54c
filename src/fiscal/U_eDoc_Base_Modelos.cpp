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

// Freight letters of the CT-e under key 1 whose letter stands under
// `chave`, but for those the company's own fleet carries.
void SqlCartasFrete(db::TQuery& q, int chave) {
    const std::string k = std::to_string(chave);
    for (const std::string& l : {
             std::string("SELECT CF.ID_CTE, CF.SEQUENCIAL_CARTA_FRETE, CF.NUMERO_CARTA_FRETE"),
             std::string("  FROM KORVA_FIS.CTE_CARTA_FRETE CF"),
             std::string("  JOIN KORVA_FIS.CTE C ON C.ID_CTE = CF.ID_CTE"),
             std::string("  LEFT JOIN KORVA_VEN.ENTIDADE S ON S.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE"),
             std::string(" WHERE CF.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"),
             "   AND CF.SEQUENCIAL_CARTA_FRETE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + k + ")",
             std::string("   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA E"),
             std::string("                    WHERE KORVA.SO_NUMERO(E.CGC) = KORVA.SO_NUMERO(S.CPF_CNPJ))"),
             std::string(" ORDER BY CF.ID_CTE, CF.SEQUENCIAL_CARTA_FRETE")})
        q.SQL().Add(l);
}

void ChamaGeracaoNotaEntrada(double idCte) {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    for (const char* l : {"BEGIN", "  KORVA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);", "END;"}) q->SQL().Add(l);
    q->ParamByName("id_cte").SetAsFloat(idCte);
    q->ExecSQL();
}

}  // namespace

void TF_eDoc_Base::CriaComponentesModelos() {
    for (auto [nome, chave] : {std::pair{"Q_CartaFrete", 6}, std::pair{"Q_CartaFreteImpressa", 5}}) {
        auto* q = vcl::Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        SqlCartasFrete(*q, chave);
        (chave == 6 ? Q_CartaFrete : Q_CartaFreteImpressa) = q;
    }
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
