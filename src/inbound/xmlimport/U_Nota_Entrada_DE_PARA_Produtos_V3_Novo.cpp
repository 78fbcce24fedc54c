// The mapping screen's form, its memory tables and queries, and the load
// of a received document: header, supplier, transport, first titles and
// related documents.
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <algorithm>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/PlanoFreteTransportadora.h"
#include "inbound/RegraFinanceiraDevolucao.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/taxrules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/Divergencia.h"
#include "inbound/xmlimport/LeituraNFe.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/GridCommon.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"
#include "xmldom/XMLComponent.h"

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;

using vcl::Make;
using xmlimport_detail::Campo;
using xmlimport_detail::Campos;
using xmlimport_detail::Coluna;
using xmlimport_detail::Fonte;
using xmlimport_detail::Consulta;

namespace {

// A read-only list grid of one of the small tables of the top panel.
template <class View>
void GradeLista(rtl::TComponent* dono, vcl::TWinControl* pai, const std::string& nome, vcl::TcxGrid*& grade,
                View*& view, vcl::TcxGridLevel*& nivel, db::TDataSource* ds,
                std::initializer_list<std::pair<const char*, const char*>> colunas) {
    using namespace vcl;
    grade = Make<TcxGrid>(dono, pai, nome).Align(alClient);
    view = Make<View>(dono, grade, nome + "DBTableView1");
    nivel = Make<TcxGridLevel>(dono, grade, nome + "Level1");
    nivel->SetGridView(view);
    view->DataController.SetDataSource(ds);
    view->OptionsData.Editing = false;
    view->OptionsData.Inserting = false;
    view->OptionsData.Deleting = false;
    view->OptionsView.GroupByBox = false;
    // Each column wide enough for its caption whole: the grid has room.
    for (auto [campo, titulo] : colunas) {
        auto* c = Coluna<TcxGridDBColumn>(dono, view, nome + "DBTableView1" + campo, campo, titulo);
        c->Width = GridCaptionWidth(grade, titulo, c->Width);
    }
}


// Whether the kind the caller gave is an NF-e (exact and case-sensitive).
bool EhNFe(const std::string& especie) { return especie == "NFE"; }

std::string Texto(const rtl::Variant& v) { return v.IsNullOrEmpty() ? std::string() : v.AsString(); }

}  // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
    SetName("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo");
    ClearOnFree(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
    SetCaption("Importação de XML CTe 3.00 e NFe 4.00");
    BorderStyle = vcl::bsSizeable;
    BorderIcons = {vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize};
    SetWindowState(vcl::wsMaximized);
    XMLDocument1 = Make<xmldom::TXMLDocumentComponent>(this, "XMLDocument1");
    CriaTabelas();
    CriaConsultas();
    CriaComponentes();
    CriaGradeItens();
    CriaConsultasMapeamento();
    CriaConsultaCategoria();
    LigaRegrasItens();
    LigaRegrasGrade();
    LigaEventosCategoria();
    LigaEventosTitulos();
    LigaEventosVinculos();
    LigaEventosDistribuicao();
    LigaEventosOrdemCompra();

    OnCreate = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormCreate);
    OnShow = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow);
    OnClose = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormClose);
    RxMemoryData->OnNewRecord = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataNewRecord);
    // "&Importar" posts the document (the base's save has no table here).
    B_Grava->OnClick = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick);
    Grava1->OnClick = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick);
    LigaEventosBotoes();
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() {
    // The rules viewer has no owner: it goes with the screen that made it.
    if (regrasImposto_) regrasImposto_->Free();
    // However the screen is freed, the unit's variable no longer names it.
    if (F_Nota_Entrada_DE_PARA_Produtos_V3_Novo == this) F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaTabelas() {
    using db::ftDate;
    using db::ftDateTime;
    using db::ftFloat;
    using db::ftInteger;
    using db::ftString;
    const char* moeda = "###,###,###,##0.00";
    RxMemoryData = Make<db::TRxMemoryData>(this, "RxMemoryData");
    RxMemoryDataAux = Make<db::TRxMemoryData>(this, "RxMemoryDataAux");
    // The grouped copy has the items' fields but the grouping flag and the
    // remittance note, and a shorter material name.
    for (db::TRxMemoryData* t : {RxMemoryData, RxMemoryDataAux}) {
        const bool itens = t == RxMemoryData;
        Campos(*t, {{"ProdutoDe", ftString, 20},
                    {"ProdutoPara", ftString, 20},
                    {"ProdutoDescricao", ftString, 40},
                    {"ProdutoQtde", ftFloat, 0, "#,###,##0.00"},
                    {"ProdutoUnitario", ftFloat, 0, moeda},
                    {"ProdutoValor", ftFloat, 0, moeda},
                    {"CfopDe", ftString, 20}});
        if (itens) Campos(*t, {{"AgruparMaterial", ftString, 20}});
        Campos(*t, {{"CfopPara", ftString, 20},        {"IcmsDe", ftString, 20},
                    {"IpiDe", ftString, 20},           {"CofinsDe", ftString, 20},
                    {"IcmsPara", ftString, 20},        {"IpiPara", ftString, 20},
                    {"CofinsPara", ftString, 20},      {"AliquotaIPI", ftFloat},
                    {"AliquotaIcms", ftFloat},         {"ReducaoIcms", ftFloat},
                    {"AliquotaPis", ftFloat},          {"AliquotaCofins", ftFloat},
                    {"BaseCalculoIcms", ftFloat},      {"BaseCalculoIcmsST", ftFloat},
                    {"AliquotaIcmsST", ftFloat},       {"ValorIcmsST", ftFloat},
                    {"BaseCalculoIPI", ftFloat},       {"ValorIPI", ftFloat},
                    {"BaseCalculoPIS", ftFloat},       {"BaseCalculoCofins", ftFloat},
                    {"ValorPIS", ftFloat},             {"ValorCofins", ftFloat},
                    {"ValorIcms", ftFloat},            {"DescontoItem", ftFloat},
                    {"ValorFrete", ftFloat},           {"DespesasAcessorias", ftFloat},
                    {"UnidadeMedida", ftString, 20},   {"DescricaoProdutoPara", ftString, itens ? 60 : 40},
                    {"UnidadeMaterial", ftString, 20}, {"FatorConversao", ftFloat},
                    {"QuantidadeConvertida", ftFloat, 0, "#,0.000"},
                    {"CodigoAlmoxarifado", ftFloat},   {"AplicacaoDireta", ftInteger},
                    {"id_item", ftInteger},            {"ProdutoValorLiquido", ftFloat, 0, moeda},
                    {"QuantidadeCompra", ftFloat, 0, "#,0.000"},
                    {"UnidadeEstoque", ftString, 20}});
        if (itens) Campos(*t, {{"NotaRemessa", ftInteger}});
        Campos(*t, {{"SequencialNotaSaida", ftInteger},
                    {"QtdeCxPc", ftInteger},
                    {"PctReducaoAliq", ftInteger},
                    {"id_parametro_imp_ent_ICMS", ftFloat},
                    {"id_parametro_imp_ent_IPI", ftFloat},
                    {"id_parametro_imp_ent_PISCOFINS", ftFloat},
                    {"FORMATO_ICMS_ST_RETIDO", ftFloat},
                    {"ALIQUOTA_ICMS_ST_RETIDO", ftFloat},
                    {"BASE_CALCULO_ICMS_ST_RETIDO", ftFloat},
                    {"ALIQUOTA_RED_ICMS_ST_RETIDO", ftFloat},
                    {"VALOR_ICMS_ST_RETIDO", ftFloat},
                    {"BASE_CALCULO_FCP_ST", ftFloat},
                    {"ALIQUOTA_CALCULO_FCP_ST", ftFloat},
                    {"VALOR_FCP_ST", ftFloat},
                    {"BASE_CALCULO_FCP_ST_RET", ftFloat},
                    {"ALIQUOTA_CALCULO_FCP_ST_RET", ftFloat},
                    {"VALOR_FCP_ST_RET", ftFloat}});
    }
    RxMemoryDataPercentualAliquota = RxMemoryData->FindField("PctReducaoAliq");
    RxMemoryDataPercentualAliquota->SetName("RxMemoryDataPercentualAliquota");

    RxMTitulos = Make<db::TRxMemoryData>(this, "RxMTitulos");
    Campos(*RxMTitulos, {{"Fornecedor", ftFloat},
                         {"RazaoSocial", ftString, 100},
                         {"NumeroDuplicata", ftString, 7},
                         {"Valor", ftFloat, 0, moeda},
                         {"Sequencial", ftInteger},
                         {"DataVencimento", ftDate},
                         {"Aprovado", ftInteger},
                         {"Adiantamento", ftInteger},
                         {"SequencialTitulo", ftFloat},
                         {"AdiantamentoDescricao", ftString, 40, nullptr, true}});
    RxMTitulosfornecedor = RxMTitulos->FindField("Fornecedor");

    RxMDistribuicaoCusto = Make<db::TRxMemoryData>(this, "RxMDistribuicaoCusto");
    RxMDistribuicaoCustoAux = Make<db::TRxMemoryData>(this, "RxMDistribuicaoCustoAux");
    for (db::TRxMemoryData* t : {RxMDistribuicaoCusto, RxMDistribuicaoCustoAux})
        Campos(*t, {{"CodigoContaContabil", ftFloat},
                    {"ContaContabil", ftString, 100},
                    {"CodigoObjetoCusto", ftString, 7},
                    {"ObjetoCusto", ftString, 19},
                    {"Valor", ftFloat},
                    {"ProdutoPara", ftString, 20},
                    {"CodigoAlmoxarifado", ftFloat},
                    {"id_item", ftInteger}});
    Campos(*RxMDistribuicaoCusto,
           {{"VALOR_DISTRIBUIDO", ftFloat},        {"A_DISTRIBUIR", ftFloat, 0, nullptr, true},
            {"ID_OBJETO_CUSTO_ITEM_ENTRADA", ftFloat}, {"CODIGO_MATERIAL", ftFloat},
            {"CODIGO_ALMOXARIFADO", ftFloat},      {"SEQUENCIAL_NOTA_ENTRADA", ftFloat},
            {"CODIGO_OBJETO_CUSTO", ftFloat},      {"CODIGO_EMPENHO", ftFloat},
            {"VALOR_DESPESA", ftFloat},            {"ID_BEM", ftFloat},
            {"QUANTIDADE_COMBUSTIVEL", ftFloat},   {"KM_ATUAL", ftFloat},
            {"DESCRICAO_BEM", ftString, 60},       {"CODIGO_BEM", ftFloat},
            {"DESCRICAO_EMPENHO", ftString, 50},   {"DESCRICAO_OBJETO_CUSTO", ftString, 40},
            {"DESC_ORDEM_SERVICO", ftString, 255}, {"NUM_OS_SERVICO", ftFloat},
            {"NUM_OS_MANUTENCAO_INDUSTRIAL", ftFloat}, {"NUM_OS_FROTAS", ftFloat},
            {"QUANTIDADE_OS_MANUTENCAO", ftFloat}, {"ID_VIAGEM", ftFloat},
            {"VIAGEM_DESCONTAR_ADIANTAMENTO", ftFloat}, {"VIAGEM_DESCONTAR_COMISSAO", ftFloat},
            {"CodigoCC", ftFloat}});

    RxMemoryOrdemCompra = Make<db::TRxMemoryData>(this, "RxMemoryOrdemCompra");
    Campos(*RxMemoryOrdemCompra, {{"NUMERO_ORDEM_COMPRA", ftString, 15},
                                  {"ANO_ORDEM_COMPRA", ftFloat},
                                  {"CODIGO_EMPENHO", ftFloat},
                                  {"PRAZO_PAGAMENTO", ftString, 40}});
    RxMemoryBO = Make<db::TRxMemoryData>(this, "RxMemoryBO");
    Campos(*RxMemoryBO, {{"ID_BOLETIM_OCORRENCIA_DEV", ftFloat},
                         {"DATA", ftDateTime},
                         {"SEQUENCIAL_PEDIDO", ftFloat},
                         {"DESC_RECEPCAO_FISICA", ftString, 3},
                         {"NF", ftFloat},
                         {"TIPO_DEVOLUCAO", ftString, 8}});
    RxMemoryOcAnimais = Make<db::TRxMemoryData>(this, "RxMemoryOcAnimais");
    Campos(*RxMemoryOcAnimais, {{"ID_NOTA_ENTRADA_ORD_COMP_GADO", ftFloat},
                                {"SEQUENCIAL_NOTA_ENTRADA", ftFloat},
                                {"ID_ORDEM_COMPRA_GADO", ftFloat},
                                {"PECUARISTA", ftString, 100},
                                {"PROPRIEDADE", ftString, 40},
                                {"VALOR_TOTAL", ftFloat, 0, " ,0.00;-,0.00"}});
    RxMemoryDocRelacionados = Make<db::TRxMemoryData>(this, "RxMemoryDocRelacionados");
    Campos(*RxMemoryDocRelacionados, {{"Nota", ftFloat},
                                      {"DataEmissao", ftString, 100},
                                      {"especie", ftString, 7},
                                      {"serie", ftString, 19},
                                      {"chaveacesso", ftString, 44},
                                      {"Mod", ftString, 20},
                                      {"Valor", ftString, 20},
                                      {"NotaNaoEncontrada", ftInteger},
                                      {"sequencial_nota", ftFloat},
                                      {"tipo_doc", ftString, 10},
                                      {"situacao", ftString, 30}});
    rxmlDocRelacionadoChaveAcesso = RxMemoryDocRelacionados->FindField("chaveacesso");
    rxmlDocRelacionadoNota = RxMemoryDocRelacionados->FindField("Nota");

    DS_RxMemoryData = Fonte(this, "DS_RxMemoryData", RxMemoryData);
    Ds_Titulos = Fonte(this, "Ds_Titulos", RxMTitulos);
    DS_DistribuicaoCusto = Fonte(this, "DS_DistribuicaoCusto", RxMDistribuicaoCusto);
    DS_RxMemoryOrdemCompra = Fonte(this, "DS_RxMemoryOrdemCompra", RxMemoryOrdemCompra);
    DS_RxMemoryBO = Fonte(this, "DS_RxMemoryBO", RxMemoryBO);
    DS_RxMemoryOcAnimais = Fonte(this, "DS_RxMemoryOcAnimais", RxMemoryOcAnimais);
    DS_RxMemoryDocRelacionados = Fonte(this, "DS_RxMemoryDocRelacionados", RxMemoryDocRelacionados);
    for (db::TRxMemoryData* t : {RxMemoryData, RxMemoryDataAux, RxMTitulos, RxMDistribuicaoCusto,
                                 RxMDistribuicaoCustoAux, RxMemoryOrdemCompra, RxMemoryBO, RxMemoryOcAnimais,
                                 RxMemoryDocRelacionados})
        t->CreateDataSet();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaConsultas() {
    Q_FormatoST = Consulta(this, "Q_FormatoST",
                           {"select null ID, '' DESCRICAO, 0 idx from dual",
                            "union",
                            "select 1 ID, 'ICMS Retido por ST' DESCRICAO, 1 idx from dual",
                            "union",
                            "select 2 ID, 'ICMS/ST Apurado no Momento da Entrada no Estabelecimento', 2 idxDESCRICAO "
                            "from dual order by 3"});
    DS_FormatoST = Fonte(this, "DS_FormatoST", Q_FormatoST);
    q_CategoriaEntrada = Consulta(this, "q_CategoriaEntrada", {});
    // Nothing of this screen gives the warehouse list a statement; the load
    // only closes it.
    Q_Almoxarifado = Consulta(this, "Q_Almoxarifado", {});
    Q_ParametrosMateriais = Consulta(this, "Q_ParametrosMateriais",
                                     {"select p.codigo_tipo_ligacao, p.codigo_grupo_tensao",
                                      "  from korva_mat.parametro_materiais p",
                                      " where p.codigo_empresa = :codigo_empresa"});
    // The supplier group of the issuer's tax number (its own records, its
    // head office's and the head office's other branches) and the company
    // group (the company, the companies it is a branch of, and every branch
    // of these), less the advances the dialog already took (key list 1).
    Q_Titulo_Adiantamento = Consulta(
        this, "Q_Titulo_Adiantamento",
        {"SELECT /*PRG 1766*/ X.*",
         "  FROM (SELECT TP.CODIGO_EMPRESA, TP.SEQUENCIAL_TITULO_PAGAR, TP.DATA_EMISSAO, TP.NUMERO_TITULO,",
         "               TP.DATA_VENCIMENTO, TP.VALOR,",
         "               TP.VALOR - NVL((SELECT SUM(VN.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
         "                                WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0)",
         "                        - NVL(KORVA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(TP.SEQUENCIAL_TITULO_PAGAR), 0)",
         "                        - NVL(KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR), 0) VALOR_ABERTO,",
         "               NVL((SELECT SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER, SYSDATE))",
         "                      FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR",
         "                     WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0) RESSARCIMENTO_ABERTO,",
         "               TP.DATA_BAIXA,",
         "               DECODE(TP.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos',",
         "                      'P', 'Previsões', '') DESCRICAO_ORIGEM,",
         "               TP.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,",
         "               DECODE(TP.SITUACAO_APROVACAO, 'A', 1, 0) SITUACAO_APROVACAO,",
         "               CASE WHEN NVL(AF.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(AF.NUMERO_ORDEM_COMPRA, 0) <> 0",
         "                    THEN AF.ANO_ORDEM_COMPRA || '/' || AF.NUMERO_ORDEM_COMPRA END OC,",
         "               AF.ANO_ORDEM_COMPRA, AF.NUMERO_ORDEM_COMPRA",
         "          FROM KORVA_FIN.TITULO_PAGAR TP, KORVA_MAT.FORNECEDOR F, KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF",
         "         WHERE F.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR",
         "           AND AF.SEQUENCIAL_TITULO_PAGAR(+) = TP.SEQUENCIAL_TITULO_PAGAR",
         "           AND TP.ORIGEM IN ('A', 'T')",
         "           AND TP.CODIGO_FORNECEDOR IN",
         "               (SELECT G.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR G",
         "                 WHERE G.CGC = :CGC_FORNECEDOR",
         "                    OR G.CGC_MATRIZ IN (SELECT M.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR M WHERE M.CGC = :CGC_FORNECEDOR)",
         "                    OR G.CGC IN (SELECT M.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR M WHERE M.CGC = :CGC_FORNECEDOR)",
         "                    OR G.CGC_MATRIZ = :CGC_FORNECEDOR)",
         "           AND TP.CODIGO_EMPRESA IN",
         "               (SELECT E.CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "                UNION SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA",
         "                UNION SELECT FI.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL FI",
         "                       WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "                          OR FI.CODIGO_EMPRESA IN (SELECT FM.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FM",
         "                                                    WHERE FM.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))",
         "           AND TP.SEQUENCIAL_TITULO_PAGAR NOT IN",
         "               (SELECT C.NUMERO FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 1 AND C.NUMERO IS NOT NULL)",
         "           AND ((NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
         "                              WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR)",
         "                 AND TP.SEQUENCIAL_NOTA_ENTRADA IS NULL)",
         "                OR TP.VALOR > NVL((SELECT SUM(VN.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
         "                                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0)",
         "                              + NVL(KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR), 0))) X",
         " WHERE X.VALOR_ABERTO > 0",
         " ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA"});
    Q_Titulo_Adiantamento->AfterOpen = [](db::TDataSet& d) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField(c))) f->DisplayFormat = ",0.00";
    };
    DS_Titulo_Adiantamento = Fonte(this, "DS_Titulo_Adiantamento", Q_Titulo_Adiantamento);
    Q_VerificaTransportadora = Consulta(this, "Q_VerificaTransportadora", {inbound_frete::kVerificaTransportadora});
    Q_BuscaNotaEntradaSaida = Consulta(
        this, "Q_BuscaNotaEntradaSaida",
        {"select 'E' tipo, 'Entrada' tipo_doc, n.sequencial_nota_entrada sequencial_nota, n.especie, n.serie,",
         "       n.nota_entrada documento, n.data_emissao, n.valor_total,",
         "       nvl(md.codigo, mdc.codigo) codigo_modelo_documento, n.chave_acesso_nfe, n.situacao",
         "  from korva_mat.nota_entrada n, korva_mat.categoria_nota_entrada c,",
         "       korva_fis.modelo_documento_efd md, korva_fis.modelo_documento_efd mdc",
         " where c.sequencial_categoria_entrada(+) = n.sequencial_categoria_entrada",
         "   and md.id_modelo_documento_efd(+) = n.id_modelo_documento_efd",
         "   and mdc.id_modelo_documento_efd(+) = c.id_modelo_documento_efd",
         "   and n.chave_acesso_nfe = :chave_acesso",
         "   and n.codigo_empresa = :codigo_empresa",
         "union",
         "select 'S' tipo, 'Saida' tipo_doc, s.sequencial_nota_saida sequencial_nota, s.especie, s.serie,",
         "       s.nota_saida documento, s.data_emissao, s.valor_total,",
         "       nvl(md.codigo, mdc.codigo) codigo_modelo_documento, nf.chave_acesso chave_acesso_nfe, s.situacao",
         "  from korva_mat.nota_saida s, korva_nfe.nota_fiscal nf, korva_ven.categoria_pedido cp,",
         "       korva_fis.modelo_documento_efd md, korva_fis.modelo_documento_efd mdc",
         " where nf.id_nota_fiscal = s.id_nota_fiscal",
         "   and cp.sequencial_categoria_pedido(+) = s.sequencial_categoria_pedido",
         "   and md.id_modelo_documento_efd(+) = nf.id_modelo_documento_efd",
         "   and mdc.id_modelo_documento_efd(+) = cp.id_modelo_documento_efd",
         "   and nf.chave_acesso = :chave_acesso",
         "   and s.codigo_empresa = :codigo_empresa",
         "union",
         "select 'E' tipo, 'Entrada' tipo_doc, p.numero_nota_fiscal_produtor sequencial_nota, p.especie, p.serie,",
         "       p.numero_nota_fiscal_produtor documento, p.data_emissao, p.valor_total,",
         "       md.codigo codigo_modelo_documento, p.chave_acesso chave_acesso_nfe, '' situacao",
         "  from korva_pec.nota_fiscal_produtor p, korva_pec.recebimento_gado r, korva_pec.ordem_compra_gado o,",
         "       korva_fis.modelo_documento_efd md",
         " where r.id_recebimento_gado = p.id_recebimento_gado",
         "   and o.id_ordem_compra_gado = r.id_ordem_compra_gado",
         "   and o.tipo_frete = 'C'",
         "   and o.codigo_empresa = :codigo_empresa",
         "   and md.id_modelo_documento_efd(+) = p.modelo_documento_fiscal",
         "   and p.chave_acesso = :chave_acesso",
         "   and not exists (select 1 from korva_mat.nota_entrada_documentos d",
         "                    where d.chave_acesso = p.chave_acesso)"});
    // The whole XML goes into the CLOB through a variable of that type.
    Q_GravaXML = Consulta(this, "Q_GravaXML",
                          {"declare",
                           "  v_arquivo clob;",
                           "begin",
                           "  v_arquivo := :ARQUIVO_XML;",
                           "  update korva_mat.nota_entrada",
                           "     set arquivo_xml = v_arquivo",
                           "   where sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA;",
                           "  commit;",
                           "end;"});
    Q_Divergencia = Consulta(this, "Q_Divergencia", xmlimport_detail::SqlDivergencia);
    ds_Divergencia = Fonte(this, "ds_Divergencia", Q_Divergencia);
    // Statements the mapping, lookups and posting give these queries.
    for (auto [q, nome] : {std::pair{&Q_ContaContabil, "Q_ContaContabil"},
                           {&Q_MaterialFornecedor, "Q_MaterialFornecedor"},
                           {&Q_NatOperacao, "Q_NatOperacao"},
                           {&Q_STIcmsPara, "Q_STIcmsPara"},
                           {&Q_IPIPara, "Q_IPIPara"},
                           {&Q_PISCofinsPara, "Q_PISCofinsPara"},
                           {&Q_UltimoLancamento, "Q_UltimoLancamento"},
                           {&Q_BuscaParametroImport, "Q_BuscaParametroImport"},
                           {&Q_parametros_cte, "Q_parametros_cte"},
                           {&Q_BuscaNfe, "Q_BuscaNfe"},
                           {&Q_BuscaNFP, "Q_BuscaNFP"},
                           {&Q_insereDocReferenciado, "Q_insereDocReferenciado"},
                           {&Q_RateioCusto, "Q_RateioCusto"},
                           {&Q_InsereNotaEntrada, "Q_InsereNotaEntrada"},
                           {&Q_InsereItemNota, "Q_InsereItemNota"},
                           {&Q_ModeloDocumento, "Q_ModeloDocumento"},
                           {&Q_TituloPagar, "Q_TituloPagar"},
                           {&Q_ParametroCobranca, "Q_ParametroCobranca"},
                           {&Q_InsereMatFornec, "Q_InsereMatFornec"},
                           {&Q_AlteraMatFornec, "Q_AlteraMatFornec"},
                           {&Q_InsereConversao, "Q_InsereConversao"},
                           {&Q_AtualizaConversao, "Q_AtualizaConversao"},
                           {&Q_InsereDistribuicaoCusto, "Q_InsereDistribuicaoCusto"},
                           {&Q_InsereDistribuicaoCustoDespesa, "Q_InsereDistribuicaoCustoDespesa"},
                           {&Q_InsereOrdemCompra, "Q_InsereOrdemCompra"},
                           {&q_buscaMaterialFornecedor, "q_buscaMaterialFornecedor"}})
        *q = Consulta(this, nome, {});

    const auto relatorio = xmlimport_detail::CriaRelatorioDivergencia(this, ds_Divergencia);
    ppRDivergencia = relatorio.Relatorio;
    ppDBPDivergencia = relatorio.Pipeline;
    ppImage1 = relatorio.Logotipo;
    ppLabel2 = relatorio.Usuario;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaComponentes() {
    using namespace vcl;
    B_Novo->SetCaption("&Imprimir Divergencias");
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    B_Grava->SetCaption("&Importar");

    Panel_Dados = Make<TPanel>(this, this, "Panel_Dados").Align(alTop).Height(150).Caption("");
    lbNotaEntrada = Make<TLabel>(this, Panel_Dados, "lbNotaEntrada").Caption("Nota Entrada").Pos(8, 8);
    L_Documento = Make<TLabel>(this, Panel_Dados, "L_Documento").Caption("").Pos(100, 8).FontStyle({fsBold});
    lbRemetente = Make<TLabel>(this, Panel_Dados, "lbRemetente").Caption("Remetente").Pos(8, 28);
    L_Remetente = Make<TLabel>(this, Panel_Dados, "L_Remetente").Caption("").Pos(100, 28).FontStyle({fsBold});
    lbValor = Make<TLabel>(this, Panel_Dados, "lbValor").Caption("Valor").Pos(8, 48);
    L_Valor = Make<TLabel>(this, Panel_Dados, "L_Valor").Caption("").Pos(100, 48).FontStyle({fsBold});
    lbDataEmissao = Make<TLabel>(this, Panel_Dados, "lbDataEmissao").Caption("Data Emissão").Pos(8, 72);
    edt_DataEmi = Make<TcxDateEdit>(this, Panel_Dados, "edt_DataEmi").Bounds(100, 68, 100, 21).TabOrder(0);
    lbDataEntrada = Make<TLabel>(this, Panel_Dados, "lbDataEntrada").Caption("Data Entrada").Pos(212, 72);
    edt_Data = Make<TcxDateEdit>(this, Panel_Dados, "edt_Data").Bounds(290, 68, 100, 21).TabOrder(1);
    lbCategoriaEntrada =
        Make<TLabel>(this, Panel_Dados, "lbCategoriaEntrada").Caption("Categoria de Entrada").Pos(8, 98);
    edt_CategoriaEntrada = Make<TNumEdit>(this, Panel_Dados, "edt_CategoriaEntrada").Bounds(130, 94, 70, 21).TabOrder(2);
    edt_CategoriaEntrada->SetDecimals(0);
    edt_CategoriaEntrada->SetAlignment(taRightJustify);
    edt_CategoriaEntrada->SetShowSeparator(true);
    b_Pesquisa = Make<TSpeedButton>(this, Panel_Dados, "b_Pesquisa").Caption("...").Bounds(202, 94, 22, 21);
    lblCategoria = Make<TLabel>(this, Panel_Dados, "lblCategoria").Caption("").Pos(230, 98);
    lbAgruparQtde = Make<TLabel>(this, Panel_Dados, "lbAgruparQtde")
                        .Caption("*Agrupar Qtde: Não somar a quantidade ao fazer a importação")
                        .Pos(8, 122);
    lbPreenchimento = Make<TLabel>(this, Panel_Dados, "lbPreenchimento")
                          .Caption("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos")
                          .Pos(8, 136)
                          .FontColor(clRed);
    btnPreview = Make<TBitBtn>(this, Panel_Dados, "btnPreview").Caption("&DANFE").Bounds(400, 64, 80, 28);

    pnTopoDireito = Make<TPanel>(this, Panel_Dados, "pnTopoDireito").Align(alRight).Width(560).Caption("");
    gbContratoDespesas = Make<TGroupBox>(this, pnTopoDireito, "gbContratoDespesas")
                             .Caption("Contrato Despesas").Align(alTop).Height(70).Visible(false);
    lbContrato = Make<TLabel>(this, gbContratoDespesas, "lbContrato").Caption("Contrato").Pos(8, 18);
    edtContrato = Make<TEdit>(this, gbContratoDespesas, "edtContrato").Bounds(8, 34, 70, 21);
    btnContrato = Make<TSpeedButton>(this, gbContratoDespesas, "btnContrato").Caption("...").Bounds(80, 34, 22, 21);
    txtContrato = Make<TLabel>(this, gbContratoDespesas, "txtContrato").Caption("").Pos(106, 38);
    lbParcela = Make<TLabel>(this, gbContratoDespesas, "lbParcela").Caption("Parcela").Pos(260, 18);
    edtParcela = Make<TEdit>(this, gbContratoDespesas, "edtParcela").Bounds(260, 34, 70, 21).Enabled(false);
    btnParcela = Make<TSpeedButton>(this, gbContratoDespesas, "btnParcela").Caption("...").Bounds(332, 34, 22, 21);
    lbValorParcela = Make<TLabel>(this, gbContratoDespesas, "lbValorParcela").Caption("Valor").Pos(360, 18);
    txtValor = Make<TLabel>(this, gbContratoDespesas, "txtValor").Caption("").Pos(360, 38);
    lbVencimento = Make<TLabel>(this, gbContratoDespesas, "lbVencimento").Caption("Vencimento").Pos(440, 18);
    edtDataVencimento =
        Make<TcxDateEdit>(this, gbContratoDespesas, "edtDataVencimento").Bounds(440, 34, 100, 21);

    gbOrdemCompra = Make<TGroupBox>(this, pnTopoDireito, "gbOrdemCompra")
                        .Caption("Ordem Compra").Align(alTop).Height(120).Visible(false);
    auto* barraOC = Make<TPanel>(this, gbOrdemCompra, "pnlBotoesOrdemCompra").Align(alRight).Width(30).Caption("").Get();
    b_add_ordem = Make<TSpeedButton>(this, barraOC, "b_add_ordem").Hint("Adiciona registro ").ShowHint(true)
                      .Caption("+").Bounds(3, 4, 24, 24);
    b_exclui_ordem = Make<TSpeedButton>(this, barraOC, "b_exclui_ordem").Hint("Exclui registro ").ShowHint(true)
                         .Caption("-").Bounds(3, 30, 24, 24);
    Memo_OrdemCompra = Make<TMemo>(this, gbOrdemCompra, "Memo_OrdemCompra").Enabled(false).Visible(false);
    GradeLista(this, gbOrdemCompra, "cxGridOrdemCompra", cxGridOrdemCompra, cxGridOrdemCompraDBTableView1,
               cxGridOrdemCompraLevel1, DS_RxMemoryOrdemCompra,
               {{"ANO_ORDEM_COMPRA", "Ano"}, {"NUMERO_ORDEM_COMPRA", "Número"},
                {"CODIGO_EMPENHO", "Conta Contábil"}, {"PRAZO_PAGAMENTO", "Prazo Pagamento"}});

    gbBoletimOcorrencia = Make<TGroupBox>(this, pnTopoDireito, "gbBoletimOcorrencia")
                              .Caption("Boletim Ocorrência").Align(alTop).Height(120).Visible(false);
    auto* barraBO = Make<TPanel>(this, gbBoletimOcorrencia, "pnlBotoesBO").Align(alRight).Width(30).Caption("").Get();
    btnAdicionaBO = Make<TSpeedButton>(this, barraBO, "btnAdicionaBO").Caption("+").Bounds(3, 4, 24, 24);
    btnExcluiBO = Make<TSpeedButton>(this, barraBO, "btnExcluiBO").Caption("-").Bounds(3, 30, 24, 24);
    GRB_RegraFinanceira = Make<TGroupBox>(this, gbBoletimOcorrencia, "GRB_RegraFinanceira")
                              .Caption("Regra Financeira").Align(alBottom).Height(40);
    cxDB_RegraFinanceira = Make<TDBRadioGroup>(this, GRB_RegraFinanceira, "cxDB_RegraFinanceira").Align(alClient);
    inbound_devolucao::ItensRegraFinanceira(cxDB_RegraFinanceira);
    GradeLista(this, gbBoletimOcorrencia, "cxGridBO", cxGridBO, cxGridBODBTableView1, cxGridBOLevel1, DS_RxMemoryBO,
               {{"ID_BOLETIM_OCORRENCIA_DEV", "B.O."}, {"DATA", "Data"}, {"SEQUENCIAL_PEDIDO", "Pedido"},
                {"NF", "N.F."}, {"TIPO_DEVOLUCAO", "Tipo Devolução"}, {"DESC_RECEPCAO_FISICA", ""}});
    cxGridBODBTableView1->GetColumnByFieldName("DESC_RECEPCAO_FISICA")->Visible = false;

    gbOrdemCompraAnimais = Make<TGroupBox>(this, pnTopoDireito, "gbOrdemCompraAnimais")
                               .Caption("Ordem Compra Animais").Align(alTop).Height(120).Visible(false);
    auto* barraOA = Make<TPanel>(this, gbOrdemCompraAnimais, "pnlBotoesOcAnimais").Align(alRight).Width(30).Caption("").Get();
    btnAdicionaOcAnimais = Make<TSpeedButton>(this, barraOA, "btnAdicionaOcAnimais").Caption("+").Bounds(3, 4, 24, 24);
    btnExcluiOcAnimais = Make<TSpeedButton>(this, barraOA, "btnExcluiOcAnimais").Caption("-").Bounds(3, 30, 24, 24);
    GradeLista(this, gbOrdemCompraAnimais, "cxGridOcAnimais", cxGridOcAnimais, cxGridOcAnimaisDBTableView1,
               cxGridOcAnimaisLevel1, DS_RxMemoryOcAnimais,
               {{"ID_ORDEM_COMPRA_GADO", "Número"}, {"PECUARISTA", "Pecuarista"}, {"PROPRIEDADE", "Propriedade"},
                {"VALOR_TOTAL", "Valor Total"}});

    pnlItens = Make<TPanel>(this, this, "pnlItens").Align(alTop).Height(262).Caption("");
    pnlBotoesItens = Make<TPanel>(this, pnlItens, "pnlBotoesItens").Align(alRight).Width(30).Caption("");
    btn_ExportaExcelNotaEntrada = Make<TSpeedButton>(this, pnlBotoesItens, "btn_ExportaExcelNotaEntrada")
                                      .Hint("Exportar para Excel").ShowHint(true).Caption("XLS").Bounds(3, 4, 24, 24);
    btnVisualizaRegrasImpostos = Make<TSpeedButton>(this, pnlBotoesItens, "btnVisualizaRegrasImpostos")
                                     .Hint("Visualizar Regras de Impostos").ShowHint(true).Caption("R")
                                     .Bounds(3, 30, 24, 24).Visible(false);

    pnlVencimentos = Make<TPanel>(this, this, "pnlVencimentos").Align(alClient).Caption("");
    gbDocumentosReferenciados = Make<TGroupBox>(this, pnlVencimentos, "gbDocumentosReferenciados")
                                    .Caption("Documentos Referenciados").Align(alRight).Width(560);
    pnlDocRefNaoEncontrado = Make<TPanel>(this, gbDocumentosReferenciados, "pnlDocRefNaoEncontrado")
                                 .Align(alBottom).Height(22).Caption("").Visible(false).Color(clYellow);
    lbDocRefNaoEncontrado =
        Make<TLabel>(this, pnlDocRefNaoEncontrado, "lbDocRefNaoEncontrado")
            .Caption("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada")
            .Pos(4, 4);
    pnlDocRefNaoEncontradoSaida = Make<TPanel>(this, gbDocumentosReferenciados, "pnlDocRefNaoEncontradoSaida")
                                      .Align(alBottom).Height(22).Visible(false).Color(clYellow)
                                      .Caption("Documento referenciado como Nota de Saída não autorizado.");
    cxGrid3 = Make<TcxGrid>(this, gbDocumentosReferenciados, "cxGrid3").Align(alClient);
    cxGridDBTableView1 = Make<TcxGridDBTableView>(this, cxGrid3, "cxGridDBTableView1");
    cxGrid3Level1 = Make<TcxGridLevel>(this, cxGrid3, "cxGrid3Level1");
    cxGrid3Level1->SetGridView(cxGridDBTableView1);
    cxGridDBTableView1->DataController.SetDataSource(DS_RxMemoryDocRelacionados);
    cxGridDBTableView1->OptionsData.Editing = false;
    cxGridDBTableView1->OptionsData.Inserting = false;
    cxGridDBTableView1->OptionsData.Deleting = false;
    cxGridDBTableView1->OptionsView.GroupByBox = false;
    for (auto [campo, titulo] : {std::pair{"Mod", "Modelo"}, {"Nota", "Nota"}, {"DataEmissao", "Data Emissão"},
                                 {"especie", "Espécie"}, {"serie", "Série"}, {"chaveacesso", "Chave Acesso"},
                                 {"tipo_doc", "Tipo Doc."}})
        Coluna<TcxGridDBColumn>(this, cxGridDBTableView1, std::string("cxGridDBTableView1") + campo, campo, titulo);
    {
        TcxGridDBTableView* v = cxGridDBTableView1;
        xmlimport_detail::LargurasColunas({{v->GetColumnByFieldName("Mod"), "55"},
                                           {v->GetColumnByFieldName("Nota"), "999999999"},
                                           {v->GetColumnByFieldName("DataEmissao"), xmlimport_detail::kAmostraData},
                                           {v->GetColumnByFieldName("especie"), "NFe"},
                                           {v->GetColumnByFieldName("serie"), "999"},
                                           {v->GetColumnByFieldName("chaveacesso"), xmlimport_detail::kAmostraChave},
                                           {v->GetColumnByFieldName("tipo_doc"), "Entrada"}});
        // The group as wide as its columns and the grid's frame and scroll bar.
        int largura = 40;
        for (int i = 0; i < v->ColumnCount(); ++i) largura += v->Columns(i)->Width;
        gbDocumentosReferenciados->Width = largura;
    }

    auto* esquerda = Make<TPanel>(this, pnlVencimentos, "pnlTitulosDistribuicao").Align(alClient).Caption("").Get();
    gbTitulosPagar = Make<TGroupBox>(this, esquerda, "gbTitulosPagar").Caption("Títulos a Pagar").Align(alClient);
    pTituloPagar = Make<TPanel>(this, gbTitulosPagar, "pTituloPagar").Align(alRight).Width(30).Caption("");
    sbInserirTitulo = Make<TSpeedButton>(this, pTituloPagar, "sbInserirTitulo").Hint("Inclui Titulo").ShowHint(true)
                          .Caption("+").Bounds(3, 4, 24, 24);
    sbExcluirTitulo = Make<TSpeedButton>(this, pTituloPagar, "sbExcluirTitulo").Hint("Exclui Titulo").ShowHint(true)
                          .Caption("-").Bounds(3, 30, 24, 24);
    cxGrid2 = Make<TcxGrid>(this, gbTitulosPagar, "cxGrid2").Align(alClient);
    cxGrid2DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid2, "cxGrid2DBTableView1");
    cxGrid2Level1 = Make<TcxGridLevel>(this, cxGrid2, "cxGrid2Level1");
    cxGrid2Level1->SetGridView(cxGrid2DBTableView1);
    cxGrid2DBTableView1->DataController.SetDataSource(Ds_Titulos);
    cxGrid2DBTableView1->OptionsView.Footer = true;
    cxGrid2DBTableView1->OptionsView.GroupByBox = false;
    cxGrid2->PopupMenu = PopupMenu2;
    {
        TcxGridDBTableView* v = cxGrid2DBTableView1;
        cxGrid2DBTableView1Fornedeor =
            Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1Fornedeor", "Fornecedor", "Fornecedor", true);
        cxGrid2DBTableView1Fornedeor->SetPropertiesClass<TcxButtonEditProperties>();
        cxGrid2DBTableView1RazaoSocial =
            Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1RazaoSocial", "RazaoSocial", "Razão Social");
        cxGrid2DBTableViewVenc =
            Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableViewVenc", "DataVencimento", "Data Vencimento", true);
        cxGrid2DBTableViewVenc->SetPropertiesClass<TcxDateEditProperties>();
        cxGrid2DBTableView1Valor = Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1Valor", "Valor", "Valor", true);
        cxGrid2DBTableView1Valor->Summary.FooterKind = skSum;
        cxGrid2DBTableView1Valor->Summary.FooterFormat = "###,###,###,##0.00";
        cxGrid2DBTableView1AdiantamentoDescricao = Coluna<TcxGridDBColumn>(
            this, v, "cxGrid2DBTableView1AdiantamentoDescricao", "AdiantamentoDescricao", "Observação");
        cxGrid2DBTableView1Aprovado = Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1Aprovado", "Aprovado", "Aprovado");
        cxGrid2DBTableView1Adiantamento =
            Coluna<TcxGridDBColumn>(this, v, "cxGrid2DBTableView1Adiantamento", "Adiantamento", "Adiantamento");
        cxGrid2DBTableView1SequencialTitulo = Coluna<TcxGridDBColumn>(
            this, v, "cxGrid2DBTableView1SequencialTitulo", "SequencialTitulo", "Sequencial Título");
        for (TcxGridDBColumn* c : {cxGrid2DBTableView1Aprovado, cxGrid2DBTableView1Adiantamento,
                                   cxGrid2DBTableView1SequencialTitulo})
            c->Visible = false;
        xmlimport_detail::LargurasColunas({{cxGrid2DBTableView1Fornedeor, xmlimport_detail::kAmostraCodigo},
                                           {cxGrid2DBTableView1RazaoSocial, xmlimport_detail::kAmostraNome},
                                           {cxGrid2DBTableViewVenc, xmlimport_detail::kAmostraData},
                                           {cxGrid2DBTableView1Valor, xmlimport_detail::kAmostraValor},
                                           {cxGrid2DBTableView1AdiantamentoDescricao, xmlimport_detail::kAmostraNome}});
    }

    GBDistribuicao = Make<TGroupBox>(this, esquerda, "GBDistribuicao").Caption("Distribuição Financeira")
                         .Align(alBottom).Height(140).Visible(false);
    auto* barraDist = Make<TPanel>(this, GBDistribuicao, "pnlBotoesDistribuicao").Align(alRight).Width(30).Caption("").Get();
    BIncluirDistribuicao = Make<TSpeedButton>(this, barraDist, "BIncluirDistribuicao")
                               .Hint("Inclui Distribuição Financeira").ShowHint(true).Caption("+").Bounds(3, 4, 24, 24);
    BExcluirDistribuicao = Make<TSpeedButton>(this, barraDist, "BExcluirDistribuicao")
                               .Hint("Exclui Distribuição Financeira").ShowHint(true).Caption("-").Bounds(3, 30, 24, 24);
    cxGrid5 = Make<TcxGrid>(this, GBDistribuicao, "cxGrid5").Align(alClient);
    cxGridDBDistribuicaoFinanceira = Make<TcxGridDBTableView>(this, cxGrid5, "cxGridDBDistribuicaoFinanceira");
    cxGrid5Level1 = Make<TcxGridLevel>(this, cxGrid5, "cxGrid5Level1");
    cxGrid5Level1->SetGridView(cxGridDBDistribuicaoFinanceira);
    {
        TcxGridDBTableView* v = cxGridDBDistribuicaoFinanceira;
        v->DataController.SetDataSource(DS_DistribuicaoCusto);
        v->OptionsView.Footer = true;
        v->OptionsView.GroupByBox = false;
        cxGrid5DBCodigoContaContabil =
            Coluna<TcxGridDBColumn>(this, v, "cxGrid5DBCodigoContaContabil", "CodigoContaContabil", "Código", true);
        cxGrid5DBCodigoContaContabil->SetPropertiesClass<TcxButtonEditProperties>();
        cxGrid5DBContaContabil =
            Coluna<TcxGridDBColumn>(this, v, "cxGrid5DBContaContabil", "ContaContabil", "Conta Contábil");
        cxGrid5DBCodObjetoCusto =
            Coluna<TcxGridDBColumn>(this, v, "cxGrid5DBCodObjetoCusto", "CodigoObjetoCusto", "Código", true);
        cxGrid5DBCodObjetoCusto->SetPropertiesClass<TcxButtonEditProperties>();
        cxGrid5DBObjetoCusto = Coluna<TcxGridDBColumn>(this, v, "cxGrid5DBObjetoCusto", "ObjetoCusto", "Objeto Custo");
        cxGrid5DBValor = Coluna<TcxGridDBColumn>(this, v, "cxGrid5DBValor", "Valor", "Valor", true);
        cxGrid5DBValor->Summary.FooterKind = skSum;
        cxGrid5DBValor->Summary.FooterFormat = "###,###,###,##0.00";
        for (TcxGridDBColumn* c : {cxGrid5DBContaContabil, cxGrid5DBObjetoCusto}) c->Options.Focusing = false;
    }

    pnlGerandoNota = Make<TPanel>(this, this, "pnlGerandoNota").Caption("Aguarde, criando nota!")
                         .Bounds(300, 300, 300, 60).Visible(false).FontSize(14).FontStyle({fsBold});
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaGradeItens() {
    using namespace vcl;
    cxGrid1 = Make<TcxGrid>(this, pnlItens, "cxGrid1").Align(alClient);
    cxGrid1->Height = 262;
    cxGrid1DBBandedTableView1 = Make<TcxGridDBBandedTableView>(this, cxGrid1, "cxGrid1DBBandedTableView1");
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBBandedTableView1);
    TcxGridDBBandedTableView* v = cxGrid1DBBandedTableView1;
    v->DataController.SetDataSource(DS_RxMemoryData);
    v->OptionsView.Footer = true;
    v->OptionsView.GroupByBox = false;
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsBehavior.GoToNextCellOnEnter = true;
    v->OptionsBehavior.FocusCellOnTab = true;
    for (const char* b : {"Itens", "Material", "CFOP", "ICMS", "ICMS ST", "IPI", "PIS/COFINS",
                          "FCP - Fundo de Combate a Pobreza"})
        v->Bands.Add()->Caption = b;

    enum Tipo { Leitura, Edita, Botao, Memo, Marca, Lista };
    struct Col {
        TcxGridDBBandedColumn** Destino;
        const char* Nome;  // after the view's name
        const char* Campo;
        const char* Titulo;
        int Banda;
        Tipo Editor;
    };
    const Col colunas[] = {
        {&cxGrid1DBBandedTableView1ProdutoDe, "1ProdutoDe", "ProdutoDe", "Código", 0, Leitura},
        {&cxGrid1DBBandedTableView1ProdutoDescricao, "1ProdutoDescricao", "ProdutoDescricao", "Descrição", 0, Memo},
        {&cxGrid1DBBandedTableView1ProdutoQtde, "1ProdutoQtde", "ProdutoQtde", "Qtde", 0, Leitura},
        {&cxGrid1DBBandedTableView1UnidadeMedida, "1UnidadeMedida", "UnidadeMedida", "Und", 0, Edita},
        {&cxGrid1DBBandedTableView1ProdutoUnitario, "1ProdutoUnitario", "ProdutoUnitario", "Unitário", 0, Leitura},
        {&cxGrid1DBBandedTableView1ProdutoValor, "1ProdutoValor", "ProdutoValor", "Valor Bruto", 0, Leitura},
        {&cxGrid1DBBandedTableView1ProdutoValorLiquido, "1ProdutoValorLiquido", "ProdutoValorLiquido",
         "Valor Líquido", 0, Leitura},
        {&cxGrid1DBBandedTableView1ProdutoPara, "1ProdutoPara", "ProdutoPara", "Código", 1, Botao},
        {&cxGrid1DBBandedTableView1DescricaoProdutoPara, "1DescricaoProdutoPara", "DescricaoProdutoPara",
         "Descrição", 1, Leitura},
        {&cxGrid1DBBandedTableView1NotaRemessa, "1NotaRemessa", "NotaRemessa", "Nota Remessa", 1, Botao},
        {&cxGrid1DBBandedTableView1UnidadeMaterial, "1UnidadeMaterial", "UnidadeMaterial", "Und", 1, Botao},
        {&cxGrid1DBBandedTableView1QtdeXCPC, "1QtdeXCPC", "QtdeCxPc", "Qtde Cx/Pç", 1, Edita},
        {&cxGrid1DBBandedTableView1QuantidadeCompra, "1QuantidadeCompra", "QuantidadeCompra", "Qtde Compra", 1,
         Leitura},
        {&cxGrid1DBBandedTableView1Fator, "1Fator", "FatorConversao", "Fator", 1, Edita},
        {&cxGrid1DBBandedTableView1UnidadeEstoque, "1UnidadeEstoque", "UnidadeEstoque", "Und Estoque", 1, Leitura},
        {&cxGrid1DBBandedTableView1QuantidadeConvertida, "1QuantidadeConvertida", "QuantidadeConvertida",
         "Qtde Estoque", 1, Leitura},
        {&cxGrid1DBBandedTableView1AplicacaoDireta, "1AplicacaoDireta", "AplicacaoDireta", "Aplicação Direta", 1,
         Marca},
        {&cxGrid1DBBandedTableView1CodigoAlmoxarifado, "1CodigoAlmoxarifado", "CodigoAlmoxarifado", "Almox", 1,
         Botao},
        {&cxGrid1DBBandedTableView1AgruparMaterial, "1AgruparMaterial", "AgruparMaterial", "Agrupar Qtde*", 1,
         Marca},
        {&cxGrid1DBBandedTableView1CfopDe, "1CfopDe", "CfopDe", "DE", 2, Leitura},
        {&cxGrid1DBBandedTableView1CfopPara, "1CfopPara", "CfopPara", "PARA", 2, Botao},
        {&cxGrid1DBBandedTableView1IcmsDe, "1IcmsDe", "IcmsDe", "DE", 3, Leitura},
        {&cxGrid1DBBandedTableView1IcmsPara, "1IcmsPara", "IcmsPara", "PARA", 3, Botao},
        {&cxGrid1DBBandedTableViewAliqICMS, "AliqICMS", "AliquotaIcms", "Alíq.", 3, Edita},
        {&cxGrid1DBBandedTableView1ReducaoIcms, "1ReducaoIcms", "ReducaoIcms", "% Redução", 3, Edita},
        {&cxGrid1DBBandedTableView1FORMATO_ICMS_ST_RETIDO, "1FORMATO_ICMS_ST_RETIDO", "FORMATO_ICMS_ST_RETIDO",
         "Formato", 4, Lista},
        {&cxGrid1DBBandedTableView1BaseCalculoIcmsST, "1BaseCalculoIcmsST", "BASE_CALCULO_ICMS_ST_RETIDO",
         "Base Cálculo", 4, Edita},
        {&cxGrid1DBBandedTableView1AliquotaIcmsST, "1AliquotaIcmsST", "ALIQUOTA_ICMS_ST_RETIDO", "Alíq.", 4, Edita},
        {&cxGrid1DBBandedTableView1Column1, "1Column1", "ALIQUOTA_RED_ICMS_ST_RETIDO", "Alíq Red.", 4, Edita},
        {&cxGrid1DBBandedTableView1ValorIcmsST, "1ValorIcmsST", "VALOR_ICMS_ST_RETIDO", "Valor", 4, Edita},
        {&cxGrid1DBBandedTableView1IpiDe, "1IpiDe", "IpiDe", "DE", 5, Leitura},
        {&cxGrid1DBBandedTableView1IpiPara, "1IpiPara", "IpiPara", "PARA", 5, Botao},
        {&cxGrid1DBBandedTableViewALIQIPI, "ALIQIPI", "AliquotaIPI", "Alíq.", 5, Edita},
        {&cxGrid1DBBandedTableView1CofinsDe, "1CofinsDe", "CofinsDe", "DE", 6, Leitura},
        {&cxGrid1DBBandedTableView1CofinsPara, "1CofinsPara", "CofinsPara", "PARA", 6, Botao},
        {&cxGrid1DBBandedTableViewAliqPIS, "AliqPIS", "AliquotaPis", "Alíq.PIS", 6, Edita},
        {&cxGrid1DBBandedTableView1ColumnALQCOFINS, "1ColumnALQCOFINS", "AliquotaCofins", "Alíq.COF", 6, Edita},
        {&cxGrid1DBBandedTableView1BASE_CALCULO_FCP_ST, "1BASE_CALCULO_FCP_ST", "BASE_CALCULO_FCP_ST",
         "Base Cálculo FCP ST", 7, Edita},
        {&cxGrid1DBBandedTableView1ALIQUOTA_CALCULO_FCP_ST, "1ALIQUOTA_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST",
         "Alíq. FCP ST", 7, Edita},
        {&cxGrid1DBBandedTableView1VALOR_FCP_ST, "1VALOR_FCP_ST", "VALOR_FCP_ST", "Valor FCP ST", 7, Edita},
        {&cxGrid1DBBandedTableView1BASE_CALCULO_FCP_ST_RET, "1BASE_CALCULO_FCP_ST_RET", "BASE_CALCULO_FCP_ST_RET",
         "Base Cálculo FCP ST Ret", 7, Edita},
        {&cxGrid1DBBandedTableView1ALIQUOTA_CALCULO_FCP_ST_RET, "1ALIQUOTA_CALCULO_FCP_ST_RET",
         "ALIQUOTA_CALCULO_FCP_ST_RET", "Alíq. FCP ST Ret", 7, Edita},
        {&cxGrid1DBBandedTableView1VALOR_FCP_ST_RET, "1VALOR_FCP_ST_RET", "VALOR_FCP_ST_RET", "Valor FCP ST Ret", 7,
         Edita},
    };
    int posicao = 0;
    for (const Col& c : colunas) {
        TcxGridDBBandedColumn* col =
            Coluna<TcxGridDBBandedColumn>(this, v, std::string("cxGrid1DBBandedTableView") + c.Nome, c.Campo,
                                          c.Titulo, c.Editor == Edita || c.Editor == Botao || c.Editor == Lista);
        col->Position.BandIndex = c.Banda;
        col->Position.ColIndex = posicao++;
        switch (c.Editor) {
            case Botao: col->SetPropertiesClass<TcxButtonEditProperties>(); break;
            case Memo: {
                auto& p = col->SetPropertiesClass<TcxMemoProperties>();
                p.ReadOnly = true;
                p.MaxLength = 60;
                p.ScrollBars = ssHorizontal;
                break;
            }
            case Lista: {
                auto& p = col->SetPropertiesClass<TcxLookupComboBoxProperties>();
                p.ListSource = DS_FormatoST;
                p.KeyFieldNames = "ID";
                p.ListFieldNames = "DESCRICAO";
                break;
            }
            case Marca: {
                auto& p = col->SetPropertiesClass<TcxCheckBoxProperties>();
                if (std::string(c.Campo) == "AplicacaoDireta") {
                    p.ValueChecked = rtl::Variant(1);
                    p.ValueUnchecked = rtl::Variant(0);
                    p.ReadOnly = true;
                } else {
                    // The box stores its truth value as text; a box never
                    // touched stays empty.
                    p.ValueChecked = rtl::Variant("True");
                    p.ValueUnchecked = rtl::Variant("False");
                    col->Options.Editing = true;
                }
                break;
            }
            default: break;
        }
        *c.Destino = col;
    }
    // Each column shows its longest value whole; the rest only its caption.
    xmlimport_detail::LargurasColunas({{cxGrid1DBBandedTableView1ProdutoDe, "99999999999999"},
                                       {cxGrid1DBBandedTableView1ProdutoDescricao, xmlimport_detail::kAmostraDescricao},
                                       {cxGrid1DBBandedTableView1ProdutoQtde, "99.999,99"},
                                       {cxGrid1DBBandedTableView1UnidadeMedida, "UN"},
                                       {cxGrid1DBBandedTableView1ProdutoUnitario, xmlimport_detail::kAmostraValor},
                                       {cxGrid1DBBandedTableView1ProdutoValor, xmlimport_detail::kAmostraValor},
                                       {cxGrid1DBBandedTableView1ProdutoValorLiquido, xmlimport_detail::kAmostraValor},
                                       {cxGrid1DBBandedTableView1ProdutoPara, xmlimport_detail::kAmostraCodigo},
                                       {cxGrid1DBBandedTableView1DescricaoProdutoPara, xmlimport_detail::kAmostraDescricao},
                                       {cxGrid1DBBandedTableView1NotaRemessa, "999999999"},
                                       {cxGrid1DBBandedTableView1UnidadeMaterial, "UN"},
                                       {cxGrid1DBBandedTableView1QtdeXCPC, "9999"},
                                       {cxGrid1DBBandedTableView1QuantidadeCompra, "99.999,999"},
                                       {cxGrid1DBBandedTableView1Fator, "9999,9999"},
                                       {cxGrid1DBBandedTableView1UnidadeEstoque, "UN"},
                                       {cxGrid1DBBandedTableView1QuantidadeConvertida, "99.999,999"},
                                       {cxGrid1DBBandedTableView1AplicacaoDireta, ""},
                                       {cxGrid1DBBandedTableView1CodigoAlmoxarifado, xmlimport_detail::kAmostraCodigo},
                                       {cxGrid1DBBandedTableView1AgruparMaterial, ""},
                                       {cxGrid1DBBandedTableView1CfopDe, "6101"},
                                       {cxGrid1DBBandedTableView1CfopPara, "2102"},
                                       {cxGrid1DBBandedTableView1IcmsDe, "000"},
                                       {cxGrid1DBBandedTableView1IcmsPara, "000"},
                                       {cxGrid1DBBandedTableViewAliqICMS, "99,99"},
                                       {cxGrid1DBBandedTableView1ReducaoIcms, "99,99"},
                                       {cxGrid1DBBandedTableView1FORMATO_ICMS_ST_RETIDO, ""},
                                       {cxGrid1DBBandedTableView1BaseCalculoIcmsST, xmlimport_detail::kAmostraValor},
                                       {cxGrid1DBBandedTableView1AliquotaIcmsST, "99,99"},
                                       {cxGrid1DBBandedTableView1Column1, "99,99"},
                                       {cxGrid1DBBandedTableView1ValorIcmsST, xmlimport_detail::kAmostraValor},
                                       {cxGrid1DBBandedTableView1IpiDe, "99"},
                                       {cxGrid1DBBandedTableView1IpiPara, "99"},
                                       {cxGrid1DBBandedTableViewALIQIPI, "99,99"},
                                       {cxGrid1DBBandedTableView1CofinsDe, "99"},
                                       {cxGrid1DBBandedTableView1CofinsPara, "99"},
                                       {cxGrid1DBBandedTableViewAliqPIS, "99,9999"},
                                       {cxGrid1DBBandedTableView1ColumnALQCOFINS, "99,9999"},
                                       {cxGrid1DBBandedTableView1BASE_CALCULO_FCP_ST, xmlimport_detail::kAmostraValor},
                                       {cxGrid1DBBandedTableView1ALIQUOTA_CALCULO_FCP_ST, "99,99"},
                                       {cxGrid1DBBandedTableView1VALOR_FCP_ST, xmlimport_detail::kAmostraValor},
                                       {cxGrid1DBBandedTableView1BASE_CALCULO_FCP_ST_RET, xmlimport_detail::kAmostraValor},
                                       {cxGrid1DBBandedTableView1ALIQUOTA_CALCULO_FCP_ST_RET, "99,99"},
                                       {cxGrid1DBBandedTableView1VALOR_FCP_ST_RET, xmlimport_detail::kAmostraValor}});
    cxGrid1DBBandedTableView1ProdutoValorLiquido->Summary.FooterKind = skSum;
    cxGrid1DBBandedTableView1ProdutoValorLiquido->Summary.FooterFormat = "###,###,###,##0.00";
}

std::string& TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumento() {
    return U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML;
}
bool& TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ParametroCteGravadoTela() {
    return U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ParametroCteGravado;
}

// ---- the opener's face -------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaXML(const std::string& Texto) {
    XMLDocument1->SetActive(false);
    XMLDocument1->XML.Clear();
    XMLDocument1->XML.Add(Texto);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineDestino(double Empresa, const std::string& Uf) {
    CodigoEmpresa = Empresa;
    UfEmpresa = Uf;
}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineChave(const std::string& Chave) { nChaveAcesso = Chave; }
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineEspecie(const std::string& Especie) { nEspecie = Especie; }
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineFornecedor(double Fornecedor) { codigo_fornecedor = Fornecedor; }

// ---- creation, show and close ---------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    Confere = false;
    ExisteRegraCTE = false;
    ExisteRegraNFE = false;
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
    regrasImposto_ = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(
        nullptr, F_Nota_Entrada_Detalhe_Item_RegrasImposto);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
    pnlDocRefNaoEncontrado->SetVisible(false);
    pnlDocRefNaoEncontradoSaida->SetVisible(false);
    vCategoriaServico = 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    Action = vcl::caFree;
    TF_DetailGrid5::FormClose(Sender, Action);
    U_KORVA::FechaQueries(this);
    for (db::TRxMemoryData* t : {RxMDistribuicaoCusto, RxMDistribuicaoCustoAux, RxMemoryBO, RxMemoryData,
                                 RxMemoryDataAux, RxMemoryDocRelacionados, RxMemoryOrdemCompra, RxMemoryOcAnimais,
                                 RxMTitulos})
        if (t) t->Close();  // the older screen has no occurrence or cattle lists
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataNewRecord(db::TDataSet& DataSet) {
    for (const char* c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST",
                          "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
                          "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET"})
        DataSet.FieldByName(c).SetAsFloat(0);
}

// ---- binding the document ------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaXML(const std::function<void(const xmldom::IXMLDocumentPtr&)>& Liga) {
    // A received document is read as it came: nothing read creates a node,
    // and a document that brings its own DTD is refused.
    XMLDocument1->Options |= xmldom::doReadWithoutCreate;
    XMLDocument1->ParseOptions |= xmldom::poProhibitDTD;
    XMLDocument1->SetActive(true);
    try {
        Liga(XMLDocument1->Document());
    } catch (...) {
        XMLDocument1->SetActive(false);
        throw;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefinePartes(const std::string& Dest, const std::string& DestCPF,
                                                            const std::string& Emit, const std::string& EmitCPF) {
    CNPJDestinatario = Dest.empty() ? DestCPF : Dest;
    CNPJEmitente = Emit.empty() ? EmitCPF : Emit;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const std::string& sEspecie) {
    LigaXML([&](const xmldom::IXMLDocumentPtr& doc) {
        if (EhNFe(sEspecie)) {
            auto proc = procNFe_v400::GetnfeProc(doc);
            auto inf = proc->Get_NFe()->Get_InfNFe();
            DefinePartes(inf->Get_Dest()->Get_CNPJ(), inf->Get_Dest()->Get_CPF(), inf->Get_Emit()->Get_CNPJ(),
                         inf->Get_Emit()->Get_CPF());
            DocXML = proc;
        } else {
            auto proc = procCTe_v200::GetcteProc(doc);
            auto inf = proc->Get_CTe()->Get_InfCte();
            DefinePartes(inf->Get_Dest()->Get_CNPJ(), inf->Get_Dest()->Get_CPF(), inf->Get_Emit()->Get_CNPJ(), "");
            DocXMLCTe = proc;
        }
    });
}

// ---- the load ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal() {
    // 1
    Q_FormatoST->Close();
    Q_FormatoST->Open();
    contadorTitulo_ = 1;
    edt_CategoriaEntrada->SetText("");
    DataEmissao.clear();
    edt_DataEmi->SetEditValue(rtl::Null);
    // 2
    TipoDocumento() = EhNFe(nEspecie) ? "NFe" : "CTe";
    const bool cte = TipoDocumento() == "CTe";
    cxGrid1->Height = cte ? 210 : 262;
    pnlItens->Height = cxGrid1->Height;
    pTituloPagar->SetVisible(cte);
    // 3
    AbreTabelasCarga();
    RxMemoryBO->CreateDataSet();
    RxMemoryOcAnimais->CreateDataSet();
    // 4 and 5
    LeCabecalho();
    if (!LeFornecedor()) {
        vcl::Application->MessageBox("Entidade não cadastrada", "Importação XML", vcl::MB_ICONINFORMATION);
        rtl::Abort();
    }
    // 6
    MostraEmissao();
    // 7
    {
        foundation_detail::Consulta q;
        q.Linha("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        q.Open();
        UfDestinatario = q.IsEmpty() ? std::string() : q.FieldByName("UF").AsString();
    }
    // 8
    L_Documento->SetCaption(NumeroNota);
    L_Valor->SetCaption(ValorTotal);
    // 9 to 11
    LeTransporte();
    CarregaTitulos();
    if (cte) CarregaDocumentosRelacionados();
    // 12
    TerminaCarga();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AbreTabelasCarga() {
    q_CategoriaEntrada->Close();
    Q_Almoxarifado->Close();
    RxMemoryData->CreateDataSet();
    RxMDistribuicaoCusto->CreateDataSet();
    Q_ParametrosMateriais->Close();
    Q_ParametrosMateriais->ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
    Q_ParametrosMateriais->Open();
    RxMemoryOrdemCompra->CreateDataSet();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraEmissao() {
    if (DataEmissao != "//") {
        edt_DataEmi->SetDate(xmlimport_detail::Data(DataEmissao));
        edt_DataEmi->SetEnabled(false);
    } else {
        edt_DataEmi->SetEnabled(true);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TerminaCarga() {
    RxMemoryData->SortOnFields("ProdutoPara", false);
    Confere = true;
    lbPreenchimento->SetVisible(edt_Data->EditValue().IsNullOrEmpty() || edt_CategoriaEntrada->Value() == 0);
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeCabecalho() {
    using xmlimport_detail::DataXML;
    if (TipoDocumento() == "NFe") {
        auto inf = DocXML->Get_NFe()->Get_InfNFe();
        auto tot = inf->Get_Total()->Get_ICMSTot();
        xmlimport_detail::LeCabecalhoNFe(*this, inf);
        Valor_FCP_ST = tot->Get_VFCPST();
        Valor_FCP_ST_RET = tot->Get_VFCPSTRet();
        btnPreview->SetVisible(true);
        gbDocumentosReferenciados->SetVisible(false);
        return;
    }
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    auto ide = inf->Get_Ide();
    const std::string id = inf->Get_Id();
    // "CTe" and the 44 digits of the key.
    ChaveAcessoNFe = rtl::Length(id) == 47 ? rtl::Copy(id, 4, 44) : id;
    DataEmissao = DataXML(ide->Get_DhEmi());
    NumeroNota = ide->Get_NCT();
    Serie = ide->Get_Serie();
    Especie = "57";
    DespesasAcessorias = "0";
    ValorTotal = inf->Get_VPrest()->Get_VTPrest();
    Descontos = "0";
    TotalProdutos = "0";
    ValorIPINota = "0";
    ValorFrete = "0";
    SubstituicaoICMS = "0";
    Valor_FCP_ST = "0";
    Valor_FCP_ST_RET = "0";
    valorServico = ValorTotal;
    ValorIPI = "0";
    cMunicipioOrigem = ide->Get_CMunIni();
    cMunicipioDestino = ide->Get_CMunFim();
    UFIni = ide->Get_UFIni();
    UFFim = ide->Get_UFFim();
    btnPreview->SetVisible(false);
    gbDocumentosReferenciados->SetVisible(true);
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeFornecedor() {
    foundation_detail::Consulta q;
    xmlimport_detail::AbreEntidadeEmitente(
        q,
        "E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR, "
        "NVL(F.NATUREZA_ESTABELECIMENTO,0) NATUREZA_ESTABELECIMENTO, "
        "CASE WHEN NVL(E.SIMPLES_NACIONAL,0) = 1 THEN 2 ELSE "
        "CASE WHEN NVL(C.CONSUMIDOR_FINAL,0) = 1 THEN 1 ELSE 0 END END ENQUADRAMENTO_CLIENTE, "
        "CASE WHEN NVL(E.SIMPLES_NACIONAL,0) = 1 THEN 2 ELSE 0 END ENQUADRAMENTO_FORNECEDOR",
        codigo_fornecedor, CNPJEmitente);
    if (q.IsEmpty()) return false;
    codFornec = q.FieldByName("CODIGO_FORNECEDOR").AsFloat();
    IdEntidade = q.FieldByName("ID_ENTIDADE").AsFloat();
    codigo_fornecedor = codFornec;
    codFornecNf = codFornec;
    UF = q.FieldByName("UF").AsString();
    L_Remetente->SetCaption(q.FieldByName("NOME").AsString());
    NaturezaEstabelecimento = int(q.FieldByName("NATUREZA_ESTABELECIMENTO").AsInteger());
    static const char* const naturezas[] = {"Nulo", "Distribuidor", "Fabricante", "Operador Logístico", "Importador"};
    if (NaturezaEstabelecimento >= 0 && NaturezaEstabelecimento <= 4)
        NaturezaEstabelecimentoDescricao = naturezas[NaturezaEstabelecimento];
    static const char* const enquadramentos[] = {"Nulo", "Consumidor", "Simples Nacional"};
    EnquadramentoCliente = int(q.FieldByName("ENQUADRAMENTO_CLIENTE").AsInteger());
    EnquadramentoFornecedor = int(q.FieldByName("ENQUADRAMENTO_FORNECEDOR").AsInteger());
    EnquadramentoClienteDescricao = enquadramentos[std::clamp(EnquadramentoCliente, 0, 2)];
    EnquadramentoFornecedorDescricao = enquadramentos[std::clamp(EnquadramentoFornecedor, 0, 2)];
    return true;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeTransporte() {
    if (TipoDocumento() != "NFe") {
        xmlimport_detail::TransporteCTe(PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora);
        return;
    }
    // The last volume wins.
    xmlimport_detail::LeTransporteNFe(*this, DocXML->Get_NFe()->Get_InfNFe()->Get_Transp());
}

// ---- section C: the first payable titles ------------------------------------------------------------

namespace {

// What is left of an amount after the advances still to be taken off, and
// what is left of those: the advances go title by title, in document order,
// never below zero.
oraemu::Decimal Desconta(const oraemu::Decimal& valor, oraemu::Decimal& adiantamentos) {
    if (adiantamentos.Sign() <= 0 || valor.Sign() <= 0) return valor;
    const oraemu::Decimal tirado = Compare(valor, adiantamentos) < 0 ? valor : adiantamentos;
    adiantamentos = adiantamentos - tirado;
    return valor - tirado;
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InsereTitulo(const rtl::Variant& Valor,
                                                             const std::string& NumeroDuplicata,
                                                             const rtl::Variant& Vencimento, int Aprovado,
                                                             const rtl::Variant& Adiantamento) {
    RxMTitulos->Append();
    RxMTitulos->FieldByName("Fornecedor").SetAsString(rtl::FloatToStr(codFornec));
    RxMTitulos->FieldByName("RazaoSocial").SetAsString(L_Remetente->Caption());
    RxMTitulos->FieldByName("NumeroDuplicata").SetAsString(NumeroDuplicata);
    RxMTitulos->FieldByName("Valor").SetValue(Valor);
    RxMTitulos->FieldByName("DataVencimento").SetValue(Vencimento);
    RxMTitulos->FieldByName("Aprovado").SetAsInteger(Aprovado);
    if (Adiantamento.IsNullOrEmpty()) {
        RxMTitulos->FieldByName("Sequencial").SetAsInteger(contadorTitulo_++);
    } else {
        // An advance keeps its own title's number; the counter stays.
        RxMTitulos->FieldByName("Sequencial").SetValue(Adiantamento);
        RxMTitulos->FieldByName("SequencialTitulo").SetValue(Adiantamento);
        RxMTitulos->FieldByName("Adiantamento").SetAsInteger(1);
    }
    RxMTitulos->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaTitulos() {
    using oraemu::Decimal;
    using xmlimport_detail::ValorXML;
    // 1
    RxMTitulos->CreateDataSet();
    RxMemoryDocRelacionados->CreateDataSet();
    U_KORVA::LimpaClausulaIn(1);
    // 2
    Q_Titulo_Adiantamento->Close();
    Q_Titulo_Adiantamento->ParamByName("CGC_FORNECEDOR").SetAsString(CNPJEmitente);
    Q_Titulo_Adiantamento->ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    Q_Titulo_Adiantamento->Open();
    // 3. The document total as a number: the XML's amount read whole (a
    // total written without decimals is that many reais).
    nValotTotalNF = ValorXML(ValorTotal).ToDouble();
    // 4
    const int adiantamentos = Q_Titulo_Adiantamento->RecordCount();
    if (adiantamentos == 1) {
        if (vcl::MessageDlg("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar "
                            "esse título na Nota Entrada?",
                            vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes) {
            db::TQuery* a = Q_Titulo_Adiantamento;
            const double aberto = a->FieldByName("VALOR_ABERTO").AsFloat();
            InsereTitulo(rtl::Variant(aberto > nValotTotalNF ? nValotTotalNF : aberto),
                         a->FieldByName("NUMERO_TITULO").AsString(), a->FieldByName("DATA_VENCIMENTO").Value(),
                         int(a->FieldByName("SITUACAO_APROVACAO").AsInteger()),
                         a->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        }
    } else if (adiantamentos > 1) {
        if (vcl::MessageDlg("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os "
                            "títulos para adicionar na Nota Entrada?",
                            vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes)
            Aberturas::Abre<Aberturas::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(this, nValotTotalNF);
    }
    // 5
    const double adiantado = SomaTitulosAdiantamento();
    if (!(nValotTotalNF == 0 || nValotTotalNF > adiantado)) return;
    Decimal resto = Decimal::Of(adiantado);
    if (TipoDocumento() == "NFe") {
        // 6. The duplicates of cobr, in document order.
        xmldom::IXMLNodePtr cobr = DocXML->Get_NFe()->Get_InfNFe()->Get_Cobr();
        for (auto dup = xmlimport_detail::PrimeiroFilho(cobr, "dup"); dup && dup->LocalName() == "dup";
             dup = xmlimport_detail::ProximoElemento(dup)) {
            const std::string vDup = xmlimport_detail::TextoFilho(dup, "vDup");
            rtl::Variant valor;
            if (!vDup.empty()) {
                const Decimal original = ValorXML(vDup);
                const Decimal v = Desconta(original, resto);
                // A duplicate the advances paid whole is no title of its own.
                if (v.IsZero() && !original.IsZero()) continue;
                valor = rtl::Variant(v.ToDouble());
            }
            InsereTitulo(valor, xmlimport_detail::TextoFilho(dup, "nDup"),
                         xmlimport_detail::VencimentoXML(xmlimport_detail::TextoFilho(dup, "dVenc")));
        }
    } else {
        CarregaTitulosCTe(adiantado);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaTitulosCTe(double Adiantamentos) {
    using oraemu::Decimal;
    using xmlimport_detail::ValorXML;
    sbInserirTitulo->SetEnabled(true);
    sbExcluirTitulo->SetEnabled(true);
    db::TQuery* q = Q_VerificaTransportadora;
    q->Close();
    q->ParamByName("codigo_fornecedor").SetAsFloat(codFornec);
    q->ParamByName("sequencial_categoria_entrada")
        .SetAsFloat(FSeqCategoriaEntrada.IsNullOrEmpty() ? 0.0 : FSeqCategoriaEntrada.AsFloat());
    q->Open();
    const bool regras = !q->IsEmpty() && q->FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() == 1;
    if (!regras) {
        TitulosFaturaCTe(Adiantamentos);
        return;
    }
    // The carrier's instalment rule over the freight less the advances; the
    // criterion only decides whether the first of several is approved.
    sbInserirTitulo->SetEnabled(false);
    sbExcluirTitulo->SetEnabled(false);
    const rtl::TDateTime emissao = xmlimport_detail::Data(DataEmissao);
    const Decimal base = ValorXML(ValorTotal) - Decimal::Of(Adiantamentos);
    for (const auto& p : xmlimport_detail::ParcelasTransportadora(*q, base)) {
        const int aprovado = p.Criterio == "S" && p.Numero == 1 && p.Ultima > 1 ? 1 : 0;
        InsereTitulo(rtl::Variant(p.Valor.ToDouble()), NumeroNota, rtl::Variant(emissao + double(p.Dias)), aprovado);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TitulosFaturaCTe(double Adiantamentos) {
    using oraemu::Decimal;
    using xmlimport_detail::ValorXML;
    // The CT-e's invoice: its original value, else the first component.
    Decimal resto = Decimal::Of(Adiantamentos);
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    xmldom::IXMLNodePtr cobr = inf->Get_InfCTeNorm()->Get_Cobr();
    auto fat = xmlimport_detail::PrimeiroFilho(cobr, "fat");
    if (!fat) return;
    std::string texto = xmlimport_detail::TextoFilho(fat, "vOrig");
    if (texto.empty()) {
        auto comps = inf->Get_VPrest()->Get_Comp();
        if (comps->Count() > 0) texto = comps->Get_Item(0)->Get_VComp();
    }
    rtl::Variant valor;
    if (!texto.empty()) {
        const Decimal original = ValorXML(texto);
        const Decimal v = Desconta(original, resto);
        if (v.IsZero() && !original.IsZero()) return;
        valor = rtl::Variant(v.ToDouble());
    }
    InsereTitulo(valor, NumeroNota, rtl::Variant(xmlimport_detail::Data(DataEmissao)));
}

// ---- section D: the related documents of a CT-e --------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InsereDocumentoRelacionado(const std::string& Chave,
                                                                           const char* EspecieNaoEncontrada) {
    db::TQuery* q = Q_BuscaNotaEntradaSaida;
    q->Close();
    q->ParamByName("chave_acesso").SetAsString(Chave);
    q->ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
    q->Open();
    db::TRxMemoryData* t = RxMemoryDocRelacionados;
    t->Append();
    t->FieldByName("chaveacesso").SetAsString(Chave);
    if (!q->IsEmpty()) {
        t->FieldByName("DataEmissao").SetValue(q->FieldByName("DATA_EMISSAO").Value());
        t->FieldByName("serie").SetValue(q->FieldByName("SERIE").Value());
        t->FieldByName("Nota").SetValue(q->FieldByName("DOCUMENTO").Value());
        t->FieldByName("Mod").SetValue(q->FieldByName("CODIGO_MODELO_DOCUMENTO").Value());
        t->FieldByName("Valor").SetValue(q->FieldByName("VALOR_TOTAL").Value());
        t->FieldByName("especie").SetValue(q->FieldByName("ESPECIE").Value());
        t->FieldByName("sequencial_nota").SetValue(q->FieldByName("SEQUENCIAL_NOTA").Value());
        t->FieldByName("NotaNaoEncontrada").SetAsInteger(0);
        t->FieldByName("tipo_doc").SetValue(q->FieldByName("TIPO_DOC").Value());
        t->FieldByName("situacao").SetValue(q->FieldByName("SITUACAO").Value());
    } else {
        // Model, series and number as the key carries them.
        t->FieldByName("NotaNaoEncontrada").SetAsInteger(1);
        t->FieldByName("serie").SetAsString(rtl::Copy(Chave, 23, 3));
        t->FieldByName("Nota").SetAsString(rtl::Copy(Chave, 26, 9));
        t->FieldByName("Mod").SetAsString(rtl::Copy(Chave, 21, 2));
        t->FieldByName("especie").SetAsString(EspecieNaoEncontrada);
        t->FieldByName("tipo_doc").SetAsString("Não Encon.");
        t->FieldByName("sequencial_nota").SetAsFloat(0);
        t->FieldByName("situacao").Clear();
    }
    t->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDocumentosRelacionados() {
    RxMemoryDocRelacionados->CreateDataSet();
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    xmldom::IXMLNodePtr infDoc = inf->Get_InfCTeNorm()->Get_InfDoc();
    for (auto n = xmlimport_detail::PrimeiroFilho(infDoc, "infNFe"); n; n = xmlimport_detail::ProximoElemento(n))
        InsereDocumentoRelacionado(xmlimport_detail::TextoFilho(n, "chave"), "NFe");
    auto comp = xmlimport_detail::PrimeiroFilho(xmldom::IXMLNodePtr(inf), "infCteComp");
    for (auto n = xmlimport_detail::PrimeiroFilho(comp, "chCTe"); n; n = xmlimport_detail::ProximoElemento(n))
        InsereDocumentoRelacionado(Texto(n->NodeValue()), "CTe");
}
