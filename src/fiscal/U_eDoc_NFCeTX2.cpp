// The parts of a point-of-sale coupon's TX2 text that come from the coupon
// itself: the CST-900 flag the totals depend on, the change given (layout
// 3.10), the consumer's e-mail lines, and the text kept on the coupon.
// Coupon SQL runs on the coupon connection.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

using U_eDoc_Comum::FechaAoSair;

// A form query reopened on the coupon connection for one coupon.
void AbrirNoCupom(db::TQuery& q, db::TDatabase& conexao, double idCupom) {
    q.Close();
    q.SetDatabaseName(conexao.DatabaseName());
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    q.Open();
}

}  // namespace

void TF_eDoc::CriaConsultasNFCeTX2() {
    Q_existeCST900_NFCe = ConsultaDaTela("Q_existeCST900_NFCe", {"SELECT MAX(I.ID_CUPOM) EXISTE",
                                                                 "  FROM KORVA_PDV.CUPOM_ITEM I",
                                                                 " WHERE I.ID_CUPOM = :P_ID_CUPOM",
                                                                 "   AND I.ICMS_CST = '900'"});
    Q_TagsNFCeExtra =
        ConsultaDaTela("Q_TagsNFCeExtra", {"SELECT KORVA_PDV.FORMAT_VALOR_NFCE(C.VALOR_TROCO, 2) ValorTroco, C.ID_CUPOM",
                                           "  FROM KORVA_PDV.CUPOM C", " WHERE C.ID_CUPOM = :P_ID_CUPOM"});
}

bool TF_eDoc::existeCST900NFCe(double idCupom) {
    db::TQuery& q = *Q_existeCST900_NFCe;
    FechaAoSair fecha{q};
    AbrirNoCupom(q, ConexaoCupom(), idCupom);
    return !q.FieldByName("EXISTE").IsNull();
}

void TF_eDoc::adicionarTrocoTX2NFCe(rtl::TStringList& lista, double idCupom) {
    db::TQuery& q = *Q_TagsNFCeExtra;
    FechaAoSair fecha{q};
    AbrirNoCupom(q, ConexaoCupom(), idCupom);
    if (!q.IsEmpty()) U_eDoc_Comum::AdicionaCamposTX2(lista, q);
}

void TF_eDoc::adicionarEmailTX2NFCe(rtl::TStringList& lista, vcl::TRichEdit* /*mmFita*/, TTipoEnvioNFCe TipoEnvio,
                                    double idCupom) {
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add("SELECT EMAIL FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    q.Open();
    const std::string email = q.IsEmpty() ? std::string() : q.FieldByName("EMAIL").AsString();
    if (rtl::Trim(email).empty()) return;
    const bool nfe = TipoEnvio == TeNFE;
    lista.Add("EmailDestinatario=" + email);
    lista.Add(nfe ? "Assunto= Você recebeu uma NF-e!" : "Assunto= Você recebeu uma NFC-e!");
    lista.Add(nfe ? "Texto=Segue em anexo o XML e o PDF da NF-e" : "Texto=Segue em anexo o XML e o PDF da NFC-e");
    lista.Add("AnexaPDF=1");
}

void TF_eDoc::gravarTX2Cupom(const TNFCe& nfce) {
    try {
        db::TQuery q;
        q.SetDatabaseName(ConexaoCupom().DatabaseName());
        q.SQL().Add("UPDATE KORVA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :P_ID_CUPOM");
        q.ParamByName("TXT2").SetAsString(nfce.NFCe ? nfce.NFCe->Text() : std::string());
        q.ParamByName("P_ID_CUPOM").SetAsFloat(nfce.id_NFCe);
        q.ExecSQL();
    } catch (const rtl::Exception&) {
        // The stored text is a copy for the plant's support; the sending goes on.
    } catch (const std::exception&) {
    }
}
