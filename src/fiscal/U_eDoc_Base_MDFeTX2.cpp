// The MDF-e's TX2 text both manager screens send: the header from the
// manifest and its company's technical responsible, then the fourteen kinds
// of repeated groups in their fixed order, each from its own query, with the
// per-town document groups inside each unloading town and each freight
// payment's components and instalments after it.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace {

// A number as the tax layout writes it: a point as the decimal mark.
#define VALOR(expr, mascara) "REPLACE(TO_CHAR(" expr ", '" mascara "'), ',', '.')"
// A document count, left out when 0.
#define QUANTIDADE(coluna, campo) \
    "CASE WHEN NVL(V." coluna ", 0) <> 0 THEN REPLACE(TO_CHAR(V." coluna "), ',', '.') END " campo ","
// The owner fields of a vehicle, only when someone else owns it.
#define DONO(n, cpf, cnpj, rntrc, nome, ie, uf, tp)                                                                   \
    "CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO" n "_PROPRIETARIO_TIPO = 'F'"          \
    " THEN V.VEICULO" n "_PROPRIETARIO_CPF_CNPJ END " cpf ","                                                         \
    " CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO" n "_PROPRIETARIO_TIPO = 'J'"          \
    " THEN V.VEICULO" n "_PROPRIETARIO_CPF_CNPJ END " cnpj ","                                                        \
    " CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN LPAD(V.VEICULO" n "_PROPRIETARIO_RNTRC, 8, '0') END " rntrc ","  \
    " CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO" n "_PROPRIETARIO_NOME END " nome ","  \
    " CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO" n "_PROPRIETARIO_IE END " ie ","      \
    " CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO" n "_PROPRIETARIO_UF END " uf ","      \
    " CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN '2' END " tp ","
// Both postal codes of the full load are there.
#define CEPS_DA_LOTACAO "KORVA.SO_NUMERO(V.CEP_INICIAL) IS NOT NULL AND KORVA.SO_NUMERO(V.CEP_FINAL) IS NOT NULL"
// One trailer of the manifest, when its code is there.
#define REBOQUE(n)                                                                                                    \
    "SELECT V.VEICULO" n "_CODIGO cInt_rodo_16, " SQL_PLACA_DO_LEIAUTE("V.VEICULO" n "_PLACA") " placa_rodo_17,"   \
    " V.VEICULO" n "_TARA tara_rodo_18,"                                                                              \
    " V.VEICULO" n "_CAPACIDADE_KG capKG_rodo_19, V.VEICULO" n "_CAPACIDADE_M3 capM3_rodo_20,"                        \
    DONO(n, "CPF_rodo_37", "CNPJ_rodo_38", "RNTRC_rodo_22", "xNome_rodo_39", "IE_rodo_40", "UF_rodo_41", "tpProp_42") \
    " V.VEICULO" n "_TIPO_CARROCERIA tpCar_rodo_43, V.VEICULO" n "_UF UF_rodo_44, " n " ORDEM"                       \
    "  FROM KORVA_FIS.V_MDFE V WHERE V.ID_MDFE = :ID_MDFE AND V.VEICULO" n "_CODIGO IS NOT NULL"
// The manifest's documents of one kind unloaded in the town of :CODIGO_MUNICIPIO_IBGE.
#define DOCUMENTOS_DO_MUNICIPIO(tipo)                                                                     \
    " WHERE D.ID_MDFE = :ID_MDFE AND D.MODELO_TIPO = " tipo                                               \
    "   AND D.MUNICIPIO_DESCARREGAMENTO_ID IN (SELECT M.ID_CIDADE FROM KORVA_FIN.CIDADE M"                \
    "                                          WHERE M.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE)" \
    " ORDER BY D.ID_MDFE_DOCUMENTO"

}  // namespace

void TF_eDoc_Base::CriaConsultasMDFeTX2() {
    // The layout takes the phone only as 7 to 12 digits.
    const std::string fone =
        " " + U_eDoc_Comum::SqlFoneDoLeiaute("KORVA.SO_NUMERO(V.EMITENTE_FONE)", 7, 12) + " fone_39,";
    const std::string idCsrt =
        " CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN " + U_eDoc_Comum::SqlIdCsrt(3) + " END idCSRT_183,";
    Q_TagsMDFe = ConsultaDaTela(
        "Q_TagsMDFe",
        {"SELECT '3.00' versao_2, 'MDFe' || V.CHAVE_ACESSO id_3,",
         " LPAD(V.EMITENTE_UF_CODIGO_IBGE, 2, '0') cUF_5, V.TIPO_AMBIENTE tpAmb_6, V.TIPO_EMITENTE tpEmit_7,",
         " CASE V.TIPO_TRANSPORTADOR WHEN 'ETC' THEN '1' WHEN 'TAC' THEN '2' WHEN 'CTC' THEN '3' END tpTransp_20,",
         " LPAD(V.MODELO_CODIGO_DOCUMENTO, 2, '0') mod_8, V.SERIE serie_9, V.NUMERO_MDFE nMDF_10,",
         " LPAD(V.ID_MDFE, 8, '0') cMDF_11, V.CHAVE_ACESSO_DIGITO cDV_12, V.MODALIDADE_TRANSPORTE modal_13,",
         " REPLACE(TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') || SESSIONTIMEZONE dhEmi_14,",
         " V.FORMA_EMISSAO tpEmis_15, V.PROCESSO_EMISSAO procEmi_16, V.PROCESSO_EMISSAO_VERSAO verProc_17,",
         " V.UF_CARREGAMENTO_INICIAL UFIni_18, V.UF_DESCARREGAMENTO_FINAL UFFim_19,",
         " V.EMITENTE_CNPJ CNPJ_26, V.EMITENTE_IE IE_27,",
         " " SQL_ATE_60("V.EMITENTE_RAZAO_SOCIAL") " xNome_28, " SQL_ATE_60("V.EMITENTE_NOME_FANTASIA") " xFant_29,",
         " " SQL_ATE_60("V.EMITENTE_LOGRADOURO") " xLgr_31, " SQL_NUMERO_OU_SN("V.EMITENTE_NUMERO") " nro_32,",
         " V.EMITENTE_COMPLEMENTO xCpl_33,",
         " " SQL_ATE_60("V.EMITENTE_BAIRRO") " xBairro_34, LPAD(V.EMITENTE_MUNICIPIO_CODIGO, 7, '0') cMun_35,",
         " " SQL_ATE_60("V.EMITENTE_MUNICIPIO") " xMun_36,",
         " KORVA.SO_NUMERO(V.EMITENTE_CEP) CEP_37, V.EMITENTE_UF UF_38,",
         fone.c_str(),
         " V.EMITENTE_EMAIL email_40,",
         " V.PROCESSO_EMISSAO_VERSAO versaoModal_42,",
         QUANTIDADE("TOTAL_QUANTIDADE_CTE", "qCTe_69") QUANTIDADE("TOTAL_QUANTIDADE_CT", "qCT_70")
             QUANTIDADE("TOTAL_QUANTIDADE_NFE", "qNFe_71") QUANTIDADE("TOTAL_QUANTIDADE_NF", "qNF_72"),
         " " VALOR("V.TOTAL_VALOR_MERCADORIA_TRANSP", "fm999999990.00") " vCarga_73,",
         " V.TOTAL_UNIDADE_MEDIDA_CARGA cUnid_74,",
         // The weight goes 0.0001 kg up, so notes without weight (a total of 0) give
         // "0.0001"; only a null total leaves the line out.
         " REPLACE(TRIM(TO_CHAR(V.TOTAL_PESO_BRUTO_CARGA + 0.0001, '999999990.0000')), ',', '.') qCarga_75,",
         " V.INFORMACAO_FISCO infAdFisco_79, V.INFORMACAO_COMPLEMENTAR infCpl_80,",
         " LPAD(V.TIPO_CARGA, 2, '0') tpCarga_200, V.PRODUTO_PREDOMINANTE xProd_201, V.CEAN cEAN_202,",
         " KORVA.SO_NUMERO(C.CODIGO_NCM) NCM_203,",
         // The full load's places go together: its group needs both.
         " CASE WHEN " CEPS_DA_LOTACAO " THEN KORVA.SO_NUMERO(V.CEP_INICIAL) END CEP_204,",
         " CASE WHEN " CEPS_DA_LOTACAO " THEN KORVA.SO_NUMERO(V.CEP_FINAL) END CEP_207,",
         " P.CNPJ_RESP_TECNICO CNPJ_179, P.NOME_RESP_TECNICO XCONTATO_180, P.EMAIL_RESP_TECNICO EMAIL_181,",
         " P.FONE_RESP_TECNICO FONE_182,",
         idCsrt.c_str(),
         " CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :hashCSRT END hashCSRT_184,",
         " V.ID_MDFE",
         "  FROM KORVA_FIS.V_MDFE V",
         "  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = V.ID_CLASSIFICACAO_FISCAL",
         "  JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA",
         " WHERE V.ID_MDFE = :ID_MDFE"});
    Q_TagsMDFeMunicipioCarregamento = ConsultaDaTela(
        "Q_TagsMDFeMunicipioCarregamento",
        {"SELECT LPAD(C.CODIGO_MUNICIPIO_IBGE, 7, '0') cMunCarrega_21, SUBSTR(MAX(C.DESCRICAO), 1, 60) xMunCarrega_22,",
         "       0 CHAVE",
         "  FROM KORVA_FIS.MDFE_LOCAL_CARREGAMENTO L, KORVA_FIN.CIDADE C",
         " WHERE L.ID_MDFE = :ID_MDFE AND C.ID_CIDADE = L.MUNICIPIO_CARREGAMENTO_ID",
         " GROUP BY C.CODIGO_MUNICIPIO_IBGE ORDER BY C.CODIGO_MUNICIPIO_IBGE"});
    Q_TagsMDFePercurso = ConsultaDaTela(
        "Q_TagsMDFePercurso", {"SELECT P.UF UFPer_24, P.ID_MDFE_UF_PERCURSO FROM KORVA_FIS.MDFE_UF_PERCURSO P",
                               " WHERE P.ID_MDFE = :ID_MDFE ORDER BY P.ID_MDFE_UF_PERCURSO"});
    Q_TagsMunicipioDescarga = ConsultaDaTela(
        "Q_TagsMunicipioDescarga",
        {"SELECT C.CODIGO_MUNICIPIO_IBGE cMunDescarga_46, " SQL_ATE_60("MAX(C.DESCRICAO)") " xMunDescarga_47, 0 CHAVE",
         "  FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIN.CIDADE C",
         " WHERE D.ID_MDFE = :ID_MDFE AND C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID",
         " GROUP BY C.CODIGO_MUNICIPIO_IBGE ORDER BY C.CODIGO_MUNICIPIO_IBGE"});
    Q_TagsMDFeCTe = ConsultaDaTela(
        "Q_TagsMDFeCTe", {"SELECT NVL(T.CHAVE_ACESSO, D.CHAVE_ACESSO) chCTe_49, D.ID_MDFE_DOCUMENTO",
                          "  FROM KORVA_FIS.MDFE_DOCUMENTO D LEFT JOIN KORVA_FIS.CTE T ON T.ID_CTE = D.ID_CTE",
                          DOCUMENTOS_DO_MUNICIPIO("1")});
    Q_TagsMDFeCT = ConsultaDaTela(
        "Q_TagsMDFeCT", {"SELECT D.NUMERO nCT_52, D.SERIE serie_53, TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_55,",
                         "       " VALOR("D.VALOR_TOTAL_CARGA", "FM999999990.00") " vCarga_56, D.ID_MDFE_DOCUMENTO",
                         "  FROM KORVA_FIS.MDFE_DOCUMENTO D", DOCUMENTOS_DO_MUNICIPIO("2")});
    Q_TagsMDFeNFe = ConsultaDaTela(
        "Q_TagsMDFeNFe",
        {"SELECT NVL(N.CHAVE_ACESSO, D.CHAVE_ACESSO) chNFe_58,",
         "       CASE WHEN N.FORMA_EMISSAO = 5 THEN KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA(N.ID_NOTA_FISCAL) END SegCodBarra_59,",
         "       D.ID_MDFE_DOCUMENTO",
         "  FROM KORVA_FIS.MDFE_DOCUMENTO D LEFT JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL",
         DOCUMENTOS_DO_MUNICIPIO("3")});
    Q_TagsMDFeNF = ConsultaDaTela(
        "Q_TagsMDFeNF",
        {"SELECT D.EMITENTE_CNPJ CNPJ_61, (SELECT MAX(C.UF) FROM KORVA_FIN.CIDADE C",
         "                                  WHERE C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID) UF_62,",
         "       D.NUMERO nNF_63, D.SERIE serie_64, TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_65,",
         "       " VALOR("D.VALOR_TOTAL_CARGA", "FM999999990.00") " vNF_66, D.EMITENTE_PIN_SUFRAMA PIN_67,",
         "       D.ID_MDFE_DOCUMENTO",
         "  FROM KORVA_FIS.MDFE_DOCUMENTO D", DOCUMENTOS_DO_MUNICIPIO("4")});
    Q_TagsMDFeLacre = ConsultaDaTela(
        "Q_TagsMDFeLacre", {"SELECT L.NUMERO_LACRE nLacre_77, L.ID_MDFE_LACRE FROM KORVA_FIS.MDFE_LACRE L",
                            " WHERE L.ID_MDFE = :ID_MDFE ORDER BY L.ID_MDFE_LACRE"});
    Q_TagsMDFeModalRodoviario = ConsultaDaTela(
        "Q_TagsMDFeModalRodoviario",
        {"SELECT LPAD(V.RNTRC, 8, '0') RNTRC_rodo_2, V.VEICULO1_CODIGO cInt_rodo_5,",
         " " SQL_PLACA_DO_LEIAUTE("V.VEICULO1_PLACA") " placa_rodo_6,",
         " V.VEICULO1_TARA tara_rodo_7, V.VEICULO1_CAPACIDADE_KG capKG_rodo_8, V.VEICULO1_CAPACIDADE_M3 capM3_rodo_9,",
         DONO("1", "CPF_rodo_28", "CNPJ_rodo_29", "RNTRC_rodo_11", "xNome_rodo_30", "IE_rodo_31", "UF_rodo_32", "tpProp_33"),
         " V.VEICULO1_TIPO_RODADO tpRod_rodo_34, V.VEICULO1_TIPO_CARROCERIA tpCar_rodo_35, V.VEICULO1_UF UF_rodo_36,",
         " CASE WHEN :NT_2021_001 = 1 THEN (SELECT LPAD(MAX(P.COMBINACAO_VEICULAR), 2, '0')",
         "                                    FROM KORVA_FIS.MDFE_VALE_PEDAGIO P WHERE P.ID_MDFE = V.ID_MDFE)",
         " END CATEGCOMBVEIC_RODO_213,",
         " V.ID_MDFE",
         "  FROM KORVA_FIS.V_MDFE V WHERE V.ID_MDFE = :ID_MDFE"});
    Q_TagsMDFeCondutor = ConsultaDaTela(
        "Q_TagsMDFeCondutor",
        {"SELECT M.NOME xNome_rodo_13, KORVA.SO_NUMERO(M.CPF) CPF_rodo_14, M.ID_MDFE_MOTORISTA",
         "  FROM KORVA_FIS.MDFE_MOTORISTA M WHERE M.ID_MDFE = :ID_MDFE ORDER BY M.ID_MDFE_MOTORISTA"});
    Q_TagsMDFeReboque = ConsultaDaTela(
        "Q_TagsMDFeReboque", {REBOQUE("2"), " UNION ALL ", REBOQUE("3"), " UNION ALL ", REBOQUE("4"), " ORDER BY 15"});
    Q_TagsMDFeValePedagio = ConsultaDaTela(
        "Q_TagsMDFeValePedagio",
        {"SELECT P.CNPJ_FORNECEDOR CNPJForn_rodo_25, P.CNPJ_PAGADOR CNPJPg_rodo_26, P.NUMERO_COMPRA nCompra_rodo_27,",
         "       " VALOR("P.VALOR", "fm999999990.00") " vValePed_rodo_71,",
         // Only the road modal's own types (01 TAG, 04 plate reading): with
         // another one a database's voucher list may still hold, the voucher
         // goes without its (optional) type rather than be refused.
         "       CASE WHEN :NT_2021_001 = 1 AND P.TIPO IN ('01', '04')",
         "            THEN P.TIPO END tpValePed_rodo_212, P.ID_MDFE_VALE_PEDAGIO",
         "  FROM KORVA_FIS.MDFE_VALE_PEDAGIO P WHERE P.ID_MDFE = :ID_MDFE ORDER BY P.ID_MDFE_VALE_PEDAGIO"});
    Q_TagsMDFeInfPag = ConsultaDaTela(
        "Q_TagsMDFeInfPag",
        {"SELECT SUBSTR(TRIM(E.NOME), 1, 60) xnome_185,",  // the registry's name runs longer than the layout's 60
         "       CASE WHEN E.TIPO_ENTIDADE = 'F' THEN KORVA.SO_NUMERO(E.CPF_CNPJ) END CPF_186,",
         "       CASE WHEN E.TIPO_ENTIDADE = 'J' THEN KORVA.SO_NUMERO(E.CPF_CNPJ) END CNPJ_187,",
         "       CASE WHEN E.TIPO_ENTIDADE = 'E' THEN E.CPF_CNPJ END idEstrangeiro_188,",
         "       " VALOR("NVL(P.VALOR_CONTRATO, 0)", "FM99999999990.00") " vContrato_189,",
         "       CASE WHEN :NT_2021_001 = 1 AND P.TRANSPORTE_ALTO_DESEMPENHO = 1 THEN '1' END indAltoDesemp_214,",
         "       P.TIPO_PAGAMENTO indPag_190,",
         "       CASE WHEN :NT_2021_001 = 1 THEN P.CHAVE_PIX END PIX_215,",
         "       CASE WHEN NOT (:NT_2021_001 = 1 AND P.CHAVE_PIX IS NOT NULL) THEN LPAD(P.CODIGO_BANCO, 3, '0') END",
         "         codBanco_191,",
         "       CASE WHEN NOT (:NT_2021_001 = 1 AND P.CHAVE_PIX IS NOT NULL) THEN P.AGENCIA || P.DIGITO_AGENCIA END",
         "         codAgencia_192,",
         "       CASE WHEN NOT (:NT_2021_001 = 1 AND P.CHAVE_PIX IS NOT NULL) THEN KORVA.SO_NUMERO(P.CNPJ_EPEF) END",
         "         CNPJIPEF_193,",
         "       CASE WHEN :NT_2021_002 = 1 AND P.TIPO_PAGAMENTO = 1",
         "            THEN " VALOR("NVL(P.VALOR_ADIANTAMENTO, 0)", "FM99999999990.00") " END vAdiant_216,",
         "       CASE WHEN :NT_2022_001 = 1 AND P.PERMITE_ANTECIPAR_ADIANTAMENTO > 0",
         "            THEN P.PERMITE_ANTECIPAR_ADIANTAMENTO END indAntecipaAdiant_217,",
         "       CASE WHEN :NT_2022_001 = 1 THEN NVL(P.ANTECIPACAO_PARCELA, 0) END tpAntecip_218,",
         "       P.ID_MDFE_PAGAMENTO_FRETE",
         "  FROM KORVA_FIS.MDFE_PAGAMENTO_FRETE P LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_RESPONSAVEL_PAGAMENTO",
         " WHERE P.ID_MDFE = :ID_MDFE ORDER BY P.ID_MDFE_PAGAMENTO_FRETE"});
    Q_TagsMDFeComp = ConsultaDaTela(
        "Q_TagsMDFeComp",
        {"SELECT LPAD(C.TIPO_COMPONENTE, 2, '0') tpComp_194,",
         "       " VALOR("C.VALOR_COMPONENTE", "FM99999999990.00") " vComp_195,",
         // The free-text type's own description, kept by its component; the
         // others (whose description the dialog clears) by their type's name.
         "       SUBSTR(NVL(TRIM(C.DESCRICAO), T.DESCRICAO), 1, 60) xComp_196,",
         "       C.ID_MDFE_COMPONENTES_PAG_FRETE",
         "  FROM KORVA_FIS.MDFE_COMPONENTES_PAG_FRETE C",
         "  JOIN KORVA_FIS.V_TIPO_COMPONENTE_FRETE T ON T.CODIGO = C.TIPO_COMPONENTE",
         " WHERE C.ID_MDFE_PAGAMENTO_FRETE = :ID_MDFE_PAGAMENTO_FRETE ORDER BY C.ID_MDFE_COMPONENTES_PAG_FRETE"});
    Q_TagsMDFeInfPrazo = ConsultaDaTela(
        "Q_TagsMDFeInfPrazo",
        {"SELECT LPAD(ROW_NUMBER() OVER (ORDER BY Z.DATA_VENCIMENTO, Z.ID_MDFE_PAGAMENTO_PRAZO), 3, '0') nParcela_197,",
         "       TO_CHAR(Z.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_198,",
         "       " VALOR("Z.VALOR_CONTRATO", "FM99999999990.00") " vParcela_199, Z.ID_MDFE_PAGAMENTO_PRAZO",
         "  FROM KORVA_FIS.MDFE_PAGAMENTO_PRAZO Z",
         "  JOIN KORVA_FIS.MDFE_PAGAMENTO_FRETE P ON P.ID_MDFE_PAGAMENTO_FRETE = Z.ID_MDFE_PAGAMENTO_FRETE",
         " WHERE P.ID_MDFE_PAGAMENTO_FRETE = :ID_MDFE_PAGAMENTO_FRETE AND NVL(P.TIPO_PAGAMENTO, 0) = 1",
         " ORDER BY Z.DATA_VENCIMENTO, Z.ID_MDFE_PAGAMENTO_PRAZO"});
}

double TF_eDoc_Base::gerarNumeroLoteMDFe() { return U_KORVA::RetornaSequencia("korva_fis.sq_mdfe_numero_lote"); }

void TF_eDoc_Base::GruposMDFe(TMDFe& mdfe, db::TQuery& q, const char* grupo,
                              const std::function<void(db::TQuery&)>& depois) {
    GruposMDFe(mdfe, q, grupo, "ID_MDFE", mdfe.id_mdfe, depois);
}

void TF_eDoc_Base::GruposMDFe(TMDFe& mdfe, db::TQuery& q, const char* grupo, const char* parametro, double valor,
                              const std::function<void(db::TQuery&)>& depois) {
    const std::string abre = std::string("incluir") + grupo, fecha = std::string("salvar") + grupo;
    const U_eDoc_Comum::TGrupoTX2 g{abre.c_str(), fecha.c_str()};
    GruposPorLinha(*mdfe.MDFe, q, parametro, valor, [&](db::TQuery&) { return g; }, depois);
}

void TF_eDoc_Base::MunicipioMDFe(TMDFe& mdfe, db::TQuery& q, const char* grupo, int municipio) {
    q.Close();
    q.ParamByName("ID_MDFE").SetAsFloat(mdfe.id_mdfe);
    GruposMDFe(mdfe, q, grupo, "CODIGO_MUNICIPIO_IBGE", municipio);
}

void TF_eDoc_Base::montarTX2MDFe(TMDFe& mdfe, double lote) {
    mdfe.MDFe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& l = *mdfe.MDFe;
    // The hash covers the manifest's own key, as stored before the text is built.
    auto manifesto = NovaConsulta({"SELECT CODIGO_EMPRESA, CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID_MDFE"});
    manifesto->ParamByName("ID_MDFE").SetAsFloat(mdfe.id_mdfe);
    manifesto->Open();
    const double empresa = manifesto->IsEmpty() ? 0 : manifesto->Fields(0).AsFloat();
    const std::string chave = manifesto->IsEmpty() ? std::string() : manifesto->Fields(1).AsString();
    if (!Q_Parametros->Active()) U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, empresa);

    db::TQuery& h = *Q_TagsMDFe;
    h.Close();
    h.ParamByName("ID_MDFE").SetAsFloat(mdfe.id_mdfe);
    h.ParamByName("hashCSRT").SetAsString(hashCSRT(empresa, chave));
    h.Open();
    rtl::TFinally fecha([&h] { h.Close(); });
    mdfe.chave_acesso = h.IsEmpty() ? std::string() : rtl::Copy(h.FieldByName("id_3").AsString(), 5, 44);
    if (rtl::Trim(mdfe.chave_acesso).empty())
        throw rtl::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");

    l.Add("incluirenviMDFe");
    l.Add("idLote=" + rtl::FloatToStr(lote));
    l.Add("versao=3.00");
    U_eDoc_Comum::adicionarCamposTX2(l, h);
    l.Add("salvarenviMDFe");

    const int nt2021001 = notaTecnica2021001Vigente(mdfe.id_mdfe) ? 1 : 0;
    montarInfMunCarregaMDFe(mdfe);
    montarInfPercursoMDFe(mdfe);
    montarInfMunDescargaMDFe(mdfe);
    montarLacresMDFe(mdfe);
    montarRodoMDFe(mdfe, nt2021001);
    EscreveGrupoCIOTMDFe(mdfe);
    montarCondutorMDFe(mdfe);
    montarVeicReboqueMDFe(mdfe);
    montarDispMDFe(mdfe, nt2021001);
    EscreveGrupoContratanteMDFe(mdfe);
    EscreveGruposSeguroMDFe(mdfe);
    montarInfPagMDFe(mdfe, nt2021001);
    h.Close();
    gravarTX2MDFe(mdfe);
}

void TF_eDoc_Base::montarInfMunCarregaMDFe(TMDFe& mdfe) { GruposMDFe(mdfe, *Q_TagsMDFeMunicipioCarregamento, "infMunCarrega"); }

void TF_eDoc_Base::montarInfPercursoMDFe(TMDFe& mdfe) { GruposMDFe(mdfe, *Q_TagsMDFePercurso, "infPercurso"); }

void TF_eDoc_Base::montarInfMunDescargaMDFe(TMDFe& mdfe) {
    // The town's own fields, then its documents of the four kinds, then the town closes.
    rtl::TStringList& l = *mdfe.MDFe;
    db::TQuery& q = *Q_TagsMunicipioDescarga;
    q.Close();
    q.ParamByName("ID_MDFE").SetAsFloat(mdfe.id_mdfe);
    q.Open();
    rtl::TFinally fecha([&q] { q.Close(); });
    for (q.First(); !q.Eof(); q.Next()) {
        l.Add("incluirinfMunDescarga");
        U_eDoc_Comum::adicionarCamposTX2(l, q);
        const int municipio = int(rtl::StrToIntDef(rtl::Trim(q.FieldByName("cMunDescarga_46").AsString()), 0));
        montarInfCTeMDFe(mdfe, municipio);
        montarInfCTMDFe(mdfe, municipio);
        montarInfNFeMDFe(mdfe, municipio);
        montarInfNFMDFe(mdfe, municipio);
        l.Add("salvarinfMunDescarga");
    }
}

void TF_eDoc_Base::montarInfCTeMDFe(TMDFe& mdfe, int municipio) { MunicipioMDFe(mdfe, *Q_TagsMDFeCTe, "infCTe", municipio); }

void TF_eDoc_Base::montarInfCTMDFe(TMDFe& mdfe, int municipio) { MunicipioMDFe(mdfe, *Q_TagsMDFeCT, "infCT", municipio); }

void TF_eDoc_Base::montarInfNFeMDFe(TMDFe& mdfe, int municipio) { MunicipioMDFe(mdfe, *Q_TagsMDFeNFe, "infNFe", municipio); }

void TF_eDoc_Base::montarInfNFMDFe(TMDFe& mdfe, int municipio) { MunicipioMDFe(mdfe, *Q_TagsMDFeNF, "infNF", municipio); }

void TF_eDoc_Base::montarLacresMDFe(TMDFe& mdfe) { GruposMDFe(mdfe, *Q_TagsMDFeLacre, "lacres"); }

void TF_eDoc_Base::montarRodoMDFe(TMDFe& mdfe, int nt2021001) {
    Q_TagsMDFeModalRodoviario->Close();
    Q_TagsMDFeModalRodoviario->ParamByName("NT_2021_001").SetAsInteger(nt2021001);
    GruposMDFe(mdfe, *Q_TagsMDFeModalRodoviario, "Rodo");
}

void TF_eDoc_Base::montarCondutorMDFe(TMDFe& mdfe) { GruposMDFe(mdfe, *Q_TagsMDFeCondutor, "condutor"); }

void TF_eDoc_Base::montarVeicReboqueMDFe(TMDFe& mdfe) { GruposMDFe(mdfe, *Q_TagsMDFeReboque, "veicReboque"); }

void TF_eDoc_Base::montarDispMDFe(TMDFe& mdfe, int nt2021001) {
    Q_TagsMDFeValePedagio->Close();
    Q_TagsMDFeValePedagio->ParamByName("NT_2021_001").SetAsInteger(nt2021001);
    GruposMDFe(mdfe, *Q_TagsMDFeValePedagio, "disp");
}

void TF_eDoc_Base::montarInfPagMDFe(TMDFe& mdfe, int nt2021001) {
    db::TQuery& q = *Q_TagsMDFeInfPag;
    q.Close();
    q.ParamByName("NT_2021_001").SetAsInteger(nt2021001);
    q.ParamByName("NT_2021_002").SetAsInteger(notaTecnicaVigente("2021.002", 1.02, mdfe.id_mdfe) ? 1 : 0);
    q.ParamByName("NT_2022_001").SetAsInteger(notaTecnicaVigente("2022.001", 1, mdfe.id_mdfe) ? 1 : 0);
    // A load can be paid in several payments: each payment's components and
    // instalments follow its own group, which they belong to in the XML.
    GruposMDFe(mdfe, q, "infPag", [&](db::TQuery& pagamento) {
        const double id = pagamento.FieldByName("ID_MDFE_PAGAMENTO_FRETE").AsFloat();
        montarCompMDFe(mdfe, id);
        montarInfPrazoMDFe(mdfe, id);
    });
}

void TF_eDoc_Base::montarCompMDFe(TMDFe& mdfe, double pagamento) {
    GruposMDFe(mdfe, *Q_TagsMDFeComp, "Comp", "ID_MDFE_PAGAMENTO_FRETE", pagamento);
}

void TF_eDoc_Base::montarInfPrazoMDFe(TMDFe& mdfe, double pagamento) {
    GruposMDFe(mdfe, *Q_TagsMDFeInfPrazo, "infPrazo", "ID_MDFE_PAGAMENTO_FRETE", pagamento);
}

void TF_eDoc_Base::gravarTX2MDFe(const TMDFe& mdfe) {
    // The stored text is a record for the plant: a failing store never stops the send.
    try {
        auto q = NovaConsulta({"BEGIN", "  UPDATE KORVA_FIS.MDFE SET ARQUIVO_TX2 = :TX2 WHERE ID_MDFE = :ID_MDFE;",
                               "  COMMIT;", "END;"});
        q->ParamByName("TX2").SetAsMemo(mdfe.MDFe ? mdfe.MDFe->Text() : std::string());
        q->ParamByName("ID_MDFE").SetAsFloat(mdfe.id_mdfe);
        q->ExecSQL();
    } catch (const std::exception&) {
    }
}
