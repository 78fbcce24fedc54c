// The operations on a point-of-sale coupon's document that both manager
// screens offer their holder beside the sending: one body here, each screen
// keeping its own public names and argument order.
// Coupon SQL runs on the coupon connection.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

void TF_eDoc_Base::CriaConsultasNFCeOperacoes() {
    Q_Cancelamento_NFCe = ConsultaDaTela(
        "Q_Cancelamento_NFCe",
        {"SELECT C.CANCELAMENTO_DATA, C.SITUACAO, C.CANCELAMENTO_MOTIVO, C.NUMERO_CUPOM, C.DATA_EMISSAO,",
         "       C.CHAVE_ACESSO, C.ID_CUPOM", "  FROM KORVA_PDV.CUPOM C", " WHERE C.ID_CUPOM = :P_ID_CUPOM"});
}

void TF_eDoc_Base::abrirCancelamentoNFCe(double idCupom) {
    db::TQuery& q = *Q_Cancelamento_NFCe;
    q.Close();
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    q.Open();
}

bool TF_eDoc_Base::existeFechamentoCaixa(double idCupom) {
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add("SELECT COUNT(*) FECHAMENTO");
    q.SQL().Add("  FROM KORVA_PDV.FECHAMENTO F, KORVA_PDV.CUPOM C");
    q.SQL().Add(" WHERE C.ID_CUPOM = :ID_CUPOM");
    q.SQL().Add("   AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV");
    q.SQL().Add("   AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA");
    q.ParamByName("ID_CUPOM").SetAsFloat(idCupom);
    q.Open();
    return q.FieldByName("FECHAMENTO").AsInteger() > 0;
}
