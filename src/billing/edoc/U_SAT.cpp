#include "billing/edoc/U_SAT.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "foundation/PrecoCupom.h"
#include "foundation/SqlAte60.h"
#include "foundation/TrocoCupom.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_Geral.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Forms.h"

using vcl::Make;

namespace U_SAT {
TF_SAT* F_SAT = nullptr;
}  // namespace U_SAT

// The coupon item's value (CPI) less what the SAT values it at from the
// quantity and price the text sends.
#define RESIDUO_SAT \
    "(ROUND(CPI.VALOR_BRUTO, 2) - " VALOR_SAT_CUPOM("CPI.QUANTIDADE", "CPI.VALOR_UNITARIO", 3) ")"

// The coupon item's surcharges and that difference less its discounts, an
// empty column counting as 0.
#define AJUSTE_SAT                                                                                   \
    "(NVL(CPI.VALOR_ACRESCIMO, 0) + NVL(CPI.VALOR_ACRESCIMO_VENDA, 0) + " RESIDUO_SAT                \
    " - NVL(CPI.VALOR_DESCONTO, 0) - NVL(CPI.VALOR_DESCONTO_VENDA, 0))"

namespace {

constexpr const char* kCR = "\r";

// The coupon's customer (CLI) and rural property (PR), each with the town
// of its postal code (CIDC, CIDP).
void AdicionarEnderecos(db::TQuery& q) {
    for (const char* l : {
             "  LEFT JOIN KORVA_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
             "  LEFT JOIN KORVA_PDV.CEP CEPC ON CEPC.CEP = CLI.CEP",
             "  LEFT JOIN KORVA_PDV.CIDADE CIDC ON CIDC.CODIGO = CEPC.CODIGO_CIDADE",
             "  LEFT JOIN KORVA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL",
             "  LEFT JOIN KORVA_PDV.CEP CEPP ON CEPP.CEP = PR.CEP",
             "  LEFT JOIN KORVA_PDV.CIDADE CIDP ON CIDP.CODIGO = CEPP.CODIGO_CIDADE"})
        q.SQL().Add(l);
}

// The coupon, its point of sale, the company's point-of-sale parameters and,
// when there is one, the address the CF-e names: the coupon's rural property,
// else its customer, with the town of the postal code.
void SqlParametrosCupom(db::TQuery& q) {
    for (const char* l : {
             "SELECT C.SEQUENCIAL_PDV, C.NUMERO_CUPOM, C.CHAVE_ACESSO, C.SITUACAO, C.CRIACAO_USER,",
             "       C.TIPO_EMISSAO_NFCE, PDV.NFCE_IMPRESSORA, PP.SAT_DELIMITADOR, PP.CNPJ_SOFTWARE_HOUSE,",
             "       PDV.SAT_SERIE, PDV.SAT_PORTA, PDV.SAT_IP, PDV.SAT_VERSAO, PDV.SAT_SIGN_AC, PDV.FORMA_IMPRESSAO,",
             "       PE.SAT_ID_MODELO_DOCUMENTO,",
             "       DECODE(C.CPF, '00000000000', 0, 1) INFORMADO_CLIENTE,",
             "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, TRIM(CLI.ENDERECO), TRIM(PR.ENDERECO)) CLI_END,",
             "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, TRIM(CLI.BAIRRO), TRIM(PR.BAIRRO)) CLI_BAIRRO,",
             "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, INITCAP(TRIM(CIDC.DESCRICAO)), INITCAP(TRIM(CIDP.DESCRICAO))) CLI_MUNI,",
             "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CIDC.UF, CIDP.UF) CLI_UF",
             "  FROM KORVA_PDV.CUPOM C",
             "  JOIN KORVA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV",
             "  LEFT JOIN KORVA_PDV.PARAMETROS PP ON PP.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
             "  LEFT JOIN KORVA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
})
        q.SQL().Add(l);
    AdicionarEnderecos(q);
    q.SQL().Add(" WHERE C.ID_CUPOM = :id_cupom");
}

// PIS or COFINS of an item, by its CST: base and rate for the rated codes
// (01, 02 and those outside the exempt list), quantity and amount per unit
// for 03. The SAT charges the quantity times the amount per unit, so both go
// with the layout's four decimals and the amount is the item's tax over the
// quantity; the whole tax there would be charged once per unit.
std::vector<std::string> LinhasContribuicao(const std::string& tributo, const std::array<const char*, 5>& ids) {
    const std::string cst = "CPI." + tributo + "_CST";
    const std::string tributada = "       CASE WHEN " + cst + " IN ('01', '02') OR " + cst +
                                  " NOT IN ('01', '02', '03', '04', '06', '07', '08', '09')";
    const std::string por_quantidade = "       CASE WHEN " + cst + " = '03'";
    const std::string valor = "KORVA_PDV.FORMAT_VALOR_NFCE(CPI." + tributo;
    return {"       " + cst + " CST_" + ids[0] + ",",
            tributada + " THEN " + valor + "_BASE_CALCULO, 2) END vBC_" + ids[1] + ",",
            tributada + " THEN " + valor + "_ALIQUOTA / 100, 4) END p" + tributo + "_" + ids[2] + ",",
            por_quantidade + " THEN KORVA_PDV.FORMAT_VALOR_NFCE(CPI.QUANTIDADE, 4) END qBCProd_" + ids[3] + ",",
            por_quantidade + " THEN " + valor + "_VALOR / NULLIF(CPI.QUANTIDADE, 0), 4) END vAliqProd_" + ids[4] + ","};
}

db::TQuery* Consulta(TF_SAT* dono, const char* nome) { return Make<db::TQuery>(dono, nome).Get(); }

std::string Texto(db::TDataSet& q, const char* campo) {
    if (q.IsEmpty()) return {};
    return q.FieldByName(campo).AsString();
}

// The anonymous block runs on the point-of-sale connection.
void Executar(db::TDatabase& conexao, std::initializer_list<const char*> linhas,
              const std::function<void(db::TQuery&)>& parametros) {
    db::TQuery q;
    q.SetDatabaseName(conexao.DatabaseName());
    for (const char* l : linhas) q.SQL().Add(l);
    parametros(q);
    q.ExecSQL();
}

}  // namespace

// ---- TF_SAT ------------------------------------------------------------------------------------

TF_SAT::TF_SAT(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("F_SAT");
    SetCaption("SAT");
    ClearOnFree(U_SAT::F_SAT);
    IdHTTP1 = Make<net::TIdHTTP>(this, "IdHTTP1").Get();
    const std::string pdv = ConexaoPDV().DatabaseName();

    Q_PDV_CUPOM = Consulta(this, "Q_PDV_CUPOM");
    Q_PDV_CUPOM->SetDatabaseName(pdv);
    SqlParametrosCupom(*Q_PDV_CUPOM);
    Q_PDV_CUPOM_DBE = Consulta(this, "Q_PDV_CUPOM_DBE");
    Q_PDV_CUPOM_DBE->SetDatabaseName("Data_Base");
    SqlParametrosCupom(*Q_PDV_CUPOM_DBE);

    Q_PARAMETRO_PDV = Consulta(this, "Q_PARAMETRO_PDV");
    Q_PARAMETRO_PDV->SetDatabaseName(pdv);
    Q_PARAMETRO_PDV->SQL().Add("SELECT SAT_PORTA, SAT_IP, SEQUENCIAL_PDV, NFCE_IMPRESSORA, SAT_SERIE, FORMA_IMPRESSAO");
    Q_PARAMETRO_PDV->SQL().Add("  FROM KORVA_PDV.PDV");
    Q_PARAMETRO_PDV->SQL().Add(" WHERE SEQUENCIAL_PDV = :sequencial_pdv");

    // The CF-e header: homologation (IDENTIFICACAO_AMBIENTE_NFCE 2) carries
    // the fixed test registrations; the anonymous consumer has no address.
    Q_TagsSAT = Consulta(this, "Q_TagsSAT");
    Q_TagsSAT->SetDatabaseName(pdv);
    for (const char* l : {
             "SELECT TRIM(PDV.SAT_VERSAO) versaoDadosEnt_A03,",
             "       DECODE(PNFE.IDENTIFICACAO_AMBIENTE_NFCE, 2, '22222222222222', PNFE.CNPJ_SOFTWARE_HOUSE) CNPJ_B11,",
             "       TRIM(PDV.SAT_SIGN_AC) signAC_B12,",
             "       LPAD(C.SEQUENCIAL_PDV, 3, '0') numeroCaixa_B14,",
             "       DECODE(PNFE.IDENTIFICACAO_AMBIENTE_NFCE, 2, '11111111111111',",
             "              LPAD(KORVA_PDV.SO_NUMERO(E.CGC), 14, '0')) CNPJ_C02,",
             "       DECODE(PNFE.IDENTIFICACAO_AMBIENTE_NFCE, 2, '111111111111',",
             "              NVL(KORVA_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL), ' ')) IE_C12,",
             "       ' ' IM_C13,",
             "       ' ' cRegTribISSQN_C15,",
             "       'N' indRatISSQN_C16,",
             "       CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL THEN",
             "              CASE WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000' AND NVL(CLI.UF, ' ') <> 'EX'",
             "                   THEN C.CPF ELSE ' ' END",
             "            WHEN C.CPF IS NULL THEN NULL",
             "            ELSE KORVA_PDV.SO_NUMERO(PR.CNPJ_PROPRIEDADE) END CNPJ_E02,",
             "       CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000'",
             "                 AND NVL(CLI.UF, ' ') <> 'EX' THEN C.CPF END CPF_E03,",
             "       " SQL_ATE_60("CLI.RAZAO_SOCIAL") " XNOME_E04,",
             "       CASE WHEN C.CPF = '00000000000' THEN NULL",
             "            WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN " SQL_ATE_60("TRIM(PR.ENDERECO)"),
             "            ELSE " SQL_ATE_60("TRIM(CLI.ENDERECO)") " END xLgr_G02,",
             "       CASE WHEN C.CPF = '00000000000' THEN NULL",
             "            WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TRIM(PR.NUMERO), 'S/N')",
             "            ELSE NVL(TRIM(CLI.NUMERO), 'S/N') END nro_G03,",
             "       NULL xCpl_G04,",
             "       CASE WHEN C.CPF = '00000000000' THEN NULL",
             "            WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.BAIRRO",
             "            ELSE CLI.BAIRRO END xBairro_G05,",
             "       CASE WHEN C.CPF = '00000000000' THEN NULL",
             "            WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN " SQL_ATE_60("INITCAP(TRIM(CIDP.DESCRICAO))"),
             "            ELSE " SQL_ATE_60("INITCAP(TRIM(CIDC.DESCRICAO))") " END xMun_G06,",
             "       CASE WHEN C.CPF = '00000000000' THEN NULL",
             "            WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIDP.UF",
             "            ELSE CIDC.UF END UF_G07,",
             "       CASE WHEN C.VALOR_APROXIMADO_TRIBUTOS > 0 THEN KORVA_PDV.FORMAT_VALOR_NFCE(C.VALOR_APROXIMADO_TRIBUTOS, 2)",
             "            ELSE KORVA_PDV.FORMAT_VALOR_NFCE(C.VALOR_TOTAL_TRIBUTOS, 2) END vCFeLei12741_W22,",
             "       '#FIM TAGS#' FIM",
             "  FROM KORVA_PDV.CUPOM C",
             "  JOIN KORVA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV",
             "  LEFT JOIN KORVA_PDV.PARAMETROS PNFE ON PNFE.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
             "  LEFT JOIN KORVA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
})
        Q_TagsSAT->SQL().Add(l);
    AdicionarEnderecos(*Q_TagsSAT);
    Q_TagsSAT->SQL().Add(" WHERE C.ID_CUPOM = :P_ID_CUPOM");

    // The items in the order they were entered. The ICMS code lists: every
    // code (origin), the CST codes (situation), the codes with a rate, the
    // simplified-regime codes (CSOSN).
    Q_TagsSatItem = Consulta(this, "Q_TagsSatItem");
    Q_TagsSatItem->SetDatabaseName(pdv);
    for (const char* l : {
             "SELECT ROW_NUMBER() OVER (ORDER BY CPI.SEQUENCIAL_INS) nItem_H02,",
             "       P.CODIGO_PRODUTO cProd_I02,",
             "       NULL cEAN_I03,",
             // the shop's description at the item's 120 characters
             "       SUBSTR(P.DESCRICAO, 1, 120) xProd_I04,",
             "       CASE WHEN TRIM(CF.CODIGO_NCM) = '99' THEN CF.CODIGO_NCM",
             "            ELSE LPAD(TRIM(REPLACE(CF.CODIGO_NCM, '.', '')), 8, '0') END NCM_I05,",
             "       LPAD(TRIM(REPLACE(CF.CODIGO_CEST, '.', '')), 7, '0') CEST_I05C,",
             "       CPI.CODIGO_NATUREZA_OPERACAO CFOP_I06,",
             "       P.CODIGO_UNIDADE_MEDIDA uCom_I07,",
             "       KORVA_PDV.FORMAT_VALOR_NFCE(CPI.QUANTIDADE, 4) qCom_I08,",
             // The SAT values the item as the quantity times this price, so
             // a finer price goes with the layout's three decimals.
             "       " PRECO_UNITARIO_CUPOM("CPI.VALOR_UNITARIO", 3) " vUnCom_I09,",
             "       'A' indRegra_I11,",
             // Where that value still is not the coupon's, the difference
             // joins the item's discounts and surcharges, so that the item,
             // and the total the receipts pay, is the coupon's. The layout
             // takes a discount or a surcharge on an item, never both: the
             // net amount goes as the one its sign says, none when it is 0.
             "       CASE WHEN " AJUSTE_SAT " < 0 THEN KORVA_PDV.FORMAT_VALOR_NFCE(-" AJUSTE_SAT ", 2) END vDesc_I12,",
             "       CASE WHEN " AJUSTE_SAT " > 0 THEN KORVA_PDV.FORMAT_VALOR_NFCE(" AJUSTE_SAT ", 2) END vOutro_I13,",
             "       CASE WHEN CPI.VALOR_APROXIMADO_TRIBUTOS > 0 THEN KORVA_PDV.FORMAT_VALOR_NFCE(CPI.VALOR_APROXIMADO_TRIBUTOS, 2)",
             "            ELSE KORVA_PDV.FORMAT_VALOR_NFCE(CPI.VALOR_TOTAL_TRIBUTOS, 2) END VITEM12741_M02,",
             "       CASE WHEN CPI.ICMS_CST IN ('000', '010', '020', '030', '040', '041', '050', '051', '060', '070',",
             "                                  '090', '100', '101', '102', '110', '120', '130', '140', '141', '150',",
             "                                  '151', '160', '170', '190', '200', '201', '202', '210', '220', '230',",
             "                                  '240', '241', '250', '251', '260', '270', '290', '500', '900')",
             "            THEN DECODE(CPI.ORIGEM, 9, '0', TO_CHAR(CPI.ORIGEM)) END Orig_N06,",
             "       CASE WHEN CPI.ICMS_CST IN ('000', '010', '020', '030', '040', '041', '050', '051', '060', '070',",
             "                                  '090', '100', '110', '120', '130', '140', '141', '150', '151', '160',",
             "                                  '170', '190', '200', '210', '220', '230', '240', '241', '250', '251',",
             "                                  '260', '270', '290')",
             "            THEN SUBSTR(CPI.ICMS_CST, 2, 2) END CST_N07,",
             "       CASE WHEN CPI.ICMS_CST IN ('000', '010', '020', '051', '070', '090', '100', '110', '120', '151',",
             "                                  '170', '190', '200', '210', '220', '251', '270', '290', '900')",
             "            THEN KORVA_PDV.FORMAT_VALOR_NFCE(CPI.ICMS_ALIQUOTA, 2) END pICMS_N08,",
             "       CASE WHEN CPI.ICMS_CST IN ('101', '102', '201', '202', '500', '900') THEN CPI.ICMS_CST END CSOSN_N10,"})
        Q_TagsSatItem->SQL().Add(l);
    for (const std::string& l : LinhasContribuicao("PIS", {"Q07", "Q08", "Q09", "Q11", "Q12"}))
        Q_TagsSatItem->SQL().Add(l);
    for (const std::string& l : LinhasContribuicao("COFINS", {"S07", "S08", "S09", "S11", "S12"}))
        Q_TagsSatItem->SQL().Add(l);
    for (const char* l : {
             "       NULL vDeducISSQN_U02, NULL vAliq_U04, NULL cMunFG_U06, NULL cListServ_U07,",
             "       NULL cServTribMun_U08, NULL cNatOp_U09, NULL indIncFisc_U10, NULL infAdProd_V01,",
             "       '#FIM TAGS#' FIM",
             "  FROM KORVA_PDV.CUPOM_ITEM CPI",
             "  JOIN KORVA_PDV.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CPI.SEQUENCIAL_PRODUTO",
             "  LEFT JOIN KORVA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL",
             " WHERE CPI.ID_CUPOM = :P_ID_CUPOM",
             " ORDER BY CPI.SEQUENCIAL_INS"})
        Q_TagsSatItem->SQL().Add(l);

    Q_TagsSAT_Soma_Totais = Consulta(this, "Q_TagsSAT_Soma_Totais");
    Q_TagsSAT_Soma_Totais->SetDatabaseName(pdv);
    for (const char* l : {
             "SELECT KORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(CPI.VALOR_DESCONTO, 0) + NVL(CPI.VALOR_DESCONTO_VENDA, 0)), 2) vDesc_W06,",
             "       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(CPI.VALOR_ACRESCIMO, 0) + NVL(CPI.VALOR_ACRESCIMO_VENDA, 0)), 2) vAcresSubtot_W07,",
             "       '#FIM TAGS#' FIM",
             "  FROM KORVA_PDV.CUPOM_ITEM CPI",
             " WHERE CPI.ID_CUPOM = :P_ID_CUPOM"})
        Q_TagsSAT_Soma_Totais->SQL().Add(l);

    // The receipts: card payments the terminal made (a purchase and no
    // reversal), the other manual ones, and cash, the first of which carries
    // the coupon's change back.
    Q_TagsRecebCupom = Consulta(this, "Q_TagsRecebCupom");
    Q_TagsRecebCupom->SetDatabaseName(pdv);
    const auto parte = [](const char* numero, std::initializer_list<const char*> condicoes) {
        std::string sql = std::string("SELECT FP.CODIGO_FORMA_PGTO_SEFAZ cMP_WA03, R.VALOR VALOR_RECEBIDO,"
                                      " CASE WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN NVL(C.VALOR_TROCO, 0) END TROCO, ") +
                          numero +
                          " PARTE, R.ID_CUPOM_RECEBIMENTO"
                          " FROM KORVA_PDV.CUPOM_RECEBIMENTO R"
                          " JOIN KORVA_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
                          " JOIN KORVA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM"
                          " WHERE R.ID_CUPOM = :P_ID_CUPOM";
        for (const char* c : condicoes) sql += std::string(" AND ") + c;
        return sql;
    };
    TrocoCupom::Recebimentos(
        Q_TagsRecebCupom->SQL(),
        std::string("cMP_WA03, KORVA_PDV.FORMAT_VALOR_NFCE(") + TrocoCupom::kValor +
            ", 2) vMP_WA04, NULL cAdmC_WA05, '#FIM TAGS#' FIM",
        {parte("1", {"R.ORIGEM = 'T'", "FP.CODIGO_FORMA_PGTO_SEFAZ <> '01'",
                     "EXISTS (SELECT 1 FROM KORVA_PDV.TEF_OPERACAO T"
                     " WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CRT')",
                     "NOT EXISTS (SELECT 1 FROM KORVA_PDV.TEF_OPERACAO T"
                     " WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CNC')"}),
         parte("2", {"NVL(R.ORIGEM, 'M') = 'M'", "FP.CODIGO_FORMA_PGTO_SEFAZ <> '01'"}),
         parte("3", {"NVL(R.ORIGEM, 'M') = 'M'", "FP.CODIGO_FORMA_PGTO_SEFAZ = '01'"})});
}

db::TDatabase& TF_SAT::ConexaoPDV() {
    if (!FConexaoPDV) {
        FConexaoPDV = Make<db::TDatabase>(this, "DBXConnection").Get();
        // A name of its own per form, so a later form never meets a freed one.
        FConexaoPDV->SetDatabaseName("SAT_PDV_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    }
    if (!FConexaoPDV->Connected()) U_DataModule_Library::ConexaoAuxiliar(*FConexaoPDV);
    return *FConexaoPDV;
}

void TF_SAT::GerarTags(rtl::TStringList& arquivo, db::TDataSet& Q_Tags) {
    for (int i = 0; i < Q_Tags.FieldCount(); ++i) {
        db::TField& campo = Q_Tags.Fields(i);
        if (rtl::UpperCase(campo.FieldName()) == "FIM") break;
        if (campo.IsNull()) continue;
        arquivo.Add(campo.FieldName() + "=" + rtl::Trim(U_KORVA::JuntaLinhas(ReplaceCaracteres(campo.AsString()))));
    }
}

std::string TF_SAT::ReplaceCaracteres(const std::string& value) { return U_Geral::ReplaceCaracteres(value); }

// ---- TSAT --------------------------------------------------------------------------------------

namespace {

TF_SAT& Formulario() {
    if (!U_SAT::F_SAT) vcl::CreateForm<TF_SAT>(nullptr, U_SAT::F_SAT);
    return *U_SAT::F_SAT;
}

// The installation's login to the SAT endpoint, never the coupon company's.
void ConfigurarCookie(net::TIdHTTP& http) {
    using U_DataModule_Library::ConfiguracaoInstalacao;
    http.Request.CustomHeaders.Clear();
    http.Request.CustomHeaders.Add("Cookie: ManagerAPIWeb=cnpj=" + ConfiguracaoInstalacao("FAT_SAT_CNPJ", "SAT", "CNPJ") +
                                   "&grupo=" + ConfiguracaoInstalacao("FAT_SAT_GRUPO", "SAT", "Grupo") +
                                   "&usuario=" + ConfiguracaoInstalacao("FAT_SAT_USUARIO", "SAT", "Usuario") +
                                   "&senha=" + ConfiguracaoInstalacao("FAT_SAT_SENHA", "SAT", "Senha") + ";");
}

[[noreturn]] void Recusar(const char* texto) { throw rtl::Exception(texto); }

}  // namespace

TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao) {
    // A refused construction frees the form as the destructor would.
    try {
        Ler(id_cupom, tipoConexao);
    } catch (...) {
        Liberar();
        throw;
    }
}

void TSAT::Ler(double id_cupom, TTipoConexao tipoConexao) {
    TF_SAT& f = Formulario();
    db::TQuery& q = tipoConexao == tcDBE ? *f.Q_PDV_CUPOM : *f.Q_PDV_CUPOM_DBE;
    q.Close();
    q.ParamByName("id_cupom").SetAsFloat(id_cupom);
    q.Open();
    FPortaSat = Texto(q, "SAT_PORTA");
    FIpSat = Texto(q, "SAT_IP");
    FSequencialPDV = q.IsEmpty() ? 0 : q.FieldByName("SEQUENCIAL_PDV").AsFloat();
    FNumeroCupom = Texto(q, "NUMERO_CUPOM");
    FDelimitador = Texto(q, "SAT_DELIMITADOR");
    FNomeImpressora = Texto(q, "NFCE_IMPRESSORA");
    FSerie = Texto(q, "SAT_SERIE");
    FFormaImpressao = Texto(q, "FORMA_IMPRESSAO");
    FIdCupom = rtl::FloatToStr(id_cupom);

    if (FPortaSat.empty() || FIpSat.empty())
        Recusar("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
    if (FDelimitador.empty())
        Recusar("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
                "korva_pdv.parametros campo sat_delimitador.");
    if (Texto(q, "CNPJ_SOFTWARE_HOUSE").empty()) Recusar("O CNPJ da Software House não está parametrizado.");
    if (Texto(q, "SAT_VERSAO").empty()) Recusar("A versão do SAT utilizado não está parametrizada.");
    if (Texto(q, "SAT_ID_MODELO_DOCUMENTO").empty())
        Recusar("O modelo de documento utilizado para o SAT não está parametrizado.");
    if (Texto(q, "SAT_SIGN_AC").empty()) Recusar("A assinatura do SAT não está parametrizada.");
    if (Texto(q, "INFORMADO_CLIENTE") == "1") {
        if (Texto(q, "CLI_UF").empty())
            Recusar("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.");
        if (Texto(q, "CLI_MUNI").empty())
            Recusar("O município do cliente não foi informado. Por favor verifique se o município está informado no "
                    "cadastro do cliente.");
        if (Texto(q, "CLI_BAIRRO").empty())
            Recusar("O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro "
                    "do cliente.");
        if (Texto(q, "CLI_END").empty())
            Recusar("O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no "
                    "cadastro do cliente.");
    }
}

TSAT::TSAT(double sequencialPDV) {
    try {
        LerPDV(sequencialPDV);
    } catch (...) {
        Liberar();
        throw;
    }
}

void TSAT::LerPDV(double sequencialPDV) {
    TF_SAT& f = Formulario();
    db::TQuery& q = *f.Q_PARAMETRO_PDV;
    q.Close();
    q.ParamByName("sequencial_pdv").SetAsFloat(sequencialPDV);
    q.Open();
    FPortaSat = Texto(q, "SAT_PORTA");
    FIpSat = Texto(q, "SAT_IP");
    FSequencialPDV = sequencialPDV;
    FNomeImpressora = Texto(q, "NFCE_IMPRESSORA");
    FSerie = Texto(q, "SAT_SERIE");
    FFormaImpressao = Texto(q, "FORMA_IMPRESSAO");
    if (FPortaSat.empty() || FIpSat.empty())
        Recusar("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
}

TSAT::~TSAT() { Liberar(); }

void TSAT::Liberar() {
    if (TF_SAT* f = U_SAT::F_SAT) {
        for (db::TQuery* q : {f->Q_PDV_CUPOM, f->Q_PARAMETRO_PDV, f->Q_TagsSAT, f->Q_TagsSatItem,
                              f->Q_TagsSAT_Soma_Totais, f->Q_TagsRecebCupom})
            q->Close();
        f->Free();
    }
}

std::string TSAT::Endereco(const std::string& caminho) const { return "http://" + FIpSat + ":" + FPortaSat + caminho; }

void TSAT::VerificarExcecao(const std::string& resposta) const {
    if (rtl::Pos("EXCEPTION", rtl::UpperCase(resposta)) == 0) return;
    std::string resto = resposta;
    for (int i = 0; i < 2; ++i) {
        const int p = rtl::Pos(FDelimitador, resto);
        if (p == 0) break;
        rtl::Delete(resto, 1, p + rtl::Length(FDelimitador) - 1);
    }
    throw rtl::Exception(" " + resto);
}

std::vector<std::string> TSAT::LerCampos(const std::string& resposta, size_t campos, std::string& resto) const {
    if (rtl::Pos(FDelimitador, resposta) == 0)
        throw rtl::Exception("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
                             "diferente do Delimitador configurado no NeverStop, por favor verifique.");
    std::vector<std::string> partes;
    for (size_t inicio = 0;;) {
        const size_t fim = resposta.find(FDelimitador, inicio);
        partes.push_back(resposta.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        if (fim == std::string::npos) break;
        inicio = fim + FDelimitador.size();
    }
    // The rest keeps the delimiter that ends the last field read.
    resto.clear();
    for (size_t i = campos; i < partes.size(); ++i) resto += FDelimitador + partes[i];
    partes.resize(campos);
    return partes;
}

void TSAT::GerarTX2Sat(int, TNFCe& rCFe, db::TDataSet& q_Parametros, vcl::TRxDBRichEdit*) {
    TF_SAT& f = Formulario();
    rCFe.NFCe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& arquivo = *rCFe.NFCe;
    try {
        arquivo.Add("Formato=tx2");
        arquivo.Add("IdIntegracao=" + FIdCupom);
        arquivo.Add("INCLUIR");
        f.Q_TagsSAT->Close();
        f.Q_TagsSAT->ParamByName("P_ID_CUPOM").SetAsFloat(rCFe.id_NFCe);
        f.Q_TagsSAT->Open();
        f.GerarTags(arquivo, *f.Q_TagsSAT);

        f.Q_TagsSatItem->Close();
        f.Q_TagsSatItem->ParamByName("P_ID_CUPOM").SetAsString(FIdCupom);
        f.Q_TagsSatItem->Open();
        for (f.Q_TagsSatItem->First(); !f.Q_TagsSatItem->Eof(); f.Q_TagsSatItem->Next()) {
            arquivo.Add("INCLUIRITEM");
            f.GerarTags(arquivo, *f.Q_TagsSatItem);
            arquivo.Add("SALVARITEM");
        }

        f.Q_TagsRecebCupom->Close();
        f.Q_TagsRecebCupom->ParamByName("P_ID_CUPOM").SetAsString(FIdCupom);
        f.Q_TagsRecebCupom->Open();
        for (f.Q_TagsRecebCupom->First(); !f.Q_TagsRecebCupom->Eof(); f.Q_TagsRecebCupom->Next()) {
            arquivo.Add("INCLUIRPARTE=PAGAMENTO");
            f.GerarTags(arquivo, *f.Q_TagsRecebCupom);
            arquivo.Add("SALVARPARTE=PAGAMENTO");
        }

        const std::string impressora = Texto(q_Parametros, "NFCE_IMPRESSORA");
        if (Texto(q_Parametros, "FORMA_IMPRESSAO") == "E" && !impressora.empty()) arquivo.Add("Impressora=" + impressora);
        arquivo.Add("SALVAR");
        f.Q_TagsSAT->Close();
    } catch (const std::exception& e) {
        f.Q_TagsSAT->Close();
        throw rtl::Exception(e.what());
    }
}

void TSAT::AtualizarTX2(double idCupom, const std::string& texto) {
    try {
        Executar(Formulario().ConexaoPDV(),
                 {"BEGIN", "  UPDATE KORVA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM;", "END;"},
                 [&](db::TQuery& q) {
                     q.ParamByName("TXT2").SetAsString(texto);
                     q.ParamByName("ID_CUPOM").SetAsFloat(idCupom);
                 });
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao atualizar o TX2!") + kCR + e.what());
    }
}

U_KORVA::TRetornoManager TSAT::enviarCFESat(int vExisteCST900, TNFCe& rCFe, db::TDataSet& q_Parametros,
                                            vcl::TRxDBRichEdit* mmFita) {
    U_KORVA::TRetornoManager resultado;
    try {
        GerarTX2Sat(vExisteCST900, rCFe, q_Parametros, mmFita);
        TF_SAT& f = Formulario();
        ConfigurarCookie(*f.IdHTTP1);
        const std::string texto = rCFe.NFCe->Text();
        rtl::TStringList form;
        form.Add(U_KORVA::CodificaURL(texto));
        const std::string resposta = f.IdHTTP1->Post(Endereco("/ManagerAPIWeb/nfce/envia"), form);
        AtualizarTX2(rCFe.id_NFCe, texto);
        VerificarExcecao(resposta);
        if (resposta.empty())
            throw rtl::Exception("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT");
        std::string resto;
        const std::vector<std::string> campos = LerCampos(resposta, 3, resto);
        FProtocolo = campos[0];
        FChave = campos[1];
        FStat = campos[2];
        FDescricao = resto;
        if (FStat != "06000") throw rtl::Exception("Problema ao Enviar CFe ao SAT: " + resposta);
        resultado = ConsultarCFeSAT();
        std::string impresso;
        ImprimirCFE(FChave, impresso);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.") + kCR +
                             e.what());
    }
    return resultado;
}

U_KORVA::TRetornoManager TSAT::ConsultarCFeSAT() {
    TF_SAT& f = Formulario();
    ConfigurarCookie(*f.IdHTTP1);
    const std::string resposta =
        f.IdHTTP1->Get(Endereco("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=" + FIdCupom));
    if (resposta.empty())
        throw rtl::Exception("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT");
    if (rtl::Pos(rtl::UpperCase("Nenhum registro foi encontrado"), rtl::UpperCase(resposta)) > 0)
        throw TRegistroNaoEncontrado("O Cupom Consultado não foi encontrado no SAT.");
    VerificarExcecao(resposta);
    std::string resto;
    const std::vector<std::string> campos = LerCampos(resposta, 10, resto);
    FChave = campos[0];
    FStat = campos[2];
    const std::string& data = campos[4];  // year, month, day
    FDataEmissao = data.size() >= 8 ? data.substr(6, 2) + "/" + data.substr(4, 2) + "/" + data.substr(0, 4) : data;
    FHoraEmissao = campos[5];
    FNumeroCupomConsulta = campos[6];
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = campos[9];

    U_KORVA::TRetornoManager r;
    r.numero_documento = FNumeroCupomConsulta;
    r.chaveAcesso = FChave;
    if (FStat == "06000") {
        r.situacao = "A";
        r.codigoRetorno = "100";
        r.descricaoRetorno = "Autorizado o uso da CFe pelo SAT.";
    } else if (FStat == "07000") {
        r.situacao = "C";
        r.codigoRetorno = "101";
        r.descricaoRetorno = "Cancelamento Homologado pelo SAT.";
    }
    AtualizarCupom(r);
    return r;
}

void TSAT::AtualizarCupom(const U_KORVA::TRetornoManager& r) {
    if (r.situacao.empty()) return;
    // The SAT gives the time as six digits; the stored authorisation moment wins.
    std::string hora = FHoraEmissao;
    if (hora.size() == 6 && hora.find(':') == std::string::npos)
        hora = hora.substr(0, 2) + ":" + hora.substr(2, 2) + ":" + hora.substr(4, 2);
    try {
        Executar(Formulario().ConexaoPDV(),
                 {"BEGIN",
                  "  UPDATE KORVA_PDV.CUPOM",
                  "     SET SITUACAO = :SITUACAO,",
                  "         CHAVE_ACESSO = :CHAVE_ACESSO,",
                  "         NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO,",
                  "         SERIE_NFE = :SERIE_NFE,",
                  "         DATA_AUTORIZACAO = DECODE(:SITUACAO, 'A',",
                  "             NVL(DATA_AUTORIZACAO, TO_DATE(:DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS')), DATA_AUTORIZACAO)",
                  "   WHERE ID_CUPOM = :ID_CUPOM",
                  "     AND NVL(SITUACAO, ' ') <> :SITUACAO;",
                  "END;"},
                 [&](db::TQuery& q) {
                     q.ParamByName("SITUACAO").SetAsString(r.situacao);
                     q.ParamByName("CHAVE_ACESSO").SetAsString(FChave);
                     q.ParamByName("NUMERO_DOCUMENTO").SetAsString(FNumeroCupomConsulta);
                     q.ParamByName("SERIE_NFE").SetAsString(FSerie);
                     q.ParamByName("DATA_EMISSAO").SetAsString(FDataEmissao + " " + hora);
                     q.ParamByName("ID_CUPOM").SetAsString(FIdCupom);
                 });
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Falha ao atualizar o cupom! ") + e.what());
    }
}

U_KORVA::TRetornoManager TSAT::CancelarCFESAT(const std::string& Chave_Acesso, const std::string&) {
    TF_SAT& f = Formulario();
    ConfigurarCookie(*f.IdHTTP1);
    rtl::TStringList form;
    form.Add(U_KORVA::CodificaURL("chavenota=" + Chave_Acesso));
    const std::string resposta = f.IdHTTP1->Post(Endereco("/ManagerAPIWeb/nfce/cancela"), form);
    VerificarExcecao(resposta);
    std::string resto;
    const std::vector<std::string> campos = LerCampos(resposta, 2, resto);
    FProtocolo = campos[0];
    FStat = campos[1];
    FDescricao = resto;
    U_KORVA::TRetornoManager r;
    if (FStat == "07000") {
        r.situacao = "C";
        r.descricaoRetorno = FDescricao;
    } else {
        r.descricaoRetorno = std::string(kCR) + " Problema ao Cancelar CFe pelo SAT. " + kCR + FStat + ": " + FDescricao;
    }
    return r;
}

void TSAT::ImprimirCFE(const std::string& chaveAcesso, std::string& result) {
    try {
        // The key names the request and the local PDF: nothing but the
        // key's own digits may reach either.
        if (!edoc::ChaveDeAcesso(chaveAcesso))
            throw rtl::Exception("Problema ao Imprimir CFe pelo SAT: chave de acesso inválida \"" + chaveAcesso + "\"");
        TF_SAT& f = Formulario();
        ConfigurarCookie(*f.IdHTTP1);
        if (FFormaImpressao != "E") {
            const std::string endereco = rtl::Trim(f.IdHTTP1->Get(
                Endereco("/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chaveAcesso + "&Url=1" + "&ModoImpressao=PDF")));
            const std::string arquivo = rtl::PrivateTempDir() + chaveAcesso + ".pdf";
            U_KORVA::BaixaArquivoURL(endereco, arquivo);
            U_KORVA::ImprimeArquivo(arquivo);
            return;
        }
        std::string caminho = "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chaveAcesso + "&Url=0" + "&ModoImpressao=impressora";
        if (!FNomeImpressora.empty()) caminho += "&Impressora=" + U_KORVA::CodificaURL(FNomeImpressora);
        caminho += "&quantidade=1";
        result = f.IdHTTP1->Get(Endereco(caminho));
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}
