// The NF-e's TX2 text both manager screens write: the header, referenced
// documents, cobrança, export and observation fields, the authorised
// parties, the items with their import declarations and presumed credit, the
// payment groups and the mail lines, in that order, from the tag queries over
// the NF-e views. The manager-server screen's queries differ in a few places
// (see CriaConsultasNFeTX2).
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "vcl/StdCtrls.h"
#include "foundation/NumeroComPonto.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Base64.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

namespace {

// A query's SQL built from its columns: each column has its expression for
// layout 4.00 and, where it differs, for layout 3.10 ("" = the same).
struct ColunaNFeTx2 {
    const char* nome;
    std::string v400;
    std::string v310;
};

// The union of the two layout branches; the column names are the first
// branch's. `filtro` is the condition of the branch on the company's
// VERSAO_XML (written with the placeholder "%V").
std::string DoisRamosNFe(const std::vector<ColunaNFeTx2>& colunas, const std::string& chave, const std::string& de,
                      const std::string& versao, const std::string& ordem) {
    auto ramo = [&](bool v310) {
        std::string s = "SELECT ";
        for (const ColunaNFeTx2& c : colunas) {
            const std::string& e = v310 && !c.v310.empty() ? c.v310 : c.v400;
            s += e + " " + c.nome + ",\n       ";
        }
        s += chave + "\n" + de + "\n   AND SUBSTR(NVL(TRIM(" + versao + "), '4'), 1, 1) " + (v310 ? "= '3'" : "<> '3'");
        return s;
    };
    return ramo(false) + "\nUNION ALL\n" + ramo(true) + (ordem.empty() ? "" : "\n" + ordem);
}

void SqlNFeTx2(db::TQuery& q, const std::string& texto) {
    q.SQL().Clear();
    q.SQL().SetText(texto);
}

// "Technical note in force today" for the header (the NF-e's own company).
std::string NtCabecalhoNFe(const char* nota, const char* versao) {
    return std::string("TRUNC(SYSDATE) >= KORVA_PDV.DATAVIGENCIANOTATECNICA('") + nota +
           "', V.CODIGO_EMPRESA, '55', " + versao + ", :AMBIENTE)";
}
// The same with the model, environment and company the item queries bind.
std::string NtItemNFe(const char* nota, const char* versao) {
    return std::string("TRUNC(SYSDATE) >= KORVA_PDV.DATAVIGENCIANOTATECNICA('") + nota +
           "', :EMPRESA, NVL(:MODELO_DOC, '55'), " + versao + ", :AMBIENTE)";
}
// A formatted amount that is left out when it is zero.
std::string SemZeroNFe(const std::string& campo, const char* zero = "0.00") {
    return "CASE WHEN " + campo + " = '" + zero + "' THEN NULL ELSE " + campo + " END";
}
// The recipient's registration indicator, a missing one read from whether
// it has a registration (the view `alias`).
std::string IndicadorIE(const std::string& alias) {
    return "NVL(" + alias + ".DEST_INDICADOR_IE, CASE WHEN " + alias + ".DEST_IE IS NULL THEN 9 ELSE 1 END)";
}

std::string SeNFe(const std::string& condicao, const std::string& valor) {
    return "CASE WHEN " + condicao + " THEN " + valor + " END";
}

// A relief is a relieved value above 0. The groups that hold one (not the
// deferral group of CST 51) pair it with its reason, so both go together.
// Both read the note's items as ItensNFe gives them (X).
const std::string kDeson = "NVL(X.NUM_ICMS_DESONERADO, 0) > 0";
const std::string kDesonerado = "X.CSTN IN ('20', '30', '40', '41', '50', '70', '90') AND " + kDeson;
// A final consumer without registration in another state pays the FCP to
// the destination state, in the interstate group alone (876).
const std::string kSemFcp = "(X.CF = 1 AND X.IND_IE = 9 AND X.IDDEST = 2)";
const std::string kFcp = "X.NUM_ALIQUOTA_FCP <> 0 AND NOT " + kSemFcp;
const std::string kValorFcp = "X.CSTN IN ('00', '10', '20', '51', '70', '90') AND " + kFcp;
// That consumer's interstate group, with a destination internal rate above 0.
const std::string kDifal = kSemFcp.substr(0, kSemFcp.size() - 1) + " AND X.NUM_ALIQ_INTERNA_UF_DEST > 0)";
// The ST groups. Codes 201 and 202 charge ST too: their groups require its
// fields. The ST value is written net of FCP-ST, so every ST group carries
// the FCP-ST beside it.
const std::string kSt = "(X.CSTN IN ('10', '30', '70', '90') OR X.CODE IN ('201', '202', '203', '900'))";
// The ICMS groups that hold a base, and so its modality. CSTN is null for
// code 900 and every SN code under regimes 1 and 4, whose other groups hold none.
const std::string kComBase = "(X.CSTN IN ('00', '10', '20', '51', '70', '90') OR X.CODE = '900')";
// The items that write their ICMS base, rate and value. The zero base leaves
// out CST 51 alone, so a null CST must not void the condition.
const std::string kIcms = kComBase + " AND NOT (NVL(X.CSTN, ' ') = '51' AND NVL(X.BASE_ICMS, '0.00') = '0.00')";
// A deferral (code 051), with its operation's and deferred ICMS.
const std::string kDiferimento = "X.CODE = '051' AND X.NUM_ICMS_DIFERIDO > 0";
// With an FCP the rate and value go net of it, and so must the operation's
// and the deferred ICMS, the value being what the deferral leaves, or the
// three contradict each other (351, 352, 353).
const std::string kDiferimentoComFcp = kDiferimento + " AND X.NUM_ALIQUOTA_FCP <> 0";
const std::string kIcmsOperacaoSemFcp = "(NVL(" + foundation::SqlNumeroComPonto("X.VALOR_ICMS_OPERACAO") +
                                        ", 0) - NVL(" + foundation::SqlNumeroComPonto("X.VALOR_FCP") + ", 0))";
const std::string kIcmsDiferidoSemFcp = "ROUND(" + kIcmsOperacaoSemFcp + " * NVL(" +
                                        foundation::SqlNumeroComPonto("X.PERCENTUAL_DIFERIMENTO") + ", 0) / 100, 2)";
// The net amount for a deferral with FCP, else the stored one as it is.
std::string DiferimentoSemFcp(const std::string& liquido, const std::string& guardado) {
    return "CASE WHEN " + kDiferimentoComFcp + " THEN TO_CHAR(" + liquido + ", 'FM999999999990.00') ELSE " + guardado +
           " END";
}
// The ICMS value an item writes in layout 4.00: net of the FCP.
const std::string kValorIcms =
    DiferimentoSemFcp(kIcmsOperacaoSemFcp + " - " + kIcmsDiferidoSemFcp, "X.VALOR_ICMS_SEM_FCP");

// Whether the issuer of the note (view `alias`) is of the Simples Nacional
// within its sub-limit (CRT 1) or a micro-entrepreneur (CRT 4): both take
// the CSOSN groups; regimes 2 and 3 take the CST.
std::string SimplesNacional(const std::string& alias) {
    return alias + ".REGIME_TRIBUTARIO IN (1, 4)";
}

// The items of the note bound as `idNota`, as the item groups read them (X).
std::string ItensNFe(const std::string& idNota) {
    // A Simples Nacional code of such an issuer: its CSOSN, with no CST.
    const std::string sn = "I.SITUACAO_ICMS IN ('101', '102', '103', '201', '202', '203', '300', '400', '500', '900') AND " +
                           SimplesNacional("N");
    return "(SELECT I.*, N.DEST_UF, N.ORIGEM ORIGEM_NOTA, N.REGIME_TRIBUTARIO, P.VERSAO_XML,\n"
           "               R.QUANTIDADE NUM_QUANTIDADE, R.VALOR_UNITARIO NUM_VALOR_UNITARIO, R.VALOR_DESCONTO NUM_DESCONTO,\n"
           "               R.VALOR_TOTAL NUM_VALOR_TOTAL,\n"
           "               R.VALOR_ICMS_DESONERADO NUM_ICMS_DESONERADO,\n"
           "               PR.QUANTIDADE_EMBALAGEM, PR.APURACAO_QUANTIDADE_EXPEDIDA,\n"
           "               (SELECT MAX(K.NAME) FROM KORVA.PARAMETERS K) INSTALACAO,\n"
           "               I.SITUACAO_ICMS CODE,\n"
           "               CASE WHEN " + sn + " THEN 1 ELSE 0 END SN1,\n"
           "               CASE WHEN NOT (" + sn + ")\n"
           "                     AND SUBSTR(I.SITUACAO_ICMS, 1, 1) BETWEEN '0' AND '8' THEN SUBSTR(I.SITUACAO_ICMS, 2, 2) END CSTN,\n"
           "               CASE WHEN NVL(N.CONSUMIDOR_FINAL, 0) = 1 OR N.VALOR_ICMS_UF_DEST > 0 OR N.DEST_IE IS NULL\n"
           "                      OR NVL(N.DEST_INDICADOR_IE, 0) IN (9, 2) THEN 1 ELSE 0 END CF,\n"
           "               " + IndicadorIE("N") + " IND_IE,\n"
           "               CASE WHEN N.DEST_UF = 'EX' THEN 3 WHEN N.DEST_UF = N.UF_EMIT THEN 1 ELSE 2 END IDDEST,\n"
           "               ROW_NUMBER() OVER (ORDER BY I.ID_ITEM_NOTA) NITEM\n"
           "          FROM KORVA_NFE.VW_ITEM_NFE2 I, KORVA_NFE.VW_NFE2 N, KORVA_NFE.PARAMETROS P, KORVA_NFE.ITEM_NOTA R,\n"
           "               KORVA_VEN.PRODUTO PR\n"
           "         WHERE I.ID_NOTA_FISCAL = " + idNota + " AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
           "           AND P.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA AND R.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
           "           AND PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO) X";
}

// The sums of what the items write, each gated as the items gate its field,
// for the header's totals (T): the service checks every total against its
// items' (795, 861, 534, 798). A sum is null when no item writes its field.
std::string TotaisDosItensNFe() {
    struct Soma {
        const char* nome;
        std::string condicao, valor;
    };
    const Soma somas[] = {
        {"DESONERADO", kDesonerado, "X.NUM_ICMS_DESONERADO"},
        {"BASE_ICMS", kIcms, foundation::SqlNumeroComPonto("X.BASE_ICMS")},
        {"ICMS", kIcms, foundation::SqlNumeroComPonto(kValorIcms)},
        // not null when an item's ICMS value is not its stored one
        {"DIFERIMENTO_COM_FCP", kDiferimentoComFcp, "1"},
        // layout 3.10 writes the ICMS with its FCP
        {"ICMS_COM_FCP", kIcms, foundation::SqlNumeroComPonto("X.VALOR_ICMS")},
        {"FCP", kValorFcp, foundation::SqlNumeroComPonto("X.VALOR_FCP")},
        {"ST", kSt, foundation::SqlNumeroComPonto("X.VALOR_ICMS_ST_SEM_FCP")},
        // layout 3.10 writes the ST with its FCP-ST
        {"ST_COM_FCP", kSt, foundation::SqlNumeroComPonto("X.VALOR_ICMS_ST")},
        {"BASE_ST", kSt + " AND X.VALOR_ICMS_ST IS NOT NULL", foundation::SqlNumeroComPonto("X.BASE_ICMS_ST")},
        {"FCP_ST", kSt, foundation::SqlNumeroComPonto("X.VALOR_FCP_ST")},
        {"FCP_ST_RETIDO", "X.CSTN = '60'", foundation::SqlNumeroComPonto("X.VALOR_FCP_ST_RETIDO")},
        // Every item of the interstate group counts, a value it leaves out as 0.
        {"FCP_UF_DEST", kDifal, "NVL(" + foundation::SqlNumeroComPonto("X.VALOR_FCP_UF_DEST") + ", 0)"},
        {"ICMS_UF_DEST", kDifal, "NVL(" + foundation::SqlNumeroComPonto("X.VALOR_ICMS_UF_DEST") + ", 0)"},
        {"ICMS_UF_REMET", kDifal, "NVL(" + foundation::SqlNumeroComPonto("X.VALOR_ICMS_UF_REMET") + ", 0)"},
    };
    std::string s;
    for (const Soma& m : somas)
        s += std::string(s.empty() ? "" : ", ") + "TO_CHAR(SUM(" + SeNFe(m.condicao, m.valor) +
             "), 'FM999999999990.00') " + m.nome;
    return "(SELECT " + s + " FROM " + ItensNFe(":id_nota") + ") T";
}

void SqlCabecalho(db::TQuery& q) {
    const std::string cf =
        "(NVL(V.CONSUMIDOR_FINAL, 0) = 1 OR V.VALOR_ICMS_UF_DEST > 0 OR V.DEST_IE IS NULL OR "
        "NVL(V.DEST_INDICADOR_IE, 0) IN (9, 2))";
    const std::string idDest = "CASE WHEN V.DEST_UF = 'EX' THEN 3 WHEN V.DEST_UF = V.UF_EMIT THEN 1 ELSE 2 END";
    const std::string homologacao = "NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2";
    const std::string zeraIcms =
        "((:existeCST51 = 1 AND V.TOTAL_BASE_ICMS IS NULL) OR (" + SimplesNacional("V") + " AND :existeCST900 = 0))";
    const std::string transportador = "(V.TRANSP_DOCUMENTO IS NOT NULL OR V.TRANSP_UF = 'EX')";
    const std::string noBrasil = "NVL(V.DEST_UF, ' ') <> 'EX'";  // the recipient is at home
    const std::string veiculo =
        "((:NAO_ENVIA_TRANSP = 0 AND (V.DEST_UF = 'EX' OR V.DEST_UF = V.UF_EMIT)) OR "
        "(:NAO_ENVIA_TRANSP = 1 AND V.DEST_CODIGO_MUNICIPIO = V.EMIT_CODIGO_MUNICIPIO))";
    // The vehicle group asks for its plate: the state and RNTC go only with one.
    const std::string comPlaca = veiculo + " AND V.PLACA_VEICULO IS NOT NULL";
    // The trailer is the loading list's, or its master list's when the load
    // was transhipped: the second trailer, else the first, with the list's
    // plate state.
    auto daLista = [](const std::string& coluna) {
        return "(SELECT MAX(" + coluna + ") FROM KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.ROMANEIO R, KORVA_VEN.ROMANEIO L"
               " WHERE S.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL AND R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO"
               " AND L.SEQUENCIAL_ROMANEIO = DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1,"
               " NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO), R.SEQUENCIAL_ROMANEIO))";
    };
    const std::string reboque =
        daLista("NVL(" SQL_PLACA_DO_LEIAUTE("L.PLACA_CARRETA2") ", " SQL_PLACA_DO_LEIAUTE("L.PLACA_CARRETA") ")");
    const std::string retencao = "V.VALOR_ICMS_RETIDO_TRANSP <> 0";
    const std::string csrt = "(NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 AND " + NtCabecalhoNFe("2020.005", "1.20") + ")";
    const std::string presenca = "CASE WHEN V.FINALIDADE_EMISSAO IN (2, 3) THEN 0 ELSE 9 END";
    auto total = [](const char* c) { return std::string("NVL(V.") + c + ", '0')"; };
    // A single-phase item has no ICMS base or value of its own: the note's
    // are then those its other items write (531, 532), 0 when none does. So
    // is the value beside a deferral with FCP, which its item writes apart
    // from the stored one.
    auto totalIcms = [&](const std::string& dosItens, const char* soma, const char* coluna) {
        return "CASE WHEN " + zeraIcms + " THEN '0' WHEN " + dosItens + " THEN NVL(T." + soma + ", '0') ELSE " +
               total(coluna) + " END";
    };
    const std::string monofasica = ":existeCSTMonofasica = 1";
    const std::vector<ColunaNFeTx2> c = {
        {"versao_A02", "'4.00'", "'3.10'"},
        {"ID_A03", "'NFe' || V.CHAVE_ACESSO", ""},
        {"cUF_B02", "V.CUF_EMIT", ""},
        {"cNF_B03", "NVL(SUBSTR(V.CHAVE_ACESSO, 36, 8), TO_CHAR(V.ID_NOTA_FISCAL))", ""},
        {"natOp_B04", "V.NATUREZA_OPERACAO", ""},
        {"indPag_B05", "NULL", "'0'"},
        {"mod_B06", "'55'", ""},
        {"serie_B07", "V.SERIE", ""},
        {"nNF_B08", "V.NUMERO_DOCUMENTO", ""},
        {"dEmi_B09", "NULL", ""},
        {"dhEmi_B09", "V.DATA_EMISSAOH", ""},
        {"dSaiEnt_B10", "NULL", ""},
        {"dhSaiEnt_B10", "V.DATA_SAIDA_ENTRADAH", ""},
        {"hSaiEnt_B10a", "NULL", ""},
        {"tpNF_B11", "V.TIPO_DOCUMENTO", ""},
        {"cMunFG_B12", "V.CODIGO_MUNICIPIO_FG", ""},
        {"tpImp_B21", "1", ""},
        {"tpEmis_B22", "V.FORMA_EMISSAO", ""},
        {"cDV_B23", "SUBSTR(V.CHAVE_ACESSO, 44, 1)", ""},
        {"tpAmb_B24", "NVL(VP.IDENTIFICACAO_AMBIENTE_NFE, 2)", ""},
        {"finNFe_B25", "V.FINALIDADE_EMISSAO", ""},
        {"indFinal_B25a", "CASE WHEN " + cf + " THEN 1 ELSE 0 END", ""},
        {"indPres_B25b", presenca, ""},
        {"indIntermed_b25c",
         SeNFe(NtCabecalhoNFe("2020.006", "1.10") + " AND (" + presenca + ") = 9",
            "CASE WHEN V.TIPO_DOCUMENTO = 1 THEN NVL(V.INTERMEDIADOR, 0) ELSE 0 END"),
         "NULL"},
        {"procEmi_B26", "0", ""},
        {"verProc_B27", "'KORVA 1.0'", ""},
        {"dhCont_B28", SeNFe("V.FORMA_EMISSAO <> 1", "V.DATA_CONTINGENCIAH"), ""},
        {"xJust_B29", SeNFe("V.FORMA_EMISSAO <> 1", "V.CONTINGENCIA_JUSTIFICATIVA"), ""},
        {"CNPJ_C02", SeNFe("NVL(V.EMIT_TIPO_PESSOA, 'J') <> 'F'", "V.CNPJ_EMIT"), ""},
        {"CPF_C02a", SeNFe("V.EMIT_TIPO_PESSOA = 'F'", "V.CNPJ_EMIT"), ""},
        {"xNome_C03", SQL_ATE_60("V.EMIT_NOME"), ""},
        {"xFant_C04", SQL_ATE_60("V.EMIT_FANTASIA"), ""},
        {"xLgr_C06", SQL_ATE_60("V.EMIT_LOGRADOURO"), ""},
        {"nro_C07", SQL_NUMERO_OU_SN("V.EMIT_NUMERO"), ""},
        {"xCpl_C08", "V.EMIT_COMPLEMENTO", ""},
        {"xBairro_C09", SQL_ATE_60("V.EMIT_BAIRRO"), ""},
        {"cMun_C10", "V.EMIT_CODIGO_MUNICIPIO", ""},
        {"xMun_C11", SQL_ATE_60("V.EMIT_MUNICIPIO"), ""},
        {"UF_C12", "V.UF_EMIT", ""},
        {"CEP_C13", "V.EMIT_CEP", ""},
        {"cPais_C14", "'1058'", ""},
        {"xPais_C15", "'BRASIL'", ""},
        {"fone_C16", U_eDoc_Comum::SqlFoneDoLeiaute("V.EMIT_FONE"), ""},
        {"IE_C17", "V.EMIT_IE", ""},
        // The registration as ST substitute is one in the destination state:
        // it goes only to another state, on a note whose items retain ST.
        // The company keeps one with no state of its own, so whether it is
        // the destination's cannot be checked here.
        {"IEST_C18",
         SeNFe("(" + idDest + ") = 2 AND NVL(" + foundation::SqlNumeroComPonto("T.ST") + ", 0) > 0", "V.EMIT_IEST"),
         ""},
        {"CRT_C21", "V.REGIME_TRIBUTARIO", ""},
        {"CNPJ_E02",
         "CASE WHEN V.DEST_UF = 'EX' OR V.DEST_DOCUMENTO IS NULL THEN ' ' "
         "WHEN LENGTH(V.DEST_DOCUMENTO) = 14 THEN V.DEST_DOCUMENTO END",
         ""},
        {"CPF_E03", SeNFe("NVL(V.DEST_UF, ' ') <> 'EX' AND LENGTH(V.DEST_DOCUMENTO) < 14", "V.DEST_DOCUMENTO"), ""},
        {"idEstrangeiro_E03a", SeNFe("V.DEST_UF = 'EX'", "NVL(V.DEST_ID_ESTRANGEIRO, ' ')"), ""},
        {"xNome_E04",
         "CASE WHEN " + homologacao + " THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' "
                                      "ELSE V.DEST_NOME END",
         ""},
        {"indIEDest_E16a", IndicadorIE("V"), ""},
        {"xLgr_E06", "V.DEST_LOGRADOURO", ""},
        {"nro_E07", SQL_NUMERO_OU_SN("V.DEST_NUMERO"), ""},
        {"xCpl_E08", "V.DEST_COMPLEMENTO", ""},
        {"xBairro_E09", "V.DEST_BAIRRO", ""},
        // Abroad the town is the layout's own, whatever the register holds
        // (509): a foreign town seldom has an IBGE code.
        {"cMun_E10", "CASE WHEN " + noBrasil + " THEN V.DEST_CODIGO_MUNICIPIO ELSE '9999999' END", ""},
        {"xMun_E11", "CASE WHEN " + noBrasil + " THEN V.DEST_MUNICIPIO ELSE 'EXTERIOR' END", ""},
        {"UF_E12", "V.DEST_UF", ""},
        // A foreign postcode is no CEP (eight digits): abroad none goes.
        {"CEP_E13", SeNFe(noBrasil, "V.DEST_CEP"), ""},
        // A missing country is Brazil only for a recipient at home: abroad
        // it stays out, since Brazil there is refused (926).
        {"cPais_E14", "NVL(V.DEST_CODIGO_PAIS, " + SeNFe(noBrasil, "'1058'") + ")", ""},
        {"xPais_E15", "NVL(V.DEST_PAIS, " + SeNFe(noBrasil, "'BRASIL'") + ")", ""},
        {"fone_E16", U_eDoc_Comum::SqlFoneDoLeiaute("V.DEST_FONE"), ""},
        {"IE_E17",
         "CASE WHEN V.DEST_IE IS NULL OR NVL(V.DEST_INDICADOR_IE, 1) IN (2, 9) THEN ' ' ELSE V.DEST_IE END", ""},
        {"ISUF_E18", "V.DEST_SUFRAMA", ""},
        {"email_E19", "SUBSTR(V.DEST_EMAIL, 1, 60)", ""},
        {"vBC_W03", totalIcms(monofasica, "BASE_ICMS", "TOTAL_BASE_ICMS"), ""},
        {"vICMS_W04", totalIcms(monofasica + " OR T.DIFERIMENTO_COM_FCP IS NOT NULL", "ICMS", "TOTAL_ICMS_SEM_FCP"),
         totalIcms(monofasica, "ICMS_COM_FCP", "TOTAL_ICMS")},
        // The reliefs the items write: a CST 51 item's has no place in its group.
        {"vICMSDeson_W04a", "NVL(T.DESONERADO, '0')", total("TOTAL_ICMS_DESONERADO")},
        {"vBCST_W05", "NVL(T.BASE_ST, '0')", ""},
        // The ST the items write, net of their FCP-ST; an FCP-ST retained
        // before is no part of it.
        {"vST_W06", "NVL(T.ST, '0')", "NVL(T.ST_COM_FCP, '0')"},
        {"vFCPST_W06a", "NVL(T.FCP_ST, '0.00')", "NULL"},
        {"vFCPSTRet_W06b", "NVL(T.FCP_ST_RETIDO, '0.00')", "NULL"},
        {"qBCMono_W06b1", SeNFe(":existeCSTMonofasica = 1", total("TOTAL_QTD_BASE_MONO")), "NULL"},
        {"vICMSMono_W06c", SeNFe(":existeCSTMonofasica = 1", total("TOTAL_ICMS_MONO")), "NULL"},
        {"qBCMonoReten_W06c1", SeNFe(":existeCSTMonofasica = 1 AND V.TOTAL_ICMS_MONO_RETENCAO <> '0.00'", "V.TOTAL_QTD_BASE_MONO_RETENCAO"), "NULL"},
        {"vICMSMonoReten_W06d", SeNFe(":existeCSTMonofasica = 1 AND V.TOTAL_ICMS_MONO_RETENCAO <> '0.00'", "V.TOTAL_ICMS_MONO_RETENCAO"), "NULL"},
        {"qBCMonoRet_W06d1", SeNFe(":existeCSTMonofasica = 1 AND V.TOTAL_ICMS_MONO_RETIDO <> '0.00'", "V.TOTAL_QTD_BASE_MONO_RETIDO"), "NULL"},
        {"vICMSMonoRet_W06e", SeNFe(":existeCSTMonofasica = 1 AND V.TOTAL_ICMS_MONO_RETIDO <> '0.00'", "V.TOTAL_ICMS_MONO_RETIDO"), "NULL"},
        {"vProd_W07", total("TOTAL_PRODUTOS"), ""},
        {"vFrete_W08", total("TOTAL_FRETE"), ""},
        {"vSeg_W09", total("TOTAL_SEGURO"), ""},
        {"vDesc_W10", total("TOTAL_DESCONTO"), ""},
        {"vII_W11", total("TOTAL_II"), ""},
        {"vIPI_W12", total("TOTAL_IPI"), ""},
        {"vIPIDevol_W12a", total("TOTAL_IPI_DEVOLVIDO"), "NULL"},
        {"vPIS_W13", total("TOTAL_PIS"), ""},
        {"vCOFINS_W14", total("TOTAL_COFINS"), ""},
        {"vOutro_W15", total("TOTAL_OUTRAS"), ""},
        {"vNF_W16", total("TOTAL_NOTA"), ""},
        {"vTotTrib_W16a", total("TOTAL_TRIBUTOS"), ""},
        {"modFrete_X02", "V.MODALIDADE_FRETE", ""},
        {"CNPJ_X04", SeNFe("NVL(V.TRANSP_UF, ' ') <> 'EX' AND LENGTH(V.TRANSP_DOCUMENTO) = 14", "V.TRANSP_DOCUMENTO"), ""},
        {"CPF_X05", SeNFe("NVL(V.TRANSP_UF, ' ') <> 'EX' AND LENGTH(V.TRANSP_DOCUMENTO) < 14", "V.TRANSP_DOCUMENTO"), ""},
        {"xNome_X06", SeNFe(transportador, "V.TRANSP_NOME"), ""},
        {"IE_X07", SeNFe(transportador, "V.TRANSP_IE"), ""},
        {"xEnder_X08", SeNFe(transportador, "V.TRANSP_ENDERECO"), ""},
        {"xMun_X09", SeNFe(transportador, "V.TRANSP_MUNICIPIO"), ""},
        {"UF_X10", SeNFe(transportador, "V.TRANSP_UF"), ""},
        {"placa_X19", SeNFe(veiculo, SQL_PLACA_DO_LEIAUTE("V.PLACA_VEICULO")), ""},
        {"UF_X20", SeNFe(comPlaca, "V.UF_VEICULO"), ""},
        {"RNTC_X21", SeNFe(comPlaca, "V.RNTC"), ""},
        {"placa_X23", SeNFe(veiculo, reboque), ""},
        {"UF_X24", SeNFe(veiculo + " AND " + reboque + " IS NOT NULL", daLista("L.UF_PLACA")), ""},
        // A weighed expedition leaves a fractional box count; the NF-e takes
        // whole volumes, rounded as the billing's own NF-e text rounds them.
        {"qVol_X27", "ROUND(V.QUANTIDADE_VOLUMES)", ""},
        {"esp_X28", "V.ESPECIE_VOLUMES", ""},
        {"marca_X29", "V.MARCA_VOLUMES", ""},
        {"pesoL_X31", "V.PESO_LIQUIDO", ""},
        {"pesoB_X32", "V.PESO_BRUTO", ""},
        {"nLacre_X34", "V.LACRE", ""},
        {"infAdFisco_Z02", "V.INFORMACOES_FISCO", ""},
        {"infCpl_Z03", "V.INFORMACOES_COMPLEMENTARES", ""},
        {"impressora", ":impressora_edoc", ""},
        {"idDest_B11a", idDest, ""},
        // The interstate totals go with the items' interstate groups.
        {"vFCPUFDest_W04c", "T.FCP_UF_DEST", ""},
        {"vICMSUFDest_W04e", "T.ICMS_UF_DEST", ""},
        {"vICMSUFRemet_W04g", "T.ICMS_UF_REMET", ""},
        // The FCP the items write: none to a consumer who pays it to the destination state.
        {"vFCP_W04h", "NVL(T.FCP, '0')", "NULL"},
        {"vServ_X12", SeNFe(retencao, "V.TRANSP_VALOR_SERVICO"), ""},
        {"vBCRet_X13", SeNFe(retencao, "V.TRANSP_BASE_RETENCAO"), ""},
        {"pICMSRet_X14", SeNFe(retencao, "V.TRANSP_ALIQUOTA_RETENCAO"), ""},
        {"vICMSRet_X15", SeNFe(retencao, "V.TRANSP_ICMS_RETIDO"), ""},
        {"CFOP_X16", SeNFe(retencao, "V.CFOP_TRANSP"), ""},
        {"cMunFG_X17", SeNFe(retencao, "V.MUNICIPIO_FG_TRANSP"), ""},
        {"CNPJ_ZD02", "P.CNPJ_RESP_TECNICO", "NULL"},
        {"XCONTATO_ZD04", "P.NOME_RESP_TECNICO", "NULL"},
        {"EMAIL_ZD05", "P.EMAIL_RESP_TECNICO", "NULL"},
        {"FONE_ZD06", "P.FONE_RESP_TECNICO", "NULL"},
        {"idCSRT_ZD08", SeNFe(csrt, U_eDoc_Comum::SqlIdCsrt(2)), "NULL"},
        {"hashCSRT_ZD09", SeNFe(csrt, ":hashCSRT"), "NULL"},
    };
    SqlNFeTx2(q, DoisRamosNFe(c, "V.ID_NOTA_FISCAL chave",
                     "  FROM KORVA_NFE.VW_NFE2 V, KORVA_NFE.PARAMETROS P, KORVA_VEN.PARAMETROS VP,\n       " +
                         TotaisDosItensNFe() + "\n"
                     " WHERE V.ID_NOTA_FISCAL = :id_nota AND V.VISUALIZAR = 1\n"
                     "   AND P.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA AND VP.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA",
                     "P.VERSAO_XML", ""));
}

// ---- items -----------------------------------------------------------------------------

void SqlItens(db::TQuery& q) {
    auto cst = [](const char* lista) { return std::string("X.CSTN IN (") + lista + ")"; };
    auto cod = [](const char* lista) { return std::string("X.CODE IN (") + lista + ")"; };
    const std::string caixa =
        "(X.INSTALACAO = 'TRUSMEL' AND NVL(X.APURACAO_QUANTIDADE_EXPEDIDA, 0) > 0 AND NVL(X.QUANTIDADE_EMBALAGEM, 0) > 1)";
    // The box count and price; the count's four decimals can take the
    // price's product more than a cent off the item's value, which the tax
    // service refuses, and then the price is the value over the count.
    const std::string qCaixa = "ROUND(X.NUM_QUANTIDADE / X.QUANTIDADE_EMBALAGEM, 4)";
    const std::string vCaixa = "ROUND(X.NUM_VALOR_UNITARIO * X.QUANTIDADE_EMBALAGEM, 10)";
    const std::string vProd = "ROUND(X.NUM_VALOR_TOTAL, 2)";
    const std::string precoCaixa = "CASE WHEN NVL(X.TIPO_DEVOLUCAO, ' ') <> 'V' AND " + qCaixa + " <> 0 AND ABS(" +
                                   qCaixa + " * " + vCaixa + " - " + vProd + ") > 0.01 THEN ROUND(" + vProd + " / " +
                                   qCaixa + ", 10) ELSE " + vCaixa + " END";
    const std::string ean14 = "(SELECT MAX(" SQL_GTIN_VALIDO("E.CODIGO_EAN")
                              ") FROM KORVA_VEN.PRODUTO_EAN E WHERE E.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO "
                              "AND E.PADRAO = '14' AND E.CODIGO_EMPRESA = :EMPRESA)";
    const std::string ean = SQL_GTIN_VALIDO("X.EAN");
    // Codes 101 and 201 require the credit, 0 included; code 900 writes the
    // rate and value as a pair when either is not 0, or neither.
    const std::string credito = "NVL(X.ALIQUOTA_CREDITO_SN, '0.0000') <> '0.0000' OR NVL(X.VALOR_CREDITO_SN, '0.00') <> '0.00'";
    auto creditoSn = [&](const std::string& campo, const char* zero) {
        return "CASE WHEN " + cod("'101', '201'") + " THEN " + campo + " WHEN X.CODE = '900' AND (" + credito +
               ") THEN NVL(" + campo + ", '" + zero + "') END";
    };
    const std::string mono = "NVL(X.TRIBUTACAO_MONOFASICA, 0) = 1";
    // CST 05 (taxed by ST) is a non-taxed group in the NF-e, with no base, rate or value.
    const std::string pisBase = "(X.CST_PIS IN ('01', '02') OR X.CST_PIS NOT IN ('01', '02', '03', '04', '05', '06', '07', '08', '09'))";
    const std::string pisValor = "(X.CST_PIS IN ('01', '02', '03') OR X.CST_PIS NOT IN ('01', '02', '03', '04', '05', '06', '07', '08', '09'))";
    const std::string cofBase = "(X.CST_COFINS IN ('01', '02') OR X.CST_COFINS NOT IN ('01', '02', '03', '04', '05', '06', '07', '08', '09'))";
    const std::string cofValor = "(X.CST_COFINS IN ('01', '02', '03') OR X.CST_COFINS NOT IN ('01', '02', '03', '04', '05', '06', '07', '08', '09'))";
    const std::string anp = "NVL(X.CODIGO_ANP, 0) <> 0";
    const std::string ii = "NVL(X.VALOR_II, '0') NOT IN ('0', '0.00')";
    const std::vector<ColunaNFeTx2> c = {
        {"nItem_H02", "X.NITEM", ""},
        {"cProd_I02", "X.CODIGO_PRODUTO", ""},
        // The service takes a commercial GTIN only beside a taxable one (the EAN).
        {"cEAN_I03",
         "CASE WHEN " + ean + " IS NULL THEN 'SEM GTIN' WHEN " + caixa + " THEN NVL(" + ean14 + ", " + ean + ") " +
             "ELSE NVL(" SQL_GTIN_VALIDO("X.DUN14") ", " + ean + ") END",
         "NVL(X.EAN, ' ')"},
        {"cBarra_I03a", SeNFe(NtItemNFe("2020.005", "1.00"), "X.CODIGO_BARRAS"), ""},
        // Behind the customer's code the description may run past the item's 120 characters.
        {"xProd_I04", "SUBSTR(CASE WHEN X.CODIGO_PRODUTO_CLIENTE IS NOT NULL THEN X.CODIGO_PRODUTO_CLIENTE || ' - ' END || "
                      "X.DESCRICAO, 1, 120)", ""},
        {"NCM_I05", "X.NCM", ""},
        {"CEST_I05c", "X.CEST", ""},
        {"indEscala_I05d", SeNFe("X.CEST IS NOT NULL", "'S'"), "NULL"},
        {"CNPJFab_I05e", "NULL", ""},
        {"cBenef_I05f", "X.CODIGO_BENEFICIO", "NULL"},
        {"EXTIPI_I06", "NULL", ""},
        {"CFOP_I08", "X.CFOP", ""},
        {"uCom_I09", "CASE WHEN " + caixa + " THEN 'CX' ELSE NVL(X.UNIDADE_COMERCIAL, X.UNIDADE_MEDIDA) END", "X.UNIDADE_MEDIDA"},
        {"qCom_I10",
         "CASE WHEN X.TIPO_DEVOLUCAO = 'V' THEN '0' WHEN " + caixa +
             " THEN TO_CHAR(" + qCaixa + ", 'FM99999999990.0000') ELSE NVL(X.QUANTIDADE_COMERCIAL, X.QUANTIDADE) END",
         "CASE WHEN X.TIPO_DEVOLUCAO = 'V' THEN '0' ELSE X.QUANTIDADE END"},
        {"vUnCom_I10a",
         "CASE WHEN " + caixa + " THEN TO_CHAR(" + precoCaixa +
             ", 'FM99999999990.0000000000') ELSE NVL(X.VALOR_UNITARIO_COMERCIAL, X.VALOR_UNITARIO) END",
         "X.VALOR_UNITARIO"},
        {"vProd_I11", "X.VALOR_TOTAL",
         "CASE WHEN X.ORIGEM_NOTA = 'A' AND NVL(X.NUM_DESCONTO, 0) > 0 "
         "THEN TO_CHAR(ROUND(X.NUM_QUANTIDADE * X.NUM_VALOR_UNITARIO, 2), 'FM999999999990.00') ELSE X.VALOR_TOTAL END"},
        {"cEANTrib_I12", "NVL(" + ean + ", 'SEM GTIN')", "NVL(X.EAN, ' ')"},
        {"cBarraTrib_I71", SeNFe(NtItemNFe("2020.005", "1.00"), "TRIM(X.CODIGO_BARRAS)"), ""},
        {"uTrib_I13", "NVL(X.UNIDADE_TRIBUTAVEL, X.UNIDADE_MEDIDA)", ""},
        {"qTrib_I14", "CASE WHEN X.TIPO_DEVOLUCAO = 'V' THEN '0' ELSE NVL(X.QUANTIDADE_TRIBUTAVEL, X.QUANTIDADE) END", ""},
        {"vUnTrib_I14a", "NVL(X.VALOR_UNITARIO_TRIBUTAVEL, X.VALOR_UNITARIO)", ""},
        {"vFrete_I15", SemZeroNFe("X.VALOR_FRETE"), ""},
        // Like the freight, these amounts are left out when 0: the item refuses a zero.
        {"vSeg_I16", SemZeroNFe("X.VALOR_SEGURO"), ""},
        {"vDesc_I17", SemZeroNFe("X.VALOR_DESCONTO"), ""},
        {"vOutro_I17a", SemZeroNFe("X.VALOR_OUTRAS_DESPESAS"), ""},
        {"indTot_I17b", "NVL(X.INDICADOR_TOTAL, 1)", ""},
        // The returned-goods group is the percentage and the returned IPI
        // together: an item without IPI returns 0.00 of it.
        {"pDevol_UA02", SemZeroNFe("X.PERCENTUAL_DEVOLUCAO"), ""},
        {"vIPIDevol_UA04", SeNFe("NVL(X.PERCENTUAL_DEVOLUCAO, '0.00') <> '0.00'", "NVL(X.VALOR_IPI_DEVOLVIDO, '0.00')"), ""},
        {"infAdProd_V01", "X.INFORMACOES_ADICIONAIS", ""},
        {"orig_N11", "CASE WHEN X.SN1 = 1 THEN '0' WHEN X.ORIGEM = '9' THEN '0' ELSE X.ORIGEM END", ""},
        {"CST_N12", "CASE WHEN X.SN1 = 1 THEN NULL ELSE X.CST_ICMS END", ""},
        {"CSOSN_N12a", SeNFe("X.SN1 = 1 OR " + cod("'101', '102', '201', '202', '900'"), "X.CODE"), ""},
        {"modBC_N13", SeNFe(kComBase, "X.MODALIDADE_BC"), ""},
        {"pRedBC_N14", SeNFe("(" + cst("'20', '51', '70', '90'") + " OR X.CODE = '900') AND X.NUM_REDUCAO_BC <> 0", "X.REDUCAO_BC"), ""},
        {"vBC_N15", SeNFe(kIcms, "X.BASE_ICMS"), ""},
        {"pICMS_N16", SeNFe(kIcms, "X.ALIQUOTA_ICMS_SEM_FCP"), SeNFe(kIcms, "X.ALIQUOTA_ICMS")},
        {"vICMS_N17", SeNFe(kIcms, kValorIcms), SeNFe(kIcms, "X.VALOR_ICMS")},
        {"vBCFCP_N17a", SeNFe(cst("'10', '20', '51', '70', '90'") + " AND " + kFcp, "X.BASE_FCP"), "NULL"},
        {"pFCP_N17b", SeNFe(kValorFcp, "X.ALIQUOTA_FCP"), "NULL"},
        {"vFCP_N17c", SeNFe(kValorFcp, "X.VALOR_FCP"), "NULL"},
        {"modBCST_N18", SeNFe(kSt, "X.MODALIDADE_BC_ST"), ""},
        {"pMVAST_N19", SeNFe(kSt + " AND X.MODALIDADE_BC_ST = 4 AND X.MVA_ST IS NOT NULL", "X.MVA_ST"), "NULL"},
        {"pRedBCST_N20", SeNFe("(" + cst("'30', '70', '90'") + " OR X.CODE = '900')", SemZeroNFe("X.REDUCAO_BC_ST", "0.0000")), ""},
        {"vBCST_N21", SeNFe(kSt + " AND X.VALOR_ICMS_ST IS NOT NULL", "X.BASE_ICMS_ST"), ""},
        {"pICMSST_N22", SeNFe(kSt + " AND X.VALOR_ICMS_ST IS NOT NULL", "X.ALIQUOTA_ICMS_ST_SEM_FCP"),
         SeNFe(kSt + " AND X.VALOR_ICMS_ST IS NOT NULL", "X.ALIQUOTA_ICMS_ST")},
        {"vICMSST_N23", SeNFe(kSt, "X.VALOR_ICMS_ST_SEM_FCP"), SeNFe(kSt, "X.VALOR_ICMS_ST")},
        {"vBCFCPST_N23a", SeNFe(kSt, "X.BASE_FCP_ST"), "NULL"},
        {"pFCPST_N23b", SeNFe(kSt, "X.ALIQUOTA_FCP_ST"), "NULL"},
        {"vFCPST_N23d", SeNFe(kSt, "X.VALOR_FCP_ST"), "NULL"},
        {"vBCSTRet_N26", SeNFe("X.CSTN = '60'", "NVL(X.BASE_ST_RETIDO, '0.00')"), SeNFe("X.CSTN = '60'", "NVL(X.BASE_ICMS_ST, '0.00')")},
        {"vICMSSTRet_N27", SeNFe("X.CSTN = '60'", "NVL(X.VALOR_ST_RETIDO, '0.00')"), SeNFe("X.CSTN = '60'", "NVL(X.VALOR_ICMS_ST, '0.00')")},
        // The retained pair above is always written, and its group requires the rate beside it.
        {"pST_N26a", SeNFe("X.CSTN = '60'", "NVL(X.ALIQUOTA_ST_CONSUMIDOR, '0.00')"), "NULL"},
        {"vICMSSubstituto_N26b", SeNFe("X.CSTN = '60'", "X.VALOR_ICMS_SUBSTITUTO"), "NULL"},
        {"vBCFCPSTRet_N27a", SeNFe("X.CSTN = '60'", "X.BASE_FCP_ST_RETIDO"), "NULL"},
        {"pFCPSTRet_N27b", SeNFe("X.CSTN = '60'", "X.ALIQUOTA_FCP_ST_RETIDO"), "NULL"},
        {"vFCPSTRet_N27d", SeNFe("X.CSTN = '60'", "X.VALOR_FCP_ST_RETIDO"), "NULL"},
        {"vBCSTDest_N31", SeNFe("X.CSTN = '60'", "NVL(X.BASE_ICMS_ST, '0.00')"), SeNFe("X.CSTN = '60'", "'0.00'")},
        {"vICMSSTDest_N32", SeNFe("X.CSTN = '60'", "NVL(X.VALOR_ICMS_ST, '0.00')"), SeNFe("X.CSTN = '60'", "'0.00'")},
        {"vICMSDeson_N28a", SeNFe(kDesonerado, "X.VALOR_ICMS_DESONERADO"), "NULL"},
        {"motDesICMS_N28", SeNFe(kDesonerado, "X.MOTIVO_DESONERACAO"),
         SeNFe(cst("'20', '30', '40', '41', '50', '51', '70', '90'") + " AND " + kDeson, "X.MOTIVO_DESONERACAO")},
        {"indDeduzDeson_N28b",
         SeNFe(NtItemNFe("2023.004", "1.11") + " AND " + kDesonerado,
            "CASE WHEN X.MOTIVO_DESONERACAO = 7 THEN 1 ELSE 0 END"),
         "NULL"},
        {"vICMSDeson_N27a", "NULL", SeNFe(kDeson, "X.VALOR_ICMS_DESONERADO")},
        {"VICMSOP_N16A",
         SeNFe(kDiferimento, DiferimentoSemFcp(kIcmsOperacaoSemFcp, "NVL(X.VALOR_ICMS_OPERACAO, '0')")), "NULL"},
        {"PDIF_N16B", SeNFe(kDiferimento, "NVL(X.PERCENTUAL_DIFERIMENTO, '0')"), "NULL"},
        {"VICMSDIF_N16C",
         SeNFe(kDiferimento, DiferimentoSemFcp(kIcmsDiferidoSemFcp, "NVL(X.VALOR_ICMS_DIFERIDO, '0')")), "NULL"},
        // The layout takes a code of eight or ten characters: without the
        // item's adjustment code there is none to name.
        {"cBenefRBC_N14a",
         SeNFe(kDiferimento + " AND X.NUM_REDUCAO_BC > 0 AND X.CODIGO_AJUSTE IS NOT NULL AND " + NtItemNFe("2019.001", "1.62"),
               "X.CODIGO_AJUSTE"),
         "NULL"},
        {"qBCMono_N37a", SeNFe(cod("'002', '015', '053'") + " AND " + mono + " AND X.VALOR_ICMS_MONO IS NOT NULL", "X.QTD_BASE_MONO"), ""},
        {"adRemICMS_N38", SeNFe(cod("'002', '015', '053'") + " AND " + mono + " AND X.VALOR_ICMS_MONO IS NOT NULL", "X.ALIQ_AD_REM"), ""},
        {"vICMSMono_N39", SeNFe(cod("'002', '015', '053'") + " AND " + mono + " AND X.VALOR_ICMS_MONO IS NOT NULL", "X.VALOR_ICMS_MONO"), ""},
        {"qBCMonoReten_N39a", SeNFe("X.CODE = '015' AND " + mono + " AND X.VALOR_ICMS_MONO_RETENCAO IS NOT NULL", "X.QTD_BASE_MONO_RETENCAO"), ""},
        {"adRemICMSReten_N40", SeNFe("X.CODE = '015' AND " + mono + " AND X.VALOR_ICMS_MONO_RETENCAO IS NOT NULL", "X.ALIQ_AD_REM_RETENCAO"), ""},
        {"vICMSMonoReten_N41", SeNFe("X.CODE = '015' AND " + mono + " AND X.VALOR_ICMS_MONO_RETENCAO IS NOT NULL", "X.VALOR_ICMS_MONO_RETENCAO"), ""},
        {"pRedAdRem_N47", SeNFe("X.CODE = '015' AND " + mono + " AND X.VALOR_ICMS_MONO_RETENCAO IS NOT NULL", "X.PERC_REDUCAO_AD_REM"), ""},
        {"motRedAdRem_N48", SeNFe("X.CODE = '015' AND " + mono + " AND X.VALOR_ICMS_MONO_RETENCAO IS NOT NULL", "X.MOTIVO_REDUCAO_AD_REM"), ""},
        {"vICMSMonoOP_N41a", SeNFe("X.CODE = '053' AND " + mono, "X.VALOR_ICMS_MONO_OPERACAO"), ""},
        {"pDif_n42", SeNFe("X.CODE = '053' AND " + mono, "X.PERC_DIFERIMENTO_MONO"), ""},
        {"vICMSMonoDif_N43", SeNFe("X.CODE = '053' AND " + mono, "X.VALOR_ICMS_MONO_DIFERIDO"), ""},
        {"qBCMonoRet_N43a", SeNFe("X.CODE = '061' AND " + mono, "X.QTD_BASE_MONO_RETIDO"), ""},
        {"adRemICMSRet_N44", SeNFe("X.CODE = '061' AND " + mono, "X.ALIQ_AD_REM_RETIDO"), ""},
        {"vICMSMonoRet_N45", SeNFe("X.CODE = '061' AND " + mono, "X.VALOR_ICMS_MONO_RETIDO"), ""},
        {"pCredSN_N29", creditoSn("X.ALIQUOTA_CREDITO_SN", "0.0000"), ""},
        {"vCredICMSSN_N30", creditoSn("X.VALOR_CREDITO_SN", "0.00"), ""},
        // The framing code alone would open an IPI group without its situation:
        // it goes with an IPI CST only, 999 (the general framing) when none is set.
        {"cEnq_O06", SeNFe("X.CST_IPI IS NOT NULL", "LPAD(NVL(X.ENQUADRAMENTO_IPI, '999'), 3, '0')"), ""},
        {"CST_O09", "X.CST_IPI", ""},
        {"vBC_O10", SeNFe("X.GRUPO_IPI = '07'", "X.BASE_IPI"), ""},
        {"pIPI_O13", SeNFe("X.GRUPO_IPI = '07'", "X.ALIQUOTA_IPI"), ""},
        {"vIPI_O14", SeNFe("X.GRUPO_IPI = '07'", "X.VALOR_IPI"), ""},
        {"vBC_P02", SeNFe(ii, "X.BASE_II"), ""},
        {"vDespAdu_P03", SeNFe(ii, "X.DESPESAS_ADUANEIRAS"), ""},
        {"vII_P04", SeNFe(ii, "X.VALOR_II"), ""},
        {"vIOF_P05", SeNFe(ii, "X.VALOR_IOF"), ""},
        {"CST_Q06", "X.CST_PIS", ""},
        {"vBC_Q07", SeNFe(pisBase, "X.BASE_PIS"), ""},
        {"pPis_Q08", SeNFe(pisBase, "X.ALIQUOTA_PIS"), ""},
        {"vPIS_Q09", SeNFe(pisValor, "X.VALOR_PIS"), ""},
        {"qBCProd_Q10", SeNFe("X.CST_PIS = '03'", "X.QUANTIDADE"), ""},
        // By quantity the field is the tax per unit (the rate in reais), so
        // that quantity times it gives vPIS; the tax's value would not.
        {"vAliqProd_Q11", SeNFe("X.CST_PIS = '03'", "X.ALIQUOTA_PIS"), ""},
        {"CST_S06", "X.CST_COFINS", ""},
        {"vBC_S07", SeNFe(cofBase, "X.BASE_COFINS"), ""},
        {"pcofins_S08", SeNFe(cofBase, "X.ALIQUOTA_COFINS"), ""},
        {"vcofins_S11", SeNFe(cofValor, "X.VALOR_COFINS"), ""},
        {"qBCProd_S09", SeNFe("X.CST_COFINS = '03'", "X.QUANTIDADE"), ""},
        {"vAliqProd_S10", SeNFe("X.CST_COFINS = '03'", "X.ALIQUOTA_COFINS"), ""},
        {"cProdANP_L102", "NULL", ""},
        {"UFCons_L120", "NULL", ""},
        {"cProdANP_LA02", SeNFe(anp, "X.CODIGO_ANP"), ""},
        {"descANP_LA03", SeNFe(anp, "X.DESCRICAO_ANP"), ""},
        {"pBio_LA17", SeNFe(anp, "X.PERCENTUAL_BIO"), ""},
        {"UFCons_LA06", SeNFe(anp, "NVL(X.UF_CONSUMO, X.DEST_UF)"), ""},
        {"nRECOPI_LB01", "X.NUMERO_RECOPI", ""},
        {"vTotTrib_M02", "NVL(X.VALOR_TOTAL_TRIBUTOS, '0')", ""},
        {"vBCUFDest_NA03", SeNFe(kDifal, "X.BASE_UF_DEST"), ""},
        {"vBCFCPUfDest_NA04", SeNFe(kDifal + " AND NVL(X.VALOR_FCP_UF_DEST, '0.00') <> '0.00'", "X.BASE_UF_DEST"), ""},
        {"pFCPUFDest_NA05", SeNFe(kDifal, "X.PERC_FCP_UF_DEST"), ""},
        {"pICMSUFDest_NA07", SeNFe(kDifal, "X.ALIQ_INTERNA_UF_DEST"), ""},
        {"pICMSInter_NA09", SeNFe(kDifal, "X.ALIQ_INTERESTADUAL"), ""},
        {"pICMSInterPart_NA11", SeNFe(kDifal, "X.PERC_PARTILHA"), ""},
        {"vFCPUFDest_NA13", SeNFe(kDifal, "X.VALOR_FCP_UF_DEST"), ""},
        {"vICMSUFDest_NA15", SeNFe(kDifal, "X.VALOR_ICMS_UF_DEST"), ""},
        {"vICMSUFRemet_NA17", SeNFe(kDifal, "X.VALOR_ICMS_UF_REMET"), ""},
        {"xPED_I30", "NULL", ""},
        {"nItemPed_I31", "NULL", ""},
        {"xPED_I60", "SUBSTR(TRIM(X.PEDIDO_CLIENTE), 1, 15)", ""},
        {"nItemPed_I61", "LPAD(NVL(X.ITEM_PEDIDO_CLIENTE, TO_CHAR(X.NITEM)), 6, '0')", ""},
    };
    const std::string de = "  FROM " + ItensNFe(":id_nota_fiscal") + "\n WHERE 1 = 1";
    SqlNFeTx2(q, DoisRamosNFe(c, "X.ID_ITEM_NOTA", de, "X.VERSAO_XML", "ORDER BY 1"));
}

// ---- referenced documents ------------------------------------------------------------------

// The columns of every reference query: layout 2.00 (B13 to B20) and 3.10/
// 4.00 (BA02 to BA23). `campos` gives the BA expressions by column name; the
// 2.00 ones repeat the key and paper-note fields for that layout only.
std::string ReferenciaNFe(const std::vector<std::pair<const char*, std::string>>& campos, const std::string& de,
                       const char* chaveRef, bool filtraChaves = true) {
    auto campo = [&](const char* nome) -> std::string {
        for (const auto& [n, e] : campos)
            if (std::string(n) == nome) return e;
        return "NULL";
    };
    const std::string v2 = "SUBSTR(NVL(TRIM(PV.VERSAO_XML), '4'), 1, 1) = '2'";
    std::string s = "SELECT ";
    const std::pair<const char*, const char*> antigos[] = {{"refNFe_B13", "refNFe_BA02"}, {"cUF_B15", "cUF_BA04"},
                                                           {"AAMM_B16", "AAMM_BA05"},     {"CNPJ_B17", "CNPJ_BA06"},
                                                           {"mod_B18", "mod_BA07"},       {"serie_B19", "serie_BA08"},
                                                           {"nNF_B20", "nNF_BA09"}};
    for (const auto& [antigo, novo] : antigos) {
        const std::string e = campo(novo);
        s += (e == "NULL" ? e : SeNFe(v2, e)) + " " + antigo + ", ";
    }
    for (const char* n : {"refNFe_BA02", "cUF_BA04", "AAMM_BA05", "CNPJ_BA06", "mod_BA07", "serie_BA08", "nNF_BA09",
                          "cUF_BA11", "AAMM_BA12", "CNPJ_BA13", "CPF_BA14", "IE_BA15", "mod_BA16", "serie_BA17",
                          "nNF_BA18", "refCTe_BA19", "mod_BA21", "nECF_BA22", "nCOO_BA23"}) {
        const std::string e = campo(n);
        s += (e == "NULL" ? e : "CASE WHEN NOT " + v2 + " THEN " + e + " END") + " " + n + ", ";
    }
    s += "0 chave\n" + de;
    if (filtraChaves)
        s += std::string("\n   AND (") + chaveRef + " IS NULL OR " + chaveRef +
             " NOT IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33 AND CARACTER IS NOT NULL))";
    return s;
}

const std::string kNotaComParametros =
    "KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.PARAMETROS PV";
const std::string kJuntaParametros = "PV.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA";

}  // namespace

void TF_eDoc_Base::CriaConsultasNFeTX2(bool manager) {
    FTelaManager = manager;
    // The manager-server screen's references do not leave out the keys
    // already referenced (key 33).
    const bool filtra = !manager;
    auto consulta = [this](const char* nome) {
        db::TQuery* q = vcl::Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        return q;
    };
    Q_TagsNFe = consulta("Q_TagsNFe");
    SqlCabecalho(*Q_TagsNFe);
    Q_TagsNFeItem = consulta("Q_TagsNFeItem");
    SqlItens(*Q_TagsNFeItem);

    const std::string nota = std::string("  FROM ") + kNotaComParametros;
    const std::string papel = "CASE WHEN D.CHAVE_ACESSO IS NULL THEN ";
    // The note complemented is the same partner's: a supplier's note has no
    // customer code, so both codes are matched as the inbound closing does.
    // Its document, state and registration are the supplier's entity's, else
    // the customer's.
    auto doParceiro = [](const char* entidade, const char* cliente) {
        return std::string("CASE WHEN EF.ID_ENTIDADE IS NOT NULL THEN EF.") + entidade + " ELSE F." + cliente + " END";
    };
    const std::string docCompl = "KORVA.SO_NUMERO(" + doParceiro("CPF_CNPJ", "CGC") + ")";
    const std::string ieCompl = doParceiro("INSCRICAO_ESTADUAL", "INSCRICAO_ESTADUAL");
    const std::string ufCompl =
        "(SELECT EU.CODIGO_ORGAO_SEFAZ FROM KORVA_MAT.ESTADO EU WHERE EU.UF = " + doParceiro("UF", "UF") + ")";
    const std::string papelCompl =
        "C.CHAVE_ACESSO_NFE IS NULL AND N.FINALIDADE_EMISSAO = 2 AND NVL(C.MODELO, '01') IN ('01', '1A')";
    const std::string produtorCompl = "C.CHAVE_ACESSO_NFE IS NULL AND N.FINALIDADE_EMISSAO = 3";
    Q_TagsNFeRefComplementoEntrada = consulta("Q_TagsNFeRefComplementoEntrada");
    SqlNFeTx2(*Q_TagsNFeRefComplementoEntrada,
        ReferenciaNFe({{"refNFe_BA02", "C.CHAVE_ACESSO_NFE"},
                    {"cUF_BA04", SeNFe(papelCompl, ufCompl)},
                    {"AAMM_BA05", SeNFe(papelCompl, "TO_CHAR(C.DATA_EMISSAO, 'YYMM')")},
                    {"CNPJ_BA06", SeNFe(papelCompl, docCompl)},
                    {"mod_BA07", SeNFe(papelCompl, "'01'")},
                    {"serie_BA08", SeNFe(papelCompl, "NVL(C.SERIE, '0')")},
                    {"nNF_BA09", SeNFe(papelCompl, "C.NOTA_ENTRADA")},
                    {"cUF_BA11", SeNFe(produtorCompl, ufCompl)},
                    {"AAMM_BA12", SeNFe(produtorCompl, "TO_CHAR(C.DATA_EMISSAO, 'YYMM')")},
                    {"CNPJ_BA13", SeNFe(produtorCompl + " AND LENGTH(" + docCompl + ") = 14", docCompl)},
                    {"CPF_BA14", SeNFe(produtorCompl + " AND LENGTH(" + docCompl + ") < 14", docCompl)},
                    {"IE_BA15", SeNFe(produtorCompl, "NVL(KORVA.SO_NUMERO(" + ieCompl + "), 'ISENTO')")},
                    {"mod_BA16", SeNFe(produtorCompl, "'04'")},
                    {"serie_BA17", SeNFe(produtorCompl, "NVL(C.SERIE, '0')")},
                    {"nNF_BA18", SeNFe(produtorCompl, "C.NOTA_ENTRADA")}},
                   nota + ", KORVA_MAT.NOTA_ENTRADA E, KORVA_MAT.NOTA_ENTRADA C, KORVA_MAT.FORNECEDOR FO,\n"
                          "       KORVA_VEN.ENTIDADE EF, KORVA_FIN.CLIENTE F\n"
                          " WHERE N.ID_NOTA_FISCAL = :id_nota AND " + kJuntaParametros + " AND N.TIPO_DOCUMENTO = 0\n"
                          "   AND E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA AND E.NOTA_COMPLEMENTO IS NOT NULL\n"
                          "   AND C.NOTA_ENTRADA = E.NOTA_COMPLEMENTO AND NVL(C.SERIE, ' ') = NVL(E.SERIE_COMPLEMENTO, ' ')\n"
                          "   AND NVL(E.CODIGO_FORNECEDOR, E.CODIGO_CLIENTE) IS NOT NULL\n"
                          "   AND (E.CODIGO_FORNECEDOR IS NULL OR NVL(C.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) = E.CODIGO_FORNECEDOR)\n"
                          "   AND (E.CODIGO_CLIENTE IS NULL OR NVL(C.CODIGO_CLIENTE, C.CODIGO_FORNECEDOR) = E.CODIGO_CLIENTE)\n"
                          "   AND C.SEQUENCIAL_NOTA_ENTRADA <> E.SEQUENCIAL_NOTA_ENTRADA\n"
                          "   AND FO.CODIGO_FORNECEDOR(+) = C.CODIGO_FORNECEDOR AND EF.ID_ENTIDADE(+) = FO.ID_ENTIDADE\n"
                          "   AND F.CODIGO_CLIENTE(+) = C.CODIGO_CLIENTE\n"
                          "   AND (C.CHAVE_ACESSO_NFE IS NOT NULL OR N.FINALIDADE_EMISSAO IN (2, 3))",
                   "C.CHAVE_ACESSO_NFE"));
    // An inbound note X of indirect export with its NF-e key, finished or
    // with its own NF-e NX authorised.
    const std::string entradaComChave =
        "           AND X.CHAVE_ACESSO_NFE IS NOT NULL AND NX.ID_NOTA_FISCAL(+) = X.ID_NOTA_FISCAL\n"
        "           AND (X.SITUACAO = 'F' OR NX.SITUACAO = 'A')";
    // The inbound notes of the export records IX of this NF-e's items I, in
    // a category of indirect export: the service lines' of a typed invoice,
    // the order items' of a billed one.
    auto porRegistros = [&](const char* registros, const char* juncao) {
        return std::string("        SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, X.CHAVE_ACESSO_NFE\n"
                           "          FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_NFE.ITEM_NOTA I,\n"
                           "               ") + registros + ", KORVA_MAT.NOTA_ENTRADA X, KORVA_NFE.NOTA_FISCAL NX\n"
               "         WHERE N.ID_NOTA_FISCAL = :id_nota AND NVL(N.FINALIDADE_EMISSAO, 1) = 1 AND N.TIPO_DOCUMENTO = 1\n"
               "           AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'\n"
               "           AND NVL(C.VENDA_EXPORTACAO_INDIRETA, 0) = 1 AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
               "           AND " + juncao + "\n"
               "           AND X.SEQUENCIAL_NOTA_ENTRADA = IX.SEQUENCIAL_NOTA_ENTRADA\n" + entradaComChave;
    };
    Q_nfRef_Exportacao_indireta = consulta("Q_nfRef_Exportacao_indireta");
    SqlNFeTx2(*Q_nfRef_Exportacao_indireta,
        ReferenciaNFe({{"refNFe_BA02", "E.CHAVE_ACESSO"}},
                   "  FROM (SELECT DISTINCT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, X.CHAVE_ACESSO_NFE CHAVE_ACESSO\n"
                   "          FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.CONTAINER K,\n"
                   "               KORVA_VEN.CONTAINER_EXPORT_INDIRETA CI, KORVA_MAT.NOTA_ENTRADA X, KORVA_NFE.NOTA_FISCAL NX\n"
                   "         WHERE N.ID_NOTA_FISCAL = :id_nota AND NVL(N.FINALIDADE_EMISSAO, 1) = 1 AND N.TIPO_DOCUMENTO = 1\n"
                   "           AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND K.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
                   "           AND NVL(K.EXPORTACAO_INDIRETA, 0) = 1 AND CI.ID_CONTAINER = K.ID_CONTAINER\n"
                   "           AND X.SEQUENCIAL_NOTA_ENTRADA = CI.SEQUENCIAL_NOTA_ENTRADA\n" + entradaComChave + "\n"
                   "        UNION\n" +
                   porRegistros("KORVA_MAT.ITEM_NOTA_SERVICO SV, KORVA_MAT.ITEM_NOTA_EXPORTACAO IX",
                                "SV.ID_ITEM_NOTA = I.ID_ITEM_NOTA AND IX.ID_ITEM_NOTA = SV.SEQUENCIAL_ITEM_NOTA_SERVICO") +
                   "\n        UNION\n" +
                   porRegistros("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO IX",
                                "N.ORIGEM = 'F' AND IX.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO") +
                   ") E, KORVA_NFE.PARAMETROS PV\n"
                   " WHERE PV.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA",
                   "E.CHAVE_ACESSO", filtra));
    // A returned document: its key when it is authorised, or an electronic
    // inbound document of this issuer; else the paper or producer fields.
    const std::string comChave =
        "(D.CHAVE_ACESSO IS NOT NULL AND (D.SITUACAO = 'A' OR (D.ORIGEM IN ('FE', 'ES') AND NVL(D.EMITENTE, 0) = 1"
        " AND NVL(D.ESPECIE, ' ') <> 'NFP')))";
    const std::string produtor = "(NOT " + comChave + " AND (D.ESPECIE = 'NFP' OR D.ORIGEM IN ('FE', 'ES')))";
    const std::string papelDev = "(NOT " + comChave + " AND NOT " + produtor + ")";
    const std::string docDev = "KORVA.SO_NUMERO(D.CPF_CNPJ)";
    Q_TagsNFeRefDevolucao = consulta("Q_TagsNFeRefDevolucao");
    SqlNFeTx2(*Q_TagsNFeRefDevolucao,
        ReferenciaNFe({{"refNFe_BA02", SeNFe(comChave + " AND NVL(D.MODELO, SUBSTR(D.CHAVE_ACESSO, 21, 2)) <> '57'", "D.CHAVE_ACESSO")},
                    {"refCTe_BA19", SeNFe(comChave + " AND NVL(D.MODELO, SUBSTR(D.CHAVE_ACESSO, 21, 2)) = '57'", "D.CHAVE_ACESSO")},
                    {"cUF_BA04", SeNFe(papelDev, "EU.CODIGO_ORGAO_SEFAZ")},
                    {"AAMM_BA05", SeNFe(papelDev, "TO_CHAR(D.DATA_EMISSAO, 'YYMM')")},
                    {"CNPJ_BA06", SeNFe(papelDev, docDev)},
                    {"mod_BA07", SeNFe(papelDev, "NVL(D.MODELO, '01')")},
                    {"serie_BA08", SeNFe(papelDev, "NVL(D.SERIE, '0')")},
                    {"nNF_BA09", SeNFe(papelDev, "D.NUMERO")},
                    {"cUF_BA11", SeNFe(produtor, "EU.CODIGO_ORGAO_SEFAZ")},
                    {"AAMM_BA12", SeNFe(produtor, "TO_CHAR(D.DATA_EMISSAO, 'YYMM')")},
                    {"CNPJ_BA13", SeNFe(produtor + " AND LENGTH(" + docDev + ") = 14", docDev)},
                    {"CPF_BA14", SeNFe(produtor + " AND LENGTH(" + docDev + ") < 14", docDev)},
                    {"IE_BA15", SeNFe(produtor, "NVL(KORVA.SO_NUMERO(D.INSCRICAO_ESTADUAL), 'ISENTO')")},
                    {"mod_BA16", SeNFe(produtor, "CASE WHEN D.ESPECIE = 'NFP' THEN '04' ELSE '01' END")},
                    {"serie_BA17", SeNFe(produtor, "NVL(D.SERIE, '0')")},
                    {"nNF_BA18", SeNFe(produtor, "D.NUMERO")}},
                   nota + ", KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D, KORVA_MAT.ESTADO EU\n"
                          " WHERE N.ID_NOTA_FISCAL = :id_nota AND " + kJuntaParametros + "\n"
                          "   AND D.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND NVL(D.SITUACAO, ' ') NOT IN ('C', 'R')\n"
                          "   AND NVL(D.MODELO, ' ') NOT IN ('2D', '2B', '59', '65') AND EU.UF(+) = D.UF\n"
                          "   AND (N.FINALIDADE_EMISSAO = 4 OR (N.FINALIDADE_EMISSAO IN (2, 3) AND EXISTS\n"
                          "        (SELECT 1 FROM KORVA_NFE.NOTA_FISCAL O WHERE O.CHAVE_ACESSO = D.CHAVE_ACESSO\n"
                          "            AND O.FINALIDADE_EMISSAO = 4)))",
                   "D.CHAVE_ACESSO", filtra));
    Q_TagsNFeRefEntradaDocumentos = consulta("Q_TagsNFeRefEntradaDocumentos");
    SqlNFeTx2(*Q_TagsNFeRefEntradaDocumentos,
        ReferenciaNFe({{"refNFe_BA02", "R.CHAVE_ACESSO"}},
                   nota + ", KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS X, KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL R\n"
                          " WHERE N.ID_NOTA_FISCAL = :id_nota AND " + kJuntaParametros + " AND N.TIPO_DOCUMENTO = 0\n"
                          "   AND X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA AND NVL(X.TIPO, 'S') = 'S'\n"
                          "   AND S.SEQUENCIAL_NOTA_SAIDA = X.NOTA_SAIDA_RELACIONADA AND R.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
                          "   AND R.CHAVE_ACESSO IS NOT NULL AND SUBSTR(R.CHAVE_ACESSO, 21, 2) = '55'\n"
                          "   AND NVL(R.SITUACAO, ' ') NOT IN ('C', 'R')\n"
                          "   AND NOT EXISTS (SELECT 1 FROM KORVA_NFE.NOTA_FISCAL_DEVOLUCAO DV\n"
                          "                    WHERE DV.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND DV.CHAVE_ACESSO = R.CHAVE_ACESSO)",
                   "R.CHAVE_ACESSO", filtra));
    // The remittance NF-e R (outbound note S) of the export records IX of
    // this NF-e's items I, in a category of batch export: the service
    // lines' of a typed invoice, the order items' of a billed one.
    auto remessas = [](const char* registros, const char* juncao) {
        return std::string("        SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, R.CHAVE_ACESSO\n"
                           "          FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_NFE.ITEM_NOTA I,\n"
                           "               ") + registros + ", KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL R\n"
               "         WHERE N.ID_NOTA_FISCAL = :id_nota AND N.TIPO_DOCUMENTO = 1\n"
               "           AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'\n"
               "           AND NVL(C.VENDA_EXPORTACAO_LOTE, 0) = 1 AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
               "           AND " + juncao + "\n"
               "           AND R.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND R.CHAVE_ACESSO IS NOT NULL";
    };
    Q_TagsNFeRefSaidaDocumentos = consulta("Q_TagsNFeRefSaidaDocumentos");
    SqlNFeTx2(*Q_TagsNFeRefSaidaDocumentos,
        ReferenciaNFe({{"refNFe_BA02", "E.CHAVE"}},
                   "  FROM (SELECT DISTINCT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, NVL(D.CHAVE_ACESSO, R.CHAVE_ACESSO) CHAVE\n"
                   "          FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_MAT.NOTA_SAIDA_DOCUMENTOS D,\n"
                   "               KORVA_NFE.NOTA_FISCAL R\n"
                   "         WHERE N.ID_NOTA_FISCAL = :id_nota AND N.TIPO_DOCUMENTO = 1 AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                   "           AND D.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
                   "           AND R.ID_NOTA_FISCAL(+) = D.ID_NOTA_FISCAL_REFERENCIADA\n"
                   "           AND NVL(D.CHAVE_ACESSO, R.CHAVE_ACESSO) IS NOT NULL\n"
                   "        UNION\n" +
                   remessas("KORVA_MAT.ITEM_NOTA_SERVICO SV, KORVA_MAT.ITEM_NOTA_EXPORTACAO IX",
                            "SV.ID_ITEM_NOTA = I.ID_ITEM_NOTA AND IX.ID_ITEM_NOTA = SV.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
                            "           AND S.SEQUENCIAL_NOTA_SAIDA = IX.SEQUENCIAL_NOTA_SAIDA_REMESSA") +
                   "\n        UNION\n" +
                   remessas("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO IX",
                            "N.ORIGEM = 'F' AND IX.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
                            "           AND S.SEQUENCIAL_NOTA_SAIDA = IX.SEQUENCIAL_NOTA_SAIDA") +
                   ") E,\n"
                   "       KORVA_NFE.PARAMETROS PV\n"
                   " WHERE PV.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA",
                   "E.CHAVE", filtra));
    Q_TagsNFeRefECF = consulta("Q_TagsNFeRefECF");
    SqlNFeTx2(*Q_TagsNFeRefECF,
        ReferenciaNFe({{"mod_BA21", "D.MODELO"}, {"nECF_BA22", "LPAD(NVL(D.SERIE, '0'), 3, '0')"}, {"nCOO_BA23", "D.NUMERO"}},
                   nota + ", KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D\n"
                          " WHERE N.ID_NOTA_FISCAL = :id_nota AND " + kJuntaParametros + "\n"
                          "   AND D.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND D.MODELO IN ('2D', '2B')\n"
                          "   AND NVL(D.SITUACAO, ' ') NOT IN ('C', 'R')",
                   "NULL", false));
    Q_TagsNFeRefCupom = consulta("Q_TagsNFeRefCupom");
    SqlNFeTx2(*Q_TagsNFeRefCupom,
        ReferenciaNFe({{"refNFe_BA02", "D.CHAVE_ACESSO"}},
                   nota + ", KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D\n"
                          " WHERE N.ID_NOTA_FISCAL = :id_nota AND " + kJuntaParametros + "\n"
                          "   AND D.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND D.MODELO IN ('59', '65')\n"
                          "   AND D.CHAVE_ACESSO IS NOT NULL AND NVL(D.SITUACAO, ' ') NOT IN ('C', 'R')",
                   "D.CHAVE_ACESSO", filtra));
    const std::string semChave = "P.CHAVE_ACESSO IS NULL";
    Q_TagsNFeRefNotasProdutor = consulta("Q_TagsNFeRefNotasProdutor");
    SqlNFeTx2(*Q_TagsNFeRefNotasProdutor,
        ReferenciaNFe({{"refNFe_BA02", "P.CHAVE_ACESSO"},
                    {"cUF_BA11", SeNFe(semChave, "P.CUF")},
                    {"AAMM_BA12", SeNFe(semChave, "P.AAMM")},
                    {"CNPJ_BA13", SeNFe(semChave, "P.CNPJ")},
                    {"CPF_BA14", SeNFe(semChave, "P.CPF")},
                    {"IE_BA15", SeNFe(semChave, "P.IE")},
                    {"mod_BA16", SeNFe(semChave, "P.MODELO")},
                    {"serie_BA17", SeNFe(semChave, "P.SERIE")},
                    {"nNF_BA18", SeNFe(semChave, "P.NUMERO")}},
                   "  FROM (SELECT R.ID_NOTA_FISCAL, R.CHAVE_ACESSO, R.CUF, R.AAMM, R.CNPJ, R.CPF, R.IE, R.MODELO, R.SERIE,\n"
                   "               R.NUMERO, R.ID_NOTA_FISCAL_PRODUTOR ORDEM\n"
                   "          FROM KORVA_NFE.VW_NOTA_FISCAL_PRODUTOR2 R WHERE R.ID_NOTA_FISCAL = :id_nota\n"
                   "        UNION ALL\n"
                   // A producer note typed on the note's related documents: its
                   // key when an NFe, else its number, series and date with the
                   // state of its rural property and the producer's document
                   // (the property's own, else the rancher's) and registration.
                   "        SELECT N.ID_NOTA_FISCAL, CASE WHEN X.NP_ESPECIE = 'NFe' THEN X.NP_CHAVE_ACESSO END,\n"
                   "               EU.CODIGO_ORGAO_SEFAZ, TO_CHAR(X.NP_DATA_EMISSAO, 'YYMM'),\n"
                   "               CASE WHEN LENGTH(KORVA.SO_NUMERO(X.DOC)) = 14 THEN KORVA.SO_NUMERO(X.DOC) END,\n"
                   "               CASE WHEN LENGTH(KORVA.SO_NUMERO(X.DOC)) < 14 THEN KORVA.SO_NUMERO(X.DOC) END,\n"
                   "               NVL(KORVA.SO_NUMERO(X.INSCRICAO_PRODUTOR), 'ISENTO'),\n"
                   "               CASE WHEN X.NP_ESPECIE = 'NFP' THEN '04' ELSE '01' END, NVL(X.NP_SERIE, '0'),\n"
                   "               X.NP_NUMERO_NOTA_FISCAL_PRODUTOR, X.ID_NOTA_ENTRADA_DOCUMENTOS + 1000000000\n"
                   "          FROM KORVA_NFE.NOTA_FISCAL N,\n"
                   "               (SELECT D.*, PR.INSCRICAO_PRODUTOR, CI.UF UF_PROPRIEDADE,\n"
                   "                       NVL(PR.CNPJ_PROPRIEDADE, NVL(DECODE(NVL(PC.POSSUI_CNPJ, 0), 0, PC.CPF_CNPJ,\n"
                   "                           PC.CNPJ), E.CPF_CNPJ)) DOC\n"
                   "                  FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_PEC.PROPRIEDADE_RURAL PR,\n"
                   "                       KORVA_PEC.PECUARISTA PC, KORVA_VEN.ENTIDADE E, KORVA_FIN.CEP CP,\n"
                   "                       KORVA_FIN.CIDADE CI\n"
                   "                 WHERE D.TIPO = 'P' AND PR.ID_PROPRIEDADE_RURAL(+) = D.NP_ID_PROPRIEDADE_RURAL\n"
                   "                   AND PC.ID_PECUARISTA(+) = PR.ID_PECUARISTA AND E.ID_ENTIDADE(+) = D.NP_ID_ENTIDADE\n"
                   "                   AND CP.CEP(+) = PR.CEP AND CI.ID_CIDADE(+) = CP.CODIGO_CIDADE) X,\n"
                   "               KORVA_MAT.ESTADO EU\n"
                   // Only an inbound NF-e's SEQUENCIAL_NOTA is an inbound note's:
                   // an outbound one's of the same number is its outbound note.
                   "         WHERE N.ID_NOTA_FISCAL = :id_nota AND N.TIPO_DOCUMENTO = 0\n"
                   "           AND X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA\n"
                   "           AND EU.UF(+) = X.UF_PROPRIEDADE) P, KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.PARAMETROS PV\n"
                   " WHERE N.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL AND " + kJuntaParametros,
                   "P.CHAVE_ACESSO", filtra));
    Q_TagsNFeRefDevolucaoExportIndireta = consulta("Q_TagsNFeRefDevolucaoExportIndireta");
    SqlNFeTx2(*Q_TagsNFeRefDevolucaoExportIndireta,
        ReferenciaNFe({{"refNFe_BA02", "E.CHAVE_ACESSO"}},
                   "  FROM (SELECT DISTINCT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, X.CHAVE_ACESSO_NFE CHAVE_ACESSO\n"
                   "          FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.BOLETIM_OCORRENCIA_DEV B,\n"
                   "               KORVA_VEN.CONTAINER K, KORVA_VEN.CONTAINER_EXPORT_INDIRETA CI, KORVA_MAT.NOTA_ENTRADA X\n"
                   "         WHERE N.ID_NOTA_FISCAL = :id_nota AND N.FINALIDADE_EMISSAO = 4\n"
                   "           AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND B.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
                   "           AND K.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND NVL(K.EXPORTACAO_INDIRETA, 0) = 1\n"
                   "           AND CI.ID_CONTAINER = K.ID_CONTAINER AND X.SEQUENCIAL_NOTA_ENTRADA = CI.SEQUENCIAL_NOTA_ENTRADA\n"
                   "           AND X.CHAVE_ACESSO_NFE IS NOT NULL\n"
                   "        UNION\n"
                   "        SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, X.CHAVE_ACESSO_NFE\n"
                   "          FROM KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D, KORVA_NFE.NOTA_FISCAL R,\n"
                   "               KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.CONTAINER K, KORVA_VEN.CONTAINER_EXPORT_INDIRETA CI,\n"
                   "               KORVA_MAT.NOTA_ENTRADA X\n"
                   "         WHERE N.ID_NOTA_FISCAL = :id_nota AND N.FINALIDADE_EMISSAO = 4\n"
                   "           AND D.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND R.CHAVE_ACESSO = D.CHAVE_ACESSO\n"
                   "           AND S.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL AND K.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
                   "           AND NVL(K.EXPORTACAO_INDIRETA, 0) = 1 AND CI.ID_CONTAINER = K.ID_CONTAINER\n"
                   "           AND X.SEQUENCIAL_NOTA_ENTRADA = CI.SEQUENCIAL_NOTA_ENTRADA AND X.CHAVE_ACESSO_NFE IS NOT NULL) E,\n"
                   "       KORVA_NFE.PARAMETROS PV\n"
                   " WHERE PV.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA",
                   "E.CHAVE_ACESSO", filtra));

    // ---- cobrança: only instalments of positive value count ----
    Q_TagsNFeFatura = consulta("Q_TagsNFeFatura");
    SqlNFeTx2(*Q_TagsNFeFatura,
        "SELECT F.NUMERO_FATURA nFat_Y03, TO_CHAR(MAX(F.VALOR_ORIGINAL), 'FM999999999990.00') vOrig_Y04,\n"
        "       CASE WHEN :ambiente = 2 OR MAX(F.DATA_EMISSAO) >= TO_DATE('03/09/2018', 'DD/MM/YYYY')\n"
        "              OR MAX(F.VALOR_DESCONTO) > 0 THEN TO_CHAR(MAX(F.VALOR_DESCONTO), 'FM999999999990.00') END vDesc_Y05,\n"
        "       TO_CHAR(MAX(F.VALOR_LIQUIDO), 'FM999999999990.00') vLiq_Y06, F.ID_NOTA_FISCAL\n"
        "  FROM KORVA_NFE.VW_FATURA2 F\n"
        " WHERE F.ID_NOTA_FISCAL = :id_nota AND F.VALOR_PARCELA > 0\n"
        " GROUP BY F.ID_NOTA_FISCAL, F.NUMERO_FATURA");
    Q_TagsNFeDuplicatas = consulta("Q_TagsNFeDuplicatas");
    SqlNFeTx2(*Q_TagsNFeDuplicatas,
        "SELECT LPAD(TO_CHAR(ROW_NUMBER() OVER (ORDER BY F.PARCELA, F.DATA_VENCIMENTO, F.VALOR_PARCELA)), 3, '0') nDup_Y08,\n"
        "       TO_CHAR(F.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_Y09, TO_CHAR(F.VALOR_PARCELA, 'FM999999999990.00') vDup_Y10,\n"
        "       F.SEQUENCIAL_TITULO_RECEBER\n"
        "  FROM KORVA_NFE.VW_FATURA2 F\n"
        " WHERE F.ID_NOTA_FISCAL = :id_nota AND F.VALOR_PARCELA > 0\n" +
        // The manager-server screen lists every duplicata with a value.
        std::string(manager ? ""
                            : "   AND ((SELECT COUNT(*) FROM KORVA_NFE.VW_FATURA2 G WHERE G.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL\n"
                              "            AND G.VALOR_PARCELA > 0) >= 2 OR TRUNC(F.DATA_VENCIMENTO) > TRUNC(F.DATA_EMISSAO))\n") +
        " ORDER BY F.PARCELA, F.DATA_VENCIMENTO, F.VALOR_PARCELA");

    // ---- export and observations ----
    Q_TagsNFeExportacao = consulta("Q_TagsNFeExportacao");
    SqlNFeTx2(*Q_TagsNFeExportacao,
        "SELECT NULL UFEmbarq_ZA02, NULL xLocEmbarq_ZA03, X.UF_EMBARQUE UFSaidaPais_ZA02,\n"
        "       X.LOCAL_EMBARQUE xLocExporta_ZA03, X.ID_NOTA_FISCAL\n"
        "  FROM KORVA_NFE.VW_COMERCIO_EXTERIOR2 X, KORVA_NFE.NOTA_FISCAL N\n"
        " WHERE X.ID_NOTA_FISCAL = :id_nota AND N.ID_NOTA_FISCAL = X.ID_NOTA_FISCAL AND NVL(N.ORIGEM, ' ') <> 'A'\n"
        "UNION ALL\n"
        "SELECT NULL, NULL, N.UF_EMBARQUE, N.LOCAL_EMBARQUE, N.ID_NOTA_FISCAL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C\n"
        " WHERE N.ID_NOTA_FISCAL = :id_nota AND N.ORIGEM = 'A' AND SUBSTR(N.NATUREZA_OPERACAO, 1, 1) = '7'\n"
        "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO(+) = N.CATEGORIA AND N.LOCAL_EMBARQUE IS NOT NULL\n"
        "   AND (N.FINALIDADE_EMISSAO = 2 OR (NVL(N.FINALIDADE_EMISSAO, 1) = 1 AND C.SUB_OPERACAO = 'EXP'))");
    Q_ObsCont = consulta("Q_ObsCont");
    SqlNFeTx2(*Q_ObsCont,
        "SELECT O.xCampo_Z05, O.xTexto_Z06, O.ID_NOTA_FISCAL FROM (\n"
        // The order's branch is typed freely; the observation takes 60 characters.
        "SELECT 'Filial' xCampo_Z05, SUBSTR(TRIM(P.OBS_CONT), 1, 60) xTexto_Z06, N.ID_NOTA_FISCAL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.PEDIDO P\n"
        " WHERE N.ID_NOTA_FISCAL = :id_nota AND N.ORIGEM = 'F' AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "   AND P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO AND P.OBS_CONT IS NOT NULL\n"
        "UNION ALL\n"
        "SELECT 'Precoce_MS', KORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(A.ID_ACERTO), N.ID_NOTA_FISCAL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_PEC.ACERTO_NOTA_FISCAL A\n"
        " WHERE N.ID_NOTA_FISCAL = :id_nota AND N.TIPO_DOCUMENTO = 0 AND A.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "   AND KORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(A.ID_ACERTO) IS NOT NULL\n" +
        // The manager-server screen has no RCDC row.
        std::string(manager ? "" :
            "UNION ALL\n"
            "SELECT 'RCDC', CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I, KORVA_VEN.PRODUTO PR\n"
            "                                  WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
            "                                    AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "                                    AND PR.TIPO_CLASSIFICACAO = 'SUB') THEN 'N' ELSE 'S' END, N.ID_NOTA_FISCAL\n"
            "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.PARAMETRO_EXPORTACAO E\n"
            " WHERE N.ID_NOTA_FISCAL = :id_nota AND N.ORIGEM = 'F' AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
            "   AND NVL(E.INCLUIR_RCDC, 0) = 1\n"
        ) +
        "UNION ALL\n"
        "SELECT 'ValorContainer', TO_CHAR(N.VALOR_COBERTURA_CONTAINER, 'FM999999999990D00'), N.ID_NOTA_FISCAL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.PARAMETRO_EXPORTACAO E\n"
        " WHERE N.ID_NOTA_FISCAL = :id_nota AND N.ORIGEM = 'F' AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "   AND NVL(E.INCLUI_VALOR_CONTAINER_XML, 0) = 1 AND N.VALOR_COBERTURA_CONTAINER > 0) O\n"
        " WHERE O.xTexto_Z06 IS NOT NULL\n"
        " ORDER BY 1");

    // ---- the item's import declaration and presumed credit ----
    Q_TagsNFeItemDI = consulta("Q_TagsNFeItemDI");
    const std::string nt2023 = NtItemNFe("2023.004", "1.11");
    const std::string docInter = "KORVA.SO_NUMERO(X.CPF_CNPJ)";
    SqlNFeTx2(*Q_TagsNFeItemDI,
        // dDI is the declaration's registration, dDesemb its clearance.
        "SELECT E.NUMERO_DI nDI_I19, TO_CHAR(E.DATA_REGISTRO_DI, 'YYYY-MM-DD') dDI_I20, E.LOCAL_DESEMBARACO xLocDesemb_I21,\n"
        "       E.UF_DESEMBARACO UFDesemb_I22,\n"
        "       CASE WHEN E.IMPORT_TIPO_INTERMEDIADOR = 1 THEN NULL WHEN " + nt2023 + " AND X.UF = 'EX' THEN NULL ELSE X.UF END ufTerceiro_I23e,\n"
        "       TO_CHAR(E.DATA_DESEMBARACO, 'YYYY-MM-DD') dDesemb_I23, E.TPVIA_TRANSPORTE_INTERMEDIARIO tpViaTransp_I23a,\n"
        // The merchant-marine renewal surcharge the clerk types for sea transport; the customs expenses go as vDespAdu.
        "       CASE WHEN E.TPVIA_TRANSPORTE_INTERMEDIARIO = 1\n"
        "            THEN TO_CHAR(E.IMPORT_VALOR_ADICIONAL_RENOV, 'FM999999999990.00') END vAFRMM_I23b,\n"
        "       E.IMPORT_TIPO_INTERMEDIADOR tpIntermedio_I23c,\n"
        // The acquirer's or ordering party's document and state, the intermediary the import tab names;
        // under the note the entity's kind decides: a foreign entity has no CNPJ or CPF.
        "       CASE WHEN E.IMPORT_TIPO_INTERMEDIADOR = 1 THEN NULL WHEN " + nt2023 + " AND NVL(X.TIPO_ENTIDADE, ' ') <> 'J' THEN NULL\n"
        "            ELSE " + docInter + " END cnpj_I23d,\n"
        "       CASE WHEN E.IMPORT_TIPO_INTERMEDIADOR <> 1 AND " + nt2023 + " AND X.TIPO_ENTIDADE = 'F' THEN " + docInter + " END CPF_I23d1,\n"
        // The item keeps only the exporter's entity; the import tab shows it by its supplier code.
        "       (SELECT TO_CHAR(MIN(F.CODIGO_FORNECEDOR)) FROM KORVA_MAT.FORNECEDOR F\n"
        "         WHERE F.ID_ENTIDADE = E.ID_ENTIDADE_EXPORTADOR) cExportador_I24, I.ID_ITEM_NOTA\n"
        "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.ITEM_ENTRADA E, KORVA_VEN.ENTIDADE X\n"
        " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL AND N.TIPO_DOCUMENTO = 0\n"
        "   AND E.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND E.NUMERO_DI IS NOT NULL\n"
        "   AND X.ID_ENTIDADE(+) = E.IMPORT_ID_ENTIDADE_INTER");
    Q_TagsNFeItemDIAdicoes = consulta("Q_TagsNFeItemDIAdicoes");
    SqlNFeTx2(*Q_TagsNFeItemDIAdicoes,
        "SELECT A.NUMERO_ADICAO nAdicao_I26, ROW_NUMBER() OVER (ORDER BY A.ID_ITEM_ENTRADA_ADICAO) nSeqAdic_I27,\n"
        "       A.CODIGO_FABRICANTE cFabricante_I28,\n"
        "       CASE WHEN NVL(A.DESCONTO, 0) <> 0 THEN TO_CHAR(A.DESCONTO, 'FM999999999990.00') END vDescDI_I29,\n"
        "       E.NUMERO_ACDRAW nDraw_I29a, A.ID_ITEM_ENTRADA_ADICAO\n"
        "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_MAT.ITEM_ENTRADA E, KORVA_MAT.ITEM_ENTRADA_ADICAO A\n"
        " WHERE I.ID_ITEM_NOTA = :id_item_nota AND E.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA\n"
        "   AND A.SEQUENCIAL_ITEM_ENTRADA = E.SEQUENCIAL_ITEM_ENTRADA\n"
        " ORDER BY A.ID_ITEM_ENTRADA_ADICAO");
    Q_TagsNFeItemCredPresumido = consulta("Q_TagsNFeItemCredPresumido");
    SqlNFeTx2(*Q_TagsNFeItemCredPresumido,
        "SELECT I.CODIGO_CRED_PRESUMIDO cCredPresumido_I05h, I.ALIQUOTA_CRED_PRESUMIDO pCredPresumido_I05i,\n"
        "       I.VALOR_CRED_PRESUMIDO vCredPresumido_I05j, I.ID_ITEM_NOTA\n"
        "  FROM KORVA_NFE.VW_ITEM_NFE2 I, KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.PARAMETROS P\n"
        " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
        "   AND P.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA AND SUBSTR(NVL(TRIM(P.VERSAO_XML), '4'), 1, 1) <> '3'\n"
        "   AND I.NUM_CRED_PRESUMIDO > 0 AND " + NtItemNFe("2019.001", "1.62"));

    // ---- the header's switches ----
    auto existe = [&](const char* nome, const char* situacoes) {
        db::TQuery* q = consulta(nome);
        SqlNFeTx2(*q, std::string("SELECT MAX(I.ID_ITEM_NOTA) existe FROM KORVA_NFE.ITEM_NOTA I\n"
                            " WHERE I.ID_NOTA_FISCAL = :id_nota AND I.SITUACAO_ICMS IN (") + situacoes + ")");
        return q;
    };
    Q_existeCST900 = existe("Q_existeCST900", "'900'");
    Q_ExisteCST51 = existe("Q_ExisteCST51", "'051', '151', '251'");
    Q_ExisteCSTMonofasica = existe("Q_ExisteCSTMonofasica", "'002', '015', '053'");
}

// ---- building -------------------------------------------------------------------------------

namespace {

struct FechaNFeTx2 : rtl::TFinally {
    explicit FechaNFeTx2(db::TQuery& q) : rtl::TFinally([&q] { q.Close(); }) {}
};

int ExisteItensNFe(db::TQuery& q, int id_nota) {
    FechaNFeTx2 f{q};
    q.Close();
    q.ParamByName("id_nota").SetAsInteger(id_nota);
    q.Open();
    return !q.IsEmpty() && !q.FieldByName("existe").IsNull() ? 1 : 0;
}

}  // namespace

std::string TF_eDoc_Base::impressoraEdoc() {
    db::TQuery& preferencia = preferenciasUsuario();
    if (preferencia.IsEmpty()) return {};
    db::TField& usa = preferencia.FieldByName("UTILIZA_IMPRESSAO_EDOC");
    // The printer goes with the document when the user prints through e-Doc
    // (1); 0 is no e-Doc printing.
    if (usa.IsNull() || usa.AsInteger() != 1) return {};
    return preferencia.FieldByName("IMPRESSORA").AsString();
}

std::string TF_eDoc_Base::hashCSRT(double codigo_empresa, const std::string& chave_acesso) {
    auto q = NovaConsulta({"SELECT NVL(ENVIA_HASH_RESP_TECNICO, 0) ENVIA, HASH_CSRT_RESP_TECNICO CSRT",
                           "  FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"});
    q->ParamByName("EMPRESA").SetAsFloat(codigo_empresa);
    q->Open();
    if (q->IsEmpty() || q->FieldByName("ENVIA").AsInteger() != 1) return {};
    // The layout's hash: the SHA-1 of the technician's CSRT followed by the
    // document's own access key, its 20 bytes in standard Base64. The NF-e,
    // CT-e and MDF-e schemas take exactly that (base64Binary of 20 bytes, 28
    // characters); the digest's hexadecimal text, plain or re-encoded, would
    // fail their validation.
    U_Geral::TSHA1Digest d;
    U_Geral::CalculaSHA1(q->FieldByName("CSRT").AsString() + chave_acesso, d);
    return rtl::EncodeBase64(d);
}

void TF_eDoc_Base::ParametrosNotaTecnica(db::TQuery& q, int id_nota) {
    std::string modelo;
    retornarModeloNota(modelo, id_nota);
    auto n = NovaConsulta({"SELECT CODIGO_EMPRESA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"});
    n->ParamByName("NOTA").SetAsInteger(id_nota);
    n->Open();
    if (db::TParam* p = q.Params().FindParam("MODELO_DOC")) p->SetAsString(modelo);
    // The manager-server screen passes the letter as the label has it.
    if (db::TParam* p = q.Params().FindParam("AMBIENTE"))
        p->SetAsString(FTelaManager ? LetraAmbiente() : rtl::UpperCase(LetraAmbiente()));
    if (db::TParam* p = q.Params().FindParam("EMPRESA")) p->SetAsFloat(n->IsEmpty() ? 0 : n->Fields(0).AsFloat());
}

void TF_eDoc_Base::validarCategoriaNotaEntrada(int id_nota) {
    exibirLog("Validando Categoria da Nota de Entrada", U_eDoc_Comum::kCorPasso);
    auto q = NovaConsulta({"SELECT C.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO",
                           "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
                           " WHERE N.ID_NOTA_FISCAL = :NOTA AND N.ORIGEM = 'ES'",
                           "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.CATEGORIA",
                           "   AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N' AND C.TIPO_MOVIMENTACAO_CANCELAMENTO IS NULL"});
    q->ParamByName("NOTA").SetAsInteger(id_nota);
    q->Open();
    if (!q->IsEmpty())
        throw rtl::Exception(
            "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
            "Categoria da Nota!\rCategoria de Entrada: " +
            q->Fields(0).AsString() + "-" + q->Fields(1).AsString());
    exibirLog("Categoria da Nota de Entrada Validada!!", U_eDoc_Comum::kCorPasso);
}

void TF_eDoc_Base::montarTX2NFe(TNFe& nfe) {
    nfe.NFe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& l = *nfe.NFe;
    l.Add("INCLUIR");

    auto empresa = NovaConsulta({"SELECT N.CODIGO_EMPRESA, V.NAO_ENVIAR_TRANSP_OP_INTERMUN, E.TIPO_PESSOA",
                                 "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.PARAMETROS V, KORVA_FIS.EMPRESA E",
                                 " WHERE N.ID_NOTA_FISCAL = :NOTA AND V.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA",
                                 "   AND E.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA"});
    empresa->ParamByName("NOTA").SetAsInteger(nfe.id_nota);
    empresa->Open();
    const double codigoEmpresa = empresa->IsEmpty() ? 0 : empresa->FieldByName("CODIGO_EMPRESA").AsFloat();
    const int naoEnviaTransp = empresa->IsEmpty() || empresa->FieldByName("NAO_ENVIAR_TRANSP_OP_INTERMUN").IsNull()
                                   ? 0
                                   : int(empresa->FieldByName("NAO_ENVIAR_TRANSP_OP_INTERMUN").AsInteger());
    const bool pessoaFisica = !empresa->IsEmpty() && empresa->FieldByName("TIPO_PESSOA").AsString() == "F";

    db::TQuery& h = *Q_TagsNFe;
    FechaNFeTx2 fecha{h};
    h.Close();
    h.ParamByName("id_nota").SetAsInteger(nfe.id_nota);
    h.ParamByName("existeCST900").SetAsInteger(ExisteItensNFe(*Q_existeCST900, nfe.id_nota));
    h.ParamByName("existeCST51").SetAsInteger(ExisteItensNFe(*Q_ExisteCST51, nfe.id_nota));
    h.ParamByName("existeCSTMonofasica").SetAsInteger(ExisteItensNFe(*Q_ExisteCSTMonofasica, nfe.id_nota));
    h.ParamByName("impressora_edoc").SetAsString(impressoraEdoc());
    h.ParamByName("NAO_ENVIA_TRANSP").SetAsInteger(naoEnviaTransp);
    h.ParamByName("AMBIENTE").SetAsString(rtl::UpperCase(LetraAmbiente()));
    // The key the record holds now: the NF-e's own once it has one.
    auto chave = NovaConsulta({"SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"});
    chave->ParamByName("NOTA").SetAsInteger(nfe.id_nota);
    chave->Open();
    h.ParamByName("hashCSRT").SetAsString(hashCSRT(codigoEmpresa, chave->IsEmpty() ? std::string() : chave->Fields(0).AsString()));
    h.Open();

    nfe.chave_acesso = h.IsEmpty() ? std::string() : rtl::Copy(h.FieldByName("ID_A03").AsString(), 4, 44);
    if (rtl::Trim(nfe.chave_acesso).empty())
        throw rtl::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");

    for (h.First(); !h.Eof(); h.Next()) {
        if (h.FieldByName("tpNF_B11").AsInteger() == 0) validarCategoriaNotaEntrada(nfe.id_nota);
        VerificaSerieEmitentePessoaFisica(int(h.FieldByName("serie_B07").AsInteger()), pessoaFisica);
        U_eDoc_Comum::adicionarCamposTX2(l, h);
        montarReferenciasNFe(l, nfe.id_nota);
        montarCobrancaNFe(l, nfe.id_nota);
        montarExportacaoNFe(l, nfe.id_nota);
        montarObservacoesNFe(l, nfe.id_nota);
        adicionarAutXMLTX2(l, nfe.id_nota);
    }
    h.Close();
    montarItensNFe(l, nfe.id_nota);
    EscreveGruposPagamento(l, nfe.id_nota);
    incluirEmailTX2NFe(nfe);
    l.Add("SALVAR");
    gravarTX2NFe(nfe);
}

void TF_eDoc_Base::montarReferenciasNFe(rtl::TStringList& lista, int id_nota) {
    // Key list 33 is emptied before and after, also after a failure; when
    // emptying it afterwards fails, that error goes on unless one came first.
    U_KORVA::LimpaClausulaIn(33);
    rtl::TFinally limpa([] { U_KORVA::LimpaClausulaIn(33); });
    for (db::TQuery* q : {Q_TagsNFeRefComplementoEntrada, Q_nfRef_Exportacao_indireta, Q_TagsNFeRefDevolucao,
                          Q_TagsNFeRefEntradaDocumentos, Q_TagsNFeRefSaidaDocumentos, Q_TagsNFeRefECF, Q_TagsNFeRefCupom,
                          Q_TagsNFeRefNotasProdutor, Q_TagsNFeRefDevolucaoExportIndireta}) {
        FechaNFeTx2 f{*q};
        q->Close();
        q->ParamByName("id_nota").SetAsInteger(id_nota);
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            if (q != Q_TagsNFeRefECF) {
                db::TField& chave = q->FieldByName("refNFe_BA02");
                if (!chave.IsNull()) U_KORVA::InsereClausulaIn(33, rtl::Variant(chave.AsString()));
            }
            lista.Add("INCLUIRPARTE=Nref");
            U_eDoc_Comum::adicionarCamposTX2(lista, *q);
            lista.Add("SALVARPARTE=Nref");
        }
    }
}

void TF_eDoc_Base::montarCobrancaNFe(rtl::TStringList& lista, int id_nota) {
    db::TQuery& fatura = *Q_TagsNFeFatura;
    db::TQuery& parcelas = *Q_TagsNFeDuplicatas;
    FechaNFeTx2 f1{fatura}, f2{parcelas};
    auto ambiente = NovaConsulta({"SELECT NVL(V.IDENTIFICACAO_AMBIENTE_NFE, 2) FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.PARAMETROS V",
                                  " WHERE N.ID_NOTA_FISCAL = :NOTA AND V.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA"});
    ambiente->ParamByName("NOTA").SetAsInteger(id_nota);
    ambiente->Open();
    fatura.Close();
    fatura.ParamByName("id_nota").SetAsInteger(id_nota);
    fatura.ParamByName("ambiente").SetAsInteger(ambiente->IsEmpty() ? 2 : int(ambiente->Fields(0).AsInteger()));
    fatura.Open();
    if (fatura.IsEmpty()) return;
    EscreveGrupos(lista, fatura, "INCLUIRCOBRANCA", "SALVARCOBRANCA");
    parcelas.Close();
    parcelas.ParamByName("id_nota").SetAsInteger(id_nota);
    parcelas.Open();
    EscreveGrupos(lista, parcelas, "INCLUIRCOBRANCA", "SALVARCOBRANCA");
}

void TF_eDoc_Base::montarExportacaoNFe(rtl::TStringList& lista, int id_nota) {
    FechaNFeTx2 f{*Q_TagsNFeExportacao};
    Q_TagsNFeExportacao->Close();
    Q_TagsNFeExportacao->ParamByName("id_nota").SetAsInteger(id_nota);
    Q_TagsNFeExportacao->Open();
    if (!Q_TagsNFeExportacao->IsEmpty()) U_eDoc_Comum::adicionarCamposTX2(lista, *Q_TagsNFeExportacao);
}

void TF_eDoc_Base::montarObservacoesNFe(rtl::TStringList& lista, int id_nota) {
    FechaNFeTx2 f{*Q_ObsCont};
    Q_ObsCont->Close();
    Q_ObsCont->ParamByName("id_nota").SetAsInteger(id_nota);
    Q_ObsCont->Open();
    if (!Q_ObsCont->IsEmpty()) U_eDoc_Comum::adicionarCamposTX2(lista, *Q_ObsCont);
}

void TF_eDoc_Base::montarItensNFe(rtl::TStringList& lista, int id_nota) {
    db::TQuery& q = *Q_TagsNFeItem;
    FechaNFeTx2 f{q};
    q.Close();
    q.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
    ParametrosNotaTecnica(q, id_nota);
    auto empresa = NovaConsulta({"SELECT CODIGO_EMPRESA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"});
    empresa->ParamByName("NOTA").SetAsInteger(id_nota);
    empresa->Open();
    const bool creditoPresumido =
        enviaGrupoCreditoPresumido(empresa->IsEmpty() ? 0 : empresa->Fields(0).AsFloat()) == 1;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int item = int(q.FieldByName("ID_ITEM_NOTA").AsInteger());
        U_eDoc_Comum::exigeMotivoDesoneracao(q);
        lista.Add("INCLUIRITEM");
        U_eDoc_Comum::adicionarCamposTX2(lista, q);
        montarDeclaracaoImportacaoItem(lista, item);
        // The manager-server screen asks every item; the query decides.
        if (FTelaManager || creditoPresumido) montarCreditoPresumidoItem(lista, item);
        adicionarExportacaoItemTX2(lista, item);
        EscreveGruposExportacaoItem(lista, item);
        EscreveGrupoOrigemCombustivel(lista, item);
        lista.Add("SALVARITEM");
    }
}

void TF_eDoc_Base::montarDeclaracaoImportacaoItem(rtl::TStringList& lista, int id_item_nota) {
    db::TQuery& q = *Q_TagsNFeItemDI;
    FechaNFeTx2 f{q};
    q.Close();
    q.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    auto nota = NovaConsulta({"SELECT ID_NOTA_FISCAL FROM KORVA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = :ITEM"});
    nota->ParamByName("ITEM").SetAsInteger(id_item_nota);
    nota->Open();
    ParametrosNotaTecnica(q, nota->IsEmpty() ? 0 : int(nota->Fields(0).AsInteger()));
    q.Open();
    if (q.IsEmpty()) return;
    lista.Add("INCLUIRPARTE=DI");
    U_eDoc_Comum::adicionarCamposTX2(lista, q);
    montarAdicoesDI(lista, id_item_nota);
    lista.Add("SALVARPARTE=DI");
}

void TF_eDoc_Base::montarAdicoesDI(rtl::TStringList& lista, int id_item_nota) {
    db::TQuery& q = *Q_TagsNFeItemDIAdicoes;
    FechaNFeTx2 f{q};
    q.Close();
    q.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    q.Open();
    EscreveGrupos(lista, q, "INCLUIRPARTE=ADI", "SALVARPARTE=ADI");
}

void TF_eDoc_Base::montarCreditoPresumidoItem(rtl::TStringList& lista, int id_item_nota) {
    db::TQuery& q = *Q_TagsNFeItemCredPresumido;
    FechaNFeTx2 f{q};
    q.Close();
    q.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    auto nota = NovaConsulta({"SELECT ID_NOTA_FISCAL FROM KORVA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = :ITEM"});
    nota->ParamByName("ITEM").SetAsInteger(id_item_nota);
    nota->Open();
    ParametrosNotaTecnica(q, nota->IsEmpty() ? 0 : int(nota->Fields(0).AsInteger()));
    q.Open();
    EscreveGrupos(lista, q, "INCLUIRPARTE=I05G", "SALVARPARTE=I05G");
}

// ---- the text's storage, the presumed-credit switch and the mail lines ----------------------

void TF_eDoc_Base::gravarTX2NFe(const TNFe& nfe) {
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

int TF_eDoc_Base::enviaGrupoCreditoPresumido(double codigo_empresa) {
    auto q = NovaConsulta({"SELECT NVL(ENVIA_GRUPO_CRED_PRESUMIDO_XML, 0) FROM KORVA_FIS.PARAMETRO_LIVROS",
                           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    q->Open();
    return q->IsEmpty() ? 0 : int(q->Fields(0).AsInteger());
}

void TF_eDoc_Base::buscarEmailsDocumento(int id_nota, std::string& destinatarios, std::string& numero,
                                           std::string& transportadora) {
    auto q = NovaConsulta({"SELECT 'D' TIPO, E.EMAIL, N.NUMERO_DOCUMENTO",
                           "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.ENTIDADE_EMAIL E",
                           " WHERE N.ID_NOTA_FISCAL = :ID_NOTA AND E.ID_ENTIDADE = N.ID_ENTIDADE_DEST",
                           "   AND E.TIPO_MAIL = 'FA' AND E.EMAIL IS NOT NULL",
                           "UNION ALL",
                           "SELECT 'T' TIPO, E.EMAIL, N.NUMERO_DOCUMENTO",
                           "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ENTIDADE_EMAIL E",
                           " WHERE N.ID_NOTA_FISCAL = :ID_NOTA",
                           "   AND T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA",
                           "   AND E.ID_ENTIDADE = T.ID_ENTIDADE AND E.TIPO_MAIL = 'FA' AND E.EMAIL IS NOT NULL",
                           " ORDER BY 1, 2"});
    q->ParamByName("ID_NOTA").SetAsInteger(id_nota);
    q->Open();
    destinatarios.clear();
    transportadora.clear();
    for (; !q->Eof(); q->Next()) {
        std::string& lista = q->FieldByName("TIPO").AsString() == "D" ? destinatarios : transportadora;
        lista += (lista.empty() ? "" : ",") + q->FieldByName("EMAIL").AsString();
        numero = q->FieldByName("NUMERO_DOCUMENTO").AsString();
    }
}

void TF_eDoc_Base::IncluiEmailTX2(TNFe& nfe, const std::string& separador, const std::string& assunto,
                                    const std::string& texto, bool anexaPdf) {
    std::string destinatarios, numero, transportadora;
    buscarEmailsDocumento(nfe.id_nota, destinatarios, numero, transportadora);
    destinatarios = rtl::Trim(rtl::StringReplace(destinatarios, ",", separador, rtl::rfReplaceAll));
    transportadora = rtl::Trim(rtl::StringReplace(transportadora, ",", separador, rtl::rfReplaceAll));
    if (destinatarios.empty() && transportadora.empty()) return;
    rtl::TStringList& l = *nfe.NFe;
    if (!destinatarios.empty()) {
        l.Add("EmailDestinatario=" + destinatarios);
        if (!transportadora.empty()) l.Add("EmailCCo=" + transportadora);
    } else {
        l.Add("EmailDestinatario=" + transportadora);
    }
    l.Add(assunto + numero);
    l.Add(texto);
    if (anexaPdf) l.Add("AnexaPDF=1");
}

void TF_eDoc_Base::incluirEmailTX2NFe(TNFe& nfe) {
    IncluiEmailTX2(nfe, ",", "Assunto=NOTA FISCAL ELETRÔNICA : ",
                   "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", true);
}

void TF_eDoc_Base::incluirEmailTX2NFSe(TNFe& nfe) {
    IncluiEmailTX2(nfe, ";", "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ",
                   "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ", false);
}

// ---- the checks and stamps around the text -----------------------------------------------------

void TF_eDoc_Base::retornarModeloCupom(std::string& modelo, double id_cupom) {
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add(" SELECT M.CODIGO FROM KORVA_PDV.MODELO_DOCUMENTO_EFD M, KORVA_PDV.CUPOM C ");
    q.SQL().Add("  WHERE M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD AND C.ID_CUPOM = :CUPOM ");
    q.ParamByName("CUPOM").SetAsFloat(id_cupom);
    q.Open();
    modelo = q.IsEmpty() ? std::string() : q.Fields(0).AsString();
}

void TF_eDoc_Base::validarRegraTransportadora(double id) {
    auto q = NovaConsulta({"BEGIN", "  KORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:ID_NOTA);", "END;"});
    q->ParamByName("ID_NOTA").SetAsFloat(id);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas na Validação") + "\r\n" + e.what());
    }
}

namespace {

// The form the query of one document (bound to :ID) reads; 1 when there is no such document.
int FormaGravada(std::unique_ptr<db::TQuery> q, double id) {
    q->ParamByName("ID").SetAsFloat(id);
    q->Open();
    return q->IsEmpty() ? 1 : int(q->Fields(0).AsInteger());
}

}  // namespace

int TF_eDoc_Base::formaEmissaoGravada(double id) {
    return FormaGravada(NovaConsulta({"SELECT NVL(FORMA_EMISSAO, 1) FORMA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL",
                                      " WHERE ID_NOTA_FISCAL = :ID"}),
                        id);
}

int TF_eDoc_Base::formaEmissaoGravadaCTe(double id) {
    return FormaGravada(
        NovaConsulta({"SELECT NVL(FORMA_EMISSAO, 1) FORMA_EMISSAO FROM KORVA_FIS.CTE", " WHERE ID_CTE = :ID"}), id);
}

int TF_eDoc_Base::formaEmissaoGravadaMDFe(double id) {
    return FormaGravada(
        NovaConsulta({"SELECT NVL(FORMA_EMISSAO, 1) FORMA_EMISSAO FROM KORVA_FIS.MDFE", " WHERE ID_MDFE = :ID"}), id);
}

void TF_eDoc_Base::setarFormaEmissaoNota(int id_nota, int forma_emissao, const std::string& justificativa) {
    auto q = NovaConsulta({"BEGIN", "  korva_nfe.pkg_nota_fiscal.setarformaemissao(:p_id_nota, :p_forma_emissao,",
                           "                                                 :p_justificativa);",
                           "  COMMIT;", "END;"});
    q->ParamByName("p_id_nota").SetAsInteger(id_nota);
    q->ParamByName("p_forma_emissao").SetAsInteger(forma_emissao);
    q->ParamByName("p_justificativa").SetAsString(justificativa);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao setar a forma de Emissão para Contingência! ") + e.what());
    }
}
