// The old import screen's form, its memory tables and queries, and the
// load of the document: header, supplier, transport, titles and the
// documents a CT-e transports; the DANFE and the divergence report.
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Consulta.h"
#include "inbound/PlanoFreteTransportadora.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/Divergencia.h"
#include "net/Http.h"
#include "net/IdHTTP.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/cte_v104/procCTe_v104.h"
#include "xmlbinding/nfe_v200/procNFe_v200.h"
#include "xmldom/XMLComponent.h"

// Builds in code a screen that takes in a received NF-e or CT-e, and loads the document into it.
// The constructor creates tables, queries, controls and report in dependency order and ties the
// events after them. ExecutaWS binds the XML and picks up the issuer's CNPJ; it has to run before
// FormShow, which reads header, supplier, transport and titles through that binding. The loading
// steps hand their results on through members of the form, so their order inside FormShow is part
// of how they work.
TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos = nullptr;

using vcl::Make;
using xmlimport_detail::Campos;
using xmlimport_detail::Consulta;
using xmlimport_detail::DataXML;

using xmlimport_detail::Coluna;
using xmlimport_detail::Fonte;

// The order of the Cria calls matters: the grids attach to data sources made with the tables and
// queries, CriaGradeItens puts its grid on a tab sheet made by CriaComponentes, and LigaEventos
// looks up fields, buttons and columns made before it. A call moved ahead of what it needs would
// use a pointer not yet assigned. Origem may be null, which the methods below test for before they
// use it.
TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(rtl::TComponent* AOwner,
                                                                   IOrigemImportacaoXML* Origem)
    : TF_DetailGrid5(AOwner), origem_(Origem) {
    SetName("F_Nota_Entrada_DE_PARA_Produtos");
    // The global follows the latest instance: a second screen would take the first one's place in
    // it. ClearOnFree is registered on the same variable, and FormDestroy sets it to null as well.
    F_Nota_Entrada_DE_PARA_Produtos = this;
    ClearOnFree(F_Nota_Entrada_DE_PARA_Produtos);
    SetCaption("Importação de XML");
    BorderStyle = vcl::bsSizeable;
    BorderIcons = {vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize};
    SetWindowState(vcl::wsMaximized);
    XMLDocument1 = Make<xmldom::TXMLDocumentComponent>(this, "XMLDocument1");
    CriaTabelas();
    CriaConsultas();
    CriaComponentes();
    CriaGradeItens();
    CriaRelatorio();
    LigaEventos();
    OnCreate = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos::FormCreate);
    OnShow = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos::FormShow);
    OnDestroy = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos::FormDestroy);
}

TF_Nota_Entrada_DE_PARA_Produtos::~TF_Nota_Entrada_DE_PARA_Produtos() = default;

// Gives 0 when there is no origin, so a query filtered by CODIGO_EMPRESA then runs for company 0
// instead of failing here. The origin is asked at each call and the code is not kept.
double TF_Nota_Entrada_DE_PARA_Produtos::Empresa() const { return origem_ ? origem_->codEmpresa() : 0; }

// The tables exist in memory and take their structure from these lists. The name given here is
// what the grids, the event bindings and the loading code look up at run time, so a renamed field
// has to be renamed in those places too; the compiler will not notice a mismatch.
void TF_Nota_Entrada_DE_PARA_Produtos::CriaTabelas() {
    using db::ftDate;
    using db::ftFloat;
    using db::ftInteger;
    using db::ftString;
    const char* moeda = "###,###,###,##0.00";
    RxMemoryData = Make<db::TRxMemoryData>(this, "RxMemoryData");
    RxMemoryDataAux = Make<db::TRxMemoryData>(this, "RxMemoryDataAux");
    // Both item tables share one field list, so a field added here reaches the two of them. The
    // pairs ending in De and Para hold the document's value and the value chosen for the entry:
    // the items grid shows the De fields read only and opens the Para fields for editing.
    for (db::TRxMemoryData* t : {RxMemoryData, RxMemoryDataAux})
        Campos(*t, {{"ProdutoDe", ftString, 20},
                    {"ProdutoPara", ftString, 20},
                    {"ProdutoDescricao", ftString, 40},
                    {"ProdutoQtde", ftFloat, 0, "#,###,##0.00"},
                    {"ProdutoUnitario", ftFloat, 0, moeda},
                    {"ProdutoValor", ftFloat, 0, moeda},
                    {"CfopDe", ftString, 20},
                    {"CfopPara", ftString, 20},
                    {"IcmsDe", ftString, 20},
                    {"IcmsPara", ftString, 20},
                    {"IpiDe", ftString, 20},
                    {"IpiPara", ftString, 20},
                    {"CofinsDe", ftString, 20},
                    {"CofinsPara", ftString, 20},
                    {"AliquotaIPI", ftFloat},
                    {"AliquotaIcms", ftFloat},
                    {"ReducaoIcms", ftFloat},
                    {"AliquotaPis", ftFloat},
                    {"AliquotaCofins", ftFloat},
                    {"BaseCalculoIcms", ftFloat},
                    {"BaseCalculoIcmsST", ftFloat},
                    {"AliquotaIcmsST", ftFloat},
                    {"ValorIcmsST", ftFloat},
                    {"BaseCalculoIPI", ftFloat},
                    {"ValorIPI", ftFloat},
                    {"BaseCalculoPIS", ftFloat},
                    {"BaseCalculoCofins", ftFloat},
                    {"ValorPIS", ftFloat},
                    {"ValorCofins", ftFloat},
                    {"DescontoItem", ftFloat},
                    {"ValorFrete", ftFloat},
                    {"DespesasAcessorias", ftFloat},
                    {"ValorIcms", ftFloat},
                    {"UnidadeMedida", ftString, 20},
                    {"DescricaoProdutoPara", ftString, 40},
                    {"UnidadeMaterial", ftString, 20},
                    {"FatorConversao", ftFloat},
                    {"QuantidadeConvertida", ftFloat, 0, "#,0.000"},
                    {"CodigoAlmoxarifado", ftFloat},
                    {"AplicacaoDireta", ftInteger}});
    RxMTitulos = Make<db::TRxMemoryData>(this, "RxMTitulos");
    Campos(*RxMTitulos, {{"Fornecedor", ftFloat},
                         {"RazaoSocial", ftString, 100},
                         {"NumeroDuplicata", ftString, 7},
                         {"Valor", ftFloat, 0, moeda},
                         {"Sequencial", ftInteger},
                         {"DataVencimento", ftDate},
                         {"Aprovado", ftInteger}});
    RxMemoryDocRelacionados = Make<db::TRxMemoryData>(this, "RxMemoryDocRelacionados");
    // DataEmissao and Valor are text here, unlike in the titles table, because the values are
    // copied from the CT-e as written. Nota is a number, so the document number read from the XML
    // must be numeric. The 44 characters of chaveacesso hold exactly one access key; a row made
    // from an infNF leaves it empty.
    Campos(*RxMemoryDocRelacionados, {{"Nota", ftFloat},
                                      {"DataEmissao", ftString, 100},
                                      {"especie", ftString, 7},
                                      {"serie", ftString, 19},
                                      {"chaveacesso", ftString, 44},
                                      {"Mod", ftString, 20},
                                      {"Valor", ftString, 20}});
    DataSource = Fonte(this, "DataSource", RxMemoryData);
    Ds_Titulos = Fonte(this, "Ds_Titulos", RxMTitulos);
    DS_DocRelacionados = Fonte(this, "DS_DocRelacionados", RxMemoryDocRelacionados);
    // Tied before CreateDataSet and before FormShow reopens the table, so the rate formats are in
    // place whichever opening comes first.
    RxMemoryData->AfterOpen = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataAfterOpen);
    for (db::TRxMemoryData* t : {RxMemoryData, RxMemoryDataAux, RxMTitulos, RxMemoryDocRelacionados})
        t->CreateDataSet();
}

// Gives the statements their text; other methods set the parameters and open or run them. In the
// note insert, columns and values pair by position: the seven zeros after 'N' fill BASE_ICMS
// through ALIQUOTA_IPI, so a new column needs its value at the same place in the second list. Some
// values are fixed by the text: CONFERIDA starts as 'N', SITUACAO as 'A', ORIGEM as 'M' and
// IMPORTADA as 1.
void TF_Nota_Entrada_DE_PARA_Produtos::CriaConsultas() {
    // The quoted aliases become the field names, accents included: code that reads the result must
    // ask for Código and Descrição, not for the table's column names. The remaining three columns
    // keep their own names.
    q_CategoriaEntrada = Consulta(this, "q_CategoriaEntrada",
                                  {"SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\",",
                                   "       RELACIONAR_DOCUMENTOS, DEVOLUCAO, NOTA_COMPLEMENTO",
                                   "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                                   " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"});
    // Closed at every show; the posting gives it its statement.
    Q_Almoxarifado = Consulta(this, "Q_Almoxarifado", {});
    // Read once per show for the current company. The two codes have the same names as the last
    // two parameters of the note insert.
    Q_ParametrosMateriais = Consulta(this, "Q_ParametrosMateriais",
                                     {"SELECT P.CODIGO_TIPO_LIGACAO, P.CODIGO_GRUPO_TENSAO",
                                      "  FROM KORVA_MAT.PARAMETRO_MATERIAIS P",
                                      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    // The posting's statements.
    Q_InsereNotaEntrada = Consulta(
        this, "Q_InsereNotaEntrada",
        {"BEGIN",
         "  INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE,",
         "         CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, DATA_ENTRADA, DESPESAS_ACESSORIAS,",
         "         VALOR_TOTAL, DESCONTOS, TOTAL_PRODUTOS, SENHA, CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS,",
         "         ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, VALOR_IPI, ISENTOS_IPI, OUTRAS_IPI, FRETE,",
         "         SITUACAO, VALOR_TRANSFERIDO, SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO, TIPO_FRETE, PESO_BRUTO,",
         "         PESO_LIQUIDO, ESPECIE_VOLUMES, DATA_LIVRO, SUBSTITUICAO_ICMS, ORIGEM, UF, COMPLEMENTO,",
         "         VALOR_SERVICO, IMPRESSAO_BASE_ICMS, PLACA_VEICULO, CODIGO_INDICE, NECESSITA_AJUSTE_MANUAL,",
         "         CHAVE_ACESSO_NFE, UF_PLACA, ACERTO_PESSOA_JURIDICA, VALOR_IMPOSTO_IMPORTACAO,",
         "         ID_MODELO_DOCUMENTO_EFD, SEQUENCIAL_CONDICAO_PAGAMENTO, IMPORTADA, CODIGO_TIPO_LIGACAO,",
         "         CODIGO_GRUPO_TENSAO)",
         "  VALUES (:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :NOTA_ENTRADA,",
         "         :SERIE, :ESPECIE, :DATA_EMISSAO, :DATA_ENTRADA, :DESPESAS_ACESSORIAS, :VALOR_TOTAL, :DESCONTOS,",
         "         :TOTAL_PRODUTOS, :SENHA, 'N', 0, 0, 0, 0, 0, 0, 0, :VALOR_IPI, 0, 0, :FRETE, 'A', 0,",
         "         :SEQUENCIAL_CATEGORIA_ENTRADA, :USUARIO, :TIPO_FRETE, :PESO_BRUTO, :PESO_LIQUIDO,",
         "         :ESPECIE_VOLUMES, :DATA_LIVRO, :SUBSTITUICAO_ICMS, 'M', :UF, 0, :VALOR_SERVICO, 0,",
         "         :PLACA_VEICULO, 1, 0, :CHAVE_ACESSO_NFE, :UF_PLACA, 0, 0, :ID_MODELO_DOCUMENTO_EFD, NULL, 1,",
         "         :CODIGO_TIPO_LIGACAO, :CODIGO_GRUPO_TENSAO);",
         "END;"});
    // Turns a document model code into ID_MODELO_DOCUMENTO_EFD, the key under which the note
    // insert records the model.
    Q_ModeloDocumento = Consulta(this, "Q_ModeloDocumento",
                                 {"SELECT ID_MODELO_DOCUMENTO_EFD, CODIGO FROM KORVA_FIS.MODELO_DOCUMENTO_EFD",
                                  " WHERE CODIGO = :CODIGO"});
    // The supplier is matched by CGC and not by code, so a material linked under another supplier
    // record with the same CGC is found too. When there are several links, the ascending order
    // puts the one with the lowest sequence first.
    q_buscaMaterialFornecedor = Consulta(
        this, "q_buscaMaterialFornecedor",
        {"SELECT MF.CODIGO_MATERIAL, M.NOME DESCRICAO, MF.CODIGO_MATERIAL_FORNECEDOR, MF.SEQUENCIAL_MATERIAL_FORNECEDOR",
         "  FROM KORVA_MAT.MATERIAL_FORNECEDOR MF, KORVA_MAT.MATERIAL M",
         " WHERE MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
         "   AND MF.CODIGO_MATERIAL = :CODIGO_MATERIAL",
         "   AND MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR F WHERE F.CGC = :CGC)",
         " ORDER BY MF.SEQUENCIAL_MATERIAL_FORNECEDOR"});
    // Changes a single link, found by the sequence that q_buscaMaterialFornecedor returns. The
    // supplier's code passes through KORVA.SO_NUMERO here and in the insert that follows; the two
    // must stay alike, or one code could be stored in two forms.
    Q_AlteraMatFornec = Consulta(this, "Q_AlteraMatFornec",
                                 {"UPDATE KORVA_MAT.MATERIAL_FORNECEDOR",
                                  "   SET CODIGO_MATERIAL_FORNECEDOR = KORVA.SO_NUMERO(:CODIGO_MATERIAL_FORNECEDOR)",
                                  " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :SEQUENCIAL_MATERIAL_FORNECEDOR"});
    // CODIGO_MATERIAL is used twice, for the link itself and in the subselect that copies the unit
    // from the material's record; a material not found there leaves the unit null. The link's key
    // is drawn from the database sequence inside the statement, so there is no parameter for it.
    Q_InsereMatFornec = Consulta(
        this, "Q_InsereMatFornec",
        {"INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,",
         "       DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR)",
         "VALUES (KORVA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :DESCRICAO,",
         "        (SELECT M.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL),",
         "        KORVA.SO_NUMERO(:CODIGO_MATERIAL_FORNECEDOR))"});
    // Insert and update form a pair keyed by material and unit. The update changes no row when the
    // pair is not there yet, so the caller has to choose between them. The insert writes
    // UNIDADE_DEFAULT as 0, and the update leaves that column as it is.
    Q_InsereConversao = Consulta(this, "Q_InsereConversao",
                                 {"INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,",
                                  "       FATOR_CONVERSAO, UNIDADE_DEFAULT)",
                                  "VALUES (:codigo_material, :unidade_medida_conversao, :fator_conversao, 0)"});
    Q_AtualizaConversao = Consulta(this, "Q_AtualizaConversao",
                                   {"UPDATE KORVA_MAT.CONVERSAO_UNIDADE SET FATOR_CONVERSAO = :fator_conversao",
                                    " WHERE CODIGO_MATERIAL = :codigo_material",
                                    "   AND UNIDADE_MEDIDA_CONVERSAO = :unidade_medida_conversao"});
    // Given their statements by the posting.
    Q_InsereItemNota = Consulta(this, "Q_InsereItemNota", {});
    Q_RateioCusto = Consulta(this, "Q_RateioCusto", {});
    Q_InsereRateioCusto = Consulta(
        this, "Q_InsereRateioCusto",
        {"INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL,",
         "       CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)",
         "VALUES (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :SEQUENCIAL_NOTA_ENTRADA,",
         "        :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :VALOR)"});
    Q_GeraTributacaoItem = Consulta(
        this, "Q_GeraTributacaoItem",
        {"BEGIN", "  KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:SEQUENCIAL_NOTA_ENTRADA);", "END;"});
    // Links the order to the note, then decides whether the order is updated at once. MAX returns
    // one row even from an empty table, so the SELECT INTO does not fail for lack of data; it
    // gives null, and the update runs. With a start date of 1 March, an entry of 28 February
    // updates the order, while one of 1 March does not. The insert comes first, so the link is
    // already stored when AtualizaOrdemCompra runs.
    Q_InsereOrdemCompra = Consulta(
        this, "Q_InsereOrdemCompra",
        {"DECLARE",
         "  v_inicio DATE;",
         "BEGIN",
         "  INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)",
         "  VALUES (:sequencial_nota_entrada, :ano_ordem_compra, :numero_ordem_compra);",
         "  SELECT MAX(INICIO_BAIXA_OC_FECHAMENTO) INTO v_inicio FROM KORVA.CONFIG_KORVA;",
         "  IF v_inicio IS NULL OR :p_data_entrada < v_inicio THEN",
         "    KORVA_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(:sequencial_nota_entrada);",
         "  END IF;",
         "END;"});
    // Looks for the charging place in two sources and ranks them: the row of the connected
    // database user has ORDEM 0 and comes before the company's general setting with ORDEM 1. A
    // reader that takes the first row therefore gets the user's own choice where there is one.
    // With neither source filled the result is empty, which the reader has to allow for.
    Q_ParametroCobranca = Consulta(
        this, "Q_ParametroCobranca",
        {"SELECT CODIGO_EMPRESA_LOCAL, ORDEM FROM (",
         "  SELECT P.CODIGO_EMPRESA_LOCAL, 0 ORDEM FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA P",
         "   WHERE P.USUARIO = TRIM(USER) AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA",
         "  UNION ALL",
         "  SELECT F.CODIGO_EMPRESA_LOCAL_TIT_PAGAR, 1 ORDEM FROM KORVA_FIN.PARAMETROS F",
         "   WHERE F.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND F.CODIGO_EMPRESA_LOCAL_TIT_PAGAR IS NOT NULL)",
         " ORDER BY ORDEM"});
    // DATA_VENCIMENTO is bound to two columns, so the original and the current due date start out
    // equal. Fines, interest, discounts and the amount paid start at zero. Columns and values pair
    // by position here as well, and SEQUENCIAL_NOTA_ENTRADA ties the title to the note it came
    // from.
    Q_TituloPagar = Consulta(
        this, "Q_TituloPagar",
        {"BEGIN",
         "  INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO,",
         "         DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO,",
         "         VALOR_PAGO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE,",
         "         NUMERO_TITULO_BANCO, DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA, SEQUENCIAL_NOTA_ENTRADA,",
         "         CODIGO_EMPRESA_LOCAL)",
         "  VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO, :DATA_VENCIMENTO,",
         "         :VALOR, :NUMERO_TITULO, 0, 0, 0, 0, :SEQUENCIAL_ESPECIE_TITULO, 'M', 0, 0, :CODIGO_EMPRESA,",
         "         :CODIGO_INDICE, '.', 0, 0, 0, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA_LOCAL);",
         "END;"});
    // Both the key and the company must match, so an NF-e that is stored under another company
    // counts as not found. CarregaDocumentosRelacionados uses this to complete the rows for which
    // the CT-e gives just a key.
    Q_BuscaNfe = Consulta(this, "Q_BuscaNfe",
                          {"SELECT ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO,",
                           "       DATA_EMISSAO",
                           "  FROM KORVA_NFE.NOTA_FISCAL",
                           " WHERE CHAVE_ACESSO = :chave_acesso",
                           "   AND CODIGO_EMPRESA = :codigo_empresa"});
    // Their statements are given when the related documents are written.
    Q_BuscaNFP = Consulta(this, "Q_BuscaNFP", {});
    Q_insereDocReferenciado = Consulta(this, "Q_insereDocReferenciado", {});
    Q_VerificaTransportadora =
        Consulta(this, "Q_VerificaTransportadora", {inbound_frete::kVerificaTransportadora});
    // The items of the orders of key list 0 (year "/" number).
    qryItensCompra = Consulta(
        this, "qryItensCompra",
        {"SELECT IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA ORDEM_COMPRA, IC.CODIGO_MATERIAL,",
         "       M.NOME DESCRICAO_MATERIAL, IC.QUANTIDADE, IC.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO,",
         "       IC.VALOR_TOTAL",
         "  FROM KORVA_MAT.ITEM_COMPRA IC, KORVA_MAT.V_MATERIAL M",
         " WHERE M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL",
         "   AND IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA IN",
         "       (SELECT C.CARACTER FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 0)",
         " ORDER BY IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.CODIGO_MATERIAL"});
    // The rows behind this source depend on the order texts stored in CLAUSULA_IN under key 0 when
    // the query opens. The comparison is on the joined text, so order 15 of year 2024 has to be
    // listed as 2024/15. A later change to that list shows in the grid after the query is
    // reopened.
    DS_ItensCompra = Fonte(this, "DS_ItensCompra", qryItensCompra);
    Q_Divergencia = Consulta(this, "Q_Divergencia", xmlimport_detail::SqlDivergencia);
    ds_Divergencia = Fonte(this, "ds_Divergencia", Q_Divergencia);
}

// Panel_Dados and pgcItens stack from the top, grpDocReferenciados takes the bottom, and
// gbTitulos, aligned alClient, gets whatever is left. FormShow relies on this: by changing the
// height of pgcItens and hiding or showing the bottom group, it resizes the titles without
// touching them.
void TF_Nota_Entrada_DE_PARA_Produtos::CriaComponentes() {
    using namespace vcl;
    // The inherited B_Novo button does not start a new record on this screen; it prints the
    // divergence report, and LigaEventos gives the inherited Novo1 item the same handler.
    B_Novo->SetCaption("&Imprimir Divergencias");
    B_Novo->Width = 150;  // the whole caption
    
    Panel_Dados = Make<TPanel>(this, this, "Panel_Dados").Align(alTop).Height(150).Caption("");
    Make<TLabel>(this, Panel_Dados, "lbNotaEntrada").Caption("Nota Entrada").Pos(8, 8);
    L_Documento = Make<TLabel>(this, Panel_Dados, "L_Documento").Caption("").Pos(100, 8).FontStyle({fsBold});
    Make<TLabel>(this, Panel_Dados, "lbRemetente").Caption("Remetente").Pos(8, 28);
    L_Remetente = Make<TLabel>(this, Panel_Dados, "L_Remetente").Caption("").Pos(100, 28).FontStyle({fsBold});
    Make<TLabel>(this, Panel_Dados, "lbValor").Caption("Valor").Pos(8, 48);
    L_Valor = Make<TLabel>(this, Panel_Dados, "L_Valor").Caption("").Pos(100, 48).FontStyle({fsBold});
    Make<TLabel>(this, Panel_Dados, "lbDataEmissao").Caption("Data Emissão").Pos(8, 72);
    edt_DataEmi = Make<TcxDateEdit>(this, Panel_Dados, "edt_DataEmi").Bounds(100, 68, 100, 21).TabOrder(0);
    Make<TLabel>(this, Panel_Dados, "lbDataEntrada").Caption("Data Entrada").Pos(212, 72);
    edt_Data = Make<TcxDateEdit>(this, Panel_Dados, "edt_Data").Bounds(290, 68, 100, 21).TabOrder(1);
    Make<TLabel>(this, Panel_Dados, "lbCategoriaEntrada").Caption("Categoria de Entrada").Pos(8, 98);
    edt_CategoriaEntrada =
        Make<TNumEdit>(this, Panel_Dados, "edt_CategoriaEntrada").Bounds(130, 94, 70, 21).TabOrder(2);
    // The category is a key compared with SEQUENCIAL_CATEGORIA_ENTRADA, so the field takes no
    // decimals.
    edt_CategoriaEntrada->SetDecimals(0);
    edt_CategoriaEntrada->SetAlignment(taRightJustify);
    b_Pesquisa = Make<TSpeedButton>(this, Panel_Dados, "b_Pesquisa").Caption("...").Bounds(202, 94, 22, 21);
    lblCategoria = Make<TLabel>(this, Panel_Dados, "lblCategoria").Caption("").Pos(230, 98);
    btnPreview = Make<TBitBtn>(this, Panel_Dados, "btnPreview").Caption("&DANFE").Bounds(400, 64, 80, 28);
    Label2 = Make<TLabel>(this, Panel_Dados, "Label2").Caption("Ordem Compra").Pos(520, 8);
    Memo_OrdemCompra = Make<TMemo>(this, Panel_Dados, "Memo_OrdemCompra").Bounds(520, 24, 160, 110);
    B_OrdemCompra = Make<TSpeedButton>(this, Panel_Dados, "B_OrdemCompra").Caption("...").Bounds(684, 24, 22, 21);
    B_LimpaOC = Make<TSpeedButton>(this, Panel_Dados, "B_LimpaOC").Caption("Limpar").Bounds(684, 50, 50, 21);

    pgcItens = Make<TPageControl>(this, this, "pgcItens").Align(alTop).Height(347);
    tsItensNota = Make<TTabSheet>(this, pgcItens, "tsItensNota").Caption("Itens Nota").Get();
    tsItensCompra = Make<TTabSheet>(this, pgcItens, "tsItensCompra").Caption("Itens Compra").Get();
    grdItensCompra = Make<TcxGrid>(this, tsItensCompra, "grdItensCompra").Align(alClient);
    grdItensCompraDBTableView1 = Make<TcxGridDBTableView>(this, grdItensCompra, "grdItensCompraDBTableView1");
    grdItensCompraLevel1 = Make<TcxGridLevel>(this, grdItensCompra, "grdItensCompraLevel1");
    grdItensCompraLevel1->SetGridView(grdItensCompraDBTableView1);
    grdItensCompraDBTableView1->DataController.SetDataSource(DS_ItensCompra);
    // The order's items are there to be compared with the document's items, and nothing is written
    // back to the order through this grid.
    grdItensCompraDBTableView1->OptionsData.Editing = false;
    grdItensCompraDBTableView1->OptionsView.GroupByBox = false;
    // Widths for the caption and an order's usual texts, as the screen's other grids have.
    struct ColunaCompra {
        const char* Campo;
        const char* Titulo;
        int Largura;
    };
    // The first entry names its type and the others can then be bare braces; without a typed entry
    // the list would have no type to deduce. The field name is also appended to the view's name to
    // give each column a component name of its own, so a field may appear here just once.
    for (auto [campo, titulo, largura] : {ColunaCompra{"ORDEM_COMPRA", "Ordem Compra", 100},
                                          {"CODIGO_MATERIAL", "Código Material", 110},
                                          {"DESCRICAO_MATERIAL", "Descrição", 300},
                                          {"QUANTIDADE", "Qtde Compra", 100},
                                          {"CODIGO_UNIDADE_MEDIDA", "Unidade", 70},
                                          {"VALOR_UNITARIO", "Valor Unitário", 110},
                                          {"VALOR_TOTAL", "Valor Total", 110}})
        Coluna<TcxGridDBColumn>(this, grdItensCompraDBTableView1, std::string("grdItensCompraDBTableView1") + campo,
                                campo, titulo)
            ->Width = largura;

    gbTitulos = Make<TGroupBox>(this, this, "gbTitulos").Caption("Títulos a Pagar").Align(alClient);
    // Holds the buttons that add and remove titles. FormShow shows the panel for a CT-e and hides
    // it for an NF-e.
    pTituloPagar = Make<TPanel>(this, gbTitulos, "pTituloPagar").Align(alRight).Width(30).Caption("");
    sbInserirTitulo = Make<TSpeedButton>(this, pTituloPagar, "sbInserirTitulo").Caption("+").Bounds(3, 4, 24, 24);
    sbExcluirTitulo = Make<TSpeedButton>(this, pTituloPagar, "sbExcluirTitulo").Caption("-").Bounds(3, 30, 24, 24);
    Modifica1->SetVisible(false);
    cxGrid2 = Make<TcxGrid>(this, gbTitulos, "cxGrid2").Align(alClient);
    cxGrid2->PopupMenu = PopupMenu2;
    cxGrid2DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid2, "cxGrid2DBTableView1");
    cxGrid2Level1 = Make<TcxGridLevel>(this, cxGrid2, "cxGrid2Level1");
    cxGrid2Level1->SetGridView(cxGrid2DBTableView1);
    {
        TcxGridDBTableView* v = cxGrid2DBTableView1;
        v->DataController.SetDataSource(Ds_Titulos);
        v->OptionsView.GroupByBox = false;
        // The final true opens the column for editing, as can be seen in CriaGradeItens, which
        // passes its own editable test in the same place. Supplier, due date and value have it;
        // the company name and the approval mark do not. An edited supplier code fires the change
        // handler that LigaEventos ties to the Fornecedor field.
        cxGrid2DBTableView1Fornedeor =
            Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1Fornedeor", "Fornecedor", "Fornecedor", true);
        cxGrid2DBTableView1Fornedeor->SetPropertiesClass<TcxButtonEditProperties>();
        cxGrid2DBTableView1Fornedeor->Width = 90;
        Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1RazaoSocial", "RazaoSocial", "Razão Social")->Width = 280;
        auto* vencimento = Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1DataVencimento", "DataVencimento",
                                                   "Data Vencimento", true);
        vencimento->SetPropertiesClass<TcxDateEditProperties>();
        vencimento->Width = 110;
        Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1Valor", "Valor", "Valor", true)->Width = 110;
        Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1Aprovado", "Aprovado", "Aprovado");
    }

    grpDocReferenciados = Make<TGroupBox>(this, this, "grpDocReferenciados")
                              .Caption("Documentos Referenciados").Align(alBottom).Height(140);
    cxGrid3 = Make<TcxGrid>(this, grpDocReferenciados, "cxGrid3").Align(alClient);
    cxGridDBTableView1 = Make<TcxGridDBTableView>(this, cxGrid3, "cxGridDBTableView1");
    cxGrid3Level1 = Make<TcxGridLevel>(this, cxGrid3, "cxGrid3Level1");
    cxGrid3Level1->SetGridView(cxGridDBTableView1);
    cxGridDBTableView1->DataController.SetDataSource(DS_DocRelacionados);
    // These rows are loaded from the CT-e by CarregaDocumentosRelacionados. Editing, inserting and
    // deleting are all turned off, so the list keeps to what the document says.
    cxGridDBTableView1->OptionsData.Editing = false;
    cxGridDBTableView1->OptionsData.Inserting = false;
    cxGridDBTableView1->OptionsData.Deleting = false;
    cxGridDBTableView1->OptionsView.GroupByBox = false;
    // The first pair fixes the type for the entries after it. The access key gets 330 pixels
    // against 90 for the others, since it runs to 44 characters. The table's Valor field is filled
    // on loading but has no column here.
    for (auto [campo, titulo] : {std::pair{"Nota", "Nota"}, {"DataEmissao", "Data Emissão"}, {"especie", "Espécie"},
                                 {"serie", "Série"}, {"chaveacesso", "Chave Acesso"}, {"Mod", "Modelo"}})
        Coluna<TcxGridDBColumn>(this, cxGridDBTableView1, std::string("cxGridDBTableView1") + campo, campo, titulo)
            ->Width = std::string(campo) == "chaveacesso" ? 330 : 90;
}

// The grid is built from one table of columns, so adding a column means adding a line to it and,
// for a lookup column, a handler in LigaEventos. Inserting and deleting are off because the rows
// stand for the document's items: the user completes them but does not add or remove any.
void TF_Nota_Entrada_DE_PARA_Produtos::CriaGradeItens() {
    using namespace vcl;
    cxGrid1 = Make<TcxGrid>(this, tsItensNota, "cxGrid1").Align(alClient);
    cxGrid1DBBandedTableView1 = Make<TcxGridDBBandedTableView>(this, cxGrid1, "cxGrid1DBBandedTableView1");
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBBandedTableView1);
    TcxGridDBBandedTableView* v = cxGrid1DBBandedTableView1;
    v->DataController.SetDataSource(DataSource);
    v->OptionsView.GroupByBox = false;
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsBehavior.GoToNextCellOnEnter = true;
    v->OptionsBehavior.FocusCellOnTab = true;
    // The order of this list gives the bands their numbers, which the Banda values in the column
    // table refer to: Itens is 0, Material 1, and so on to PIS/COFINS at 5. A band inserted in the
    // middle shifts the numbers after it.
    for (const char* b : {"Itens", "Material", "CFOP", "ICMS", "IPI", "PIS/COFINS"}) v->Bands.Add()->Caption = b;
    enum Tipo { Leitura, Edita, Botao };
    struct Col {
        const char* Nome;  // after the view's name
        const char* Campo;
        const char* Titulo;
        int Banda;
        Tipo Editor;
        const char* Amostra;  // the longest value the column shows
    };
    namespace x = xmlimport_detail;
    // The line order is the display order within a band. Leitura makes a column read only, Edita
    // opens it for typing, and Botao opens it and adds a lookup button. A null Amostra marks a
    // description, which gets a fixed width instead of a measured one.
    const Col colunas[] = {
        {"1ProdutoDe", "ProdutoDe", "Código", 0, Leitura, "99999999999999"},
        {"1ProdutoDescricao", "ProdutoDescricao", "Descrição", 0, Leitura, nullptr},
        {"1ProdutoQtde", "ProdutoQtde", "Qtde", 0, Leitura, "99.999,99"},
        {"1UnidadeMedida", "UnidadeMedida", "Und", 0, Edita, "UN"},
        {"1ProdutoUnitario", "ProdutoUnitario", "Unitário", 0, Leitura, x::kAmostraValor},
        {"1ProdutoValor", "ProdutoValor", "Valor", 0, Leitura, x::kAmostraValor},
        {"1Column2", "ProdutoPara", "Código", 1, Botao, x::kAmostraCodigo},
        {"1DescricaoProdutoPara", "DescricaoProdutoPara", "Descrição", 1, Leitura, nullptr},
        {"1UnidadeMaterial", "UnidadeMaterial", "Und", 1, Botao, "UN"},
        {"1FatorConversao", "FatorConversao", "Fator", 1, Edita, "9999,9999"},
        {"1QuantidadeConvertida", "QuantidadeConvertida", "Quantidade", 1, Leitura, "99.999,999"},
        {"1CodigoAlmoxarifado", "CodigoAlmoxarifado", "Almox", 1, Botao, x::kAmostraCodigo},
        {"1AplicacaoDireta", "AplicacaoDireta", "Ap.D", 1, Leitura, "0"},
        {"1Column7", "CfopDe", "DE", 2, Leitura, "9999"},
        {"1Column8", "CfopPara", "PARA", 2, Botao, "9999"},
        {"1Column9", "IcmsDe", "DE", 3, Leitura, "999"},
        {"1Column10", "IcmsPara", "PARA", 3, Botao, "999"},
        {"1Column11", "IpiDe", "DE", 4, Leitura, "999"},
        {"1Column12", "IpiPara", "PARA", 4, Botao, "999"},
        {"1Column13", "CofinsDe", "DE", 5, Leitura, "99"},
        {"1Column14", "CofinsPara", "PARA", 5, Botao, "99"},
    };
    int posicao = 0;
    for (const Col& c : colunas) {
        auto* col = Coluna<TcxGridDBBandedColumn>(this, v, std::string("cxGrid1DBBandedTableView") + c.Nome, c.Campo,
                                                  c.Titulo, c.Editor != Leitura);
        col->Position.BandIndex = c.Banda;
        // The counter runs on across the bands and does not restart, since it serves to keep the
        // columns in table order. CfopDe and CfopPara, the first two in their band, get 13 and 14,
        // not 0 and 1.
        col->Position.ColIndex = posicao++;
        // LigaEventos casts the properties of these columns to the button type and dereferences
        // the result, so the class has to be set here for every column that is given a click
        // handler there.
        if (c.Editor == Botao) col->SetPropertiesClass<TcxButtonEditProperties>();
        // The descriptions wide enough to read; every other column its
        // caption and its longest value whole, beside a lookup's button.
        if (c.Amostra) col->Width = x::LarguraColuna(*col, c.Amostra);
        else col->Width = 200;
    }
}

// The shared helper builds the report over ds_Divergencia and returns its parts. The pieces used
// later are kept in members: the report for printing, the logo and user label for filling in just
// before the print.
void TF_Nota_Entrada_DE_PARA_Produtos::CriaRelatorio() {
    const auto relatorio = xmlimport_detail::CriaRelatorioDivergencia(this, ds_Divergencia);
    ppDBPDivergencia = relatorio.Pipeline;
    ppRDivergencia = relatorio.Relatorio;
    ppImage1 = relatorio.Logotipo;
    ppLabelUsuario = relatorio.Usuario;
    ppRDivergencia->BeforePrint = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos::ppRDivergenciaBeforePrint);
}

// Runs after the controls, columns and table fields exist, since it finds many of them by name.
// Button and menu item share a handler in two cases, B_Grava with Grava1 and B_Novo with Novo1, so
// a change in either handler affects both ways of reaching it.
void TF_Nota_Entrada_DE_PARA_Produtos::LigaEventos() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos;
    btnPreview->OnClick = rtl::Bind(this, &T::btnPreviewClick);
    B_Novo->OnClick = rtl::Bind(this, &T::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &T::B_GravaClick);
    Grava1->OnClick = rtl::Bind(this, &T::B_GravaClick);
    Novo1->OnClick = rtl::Bind(this, &T::B_NovoClick);
    db::TDataSet& d = *RxMemoryData;
    // These handlers sit on the fields and not on the grid, so they run for a value set by code as
    // well as for a typed one. OnValidate runs before a new value is accepted and can refuse it by
    // raising; OnChange runs after it is accepted. IpiPara has both, so its change handler sees a
    // value that has already passed validation.
    d.FieldByName("ProdutoPara").OnChange = rtl::Bind(this, &T::RxMemoryDataProdutoParaChange);
    d.FieldByName("FatorConversao").OnChange = rtl::Bind(this, &T::RxMemoryDataFatorConversaoChange);
    d.FieldByName("CfopPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataCfopParaValidate);
    d.FieldByName("IcmsPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataIcmsParaValidate);
    d.FieldByName("IpiPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataIpiParaValidate);
    d.FieldByName("IpiPara").OnChange = rtl::Bind(this, &T::RxMemoryDataIpiParaChange);
    d.FieldByName("CofinsPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataCofinsParaValidate);
    // Expects a column whose properties were set to TcxButtonEditProperties. The cast result is
    // dereferenced without a test, so a plain column must not be passed.
    auto botao = [](vcl::TcxGridColumn* c) -> vcl::TcxButtonEditProperties& {
        return *c->PropertiesAs<vcl::TcxButtonEditProperties>();
    };
    vcl::TcxGridDBBandedTableView* v = cxGrid1DBBandedTableView1;
    // The seven fields here are the seven columns marked Botao in CriaGradeItens, and the two
    // lists have to change together. Columns are found by field name, so renaming a column
    // component does no harm here, while renaming a field does.
    const std::pair<const char*, void (T::*)(rtl::TObject*, int)> botoes[] = {
        {"ProdutoPara", &T::cxGrid1DBBandedTableView1Column2PropertiesButtonClick},
        {"UnidadeMaterial", &T::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick},
        {"CodigoAlmoxarifado", &T::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick},
        {"CfopPara", &T::cxGrid1DBBandedTableView1Column8PropertiesButtonClick},
        {"IcmsPara", &T::cxGrid1DBBandedTableView1Column10PropertiesButtonClick},
        {"IpiPara", &T::cxGrid1DBBandedTableView1Column12PropertiesButtonClick},
        {"CofinsPara", &T::cxGrid1DBBandedTableView1Column14PropertiesButtonClick}};
    for (const auto& [campo, metodo] : botoes) botao(v->GetColumnByFieldName(campo)).OnButtonClick = rtl::Bind(this, metodo);
    // F3 is the button columns' click key for either document; an NF-e's
    // edit handler already runs that click, so its lookup opens once.
    v->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState Shift) {
        vcl::TcxGridColumn* coluna = cxGrid1DBBandedTableView1->FocusedColumn();
        if (EhCTe()) xmlimport_detail::F3NaColuna(Key, coluna);
        else cxGrid1DBBandedTableView1EditKeyDown(cxGrid1DBBandedTableView1, coluna, nullptr, Key, Shift);
    };

    edt_CategoriaEntrada->OnExit = rtl::Bind(this, &T::edt_CategoriaEntradaExit);
    edt_CategoriaEntrada->OnKeyDown = rtl::Bind(this, &T::edt_CategoriaEntradaKeyDown);
    b_Pesquisa->OnClick = rtl::Bind(this, &T::b_PesquisaClick);

    B_OrdemCompra->OnClick = rtl::Bind(this, &T::B_OrdemCompraClick);
    B_LimpaOC->OnClick = rtl::Bind(this, &T::B_LimpaOCClick);
    qryItensCompra->AfterOpen = rtl::Bind(this, &T::qryItensCompraAfterOpen);
    sbInserirTitulo->OnClick = rtl::Bind(this, &T::sbInserirTituloClick);
    sbExcluirTitulo->OnClick = rtl::Bind(this, &T::sbExcluirTituloClick);
    Adiciona1->OnClick = rtl::Bind(this, &T::Adiciona1Click);
    Exclui1->OnClick = rtl::Bind(this, &T::Exclui1Click);
    botao(cxGrid2DBTableView1Fornedeor).OnButtonClick =
        rtl::Bind(this, &T::cxGrid2DBTableView1FornedeorPropertiesButtonClick);
    cxGrid2DBTableView1->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
        xmlimport_detail::F3NaColuna(Key, cxGrid2DBTableView1->FocusedColumn());
    };
    // Only the title's supplier: a related document's number is no supplier
    // code and would rename the current title or stop the CT-e's load.
    RxMTitulos->FieldByName("Fornecedor").OnChange = rtl::Bind(this, &T::RxMTitulosfornecedorChange);
}

// ---- creation, show, destruction ---------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Starts out false and is set to true by FormShow after header, supplier, transport and titles
    // have been loaded.
    Confere = false;
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormDestroy(rtl::TObject*) { F_Nota_Entrada_DE_PARA_Produtos = nullptr; }

// Sets the display format of the four rate fields, with at least two digits before the decimal
// separator and two after, so 7.5 shows as 07.50. A field that is absent or not numeric gives a
// null pointer from the cast and is skipped without an error. The stored value is not changed.
void TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = ",00.00";
}

// Binds the loaded XML to the layout the origin announces and takes two identities from it: the
// issuer's CNPJ, which LeFornecedor uses to find the supplier, and the recipient's CNPJ or CPF,
// which goes back to the origin. The options are set before the component is activated so that
// they already apply while the text is parsed.
void TF_Nota_Entrada_DE_PARA_Produtos::ExecutaWS() {
    // A received document is read as it came: nothing read creates a node,
    // and a document that brings its own DTD is refused.
    XMLDocument1->Options |= xmldom::doReadWithoutCreate;
    XMLDocument1->ParseOptions |= xmldom::poProhibitDTD;
    XMLDocument1->SetActive(true);
    const xmldom::IXMLDocumentPtr& doc = XMLDocument1->Document();
    std::string dest;
    // One of the two bindings is filled per call, DocXMLCTe for a type other than 0 and DocXML
    // otherwise, also when there is no origin. FormShow makes the same test to set TipoDocumento;
    // if the two differed, the header would be read through a binding that was not filled.
    if (origem_ && origem_->RGPTIPO() != 0) {
        DocXMLCTe = procCTe_v104::GetcteProc(doc);
        auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
        dest = xmlimport_detail::CnpjOuCpf(inf->Get_Dest());
        CNPJEmitente = inf->Get_Emit()->Get_CNPJ();
    } else {
        DocXML = procNFe_v200::GetnfeProc(doc);
        auto inf = DocXML->Get_NFe()->Get_InfNFe();
        dest = xmlimport_detail::CnpjOuCpf(inf->Get_Dest());
        CNPJEmitente = inf->Get_Emit()->Get_CNPJ();
    }
    if (origem_) origem_->SetCNPJDestinatario(dest);
}

// Loads the document into the screen, in an order the steps depend on. The document type is
// settled first because it decides the layout and which binding is read. The supplier comes before
// the titles, which belong to it, and a missing supplier stops the show before transport, titles
// and related documents are loaded.
void TF_Nota_Entrada_DE_PARA_Produtos::FormShow(rtl::TObject* Sender) {
    // 1
    TF_DetailGrid5::FormShow(Sender);
    contadorTitulo_ = 1;
    edt_CategoriaEntrada->SetText("");
    // 2
    TipoDocumento = origem_ && origem_->RGPTIPO() != 0 ? "CTe" : "NFe";
    const bool cte = EhCTe();
    // A CT-e needs less room for items: 135 instead of 347 pixels frees 212. The related documents
    // take 140 of those, and the remaining 72 go to the titles group, which fills the space left
    // over.
    pgcItens->Height = cte ? 135 : 347;
    pTituloPagar->SetVisible(cte);
    // 3
    q_CategoriaEntrada->Close();
    Q_Almoxarifado->Close();
    RxMemoryData->Close();
    RxMemoryData->Open();
    // Closed before the parameter is set, so that the query is opened anew with the current
    // company's code even if an earlier show left it open.
    Q_ParametrosMateriais->Close();
    Q_ParametrosMateriais->ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    Q_ParametrosMateriais->Open();
    pgcItens->SetActivePage(tsItensNota);
    // 4 and 5
    LeCabecalho();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label2, Memo_OrdemCompra, B_OrdemCompra, B_LimpaOC,
                                                                  btnPreview})
        c->SetVisible(!cte);
    // Purchase orders go with an NF-e and related documents with a CT-e, so the orders tab and the
    // documents group are switched in opposite directions.
    tsItensCompra->SetTabVisible(!cte);
    grpDocReferenciados->SetVisible(cte);
    // 6: an unknown supplier ends the show, and the screen does not open.
    if (!LeFornecedor()) {
        vcl::Application->MessageBox("Entidade não cadastrada", "Importação XML", vcl::MB_ICONINFORMATION);
        // Abort raises the silent exception, so no second message follows the one just shown.
        // Nothing after this point runs, and Confere is not set.
        rtl::Abort();
    }
    // 7
    if (DataEmissao != "//") {
        // An issue date that comes from the document is shown but locked. The text "//" stands for
        // a document without one, and in that case the field stays enabled for the user to type
        // it.
        edt_DataEmi->SetDate(xmlimport_detail::Data(DataEmissao));
        edt_DataEmi->SetEnabled(false);
    } else {
        edt_DataEmi->SetEnabled(true);
    }
    L_Documento->SetCaption(NumeroNota);
    L_Valor->SetCaption(ValorTotal);
    // 8 to 10
    LeTransporte();
    PropoeTitulos();
    if (cte) CarregaDocumentosRelacionados();
    // 11
    Confere = true;
    // A locked issue date cannot take the focus, so the cursor then goes to the entry date, which
    // is the first field left to fill in. Asking CanFocus first avoids the error that focusing a
    // disabled control raises.
    if (edt_DataEmi->CanFocus())
        edt_DataEmi->SetFocus();
    else if (edt_Data->CanFocus())
        edt_Data->SetFocus();
}

// Copies the header into members that mean the same for both documents, so later steps need not
// know which one was read. Amounts stay as the text found in the XML. The NF-e branch returns
// early, and what follows it is for the CT-e.
void TF_Nota_Entrada_DE_PARA_Produtos::LeCabecalho() {
    if (!EhCTe()) {
        auto inf = DocXML->Get_NFe()->Get_InfNFe();
        auto ide = inf->Get_Ide();
        auto tot = inf->Get_Total()->Get_ICMSTot();
        ChaveAcessoNFe = inf->Get_Id();
        // Layout 2.00 issues by day: dEmi, no time.
        DataEmissao = DataXML(ide->Get_DEmi());
        NumeroNota = ide->Get_NNF();
        Serie = ide->Get_Serie();
        Especie = ide->Get_Mod();
        DespesasAcessorias = tot->Get_VOutro();
        ValorTotal = tot->Get_VNF();
        Descontos = tot->Get_VDesc();
        TotalProdutos = tot->Get_VProd();
        ValorIPI = tot->Get_VIPI();
        ValorFrete = tot->Get_VFrete();
        SubstituicaoICMS = tot->Get_VST();
        return;
    }
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    auto ide = inf->Get_Ide();
    const std::string id = inf->Get_Id();
    // The Id of a CT-e is three letters followed by the 44 digits of the key, 47 characters in
    // all. Copy counts from 1, so starting at 4 and taking 44 leaves the bare key. An Id of
    // another length is kept whole and not cut at a guess. The member's name speaks of an NF-e,
    // but here it carries the CT-e's key.
    ChaveAcessoNFe = rtl::Length(id) == 47 ? rtl::Copy(id, 4, 44) : id;
    DataEmissao = DataXML(ide->Get_DhEmi());
    NumeroNota = ide->Get_NCT();
    Serie = ide->Get_Serie();
    Especie = "57";
    // These amounts are not read from the CT-e and are set to the text zero, so the members hold a
    // number in text form for both kinds of document and keep nothing from an earlier load.
    DespesasAcessorias = "0";
    ValorTotal = inf->Get_VPrest()->Get_VTPrest();
    Descontos = "0";
    TotalProdutos = "0";
    // The total of a CT-e is the price of the transport service, so the same amount, vTPrest,
    // serves as note total and as service value. This line has to come after ValorTotal is set.
    valorServico = ValorTotal;
    ValorIPI = "0";
    ValorFrete = "0";
    SubstituicaoICMS = "0";
}

// Finds the registered entity behind the issuer's CNPJ and fills the supplier members and the
// sender's label. Without a match it returns false and leaves them as they were, and FormShow ends
// the show. codigo_fornecedor goes into the search and is then overwritten with the result, so a
// second call starts from the code the first one found.
bool TF_Nota_Entrada_DE_PARA_Produtos::LeFornecedor() {
    foundation_detail::Consulta q;
    xmlimport_detail::AbreEntidadeEmitente(q, "E.ID_ENTIDADE, E.NOME, E.UF, F.CODIGO_FORNECEDOR", codigo_fornecedor,
                                           CNPJEmitente);
    if (q.IsEmpty()) return false;
    // Titles and rules are the supplier's: its own code, never the entity's
    // number, which may be another supplier's code.
    IdEntidade = q.FieldByName("ID_ENTIDADE").AsFloat();
    // An entity may be registered without being a supplier, and its supplier code is then null.
    // That still counts as found: the method returns true with codFornec at 0, so code that needs
    // a real supplier has to check for 0.
    codFornec = q.FieldByName("CODIGO_FORNECEDOR").IsNull() ? 0 : q.FieldByName("CODIGO_FORNECEDOR").AsFloat();
    codigo_fornecedor = codFornec;
    UF = q.FieldByName("UF").AsString();
    NomeFornecedor = q.FieldByName("NOME").AsString();
    L_Remetente->SetCaption(NomeFornecedor);
    return true;
}

// The weights, volume species, plate and state are passed by reference and filled by the helper.
// For a CT-e the helper receives no part of the document, so the values it sets are not taken from
// the XML.
void TF_Nota_Entrada_DE_PARA_Produtos::LeTransporte() {
    if (EhCTe()) {
        xmlimport_detail::TransporteCTe(PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora);
        return;
    }
    // The last volume wins.
    xmlimport_detail::LeTransporteNFe(DocXML->Get_NFe()->Get_InfNFe()->Get_Transp(), PesoBruto, PesoLiquido, EspVol,
                                      PlacaTransporte, UFTransportadora);
}

// Fills the list of documents the CT-e transports, from two kinds of entry. An infNF describes a
// paper note in full and is copied from the XML; an infNFe gives just the access key, and the rest
// is looked up in the database. FormShow calls this for a CT-e, when DocXMLCTe is bound.
void TF_Nota_Entrada_DE_PARA_Produtos::CarregaDocumentosRelacionados() {
    using xmlimport_detail::PrimeiroFilho;
    using xmlimport_detail::ProximoElemento;
    using xmlimport_detail::TextoFilho;
    db::TRxMemoryData* t = RxMemoryDocRelacionados;
    // Closing and reopening before the loops gives the load a fresh table, so the rows of a
    // previous document are not mixed with the new ones.
    t->Close();
    t->Open();
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    const xmldom::IXMLNodePtr rem = inf->Get_Rem();
    xmldom::IXMLNodePtr nf = PrimeiroFilho(rem, "infNF");
    // Paper notes are looked for under the sender first, and under infCTeNorm when the sender has
    // none. The second place is a fallback and not an addition: once the sender holds an infNF,
    // entries under infCTeNorm are not read.
    if (!nf) nf = PrimeiroFilho(xmldom::IXMLNodePtr(inf->Get_InfCTeNorm()), "infNF");
    for (; nf; nf = ProximoElemento(nf)) {
        t->Append();
        t->FieldByName("chaveacesso").SetAsString("");
        t->FieldByName("DataEmissao").SetAsString(DataXML(TextoFilho(nf, "dEmi")));
        t->FieldByName("serie").SetAsString(TextoFilho(nf, "serie"));
        t->FieldByName("Nota").SetAsString(TextoFilho(nf, "nDoc"));
        const std::string mod = TextoFilho(nf, "mod");
        t->FieldByName("Mod").SetAsString(mod);
        t->FieldByName("Valor").SetAsString(TextoFilho(nf, "vNF"));
        // The model code may come with or without its leading zero, so both forms are tested: 01
        // and 1 give NF, 04 and 4 give NFP. A model outside these, such as 55, leaves the species
        // empty, while Mod still keeps the code as it came.
        t->FieldByName("especie").SetAsString(mod == "01" || mod == "1" ? "NF" : mod == "04" || mod == "4" ? "NFP" : "");
        t->Post();
    }
    for (auto nfe = PrimeiroFilho(rem, "infNFe"); nfe; nfe = ProximoElemento(nfe)) {
        const std::string chave = TextoFilho(nfe, "chave");
        t->Append();
        t->FieldByName("chaveacesso").SetAsString(chave);
        db::TQuery* q = Q_BuscaNfe;
        q->Close();
        // The same query object serves every key in the loop. It is closed above and reopened
        // below, so that each row gets the result for its own key and not the one before.
        q->ParamByName("chave_acesso").SetAsString(chave);
        q->ParamByName("codigo_empresa").SetAsFloat(Empresa());
        q->Open();
        // Date, series and number come from the stored note, not from the CT-e. When the key is
        // not in the database the query is empty and these three stay without a value, but the row
        // is still posted, so the user sees the key of a document the company does not have on
        // record.
        t->FieldByName("DataEmissao").SetValue(q->FieldByName("DATA_EMISSAO").Value());
        t->FieldByName("serie").SetValue(q->FieldByName("SERIE").Value());
        t->FieldByName("Nota").SetValue(q->FieldByName("NUMERO_DOCUMENTO").Value());
        t->FieldByName("especie").SetAsString("NFe");
        t->FieldByName("Mod").SetAsString("NFe");
        t->Post();
    }
}

// ---- DANFE and divergence report ----------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::btnPreviewClick(rtl::TObject*) {
    if (!origem_) return;
    net::TIdHTTP* http = origem_->IdHTTP1();
    if (!http) return;
    // Only the key's digits name the file: the typed text never picks a path.
    std::string digitos;
    for (char c : origem_->edt_ChaveAcesso())
        if (c >= '0' && c <= '9') digitos += c;
    // The document-manager server of the company's NF-e parameters.
    foundation_detail::Consulta p;
    p.Linha("SELECT EDOC_HOST, EDOC_PORTA FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    p.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    p.Open();
    // A company with no parameter row gives an empty server text, which is passed on to AbreDanfe
    // as it is. Otherwise host and port are joined into the base address. The parameters are read
    // at each click, so a changed setting takes effect without reopening the screen.
    const std::string servidor = p.IsEmpty() ? std::string()
                                             : "http://" + p.FieldByName("EDOC_HOST").AsString() + ":" +
                                                   p.FieldByName("EDOC_PORTA").AsString();
    xmlimport_detail::AbreDanfe(*http, servidor, digitos);
}

// Fills the logo and the user label when the report is about to print, not when it is built, so
// they reflect the moment of printing.
void TF_Nota_Entrada_DE_PARA_Produtos::ppRDivergenciaBeforePrint(rtl::TObject*) {
    xmlimport_detail::PreparaImpressaoDivergencia(*ppImage1, *ppLabelUsuario);
}

// Passes the query, the report and the company code to the shared print routine. The click does
// not save the entry first.
void TF_Nota_Entrada_DE_PARA_Produtos::B_NovoClick(rtl::TObject*) {
    xmlimport_detail::ImprimeDivergencias(this, *Q_Divergencia, *ppRDivergencia, Empresa());
}
