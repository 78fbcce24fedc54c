// The database writes and lookups of the native manager that its sending,
// cancellation, undo and coupon flows share: each on a query of its own.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace U_eDoc_Nativo {

std::string vJustificativaCancelamento;
int vReimprimeCancelamento = 0;
std::string vMotivoCancelamentoEscolhido;
int vRecepcaoFisicaCancelamento = 0;
int vPedidoDestinoCancelamento = 0;
bool vVariosDocumentosComLeitor = false;

void validarDataFaturamento(const std::string& dataFaturamento, const std::string& dataSaida, double codigoEmpresa) {
    const rtl::TDateTime faturamento = rtl::StrToDate(dataFaturamento);
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT SITUACAO FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO");
    q.SQL().Add(" WHERE DATA_FATURAMENTO = :DATA_FATURAMENTO AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("DATA_FATURAMENTO").SetAsDateTime(faturamento);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    q.Open();
    auto erro = [](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
        throw rtl::EAbort();
    };
    const std::string situacao = q.IsEmpty() ? std::string() : q.FieldByName("SITUACAO").AsString();
    if (situacao.empty() || situacao == "P")
        erro("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (situacao == "F") erro("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    const rtl::TDateTime saida = rtl::StrToDate(dataSaida);
    if (saida < faturamento)
        erro("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
             "principal! (Data Saída Nota: " + dataSaida + " Data de Faturamento: " + dataFaturamento + ")");
    if (saida > faturamento)
        erro("A Data Movimento " + dataSaida + " maior que a Data do Faturamento " + dataFaturamento);
}

}  // namespace U_eDoc_Nativo

using namespace U_eDoc_Nativo;

// ---- invoice and CT-e writers ------------------------------------------------------------

void TF_eDoc_Nativo::gravarTX2NFe(const TNFe& nfe) {
    try {
        auto q = NovaConsulta({"UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :ARQUIVO_TX2",
                               " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});
        q->ParamByName("ARQUIVO_TX2").SetAsMemo(nfe.NFe ? nfe.NFe->Text() : std::string());
        q->ParamByName("ID_NOTA_FISCAL").SetAsInteger(nfe.id_nota);
        q->ExecSQL();
    } catch (const std::exception&) {
        // The text is kept for reference only: a failed store must not stop the sending.
    }
}

void TF_eDoc_Nativo::atualizarDadosNota(db::TQuery& consulta) {
    auto q = NovaConsulta({"SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL",
                           " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});
    const rtl::Variant id = consulta.FieldByName("ID_NOTA_FISCAL").Value();
    q->ParamByName("ID_NOTA_FISCAL").SetValue(id);
    q->Open();
    if (!q->IsEmpty()) {
        auto grava = [&q](db::TDataSet& d) {
            d.Edit();
            d.FieldByName("NUMERO_DOCUMENTO").SetAsInteger(q->FieldByName("NUMERO_DOCUMENTO").AsInteger());
            d.FieldByName("SERIE").SetAsInteger(q->FieldByName("SERIE").AsInteger());
            d.FieldByName("CHAVE_ACESSO").SetAsString(q->FieldByName("CHAVE_ACESSO").AsString());
            d.Post();
        };
        db::TQuery* ativa = queryAtiva();
        if (ativa && ativa != &consulta && ativa->Locate("ID_NOTA_FISCAL", id)) grava(*ativa);
        grava(consulta);
    }
    vcl::Application->ProcessMessages();
}

void TF_eDoc_Nativo::cancelarNFeBanco(int id_nota_fiscal, rtl::TDateTime data_cancelamento) {
    if (rtl::Trim(vJustificativaCancelamento).empty()) {
        auto j = NovaConsulta({"SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL",
                               " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});
        j->ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota_fiscal);
        j->Open();
        vJustificativaCancelamento = j->IsEmpty() || j->Fields(0).IsNull() ? std::string("Erro na Digitação da Nota Fiscal")
                                                                          : j->Fields(0).AsString();
    }
    auto q = NovaConsulta({"BEGIN", "  KORVA.PKG_KORVA.SET_USUARIO(USER);",
                           "  KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id_nota_fiscal, :reimprime_nota, :justificativa,",
                           "    :data_cancelamento, :motivo_cancelamento, :id_recepcao_fisica, :sequencia_pedido_destino);",
                           "END;"});
    q->ParamByName("id_nota_fiscal").SetAsInteger(id_nota_fiscal);
    q->ParamByName("reimprime_nota").SetAsInteger(vReimprimeCancelamento);
    q->ParamByName("justificativa").SetAsString(vJustificativaCancelamento);
    q->ParamByName("data_cancelamento").SetAsDateTime(data_cancelamento);
    q->ParamByName("motivo_cancelamento").SetAsString(vMotivoCancelamentoEscolhido);
    // The scanner's several documents each keep their own reception and order.
    auto daLinha = [this](const char* campo) {
        db::TField* f = Q_NFeSelecionada->Active() ? Q_NFeSelecionada->FindField(campo) : nullptr;
        return f && !f->IsNull() ? int(f->AsInteger()) : 0;
    };
    auto parametro = [&](const char* nome, int doDialogo, const char* campo) {
        db::TParam& p = q->ParamByName(nome);
        const int linha = daLinha(campo);
        if (doDialogo < 1 && linha < 1) {
            p.DataType = db::ftString;
            p.Clear();
        } else {
            p.SetAsInteger(vVariosDocumentosComLeitor ? linha : doDialogo);
        }
    };
    parametro("id_recepcao_fisica", vRecepcaoFisicaCancelamento, "ID_RECEPCAO_PRODUTO");
    parametro("sequencia_pedido_destino", vPedidoDestinoCancelamento, "SEQUENCIAL_PEDIDO_DESTINO");
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(U_KORVA::MensagemErroPkg(e.what()));
    }
}

void TF_eDoc_Nativo::cancelarCTeBanco(int id_cte, const std::string& data_cancelamento) {
    if (rtl::Trim(vJustificativaCancelamento).empty()) {
        auto j = NovaConsulta({"SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID_CTE"});
        j->ParamByName("ID_CTE").SetAsInteger(id_cte);
        j->Open();
        vJustificativaCancelamento = j->IsEmpty() || j->Fields(0).IsNull() ? std::string("Erro na Digitação da Nota Fiscal")
                                                                          : j->Fields(0).AsString();
    }
    auto q = NovaConsulta({"BEGIN", "  KORVA.PKG_KORVA.SET_USUARIO(USER);",
                           "  KORVA_FIS.PKG_CTE.CANCELAR_CTE(:id_cte, :data_cancelamento, 'C');", "END;"});
    q->ParamByName("id_cte").SetAsInteger(id_cte);
    q->ParamByName("data_cancelamento").SetAsString(data_cancelamento);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// ---- one-value lookups -----------------------------------------------------------------------

int TF_eDoc_Nativo::enviaGrupoCreditoPresumido(double codigo_empresa) {
    auto q = NovaConsulta({"SELECT NVL(ENVIA_GRUPO_CRED_PRESUMIDO_XML, 0) FROM KORVA_FIS.PARAMETRO_LIVROS",
                           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    q->Open();
    return q->IsEmpty() ? 0 : int(q->Fields(0).AsInteger());
}

void TF_eDoc_Nativo::Q_VerificaControleBeforeOpen(db::TDataSet&) {
    db::TField* f = Q_Romaneio->Active() ? Q_Romaneio->FindField("SEQUENCIAL_NOTA_SAIDA") : nullptr;
    db::TParam& p = Q_VerificaControle->ParamByName("P_NOTA_SAIDA");
    if (f && !Q_Romaneio->IsEmpty())
        p.SetValue(f->Value());
    else
        p.SetAsFloat(0);
}

void TF_eDoc_Nativo::setarNFeEmDigitacao(double id_nota) {
    GravaNFe({"BEGIN", "  UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :ID_NOTA;", "  COMMIT;",
              "END;"},
             id_nota, "Problemas ao setar a NFe em digitação");
}

// ---- ICMS-ST control of undo billing -----------------------------------------------------------

void TF_eDoc_Nativo::restaurarSaldoICMSSTRetido(const std::string& sequencial_nota_saida) {
    auto linhas = NovaConsulta({"SELECT C.ID_CONTROLE_ICMSST_RETIDO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL",
                                "  FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO C, KORVA_MAT.ITEM_ENTRADA I",
                                " WHERE I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
                                "   AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL",
                                "   AND C.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA",
                                " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"});
    linhas->ParamByName("NOTA_SAIDA").SetAsString(sequencial_nota_saida);
    linhas->Open();
    if (linhas->IsEmpty() || linhas->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() <= 0) return;
    for (; !linhas->Eof(); linhas->Next()) {
        auto outras = NovaConsulta(
            {"SELECT I.QUANTIDADE - SUM(C.UNIDADES_UTILIZADAS) OVER () QUANTIDADE, C.ID_CONTROLE_ICMSST_RETIDO",
             "  FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO C, KORVA_MAT.ITEM_ENTRADA I",
             " WHERE I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
             "   AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL",
             "   AND C.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA",
             "   AND C.CODIGO_MATERIAL = :MATERIAL",
             "   AND C.SEQUENCIAL_NOTA_SAIDA <> :NOTA_SAIDA"});
        outras->ParamByName("NOTA_ENTRADA").SetAsString(rtl::FloatToStr(linhas->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat()));
        outras->ParamByName("MATERIAL").SetAsString(linhas->FieldByName("CODIGO_MATERIAL").AsString());
        outras->ParamByName("NOTA_SAIDA").SetAsString(sequencial_nota_saida);
        outras->Open();
        if (outras->IsEmpty() || outras->FieldByName("QUANTIDADE").AsFloat() <= 0) continue;
        auto grava = NovaConsulta({"BEGIN",
                                   "  UPDATE KORVA_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :QUANTIDADE",
                                   "   WHERE ID_CONTROLE_ICMSST_RETIDO = :ID;", "  COMMIT;", "END;"});
        grava->ParamByName("QUANTIDADE").SetAsFloat(outras->FieldByName("QUANTIDADE").AsFloat());
        grava->ParamByName("ID").SetAsFloat(outras->FieldByName("ID_CONTROLE_ICMSST_RETIDO").AsFloat());
        grava->ExecSQL();
    }
}

// ---- answer log, checks and integration steps -------------------------------------------------

bool TF_eDoc_Nativo::VerificaChaveAdquirentePendente(int SequencialRomaneio) {
    try {
        auto q = NovaConsulta({"SELECT COUNT(*)",
                               "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C,",
                               "       KORVA_VEN.NOTA_VENDA_ADQUIRENTE A, KORVA_VEN.ROMANEIO R",
                               " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                               "   AND P.SITUACAO NOT IN ('C', 'R')",
                               "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                               "   AND NVL(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1",
                               "   AND A.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                               "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                               "   AND (A.CHAVE_ACESSO_NOTA_VENDA IS NULL OR R.DATA_FECHAMENTO_REMESSA IS NULL)"});
        q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(SequencialRomaneio);
        q->Open();
        return q->Fields(0).AsInteger() > 0;
    } catch (const std::exception& e) {
        // The transmission is not blocked by a failing check.
        exibirLog(U_KORVA::MensagemErroPkg(e.what()), U_eDoc_Comum::kCorFalha);
        return false;
    }
}

void TF_eDoc_Nativo::Q_ParametrosAfterOpen(db::TDataSet& DataSet) {
    auto texto = [&DataSet](const char* campo) {
        db::TField* f = DataSet.FindField(campo);
        return f && !DataSet.IsEmpty() ? f->AsString() : std::string();
    };
    Caminho_Logo = texto("ARQUIVO_LOGO");
    Caminho_RTM = texto("ARQUIVO_RTM");
    if (Caminho_RTM.empty()) Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe\\retrato.rtm";
}
