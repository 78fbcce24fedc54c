// The parts of a point-of-sale coupon's TX2 text that come from the coupon
// itself: the CST-900 flag the totals depend on, the totals summed over the
// items, the change given (layout 3.10), the consumer's e-mail lines, and
// the text kept on the coupon.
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
    CriaConsultaTotaisNFCe();
    Q_TagsNFCeExtra =
        ConsultaDaTela("Q_TagsNFCeExtra", {"SELECT KORVA_PDV.FORMAT_VALOR_NFCE(C.VALOR_TROCO, 2) ValorTroco, C.ID_CUPOM",
                                           "  FROM KORVA_PDV.CUPOM C", " WHERE C.ID_CUPOM = :P_ID_CUPOM"});
}

// The ICMS codes whose base, rate and value the text carries, and those of
// the substitution base.
#define CST_ICMS "'000', '010', '020', '051', '070', '090', '100', '110', '120', '151', '170', '190', '200', " \
                 "'210', '220', '251', '270', '290', '900'"
#define CST_ST "'010', '030', '070', '090', '110', '130', '170', '190', '201', '202', '210', '230', '270', " \
               "'290', '900'"
#define SOMA(expr) "KORVA_PDV.FORMAT_VALOR_NFCE(SUM(" expr "), 2)"
#define SEM_310(valor) "CASE WHEN NVL(:PVERSAO_XML_NFE, ' ') <> '3.10' THEN " valor " END"

void TF_eDoc::CriaConsultaTotaisNFCe() {
    Q_TagsNFCe_Soma_Totais = ConsultaDaTela(
        "Q_TagsNFCe_Soma_Totais",
        {"SELECT CASE WHEN NVL(SUM(I.ICMS_BASE_CALCULO), 0) = 0",
         "              OR (MAX(E.REGIME_TRIBUTARIO) = 1 AND :PEXISTECST900 = 0) THEN '0.00'",
         "            ELSE " SOMA("CASE WHEN I.ICMS_CST IN (" CST_ICMS ") THEN NVL(I.ICMS_BASE_CALCULO, 0) ELSE 0 END")
         " END VBC_W03,",
         "       " SOMA("CASE WHEN I.ICMS_CST IN (" CST_ICMS ") THEN NVL(I.ICMS_VALOR, 0) ELSE 0 END") " VICMS_W04,",
         "       " SOMA("CASE WHEN I.ICMS_CST IN (" CST_ST ") THEN NVL(I.ICMS_ST_BASE_CALCULO, 0) ELSE 0 END") " VBCST_W05,",
         "       " SOMA("NVL(I.ICMS_ST_VALOR, 0)") " VST_W06,",
         "       " SEM_310("'0.00'") " VFCPST_W06A,",
         "       " SEM_310("'0.00'") " VFCPSTRET_W06B,",
         "       " SOMA("NVL(I.VALOR_BRUTO, 0)") " VPROD_W07,",
         "       " SOMA("NVL(I.IPI_VALOR, 0)") " VII_W11,",
         "       " SEM_310("KORVA_PDV.FORMAT_VALOR_NFCE(0, 2)") " VIPIDEVOL_W12A,",
         "       " SOMA("NVL(I.PIS_VALOR, 0)") " VPIS_W13,",
         "       " SOMA("NVL(I.COFINS_VALOR, 0)") " VCOFINS_W14,",
         "       " SOMA("NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0)") " VOUTRO_W15,",
         "       " SOMA("NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0)") " VDESC_W10,",
         "       " SOMA("NVL(I.VALOR_BRUTO, 0) - NVL(I.VALOR_DESCONTO, 0) - NVL(I.VALOR_DESCONTO_VENDA, 0)"
                     " + NVL(I.ICMS_ST_VALOR, 0) + NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0)"
                     " + NVL(I.IPI_VALOR, 0)") " VNF_W16,",
         "       " SOMA("CASE WHEN I.VALOR_APROXIMADO_TRIBUTOS > 0 THEN I.VALOR_APROXIMADO_TRIBUTOS"
                     " ELSE NVL(I.VALOR_TOTAL_TRIBUTOS, 0) END") " vTotTrib_W16a,",
         "       " SOMA("NVL(I.VALOR_DESONERACAO_BENEFICIO, 0)") " vICMSDeson_W04a,",
         "       " SEM_310("'0.00'") " VFCP_W04H,",
         "       '0.00' VFRETE_W08, '0.00' VSEG_W09, 9 MODFRETE_X02,",
         "       " SOMA("NVL(I.IPI_VALOR, 0)") " VIPI_W12,",
         "       C.ID_CUPOM",
         "  FROM KORVA_PDV.CUPOM C",
         "  LEFT JOIN KORVA_PDV.CUPOM_ITEM I ON I.ID_CUPOM = C.ID_CUPOM",
         "  LEFT JOIN KORVA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
         " WHERE C.ID_CUPOM = :P_ID_CUPOM",
         " GROUP BY C.ID_CUPOM"});
}

void TF_eDoc::adicionarTotaisTX2NFCe(rtl::TStringList& lista, double idCupom, const std::string& versaoXmlNFe,
                                      bool existeCST900) {
    db::TQuery& q = *Q_TagsNFCe_Soma_Totais;
    FechaAoSair fecha{q};
    q.Close();
    q.ParamByName("PVERSAO_XML_NFE").SetAsString(versaoXmlNFe);
    q.ParamByName("PEXISTECST900").SetAsInteger(existeCST900 ? 1 : 0);
    AbrirNoCupom(q, ConexaoCupom(), idCupom);
    if (!q.IsEmpty()) U_eDoc_Comum::AdicionaCamposTX2(lista, q);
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
