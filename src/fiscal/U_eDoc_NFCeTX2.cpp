// The NFC-e or NF-e text of a point-of-sale coupon, one body for both
// screens: header, emitter and recipient, the totals summed over the items
// (with the CST-900 flag they depend on), the item groups, the payment and
// intermediary groups, the printer and e-mail lines, the change given
// (layout 3.10), and the text kept on the coupon. Coupon SQL runs on the
// coupon connection.
#include <cmath>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/ContingenciaPdv.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/PrecoCupom.h"
#include "foundation/TrocoCupom.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "vcl/DBCtrls.h"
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

void TF_eDoc_Base::CriaConsultasNFCeTX2() {
    Q_existeCST900_NFCe = ConsultaDaTela("Q_existeCST900_NFCe", {"SELECT MAX(I.ID_CUPOM) EXISTE",
                                                                 "  FROM KORVA_PDV.CUPOM_ITEM I",
                                                                 " WHERE I.ID_CUPOM = :P_ID_CUPOM",
                                                                 "   AND I.ICMS_CST = '900'"});
    CriaConsultaTotaisNFCe();
    CriaConsultaTagsNFCe();
    CriaConsultaItensNFCe();
    CriaConsultaPagamentosNFCe();
    Q_TagsNFCeExtra =
        ConsultaDaTela("Q_TagsNFCeExtra", {"SELECT KORVA_PDV.FORMAT_VALOR_NFCE(C.VALOR_TROCO, 2) ValorTroco, C.ID_CUPOM",
                                           "  FROM KORVA_PDV.CUPOM C", " WHERE C.ID_CUPOM = :P_ID_CUPOM"});
}

// The ICMS codes whose base, rate and value the text carries, and those
// whose items carry the substitution's: the substitution totals sum those
// items alone, as the authority checks them against the items.
#define CST_ICMS "'000', '010', '020', '051', '070', '090', '100', '110', '120', '151', '170', '190', '200', " \
                 "'210', '220', '251', '270', '290', '900'"
#define CST_ST_ITEM "'010', '030', '070', '110', '130', '170', '190', '201', '202', '210', '230', '270', '290', '900'"
#define ST_ITEM(campo) "CASE WHEN I.ICMS_CST IN (" CST_ST_ITEM ") THEN NVL(I." campo ", 0) ELSE 0 END"
#define SOMA(expr) "KORVA_PDV.FORMAT_VALOR_NFCE(SUM(" expr "), 2)"
// The IPI an item carries in its own group (never on an NFC-e): the totals
// add no other, or vIPI and vNF would not match the items.
#define IPI_ITEM "CASE WHEN C.TIPO_NOTA <> 'NFCE' AND I.IPI_VALOR > 0 AND I.IPI_CST IS NOT NULL THEN I.IPI_VALOR ELSE 0 END"
#define SEM_310(valor) "CASE WHEN NVL(:PVERSAO_XML_NFE, ' ') <> '3.10' THEN " valor " END"

// The coupon's layout (its NF-e's when it goes as one) is not one of the
// 3.xx, which write no relieved ICMS, benefit code or EAN.
#define SEM_LAYOUT3(c, pr)                                                                                   \
    "NVL(SUBSTR(TRIM(CASE WHEN " c ".TIPO_NOTA = 'NFE' THEN " pr ".VERSAO_XML ELSE " pr ".VERSAO_XML_NFCE END)," \
    " 1, 1), ' ') <> '3'"
// A relief is a relieved value above 0. The groups that hold one (not the
// deferral group of CST 51) pair it with its reason, so both go together.
#define CST_DESONERADO "'020', '030', '040', '041', '050', '070', '090', '120', '130', '140', '141', '150', '170', " \
                       "'190', '220', '230', '240', '241', '250', '270', '290'"
#define DESONERADO_EM(item, layout) \
    layout " AND " item ".ICMS_CST IN (" CST_DESONERADO ") AND " item ".VALOR_DESONERACAO_BENEFICIO > 0"
// The relief an item writes, 0 for one it does not: the totals sum these
// alone, or the authority finds them apart from the items' (rejection 795).
#define DESONERACAO_ESCRITA(item, layout) \
    "CASE WHEN " DESONERADO_EM(item, layout) " THEN " item ".VALOR_DESONERACAO_BENEFICIO ELSE 0 END"

// PIS and COFINS: base and rate for 01, 02 and every CST of the "other"
// group; the value also for 03 (by quantity). The CSTs of the named groups:
// 05 (taxed by substitution) is one of the non-taxed, with no base, rate or
// value.
#define CST_PIS_GRUPO "'01', '02', '03', '04', '05', '06', '07', '08', '09'"
#define TRIBUTADO(cst) "(" cst " IN ('01', '02') OR " cst " NOT IN (" CST_PIS_GRUPO "))"
#define TRIBUTADO_VALOR(cst) "(" cst " IN ('01', '02', '03') OR " cst " NOT IN (" CST_PIS_GRUPO "))"
// The PIS or COFINS an item writes, 0 for one it does not: the totals sum
// these alone (rejections 602 and 603).
#define CONTRIBUICAO_ESCRITA(tributo) \
    "CASE WHEN " TRIBUTADO_VALOR("I." tributo "_CST") " THEN NVL(I." tributo "_VALOR, 0) ELSE 0 END"

void TF_eDoc_Base::CriaConsultaTotaisNFCe() {
    Q_TagsNFCe_Soma_Totais = ConsultaDaTela(
        "Q_TagsNFCe_Soma_Totais",
        {"SELECT CASE WHEN NVL(SUM(I.ICMS_BASE_CALCULO), 0) = 0",
         "              OR (MAX(E.REGIME_TRIBUTARIO) = 1 AND :PEXISTECST900 = 0) THEN '0.00'",
         "            ELSE " SOMA("CASE WHEN I.ICMS_CST IN (" CST_ICMS ") THEN NVL(I.ICMS_BASE_CALCULO, 0) ELSE 0 END")
         " END VBC_W03,",
         "       " SOMA("CASE WHEN I.ICMS_CST IN (" CST_ICMS ") THEN NVL(I.ICMS_VALOR, 0) ELSE 0 END") " VICMS_W04,",
         "       " SOMA(ST_ITEM("ICMS_ST_BASE_CALCULO")) " VBCST_W05,",
         "       " SOMA(ST_ITEM("ICMS_ST_VALOR")) " VST_W06,",
         "       " SEM_310("'0.00'") " VFCPST_W06A,",
         "       " SEM_310("'0.00'") " VFCPSTRET_W06B,",
         "       " SOMA("NVL(I.VALOR_BRUTO, 0)") " VPROD_W07,",
         // The coupon's items carry no import tax: vII is nil, the IPI goes to vIPI alone.
         "       KORVA_PDV.FORMAT_VALOR_NFCE(0, 2) VII_W11,",
         "       " SEM_310("KORVA_PDV.FORMAT_VALOR_NFCE(0, 2)") " VIPIDEVOL_W12A,",
         "       " SOMA(CONTRIBUICAO_ESCRITA("PIS")) " VPIS_W13,",
         "       " SOMA(CONTRIBUICAO_ESCRITA("COFINS")) " VCOFINS_W14,",
         "       " SOMA("NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0)") " VOUTRO_W15,",
         "       " SOMA("NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0)") " VDESC_W10,",
         "       " SOMA("NVL(I.VALOR_BRUTO, 0) - NVL(I.VALOR_DESCONTO, 0) - NVL(I.VALOR_DESCONTO_VENDA, 0)"
                     " + " ST_ITEM("ICMS_ST_VALOR") " + NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0)"
                     " + " IPI_ITEM) " VNF_W16,",
         "       " SOMA("CASE WHEN I.VALOR_APROXIMADO_TRIBUTOS > 0 THEN I.VALOR_APROXIMADO_TRIBUTOS"
                     " ELSE NVL(I.VALOR_TOTAL_TRIBUTOS, 0) END") " vTotTrib_W16a,",
         "       " SOMA(DESONERACAO_ESCRITA("I", SEM_LAYOUT3("C", "PR"))) " vICMSDeson_W04a,",
         "       " SEM_310("'0.00'") " VFCP_W04H,",
         "       '0.00' VFRETE_W08, '0.00' VSEG_W09, 9 MODFRETE_X02,",
         "       " SOMA(IPI_ITEM) " VIPI_W12,",
         "       C.ID_CUPOM",
         "  FROM KORVA_PDV.CUPOM C",
         "  LEFT JOIN KORVA_PDV.CUPOM_ITEM I ON I.ID_CUPOM = C.ID_CUPOM",
         "  LEFT JOIN KORVA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
         "  LEFT JOIN KORVA_PDV.PARAMETROS PR ON PR.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
         " WHERE C.ID_CUPOM = :P_ID_CUPOM",
         " GROUP BY C.ID_CUPOM"});
}

void TF_eDoc_Base::adicionarTotaisTX2NFCe(rtl::TStringList& lista, double idCupom, const std::string& versaoXmlNFe,
                                      bool existeCST900) {
    db::TQuery& q = *Q_TagsNFCe_Soma_Totais;
    FechaAoSair fecha{q};
    q.Close();
    q.ParamByName("PVERSAO_XML_NFE").SetAsString(versaoXmlNFe);
    q.ParamByName("PEXISTECST900").SetAsInteger(existeCST900 ? 1 : 0);
    AbrirNoCupom(q, ConexaoCupom(), idCupom);
    if (!q.IsEmpty()) U_eDoc_Comum::adicionarCamposTX2(lista, q);
}

bool TF_eDoc_Base::existeCST900NFCe(double idCupom) {
    db::TQuery& q = *Q_existeCST900_NFCe;
    FechaAoSair fecha{q};
    AbrirNoCupom(q, ConexaoCupom(), idCupom);
    return !q.FieldByName("EXISTE").IsNull();
}

void TF_eDoc_Base::adicionarTrocoTX2NFCe(rtl::TStringList& lista, double idCupom) {
    db::TQuery& q = *Q_TagsNFCeExtra;
    FechaAoSair fecha{q};
    AbrirNoCupom(q, ConexaoCupom(), idCupom);
    if (!q.IsEmpty()) U_eDoc_Comum::adicionarCamposTX2(lista, q);
}

void TF_eDoc_Base::adicionarEmailTX2NFCe(rtl::TStringList& lista, vcl::TRxDBRichEdit* /*mmFita*/, TTipoEnvioNFCe TipoEnvio,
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

void TF_eDoc_Base::gravarTX2Cupom(const TNFCe& nfce) {
    try {
        db::TQuery q;
        q.SetDatabaseName(ConexaoCupom().DatabaseName());
        q.SQL().Add("UPDATE KORVA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :P_ID_CUPOM");
        // A CLOB bind: a coupon's text runs past what a string bind holds.
        q.ParamByName("TXT2").SetAsMemo(nfce.NFCe ? nfce.NFCe->Text() : std::string());
        q.ParamByName("P_ID_CUPOM").SetAsFloat(nfce.id_NFCe);
        q.ExecSQL();
    } catch (const rtl::Exception&) {
        // The stored text is a copy for the plant's support; the sending goes on.
    } catch (const std::exception&) {
    }
}

// ---- header, emitter and recipient ----------------------------------------------------------------

// NFC-e, and NF-e of the layouts 3.10 and 4.00, write the newer header fields.
#define LAYOUT_NOVO "(:PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00'))"
// The anonymous consumer: a coupon without the consumer's document.
#define ANONIMO "NVL(C.CPF, '00000000000') = '00000000000'"
// A recipient field: none for the anonymous consumer, else the rural
// property's when the coupon names one, else the customer's.
#define DESTINO(propriedade, cliente) \
    "CASE WHEN " ANONIMO " THEN NULL WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN " propriedade " ELSE " cliente " END"
// A phone as the layout takes it: the digits padded to 12, less the first.
#define FONE(campo) "SUBSTR(LPAD(KORVA_PDV.SO_NUMERO(" campo "), 12, '0'), 2)"
// The state registration of the recipient: the coupon's, else the customer's.
#define IE_DEST "TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL))"
#define IE_ISENTA "(" IE_DEST " IS NULL OR UPPER(" IE_DEST ") IN ('ISENTO', 'ISENTA'))"
// In homologation the authority takes a named recipient only as this text,
// for an NFC-e as for an NF-e (else rejection 598).
#define HOMOLOGACAO "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"
// The recipient's document: the rural property's CNPJ when it has one (and
// the coupon a CPF, the anonymous consumer's too), else the coupon's CNPJ or
// CPF, none for the anonymous consumer and a foreign customer.
#define CNPJ_DEST                                                                                            \
    "CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL THEN"                                                             \
    " CASE WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000' AND NVL(CLI.UF, ' ') <> 'EX' THEN C.CPF END"    \
    " WHEN C.CPF IS NOT NULL THEN KORVA_PDV.SO_NUMERO(PR.CNPJ_PROPRIEDADE) END"
#define CPF_DEST                                                                                             \
    "CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000'"                 \
    " AND NVL(CLI.UF, ' ') <> 'EX' THEN C.CPF END"

void TF_eDoc_Base::CriaConsultaTagsNFCe() {
    Q_TagsNFCe = ConsultaDaTela(
        "Q_TagsNFCe",
        {"SELECT :PTIPO_ENVIO || C.CHAVE_ACESSO ID_A03,",
         "       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN PNFE.VERSAO_XML ELSE PNFE.VERSAO_XML_NFCE END VERSAO_A02,",
         "       SUBSTR(TO_CHAR(CID.CODIGO_MUNICIPIO_IBGE), 1, 2) CUF_B02,",
         // The key's code in its eight digits, leading zeros kept; a longer id is not cut.
         "       LPAD(NVL(C.SENHA_CHAVE_ACESSO, C.ID_CUPOM), GREATEST(LENGTH(NVL(C.SENHA_CHAVE_ACESSO, C.ID_CUPOM)), 8),",
         "            '0') CNF_B03,",
         "       NAT.NATOP NATOP_B04,",
         "       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN KORVA_PDV.RETORNA_FORMA_PGTO_NFCE(C.ID_CUPOM) END INDPAG_B05,",
         "       C.CODIGO_MODELO_DOCUMENTO MOD_B06,",
         "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN C.SERIE ELSE C.SERIE_NFE END SERIE_B07,",
         "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN C.NUMERO_CUPOM ELSE C.NUMERO_DOCUMENTO END NNF_B08,",
         "       CASE WHEN " LAYOUT_NOVO " THEN KORVA_PDV.FORMAT_DATE_NFCE(C.DATA_EMISSAO) END DHEMI_B09,",
         "       CASE WHEN NOT " LAYOUT_NOVO " THEN TO_CHAR(C.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' ||",
         "            TO_CHAR(C.DATA_EMISSAO, 'HH24:MI:SS') END DEMI_B09,",
         "       1 TPNF_B11,",
         "       CASE WHEN " LAYOUT_NOVO " THEN 1 END IDDEST_B11A,",
         "       CID.CODIGO_MUNICIPIO_IBGE CMUNFG_B12,",
         "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN 4 ELSE 1 END TPIMP_B21,",
         "       C.TIPO_EMISSAO_NFCE TPEMIS_B22,",
         "       SUBSTR(C.CHAVE_ACESSO, 44, 1) CDV_B23,",
         "       PNFE.IDENTIFICACAO_AMBIENTE_NFCE TPAMB_B24,",
         "       '1' FINNFE_B25,",
         "       CASE WHEN " LAYOUT_NOVO " THEN '1' END INDFINAL_B25A,",
         "       CASE WHEN " LAYOUT_NOVO " THEN '1' END INDPRES_B25B,",
         "       CASE WHEN " LAYOUT_NOVO " AND TRUNC(SYSDATE) >= KORVA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA,",
         "                 NVL(:MODELO_DOC, '65'), 1.10, :AMBIENTE)",
         "            THEN NVL(CATP.UTILIZA_INTERMEDIADOR, 0) END indIntermed_b25c,",
         "       0 PROCEMI_B26, 0 VERPROC_B27,",
         // In contingency the authority requires when it began and why: the
         // point of sale's; without its moment stored, or with a later one
         // (it entered contingency again), the coupon's emission, made
         // already in contingency, stands for it.
         "       CASE WHEN C.TIPO_EMISSAO_NFCE <> 1 THEN",
         "            KORVA_PDV.FORMAT_DATE_NFCE(LEAST(NVL(PDV.CONTINGENCIA_DATA, C.DATA_EMISSAO), C.DATA_EMISSAO)) END DHCONT_B28,",
         "       CASE WHEN C.TIPO_EMISSAO_NFCE <> 1 THEN " MOTIVO_CONTINGENCIA_PDV " END XJUST_B29,",
         "       LPAD(KORVA_PDV.SO_NUMERO(E.CGC), 14, '0') CNPJ_C02,",
         "       " SQL_ATE_60("E.RAZAO_SOCIAL") " XNOME_C03, " SQL_ATE_60("E.NOME_FANTASIA") " XFANT_C04,",
         "       " SQL_ATE_60("TRIM(E.ENDERECO)") " XLGR_C06, " SQL_NUMERO_OU_SN("E.NUMERO") " NRO_C07, NULL XCPL_C08,",
         "       " SQL_ATE_60("TRIM(E.BAIRRO)") " XBAIRRO_C09, CID.CODIGO_MUNICIPIO_IBGE CMUN_C10,",
         "       " SQL_ATE_60("TRIM(E.CIDADE)") " XMUN_C11,",
         "       E.UF UF_C12, REPLACE(E.CEP, '-', '') CEP_C13, '1058' CPAIS_C14, 'BRASIL' XPAIS_C15,",
         "       " FONE("E.FONE") " FONE_C16,",
         "       KORVA_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL) IE_C17, E.REGIME_TRIBUTARIO CRT_C21,",
         "       " CNPJ_DEST " CNPJ_E02,",
         "       " CPF_DEST " CPF_E03,",
         "       CASE WHEN " ANONIMO " THEN NULL",
         "            WHEN PNFE.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '" HOMOLOGACAO "'",
         "            ELSE " SQL_ATE_60("CLI.RAZAO_SOCIAL") " END XNOME_E04,",
         "       " DESTINO(SQL_ATE_60("TRIM(PR.ENDERECO)"), SQL_ATE_60("TRIM(CLI.ENDERECO)")) " XLGR_E06,",
         "       " DESTINO("NVL(TRIM(PR.NUMERO), 'S/N')", "NVL(TRIM(CLI.NUMERO), 'S/N')") " NRO_E07,",
         "       NULL XCPL_E08,",
         "       " DESTINO("PR.BAIRRO", "TRIM(CLI.BAIRRO)") " XBAIRRO_E09,",
         "       " DESTINO("CIDP.CODIGO_MUNICIPIO_IBGE", "CIDC.CODIGO_MUNICIPIO_IBGE") " CMUN_E10,",
         "       " DESTINO(SQL_ATE_60("INITCAP(TRIM(CIDP.DESCRICAO))"), SQL_ATE_60("INITCAP(TRIM(CLI.CIDADE))")) " XMUN_E11,",
         "       " DESTINO("CIDP.UF", "CIDC.UF") " UF_E12,",
         "       " DESTINO("REPLACE(PR.CEP, '-', '')", "REPLACE(CLI.CEP, '-', '')") " CEP_E13,",
         "       CASE WHEN NOT " ANONIMO " THEN '1058' END CPAIS_E14,",
         "       CASE WHEN NOT " ANONIMO " THEN 'BRASIL' END XPAIS_E15,",
         "       " DESTINO(FONE("PR.TELEFONE"), FONE("CLI.FONE")) " FONE_E16,",
         "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN NULL",
         "            WHEN :PVERSAO_XML_NFE IN ('3.10', '4.00') AND " IE_ISENTA " THEN NULL",
         "            ELSE KORVA_PDV.SO_NUMERO(" IE_DEST ") END IE_E17,",
         // Without a recipient document there is no recipient group, its
         // indicator neither (the anonymous consumer); the anonymous
         // consumer's rural property with a CNPJ is a recipient.
         "       CASE WHEN NVL(" CNPJ_DEST ", " CPF_DEST ") IS NULL THEN NULL",
         "            WHEN :PTIPO_ENVIO = 'NFCE' THEN CASE WHEN NVL(:PVERSAO_XML, ' ') <> '3.00' THEN '9' END",
         "            WHEN :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN",
         "                 CASE WHEN CLI.TIPO_PESSOA IN ('E', 'F') OR ENT.NAO_CONTRIBUINTE_ICMS = 1 THEN '9'",
         "                      WHEN " IE_ISENTA " THEN '2' ELSE '1' END END INDIEDEST_E16A,",
         "       CASE WHEN NOT " ANONIMO " AND TRIM(CLI.SUFRAMA) IS NOT NULL THEN CLI.SUFRAMA END ISUF_E18,",
         "       C.OBSERVACOES INFCPL_Z03,",
         "       CASE WHEN :PTIPO_ENVIO = 'NFCE' AND NVL(:PVERSAO_XML, ' ') <> '3.10' THEN",
         "            KORVA_PDV.FORMAT_VALOR_NFCE(NVL((SELECT SUM(" DESONERACAO_ESCRITA("D", SEM_LAYOUT3("C", "PNFE")) ")",
         "                                              FROM KORVA_PDV.CUPOM_ITEM D WHERE D.ID_CUPOM = C.ID_CUPOM), 0), 2)",
         "            END VICMSDESON_W04A,",
         "       CASE WHEN NVL(:PVERSAO_XML, ' ') <> '3.10' THEN '0.00' END VFCP_W04H,",
         "       PNFE.CNPJ_RESP_TECNICO CNPJ_ZD02, PNFE.NOME_RESP_TECNICO XCONTATO_ZD04,",
         "       PNFE.EMAIL_RESP_TECNICO EMAIL_ZD05, PNFE.FONE_RESP_TECNICO FONE_ZD06,",
         "       C.ID_CUPOM",
         "  FROM KORVA_PDV.CUPOM C",
         "  LEFT JOIN KORVA_PDV.CATEGORIA_PEDIDO CATP ON CATP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO",
         "  LEFT JOIN KORVA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV",
         "  LEFT JOIN KORVA_PDV.PARAMETROS PNFE ON PNFE.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
         "  LEFT JOIN KORVA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
         "  LEFT JOIN KORVA_PDV.CEP CEPE ON CEPE.CEP = E.CEP",
         "  LEFT JOIN KORVA_PDV.CIDADE CID ON CID.CODIGO = CEPE.CODIGO_CIDADE",
         "  LEFT JOIN KORVA_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
         "  LEFT JOIN KORVA_PDV.ENTIDADE ENT ON ENT.ID_ENTIDADE = CLI.ID_ENTIDADE",
         "  LEFT JOIN KORVA_PDV.CEP CEPC ON CEPC.CEP = CLI.CEP",
         "  LEFT JOIN KORVA_PDV.CIDADE CIDC ON CIDC.CODIGO = CEPC.CODIGO_CIDADE",
         "  LEFT JOIN KORVA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL",
         "  LEFT JOIN KORVA_PDV.CEP CEPP ON CEPP.CEP = PR.CEP",
         "  LEFT JOIN KORVA_PDV.CIDADE CIDP ON CIDP.CODIGO = CEPP.CODIGO_CIDADE",
         // The operation nature of the largest item total, the lower code on a tie.
         "  LEFT JOIN (SELECT ID_CUPOM, NATOP FROM (",
         "               SELECT I.ID_CUPOM, SUBSTR(I.CODIGO_NATUREZA_OPERACAO || ' ' || N.NOME, 1, 60) NATOP,",
         "                      ROW_NUMBER() OVER (ORDER BY SUM(NVL(I.VALOR_TOTAL, 0)) DESC,",
         "                                                  I.CODIGO_NATUREZA_OPERACAO) ORDEM",
         "                 FROM KORVA_PDV.CUPOM_ITEM I",
         "                 LEFT JOIN KORVA_PDV.NATUREZA_OPERACAO N",
         "                   ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO",
         "                WHERE I.ID_CUPOM = :P_ID_CUPOM",
         "                GROUP BY I.ID_CUPOM, I.CODIGO_NATUREZA_OPERACAO, N.NOME)",
         "              WHERE ORDEM = 1) NAT ON NAT.ID_CUPOM = C.ID_CUPOM",
         " WHERE C.ID_CUPOM = :P_ID_CUPOM"});
}

// ---- items ----------------------------------------------------------------------------------------

// Every ICMS code the origin is written for, and those written as a CST
// (the simplified regime's codes are written as CSOSN).
#define CST_TODOS "'000', '010', '020', '030', '040', '041', '050', '051', '060', '070', '090', '100', '101', " \
                  "'102', '110', '120', '130', '140', '141', '150', '151', '160', '170', '190', '200', '201', " \
                  "'202', '210', '220', '230', '240', '241', '250', '251', '260', '270', '290', '500', '900'"
#define CST_LISTA "'000', '010', '020', '030', '040', '041', '050', '051', '060', '070', '090', '100', '110', " \
                  "'120', '130', '140', '141', '150', '151', '160', '170', '190', '200', '210', '220', '230', " \
                  "'240', '241', '250', '251', '260', '270', '290'"
#define CST_REDUCAO "'020', '051', '070', '090', '120', '151', '170', '190', '220', '251', '270', '290', '900'"
#define FMT(expr, casas) "KORVA_PDV.FORMAT_VALOR_NFCE(" expr ", " #casas ")"
#define SE(cond, valor) "CASE WHEN " cond " THEN " valor " END"
#define ICMS_EM(lista) "CPI.ICMS_CST IN (" lista ")"
// The layouts 3.xx write no EAN, benefit code or exemption of the ICMS.
#define V3 "CPI.LAYOUT3 = 1"
#define NAO_V3 "CPI.LAYOUT3 = 0"
#define GTIN_DO_ITEM "NVL(" SQL_GTIN_VALIDO("CPI.CODIGO_BARRA") ", 'SEM GTIN')"
#define DESONERADO DESONERADO_EM("CPI", NAO_V3)
// By quantity the rate is the tax per unit in reais, at the layout's four
// decimals, so that the quantity times it gives the tax.
#define POR_UNIDADE(valor) FMT("CPI." valor " / NULLIF(CPI.QUANTIDADE, 0)", 4)
// The unit price with the decimals it has (two at least, ten at most).
#define PRECO_UNITARIO PRECO_UNITARIO_CUPOM("CPI.VALOR_UNITARIO", 10)
// The IPI group goes whole, with its code, or not at all (the layout has no
// group without the code): on a coupon sent as NF-e, for an item with IPI.
#define COM_IPI "CPI.TIPO_NOTA <> 'NFCE' AND CPI.IPI_VALOR > 0 AND CPI.IPI_CST IS NOT NULL"
// Codes 101 and 201 require the credit, 0 included; code 900 writes the
// rate and value as a pair when either is not 0, or neither.
#define CREDITO_SN(campo, casas)                                                                   \
    SE(ICMS_EM("'101', '201'") " OR (CPI.ICMS_CST = '900' AND (ROUND(NVL(CPI.ICMS_ALIQUOTA, 0), 4) <> 0" \
       " OR ROUND(NVL(CPI.ICMS_VALOR, 0), 2) <> 0))",                                                \
       FMT("NVL(" campo ", 0)", casas))
#define SOMA_NAO_ZERO(a, b) \
    "CASE WHEN NVL(" a ", 0) = 0 AND NVL(" b ", 0) = 0 THEN NULL ELSE " FMT("NVL(" a ", 0) + NVL(" b ", 0)", 2) " END"

void TF_eDoc_Base::CriaConsultaItensNFCe() {
    Q_TagsNFCeItem = ConsultaDaTela(
        "Q_TagsNFCeItem",
        // The items in the order the point of sale took them: in homologation
        // the authority wants the environment's text on item 1, and that text
        // goes to the first item taken. A repeated line stays two items.
        {"SELECT ROW_NUMBER() OVER (ORDER BY CPI.SEQUENCIAL_INS, CPI.ID_CUPOM_ITEM) NITEM_H02,",
         // A product without a GTIN (or with a bar code that is none) says
         // so from layout 4.00 on, as the layout requires.
         "       CASE WHEN " V3 " THEN ' ' ELSE " GTIN_DO_ITEM " END CEAN_I03,",
         "       P.CODIGO_PRODUTO CPROD_I02, NULL cBarra_I03a,",
         "       CASE WHEN CPI.IDENTIFICACAO_AMBIENTE_NFCE = 2 AND CPI.SEQUENCIAL_INS = CPI.PRIMEIRO",
         "            THEN 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'",
         // The shop's description may run past the item's 120 characters.
         "            ELSE SUBSTR(P.DESCRICAO, 1, 120) END XPROD_I04,",
         "       CASE WHEN TRIM(CF.CODIGO_NCM) = '99' THEN TRIM(CF.CODIGO_NCM)",
         "            ELSE LPAD(TRIM(REPLACE(CF.CODIGO_NCM, '.', '')), 8, '0') END NCM_I05,",
         "       LPAD(TRIM(REPLACE(CF.CODIGO_CEST, '.', '')), 7, '0') CEST_I05c,",
         "       NULL indEscala_I05d, NULL CNPJFab_I05e,",
         "       " SE(NAO_V3, "CPI.CODIGO_BENEFICIO_ICMS") " cBenef_I05f,",
         "       NULL EXTIPI_I06, CPI.CODIGO_NATUREZA_OPERACAO CFOP_I08, P.CODIGO_UNIDADE_MEDIDA UCOM_I09,",
         "       " FMT("CPI.QUANTIDADE", 4) " QCOM_I10, " PRECO_UNITARIO " VUNCOM_I10A,",
         "       " FMT("CPI.VALOR_BRUTO", 2) " VPROD_I11,",
         "       " SE(NAO_V3, GTIN_DO_ITEM) " cEANTrib_I12, NULL cBarraTrib_I71,",
         "       P.CODIGO_UNIDADE_MEDIDA UTRIB_I13, " FMT("CPI.QUANTIDADE", 4) " QTRIB_I14,",
         "       " PRECO_UNITARIO " VUNTRIB_I14A,",
         "       " SE(ICMS_EM(CST_TODOS), "CASE WHEN CPI.ORIGEM = 9 THEN 0 ELSE CPI.ORIGEM END") " ORIG_N11,",
         "       " SE(ICMS_EM(CST_LISTA), "SUBSTR(CPI.ICMS_CST, 2, 2)") " CST_N12,",
         "       " SE(ICMS_EM(CST_ICMS), "CPI.ICMS_MODALIDADE") " MODBC_N13,",
         "       " SE(ICMS_EM(CST_ICMS), FMT("CPI.ICMS_BASE_CALCULO", 2)) " VBC_N15,",
         "       " SE(ICMS_EM(CST_ICMS), FMT("CPI.ICMS_ALIQUOTA", 2)) " PICMS_N16,",
         "       " SE(ICMS_EM(CST_ICMS), FMT("CPI.ICMS_VALOR", 2)) " VICMS_N17,",
         "       NULL vBCFCP_N17a, NULL pFCP_N17b, NULL vFCP_N17c, NULL vBCFCPST_N23a, NULL pFCPST_N23b,",
         "       NULL vFCPST_N23d, NULL pST_N26a, NULL vICMSSubstituto_N26b, NULL vBCFCPSTRet_N27a,",
         "       NULL pFCPSTRet_N27b, NULL vFCPSTRet_N27d,",
         "       " SE(DESONERADO, FMT("CPI.VALOR_DESONERACAO_BENEFICIO", 2)) " vICMSDeson_N28a,",
         "       " SE(DESONERADO, "CPI.ICMS_MODALIDADE") " MOTDESICMS_N28,",
         "       " SE(ICMS_EM(CST_ST_ITEM), "CPI.ICMS_MODALIDADE") " MODBCST_N18,",
         "       " SE(ICMS_EM("'201', '202'"), FMT("CPI.ICMS_ST_MARGEM_LUCRO", 2)) " PMVAST_N19,",
         "       " SE(ICMS_EM(CST_ST_ITEM), FMT("CPI.ICMS_ST_BASE_CALCULO", 2)) " VBCST_N21,",
         "       " SE(ICMS_EM(CST_ST_ITEM), FMT("CPI.ICMS_ALIQUOTA", 2)) " PICMSST_N22,",
         "       " SE(ICMS_EM(CST_ST_ITEM), FMT("CPI.ICMS_ST_VALOR", 2)) " VICMSST_N23,",
         "       " SE(ICMS_EM(CST_REDUCAO) " AND NVL(CPI.ICMS_ALIQUOTA_REDUCAO, 0) <> 0",
                    FMT("CPI.ICMS_ALIQUOTA_REDUCAO", 2)) " PREDBC_N14,",
         "       " SE(ICMS_EM("'101', '102', '201', '202', '500', '900'"), "CPI.ICMS_CST") " CSOSN_N12A,",
         "       " CREDITO_SN("CPI.ICMS_ALIQUOTA", 4) " PCREDSN_N29,",
         "       " CREDITO_SN("CPI.ICMS_VALOR", 2) " VCREDICMSSN_N30,",
         "       " SE(COM_IPI, "'999'") " CENQ_O06,",
         "       " SE(COM_IPI, "SUBSTR(CPI.IPI_CST, -2)") " CST_O09,",
         "       " SE(COM_IPI, FMT("CPI.IPI_BASE_CALCULO", 2)) " vBC_O10,",
         "       " SE(COM_IPI, FMT("CPI.IPI_ALIQUOTA", 4)) " pIPI_O13,",
         "       " SE(COM_IPI, FMT("CPI.IPI_VALOR", 2)) " vIPI_O14,",
         "       CPI.PIS_CST CST_Q06,",
         "       " SE(TRIBUTADO("CPI.PIS_CST"), FMT("CPI.PIS_BASE_CALCULO", 2)) " VBC_Q07,",
         "       " SE(TRIBUTADO("CPI.PIS_CST"), FMT("CPI.PIS_ALIQUOTA", 2)) " PPIS_Q08,",
         "       " SE(TRIBUTADO_VALOR("CPI.PIS_CST"), FMT("CPI.PIS_VALOR", 2)) " VPIS_Q09,",
         // The quantity bases keep the weight's decimals: cut to two, the
         // quantity times the per-unit rate would no longer give the tax.
         "       " SE("CPI.PIS_CST = '03'", FMT("CPI.QUANTIDADE", 4)) " QBCPROD_Q10,",
         "       " SE("CPI.PIS_CST = '03'", POR_UNIDADE("PIS_VALOR")) " VALIQPROD_Q11,",
         "       CPI.COFINS_CST CST_S06,",
         "       " SE(TRIBUTADO("CPI.COFINS_CST"), FMT("CPI.COFINS_BASE_CALCULO", 2)) " VBC_S07,",
         "       " SE(TRIBUTADO("CPI.COFINS_CST"), FMT("CPI.COFINS_ALIQUOTA", 2)) " PCOFINS_S08,",
         "       " SE(TRIBUTADO_VALOR("CPI.COFINS_CST"), FMT("CPI.COFINS_VALOR", 2)) " VCOFINS_S11,",
         "       " SE("CPI.COFINS_CST = '03'", FMT("CPI.QUANTIDADE", 4)) " QBCPROD_S09,",
         "       " SE("CPI.COFINS_CST = '03'", POR_UNIDADE("COFINS_VALOR")) " VALIQPROD_S10,",
         "       " SOMA_NAO_ZERO("CPI.VALOR_DESCONTO", "CPI.VALOR_DESCONTO_VENDA") " VDESC_I17,",
         "       " SOMA_NAO_ZERO("CPI.VALOR_ACRESCIMO", "CPI.VALOR_ACRESCIMO_VENDA") " vOutro_I17a,",
         "       1 INDTOT_I17B,",
         "       CASE WHEN CPI.VALOR_APROXIMADO_TRIBUTOS > 0 THEN " FMT("CPI.VALOR_APROXIMADO_TRIBUTOS", 2),
         "            ELSE " FMT("CPI.VALOR_TOTAL_TRIBUTOS", 2) " END vTotTrib_M02,",
         "       CPI.ID_CUPOM",
         // The items with what of the coupon and its parameters they depend on.
         "  FROM (SELECT I.*, C.TIPO_NOTA, PR.IDENTIFICACAO_AMBIENTE_NFCE,",
         "               CASE WHEN " SEM_LAYOUT3("C", "PR") " THEN 0 ELSE 1 END LAYOUT3,",
         "               (SELECT MIN(M.SEQUENCIAL_INS) FROM KORVA_PDV.CUPOM_ITEM M WHERE M.ID_CUPOM = I.ID_CUPOM) PRIMEIRO",
         "          FROM KORVA_PDV.CUPOM_ITEM I",
         "          JOIN KORVA_PDV.CUPOM C ON C.ID_CUPOM = I.ID_CUPOM",
         "          LEFT JOIN KORVA_PDV.PARAMETROS PR ON PR.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
         "         WHERE I.ID_CUPOM = :P_ID_CUPOM) CPI",
         "  LEFT JOIN KORVA_PDV.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CPI.SEQUENCIAL_PRODUTO",
         "  LEFT JOIN KORVA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL",
         " ORDER BY NITEM_H02"});
}

// ---- payments -------------------------------------------------------------------------------------

// Technical note 2020.006 in the given version applies to the company today.
#define NOTA_TECNICA(codigo, versao)                                                                           \
    "TRUNC(SYSDATE) >= KORVA_PDV.DATAVIGENCIANOTATECNICA('" codigo "', :EMPRESA, NVL(:MODELO_DOC, '65'), " versao \
    ", :AMBIENTE)"
#define NT2020006(versao) NOTA_TECNICA("2020.006", versao)
// The payment institution's and the receiver's groups of technical note
// 2023.004, on the screen that writes them (:PGRUPO_INSTITUICAO 1).
#define NT2023004 "(:PGRUPO_INSTITUICAO = 1 AND " NOTA_TECNICA("2023.004", "1.11") ")"
#define LAYOUT_ANTIGO "SUBSTR(TRIM(:PVERSAO_XML), 1, 1) = '3'"
// The card brand by the operator's name (the administrator's when the
// operator is not known), VISA tried first; 99 when none matches.
#define BANDEIRA                                                                                             \
    "CASE WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%VISA%' THEN '01'"                          \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%MASTERCARD%' THEN '02'"                        \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%AMERICAN%EXPRESS%' THEN '03'"                  \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%SOROCRED%' THEN '04'"                          \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%DINERS%CLUB%' THEN '05'"                       \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%ELO%' THEN '06'"                               \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%HIPERCARD%' THEN '07'"                         \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%AURA%' THEN '08'"                              \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%CABAL%' THEN '09'"                             \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%ALELO%' THEN '10'"                             \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%BANES CARD%' THEN '11'"                        \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%CALCARD%' THEN '12'"                           \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%CREDZ%' THEN '13'"                             \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%DISCOVER%' THEN '14'"                          \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%GOODCARD%' THEN '15'"                          \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%GREENCARD%' THEN '16'"                         \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%HIPER%' THEN '17'"                             \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%JCB%' THEN '18'"                               \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%MAIS%' THEN '19'"                              \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%MAXVAN%' THEN '20'"                            \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%POLICARD%' THEN '21'"                          \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%REDECOMPRAS%' THEN '22'"                       \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%SODEXO%' THEN '23'"                            \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%VALECARD%' THEN '24'"                          \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%VEROCHEQUE%' THEN '25'"                        \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%VR%' THEN '26'"                                \
    " WHEN UPPER(NVL(CP.DESCRICAO, CR.NOME_ADM_CARTAO)) LIKE '%TICKET%' THEN '27' ELSE '99' END"
// The card operator's CNPJ: its own entity's, else that of the entity of
// the network's operators named like the administrator (the latest), else
// of the network's latest operator.
#define CNPJ_OPERADORA                                                                                       \
    "KORVA_PDV.SO_NUMERO(NVL(ECP.CPF_CNPJ, NVL("                                                            \
    "(SELECT X.CPF_CNPJ FROM KORVA_PDV.ENTIDADE X WHERE X.ID_ENTIDADE = (SELECT MAX(O.ID_ENTIDADE)"          \
    " FROM KORVA_PDV.CARTAO_OPERADORA O WHERE O.REDE = CR.REDE_CARTAO"                                       \
    " AND INSTR(O.DESCRICAO, CR.NOME_ADM_CARTAO) > 0)),"                                                     \
    "(SELECT X.CPF_CNPJ FROM KORVA_PDV.CARTAO_OPERADORA O, KORVA_PDV.ENTIDADE X"                            \
    " WHERE X.ID_ENTIDADE = O.ID_ENTIDADE AND O.ID_CARTAO_OPERADORA = (SELECT MAX(O2.ID_CARTAO_OPERADORA)"   \
    " FROM KORVA_PDV.CARTAO_OPERADORA O2 WHERE O2.REDE = CR.REDE_CARTAO)))))"
// One part of the payments: `terminal` for the card terminal's receipts;
// the change a cash receipt may carry as TROCO (none in the layouts 3.xx);
// the card's CNPJ (the intermediary's while it sells) only where the card
// group is, since the layout has no CNPJ without it; the operator's CNPJ
// and state together or neither, as the layout pairs them. Code 99
// ("others") always goes with a description, which the service demands:
// the coupon's, else the payment form's, else the code's name.
#define PARTE_PAGAMENTO(terminal, cartao, integracao, filtro)                                               \
    "SELECT FP.CODIGO_FORMA_PGTO_SEFAZ tPag_YA02,"                                                          \
    " CASE WHEN " NT2020006("1.20") " AND FP.CODIGO_FORMA_PGTO_SEFAZ = '99'"                               \
    " THEN NVL(NVL(C.DESC_MEIO_PAGAMENTO_SEFAZ, FP.DESC_MEIO_PAGAMENTO_SEFAZ), 'Outros')"                     \
    " ELSE FP.DESC_MEIO_PAGAMENTO_SEFAZ END xPag_YA02a,"                                                    \
    " " integracao " tpIntegra_YA04a,"                                                                       \
    " CASE WHEN " cartao " THEN CASE WHEN " NT2020006("1.10") " AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED"   \
    " ELSE " CNPJ_OPERADORA " END END CNPJ_YA05,"                                                            \
    " CASE WHEN " cartao " THEN " BANDEIRA " END tBand_YA06,"                                                 \
    " CASE WHEN " cartao " THEN CR.PROTOCOLO_AUTORIZACAO END cAut_YA07,"                                     \
    " CASE WHEN NOT " LAYOUT_ANTIGO " AND FP.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN NVL(C.VALOR_TROCO, 0) END"   \
    " TROCO, CR.VALOR VALOR_RECEBIDO,"                                                                       \
    " CASE WHEN " NT2023004 " AND EN.ID_ENTIDADE IS NOT NULL AND EN.UF IS NOT NULL"                            \
    " THEN KORVA_PDV.SO_NUMERO(EN.CPF_CNPJ) END CNPJPag_YA03c,"                                                \
    " CASE WHEN " NT2023004 " AND EN.ID_ENTIDADE IS NOT NULL AND KORVA_PDV.SO_NUMERO(EN.CPF_CNPJ) IS NOT NULL"  \
    " THEN EN.UF END UFPag_YA03d,"                                                                             \
    " CASE WHEN " NT2023004 " AND (" integracao ") IS NOT NULL AND NVL(EF.TIPO_PESSOA, ' ') <> 'F'"            \
    " THEN LPAD(KORVA_PDV.SO_NUMERO(EF.CGC), 14, '0') END CNPJReceb_YA07a,"                                    \
    " CR.ID_CUPOM, " terminal " PARTE, CR.ID_CUPOM_RECEBIMENTO"                                              \
    " FROM KORVA_PDV.CUPOM_RECEBIMENTO CR"                                                                   \
    " JOIN KORVA_PDV.CUPOM C ON C.ID_CUPOM = CR.ID_CUPOM"                                                    \
    " LEFT JOIN KORVA_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = CR.ID_FORMA_PAGAMENTO"               \
    " LEFT JOIN KORVA_PDV.CARTAO_OPERADORA CP ON CP.ID_CARTAO_OPERADORA = CR.ID_CARTAO_OPERADORA"            \
    " LEFT JOIN KORVA_PDV.ENTIDADE ECP ON ECP.ID_ENTIDADE = CP.ID_ENTIDADE"                                  \
    " LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CP.ID_ENTIDADE"                                    \
    " LEFT JOIN KORVA_FIS.EMPRESA EF ON EF.CODIGO_EMPRESA = C.CODIGO_EMPRESA"                                \
    " WHERE CR.ID_CUPOM = :P_ID_CUPOM AND " filtro

// A receipt by a payment form of the card kind.
#define CARTAO_MANUAL "FP.TIPO_PAGAMENTO = 3"

void TF_eDoc_Base::CriaConsultaPagamentosNFCe() {
    // The card terminal's receipts (a sale and no cancellation of it) come
    // first, then those made by hand; the part columns only order the rows.
    // The first cash receipt alone writes the coupon's change, once for the
    // document.
    Q_ParteNFCe = ConsultaDaTela("Q_ParteNFCe", {});
    TrocoCupom::Recebimentos(
        Q_ParteNFCe->SQL(),
        std::string("tPag_YA02, xPag_YA02a, KORVA_PDV.FORMAT_VALOR_NFCE(") + TrocoCupom::kValor +
            ", 2) vPag_YA03, tpIntegra_YA04a, CNPJ_YA05, tBand_YA06, cAut_YA07, CASE WHEN " +
            TrocoCupom::kCarregaTroco + " THEN " FMT("TROCO", 2) " END vTroco_YA09, CNPJPag_YA03c, UFPag_YA03d, "
            "CNPJReceb_YA07a, ID_CUPOM",
        {PARTE_PAGAMENTO("1", "1 = 1", "1",
                         "CR.ORIGEM = 'T'"
                         " AND EXISTS (SELECT 1 FROM KORVA_PDV.TEF_OPERACAO T"
                         " WHERE T.ID_CUPOM_RECEBIMENTO = CR.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CRT')"
                         " AND NOT EXISTS (SELECT 1 FROM KORVA_PDV.TEF_OPERACAO T"
                         " WHERE T.ID_CUPOM_RECEBIMENTO = CR.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CNC')"),
         // A card typed by hand (a voucher card too) is a card group not
         // integrated, since the layout has no card group without tpIntegra.
         PARTE_PAGAMENTO("2", CARTAO_MANUAL,
                         "CASE WHEN FP.CODIGO_FORMA_PGTO_SEFAZ IN ('03', '04') OR " CARTAO_MANUAL " THEN 2 END",
                         "NVL(CR.ORIGEM, 'M') = 'M'")});
}

// ---- the builder ----------------------------------------------------------------------------------

namespace {

// The settings' text, "" when the query has no row.
std::string Parametro(db::TQuery& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(campo).AsString() : std::string();
}

}  // namespace

void TF_eDoc_Base::montarTX2NFCe(TNFCe& nfce, vcl::TRxDBRichEdit* mmFita) {
    const double idCupom = nfce.id_NFCe;
    // 1. The environment: the label's, else the server's status answer;
    // when neither tells, production, as the payment groups take it.
    std::string letra;
    ambienteTX2(letra);
    // 2.
    nfce.NFCe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& lista = *nfce.NFCe;
    lista.Add("INCLUIR");
    // 3. - 4.
    const double empresa = retornaEmpresaCupom(idCupom);
    std::string modelo;
    retornarModeloCupom(modelo, idCupom);
    const bool cst900 = existeCST900NFCe(idCupom);
    // The settings as last opened; the coupon's company's when none are.
    db::TQuery& parametros = *Q_Parametros_NFCe_DBE;
    if (!parametros.Active()) abrirParametrosNFCe(empresa, 0);
    const std::string versaoNFCe = Parametro(parametros, "VERSAO_XML_NFCE");
    const std::string versaoNFe = Parametro(parametros, "VERSAO_XML");
    const bool nfe = nfce.TipoEnvio != teNFCE;
    const std::string tipo = nfe ? "NFE" : "NFCE";
    // 5.
    db::TQuery& tags = *Q_TagsNFCe;
    FechaAoSair fecha{tags};
    tags.Close();
    tags.ParamByName("PVERSAO_XML").SetAsString(versaoNFCe);
    tags.ParamByName("PVERSAO_XML_NFE").SetAsString(versaoNFe);
    tags.ParamByName("PTIPO_ENVIO").SetAsString(tipo);
    tags.ParamByName("AMBIENTE").SetAsString(letra);
    tags.ParamByName("EMPRESA").SetAsFloat(empresa);
    tags.ParamByName("MODELO_DOC").SetAsString(modelo);
    AbrirNoCupom(tags, ConexaoCupom(), idCupom);
    // 7. The key follows the document-kind prefix.
    const std::string id = tags.IsEmpty() ? std::string() : tags.FieldByName("ID_A03").AsString();
    nfce.chave_acesso = rtl::Copy(id, int(tipo.size()) + 1, 44);
    // 8. (6. the totals and the change are read where they are written)
    if (!tags.IsEmpty()) adicionarCamposTX2NFCe(lista, tags);
    adicionarTotaisTX2NFCe(lista, idCupom, versaoNFe, cst900);
    montarItensNFCe(lista, mmFita, idCupom);
    if (!nfe || versaoNFe == "4.00") montarPagamentosNFCe(lista, idCupom);
    const std::string impressora = Parametro(parametros, "NFCE_IMPRESSORA");
    if (Parametro(parametros, "FORMA_IMPRESSAO") == "E" && !nfe && !impressora.empty())
        lista.Add("Impressora=" + impressora);
    adicionarEmailTX2NFCe(lista, mmFita, nfce.TipoEnvio, idCupom);
    lista.Add("SALVAR");
    if (versaoNFe == "3.10") adicionarTrocoTX2NFCe(lista, idCupom);
}

void TF_eDoc_Base::montarItensNFCe(rtl::TStringList& lista, vcl::TRxDBRichEdit* /*mmFita*/, double idCupom) {
    db::TQuery& q = *Q_TagsNFCeItem;
    FechaAoSair fecha{q};
    AbrirNoCupom(q, ConexaoCupom(), idCupom);
    for (q.First(); !q.Eof(); q.Next()) U_eDoc_Comum::exigeMotivoDesoneracao(q);
    EscreveGrupos(lista, q, "INCLUIRITEM", "SALVARITEM");
}

void TF_eDoc_Base::montarPagamentosNFCe(rtl::TStringList& lista, double idCupom) {
    // 1. The intermediary indicator the header wrote.
    std::string enviouB25C;
    const int linhaIndicador = linhaIndicadorIntermediador(lista, enviouB25C);
    // 2. Environment, company, model and the date of technical note 2020.006.
    std::string letra;
    const std::string ambiente = ambienteTX2(letra);
    const double empresa = retornaEmpresaCupom(idCupom);
    std::string modelo;
    retornarModeloCupom(modelo, idCupom);
    const rtl::TDateTime vigencia = RetornaDataVigenciaNotaTecnicaFD("2020.006", modelo, letra, 1, empresa);
    const double hoje = std::floor(fDataServidor().Value);
    // 3. Before the note the intermediary indicator is not part of the layout.
    if (vigencia.Value <= rtl::EncodeDate(2021, 1, 1).Value || hoje < std::floor(vigencia.Value)) {
        if (linhaIndicador > 0) lista.Delete(linhaIndicador);
        enviouB25C = "0";
    }
    // 4.
    const double categoria = buscarCategoriaCupom(idCupom);
    std::string cnpjIntermed, perfil;
    buscarCnpjIntermediadorCupom(categoria, cnpjIntermed);
    db::TQuery& q = *Q_ParteNFCe;
    FechaAoSair fecha{q};
    q.Close();
    q.ParamByName("PVERSAO_XML").SetAsString(Parametro(*Q_Parametros_NFCe_DBE, "VERSAO_XML_NFCE"));
    ParametrosPagamento(q, enviouB25C, cnpjIntermed, empresa, modelo, letra);
    q.ParamByName("PGRUPO_INSTITUICAO").SetAsInteger(informaInstituicaoPagamentoNFCe() ? 1 : 0);
    AbrirNoCupom(q, ConexaoCupom(), idCupom);
    q.First();
    if (codigoPagamentoAntesDaNota(q, hoje, vigencia, ambiente)) throw rtl::EAbort();
    // 5.
    buscarIdentificacaoPerfilCupom(categoria, perfil);
    Q_Parte_YB->Close();
    Q_Parte_YB->ParamByName("ENVIOU_B25C").SetAsString(enviouB25C);
    Q_Parte_YB->ParamByName("CNPJ_INTERMED").SetAsString(cnpjIntermed);
    Q_Parte_YB->ParamByName("ID_PERFIL").SetAsString(perfil);
    Q_Parte_YB->Open();
    // 6. - 7.
    EscreveGrupos(lista, q, "INCLUIRPARTE=YA", "SALVARPARTE=YA");
    if (enviouB25C == "1" && !Q_Parte_YB->IsEmpty())
        EscreveGrupos(lista, *Q_Parte_YB, "INCLUIRPARTE=YB", "SALVARPARTE=YB");
}
