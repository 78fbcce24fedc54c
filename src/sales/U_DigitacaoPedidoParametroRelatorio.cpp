#include "sales/U_DigitacaoPedidoParametroRelatorio.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Listagem.h"
#include "rdprint/RDprint.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/CNumbers.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/MaskUtils.h"
#include "vcl/StdCtrls.h"

using rpt::NovoElemento;
using vcl::Make;

TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio = nullptr;

namespace {

constexpr const char* kDivergencia = "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)";
constexpr const char* kPeso = "#,0.000;(#,0.000)";
constexpr const char* kValor = "#,0.00;(#,0.00)";
constexpr const char* kCnpj = "99.999.999/9999-99;0;_";

enum { kVenda = 0, kMatricial = 1, kDistribuicao = 2 };
enum { kContinuo = 0, kUmPorPagina = 1, kDoisPorPagina = 2 };

// One half of the order query: orders without a sales team the user may
// see, or orders of the teams the user belongs to.
std::vector<std::string> Metade(bool equipe) {
    std::vector<std::string> l = {
        "SELECT PEDIDO.NUMERO_PEDIDO, PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.DATA_EMISSAO, PEDIDO.DATA_ENTREGA,",
        "       PEDIDO.DATA_FATURAMENTO, PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.SEQUENCIAL_ROMANEIO,",
        "       PEDIDO.USUARIO_DIGITACAO, NVL(PEDIDO.IMPRESSO, 0) IMPRESSO, PEDIDO.SITUACAO, PEDIDO.SITUACAO_SINTEGRA,",
        "       PEDIDO.CODIGO_EMPRESA, PEDIDO.CODIGO_CLIENTE, PEDIDO.TIPO_FRETE, NVL(PEDIDO.VALOR_FRETE, 0) VALOR_FRETE,",
        "       PEDIDO.OBSERVACAO_PEDIDO, PEDIDO.OBSERVACAO, PEDIDO.OBSERVACAO_NOTA,",
    };
    for (const std::string& c : U_DigitacaoPedido::ColunasSituacaoSql("TABELA_PRECO.CODIGO_INDICE")) l.push_back(c);
    const std::vector<std::string> resto = {
        "       EMPRESA.CODIGO_EMPRESA || ' - ' || EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMPRESA.CGC CNPJ_EMPRESA,",
        "       SUBSTR(KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(PEDIDO.CODIGO_CLIENTE, PEDIDO.CODIGO_EMPRESA), 1, 60)",
        "         NOME_CLIENTE,",
        "       ENT_CLI.CPF_CNPJ CGC_CLIENTE, ENT_CLI.FONE FONE_CLIENTE,",
        "       CLIENTE.ENDERECO || ' - ' || CLIENTE.NUMERO || ' - ' || CLIENTE.BAIRRO ENDERECO_CLIENTE,",
        "       CLIENTE.ENDERECO || ', ' || CLIENTE.NUMERO CLIENTE_ENDERECO_NUMERO, CLIENTE.BAIRRO CLIENTE_BAIRRO,",
        "       ENT_CLI.CIDADE CLIENTE_CIDADE, ENT_CLI.UF CLIENTE_UF, ENT_CLI.CEP CLIENTE_CEP,",
        "       ENT_REP.CODIGO_ENTIDADE || ' - ' || ENT_REP.NOME RAZAO_SOCIAL_REPRESENTANTE,",
        "       ENT_REP.FANTASIA NOME_FANTASIA_REPRESENTANTE,",
        "       CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,",
        "       TABELA_PRECO.NUMERO_TABELA || ' - ' ||",
        "       DECODE(CS.CODIGO_PAIS_EMPRESA, 5860, TABELA_PRECO.DESCRICAO || ' - ' || INDICE.DESCRICAO,",
        "              TABELA_PRECO.DESCRICAO) DESCRICAO_TABELA_PRECO,",
        "       CONDICAO_PAGAMENTO.CODIGO_CONDICAO_PAGAMENTO || ' - ' || CONDICAO_PAGAMENTO.DESCRICAO",
        "         DESCRICAO_CONDICAO_PAGAMENTO,",
        "       ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA || ' - ' || ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,",
        "       ESPECIE_COBRANCA.DESCRICAO ESPECIE_COBRANCA",
        "  FROM KORVA_VEN.PEDIDO PEDIDO",
        "       JOIN KORVA_FIN.REPRESENTANTE REPRESENTANTE ON REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
        "       JOIN KORVA_VEN.ENTIDADE ENT_REP ON ENT_REP.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE",
        "       JOIN KORVA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE",
        "       JOIN KORVA_VEN.ENTIDADE ENT_CLI ON ENT_CLI.ID_ENTIDADE = CLIENTE.ID_ENTIDADE",
        "       JOIN KORVA_VEN.TABELA_PRECO TABELA_PRECO ON TABELA_PRECO.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO",
        "       JOIN KORVA_VEN.CONDICAO_PAGAMENTO CONDICAO_PAGAMENTO",
        "         ON CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "       JOIN KORVA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO",
        "         ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
        "       JOIN KORVA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA",
        "       JOIN KORVA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA",
        "       JOIN KORVA.CONFIG_KORVA CS ON 1 = 1",
        "       JOIN (SELECT VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO",
        "               FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER) FU ON 1 = 1",
    };
    l.insert(l.end(), resto.begin(), resto.end());
    if (equipe) {
        l.push_back("       JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA");
        l.push_back("                                          AND EVU.USERNAME = USER");
    }
    const std::vector<std::string> fim = {
        "       LEFT JOIN KORVA_FIN.INDICE INDICE ON INDICE.CODIGO_INDICE = TABELA_PRECO.CODIGO_INDICE",
        "       LEFT JOIN KORVA_VEN.PARAMETROS PARAMETROS ON PARAMETROS.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA",
    };
    l.insert(l.end(), fim.begin(), fim.end());
    l.push_back(" WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0");
    for (const std::string& v : U_DigitacaoPedido::VisibilidadeSql(equipe)) l.push_back(v);
    l.push_back("   /*FILTRO*/");
    return l;
}

void CriaPedidos(db::TQuery& q) {
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT PED.*, 0 SELECIONA FROM (");
    q.SQL().Add("SELECT X.*,");
    for (const std::string& c : U_DigitacaoPedido::SituacaoPedSql()) q.SQL().Add(c);
    // The three observations, each only when not blank, two line breaks apart.
    q.SQL().Add("       SUBSTR(DECODE(TRIM(X.OBSERVACAO_PEDIDO), NULL, NULL, CHR(13) || CHR(13) || 'PEDIDO: ' || X.OBSERVACAO_PEDIDO) ||");
    q.SQL().Add("              DECODE(TRIM(X.OBSERVACAO), NULL, NULL, CHR(13) || CHR(13) || 'EXPEDIÇÃO: ' || X.OBSERVACAO) ||");
    q.SQL().Add("              DECODE(TRIM(X.OBSERVACAO_NOTA), NULL, NULL, CHR(13) || CHR(13) || 'FATURAMENTO: ' || X.OBSERVACAO_NOTA),");
    q.SQL().Add("              3) OBSERVACOES_CONCATENADAS");
    q.SQL().Add("  FROM (");
    for (const std::string& l : Metade(false)) q.SQL().Add(l);
    q.SQL().Add(" UNION ALL");
    for (const std::string& l : Metade(true)) q.SQL().Add(l);
    q.SQL().Add(") X) PED");
    q.SQL().Add("ORDER BY PED.SEQUENCIAL_PEDIDO");
}

void CriaItens(db::TQuery& q) {
    q.SetDatabaseName("Data_Base");
    const std::string peso = "CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(PR.PESO_LIQUIDO, 0) * NVL(IT.QUANTIDADE, 0)"
                             " ELSE NVL(IT.QUANTIDADE, 0) END";
    const std::string icms = "FROM KORVA_VEN.ITEM_GRUPO_ICMS IG, KORVA_MAT.ESTADO EST"
                             " WHERE IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
                             "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO"
                             "   AND EST.UF = CLI.UF AND IG.DESTINO = EST.CODIGO_REGIAO_UF";
    for (const std::string& l : std::vector<std::string>{
             "SELECT IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,",
             "       PR.CODIGO_PRODUTO || ' ' || PR.DESCRICAO COD_NOME_PRODUTO,",
             "       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') TIPO_UNIDADE,",
             "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 'PC', 'CX')",
             "            ELSE TO_CHAR(PR.CODIGO_UNIDADE_PESO) END TIPO_UNIDADE_MEDIDA_PRODUTO,",
             "       NVL(IT.QUANTIDADE, 0) QUANTIDADE, NVL(IT.VALOR_UNITARIO, 0) VALOR_UNITARIO,",
             "       " + peso + " PESO_LIQUIDO,",
             "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(PR.PESO_BRUTO, 0) * NVL(IT.QUANTIDADE, 0)",
             "            ELSE NVL(IT.QUANTIDADE_PESO_BRUTO, NVL(IT.QUANTIDADE, 0)) END PESO_BRUTO,",
             // Weighed in KG and not yet expedited: the net weight at the unit value.
             "       CASE WHEN NVL(IT.EXPEDIDO, 0) = 0 AND TO_CHAR(PR.CODIGO_UNIDADE_PESO) = 'KG'",
             "            THEN ROUND((" + peso + ") * NVL(IT.VALOR_UNITARIO, 0), 2)",
             "            ELSE " + U_DigitacaoPedido::ValorItemSql("IT", "PR", "TP.CODIGO_INDICE") + " END VALOR_TOTAL,",
             "       NVL((SELECT MAX(IG.ALIQUOTA) " + icms + "), 0) ALIQ_ICMS,",
             "       CASE WHEN NVL(CS.RECUPERA_IPI, 0) = 1 AND NVL(EMP.CONTRIBUINTE_IPI, 0) = 1",
             "            THEN NVL(CF.ALIQUOTA_IPI, 0) ELSE 0 END ALIQ_IPI,",
             "       CASE WHEN EXISTS (SELECT 1 " + icms + ") THEN '' ELSE '*' END PROBLEMA_CADASTRAL",
             "  FROM KORVA_VEN.ITEM_PEDIDO IT",
             "       JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
             "       JOIN KORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO",
             "       JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PE.CODIGO_CLIENTE",
             "       JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PE.CODIGO_EMPRESA",
             "       JOIN KORVA.CONFIG_KORVA CS ON 1 = 1",
             "       LEFT JOIN KORVA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PE.SEQUENCIAL_TABELA_PRECO",
             "       LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL",
             " WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido",
             " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO",
         })
        q.SQL().Add(l);
    q.ParamByName("sequencial_pedido").DataType = db::ftFloat;
}

std::string Digitos(const std::string& s) {
    std::string d;
    for (char ch : s)
        if (ch >= '0' && ch <= '9') d += ch;
    return d;
}

// Decimal places the value shows (up to 6).
int Decimais(double v) {
    std::string s = rtl::CFixed(std::abs(v), 6);
    while (!s.empty() && s.back() == '0') s.pop_back();
    const size_t ponto = s.find('.');
    return ponto == std::string::npos ? 0 : int(s.size() - ponto - 1);
}

// The item columns the query does not compute: they need the whole order.
const char* const kCamposItem[] = {"CODIGO_PRODUTO", "NOME", "COD_NOME_PRODUTO", "TIPO_UNIDADE",
                                   "TIPO_UNIDADE_MEDIDA_PRODUTO", "QUANTIDADE", "VALOR_UNITARIO", "PESO_LIQUIDO",
                                   "PESO_BRUTO", "VALOR_TOTAL", "ALIQ_ICMS", "ALIQ_IPI", "PROBLEMA_CADASTRAL"};
const char* const kCamposCalculados[] = {"TEM_ITEM", "ITEM", "QTDE_DECIMAL", "VALOR_IPI", "TOTAL_ITEM",
                                         "TOT_QUANTIDADE", "TOT_PESO", "TOT_PESO_BRUTO", "TOT_VALOR",
                                         "TOT_IPI", "TOT_ITEM"};

rtl::Variant Campo(db::TDataSet& ds, const char* nome) { return ds.FieldByName(nome).Value(); }
double Num(db::TDataSet& ds, const char* nome) { return ds.FieldByName(nome).AsFloat(); }
std::string Txt(db::TDataSet& ds, const char* nome) { return ds.FieldByName(nome).AsString(); }

struct TBuilder {
    rtl::TComponent* dono;
    rpt::TBand* banda;
    rpt::TppLabel* Rotulo(double x, double y, double w, const std::string& t, bool negrito = true, int tam = 8) {
        auto* e = NovoElemento<rpt::TppLabel>(dono, banda, x, y, w, tam, negrito);
        e->SetCaption(t);
        return e;
    }
    rpt::TppDBText* Campo(double x, double y, double w, const char* campo, const char* formato = "",
                          bool direita = false) {
        auto* e = NovoElemento<rpt::TppDBText>(dono, banda, x, y, w);
        e->Data.DataField = campo;
        e->Data.DisplayFormat = formato;
        if (direita) e->Alignment = vcl::taRightJustify;
        return e;
    }
    // A caption and its field after it.
    rpt::TppDBText* Par(double x, double y, double wr, double wc, const std::string& rotulo, const char* campo,
                        const char* formato = "") {
        Rotulo(x, y, wr, rotulo);
        return Campo(x + wr, y, wc, campo, formato);
    }
    void Linha(double y, double w) {
        auto* l = new rpt::TppLine(dono);
        l->SetBand(banda);
        l->Top = y;
        l->Width = w;
        l->Height = 2;
    }
};

}  // namespace

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(rtl::TComponent* AOwner,
                                                                           TF_DigitacaoPedido& Lista)
    : TF_Print_Form5(AOwner), lista_(Lista) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoParametroRelatorio");
    SetCaption("Impressão de Pedidos");
    ClientWidth = 420;
    ClientHeight = 230;
    F_DigitacaoPedidoParametroRelatorio = this;
    ClearOnFree(F_DigitacaoPedidoParametroRelatorio);
    Label1 = Make<TLabel>(this, this, "Label1").Caption("Empresa:").Bounds(8, 40, 60, 16);
    Label2 = Make<TLabel>(this, this, "Label2").Bounds(70, 40, 340, 16);
    RadioGroup1 = Make<TRadioGroup>(this, this, "RadioGroup1").Caption("Layout").Bounds(8, 62, 200, 100);
    for (const char* s : {"Venda", "Venda (Matricial)", "Distribuição"}) RadioGroup1->Items.Add(s);
    RadioGroup1->SetItemIndex(kVenda);
    RadioGroup2 = Make<TRadioGroup>(this, this, "RadioGroup2").Caption("Formato Página").Bounds(212, 62, 200, 100);
    for (const char* s : {"Contínuo", "Um por Página", "Dois por Página"}) RadioGroup2->Items.Add(s);
    RadioGroup2->SetItemIndex(kContinuo);
    CheckBox2 = Make<TCheckBox>(this, this, "CheckBox2").Caption("Somente Pedidos não Impressos").Bounds(8, 170, 250, 20);

    Q_Pedidos = Make<db::TQuery>(this, "Q_Pedidos");
    CriaPedidos(*Q_Pedidos);
    Q_ItemPedido = Make<db::TQuery>(this, "Q_ItemPedido");
    CriaItens(*Q_ItemPedido);
    DS_Pedidos = Make<db::TDataSource>(this, "DS_Pedidos");
    DS_Pedidos->SetDataSet(Q_Pedidos);
    DS_ItemPedido = Make<db::TDataSource>(this, "DS_ItemPedido");
    DS_ItemPedido->SetDataSet(Q_ItemPedido);
    ppPedidos = Make<rpt::TMemPipeline>(this, "ppPedidos");
    ppPedidos->UserName = "ppPedidos";

    Report1 = CriaRelatorio("Report1", TModelo::Venda, ppGroup1, &ppDivergencia1);
    Report2 = CriaRelatorio("Report2", TModelo::Distribuicao, ppGroup2, nullptr);
    RepModeloB = CriaRelatorio("RepModeloB", TModelo::ModeloB, ppGroupB, &ppDivergenciaB);

    RDprint1 = Make<rdprint::TRDprint>(this, "RDprint1");
    RDprint1->TamanhoQteColunas = 80;
    RDprint1->OpcoesPreview.Titulo = "Impressão de Pedidos";

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoParametroRelatorio::FormShow);
    RadioGroup1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click);
    RadioGroup2->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click);
    B_Imprime->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick);
    B_Visualiza->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick);
}

rpt::TppReport* TF_DigitacaoPedidoParametroRelatorio::CriaRelatorio(const char* nome, TModelo modelo,
                                                                    rpt::TppGroup*& grupo,
                                                                    rpt::TppLabel** divergencia) {
    auto& r = *Make<rpt::TppReport>(this, nome);
    r.DataPipeline = ppPedidos;
    r.Title = "Pedidos de Venda";
    const double w = r.Page.PrintableWidth();
    const bool b = modelo == TModelo::ModeloB;
    const bool venda = modelo != TModelo::Distribuicao;

    auto* topo = new rpt::TppHeaderBand(this, &r);
    topo->Height = 64;
    auto* logo = new rpt::TppImage(this);
    logo->SetBand(topo);
    logo->Width = 110;
    logo->Height = 55;
    logo->Stretch = true;
    logo->MaintainAspectRatio = true;
    TBuilder{this, topo}.Rotulo(120, 16, w - 120, "Pedidos de Venda", true, 14);

    grupo = new rpt::TppGroup(this);
    grupo->SetReport(&r);
    grupo->BreakName = "SEQUENCIAL_PEDIDO";
    auto* cab = grupo->HeaderBand = new rpt::TppGroupHeaderBand(this, &r);
    TBuilder c{this, cab};
    const double meio = w / 2;
    double y = 4;
    c.Par(0, y, 95, 120, "Número Pedido:", "NUMERO_PEDIDO");
    c.Par(meio, y, 80, 100, "Data Emissão:", "DATA_EMISSAO", "dd/mm/yyyy");
    y += 16;
    if (venda) {
        c.Par(0, y, 60, meio - 160, "Empresa:", "RAZAO_SOCIAL_EMPRESA");
        c.Par(meio - 100, y, 40, 130, "CNPJ:", "CNPJ_EMPRESA");
        y += 16;
    }
    // Ends before the CNPJ's caption beside it; a long name prints smaller.
    c.Par(0, y, 50, venda ? meio - 155 : meio - 110, "Cliente:", "NOME_CLIENTE")->ShrinkToHeight =
        rpt::TTextElement::kMenorAlturaDireita;
    if (venda) c.Par(meio - 100, y, 40, 130, "CNPJ:", "CGC_CLIENTE");
    c.Par(meio + 40, y, 80, 100, "Data Entrega:", "DATA_ENTREGA", "dd/mm/yyyy");
    y += 16;
    if (venda) {
        c.Par(0, y, 60, meio - 60, "Endereço:", "ENDERECO_CLIENTE");
        y += 16;
    }
    c.Par(0, y, 50, 200, "Cidade:", "CLIENTE_CIDADE");
    c.Par(260, y, 25, 40, "UF:", "CLIENTE_UF");
    c.Par(330, y, 35, 90, "CEP:", "CLIENTE_CEP");
    if (!venda) c.Par(meio + 40, y, 90, 100, "Data Embarque:", "DATA_FATURAMENTO", "dd/mm/yyyy");
    y += 16;
    if (venda) {
        c.Par(0, y, 50, meio - 50, "Agente:", "RAZAO_SOCIAL_REPRESENTANTE");
        c.Par(meio, y, b ? 90 : 105, 60, b ? "Ordem Entrega:" : "Ordem de Entrega:", "ORDEM_CARREGAMENTO");
        c.Par(meio + 170, y, 65, 80, "Romaneio:", "SEQUENCIAL_ROMANEIO");
        y += 16;
        c.Par(0, y, 65, meio - 65, "Categoria:", "DESCRICAO_CATEGORIA");
        c.Par(meio, y, b ? 100 : 80, meio - 100, b ? "Tabela de Preço:" : "Tabela Preço:", "DESCRICAO_TABELA_PRECO");
        y += 16;
        c.Par(0, y, 90, meio - 90, "Condição Pgto:", "DESCRICAO_CONDICAO_PAGAMENTO");
        c.Par(meio, y, 80, meio - 80, "Espécie Pgto:", "DESCRICAO_ESPECIE_COBRANCA");
        y += 16;
        c.Par(0, y, 60, 150, "Situação:", "SITUACAO_PED");
        y += 16;
    }
    c.Linha(y + 2, w);
    y += 6;

    // The item columns: caption, field, format, width, right-aligned.
    struct TColuna {
        const char* titulo;
        const char* campo;
        const char* formato;
        double largura;
        bool direita;
    };
    std::vector<TColuna> colunas;
    if (modelo == TModelo::Distribuicao)
        colunas = {{"Produto", "CODIGO_PRODUTO", "", 70, false},
                   {"Descrição", "NOME", "", w - 250, false},
                   {"Qtde. Solicitada", "QUANTIDADE", kPeso, 110, true},
                   {"Unid.", "TIPO_UNIDADE", "", 70, false}};
    else if (modelo == TModelo::Venda)
        colunas = {{"Produto", "CODIGO_PRODUTO", "", 55, false},
                   {"Descrição", "NOME", "", w - 445, false},
                   {"Quantidade", "QUANTIDADE", kPeso, 70, true},
                   {"Un.", "TIPO_UNIDADE", "", 40, false},
                   {"Peso", "PESO_LIQUIDO", kPeso, 70, true},
                   {"Val.Unitário", "VALOR_UNITARIO", "#,0.00", 75, true},
                   {"Valor Total", "VALOR_TOTAL", kValor, 80, true},
                   {"Div", "PROBLEMA_CADASTRAL", "", 25, false}};
    else
        colunas = {{"Item", "ITEM", "00", 25, false},
                   {"Produto", "COD_NOME_PRODUTO", "", w - 520, false},
                   {"Quantidade", "QUANTIDADE", kPeso, 55, true},
                   {"Valor Un.", "VALOR_UNITARIO", kValor, 50, true},
                   {"Total Produto", "VALOR_TOTAL", kValor, 60, true},
                   {"ICMS (%)", "ALIQ_ICMS", kValor, 40, true},
                   {"IPI (%)", "ALIQ_IPI", kValor, 40, true},
                   {"Valor IPI", "VALOR_IPI", kValor, 50, true},
                   {"Total Item", "TOTAL_ITEM", kValor, 60, true},
                   {"Div", "PROBLEMA_CADASTRAL", "", 20, false},
                   {"Peso Bruto", "PESO_BRUTO", kPeso, 60, true},
                   {"Peso Líquido", "PESO_LIQUIDO", kPeso, 60, true}};
    auto* det = new rpt::TppDetailBand(this, &r);
    det->Height = 15;
    TBuilder d{this, det};
    std::map<std::string, double> posicao;
    double x = 0;
    rpt::TppDBText* unitario = nullptr;
    for (const TColuna& col : colunas) {
        auto* t = c.Rotulo(x, y, col.largura - 4, col.titulo);
        if (col.direita) t->Alignment = vcl::taRightJustify;
        auto* e = d.Campo(x, 0, col.largura - 4, col.campo, col.formato, col.direita);
        // A long description prints smaller rather than cut, as the amounts do.
        if (!col.direita) e->ShrinkToHeight = rpt::TTextElement::kMenorAlturaDireita;
        if (modelo == TModelo::Venda && std::string(col.campo) == "VALOR_UNITARIO") unitario = e;
        posicao[col.campo] = x;
        x += col.largura;
    }
    cab->Height = y + 18;
    // An order without items has one row with none: no item line for it.
    det->BeforePrint = [this, det, unitario](rtl::TObject*) {
        det->Visible = ppPedidos->FieldValue("TEM_ITEM").AsInteger() == 1;
        if (unitario)
            unitario->Data.DisplayFormat = ppPedidos->FieldValue("QTDE_DECIMAL").AsInteger() < 3 ? "#,0.00" : "#,0.0000";
    };

    auto* rod = grupo->FooterBand = new rpt::TppGroupFooterBand(this, &r);
    TBuilder f{this, rod};
    f.Linha(1, w);
    auto total = [&](const char* campo, const char* soma, const char* formato) {
        auto it = posicao.find(campo);
        if (it == posicao.end()) return;
        for (const TColuna& col : colunas)
            if (std::string(col.campo) == campo) f.Campo(it->second, 4, col.largura - 4, soma, formato, true);
    };
    f.Rotulo(0, 4, 60, "TOTAL");
    // Model B totals values and weights only, no quantity.
    if (!b) total("QUANTIDADE", "TOT_QUANTIDADE", kPeso);
    if (modelo == TModelo::Venda) {
        total("PESO_LIQUIDO", "TOT_PESO", kPeso);
        total("VALOR_TOTAL", "TOT_VALOR", kValor);
    } else if (b) {
        total("VALOR_TOTAL", "TOT_VALOR", kValor);
        total("VALOR_IPI", "TOT_IPI", kValor);
        total("TOTAL_ITEM", "TOT_ITEM", kValor);
        total("PESO_BRUTO", "TOT_PESO_BRUTO", kPeso);
        total("PESO_LIQUIDO", "TOT_PESO", kPeso);
    }
    f.Rotulo(0, 24, 90, modelo == TModelo::Distribuicao ? "Observações:" : "Observações");
    auto* obs = NovoElemento<rpt::TppDBMemo>(this, rod, 0, 40, w);
    obs->Data.DataField = "OBSERVACOES_CONCATENADAS";
    obs->Height = 16;
    rod->Height = 62;
    if (divergencia) {
        *divergencia = f.Rotulo(0, 60, w, kDivergencia);
        rod->Height = 80;
    }

    auto* pe = new rpt::TppFooterBand(this, &r);
    pe->Height = 34;
    TBuilder p{this, pe};
    p.Rotulo(0, 2, 200, "QUIVELOR Software", false, 7);
    auto* emissao = NovoElemento<rpt::TppSystemVariable>(this, pe, 0, 16, 200, 7);
    emissao->VarType = rpt::svPrintDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    auto* pagina = NovoElemento<rpt::TppSystemVariable>(this, pe, w - 120, 16, 120, 7);
    pagina->VarType = rpt::svPageNo;
    pagina->Text = "Página: ";
    if (b) {
        p.Rotulo(w * 0.45, 16, 50, "Usuário: ", false, 7);
        p.Campo(w * 0.45 + 50, 16, 150, "USUARIO_DIGITACAO")->Font.SetSize(7);
    }

    rpt::TppGroup* g = grupo;
    r.BeforePrint = [this, g, logo](rtl::TObject*) {
        g->NewPage = false;
        foundation_detail::CarregaLogotipo(logo);
        vQtdePedidos = 1;
        g->NewPage = RadioGroup2->ItemIndex() == kUmPorPagina;
    };
    // Two orders to a page: after the second header the next order breaks.
    cab->AfterPrint = [this, g](rtl::TObject*) {
        ++vQtdePedidos;
        if (RadioGroup2->ItemIndex() != kDoisPorPagina) return;
        if (vQtdePedidos < 3) {
            g->NewPage = false;
        } else {
            g->NewPage = true;
            vQtdePedidos = 1;
        }
    };
    return &r;
}

bool TF_DigitacaoPedidoParametroRelatorio::ModeloB() const {
    db::TField* f = lista_.MainTable->Active() ? lista_.MainTable->FindField("MODELO_IMPRESSAO_PEDIDO") : nullptr;
    return f && f->AsString() == "B";
}

void TF_DigitacaoPedidoParametroRelatorio::FormShow(rtl::TObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    if (ModeloB()) {
        RadioGroup1->SetItemIndex(kVenda);
        RadioGroup2->SetItemIndex(kUmPorPagina);
        RadioGroup1->SetEnabled(false);
        RadioGroup2->SetEnabled(false);
    }
    if (lista_.Q_Empresa->Active()) Label2->SetCaption(lista_.Q_Empresa->FieldByName("RAZAO_SOCIAL").AsString());
    CheckBox2->SetEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(rtl::TObject*) {
    CheckBox2->SetEnabled(RadioGroup1->ItemIndex() == kDistribuicao);
    if (RadioGroup1->ItemIndex() == kMatricial) RadioGroup2->SetItemIndex(kDoisPorPagina);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(rtl::TObject*) {
    if (RadioGroup1->ItemIndex() == kMatricial && RadioGroup2->ItemIndex() == kContinuo) {
        vcl::MessageDlg("Opção não permitida para \"Venda (Matricial)\"", vcl::mtInformation, {vcl::mbOK}, 0);
        RadioGroup2->SetItemIndex(kDoisPorPagina);
    }
}

std::vector<double> TF_DigitacaoPedidoParametroRelatorio::MontaDados() {
    std::vector<std::string> campos;
    for (int i = 0; i < Q_Pedidos->FieldCount(); ++i) campos.push_back(Q_Pedidos->Fields(i).FieldName());
    auto semItem = [&](const std::string& n) {
        for (const char* c : kCamposItem) if (n == c) return false;
        for (const char* c : kCamposCalculados) if (n == c) return false;
        return true;
    };
    std::erase_if(campos, [&](const std::string& n) { return !semItem(n); });
    const size_t nPedido = campos.size();
    for (const char* c : kCamposItem) campos.push_back(c);
    for (const char* c : kCamposCalculados) campos.push_back(c);
    ppPedidos->Fields = campos;
    ppPedidos->Rows.clear();
    auto indice = [&](const char* n) { return size_t(std::find(campos.begin(), campos.end(), n) - campos.begin()); };

    std::vector<double> pedidos;
    for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next()) {
        std::vector<rtl::Variant> base(campos.size());
        for (size_t i = 0; i < nPedido; ++i) {
            rtl::Variant v = Q_Pedidos->FieldByName(campos[i]).Value();
            if ((campos[i] == "CNPJ_EMPRESA" || campos[i] == "CGC_CLIENTE") && !v.IsNullOrEmpty())
                v = vcl::FormatMaskText(kCnpj, Digitos(v.AsString()));
            if (campos[i] == "OBSERVACOES_CONCATENADAS" && !v.IsNullOrEmpty())
                v = rtl::StringReplace(v.AsString(), "\r", "\n", rtl::rfReplaceAll);
            base[i] = v;
        }
        const double pedido = Num(*Q_Pedidos, "SEQUENCIAL_PEDIDO");
        pedidos.push_back(pedido);
        Q_ItemPedido->Close();
        Q_ItemPedido->ParamByName("sequencial_pedido").SetAsFloat(pedido);
        Q_ItemPedido->Open();
        // The items' values first: the freight is shared by each item's part
        // of the order's total, to the cent, the shares adding up to the
        // freight the invoice will charge.
        std::vector<oraemu::Decimal> valores;
        oraemu::Decimal total;
        int decimais = 0;
        for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next()) {
            valores.push_back(U_Geral::Exato(Num(*Q_ItemPedido, "VALOR_TOTAL")));
            total = total + valores.back();
            decimais = std::max(decimais, Decimais(Num(*Q_ItemPedido, "VALOR_UNITARIO")));
        }
        const bool cif = Txt(*Q_Pedidos, "TIPO_FRETE") == "C";
        const std::vector<oraemu::Decimal> partesFrete =
            cif && !total.IsZero()
                ? U_Geral::RateiaPorMaioresRestos(U_Geral::Exato(Num(*Q_Pedidos, "VALOR_FRETE")).Round(2), valores, 2)
                : std::vector<oraemu::Decimal>(valores.size());
        std::vector<std::vector<rtl::Variant>> linhas;
        double tQtde = 0, tPeso = 0, tBruto = 0;
        // Money of the print in exact decimal, halves away from zero.
        using oraemu::Decimal;
        const Decimal cem = Decimal::Of(int64_t(100));
        Decimal tValor, tIpi, tItem;
        int n = 0;
        for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next()) {
            std::vector<rtl::Variant> row = base;
            for (const char* c : kCamposItem) row[indice(c)] = Campo(*Q_ItemPedido, c);
            const Decimal& valor = valores.at(size_t(n));
            const Decimal aliqIpi = U_Geral::Exato(Num(*Q_ItemPedido, "ALIQ_IPI"));
            const Decimal& parteFrete = partesFrete.at(size_t(n));
            const Decimal ipi = (Decimal::Divide(valor * aliqIpi, cem) +
                                 (aliqIpi.IsZero() ? Decimal() : Decimal::Divide(parteFrete * aliqIpi, cem)))
                                    .Round(2);
            const Decimal totalItem = (valor + ipi + parteFrete).Round(2);
            row[indice("TEM_ITEM")] = 1;
            row[indice("ITEM")] = ++n;
            row[indice("QTDE_DECIMAL")] = decimais;
            row[indice("VALOR_IPI")] = ipi.ToDouble();
            row[indice("TOTAL_ITEM")] = totalItem.ToDouble();
            tQtde += Num(*Q_ItemPedido, "QUANTIDADE");
            tPeso += Num(*Q_ItemPedido, "PESO_LIQUIDO");
            tBruto += Num(*Q_ItemPedido, "PESO_BRUTO");
            tValor = tValor + valor;
            tIpi = tIpi + ipi;
            tItem = tItem + totalItem;
            linhas.push_back(std::move(row));
        }
        if (linhas.empty()) {
            base[indice("TEM_ITEM")] = 0;
            base[indice("QTDE_DECIMAL")] = 0;
            linhas.push_back(base);
        }
        for (auto& row : linhas) {
            row[indice("TOT_QUANTIDADE")] = tQtde;
            row[indice("TOT_PESO")] = tPeso;
            row[indice("TOT_PESO_BRUTO")] = tBruto;
            row[indice("TOT_VALOR")] = tValor.ToDouble();
            row[indice("TOT_IPI")] = tIpi.ToDouble();
            row[indice("TOT_ITEM")] = tItem.ToDouble();
            ppPedidos->Rows.push_back(std::move(row));
        }
    }
    return pedidos;
}

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(rtl::TObject* Sender) {
    const bool visualiza = Sender == B_Visualiza;
    if (visualiza)
        TF_Print_Form5::B_VisualizaClick(Sender);
    else
        TF_Print_Form5::B_ImprimeClick(Sender);
    const bool modeloB = ModeloB();
    const int layout = RadioGroup1->ItemIndex();
    if (!modeloB && layout == kDistribuicao && CheckBox2->Checked()) {
        // Kept for the later runs of this opening, whatever their layout.
        const std::string filtro = rtl::Trim(Q_Pedidos->Filter());
        if (filtro.find("IMPRESSO = 0") == std::string::npos)
            Q_Pedidos->SetFilter(filtro.empty() ? " IMPRESSO = 0 " : filtro + " AND IMPRESSO = 0 ");
        Q_Pedidos->SetFiltered(true);
    }
    Q_Pedidos->Close();
    Q_Pedidos->Open();
    // The notice follows the first order's items, for every order of the run.
    divergencia_ = false;
    Q_Pedidos->First();
    if (!Q_Pedidos->Eof()) {
        Q_ItemPedido->Close();
        Q_ItemPedido->ParamByName("sequencial_pedido").SetAsFloat(Num(*Q_Pedidos, "SEQUENCIAL_PEDIDO"));
        Q_ItemPedido->Open();
        for (Q_ItemPedido->First(); !Q_ItemPedido->Eof() && !divergencia_; Q_ItemPedido->Next())
            divergencia_ = Txt(*Q_ItemPedido, "PROBLEMA_CADASTRAL") == "*";
    }
    ppDivergencia1->Visible = divergencia_;
    ppDivergenciaB->Visible = divergencia_;

    const std::vector<double> pedidos = MontaDados();
    bool impresso = false;
    if (!modeloB && layout == kMatricial) {
        impresso = ImprimeMatricial(visualiza) && !visualiza;
    } else {
        rpt::TppReport* r = modeloB ? RepModeloB : layout == kDistribuicao ? Report2 : Report1;
        r->Reset();
        if (visualiza) {
            r->DeviceType = "Screen";
            U_Preview::MostraRelatorio(this, r);
        } else {
            // The print dialog offers printing to a file too.
            r->DeviceType = "Printer";
            r->Generate();
            impresso = r->PrintWithDialog();
        }
    }
    if (impresso) MarcaImpressos(pedidos);
}

// Orders sent to the printer count as printed: "Somente Pedidos não
// Impressos" skips them from then on.
void TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos(const std::vector<double>& pedidos) {
    if (pedidos.empty()) return;
    db::TDatabase* banco = Q_Pedidos->Database();
    const bool propria = !banco->InTransaction();
    if (propria) banco->StartTransaction();
    try {
        db::TQuery u(nullptr);
        u.SetDatabaseName("Data_Base");
        u.SQL().Add("update korva_ven.pedido");
        u.SQL().Add("   set impresso = 1");
        u.SQL().Add(" where sequencial_pedido = :sequencial_pedido");
        for (double p : pedidos) {
            u.ParamByName("sequencial_pedido").SetAsFloat(p);
            u.ExecSQL();
        }
        if (propria) banco->Commit();
    } catch (...) {
        if (propria && banco->InTransaction()) banco->Rollback();
        throw;
    }
}

bool TF_DigitacaoPedidoParametroRelatorio::ImprimeMatricial(bool visualiza) {
    const bool umPorPagina = RadioGroup2->ItemIndex() == kUmPorPagina;
    RDprint1->TamanhoQteLinhas = umPorPagina ? 33 : 66;
    RDprint1->OpcoesPreview.Preview = visualiza;
    RDprint1->OpcoesPreview.Titulo = "Impressão de Pedidos";
    if (!RDprint1->Abrir()) return false;
    rdprint::TFonte normal{rdprint::normal};
    auto linha = [&](int l) { RDprint1->Imp(l, 1, std::string(80, '-')); };
    rpt::TMemPipeline& p = *ppPedidos;
    auto txt = [&](const char* c) { return p.FieldText(c); };
    auto num = [&](const char* c) { return p.FieldValue(c).IsNullOrEmpty() ? 0.0 : p.FieldValue(c).AsFloat(); };
    int s = 0;
    vQtdePedidos = 1;
    p.First();
    while (!p.Eof()) {
        const std::string pedido = txt("SEQUENCIAL_PEDIDO");
        RDprint1->Imp(s + 1, 2, "PEDIDO " + txt("NUMERO_PEDIDO"));
        const rtl::Variant emissao = p.FieldValue("DATA_EMISSAO");
        RDprint1->ImpD(s + 1, 80,
                       "DATA " + (emissao.IsNullOrEmpty() ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", emissao.AsDateTime())),
                       normal);
        linha(s + 2);
        RDprint1->Imp(s + 3, 2, rtl::Copy("CLIENTE    " + txt("CODIGO_CLIENTE") + " - " + txt("NOME_CLIENTE"), 1, 49));
        RDprint1->Imp(s + 3, 50, rtl::Copy("VENDEDOR " + txt("NOME_FANTASIA_REPRESENTANTE"), 1, 40));
        RDprint1->Imp(s + 4, 2, "ENDERECO   " + txt("CLIENTE_ENDERECO_NUMERO"));
        RDprint1->Imp(s + 4, 50, "BAIRRO   " + txt("CLIENTE_BAIRRO"));
        RDprint1->Imp(s + 5, 2, "CIDADE     " + txt("CLIENTE_CIDADE") + "-" + txt("CLIENTE_UF"));
        RDprint1->Imp(s + 5, 50, "FONE     " + txt("FONE_CLIENTE"));
        RDprint1->Imp(s + 6, 2, "COND PAGTO " + txt("DESCRICAO_CONDICAO_PAGAMENTO") + " - " + txt("ESPECIE_COBRANCA"));
        linha(s + 7);
        RDprint1->Imp(s + 8, 2, "PRODUTO");
        RDprint1->Imp(s + 8, 10, "DESCRIÇÃO");
        RDprint1->Imp(s + 8, 52, "UNID.");
        RDprint1->Imp(s + 8, 60, "QTDE");
        RDprint1->ImpD(s + 8, 80, "UNITÁRIO", normal);
        linha(s + 9);
        int l = s + 10;
        for (; !p.Eof() && txt("SEQUENCIAL_PEDIDO") == pedido; p.Next()) {
            if (num("TEM_ITEM") != 1) continue;
            // Items stop above the continuation mark, so that neither it nor
            // the notices cover an item.
            if (l > s + 25) {
                RDprint1->ImpD(s + 26, 80, "**Continua**", normal);
                RDprint1->Novapagina();
                l = s + 11;
            }
            RDprint1->Imp(l, 2, txt("CODIGO_PRODUTO"));
            RDprint1->Imp(l, 10, rtl::Copy(txt("NOME"), 1, 40));
            RDprint1->Imp(l, 52, txt("TIPO_UNIDADE_MEDIDA_PRODUTO"));
            RDprint1->Imp(l, 60, rtl::FormatFloat(",0.00#", num("QUANTIDADE")));
            RDprint1->ImpVal(l, 80, num("QTDE_DECIMAL") < 3 ? ",0.00#" : ",0.0000#", num("VALOR_UNITARIO"), normal);
            ++l;
        }
        RDprint1->Imp(s + 28, 3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
        RDprint1->Imp(s + 29, 3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
        if (p.Eof()) break;
        if (umPorPagina) {
            RDprint1->Novapagina();
            s = 0;
        } else if (++vQtdePedidos < 3) {
            s = 34;
        } else {
            RDprint1->Novapagina();
            s = 0;
            vQtdePedidos = 1;
        }
    }
    return RDprint1->Fechar();
}

namespace U_DigitacaoPedidoParametroRelatorio {

void Abre(TF_DigitacaoPedido& Owner, const std::string& Filtro) {
    auto* f = vcl::CreateForm<TF_DigitacaoPedidoParametroRelatorio>(vcl::Application, Owner);
    rtl::TFreeOnExit<TF_DigitacaoPedidoParametroRelatorio> guarda(f);
    U_KORVA::SubstituiTextoSQL(*f->Q_Pedidos, "/*FILTRO*/", Filtro);
    f->ShowModal();
}

}  // namespace U_DigitacaoPedidoParametroRelatorio
