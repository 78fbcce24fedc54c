// The CT-e work both manager screens share: the processing mark, the ticks
// put back after a run, undoing the billing of CT-e, the check before an
// undo, and the CT-e's TX2 text built from its tag queries in the fixed
// group order and stored with the CT-e.
#include <string>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/NumeroComPonto.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using U_eDoc_Comum::kCorPasso;

namespace {

// The layout branches of the tag queries, by the CT-e's modal version.
#define V2 "NVL(V.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')"
// A CT-e without a modal version belongs to V2 alone: the NVL in V2 reads the missing value as
// '2.00', while these three compare the bare column and are not true for null. A new layout
// version has to be added here, to the exclusion list of V2 and to the queries below that spell
// out the same test on C.VERSAO_MODAL; otherwise its CT-e would take the 2.00 branches.
#define V3 "V.VERSAO_MODAL = '3.00'"
#define V4 "V.VERSAO_MODAL = '4.00'"
#define V34 "V.VERSAO_MODAL IN ('3.00', '4.00')"

// A party's name outside production: the fixed text in 2.00 and 3.00, the
// sender's legal name in 4.00, cut as the sender's own is.
std::string Nome(const std::string& coluna, const std::string& id) {
    // A missing environment counts as 2, so the real name goes out only where the CT-e is
    // explicitly marked 1. The id is the column alias; a caller that wraps this expression in a
    // CASE of its own passes it empty and adds the alias outside, as Parte does.
    return "CASE WHEN NVL(V.TIPO_AMBIENTE, 2) <> 1 THEN CASE WHEN " V4
           " THEN " SQL_ATE_60("V.REMETENTE_RAZAO_SOCIAL") " ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' END "
           "ELSE " + coluna + " END " + id;
}

// The document of a party split by its length: CNPJ (14 digits) or CPF (11).
std::string Documento(const std::string& papel, const std::string& cnpj, const std::string& cpf) {
    // Returns two columns, of which at most one has a value: 14 digits fill the first, 11 digits
    // the second, and any other length leaves both null. The length is taken after the punctuation
    // is dropped, so formatted and plain documents give the same result.
    const std::string d = "KORVA.SO_NUMERO(V." + papel + "_CPF_CNPJ)";
    return "CASE WHEN LENGTH(" + d + ") = 14 THEN " + d + " END " + cnpj + ", CASE WHEN LENGTH(" + d + ") = 11 THEN " +
           d + " END " + cpf;
}

// The address fields of a party under their numbered names; only for a
// party with a document.
std::string Endereco(const std::string& p, int lgr) {
    // Endereco("REMETENTE", 119) yields xLgr_119, nro_120, xCpl_121 and so on up to xPais_128. The
    // offset added to lgr ties each field to its number, so a party needs ten consecutive numbers
    // in the layout for its address.
    const std::string tem = "CASE WHEN V." + p + "_CPF_CNPJ IS NOT NULL THEN ";
    // The condition wraps each value, defaults included. Without it the country columns would
    // still give '1058' and 'BRASIL' for a party the CT-e does not have.
    auto campo = [&](const std::string& valor, const char* nome, int id) {
        return tem + valor + " END " + nome + "_" + std::to_string(id);
    };
    const std::string v = "V." + p;
    return campo(v + "_LOGRADOURO", "xLgr", lgr) + ", " + campo(foundation::SqlNumeroOuSN(v + "_NUMERO"), "nro", lgr + 1) + ", " +
           campo(v + "_COMPLEMENTO", "xCpl", lgr + 2) + ", " + campo(v + "_BAIRRO", "xBairro", lgr + 3) + ", " +
           campo(v + "_CODIGO_MUNICIPIO", "cMun", lgr + 4) + ", " + campo(v + "_MUNICIPIO", "xMun", lgr + 5) + ", " +
           campo("KORVA.SO_NUMERO(" + v + "_CEP)", "cep", lgr + 6) + ", " + campo(v + "_UF", "uf", lgr + 7) + ", " +
           campo("NVL(" + v + "_CODIGO_PAIS, '1058')", "cPais", lgr + 8) + ", " +
           campo("NVL(" + v + "_PAIS, 'BRASIL')", "xPais", lgr + 9);
}

// The phone of a party as the layout takes it.
std::string Fone(const std::string& papel) {
    return U_eDoc_Comum::SqlFoneDoLeiaute("KORVA.SO_NUMERO(V." + papel + "_FONE)");
}

// A party that is not the sender: all its fields only when it has a document.
std::string Parte(const std::string& p, int cnpj, const char* nomeCampo, int nome, int fone, int lgr) {
    // Parte("EXPEDIDOR", 165, "xNome", 168, 169, 171) gives cnpj_165, cpf_166, ie_167, xNome_168,
    // fone_169 and the address from 171 to 180. The name needs the condition most: outside
    // production Nome returns a text for any row, so an absent party would otherwise go out with a
    // name.
    const std::string tem = "V." + p + "_CPF_CNPJ IS NOT NULL";
    std::string s = Documento(p, "cnpj_" + std::to_string(cnpj), "cpf_" + std::to_string(cnpj + 1)) + ", CASE WHEN " +
                    tem + " THEN KORVA.SO_NUMERO(V." + p + "_IE) END ie_" + std::to_string(cnpj + 2) + ", CASE WHEN " +
                    tem + " THEN " + Nome(SQL_ATE_60("V." + p + "_RAZAO_SOCIAL"), "") + " END " + nomeCampo + "_" +
                    std::to_string(nome) + ", " + Fone(p) + " fone_" + std::to_string(fone) + ", ";
    return s + Endereco(p, lgr);
}

// The ICMS taxpayer indicator of the party the taker's role names.
const char* const kIndIEToma =
    "CASE WHEN " V34 " THEN CASE WHEN DECODE(V.TOMADOR_PAPEL, 0, V.REM_NAOCONTRIBUINTE_ICMS, 1, "
    "V.EXP_NAOCONTRIBUINTE_ICMS, 2, V.REC_NAOCONTRIBUINTE_ICMS, 3, V.DEST_NAOCONTRIBUINTE_ICMS, "
    "V.TOM_NAOCONTRIBUINTE_ICMS) = 1 THEN 9 WHEN TRIM(DECODE(V.TOMADOR_PAPEL, 0, V.REMETENTE_IE, 1, V.EXPEDIDOR_IE, "
    "2, V.RECEBEDOR_IE, 3, V.DESTINATARIO_IE, V.TOMADOR_IE)) = 'ISENTO' THEN 2 ELSE 1 END END indIEToma_1406";

using U_eDoc_Comum::FechaAoSair;

// Closed first, so that no result of the earlier text stays open behind the new one.
void Sql(db::TQuery& q, const std::string& texto) {
    q.Close();
    q.SQL().SetText(texto);
}

// Builds the one-row SELECT of the CT-e's header. A field that does not apply to the CT-e's
// version, type or tax situation comes back null from its CASE; no separate query exists per
// layout. The text carries two parameters, :id_cte and :hashCSRT, and montarTX2CTe binds both. It
// also reads the access key back from id_3, so that alias must stay.
std::string CabecalhoCTe() {
    const std::string toma4 = "V.TOMADOR_PAPEL = 4";
    // Roles 0 to 3 point to a party already in the CT-e, so only toma_36 goes out for them. Role 4
    // is a taker of its own: toma_36 is null, toma_38 is 4 and the taker's columns are filled from
    // the TOMADOR fields.
    auto seToma = [&](const std::string& valor, const std::string& id) {
        return "CASE WHEN " + toma4 + " THEN " + valor + " END " + id;
    };
    const std::string icms = "NVL(V.ICMS_SIMPLES_NACIONAL, 0) <> 1";
    // Gives a value only in the listed tax situations, so the columns of one situation are filled
    // and those of the others stay null: '20' fills cst_613 to vICMS_617 and leaves cst_609 or
    // cst_619 empty. With ICMS_SIMPLES_NACIONAL = 1 none of them is filled and indSN_635 goes out
    // instead.
    auto cst = [&](const char* situacoes, const std::string& valor, const std::string& id) {
        return "CASE WHEN " + icms + " AND V.SITUACAO_TRIBUTARIA_ICMS IN (" + situacoes + ") THEN " + valor + " END " + id;
    };
    // The relieved ICMS and its benefit code go as a pair or not at all, as
    // the layout takes them: one alone makes a CT-e the service refuses.
    auto deson = [&](const char* situacoes, const std::string& valor, const std::string& id) {
        // Both fields of a pair pass through this same condition, which is what keeps them
        // together. An amount of 12.00 with a blank benefit code gives null twice, since Oracle's
        // TRIM turns the blanks into null. The 2.00 layout gets neither.
        return "CASE WHEN " + icms + " AND NOT (" V2 ") AND V.SITUACAO_TRIBUTARIA_ICMS IN (" + situacoes +
               ") AND V.VALOR_DESONERACAO_ICMS IS NOT NULL AND TRIM(V.CODIGO_BENEFICIO_ICMS) IS NOT NULL THEN " +
               valor + " END " + id;
    };
    // FM drops the padding blanks, the 0 before the point keeps a leading digit and the point is
    // written whatever the session's decimal separator: 0.5 becomes 0.50 and 1234.5 becomes
    // 1234.50. A null amount stays null, so its field is absent, not zero.
    const std::string valor = "TO_CHAR(V.VALOR_ICMS, 'FM9999999999990.00')";
    const std::string base = "TO_CHAR(V.BASE_ICMS, 'FM9999999999990.00')";
    const std::string aliq = "TO_CHAR(V.ALIQUOTA_ICMS, 'FM9999999999990.00')";
    const std::string red = "TO_CHAR(V.REDUCAO_BASE_ICMS, 'FM9999999999990.00')";
    // Optional where CST 90 has it, the reduction goes out only when there is
    // one: its layout type has no zero, and 0 is how the plant stores none.
    const std::string redOpcional = "CASE WHEN V.REDUCAO_BASE_ICMS > 0 THEN " + red + " END";
    const std::string desV = "TO_CHAR(V.VALOR_DESONERACAO_ICMS, 'FM9999999999990.00')";
    // Situation 90 has two sets of fields: cst_624 onwards when the service starts in the issuer's
    // own state, and cst_630 onwards when it starts in another. Each column of either set repeats
    // the test, so that the two are never mixed.
    const std::string mesmaUF = "V.UF_INICIO = V.EMITENTE_UF_EMPRESA";
    const std::string normal = "V.TIPO_CTE IN (0, 3)";
    // A destination rate above zero, read without regard to the decimal
    // separator the plant types it with: some digit of it other than 0.
    const std::string temDifal =
        "TRANSLATE(TRIM(V.DIFA_ALIQUOTA_UF_DESTINO), 'X0.,', 'X') IS NOT NULL AND TRIM(V.DIFA_ALIQUOTA_UF_DESTINO) NOT LIKE '-%'";
    // The rate is free text, and the test strips every 0, point and comma from it. '0,00' leaves
    // nothing, which Oracle reads as null, so no interstate field goes out; '18,000' leaves '18'
    // and they do. The X in both lists is there because TRANSLATE with an empty second list would
    // return null for every rate. A leading minus also rules the fields out.
    auto difal = [&](const std::string& valor, const std::string& id) {
        return "CASE WHEN " + temDifal + " THEN " + valor + " END " + id;
    };
    auto retirada = [](const std::string& valor, const std::string& id) {
        return "CASE WHEN " V2 " AND V.RETIRADA_DIFERENTE = 1 THEN " + valor + " END " + id;
    };
    // A substitute's field by whether the taker pays the ICMS.
    auto sub = [](const std::string& tomadorIcms, const std::string& valor, const std::string& id) {
        // tomadorIcms is pasted after the equals sign as SQL, so it may carry further conditions.
        // With contribuinte the test reads CTESUB_TOMADOR_ICMS = 1 AND NOT (version 4.00); with "0
        // AND " V2 it asks for a taker that does not pay the ICMS and the 2.00 layout.
        return "CASE WHEN V.TIPO_CTE = 3 AND V.CTESUB_TOMADOR_ICMS = " + tomadorIcms + " THEN " + valor + " END " + id;
    };
    const std::string contribuinte = "1 AND NOT (" V4 ")";
    // One entry may hold several columns: Documento returns two, Endereco ten and Parte a whole
    // party, already separated by commas inside. The loop below therefore puts commas only between
    // entries, and no entry may begin or end with one.
    const std::string cols[] = {
        "CASE WHEN " V2 " THEN '2.00' ELSE V.VERSAO_MODAL END versao_2",
        "'CTe' || V.CHAVE_ACESSO id_3",
        "V.CODIGO_UF_EMITENTE cUF_5",
        "LPAD(V.CODIGO_NUMERICO, 8, '0') cCT_6",
        "V.CFOP CFOP_7",
        "V.NATUREZA_OPERACAO natOp_8",
        "CASE WHEN " V2 " THEN V.FORMA_PAGAMENTO END forpag_9",
        "NVL(V.MODELO, '57') mod_10",
        "V.SERIE serie_11",
        "V.NUMERO_DOCUMENTO nCT_12",
        "V.DATA_EMISSAO_FORMATADA || CASE WHEN " V34 " THEN V.FUSO_HORARIO END dhEmi_13",
        "1 tpImp_14",
        "V.FORMA_EMISSAO tpEmis_15",
        "SUBSTR(V.CHAVE_ACESSO, 44, 1) cDV_16",
        "V.TIPO_AMBIENTE tpAmb_17",
        "V.TIPO_CTE tpCTE_18",
        "CASE WHEN " V3 " AND V.TIPO_CTE = 1 THEN V.CHAVE_ACESSO_COMPLEMENTO END chCTE_1414",
        "0 procEmi_19",
        "'KORVA FATURAMENTO' verProc_20",
        "CASE WHEN " V2 " THEN V.CHAVE_ACESSO_REFERENCIADO END RefCTE_21",
        "V.EMITENTE_CODIGO_MUNICIPIO cMunEnv_672",
        SQL_ATE_60("V.EMITENTE_CIDADE_NOME") " xMunEnv_673",
        "V.EMITENTE_UF_EMPRESA UFEnv_674",
        "NVL(V.MODAL, '01') modal_25",
        "NVL(V.TIPO_SERVICO, 0) tpServ_26",
        "V.CODIGO_MUNICIPIO_INICIO cMunIni_27",
        "V.MUNICIPIO_INICIO xMunIni_28",
        "V.UF_INICIO UFini_29",
        "V.CODIGO_MUNICIPIO_FIM cMunFim_30",
        "V.MUNICIPIO_FIM xMunFim_31",
        "V.UF_FIM UFFim_32",
        "NVL(V.RETIRA, 1) retira_33",
        kIndIEToma,
        "CASE WHEN V.TOMADOR_PAPEL BETWEEN 0 AND 3 THEN V.TOMADOR_PAPEL END toma_36",
        seToma("4", "toma_38"),
        seToma("CASE WHEN LENGTH(KORVA.SO_NUMERO(V.TOMADOR_CPF_CNPJ)) = 14 THEN KORVA.SO_NUMERO(V.TOMADOR_CPF_CNPJ) END",
               "cnpj_39"),
        seToma("CASE WHEN LENGTH(KORVA.SO_NUMERO(V.TOMADOR_CPF_CNPJ)) = 11 THEN KORVA.SO_NUMERO(V.TOMADOR_CPF_CNPJ) END",
               "cpf_40"),
        seToma("KORVA.SO_NUMERO(V.TOMADOR_IE)", "IE_41"),
        seToma(SQL_ATE_60("V.TOMADOR_RAZAO_SOCIAL"), "xNome_42"),  // the taker keeps its name outside production
        seToma(SQL_ATE_60("V.TOMADOR_FANTASIA"), "xFant_43"),
        seToma(Fone("TOMADOR"), "fone_44"),
        seToma("V.TOMADOR_LOGRADOURO", "xlgr_46"),
        seToma(SQL_NUMERO_OU_SN("V.TOMADOR_NUMERO"), "nro_47"),
        seToma("V.TOMADOR_COMPLEMENTO", "xcpl_48"),
        seToma("V.TOMADOR_BAIRRO", "xBairro_49"),
        seToma("V.TOMADOR_CODIGO_MUNICIPIO", "cMun_50"),
        seToma("V.TOMADOR_MUNICIPIO", "xMun_51"),
        seToma("KORVA.SO_NUMERO(V.TOMADOR_CEP)", "cep_52"),
        seToma("V.TOMADOR_UF", "uf_53"),
        seToma("NVL(V.TOMADOR_CODIGO_PAIS, '1058')", "cPais_54"),
        seToma("NVL(V.TOMADOR_PAIS, 'BRASIL')", "xPais_55"),
        seToma("V.TOMADOR_EMAIL", "Email_601"),
        "KORVA.DATA_HORA_FUSO(V.CONTINGENCIA_DATA, V.FUSO_HORARIO) dhCont_602",
        "V.CONTINGENCIA_JUSTIFICATIVA xJust_603",
        // The CT-e keeps up to 4,000 characters of remarks, the layout takes 2,000.
        "SUBSTR(V.OBSERVACOES_GERAIS, 1, 2000) xObs_87",
        // Issuer.
        "V.EMITENTE_CNPJ_NUMERO cnpj_95",
        "V.EMITENTE_IE ie_96",
        Nome(SQL_ATE_60("V.EMITENTE_NOME"), "xNome_97"),
        SQL_ATE_60("V.EMITENTE_FANTASIA") " xFant_98",
        SQL_ATE_60("V.EMITENTE_LOGRADOURO") " xLgr_100",
        SQL_NUMERO_OU_SN("V.EMITENTE_NUMERO") " nro_101",
        "V.EMITENTE_COMPLEMENTO xCpl_102",
        SQL_ATE_60("V.EMITENTE_BAIRRO") " xBairro_103",
        "V.EMITENTE_CODIGO_MUNICIPIO cMun_104",
        SQL_ATE_60("V.EMITENTE_CIDADE_NOME") " xMun_105",
        "V.EMITENTE_CEP cep_106",
        "V.EMITENTE_UF_EMPRESA uf_107",
        Fone("EMITENTE") + " fone_110",
        "CASE WHEN " V4 " THEN V.REGIME_TRIBUTARIO END CRT_1573",
        // Sender.
        Documento("REMETENTE", "cnpj_112", "cpf_113"),
        "KORVA.SO_NUMERO(V.REMETENTE_IE) ie_114",
        Nome(SQL_ATE_60("V.REMETENTE_RAZAO_SOCIAL"), "xNome_115"),
        SQL_ATE_60("V.REMETENTE_FANTASIA") " xFant_116",
        Fone("REMETENTE") + " fone_117",
        Endereco("REMETENTE", 119),
        "V.REMETENTE_EMAIL email_604",
        Parte("EXPEDIDOR", 165, "xNome", 168, 169, 171),
        Parte("RECEBEDOR", 182, "xNome", 185, 186, 188),
        Documento("DESTINATARIO", "cnpj_199", "cpf_200"),
        "KORVA.SO_NUMERO(V.DESTINATARIO_IE) ie_201",
        Nome(SQL_ATE_60("V.DESTINATARIO_RAZAO_SOCIAL"), "xNome_202"),
        Fone("DESTINATARIO") + " fone_203",
        "NULL isuf_204",
        Endereco("DESTINATARIO", 206),
        "V.DESTINATARIO_EMAIL email_608",
        // Pick-up place (2.00 only).
        retirada("KORVA.SO_NUMERO(V.RETIRADA_CPF_CNPJ)", "cnpj_217"), retirada("V.RETIRADA_NOME", "xNome_219"),
        retirada("V.RETIRADA_LOGRADOURO", "xLgr_220"), retirada("V.RETIRADA_NUMERO", "nro_221"),
        retirada("V.RETIRADA_BAIRRO", "xBairro_223"), retirada("V.RETIRADA_CODIGO_MUNICIPIO", "cMun_224"),
        retirada("V.RETIRADA_MUNICIPIO", "xMun_225"), retirada("V.RETIRADA_UF", "uf_226"),
        // Values.
        "TO_CHAR(V.VALOR_PREST_SERVICO_TOTAL, 'FM9999999999990.00') vTPrest_228",
        "TO_CHAR(V.VALOR_PRESTACAO_SERVICO_TOTAL, 'FM9999999999990.00') vRec_229",
        // ICMS by situation.
        cst("'00'", "'00'", "cst_609"), cst("'00'", base, "vBC_610"), cst("'00'", aliq, "pICMS_611"),
        cst("'00'", valor, "vICMS_612"),
        cst("'20'", "'20'", "cst_613"), cst("'20'", red, "pRedBC_614"), cst("'20'", base, "vBC_615"),
        cst("'20'", aliq, "pICMS_616"), cst("'20'", valor, "vICMS_617"), deson("'20'", desV, "vICMSDeson_522"),
        deson("'20'", "V.CODIGO_BENEFICIO_ICMS", "cBenef_523"),
        cst("'40', '41', '51'", "V.SITUACAO_TRIBUTARIA_ICMS", "cst_618"),
        deson("'40', '41', '51', '45'", desV, "vICMSDeson_524"),
        deson("'40', '41', '51', '45'", "V.CODIGO_BENEFICIO_ICMS", "cBenef_525"),
        cst("'60'", "'60'", "cst_619"), cst("'60'", base, "vBCSTRet_620"), cst("'60'", valor, "vICMSSTRet_621"),
        cst("'60'", aliq, "pICMSSTRet_622"), deson("'60'", desV, "vICMSDeson_526"),
        deson("'60'", "V.CODIGO_BENEFICIO_ICMS", "cBenef_527"),
        cst("'90'", "CASE WHEN " + mesmaUF + " THEN '90' END", "cst_624"),
        cst("'90'", "CASE WHEN " + mesmaUF + " THEN " + redOpcional + " END", "pRedBC_625"),
        cst("'90'", "CASE WHEN " + mesmaUF + " THEN " + base + " END", "vBC_626"),
        cst("'90'", "CASE WHEN " + mesmaUF + " THEN " + aliq + " END", "pICMS_627"),
        cst("'90'", "CASE WHEN " + mesmaUF + " THEN " + valor + " END", "vICMS_628"),
        deson("'90'", "CASE WHEN " + mesmaUF + " THEN " + desV + " END", "vICMSDeson_528"),
        deson("'90'", "CASE WHEN " + mesmaUF + " THEN V.CODIGO_BENEFICIO_ICMS END", "cBenef_529"),
        cst("'90'", "CASE WHEN NOT (" + mesmaUF + ") THEN '90' END", "cst_630"),
        cst("'90'", "CASE WHEN NOT (" + mesmaUF + ") THEN " + redOpcional + " END", "pRedBCOutraUF_631"),
        cst("'90'", "CASE WHEN NOT (" + mesmaUF + ") THEN " + base + " END", "vBCOutraUF_632"),
        cst("'90'", "CASE WHEN NOT (" + mesmaUF + ") THEN " + aliq + " END", "pICMSOutraUF_633"),
        cst("'90'", "CASE WHEN NOT (" + mesmaUF + ") THEN " + valor + " END", "vICMSOutraUF_634"),
        deson("'90'", "CASE WHEN NOT (" + mesmaUF + ") THEN " + desV + " END", "vICMSDeson_530"),
        deson("'90'", "CASE WHEN NOT (" + mesmaUF + ") THEN V.CODIGO_BENEFICIO_ICMS END", "cBenef_531"),
        "CASE WHEN V.ICMS_SIMPLES_NACIONAL = 1 THEN 1 END indSN_635",
        "V.OBSERVACOES_FISCO infAdFisco_267",
        // Cargo and billing of a normal or substitute CT-e.
        "CASE WHEN " + normal + " THEN TO_CHAR(V.VALOR_TOTAL_CARGA, 'FM9999999999990.00') END vCarga_671",
        "CASE WHEN " + normal + " THEN V.PRODUTO_PREDOMINANTE END proPred_271",
        "CASE WHEN " + normal + " THEN NVL(V.VERSAO_MODAL, '2.00') END versaoModal_636",
        "CASE WHEN " + normal + " THEN V.NUMERO_DOCUMENTO END nfat_637",
        "CASE WHEN " + normal + " THEN TO_CHAR(V.VALOR_PREST_SERVICO_TOTAL, 'FM9999999999990.00') END vOrig_638",
        "NULL vDesc_639",
        "CASE WHEN " + normal + " THEN TO_CHAR(V.VALOR_PREST_SERVICO_TOTAL, 'FM9999999999990.00') END vLiq_640",
        // Substitute CT-e.
        "CASE WHEN V.TIPO_CTE = 3 THEN V.CHAVE_ACESSO_SUBSTITUIDO END chcte_452",
        "CASE WHEN V.TIPO_CTE = 3 AND " V4 " THEN (SELECT CASE WHEN NVL(S.TOMADOR_PAPEL, -1) <> NVL(V.TOMADOR_PAPEL, -1) "
        "OR NVL(S.TOMADOR_ID_ENTIDADE, -1) <> NVL(V.TOMADOR_ID_ENTIDADE, -1) THEN 1 END FROM KORVA_FIS.CTE S "
        "WHERE S.ID_CTE = V.ID_CTE_SUBSTITUIDO) END indAlteraToma_1412",
        // The taxpayer taker's documents: the 4.00 substitution group holds
        // only the replaced key and the taker-change flag.
        sub(contribuinte, "V.CTESUB_REF_NFE", "refNFe_454"),
        sub(contribuinte, "V.CTESUB_REF_CTE", "refCTe_463"),
        sub(contribuinte, "KORVA.SO_NUMERO(V.CTESUB_DOC_CNPJ)", "cnpj_456"),
        sub(contribuinte, "V.CTESUB_DOC_MODELO", "mod_457"),
        sub(contribuinte, "V.CTESUB_DOC_SERIE", "serie_458"), sub(contribuinte, "V.CTESUB_DOC_NUMERO", "nro_460"),
        sub(contribuinte, "TO_CHAR(V.CTESUB_DOC_VALOR, 'FM9999999999990.00')", "valor_461"),
        sub(contribuinte, "TO_CHAR(V.CTESUB_DOC_DATA_EMISSAO, 'YYYY-MM-DD')", "dEmi_462"),
        sub("0 AND " V2, "V.CTESUB_REF_CTE_ANULACAO", "refCTeAnu_465"),
        // Annulment CT-e (2.00 and 3.00).
        "CASE WHEN V.TIPO_CTE = 2 AND NOT (" V4 ") THEN V.CHAVE_ACESSO_ANULADO END chCTe_509",
        "CASE WHEN V.TIPO_CTE = 2 AND NOT (" V4 ") THEN TO_CHAR(V.DATA_EMISSAO_ANULACAO, 'YYYY-MM-DD') END dEmi_510",
        // Road modal.
        "CASE WHEN " + normal + " THEN V.RNTRC END rntrc_305",
        "CASE WHEN " V2 " THEN TO_CHAR(V.DATA_PREVISTA_ENTREGA, 'YYYY-MM-DD') END dPrev_306",
        "CASE WHEN " V2 " THEN V.LOTACAO END lota_307",
        "CASE WHEN " V2 " THEN V.CIOT END CIOT_1001",
        "CASE WHEN " V2 " THEN V.MOTORISTA_NOME END xNome_354",
        "CASE WHEN " V2 " THEN LPAD(KORVA.SO_NUMERO(V.MOTORISTA_CPF), 11, '0') END cpf_355",
        "CASE WHEN " V2 " THEN V.CHAVE_ACESSO_COMPLEMENTO END chave_467",
        // Interstate difference.
        difal("TO_CHAR(V.DIFA_BASE_UF_FIM, 'FM9999999999990.00')", "vBCUFFim_676"),
        // as many decimals as the text holds ("18,000" too), shown with two
        difal("TO_CHAR(" + foundation::SqlNumeroComPonto("REPLACE(TRIM(V.DIFA_ALIQUOTA_UF_DESTINO), ',', '.')") +
                  ", 'FM9999999999990.00')",
              "pICMSUFFim_677"),
        difal("TO_CHAR(V.DIFA_ALIQUOTA_INTERESTADUAL, 'FM9999999999990.00')", "pICMSInter_678"),
        // The 4.00 schema's ICMSUFFim has no sharing rate.
        "CASE WHEN NOT (" V4 ") AND " + temDifal + " THEN TO_CHAR(V.DIFA_PERCENTUAL_PARTILHA, 'FM9999999999990.00') "
        "END pICMSInterPart_679",
        difal("TO_CHAR(V.DIFA_VALOR_UF_FIM, 'FM9999999999990.00')", "vICMSUFFim_680"),
        difal("TO_CHAR(V.DIFA_VALOR_UF_INICIO, 'FM9999999999990.00')", "vICMSUFIni_681"),
        difal("TO_CHAR(V.DIFA_PERCENTUAL_FCP, 'FM9999999999990.00')", "pFCPUFFim_682"),
        difal("TO_CHAR(V.DIFA_VALOR_FCP, 'FM9999999999990.00')", "vFCPUFFim_683"),
        // Technical responsible.
        "P.CNPJ_RESP_TECNICO CNPJ_471",
        "P.NOME_RESP_TECNICO xContato_472",
        "P.EMAIL_RESP_TECNICO email_473",
        "P.FONE_RESP_TECNICO fone_474",
        "CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN " + U_eDoc_Comum::SqlIdCsrt(3) + " END idCSRT_475",
        "CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :hashCSRT END hashCSRT_476",
        "V.ID_CTE",
    };
    std::string sql = "SELECT ";
    bool primeira = true;
    for (const std::string& c : cols) {
        if (!primeira) sql += ",\n       ";
        sql += c;
        primeira = false;
    }
    // The outer join keeps the CT-e of a company without a row in PARAMETROS: its
    // technical-responsible fields are merely null. An inner join would return no row at all, and
    // montarTX2CTe would refuse the CT-e for want of a key.
    return sql +
           "\n  FROM KORVA_FIS.V_CTE V LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA"
           "\n WHERE V.ID_CTE = :id_cte";
}

// The CT-e of the documents and of the other group queries: one that is
// neither a complement nor an annulment and whose service is not
// subcontracting of a multimodal kind.
#define CTE_DO_GRUPO(tipos)                                                                     \
    " FROM KORVA_FIS.CTE C WHERE C.ID_CTE = :id_cte AND NVL(C.TIPO_CTE, 0) IN " tipos

}  // namespace

// ---- queries and the undo button ----------------------------------------------------------------

void TF_eDoc_Base::CriaConsultasCTe() {
    // Each query is made once with its text and left closed. The montar methods later bind a CT-e
    // and open it, so the same component serves one CT-e after another.
    auto consulta = [this](const char* nome, const std::string& sql) {
        db::TQuery* q = vcl::Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        Sql(*q, sql);
        return q;
    };
    // Read only for being empty or not: desfaturarCTe uses it to choose the procedure, and
    // verificaSelecaoEnvioCTes to decide whether the invoices need checking. The join to CTE
    // leaves out rows whose CT-e no longer exists.
    Q_VerificaFat_NFe_CTe = consulta(
        "Q_VerificaFat_NFe_CTe",
        "SELECT DISTINCT VP.ID_CTE_VIAGEM FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP, KORVA_MAT.NOTA_SAIDA N, KORVA_FIS.CTE C\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
        "   AND C.ID_CTE = VP.ID_CTE");
    // One row per invoice the CT-e carries, since a CT-e may cover several.
    // verificaSelecaoEnvioCTes needs the situation of each of them, not just of the first.
    Q_buscaNotaporCte = consulta(
        "Q_buscaNotaporCte",
        "SELECT NF.SITUACAO, NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO\n"
        "  FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP, KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL NF\n"
        " WHERE VP.ID_CTE = :id_cte AND N.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        " ORDER BY NF.NUMERO_DOCUMENTO");

    Q_TagsCTe = consulta("Q_TagsCTe", CabecalhoCTe());
    // Begins with AND because it is appended to a WHERE clause. A missing type or service counts
    // as 0 and passes, so a CT-e without those values is treated as a normal one.
    const std::string docs = " AND NVL(C.TIPO_CTE, 0) NOT IN (1, 2) AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)";
    // A paper note's pick-up place in the 2.00 layout: the CT-e's own.
    const std::string retiradaDoc = [] {
        std::string s;
        const std::pair<const char*, const char*> campos[] = {
            {"KORVA.SO_NUMERO(C.RETIRADA_CPF_CNPJ)", "cnpj_145"}, {"C.RETIRADA_NOME", "xNome_147"},
            {"C.RETIRADA_LOGRADOURO", "xLgr_148"}, {"C.RETIRADA_NUMERO", "nro_149"}, {"C.RETIRADA_BAIRRO", "xBairro_151"},
            {"C.RETIRADA_CODIGO_MUNICIPIO", "cMun_152"}, {"C.RETIRADA_MUNICIPIO", "xMun_153"}, {"C.RETIRADA_UF", "uf_154"}};
        // Every column ends with a comma, which lets the result be set between nCFOP_141 and
        // chave_156. For an NF-e, for a later layout or without a separate pick-up place, all
        // eight are null.
        for (const auto& [valor, id] : campos)
            s += std::string("       CASE WHEN D.MODELO_DOCUMENTO <> 55 AND C.RETIRADA_DIFERENTE = 1 AND "
                             "NVL(C.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00') THEN ") +
                 valor + " END " + id + ",\n";
        return s;
    }();
    // One SELECT serves two kinds of document. Model 55 fills only chave_156 and pin_157; models 1
    // and 4 fill the other columns, with missing amounts sent as 0.00. montarDocumentosCTe tells
    // them apart by mod_605, null for 55 and '01' or '04' otherwise, so that column must remain
    // null for an NF-e.
    Q_TagsCTeInfNFe = consulta(
        "Q_TagsCTeInfNFe",
        "SELECT CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN LPAD(D.MODELO_DOCUMENTO, 2, '0') END mod_605,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN D.SERIE END serie_132,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN D.NUMERO_DOCUMENTO END nDoc_133,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') END dEmi_134,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN TO_CHAR(NVL(D.VALOR_BASE_ICMS, 0), 'FM9999999999990.00') END vBC_135,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN TO_CHAR(NVL(D.VALOR_ICMS, 0), 'FM9999999999990.00') END vICMS_136,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN TO_CHAR(NVL(D.VALOR_BASE_ICMS_ST, 0), 'FM9999999999990.00') END vBCST_137,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN TO_CHAR(NVL(D.VALOR_ICMS_ST, 0), 'FM9999999999990.00') END vST_138,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN TO_CHAR(NVL(D.VALOR_PRODUTOS, 0), 'FM9999999999990.00') END vProd_139,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN TO_CHAR(NVL(D.VALOR_TOTAL, 0), 'FM9999999999990.00') END vNF_140,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO <> 55 THEN D.CFOP END nCFOP_141,\n" + retiradaDoc +
        "       CASE WHEN D.MODELO_DOCUMENTO = 55 THEN D.CHAVE_ACESSO END chave_156,\n"
        "       CASE WHEN D.MODELO_DOCUMENTO = 55 THEN D.PIN END pin_157,\n"
        "       D.ID_CTE_DOCUMENTO\n"
        "  FROM KORVA_FIS.CTE_DOCUMENTO D, KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND D.ID_CTE = C.ID_CTE AND D.MODELO_DOCUMENTO IN (1, 4, 55)" + docs +
            "\n ORDER BY D.ID_CTE_DOCUMENTO");
    // Takes models 0, 10 and 99, none of which Q_TagsCTeInfNFe accepts, so a document never
    // appears in both groups, and one of any other model appears in neither. Model 0 goes out as
    // '00'; the description is filled for 99 only.
    Q_TagsCTeInfOutros = consulta(
        "Q_TagsCTeInfOutros",
        "SELECT LPAD(D.MODELO_DOCUMENTO, 2, '0') tpDoc_159, DECODE(D.MODELO_DOCUMENTO, 99, 'Outros') descOutros_160,\n"
        "       D.NUMERO_DOCUMENTO nDoc_161, TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_162,\n"
        "       TO_CHAR(D.VALOR_TOTAL, 'FM9999999999990.00') vDocFisc_163, TO_CHAR(D.DATA_PREVISTA, 'YYYY-MM-DD') dPrev_801,\n"
        "       D.ID_CTE_DOCUMENTO\n"
        "  FROM KORVA_FIS.CTE_DOCUMENTO D, KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND D.ID_CTE = C.ID_CTE AND D.MODELO_DOCUMENTO IN (0, 10, 99)"
        " AND NVL(C.TIPO_CTE, 0) <> 1 AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)\n"
        " ORDER BY D.ID_CTE_DOCUMENTO");
    // The component's name is that of the material it is linked to, cut to 15 characters. All the
    // joins are inner, so a service component without a registered material does not appear among
    // the components.
    Q_TagsCTeCompPrest = consulta(
        "Q_TagsCTeCompPrest",
        "SELECT SUBSTR(M.NOME, 1, 15) xNome_231, TO_CHAR(S.VALOR, 'FM9999999999990.00') vComp_232,\n"
        "       S.ID_CTE_SERVICO_COMPONENTE\n"
        "  FROM KORVA_FIS.CTE_SERVICO_COMPONENTE S, KORVA_FIS.CTE_COMPONENTE_TRANSPORTE T, KORVA_MAT.MATERIAL M,\n"
        "       KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND S.ID_CTE = C.ID_CTE AND NVL(C.TIPO_CTE, 0) <> 1\n"
        "   AND T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE AND M.CODIGO_MATERIAL = T.CODIGO_MATERIAL\n"
        " ORDER BY S.ID_CTE_SERVICO_COMPONENTE");
    // The measure type comes from the view by unit and, where the view does not know the unit,
    // from the cargo row itself. The quantity goes with four decimals: 1500 becomes 1500.0000.
    Q_TagsCTeCarga = consulta(
        "Q_TagsCTeCarga",
        "SELECT G.UNIDADE cUnid_274, NVL(TM.TIPO_MEDIDA, G.TIPO_MEDIDA) tpMed_275,\n"
        "       TO_CHAR(G.QUANTIDADE, 'FM999999999990.0000') qCarga_276, G.ID_CTE_CARGA\n"
        "  FROM KORVA_FIS.CTE_CARGA G JOIN KORVA_FIS.CTE C ON C.ID_CTE = G.ID_CTE\n"
        "  LEFT JOIN KORVA_FIS.V_CTE_TIPO_MEDIDA TM ON TM.UNIDADE = G.UNIDADE\n"
        " WHERE C.ID_CTE = :id_cte AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"
        " ORDER BY G.ID_CTE_CARGA");
    // Returns rows for the 2.00 layout only. The endorsement number is limited further to type 0,
    // and a cargo value that is zero or missing comes back null, which leaves the field out
    // instead of sending 0.00.
    Q_TagsCTeSeguro = consulta(
        "Q_TagsCTeSeguro",
        "SELECT S.RESPONSAVEL_SEGURO respSeg_299, S.NOME_SEGURADORA xSeg_300, S.NUMERO_APOLICE nApol_301,\n"
        "       CASE WHEN NVL(C.TIPO_CTE, 0) = 0 THEN S.NUMERO_AVERBACAO END nAver_302,\n"
        "       CASE WHEN NVL(S.VALOR_CARGA, 0) <> 0 THEN TO_CHAR(S.VALOR_CARGA, 'FM9999999999990.00') END vCarga_675,\n"
        "       S.ID_CTE_SEGURO\n"
        "  FROM KORVA_FIS.CTE_SEGURO S, KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND S.ID_CTE = C.ID_CTE AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"
        "   AND NVL(C.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')\n"
        " ORDER BY S.ID_CTE_SEGURO");
    // The issuer of the earlier documents by the role the CT-e names; without
    // a role, the entity whose document is the key's CNPJ.
    const std::string papel = [] {
        std::string s;
        const char* papeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
        auto campo = [&](const char* sufixo) {
            // The position in papeis is the role's number, so the order of that list must not
            // change. For the document the loop writes DECODE(C.EMISSOR_DOC_ANTERIOR_PAPEL, 0,
            // C.REMETENTE_CPF_CNPJ, 1, C.EXPEDIDOR_CPF_CNPJ and so on up to 4. Having no default,
            // it gives null for a CT-e without a role, and the NVL around it moves on to the
            // entity.
            std::string d = "DECODE(C.EMISSOR_DOC_ANTERIOR_PAPEL";
            for (int i = 0; i < 5; ++i) d += ", " + std::to_string(i) + ", C." + papeis[i] + sufixo;
            return d + ")";
        };
        // Three sources in turn: the party of the named role, the entity found by document, and
        // the 14 digits of the earlier key from position 7, where an access key holds its issuer's
        // CNPJ. An issuer that is not registered here is thus still identified.
        s += "NVL(KORVA.SO_NUMERO(" + campo("_CPF_CNPJ") + "), NVL(KORVA.SO_NUMERO(E.CPF_CNPJ), SUBSTR(A.CHAVE_ACESSO, 7, 14))) CNPJ_284,\n";
        const std::string ie = "NVL(KORVA.SO_NUMERO(" + campo("_IE") + "), KORVA.SO_NUMERO(E.INSCRICAO_ESTADUAL))";
        s += "       " + ie + " IE_286,\n";
        // The layout takes the registration (digits only) and the state
        // together or neither: an exempt issuer or one without it gives no state.
        s += "       CASE WHEN " + ie + " IS NOT NULL THEN NVL(" + campo("_UF") + ", E.UF) END UF_287,\n";
        s += "       " SQL_ATE_60("NVL(" + campo("_RAZAO_SOCIAL") + ", E.NOME)") " xNome_288,\n";
        return s;
    }();
    // DISTINCT folds the many keys of one issuer into a single row. The entity is joined only when
    // no role is named, so with a role every E column is null and cannot replace the party's data.
    // Several rows are possible when the keys belong to different issuers.
    Q_CTeDocAnteeriorEmissor = consulta(
        "Q_CTeDocAnteeriorEmissor",
        "SELECT DISTINCT " + papel +
            "       C.ID_CTE\n"
            "  FROM KORVA_FIS.CTE C JOIN KORVA_FIS.CTE_DOCANTERIOR A ON A.ID_CTE = C.ID_CTE\n"
            "  LEFT JOIN KORVA_VEN.ENTIDADE E ON C.EMISSOR_DOC_ANTERIOR_PAPEL IS NULL\n"
            "       AND KORVA.SO_NUMERO(E.CPF_CNPJ) = SUBSTR(A.CHAVE_ACESSO, 7, 14)\n"
            " WHERE C.ID_CTE = :id_cte AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4) AND A.CHAVE_ACESSO IS NOT NULL");
    // Has the same conditions on service type and key as the issuer's query, so it finds keys
    // whenever that one finds an issuer. Its rows are nested in the issuer's group by
    // montarDocumentoAnteriorCTe.
    Q_CteDocAnterior = consulta(
        "Q_CteDocAnterior",
        "SELECT A.CHAVE_ACESSO chCTe_1410, A.ID_CTE_DOCANTERIOR\n"
        "  FROM KORVA_FIS.CTE_DOCANTERIOR A, KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND A.ID_CTE = C.ID_CTE AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)\n"
        "   AND A.CHAVE_ACESSO IS NOT NULL\n"
        " ORDER BY A.ID_CTE_DOCANTERIOR");
    // Reads the same table as Q_CteDocAnterior but only for service type 4, which that query
    // excludes. An earlier key is therefore sent either under its issuer or as a multimodal
    // reference, never as both.
    Q_TagsCTeDocMultimodal = consulta(
        "Q_TagsCTeDocMultimodal",
        "SELECT A.CHAVE_ACESSO ChCTeMultimodal_1415, A.ID_CTE_DOCANTERIOR\n"
        "  FROM KORVA_FIS.CTE_DOCANTERIOR A, KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND A.ID_CTE = C.ID_CTE AND C.TIPO_SERVICO = 4\n"
        "   AND A.CHAVE_ACESSO IS NOT NULL\n"
        " ORDER BY A.ID_CTE_DOCANTERIOR");
    // Two sources in one list. The first half gives a row per complement with its chave_467; the
    // second adds, from version 4 on, one row with chCTE_1414 alone. A 4.00 CT-e with two
    // complements yields three rows, and ordem keeps the added one last. That row has a null
    // id_cte_complemento, which tells montarComplementosCTe that it has no components.
    Q_TagsCTeComplemento = consulta(
        "Q_TagsCTeComplemento",
        "SELECT X.chave_467, X.chCTE_1414, X.id_cte_complemento FROM (\n"
        "SELECT K.CHAVE_ACESSO chave_467, NULL chCTE_1414, K.ID_CTE_COMPLEMENTO id_cte_complemento, 0 ordem\n"
        "  FROM KORVA_FIS.CTE_COMPLEMENTO K, KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND K.ID_CTE = C.ID_CTE AND C.TIPO_CTE = 1\n"
        "UNION ALL\n"
        "SELECT NULL, C.CHAVE_ACESSO_COMPLEMENTO, NULL, 1\n"
        "  FROM KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND C.TIPO_CTE = 1 AND TO_NUMBER(SUBSTR(NVL(C.VERSAO_MODAL, '2'), 1, 1)) >= 4) X\n"
        " ORDER BY X.ordem, X.id_cte_complemento");
    // Bound by the complement, not by the CT-e: it is opened again for each row of
    // Q_TagsCTeComplemento that has an id.
    Q_TagsCTeComplementoCompPrest = consulta(
        "Q_TagsCTeComplementoCompPrest",
        "SELECT SUBSTR(M.NOME, 1, 15) xNome_471, TO_CHAR(K.VALOR, 'FM9999999999990.00') vComp_472, K.ID_CTE_COMPLEMENTO_COMPONENTE\n"
        "  FROM KORVA_FIS.CTE_COMPLEMENTO_COMPONENTE K, KORVA_FIS.CTE_COMPONENTE_TRANSPORTE T, KORVA_MAT.MATERIAL M\n"
        " WHERE K.ID_CTE_COMPLEMENTO = :id_cte_complemento\n"
        "   AND T.ID_CTE_COMPONENTE_TRANSPORTE = K.ID_CTE_COMPONENTE_TRANSPORTE AND M.CODIGO_MATERIAL = T.CODIGO_MATERIAL\n"
        " ORDER BY K.ID_CTE_COMPLEMENTO_COMPONENTE");
    // For the 2.00 layout only, and only for types 0 and 3; any other CT-e gets no row and so no
    // group. A number shorter than 14 digits is filled with blanks on the left, not with zeros.
    Q_TagsCTeValePedagio = consulta(
        "Q_TagsCTeValePedagio",
        "SELECT LPAD(KORVA.SO_NUMERO(P.CNPJ_FORNECEDOR), 14, ' ') CNPJForn_1002, P.NUMERO_COMPRA nCompra_1003,\n"
        "       LPAD(KORVA.SO_NUMERO(P.CNPJ_PAGADOR), 14, ' ') CNPJPg_1004, P.ID_CTE_VALE_PEDAGIO\n"
        "  FROM KORVA_FIS.CTE_VALE_PEDAGIO P, KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND P.ID_CTE = C.ID_CTE AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"
        "   AND NVL(C.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')\n"
        " ORDER BY P.ID_CTE_VALE_PEDAGIO");
    // At most four vehicles, the first the database returns, then by kind.
    const std::string dois = "NVL(C.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')";
    // The owner's fields go out only for a vehicle marked 'T'. Person type F or J then decides
    // whether the document fills CPF_344 or CNPJ_345, and LPAD restores leading zeros a numeric
    // entry has lost: ten digits become an eleven-digit CPF with a 0 in front.
    const std::string terceiro = "V.TIPO_PROPRIEDADE_VEICULO = 'T'";
    // A vehicle without a wheel set (none or "00") goes as vehicle type 1, the
    // layout's trailer, and the trailers come first.
    const std::string tracao = "CASE WHEN NVL(V.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END";
    // Each row suits one of two layouts. In 2.00 the vehicle's own columns are filled and
    // xCampo_89 is null; in 3.00 and 4.00 only xCampo_89 ('PLACA') and xTexto_90 (the plate) are.
    // GrupoOuObservacao reads that difference to choose the group, so a column added for 2.00
    // needs the same version test.
    Q_TagsCTeVeiculos = consulta(
        "Q_TagsCTeVeiculos",
        "SELECT CASE WHEN " + dois + " THEN V.CODIGO_INTERNO END cInt_332,\n"
        "       CASE WHEN " + dois + " THEN LPAD(V.RENAVAM, 9, '0') END renavam_333,\n"
        "       CASE WHEN " + dois + " THEN V.PLACA END placa_334,\n"
        "       CASE WHEN " + dois + " THEN V.TARA END tara_335,\n"
        "       CASE WHEN " + dois + " THEN V.CAPACIDADE_KG END capKG_336,\n"
        "       CASE WHEN " + dois + " THEN NVL(V.CAPACIDADE_M3, 0) END capM3_337,\n"
        "       CASE WHEN " + dois + " THEN V.TIPO_PROPRIEDADE_VEICULO END tpProp_338,\n"
        "       CASE WHEN " + dois + " THEN " + tracao + " END tpVeic_339,\n"
        "       CASE WHEN " + dois + " THEN NVL(V.TIPO_RODADO, '00') END tpRod_340,\n"
        "       CASE WHEN " + dois + " THEN NVL(V.TIPO_CARROCERIA, '00') END tpCar_341,\n"
        "       CASE WHEN " + dois + " THEN V.UF END uf_342,\n"
        "       CASE WHEN " + dois + " AND " + terceiro + " AND V.PROPRIETARIO_TIPO_PESSOA = 'F' THEN "
        "LPAD(KORVA.SO_NUMERO(V.PROPRIETARIO_CPF_CNPJ), 11, '0') END CPF_344,\n"
        "       CASE WHEN " + dois + " AND " + terceiro + " AND V.PROPRIETARIO_TIPO_PESSOA = 'J' THEN "
        "LPAD(KORVA.SO_NUMERO(V.PROPRIETARIO_CPF_CNPJ), 14, '0') END CNPJ_345,\n"
        "       CASE WHEN " + dois + " AND " + terceiro + " THEN LPAD(V.PROPRIETARIO_RNTRC, 8, '0') END RNTRC_346,\n"
        "       CASE WHEN " + dois + " AND " + terceiro + " THEN V.PROPRIETARIO_NOME END xNome_347,\n"
        "       CASE WHEN " + dois + " AND " + terceiro + " THEN DECODE(TRIM(V.PROPRIETARIO_IE), 'ISENTO', 'ISENTO', "
        "KORVA.SO_NUMERO(V.PROPRIETARIO_IE)) END IE_348,\n"
        "       CASE WHEN " + dois + " AND " + terceiro + " THEN V.PROPRIETARIO_UF END UF_349,\n"
        "       CASE WHEN " + dois + " AND " + terceiro + " THEN 2 END tpProp_350,\n"
        "       CASE WHEN NOT (" + dois + ") THEN 'PLACA' END xCampo_89,\n"
        "       CASE WHEN NOT (" + dois + ") THEN V.PLACA END xTexto_90,\n"
        "       V.ID_CTE_VEICULO\n"
        "  FROM (SELECT V.* FROM KORVA_FIS.CTE_VEICULO V WHERE V.ID_CTE = :id_cte AND ROWNUM <= 4) V,\n"
        "       KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = V.ID_CTE AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"
        " ORDER BY " + tracao + " DESC");
    // Follows the pattern of the vehicles: name and CPF for 2.00, a 'MOTORISTA' observation with
    // the name for the later layouts. Unlike the vehicles, the drivers are not limited in number.
    Q_TagsCTeMotoristas = consulta(
        "Q_TagsCTeMotoristas",
        "SELECT CASE WHEN " + dois + " THEN M.NOME END xNome_354,\n"
        "       CASE WHEN " + dois + " THEN LPAD(KORVA.SO_NUMERO(M.CPF), 11, '0') END CPF_355,\n"
        "       CASE WHEN NOT (" + dois + ") THEN 'MOTORISTA' END xCampo_89,\n"
        "       CASE WHEN NOT (" + dois + ") THEN M.NOME END xTexto_90,\n"
        "       M.ID_CTE_MOTORISTA\n"
        "  FROM KORVA_FIS.CTE_MOTORISTA M, KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE = :id_cte AND M.ID_CTE = C.ID_CTE AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"
        " ORDER BY M.ID_CTE_MOTORISTA");

    btnDesfazerFaturamentoCTe = vcl::Make<vcl::TcxButton>(this, Panel4, "btnDesfazerFaturamentoCTe")
                                    .Caption("Desfazer Manifestação")
                                    .Bounds(496, 2, 140, 25)
                                    .Visible(false)
                                    .Get();
    btnDesfazerFaturamentoCTe->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnDesfazerFaturamentoCTeClick);
}

// ---- situation and ticks ----------------------------------------------------------------------------

void TF_eDoc_Base::setarSituacaoCTeProcessamento(double id_cte) {
    // The block commits by itself, so the mark is stored, and seen by other sessions, whatever
    // happens to the send afterwards. The COMMIT also makes permanent anything else pending in the
    // same session.
    auto q = NovaConsulta({"BEGIN", "  UPDATE KORVA_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)",
                           "   WHERE ID_CTE = :ID_CTE;", "  COMMIT;", "END;"});
    q->ParamByName("ID_CTE").SetAsFloat(id_cte);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao setar a CTe em processamento\r") + e.what());
    }
}

// The CT-e grid of the tab in use: on a loading list the invoices' query
// comes first among the main queries and holds no CT-e.
db::TQuery* TF_eDoc_Base::gradeCTe() {
    const auto* aba = PageControl1->ActivePage();
    // The tab and an open query are both required. A CT-e tab whose query is still closed falls
    // through to queryAtiva, and the result can be null, so callers test it before use.
    if (aba == TabSheetViagem && Q_Viagem->Active()) return Q_Viagem;
    if (aba == TabSheetCTe && Q_Cte->Active()) return Q_Cte;
    return queryAtiva();
}

// Reloading the grid's query loses the ticks, so they are set again by ID_CTE from ctes, the set
// of CT-e that were selected. With ctes closed the grid is only reloaded. The walk leaves ctes at
// its end, so a caller that needs its row must keep it.
void TF_eDoc_Base::remarcarSelecaoCTe(db::TDataSet& ctes) {
    try {
        db::TQuery* lista = gradeCTe();
        if (!lista) return;
        lista->Close();
        lista->Open();
        if (!ctes.Active()) return;
        for (ctes.First(); !ctes.Eof(); ctes.Next()) {
            // A CT-e no longer in the reloaded list, such as one whose billing was undone, is
            // simply skipped.
            if (!lista->Locate("ID_CTE", ctes.FieldByName("ID_CTE").Value())) continue;
            lista->Edit();
            lista->FieldByName("SEL").SetAsInteger(1);
            lista->Post();
        }
    } catch (const std::exception& e) {
        // Logged and not thrown: this also runs inside the handler of a failed undo, where a new
        // exception would hide the one being reported.
        exibirLog(e.what(), kCorPasso);
    }
}

// ---- undoing the billing ----------------------------------------------------------------------------

void TF_eDoc_Base::btnDesfazerFaturamentoCTeClick(rtl::TObject*) {
    // Its result is not used, so a refusal can stop the click only by throwing. It stands first,
    // before the selection is read or the user is asked anything.
    U_KORVA::VerificaPermissaoManifestarCTe();
    db::TQuery& selecao = *selecionarCTe();
    verificaSelecaoFaturamentoAba(selecao, TabSheetCTe->TabVisible() ||
                                               (TabSheetViagem->TabVisible() && PageControl1->ActivePage() == TabSheetViagem));
    if (vcl::MessageDlg("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    habilitaBotoes(false, false);
    // Kept from before the run, because the steps after it must reload the grid the user was
    // working on and compare it with the trip and single CT-e queries.
    db::TQuery* ativa = gradeCTe();
    try {
        if (ativa)
            percorrerSelecionados(*ativa, selecao, "ID_CTE", [&] {
                // The trip is read again for each CT-e, since the walk may move through CT-e of
                // different trips. 0 stands for no trip, when the trip query is closed or empty.
                const int viagem = Q_Viagem->Active() && !Q_Viagem->IsEmpty() ? viagemDaLinha() : 0;
                desfaturarCTe(viagem, int(ativa->FieldByName("ID_CTE").AsInteger()));
            });
    } catch (...) {
        // Each undo commits on its own, so the CT-e handled before the failure stay undone. The
        // reload shows what is left, with the remaining selection ticked, and the exception then
        // goes on to the caller.
        habilitaBotoes(true, true);
        remarcarSelecaoCTe(*selecionarCTe());
        throw;
    }
    vcl::MessageDlg("Processamento Concluído!", vcl::mtInformation, {vcl::mbOK});
    // The trip tab shows what is left of the list's CT-e.
    if (ativa && ativa != queryAtiva()) {
        ativa->Close();
        ativa->Open();
    }
    remarcarSelecao(*selecionarNFe());
    habilitaBotoes(true, false);
    // The buttons follow the ticks the reloaded grid has left, as a tick
    // sets them: none once the undone CT-e are gone.
    if (ativa == Q_Viagem) cxGridDBTViagemSelPropertiesEditValueChanged(nullptr);
    else if (ativa == Q_Cte) cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(nullptr);
}

// The choice of procedure depends on the current loading list, not on this CT-e: if the list has
// any trip with a CT-e, the loading-list procedure is called, otherwise the one that takes the
// trip. Either block commits, so there is nothing for the caller to roll back.
void TF_eDoc_Base::desfaturarCTe(int id_viagem, int id_cte) {
    Q_VerificaFat_NFe_CTe->Close();
    Q_VerificaFat_NFe_CTe->ParamByName("sequencial_romaneio").SetAsFloat(v_sequencial_romaneio_selecionado);
    Q_VerificaFat_NFe_CTe->Open();
    const bool daLista = !Q_VerificaFat_NFe_CTe->IsEmpty();
    auto q = daLista ? NovaConsulta({"BEGIN", "  KORVA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte);", "  COMMIT;",
                                     "END;"})
                     : NovaConsulta({"BEGIN", "  KORVA_FIS.PKG_CTE.DESFATURAR_CTE(:p_id_viagem, :p_id_cte);",
                                     "  COMMIT;", "END;"});
    // The loading-list block has no :p_id_viagem, so the parameter may be bound only in the other
    // case.
    if (!daLista) q->ParamByName("p_id_viagem").SetAsInteger(id_viagem);
    q->ParamByName("p_id_cte").SetAsInteger(id_cte);
    q->ExecSQL();
}

// ---- TX2 -----------------------------------------------------------------------------------------------

void TF_eDoc_Base::GruposCTe(rtl::TStringList& l, db::TQuery& q, double id, const char* abre, const char* fecha) {
    // The simple case of GruposPorLinha: every row of q gets the same pair of markers, and the
    // query is bound by id_cte.
    U_eDoc_Comum::TGrupoTX2 grupo{abre, fecha};
    GruposPorLinha(l, q, "id_cte", id, [&](db::TQuery&) { return grupo; });
}

// Turns each row into one TX2 group: opening marker, the row's fields, closing marker. Two cargo
// rows give incluirinfQ, fields, salvarinfQ, twice over. A query without rows adds nothing, which
// is how the optional groups stay out: the conditions live in the SQL and not here. The markers
// are asked for per row, because some queries mix two kinds of group.
void TF_eDoc_Base::GruposPorLinha(rtl::TStringList& l, db::TQuery& q, const char* parametro, double valor,
                                  const std::function<U_eDoc_Comum::TGrupoTX2(db::TQuery&)>& grupo,
                                  const std::function<void(db::TQuery&)>& depois) {
    const FechaAoSair fecha{q};
    q.Close();
    q.ParamByName(parametro).SetAsFloat(valor);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const U_eDoc_Comum::TGrupoTX2 g = grupo(q);
        l.Add(g.abre);
        U_eDoc_Comum::adicionarCamposTX2(l, q);
        l.Add(g.fecha);
        // Runs once the group is closed and while q still stands on the row. It can read q but
        // must not use it for a walk of its own, which would close the query under this loop.
        if (depois) depois(q);
    }
}

// Builds the whole text in cte.CTe, in this order: header, the shared groups, the caller's groups,
// and finally the copy in the database. The stored situation is not touched. The form of emission
// has to be stored before the call, since the key and the contingency fields are read from the
// database here.
void TF_eDoc_Base::montarTX2CTe(TCTe& cte, const std::function<void(rtl::TStringList&, TCTe&)>& adicionais) {
    // A new list each time, so building the same CT-e again does not append to the earlier text.
    // The groups below write to it through cte.CTe.
    cte.CTe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& l = *cte.CTe;
    // The key as stored now: a contingency form stored just before sending
    // has moved it, and the hash goes over the key the CT-e is sent with.
    auto empresa = NovaConsulta({"SELECT CODIGO_EMPRESA, CHAVE_ACESSO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID_CTE"});
    empresa->ParamByName("ID_CTE").SetAsInteger(cte.id_cte);
    empresa->Open();
    const double codigoEmpresa = empresa->IsEmpty() ? 0 : empresa->Fields(0).AsFloat();
    const std::string chaveAtual = empresa->IsEmpty() ? std::string() : empresa->Fields(1).AsString();
    // Opened for the CT-e's company only when closed; parameters already open are kept. A caller
    // that moves on to another company has to see to them first.
    if (!Q_Parametros->Active()) U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, codigoEmpresa);

    db::TQuery& h = *Q_TagsCTe;
    const FechaAoSair fecha{h};
    h.Close();
    h.ParamByName("id_cte").SetAsInteger(cte.id_cte);
    // Bound for every CT-e, since the parameter is part of the text even where the company does
    // not send the hash; the CASE on ENVIA_HASH_RESP_TECNICO then leaves the column null.
    h.ParamByName("hashCSRT").SetAsString(hashCSRT(codigoEmpresa, chaveAtual));
    h.Open();
    // id_3 is 'CTe' followed by the key, and Copy counts from 1, so position 4 is the key's first
    // digit and 44 its full length. A CT-e without a key gives only 'CTe', which leaves an empty
    // text, and so does a CT-e that is not found. Both are refused below, before any text is
    // written or stored.
    cte.chave_acesso = h.IsEmpty() ? std::string() : rtl::Copy(h.FieldByName("id_3").AsString(), 4, 44);
    if (rtl::Trim(cte.chave_acesso).empty())
        throw rtl::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");

    l.Add("incluirCTe");
    U_eDoc_Comum::adicionarCamposTX2(l, h);
    l.Add("salvarCTe");

    // The groups follow the header in this fixed sequence. Each call adds nothing when its query
    // finds no row, so no test of the CT-e's type or version is needed here.
    montarDocumentosCTe(cte);
    montarComponentesCTe(cte);
    montarCargaCTe(cte);
    montarSeguroCTe(cte);
    montarDocumentoAnteriorCTe(cte);
    montarMultimodalCTe(cte);
    montarComplementosCTe(cte);
    montarValePedagioCTe(cte);
    montarVeiculosCTe(cte);
    montarMotoristasCTe(cte);
    // The caller's own groups come last but before the storing, so the database copy is the same
    // text that is sent.
    if (adicionais) adicionais(l, cte);
    h.Close();
    gravarTX2CTe(cte);
}

void TF_eDoc_Base::montarDocumentosCTe(TCTe& cte) {
    rtl::TStringList& l = *cte.CTe;
    // An NF-e (no model of its own) or a paper note.
    GruposPorLinha(l, *Q_TagsCTeInfNFe, "id_cte", cte.id_cte, [](db::TQuery& q) {
        return q.FieldByName("mod_605").IsNull() ? U_eDoc_Comum::TGrupoTX2{"incluirInfNFe", "salvarInfNFe"}
                                                 : U_eDoc_Comum::TGrupoTX2{"incluirInfNF", "salvarInfNF"};
    });
    GruposCTe(l, *Q_TagsCTeInfOutros, cte.id_cte, "incluirInfOutros", "salvarInfOutros");
}

void TF_eDoc_Base::montarComponentesCTe(TCTe& cte) {
    GruposCTe(*cte.CTe, *Q_TagsCTeCompPrest, cte.id_cte, "incluirComp", "salvarComp");
}

// The rows are limited to types 0 and 3 by the query, so a complement or an annulment gets no infQ
// group.
void TF_eDoc_Base::montarCargaCTe(TCTe& cte) {
    GruposCTe(*cte.CTe, *Q_TagsCTeCarga, cte.id_cte, "incluirinfQ", "salvarinfQ");
}

// In 3.00 and 4.00 the query returns no row, so the call leaves the text as it is.
void TF_eDoc_Base::montarSeguroCTe(TCTe& cte) {
    GruposCTe(*cte.CTe, *Q_TagsCTeSeguro, cte.id_cte, "incluirseg", "salvarseg");
}

// Writes nested groups: incluiremiDocAnt, the issuer's fields, one idDocAntEle group per key,
// salvaremiDocAnt. GruposPorLinha cannot do the outer one, because its per-row callback runs after
// the closing marker and the keys would fall outside the issuer.
void TF_eDoc_Base::montarDocumentoAnteriorCTe(TCTe& cte) {
    rtl::TStringList& l = *cte.CTe;
    db::TQuery& emissor = *Q_CTeDocAnteeriorEmissor;
    const FechaAoSair fecha{emissor};
    emissor.Close();
    emissor.ParamByName("id_cte").SetAsInteger(cte.id_cte);
    emissor.Open();
    // Without an issuer the outer markers are not written either, so no empty group goes out. No
    // key is lost: the key query has the same conditions and would be empty too.
    if (emissor.IsEmpty()) return;
    // Only the first issuer's fields; every earlier key inside the same group.
    emissor.First();
    l.Add("incluiremiDocAnt");
    U_eDoc_Comum::adicionarCamposTX2(l, emissor);
    GruposCTe(l, *Q_CteDocAnterior, cte.id_cte, "incluiridDocAntEle", "salvaridDocAntEle");
    l.Add("salvaremiDocAnt");
}

void TF_eDoc_Base::montarMultimodalCTe(TCTe& cte) {
    GruposCTe(*cte.CTe, *Q_TagsCTeDocMultimodal, cte.id_cte, "incluirinfCTeMultimodal", "salvarinfCTeMultimodal");
}

// Each complement's components follow its closing marker; they are not nested inside it. A
// complement with two components gives infCTeComp, then compComp twice, before the next complement
// begins.
void TF_eDoc_Base::montarComplementosCTe(TCTe& cte) {
    GruposPorLinha(
        *cte.CTe, *Q_TagsCTeComplemento, "id_cte", cte.id_cte,
        [](db::TQuery&) { return U_eDoc_Comum::TGrupoTX2{"incluirinfCTeComp", "salvarinfCTeComp"}; },
        [&](db::TQuery& q) {
            db::TField& k = q.FieldByName("id_cte_complemento");
            // The row added for the 4.00 layout has no id and so has no components to look for.
            if (!k.IsNull() && k.AsFloat() > 0) montarComponentesComplementoCTe(cte, k.AsFloat());
        });
}

// Uses a query of its own because it runs while Q_TagsCTeComplemento is still being walked.
void TF_eDoc_Base::montarComponentesComplementoCTe(TCTe& cte, double id_cte_complemento) {
    GruposPorLinha(*cte.CTe, *Q_TagsCTeComplementoCompPrest, "id_cte_complemento", id_cte_complemento,
                   [](db::TQuery&) { return U_eDoc_Comum::TGrupoTX2{"incluircompComp", "salvarcompComp"}; });
}

void TF_eDoc_Base::montarValePedagioCTe(TCTe& cte) {
    GruposCTe(*cte.CTe, *Q_TagsCTeValePedagio, cte.id_cte, "incluirvalePed", "salvarvalePed");
}

namespace {

// A vehicle or driver row: its own group, or an observation of the later layouts.
std::function<U_eDoc_Comum::TGrupoTX2(db::TQuery&)> GrupoOuObservacao(const char* abre, const char* fecha) {
    // The returned function keeps the two pointers, not copies of the texts, so they must outlive
    // it; the callers pass literals. For a 4.00 vehicle xCampo_89 is 'PLACA' and the row becomes
    // an ObsCont group; in 2.00 it is null and the markers given here are used.
    return [abre, fecha](db::TQuery& q) {
        return q.FieldByName("xCampo_89").IsNull() ? U_eDoc_Comum::TGrupoTX2{abre, fecha}
                                                   : U_eDoc_Comum::TGrupoTX2{"incluirObsCont", "salvarObsCont"};
    };
}

}  // namespace

// The same call serves every layout: the version is decided in the query and read back row by row.
void TF_eDoc_Base::montarVeiculosCTe(TCTe& cte) {
    GruposPorLinha(*cte.CTe, *Q_TagsCTeVeiculos, "id_cte", cte.id_cte, GrupoOuObservacao("incluirveic", "salvarveic"));
}

void TF_eDoc_Base::montarMotoristasCTe(TCTe& cte) {
    GruposPorLinha(*cte.CTe, *Q_TagsCTeMotoristas, "id_cte", cte.id_cte, GrupoOuObservacao("incluirmoto", "salvarmoto"));
}

void TF_eDoc_Base::gravarTX2CTe(const TCTe& cte) {
    try {
        auto q = NovaConsulta({"UPDATE KORVA_FIS.CTE SET ARQUIVO_TX2 = :tx2 WHERE ID_CTE = :id_cte"});
        // A CT-e whose text was never built stores an empty one instead of failing on the null
        // pointer.
        q->ParamByName("tx2").SetAsMemo(cte.CTe ? cte.CTe->Text() : std::string());
        q->ParamByName("id_cte").SetAsInteger(cte.id_cte);
        q->ExecSQL();
    } catch (const std::exception&) {
        // The text stays with the CT-e being sent; its copy in the database is not essential.
    }
}

// ---- the CT-e's send checks, writers and result line ----------------------------------------

bool TF_eDoc_Base::verificaSelecaoEnvioCTes(const std::string& operacao, int codigoModo, const std::string& motivo) {
    // Every check runs even after one has failed, so the user sees all the warnings in one go, and
    // the result is true only if none was shown. Operation "E" is a send; any other value is
    // treated as resolving. The ids of the selected CT-e must already be in key 1, which the
    // situation check reads.
    bool ok = true;
    auto aviso = [&ok](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
        ok = false;
    };
    const bool envio = operacao == "E";
    if (!Q_CTeSelecionado->Active() || Q_CTeSelecionado->IsEmpty()) aviso("Atenção! Selecione um CTe para prosseguir! ");

    // Finds the CT-e that block the operation, so an empty result means approval. With 10 closed
    // in 'D' and 11 in 'P', a send returns 11 and is refused. The NVL makes a missing situation
    // count as the wrong one, and a CT-e not yet closed blocks either operation.
    auto situacao = NovaConsulta({"SELECT ID_CTE FROM KORVA_FIS.CTE",
                                  " WHERE ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                                  "   AND NVL(SITUACAO, ' ') <> :SITUACAO",
                                  "UNION",
                                  "SELECT ID_CTE FROM KORVA_FIS.CTE",
                                  " WHERE ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                                  "   AND NVL(FECHADO, 0) = 0"});
    situacao->ParamByName("SITUACAO").SetAsString(envio ? "D" : "P");
    situacao->Open();
    if (!situacao->IsEmpty()) {
        aviso(envio ? "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver caso "
                      "tenha CTe em Processamento."
                    : "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso tenha "
                      "CTe em Digitação.");
        // The list may be older than the refusal (another clerk sent or
        // resolved the CT-e meanwhile): show the rows as they now stand.
        remarcarSelecaoCTe(*Q_CTeSelecionado);
    }

    // The NF-e the CT-e of the current loading list carry must be authorised
    // first: every selected CT-e and every invoice it carries.
    Q_VerificaFat_NFe_CTe->Close();
    Q_VerificaFat_NFe_CTe->ParamByName("sequencial_romaneio").SetAsFloat(v_sequencial_romaneio_selecionado);
    Q_VerificaFat_NFe_CTe->Open();
    // Skipped when the current loading list has no trip with a CT-e. The test for an open
    // selection matters as well, since the earlier warning about it does not leave the method.
    if (!Q_VerificaFat_NFe_CTe->IsEmpty() && Q_CTeSelecionado->Active()) {
        std::string pendentes;
        // The walk moves the selection's row, so its place is kept here and restored afterwards if
        // the bookmark is still valid.
        const db::TBookmark atual = Q_CTeSelecionado->GetBookmark();
        for (Q_CTeSelecionado->First(); !Q_CTeSelecionado->Eof(); Q_CTeSelecionado->Next()) {
            Q_buscaNotaporCte->Close();
            Q_buscaNotaporCte->ParamByName("id_cte").SetAsFloat(Q_CTeSelecionado->FieldByName("ID_CTE").AsFloat());
            Q_buscaNotaporCte->Open();
            for (; !Q_buscaNotaporCte->Eof(); Q_buscaNotaporCte->Next()) {
                if (Q_buscaNotaporCte->FieldByName("SITUACAO").AsString() == "A") continue;
                if (!pendentes.empty()) pendentes += ",";
                // Each pair is named separately, as in "CTe 12 - NFe 345,CTe 12 - NFe 346", so the
                // user can see which invoice holds up which CT-e.
                pendentes += "CTe " + Q_CTeSelecionado->FieldByName("NUMERO_DOCUMENTO").AsString() + " - NFe " +
                             Q_buscaNotaporCte->FieldByName("NUMERO_DOCUMENTO").AsString();
            }
            Q_buscaNotaporCte->Close();
        }
        if (Q_CTeSelecionado->BookmarkValid(atual)) Q_CTeSelecionado->GotoBookmark(atual);
        // Only a send is stopped by pending invoices. When resolving, the list is built but no
        // warning follows from it.
        if (envio && !pendentes.empty())
            aviso("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r" + pendentes);
    }

    // A reason made only of blanks counts as none. The check comes before the send because the
    // reason is later stored with the contingency form and goes out as xJust_603.
    if (envio && FormaCTeComContingencia(codigoModo) && rtl::Trim(motivo).empty())
        aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
    return ok;
}

// Supplies the CT-e's key column to GravaDocumento and shapes the error text: with a message, the
// message and the database's text on the next line; with an empty one, the database's text alone.
// Parameters other than the id are bound by the callback.
void TF_eDoc_Base::GravaCTe(std::initializer_list<const char*> linhas, double id, const std::string& mensagem,
                            const std::function<void(db::TQuery&)>& parametros) {
    GravaDocumento(
        linhas, "ID_CTE", id,
        [&](const std::string& banco) { return mensagem.empty() ? banco : mensagem + "\r" + banco; }, parametros);
}

// Stores form, date and reason in one statement, so they cannot contradict each other. It commits
// at once and has to run before montarTX2CTe, which reads the stored values back.
void TF_eDoc_Base::gravarFormaEmissaoCTeCom(double id_cte, int forma, const std::string& justificativa) {
    auto q = NovaConsulta({"BEGIN", "  UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = :FORMA,",
                           "         CONTINGENCIA_DATA = :DATA, CONTINGENCIA_JUSTIFICATIVA = :JUSTIFICATIVA",
                           "   WHERE ID_CTE = :ID_CTE;", "  COMMIT;", "END;"});
    q->ParamByName("FORMA").SetAsInteger(forma);
    // Every contingency form goes out with its date and reason (dhCont and
    // xJust): the tax service refuses a CT-e outside normal without them.
    if (FormaCTeComContingencia(forma)) {
        // Only the day: the contingency is dated without the clock time.
        q->ParamByName("DATA").SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
        q->ParamByName("JUSTIFICATIVA").SetAsString(justificativa);
    } else {
        // The header query sends the stored contingency date and reason without testing the form,
        // so a CT-e back in normal emission must have both emptied or it would still carry the old
        // ones.
        q->ParamByName("DATA").Clear();
        q->ParamByName("JUSTIFICATIVA").Clear();
    }
    q->ParamByName("ID_CTE").SetAsFloat(id_cte);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao setar a forma de Emissão do CTe! ") + e.what());
    }
}

void TF_eDoc_Base::setarSituacaoCTeAutorizado(const U_KORVA::TRetornoManager& retorno) {
    // Any answer other than 'A' is ignored, so the caller may pass each answer here without
    // testing it.
    if (retorno.situacao != "A") return;
    // The authorisation date arrives as text and must have the form 31/12/2024 23:59:59, or
    // TO_DATE fails and the whole update with it. Situation, date and protocol are written
    // together.
    GravaCTe({"BEGIN", "  UPDATE KORVA_FIS.CTE SET SITUACAO = 'A',",
              "         DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :PROTOCOLO",
              "   WHERE ID_CTE = :ID_CTE;", "  COMMIT;", "END;"},
             retorno.id_documento, "Problemas ao setar a CTe para Autorizada", [&](db::TQuery& q) {
                 q.ParamByName("DATA").SetAsString(retorno.dataAutorizacao);
                 q.ParamByName("PROTOCOLO").SetAsString(retorno.protocolo);
             });
}

// 'D' is the situation verificaSelecaoEnvioCTes requires for a send, so the CT-e can be sent
// again. The form of emission goes back to 1 at the same time, and a contingency has to be chosen
// anew for the next attempt.
void TF_eDoc_Base::setarSituacaoCTeDigitacao(double id_cte) {
    GravaCTe({"BEGIN", "  UPDATE KORVA_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_CTE = :ID_CTE;",
              "  COMMIT;", "END;"},
             id_cte, "Problemas ao setar a CTe em digitação");
}

// Wraps the steps that come before the transmission. If one fails, the CT-e goes back to 'D'
// instead of staying in processing with nothing sent, and the error is thrown again with the
// CT-e's number, which identifies it in a run of several.
void TF_eDoc_Base::antesDoEnvioCTe(double id_cte, const std::string& numero, const std::function<void()>& passos) {
    try {
        passos();
    } catch (const rtl::EAbort&) {
        // Passed on untouched, with the situation left as it is. This handler has to stay ahead of
        // the general one, which would otherwise reset the CT-e and show a message.
        throw;
    } catch (const std::exception& e) {
        setarSituacaoCTeDigitacao(id_cte);
        throw rtl::Exception("CTe " + numero + ": " + e.what());
    }
}

// False means there is a key and the caller must resolve the CT-e in the usual way. True means the
// matter ended here: a CT-e without a key goes back to 'D' to be corrected and sent again.
bool TF_eDoc_Base::resolverCTeSemChave(double id_cte, const std::string& chave) {
    if (!rtl::Trim(chave).empty()) return false;
    exibirLog("Resolvendo CTe...", U_eDoc_Comum::kCorPasso);
    setarSituacaoCTeDigitacao(id_cte);
    exibirLog("CTe Resolvido, faça as correções e transmita novamente", U_eDoc_Comum::kCorPasso);
    return true;
}

std::string TF_eDoc_Base::identificacaoCTe(const std::string& chave, const std::string& numero) {
    // The number stands in while the CT-e has no key, so a message can always name it.
    return chave.empty() ? numero : chave;
}

void TF_eDoc_Base::setarSituacaoCTeDenegado(double id_cte, const std::string& protocolo, const std::string& falha) {
    // The macro's text opens the block that the final END closes. An answer without a protocol
    // keeps the one already stored, through the NVL. The package is then called with 'G' to carry
    // the denial to the rest of the CT-e's data, and the commit comes after both steps, so neither
    // is stored without the other.
    GravaCTe({U_EDOC_REPLICACAO("    UPDATE KORVA_FIS.CTE SET SITUACAO = 'G', NUMERO_PROTOCOLO = NVL(:PROTOCOLO, "
                                "NUMERO_PROTOCOLO) WHERE ID_CTE = :ID_CTE;"),
              "  korva_fis.pkg_cte.cancelar_cte(:ID_CTE, sysdate, 'G');", "  COMMIT;",
              "END;"},
             id_cte, falha, [&](db::TQuery& q) { q.ParamByName("PROTOCOLO").SetAsString(protocolo); });
}

void TF_eDoc_Base::exibirResultadoCTe(const U_KORVA::TRetornoManager& retorno) {
    const std::string& s = retorno.situacao;
    const std::string inicio = "CTe: " + retorno.numero_documento + " : Resultado: ";
    // A CT-e left in 'P' normally counts as a failure, but under the FS-DA form it is the expected
    // end. It is therefore tested here, before the colours below, and shown as a success without a
    // return code.
    if (s == "C" || (s == "P" && retorno.descricaoFormaEmissao == "FS-DA")) {
        exibirLog(inicio + retorno.descricaoRetorno, U_eDoc_Comum::kCorSucesso);
        return;
    }
    // With situation 'A' the line is shown as a success; with 'P', 'D' or 'G' as a failure; with
    // anything else, an empty situation included, as a plain step.
    const vcl::TColor cor = s == "P" || s == "D" || s == "G" ? U_eDoc_Comum::kCorFalha
                            : s == "A"                     ? U_eDoc_Comum::kCorSucesso
                                                           : U_eDoc_Comum::kCorPasso;
    exibirLog(inicio + rtl::Trim(retorno.codigoRetorno) + "  " + retorno.descricaoRetorno, cor);
}

// The view has to belong to the tab in use: the trip's grid on the trip tab, the single CT-e grid
// on any other. The callback gets the document number.
void TF_eDoc_Base::percorrerCTesExibidos(db::TQuery& ctes, const std::function<void(const std::string& numero)>& porCTe) {
    vcl::TcxGridDBTableView* view =
        PageControl1->ActivePage() == TabSheetViagem ? cxGridDBTViagem : cxGridDBTCTeAvulso;
    // Expanded before the walk, so that rows inside closed groups are on display too when it
    // passes over them.
    view->ExpandAll(true);
    ctes.First();
    percorrerExibidos(view, ctes, "NUMERO_DOCUMENTO", "ID_CTE", porCTe);
}

// Stores a cancellation with its date as text, in the same dd/MM/YYYY HH24:MI:ss form as the
// authorisation. The two calls at the end share the CANCELADO update and the parameters, so they
// write the same fields and differ only in what follows.
void TF_eDoc_Base::gravarCTeCancelado(double id_cte, const std::string& xml, const std::string& data,
                                      const std::string& tipo) {
    auto parametros = [&](db::TQuery& q) {
        // A missing XML is bound as null, and the update's nvl then keeps the one already stored.
        // A cancellation learned of without its XML does not erase an earlier copy.
        if (xml.empty())
            q.ParamByName("xml_cancelamento").Clear();
        else
            q.ParamByName("xml_cancelamento").SetAsMemo(xml);
        q.ParamByName("DATA").SetAsString(data);
    };
    const char* mensagem = "Problemas ao setar a CTe Cancelado";
#define CANCELADO                                                                                                    \
    "    UPDATE KORVA_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = nvl(:xml_cancelamento, xml_cancelamento),"      \
    " DATA_CANCELAMENTO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss') WHERE ID_CTE = :ID_CTE;"
    // Type "R" also calls the package's cancellation with 'C' and commits in the same block, so
    // the update and its consequences are stored together. Any other type writes only the CT-e's
    // own fields, with neither that call nor a COMMIT written here.
    if (tipo == "R")
        GravaCTe({U_EDOC_REPLICACAO(CANCELADO),
                  "  korva_fis.pkg_cte.cancelar_cte(:ID_CTE, sysdate, 'C');",
                  "  COMMIT;", "END;"},
                 id_cte, mensagem, parametros);
    else
        GravaCTe({U_EDOC_REPLICACAO(CANCELADO), "END;"}, id_cte, mensagem, parametros);
#undef CANCELADO
}
