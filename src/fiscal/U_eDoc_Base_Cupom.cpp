// The small services of the coupon work, one body for both screens: the
// coupon's cancellation in the database, its situation text, the splitters
// of the manager server's delimited answers, the server's clock and the tag
// writer of the coupon connection's queries.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/ContingenciaPdv.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/StringList.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

namespace {

std::unique_ptr<db::TQuery> Consulta(db::TDatabase& base) {
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName(base.DatabaseName());
    return q;
}

// "Cut": the text before the first delimiter character, dropping it with
// the delimiter; without one the field is empty and nothing is dropped.
std::string CortaNoDelimitador(std::string& resto, const std::string& delimitador) {
    const int p = delimitador.empty() ? 0 : rtl::Pos(delimitador.substr(0, 1), resto);
    std::string campo = rtl::Copy(resto, 1, p - 1);
    if (p > 0) resto = rtl::Copy(resto, p + 1);
    return campo;
}

// The connection whose transaction a coupon's cancellation belongs to: the
// coupon connection, where the coupon and CF-e cancellations open theirs;
// the module's own when only that one holds a transaction (the native
// screen's component cancellation of an NFC-e). With none open (bringing a
// coupon in line with the server) the coupon connection writes at once.
db::TDatabase& ConexaoDoCancelamento(db::TDatabase& cupom) {
    if (cupom.InTransaction()) return cupom;
    db::TDatabase* principal = db::TDatabase::Find("Data_Base");
    return principal && principal->InTransaction() ? *principal : cupom;
}

}  // namespace

namespace {

// Both cancellations of a coupon; `daForma` ties the receipts sent again to
// their own payment form.
void CancelaCupom(db::TDatabase& banco, const std::string& data, const std::string& motivo, const std::string& usuario,
                  double idCupom, bool daForma) {
    try {
        // Inside the cancellation's transaction, so that a refused
        // cancellation leaves the coupon as it was.
        auto q = Consulta(ConexaoDoCancelamento(banco));
        q->SQL().Add("BEGIN");
        q->SQL().Add("  UPDATE KORVA_PDV.CUPOM");
        q->SQL().Add("     SET SITUACAO = 'C',");
        q->SQL().Add("         CANCELAMENTO_DATA = TO_DATE(:CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI:ss'),");
        q->SQL().Add("         CANCELAMENTO_MOTIVO = :MOTIVO,");
        q->SQL().Add("         CANCELAMENTO_USER = :USERNAME,");
        q->SQL().Add("         SITUACAO_WS_OFFLINE = 'P'");
        q->SQL().Add("   WHERE ID_CUPOM = :P_ID_CUPOM;");
        q->SQL().Add("  UPDATE KORVA_PDV.CUPOM_RECEBIMENTO");
        q->SQL().Add("     SET RECEBIMENTO_ENVIADO = 0");
        q->SQL().Add("   WHERE ID_CUPOM = :P_ID_CUPOM");
        // Every receipt of the coupon, once any active form of code '05'
        // exists, whatever form the receipt itself was paid in: the point of
        // sale sends a cancelled coupon's receipts again from this flag.
        q->SQL().Add("     AND EXISTS (SELECT 1 FROM KORVA_PDV.FORMA_PAGAMENTO F");
        if (daForma)
            q->SQL().Add("                  WHERE F.ID_FORMA_PAGAMENTO = KORVA_PDV.CUPOM_RECEBIMENTO.ID_FORMA_PAGAMENTO");
        q->SQL().Add(std::string(daForma ? "                    AND" : "                  WHERE") +
                     " F.ATIVO = 1 AND F.CODIGO_FORMA_PGTO_SEFAZ = '05');");
        q->SQL().Add("END;");
        q->ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
        q->ParamByName("MOTIVO").SetAsString(motivo);
        q->ParamByName("CANCELAMENTO_DATA").SetAsString(data);
        q->ParamByName("USERNAME").SetAsString(usuario);
        q->ExecSQL();
    } catch (const rtl::Exception& e) {
        throw rtl::Exception(e.Message());
    }
}

}  // namespace

void TF_eDoc_Base::setarCupomCancelado(const std::string& data, const std::string& motivo,
                                         const std::string& usuario, double idCupom) {
    CancelaCupom(ConexaoCupom(), data, motivo, usuario, idCupom, false);
}

void TF_eDoc_Base::GravarCancelamentoNFCe(const std::string& data, const std::string& motivo,
                                            const std::string& usuario, double idCupom) {
    CancelaCupom(ConexaoCupom(), data, motivo, usuario, idCupom, true);
}

void TF_eDoc_Base::buscarDescricaoSituacaoNFCe(const std::string& situacao, std::string& descricao) {
    try {
        auto q = Consulta(ConexaoCupom());
        q->SQL().Add("SELECT SUBSTR(KORVA_PDV.DESCRICAO_SITUACAO(:SITUACAO),1,100) DESCRICAO_SITUACAO FROM DUAL");
        q->ParamByName("SITUACAO").SetAsString(situacao);
        q->Open();
        descricao = q->FieldByName("DESCRICAO_SITUACAO").AsString();
    } catch (const rtl::Exception& e) {
        vcl::MessageDlg("Ocorreu o seguinte erro ao buscar a situação da NFCe:" + e.Message(), vcl::mtWarning,
                        {vcl::mbOK});
    }
}

U_KORVA::TRetornoManager TF_eDoc_Base::lerRetornoCancelamentoNFCe(const std::string& resposta) {
    U_KORVA::TRetornoManager r;
    std::string resto = resposta;
    r.protocoloCancelamento = CortaNoDelimitador(resto, delimitador);
    r.codigoRetorno = CortaNoDelimitador(resto, delimitador);
    r.descricaoRetorno = resto;
    return r;
}

void TF_eDoc_Base::lerRetornoInutilizacaoNFCe(const std::string& resposta, U_KORVA::TRetornoManager& retorno) {
    std::string resto = resposta;
    retorno.protocolo = CortaNoDelimitador(resto, delimitador);
    retorno.codigoRetorno = CortaNoDelimitador(resto, delimitador);
    retorno.descricaoRetorno = resto;
}

void TF_eDoc_Base::validarRetornoInutilizacaoNFCe(const std::string& resposta) {
    // 102 is the voiding's success: an answer without it failed too. The
    // code stands between the company's own delimiters, as the answer is cut.
    const bool erro = rtl::Pos("EXCEPTION", resposta) > 0 || rtl::Pos("REJEICAO", rtl::UpperCase(resposta)) > 0 ||
                      rtl::Pos("Rejeição", resposta) > 0 ||
                      rtl::Pos(delimitador + "102" + delimitador, resposta) == 0;
    if (!erro) return;
    std::string resto = resposta;
    CortaNoDelimitador(resto, delimitador);
    CortaNoDelimitador(resto, delimitador);
    throw rtl::Exception(resto);
}

rtl::TDateTime TF_eDoc_Base::fDataServidor() {
    try {
        auto q = Consulta(ConexaoCupom());
        q->SQL().Add("SELECT SYSDATE \"Data\" FROM DUAL");
        q->Open();
        return rtl::TDateTime(q->FieldByName("Data").AsFloat());
    } catch (const rtl::Exception&) {
        throw rtl::Exception("Erro ao buscar a Data Servidor");
    }
}

rtl::TDateTime TF_eDoc_Base::ServerDate() {
    auto q = Consulta(ConexaoCupom());
    q->SQL().Add("SELECT SYSDATE \"Data\" FROM DUAL");
    q->Open();
    return q->FieldByName("Data").AsDateTime();
}


void TF_eDoc_Base::adicionarCamposTX2NFCe(rtl::TStringList& lista, db::TQuery& query) {
    U_eDoc_Comum::adicionarCamposTX2(lista, query);
}

double TF_eDoc_Base::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
    auto q = Consulta(ConexaoCupom());
    q->SQL().Add(TipoEnvio == teNFCE ? "SELECT KORVA_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL FROM DUAL"
                                : "SELECT KORVA_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL FROM DUAL");
    q->Open();
    return q->Fields(0).AsFloat();
}

void TF_eDoc_Base::descartarNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, std::string& resposta) {
    const std::string caminho = TipoEnvio == teNFCE ? "/ManagerAPIWeb/nfce/descarta" : "/ManagerAPIWeb/nfe/descarta";
    try {
        rtl::TStringList campos;
        campos.Add("chaveNota=" + U_KORVA::CodificaURL(chave));
        resposta = Post(caminho, campos);
        validaException(resposta);
    } catch (const std::exception& e) {
        // The refusal is logged with no fita and no coupon, so only the caller sees it.
        throw rtl::Exception(std::string("Problemas ao descartar no Manager e-Doc! ") + e.what());
    }
}

void TF_eDoc_Base::DescartarNFCe(double id_cupom, const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita,
                                 TTipoEnvioNFCe TipoEnvio) {
    const std::string tracos(40, '-');
    RegistrarLogNFCe(tracos, mmFita, id_cupom);
    RegistrarLogNFCe(std::string("   Descartando ") + palavraDocumentoCupom(TipoEnvio) + "...", mmFita, id_cupom);
    std::string resposta;
    descartarNFCeManager(chave_Acesso, TipoEnvio, resposta);
    RegistrarLogNFCe("   " + resposta, mmFita, id_cupom);
    validaException(resposta);
    RegistrarLogNFCe(tracos, mmFita, id_cupom);
}

void TF_eDoc_Base::CriaConsultasCupom() {
    Q_Parametros_NFCe_DBE = ConsultaDaTela(
        "Q_Parametros_NFCe_DBE",
        {"SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.EDOC_SERIE_SCAN,",
         "       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, P.VERSAO_XML_NFCE, P.VERSAO_XML,",
         "       KORVA_PDV.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC,",
         "       PDV.NFCE_IMPRESSORA, PDV.FORMA_IMPRESSAO, PDV.SERIE_NOTA, VE.SERIE SERIE_NFE, PDV.CONTINGENCIA_FORMA,",
         "       CASE WHEN NVL(PDV.TIPO_EMISSAO_CONTINGENCIA, 0) = 0 THEN 9",
         "            ELSE PDV.TIPO_EMISSAO_CONTINGENCIA END TIPO_EMISSAO_CONTINGENCIA,",
         "       " MOTIVO_CONTINGENCIA_PDV " CONTINGENCIA_MOTIVO,",
         "       P.CODIGO_EMPRESA, PDV.SEQUENCIAL_PDV",
         "  FROM KORVA_PDV.PARAMETROS P, KORVA_PDV.EMPRESA E, KORVA_PDV.PDV PDV, KORVA_PDV.PARAMETROS_VENDA VE",
         " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
         "   AND PDV.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
         "   AND (:SEQUENCIAL_PDV = 0 OR PDV.SEQUENCIAL_PDV = :SEQUENCIAL_PDV)",
         "   AND VE.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA",
         " ORDER BY PDV.SEQUENCIAL_PDV"});
}

void TF_eDoc_Base::abrirParametrosNFCe(double empresa, double sequencialPDV) {
    db::TQuery& q = *Q_Parametros_NFCe_DBE;
    q.Close();
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    q.ParamByName("SEQUENCIAL_PDV").SetAsFloat(sequencialPDV);
    q.Open();
    q.First();
}
