// The coupon's NFC-e (or NF-e) through the manager server, one body for both
// screens: the coupon's progress log, its row and its situation writers.
#include <functional>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/StringList.h"
#include "vcl/DBCtrls.h"

namespace {

// An anonymous block on the coupon connection that writes the coupon and
// commits at once, outside any work of the caller; a failure is raised as
// falha followed by the database's message.
void blocoCupom(db::TDatabase& base, const std::string& atribuicoes, double idCupom, const std::string& falha,
                const std::function<void(db::TQuery&)>& parametros = {}) {
    db::TQuery q;
    q.SetDatabaseName(base.DatabaseName());
    q.SQL().Add("BEGIN");
    q.SQL().Add("  UPDATE KORVA_PDV.CUPOM SET " + atribuicoes + " WHERE ID_CUPOM = :P_ID_CUPOM;");
    q.SQL().Add("  COMMIT;");
    q.SQL().Add("END;");
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    if (parametros) parametros(q);
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(falha + e.what());
    }
}

}  // namespace

void TF_eDoc_Base::RegistrarLogNFCe(const std::string& Ocorrencia, vcl::TRxDBRichEdit* mmFita, double idCupom) {
    const bool gravar = Ocorrencia == "Gravar";
    if ((fOrigemEnvioNota == oePDV || fOrigemEnvioNota == oeThreadEnvio || gravar) && idCupom > 0) {
        try {
            db::TQuery q;
            q.SetDatabaseName(ConexaoCupom().DatabaseName());
            std::string texto = mmFita ? mmFita->Lines.Text() : std::string();
            if (fOrigemEnvioNota == oeGerenciadoreDOC && gravar) {
                // Every manager call adds its fita to the coupon's history.
                q.SQL().Add("SELECT LOG_OPERACAO_VENDA FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
                q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
                q.Open();
                if (!q.IsEmpty()) texto = q.FieldByName("LOG_OPERACAO_VENDA").AsString() + texto;
                q.Close();
                q.SQL().Clear();
            }
            if (mmFita) {
                q.SQL().Add("UPDATE KORVA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :P_DESCRICAO_LOG WHERE ID_CUPOM = :P_ID_CUPOM");
                q.ParamByName("P_DESCRICAO_LOG").SetAsMemo(texto);
            } else {
                q.SQL().Add("UPDATE KORVA_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :P_DESCRICAO_LOG WHERE ID_CUPOM = :P_ID_CUPOM");
                q.ParamByName("P_DESCRICAO_LOG").SetAsString(Ocorrencia);
            }
            q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
            q.ExecSQL();
        } catch (const std::exception& e) {
            throw rtl::Exception(std::string("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                                 e.what());
        }
    }
    // The line takes the colour and style the caller set on the fita.
    if (mmFita && !gravar) mmFita->AppendLine("   " + Ocorrencia);
}

db::TQuery& TF_eDoc_Base::abrirQ_NFCe(double idCupom) {
    if (!Q_NFCe) {
        Q_NFCe = ConsultaDaTela("Q_NFCe", {"SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE,",
                                           "       SITUACAO_CUPOM_IGNORADO",
                                           "  FROM KORVA_PDV.CUPOM",
                                           " WHERE ID_CUPOM = :P_ID_CUPOM"});
    }
    Q_NFCe->Close();
    Q_NFCe->SetDatabaseName(ConexaoCupom().DatabaseName());
    Q_NFCe->ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    Q_NFCe->Open();
    return *Q_NFCe;
}

void TF_eDoc_Base::setarCupomAutorizado(const U_KORVA::TRetornoManager& retorno) {
    const rtl::TDateTime data =
        retorno.dataAutorizacao.empty() ? rtl::Now() : rtl::StrToDateTime(retorno.dataAutorizacao);
    blocoCupom(ConexaoCupom(),
               "SITUACAO = 'A', NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO, DATA_AUTORIZACAO = :DATA_AUTORIZACAO, "
               "CHAVE_ACESSO = :CHAVE_ACESSO",
               retorno.id_documento, "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ",
               [&](db::TQuery& q) {
                   q.ParamByName("NUMERO_PROTOCOLO").SetAsString(retorno.protocolo);
                   q.ParamByName("DATA_AUTORIZACAO").SetAsDateTime(data);
                   q.ParamByName("CHAVE_ACESSO").SetAsString(retorno.chaveAcesso);
               });
}

void TF_eDoc_Base::setarCupomDenegado(double idCupom) {
    blocoCupom(ConexaoCupom(), "SITUACAO = 'G'", idCupom, "Problemas ao setar a situação da NFCe para Denegada!\r");
}

void TF_eDoc_Base::setarCupomDigitacao(double idCupom) {
    blocoCupom(ConexaoCupom(), "SITUACAO = 'D'", idCupom, "Problemas ao setar a situação da NFCe para Digitação\r");
}

void TF_eDoc_Base::setarCupomProcessamento(double idCupom) {
    blocoCupom(ConexaoCupom(), "SITUACAO = 'P'", idCupom,
               "Problemas ao setar a situação da NFCe para Em Processamento!\r");
}
