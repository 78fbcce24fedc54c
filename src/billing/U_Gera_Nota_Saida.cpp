#include "billing/U_Gera_Nota_Saida.h"

#include <cmath>
#include <string>
#include <vector>

#include "billing/U_Faturamento.h"
#include "billing/U_Gera_Nota_Saida_Produto.h"
#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "billing/detail/DistribuicaoDovozeda.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "oraemu/Decimal.h"
#include "rtl/CNumbers.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

TF_Gera_Nota_Saida* F_Gera_Nota_Saida = nullptr;

using vcl::Make;

namespace U_Gera_Nota_Saida {

const char* const kItensDoRomaneio =
    "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_VEN.PRODUTO PR"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
    "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "   AND NVL(IP.CANCELADO, 0) = 0"
    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO";

std::string JaEmNotas(const std::string& Produto, const std::string& Coluna) {
    return "NVL((SELECT SUM(I." + Coluna + ") FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N"
           "      WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
           "        AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
           "        AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')"
           "        AND I.SEQUENCIAL_PRODUTO = " + Produto + "), 0)";
}

// The free boxes of a selection, the first :QUANTIDADE_PESOS by id, each
// row carrying the weight sums of the rows taken. A box's PESO is its net
// weight, as the weighing import writes it; its gross weight is the one
// weighed with it, else the net plus its packaging, as the order item's
// gross weight is summed from its boxes.
std::string CaixasLivres(const std::string& Origem, const std::string& Limite) {
    return "SELECT Y.ID_ITEM_PEDIDO_LOTE, SUM(Y.PESO) OVER () PESO, SUM(Y.PESO_BRUTO) OVER () PESO_BRUTO"
           "  FROM (SELECT X.* FROM (SELECT L.ID_ITEM_PEDIDO_LOTE, NVL(L.PESO, 0) PESO,"
           "                                NVL(L.PESO_BRUTO, NVL(L.PESO, 0) + NVL(L.PESO_EMBALAGEM, 0)) PESO_BRUTO" +
           Origem +
           "                           AND NVL(L.DISTRIBUIDO, 0) = 0 AND L.ID_ITEM_SAIDA_PRODUTO IS NULL"
           "                         ORDER BY L.ID_ITEM_PEDIDO_LOTE) X"
           "         WHERE ROWNUM <= " + Limite + ") Y";
}

const std::string kCaixasDoRomaneio =
    "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P"
    " WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
    "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
    "   AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO";

// A statement run by itself on "Data_Base".
void Executa(std::initializer_list<const char*> linhas, std::initializer_list<std::pair<const char*, rtl::Variant>> p) {
    db::TQuery q;
    billing_detail::Linhas(&q, linhas);
    for (const auto& [nome, valor] : p) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

// A whole number typed by the user; false for anything else.
bool Codigo(const std::string& Texto, double& Valor) {
    const std::string t = rtl::Trim(Texto);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return false;
    Valor = rtl::CStod(t);
    return true;
}

}  // namespace U_Gera_Nota_Saida


TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    ClearOnFree(F_Gera_Nota_Saida);
    SetName("F_Gera_Nota_Saida");
    SetCaption("Gera Nota Fiscal");
    Position = poScreenCenter;
    ClientWidth = 820;
    ClientHeight = 560;
    KeyPreview = true;

    Q_Pedido = billing_detail::ConsultaNomeada(this, "Q_Pedido", {
        "SELECT P.*, LPAD(P.CODIGO_CLIENTE, 6, '0') || ' - ' || C.RAZAO_SOCIAL cliente,",
        "       LPAD(P.CODIGO_REPRESENTANTE, 6, '0') || ' - ' || R.RAZAO_SOCIAL representante",
        "  FROM KORVA_VEN.V_PEDIDO P, KORVA_FIN.CLIENTE C, KORVA_FIN.REPRESENTANTE R",
        " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
        "   AND NVL(P.SITUACAO, 'A') <> 'C'",
        "   AND C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE",
        "   AND R.CODIGO_REPRESENTANTE(+) = P.CODIGO_REPRESENTANTE",
        " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO",
    });
    DS_Pedido = Make<db::TDataSource>(this, "DS_Pedido");
    DS_Pedido->SetDataSet(Q_Pedido);

    const std::string jaEmNotas = U_Gera_Nota_Saida::JaEmNotas("IP.SEQUENCIAL_PRODUTO");
    // The weight left beside the boxes left: the net weight of the boxes
    // already in notes comes off the shipped weight, as their count does.
    const std::string pesoEmNotas = U_Gera_Nota_Saida::JaEmNotas("IP.SEQUENCIAL_PRODUTO", "PESO");
    const std::string itens = U_Gera_Nota_Saida::kItensDoRomaneio;
    // What the list's notes hold of a product comes off its order items in
    // their order, as the notes take them: each gives up to what it shipped,
    // the last one any excess.
    const auto tomado = [](const std::string& c) {
        const std::string resto = "GREATEST(Y.EM_NOTAS_" + c + " - Y.ANTES_" + c + ", 0)";
        return "Y." + c + " - CASE WHEN Y.ULTIMO = 1 THEN " + resto + " ELSE LEAST(" + resto + ", Y." + c + ") END " + c;
    };
    const auto acumulado = [](const std::string& expedido, const std::string& c) {
        return "               " + expedido + " " + c + ", SUM(" + expedido +
               ") OVER (PARTITION BY IP.SEQUENCIAL_PRODUTO ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO) - " + expedido + " ANTES_" +
               c + ",";
    };
    Q_Item_Pedido = billing_detail::ConsultaNomeada(this, "Q_Item_Pedido", {});
    for (const std::string& l : {
             std::string("SELECT X.*, SUM(X.QUANTIDADE) OVER () TOTAL_PECAS, SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL"),
             std::string("  FROM (SELECT Y.SEQUENCIAL_ITEM_PEDIDO, Y.SEQUENCIAL_PEDIDO, Y.SEQUENCIAL_PRODUTO, Y.VALOR, Y.DESCONTO,"),
             std::string("               Y.TIPO_UNIDADE_MEDIDA, Y.CODIGO_PRODUTO, Y.NOME, Y.ESPECIE_VOLUME, Y.MARCA, Y.VALOR_TOTAL,"),
             "               " + tomado("QUANTIDADE") + ", " + tomado("PESO"),
             std::string("          FROM (SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO,"),
             acumulado("NVL(IP.QUANTIDADE_EXPEDIDO, 0)", "QUANTIDADE"),
             acumulado("NVL(IP.QUANTIDADE_PESO, 0)", "PESO"),
             "               " + jaEmNotas + " EM_NOTAS_QUANTIDADE, " + pesoEmNotas + " EM_NOTAS_PESO,",
             std::string("               ROW_NUMBER() OVER (PARTITION BY IP.SEQUENCIAL_PRODUTO"),
             std::string("                                  ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO DESC) ULTIMO,"),
             std::string("               NVL(IP.VALOR_UNITARIO, 0) VALOR, NVL(IP.DESCONTO, 0) DESCONTO,"),
             std::string("               PR.CODIGO_UNIDADE_MEDIDA TIPO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,"),
             std::string("               PR.ESPECIE_VOLUME, PR.MARCA,"),
             std::string("               ROUND(DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U',"),
             std::string("                            NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(PR.PESO_BRUTO, 0) * NVL(IP.VALOR_UNITARIO, 0),"),
             std::string("                            NVL(IP.QUANTIDADE_EXPEDIDO, 0) * NVL(IP.VALOR_UNITARIO, 0)), 2) VALOR_TOTAL"),
             itens + ") Y) X",
             std::string(" WHERE X.QUANTIDADE <> 0"),
             std::string(" ORDER BY X.NOME, X.SEQUENCIAL_ITEM_PEDIDO"),
         })
        Q_Item_Pedido->SQL().Add(l);
    DS_Item_Pedido = Make<db::TDataSource>(this, "DS_Item_Pedido");
    DS_Item_Pedido->SetDataSet(Q_Item_Pedido);

    Q_ItemPedidoDistribuir = billing_detail::ConsultaNomeada(this, "Q_ItemPedidoDistribuir", {});
    for (const std::string& l : {
             std::string("SELECT X.*, SUM(X.QUANTIDADE) OVER () TOTAL_PECAS, SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL"),
             std::string("  FROM (SELECT 0 SEQUENCIAL_ITEM_PEDIDO, 0 SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO,"),
             "               SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) - " + jaEmNotas + " QUANTIDADE,",
             std::string("               0 VALOR, 0 DESCONTO, PR.CODIGO_UNIDADE_MEDIDA TIPO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO,"),
             std::string("               PR.DESCRICAO NOME, PR.ESPECIE_VOLUME, PR.MARCA, 0 VALOR_TOTAL,"),
             "               SUM(NVL(IP.QUANTIDADE_PESO, 0)) - " + pesoEmNotas + " PESO",
             itens,
             std::string("         GROUP BY IP.SEQUENCIAL_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_PRODUTO, PR.DESCRICAO,"),
             std::string("                  PR.ESPECIE_VOLUME, PR.MARCA) X"),
             std::string(" WHERE X.QUANTIDADE <> 0"),
             std::string(" ORDER BY X.NOME"),
         })
        Q_ItemPedidoDistribuir->SQL().Add(l);

    Q_Item_Saida = billing_detail::ConsultaNomeada(this, "Q_Item_Saida", {
        "SELECT I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE,",
        "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_PAUTA, I.TIPO_UNIDADE_MEDIDA, I.SEQUENCIAL_CONTA_CORRENTE,",
        "       I.DESCONTO, I.PESO, DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,",
        "       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, PR.ESPECIE_VOLUME, PR.MARCA,",
        "       I.VALOR_TOTAL, I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO,",
        "       SUM(I.QUANTIDADE) OVER () TOTAL_PECAS, SUM(I.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL,",
        "       SUM(I.PESO) OVER () PESO_TOTAL_GERAL",
        "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO PR",
        " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "   AND I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
        " ORDER BY I.ID_ITEM_SAIDA_PRODUTO",
    });
    Q_Item_Saida->SetCachedUpdates(true);
    Upd_Item_Saida = Make<db::TUpdateSQL>(this, "Upd_Item_Saida");
    Q_Item_Saida->SetUpdateObject(Upd_Item_Saida);
    for (auto kind : {db::ukInsert, db::ukModify, db::ukDelete}) Upd_Item_Saida->SQL(kind).Clear();
    // The item's total is stored with it: the note's taxation and totals
    // are computed from it, so it is the total the dialog worked out, net of
    // the order's discount, and the one both grids show.
    for (const char* l : {"INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,",
                          "  SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO,",
                          "  VALOR_UNITARIO_PAUTA, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL)",
                          "VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE,",
                          "  :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA,",
                          "  nvl(:CODIGO_SITUACAO_TRIBUTARIA, '040'), :CODIGO_NATUREZA_OPERACAO, :VALOR_TOTAL)"})
        Upd_Item_Saida->InsertSQL().Add(l);
    Upd_Item_Saida->DeleteSQL().Add("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
    Upd_Item_Saida->DeleteSQL().Add(" WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
    DS_Item_Saida = Make<db::TDataSource>(this, "DS_Item_Saida");
    DS_Item_Saida->SetDataSet(Q_Item_Saida);

    Q_Totais = billing_detail::ConsultaNomeada(this, "Q_Totais", {
        "SELECT T.TOTAL_PRODUTOS, T.TOTAL_DESCONTOS, T.TOTAL_PRODUTOS - T.TOTAL_DESCONTOS + NVL(:valor_frete, 0) TOTAL_NOTA",
        "  FROM (SELECT NVL((SELECT SUM(I.VALOR_TOTAL) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I",
        "                     WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida), 0) TOTAL_PRODUTOS,",
        "               NVL((SELECT SUM(D.VALOR) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D",
        "                     WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida), 0) TOTAL_DESCONTOS",
        "          FROM DUAL) T",
    });
    Q_Peso_Romaneio = billing_detail::ConsultaNomeada(this, "Q_Peso_Romaneio", {
        "SELECT NVL(SUM(I.PESO), 0) PESO",
        "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N",
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
        "   AND N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
        "   AND N.SITUACAO NOT IN ('C', 'R')",
    });
    DS_Peso_Romaneio = Make<db::TDataSource>(this, "DS_Peso_Romaneio");
    DS_Peso_Romaneio->SetDataSet(Q_Peso_Romaneio);
    Q_Representante = billing_detail::ConsultaNomeada(this, "Q_Representante", {
        "SELECT DISTINCT R.CODIGO_REPRESENTANTE, R.NOME",
        "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R",
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
    });
    Q_Parametros = billing_detail::ConsultaNomeada(this, "Q_Parametros", {
        "SELECT UTILIZA_ORDEM_CARREGAMENTO, CONSULTA_SINTEGRA, CONSULTA_SINTEGRA_DOVOZEDA, UTILIZA_FRETE_PEDIDO,",
        "       SERIE, ESPECIE",
        "  FROM KORVA_VEN.PARAMETROS",
        " WHERE CODIGO_EMPRESA = :codigo_empresa",
    });
    Q_NumeroNFe = billing_detail::ConsultaNomeada(this, "Q_NumeroNFe", {
        "SELECT /*PRG #4486*/ KORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,'NS') NUMERO_NOTA FROM DUAL",
    });
    Q_CategoriaPedido = billing_detail::ConsultaNomeada(this, "Q_CategoriaPedido", {
        "SELECT /*PRG #4486*/ NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA_DOC_SEM_VALIDADE_FISCAL,",
        "       C.SERIE serie_categoria, C.ESPECIE especie_categoria",
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO C",
        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO IN (SELECT P.SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.PEDIDO P",
        "                                          WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)",
    });
    Q_GrupoIcms = billing_detail::ConsultaNomeada(this, "Q_GrupoIcms", {
        "SELECT IG.CODIGO_SITUACAO_TRIBUTARIA, IG.CODIGO_NATUREZA_OPERACAO",
        "  FROM KORVA_VEN.ITEM_GRUPO_ICMS IG, KORVA_VEN.PRODUTO PR, KORVA_FIN.CLIENTE C, KORVA_MAT.ESTADO E",
        " WHERE PR.SEQUENCIAL_PRODUTO = :sequencial_produto",
        "   AND IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS",
        "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido",
        "   AND C.CODIGO_CLIENTE = :codigo_cliente",
        "   AND E.UF = C.UF",
        "   AND E.CODIGO_REGIAO_UF = IG.DESTINO",
    });
    Q_ExisteComposicao = billing_detail::ConsultaNomeada(this, "Q_ExisteComposicao", {
        "SELECT C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE",
        "  FROM KORVA_VEN.COMPOSICAO C, KORVA_VEN.PRODUTO PR",
        " WHERE C.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
        "   AND PR.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO",
        "   AND NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1",
        " ORDER BY C.ID_COMPOSICAO",
    });
    Q_ExisteSimilar = billing_detail::ConsultaNomeada(this, "Q_ExisteSimilar", {
        "SELECT G.PRODUTO_SUBSTITUIDO, 1 QUANTIDADE",
        "  FROM KORVA_VEN.GRUPO_PRODUTO G",
        " WHERE G.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
        " ORDER BY G.ID_GRUPO_PRODUTO",
    });
    Q_BkpItemPedidoLote = billing_detail::ConsultaNomeada(this, "Q_BkpItemPedidoLote", {});
    Q_BkpItemPedidoLote->SQL().Add(U_Gera_Nota_Saida::CaixasLivres("  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L"
                                                " WHERE L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
                                                ":QUANTIDADE_PESOS"));
    Q_ItemLoteDistribuir = billing_detail::ConsultaNomeada(this, "Q_ItemLoteDistribuir", {});
    Q_ItemLoteDistribuir->SQL().Add(U_Gera_Nota_Saida::CaixasLivres(U_Gera_Nota_Saida::kCaixasDoRomaneio, ":QUANTIDADE_PESOS"));
    Q_Composicao = billing_detail::ConsultaNomeada(this, "Q_Composicao", {});
    Q_Composicao->SQL().Add(U_Gera_Nota_Saida::CaixasLivres(U_Gera_Nota_Saida::kCaixasDoRomaneio, ":QUANTIDADE_PESOS * :QUANTIDADE_COMPOSICAO"));
    Q_Item_Pedido_Lote = billing_detail::ConsultaNomeada(this, "Q_Item_Pedido_Lote", {});

    // The header: customer, category, dates and the price choice.
    auto* topo = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(96).Get();
    Make<TLabel>(this, topo, "Label1").Caption("Cliente").Pos(8, 4);
    Edit2 = Make<TEdit>(this, topo, "Edit2").Bounds(8, 20, 70, 21).TabOrder(0);
    b_cliente = Make<TSpeedButton>(this, topo, "b_cliente").Caption("...").Bounds(80, 20, 22, 21);
    Label4 = Make<TLabel>(this, topo, "Label4").Pos(106, 24);
    Make<TLabel>(this, topo, "Label2").Caption("Categoria").Pos(8, 48);
    Edit3 = Make<TEdit>(this, topo, "Edit3").Bounds(8, 64, 70, 21).TabOrder(1);
    b_categoria = Make<TSpeedButton>(this, topo, "b_categoria").Caption("...").Bounds(80, 64, 22, 21);
    Label7 = Make<TLabel>(this, topo, "Label7").Pos(106, 68);
    Make<TLabel>(this, topo, "Label3").Caption("Emissão").Pos(420, 4);
    DedureDateTimeEdit2 = Make<TcxDateEdit>(this, topo, "DedureDateTimeEdit2").Bounds(420, 20, 100, 21).TabOrder(2);
    Make<TLabel>(this, topo, "Label5").Caption("Saída").Pos(530, 4);
    DedureDateTimeEdit1 = Make<TcxDateEdit>(this, topo, "DedureDateTimeEdit1").Bounds(530, 20, 100, 21).TabOrder(3);
    CheckBox1 = Make<TCheckBox>(this, topo, "CheckBox1").Caption("Utiliza Pauta").Bounds(420, 64, 110, 17);
    CheckBox1->SetChecked(true);
    Make<TLabel>(this, topo, "Label6").Caption("Nota").Pos(650, 4);
    Label8 = Make<TLabel>(this, topo, "Label8").Pos(650, 24);

    b_executa = Make<TSpeedButton>(this, ToolBar1, "b_executa").Caption("&Gerar Nota").Hint("Gerar Nota [F9]").Size(90, 26);
    b_Detalhe = Make<TSpeedButton>(this, ToolBar1, "b_Detalhe").Caption("&Detalhes").Size(80, 26);
    // F9 reaches "&Gerar Nota" through the form's key handler.
    GerarNota1 = Make<TMenuItem>(this, PopupMenu3, "GerarNota1").Caption("Gerar Nota");

    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alTop).Height(200);
    DBGrid1->SetDataSource(DS_Item_Pedido);
    DBGrid1->ReadOnly = true;
    // Widths for the captions and a product's name whole.
    struct Coluna {
        const char* Campo;
        const char* Titulo;
        int Largura;
    };
    const auto colunas = [](TDBGrid* grade, std::initializer_list<Coluna> lista) {
        for (const Coluna& k : lista) grade->Columns.Add(k.Campo, k.Titulo, k.Largura);
    };
    colunas(DBGrid1, {{"CODIGO_PRODUTO", "Produto", 70},
                      {"NOME", "Descrição", 320},
                      {"TIPO_UNIDADE_MEDIDA", "Unidade", 60},
                      {"QUANTIDADE", "Quantidade", 90},
                      {"PESO", "Peso", 90}});
    auto* meio = Make<TPanel>(this, this, "Panel2").Align(alTop).Height(36).Get();
    SpeedButton1 = Make<TSpeedButton>(this, meio, "SpeedButton1").Caption("&Adiciona").Bounds(8, 6, 90, 25);
    SpeedButton2 = Make<TSpeedButton>(this, meio, "SpeedButton2").Caption("&Remove").Bounds(104, 6, 90, 25);
    SpeedButton3 = Make<TSpeedButton>(this, meio, "SpeedButton3").Caption("&Nova Nota").Bounds(200, 6, 90, 25);
    Make<TLabel>(this, meio, "Label9").Caption("Peso Total Distribuído").Pos(480, 10);
    Label_PesoRomaneio = Make<TLabel>(this, meio, "Label_PesoRomaneio").Pos(620, 10);
    DBGrid2 = Make<TDBGrid>(this, this, "DBGrid2").Align(alClient);
    DBGrid2->SetDataSource(DS_Item_Saida);
    DBGrid2->ReadOnly = true;
    colunas(DBGrid2, {{"CODIGO_PRODUTO", "Produto", 60},
                      {"DESCRICAO_PRODUTO", "Descrição", 250},
                      {"DESCRICAO_TIPO_UNIDADE", "Unidade", 60},
                      {"QUANTIDADE", "Quantidade", 75},
                      {"PESO", "Peso", 75},
                      {"VALOR_UNITARIO", "Vlr. Unitário", 85},
                      {"DESCONTO", "Desconto", 65},
                      {"VALOR_TOTAL", "Vlr. Total", 90}});

    OnShow = rtl::Bind(this, &TF_Gera_Nota_Saida::FormShow);
    OnCloseQuery = rtl::Bind(this, &TF_Gera_Nota_Saida::FormCloseQuery);
    OnKeyDown = rtl::Bind(this, &TF_Gera_Nota_Saida::FormKeyDown);
    Edit2->OnExit = rtl::Bind(this, &TF_Gera_Nota_Saida::Edit2Exit);
    Edit3->OnExit = rtl::Bind(this, &TF_Gera_Nota_Saida::Edit3Exit);
    b_cliente->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida::b_clienteClick);
    b_categoria->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida::b_categoriaClick);
    b_executa->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida::b_executaClick);
    GerarNota1->OnClick = [this](rtl::TObject*) {
        if (b_executa->Enabled()) b_executa->Click();
    };
    SpeedButton1->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida::SpeedButton1Click);
    SpeedButton2->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida::SpeedButton2Click);
    SpeedButton3->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida::SpeedButton3Click);
    b_Detalhe->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida::b_DetalheClick);
    Q_Item_Saida->OnNewRecord = rtl::Bind(this, &TF_Gera_Nota_Saida::Q_Item_SaidaNewRecord);
    Q_Item_Saida->BeforePost = rtl::Bind(this, &TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost);
    Q_Item_Saida->AfterOpen = rtl::Bind(this, &TF_Gera_Nota_Saida::Q_Item_SaidaAfterOpen);
    Q_Item_Pedido->AfterOpen = rtl::Bind(this, &TF_Gera_Nota_Saida::Q_Item_PedidoAfterOpen);
}

// ---- the workspace's list ----------------------------------------------------------------------

rtl::Variant TF_Gera_Nota_Saida::CampoRomaneio(const char* Campo) const {
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio->Active() || F_Faturamento->Q_Romaneio->IsEmpty()) return {};
    return F_Faturamento->Q_Romaneio->FieldByName(Campo).Value();
}

double TF_Gera_Nota_Saida::Romaneio() const {
    const rtl::Variant v = CampoRomaneio("SEQUENCIAL_ROMANEIO");
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

bool TF_Gera_Nota_Saida::Distribuir() const {
    const rtl::Variant v = CampoRomaneio("DISTRIBUIR");
    return !v.IsNullOrEmpty() && v.AsString() == "C";
}

void TF_Gera_Nota_Saida::DatasFaturamento() {
    const rtl::TDateTime data = F_Faturamento ? F_Faturamento->DataFaturamento() : rtl::TDateTime(vcl::NullDate);
    const rtl::TDateTime dia = data == vcl::NullDate ? rtl::Date() : data;
    DedureDateTimeEdit2->SetDate(dia);
    DedureDateTimeEdit1->SetDate(dia);
}

void TF_Gera_Nota_Saida::CategoriaDoPedido() {
    Edit3->SetText(Q_Pedido->IsEmpty() ? std::string() : Q_Pedido->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsString());
    Edit3Exit(Edit3);
}

// ---- show --------------------------------------------------------------------------------------

void TF_Gera_Nota_Saida::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // From now on the invoiced-notes screen lets notes of a distributed list be deleted.
    U_nota_faturada::GeracaoManualAberta = true;
    {
        // The switches of the list's company, which numbers and issues its
        // notes: the workspace's company box may stand on another company
        // than the session's.
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT /*PRG#4492*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE",
                                    "  FROM KORVA_VEN.PARAMETROS",
                                    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
        q.ParamByName("CODIGO_EMPRESA").SetValue(CampoRomaneio("CODIGO_EMPRESA"));
        q.Open();
        utiliza_nfe = q.IsEmpty() ? 0 : int(billing_detail::Numero(q.FieldByName("UTILIZA_NFE")));
        identificacao_ambiente_nfe = q.IsEmpty() ? 0 : int(billing_detail::Numero(q.FieldByName("IDENTIFICACAO_AMBIENTE_NFE")));
    }
    Q_Pedido->Close();
    Q_Pedido->ParamByName("sequencial_romaneio").SetAsFloat(Romaneio());
    Q_Pedido->Open();
    b_executa->SetEnabled(!Q_Pedido->IsEmpty());
    GerarNota1->SetEnabled(b_executa->Enabled());

    if (Distribuir()) {
        // A distributed list is priced by the guideline table only.
        CheckBox1->SetChecked(true);
        CheckBox1->SetEnabled(false);
        U_KORVA::LimpaClausulaIn(0);
        for (Q_Pedido->First(); !Q_Pedido->Eof(); Q_Pedido->Next())
            if (!Q_Pedido->FieldByName("CODIGO_REPRESENTANTE").IsNull())
                U_KORVA::InsereClausulaIn(0, Q_Pedido->FieldByName("CODIGO_REPRESENTANTE").Value());
        Q_Pedido->First();
    }

    sequencial_nota_saida = 0;
    peso_liquido = 0;
    peso_bruto = 0;
    pesosItens_.clear();
    DatasFaturamento();
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    SpeedButton3->SetEnabled(false);

    Edit2->SetText(Q_Pedido->IsEmpty() ? std::string() : Q_Pedido->FieldByName("CODIGO_CLIENTE").AsString());
    Edit2Exit(Edit2);
    CategoriaDoPedido();
    Q_Representante->Close();
    Q_Representante->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
    Q_Representante->Open();
    Atualiza();
}

// ---- grids -------------------------------------------------------------------------------------

void TF_Gera_Nota_Saida::Atualiza() {
    const rtl::Variant produto = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()
                                     ? Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO").Value()
                                     : rtl::Variant();
    Q_Item_Pedido->Close();
    if (Distribuir()) Q_Item_Pedido->SQL().Assign(Q_ItemPedidoDistribuir->SQL());
    Q_Item_Pedido->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
    Q_Item_Pedido->Open();
    if (!produto.IsNullOrEmpty()) Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", produto);
    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName("sequencial_nota_saida").SetAsFloat(sequencial_nota_saida);
    Q_Item_Saida->Open();
    SpeedButton3->SetEnabled(!Q_Item_Saida->IsEmpty());
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->ParamByName("sequencial_romaneio").SetAsFloat(Romaneio());
    Q_Peso_Romaneio->Open();
    Label_PesoRomaneio->SetCaption(rtl::FormatFloat(",0.00", billing_detail::Numero(Q_Peso_Romaneio->FieldByName("PESO"))));
}

void TF_Gera_Nota_Saida::Q_Item_PedidoAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"QUANTIDADE"}, "0");
    billing_detail::Formato(DataSet, {"PESO"}, ",0.00");
    billing_detail::Formato(DataSet, {"TOTAL_PECAS"}, ",0.000");
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"QUANTIDADE", "TOTAL_PECAS"}, "0");
    billing_detail::Formato(DataSet, {"VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "PESO_TOTAL_GERAL"}, ",0.00");
    billing_detail::Formato(DataSet, {"DESCONTO"}, ",0.000");
}

// ---- header fields and lookups -----------------------------------------------------------------

void TF_Gera_Nota_Saida::Edit2Exit(rtl::TObject*) {
    const std::string texto = rtl::Trim(Edit2->Text());
    if (texto.empty() || texto == "0") return;
    db::TQuery q;
    // The box holds the customer's code: the name is that of the customer's
    // entity, whose own code differs.
    billing_detail::Linhas(&q, {"SELECT E.FANTASIA FROM KORVA_VEN.ENTIDADE E, KORVA_FIN.CLIENTE C",
                                " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND C.CODIGO_CLIENTE = :CODIGO"});
    q.ParamByName("CODIGO").SetAsString(texto);
    q.Open();
    Label4->SetCaption(q.IsEmpty() ? std::string() : q.FieldByName("FANTASIA").AsString());
}

void TF_Gera_Nota_Saida::Edit3Exit(rtl::TObject*) {
    const std::string texto = rtl::Trim(Edit3->Text());
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT DESCRICAO FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CODIGO"});
    q.ParamByName("CODIGO").SetAsString(texto);
    q.Open();
    Label7->SetCaption(q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO").AsString());
}

void TF_Gera_Nota_Saida::b_clienteClick(rtl::TObject* Sender) {
    std::string origem =
        " FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E "
        " WHERE C.ID_ENTIDADE = E.ID_ENTIDADE AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE ";
    if (Distribuir())
        origem += " AND CR.CODIGO_REPRESENTANTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ";
    else
        origem += " AND CR.CODIGO_REPRESENTANTE = " +
                  billing_detail::LiteralCodigo(Q_Pedido->Active() && !Q_Pedido->IsEmpty()
                                                    ? billing_detail::Numero(Q_Pedido->FieldByName("CODIGO_REPRESENTANTE"))
                                                    : 0) +
                  " ";
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        " SELECT distinct E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
        "E.CPF_CNPJ \"CNPJ\" " + origem + " ORDER BY E.FANTASIA",
        1, 2, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    // The list names entities; the box takes the chosen entity's customer.
    const rtl::Variant cliente = U_KORVA::ClienteDaEntidade(origem, v);
    if (cliente.IsNullOrEmpty()) return;
    Edit2->SetText(cliente.AsString());
    Edit2Exit(Sender);
}

void TF_Gera_Nota_Saida::b_categoriaClick(rtl::TObject* Sender) {
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT descricao \"Descrição\", sequencial_categoria_pedido \"Código\"  FROM KORVA_VEN.categoria_pedido", 2,
        1, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    Edit3->SetText(v.AsString());
    Edit3Exit(Sender);
}

void TF_Gera_Nota_Saida::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F9) {
        if (!b_executa->Enabled()) return;
        Key = 0;
        b_executa->Click();
        return;
    }
    if (Key != vcl::VK_F3) return;
    vcl::TWinControl* ativo = ActiveControl();
    vcl::TSpeedButton* botao = ativo == Edit2 ? b_cliente : ativo == Edit3 ? b_categoria : nullptr;
    if (!botao) return;
    Key = 0;
    botao->Click();
}

// ---- generate a note ---------------------------------------------------------------------------

TF_Gera_Nota_Saida::Numeracao TF_Gera_Nota_Saida::NumeraNota() {
    const rtl::Variant empresa = CampoRomaneio("CODIGO_EMPRESA");
    Numeracao n;
    {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT nvl(MAX(nota_saida), 0) + 200 NUMERO_NOTA FROM KORVA_MAT.NOTA_SAIDA",
                                    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESPECIE = 'NF'"});
        q.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        q.Open();
        n.Numero = q.FieldByName("NUMERO_NOTA").Value();
    }
    if (utiliza_nfe == 1 && identificacao_ambiente_nfe == 1) {
        Q_CategoriaPedido->Close();
        Q_CategoriaPedido->ParamByName("sequencial_romaneio").SetAsFloat(Romaneio());
        Q_CategoriaPedido->Open();
        if (billing_detail::Numero(Q_CategoriaPedido->FieldByName("GERA_DOC_SEM_VALIDADE_FISCAL")) != 1) {
            Q_NumeroNFe->Close();
            Q_NumeroNFe->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
            Q_NumeroNFe->Open();
            n.Numero = Q_NumeroNFe->FieldByName("NUMERO_NOTA").Value();
            n.Especie = Q_Parametros->FieldByName("ESPECIE").Value();
            n.Serie = Q_Parametros->FieldByName("SERIE").Value();
        } else {
            // A document without fiscal value has its own numbering per
            // species and series of the category.
            n.Especie = Q_CategoriaPedido->FieldByName("especie_categoria").Value();
            n.Serie = Q_CategoriaPedido->FieldByName("serie_categoria").Value();
            db::TQuery q;
            billing_detail::Linhas(&q, {"SELECT nvl(MAX(nota_saida), 0) + 1 NUMERO_NOTA FROM KORVA_MAT.NOTA_SAIDA",
                                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                                        "   AND ESPECIE = :ESPECIE AND SERIE = :SERIE"});
            q.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
            q.ParamByName("ESPECIE").SetValue(n.Especie);
            q.ParamByName("SERIE").SetValue(n.Serie);
            q.Open();
            n.Numero = q.FieldByName("NUMERO_NOTA").Value();
        }
        return n;
    }
    n.Especie = rtl::Variant("NF");
    n.Serie = rtl::Variant(U_KORVA::FormularioSemControle() ? "U" : "-");
    return n;
}

void TF_Gera_Nota_Saida::b_executaClick(rtl::TObject*) {
    double cliente = 0, categoria = 0;
    if (!U_Gera_Nota_Saida::Codigo(Edit2->Text(), cliente) || !U_Gera_Nota_Saida::Codigo(Edit3->Text(), categoria)) {
        vcl::MessageDlg("É necessário digitar os parâmetros corretamente! ", vcl::mtError, {vcl::mbOK}, 0);
        if (Edit2->CanFocus()) Edit2->SetFocus();
        return;
    }
    {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                                    " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE",
                                    " ORDER BY DATA DESC NULLS LAST, ID_HISTORICO_BLOQUEIO DESC"});
        q.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
        q.Open();
        if (!q.IsEmpty() && q.FieldByName("TIPO").AsString() == "B") {
            vcl::MessageDlg("Não é possível realizar esta operação com um Cliente Bloqueado!", vcl::mtError,
                            {vcl::mbOK}, 0);
            return;
        }
    }
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa").SetValue(CampoRomaneio("CODIGO_EMPRESA"));
    Q_Parametros->Open();
    const double pedido = Q_Pedido->IsEmpty() ? 0 : billing_detail::Numero(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO"));
    if (!Q_Parametros->IsEmpty() && billing_detail::Numero(Q_Parametros->FieldByName("CONSULTA_SINTEGRA_DOVOZEDA")) == 1) {
        // The consultation of the order is the annex whose observation holds
        // the order's number at characters 39 to 46.
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT OBSERVACAO FROM KORVA_FIN.ANEXO_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"});
        q.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
        q.Open();
        bool consultado = false;
        for (; !q.Eof() && !consultado; q.Next()) {
            double numero = 0;
            consultado = U_Gera_Nota_Saida::Codigo(rtl::Copy(q.FieldByName("OBSERVACAO").AsString(), 39, 8), numero) && numero == pedido;
        }
        if (!consultado) {
            vcl::MessageDlg("Cliente sem consulta no Sintegra para este Pedido!", vcl::mtError, {vcl::mbOK}, 0);
            return;
        }
    }
    {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT COUNT(*) QUANTIDADE FROM KORVA_MAT.NOTA_SAIDA",
                                    " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE",
                                    "   AND DATA_EMISSAO = TRUNC(:DATA_EMISSAO)"});
        q.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
        q.ParamByName("DATA_EMISSAO").SetAsDateTime(DedureDateTimeEdit2->Date());
        q.Open();
        if (billing_detail::Numero(q.FieldByName("QUANTIDADE")) > 0 &&
            vcl::MessageDlg("Já existe Nota para o cliente nesta data! Deseja continuar?", vcl::mtConfirmation,
                            vcl::mbYesNo, 0) != vcl::mrYes)
            return;
    }

    // The number is drawn and the note inserted in one transaction, under
    // the lock the inbound notes' own numbering takes too: another
    // workstation draws its number only once this note is in the table.
    db::TDatabase* banco = db::TDatabase::Find("Data_Base");
    const bool propria = banco && !banco->InTransaction();
    if (propria) banco->StartTransaction();
    double nota = 0;
    try {
        nota = InsereNota(cliente, categoria, pedido);
        // The insert's own commit opens the next transaction at once: end it
        // so that no write lock outlives the note.
        if (propria && banco->InTransaction()) banco->Commit();
    } catch (...) {
        if (propria && banco->InTransaction()) banco->Rollback();
        throw;
    }
    sequencial_nota_saida = nota;
    peso_liquido = 0;
    peso_bruto = 0;
    pesosItens_.clear();

    if (Q_Item_Pedido->Active()) Q_Item_Pedido->First();
    SpeedButton1->SetEnabled(true);
    SpeedButton2->SetEnabled(true);
    b_executa->SetEnabled(false);
    GerarNota1->SetEnabled(false);
    SpeedButton1->Click();
}

double TF_Gera_Nota_Saida::InsereNota(double cliente, double categoria, double pedido) {
    U_KORVA::TravaNumeracaoNotas();
    const Numeracao n = NumeraNota();
    Label8->SetCaption(n.Numero.AsString());
    const double nota = U_KORVA::RetornaSequencia("korva_mat.sq_nota_saida");
    db::TQuery q;
    // A billing note (ORIGEM 'A', as the automatic distribution writes it):
    // the workspace's dashboard and its closing count contingency notes by it.
    billing_detail::Linhas(&q, {
        "BEGIN",
        "  INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA,",
        "    ESPECIE, SERIE, DATA_SAIDA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES,",
        "    ESPECIE_VOLUMES, MARCA, SITUACAO, SEQUENCIAL_ROMANEIO, PESO_BRUTO, PESO_LIQUIDO, CODIGO_CLIENTE,",
        "    SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, SEQUENCIAL_CATEGORIA_PEDIDO, ORIGEM)",
        "  VALUES (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA, :SEQUENCIAL_PEDIDO, :CODIGO_EMPRESA,",
        "    :ESPECIE, :SERIE, TRUNC(:DATA_SAIDA), TRUNC(:DATA_EMISSAO), 0, 0, 0,",
        "    :ESPECIE_VOLUMES, :MARCA, 'G', :SEQUENCIAL_ROMANEIO, 0, 0, :CODIGO_CLIENTE,",
        "    :SEQUENCIAL_TRANSPORTADORA, 'C', 0, :SEQUENCIAL_CATEGORIA_PEDIDO, 'A');",
        "  Commit;",
        "END;",
    });
    const bool itens = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty();
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota);
    q.ParamByName("NOTA_SAIDA").SetValue(n.Numero);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    q.ParamByName("CODIGO_EMPRESA").SetValue(CampoRomaneio("CODIGO_EMPRESA"));
    q.ParamByName("ESPECIE").SetValue(n.Especie);
    q.ParamByName("SERIE").SetValue(n.Serie);
    q.ParamByName("DATA_SAIDA").SetAsDateTime(DedureDateTimeEdit1->Date());
    q.ParamByName("DATA_EMISSAO").SetAsDateTime(DedureDateTimeEdit2->Date());
    q.ParamByName("ESPECIE_VOLUMES").SetValue(itens ? Q_Item_Pedido->FieldByName("ESPECIE_VOLUME").Value() : rtl::Variant());
    q.ParamByName("MARCA").SetValue(itens ? Q_Item_Pedido->FieldByName("MARCA").Value() : rtl::Variant());
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
    q.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
    q.ParamByName("SEQUENCIAL_TRANSPORTADORA").SetValue(CampoRomaneio("SEQUENCIAL_TRANSPORTADORA"));
    q.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(categoria);
    q.ExecSQL();
    return nota;
}

// ---- items -------------------------------------------------------------------------------------

void TF_Gera_Nota_Saida::Q_Item_SaidaNewRecord(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_ITEM_SAIDA_PRODUTO").SetAsFloat(U_KORVA::RetornaSequencia("korva_ven.sq_item_saida_produto"));
    DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(sequencial_nota_saida);
    DataSet.FieldByName("VALOR_UNITARIO").SetAsFloat(0);
    DataSet.FieldByName("QUANTIDADE").SetAsFloat(0);
    DataSet.FieldByName("DESCONTO").SetAsFloat(0);
}

// The item's weights from the boxes it takes: a composition from each
// component's boxes, else the order item's (or the list's) own boxes, and
// for boxes without weight those of the product's substitutes. The item
// weighs its boxes' net weight, the note's gross weight adds their
// packaging, as the automatic billing weighs them.
void TF_Gera_Nota_Saida::PesaItem(db::TDataSet& Item) {
    TF_Gera_Nota_Saida_Produto* d = F_Gera_Nota_Saida_Produto;
    const rtl::Variant produto = Item.FieldByName("SEQUENCIAL_PRODUTO").Value();
    const double quantidade = billing_detail::Numero(Item.FieldByName("QUANTIDADE"));
    double liquido = 0, bruto = 0;
    std::vector<rtl::Variant> caixas;
    auto soma = [&](db::TQuery* origem, std::initializer_list<std::pair<const char*, rtl::Variant>> p) {
        Q_Item_Pedido_Lote->Close();
        Q_Item_Pedido_Lote->SQL().Assign(origem->SQL());
        for (const auto& [nome, valor] : p) Q_Item_Pedido_Lote->ParamByName(nome).SetValue(valor);
        Q_Item_Pedido_Lote->Open();
        if (Q_Item_Pedido_Lote->IsEmpty()) return;
        liquido += billing_detail::Numero(Q_Item_Pedido_Lote->FieldByName("PESO"));
        bruto += billing_detail::Numero(Q_Item_Pedido_Lote->FieldByName("PESO_BRUTO"));
        for (; !Q_Item_Pedido_Lote->Eof(); Q_Item_Pedido_Lote->Next())
            caixas.push_back(Q_Item_Pedido_Lote->FieldByName("ID_ITEM_PEDIDO_LOTE").Value());
    };
    const rtl::Variant romaneio(Romaneio());
    const rtl::Variant qtde(quantidade);
    Q_ExisteComposicao->Close();
    Q_ExisteComposicao->ParamByName("SEQUENCIAL_PRODUTO").SetValue(produto);
    Q_ExisteComposicao->Open();
    if (!Q_ExisteComposicao->IsEmpty()) {
        for (; !Q_ExisteComposicao->Eof(); Q_ExisteComposicao->Next())
            soma(Q_Composicao, {{"SEQUENCIAL_ROMANEIO", romaneio},
                                {"SEQUENCIAL_PRODUTO", Q_ExisteComposicao->FieldByName("SEQUENCIAL_PRODUTO_FILHO").Value()},
                                {"QUANTIDADE_PESOS", qtde},
                                {"QUANTIDADE_COMPOSICAO", Q_ExisteComposicao->FieldByName("QUANTIDADE").Value()}});
    } else {
        if (Distribuir())
            soma(Q_ItemLoteDistribuir,
                 {{"SEQUENCIAL_ROMANEIO", romaneio}, {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE_PESOS", qtde}});
        else {
            // The boxes of the order item the notes take next, and while more
            // are wanted those of the product's following order items.
            db::TQuery* itens = d->Q_Produto;
            const db::TBookmark atual = itens->GetBookmark();
            for (; !itens->Eof() && double(caixas.size()) < quantidade; itens->Next())
                soma(Q_BkpItemPedidoLote, {{"SEQUENCIAL_ITEM_PEDIDO", itens->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()},
                                           {"QUANTIDADE_PESOS", rtl::Variant(quantidade - double(caixas.size()))}});
            itens->GotoBookmark(atual);
        }
        if (liquido == 0) {
            Q_ExisteSimilar->Close();
            Q_ExisteSimilar->ParamByName("SEQUENCIAL_PRODUTO").SetValue(produto);
            Q_ExisteSimilar->Open();
            for (; !Q_ExisteSimilar->Eof(); Q_ExisteSimilar->Next())
                soma(Q_Composicao, {{"SEQUENCIAL_ROMANEIO", romaneio},
                                    {"SEQUENCIAL_PRODUTO", Q_ExisteSimilar->FieldByName("PRODUTO_SUBSTITUIDO").Value()},
                                    {"QUANTIDADE_PESOS", qtde},
                                    {"QUANTIDADE_COMPOSICAO", Q_ExisteSimilar->FieldByName("QUANTIDADE").Value()}});
        }
    }
    // Every box weighed into the item is marked for it, also those of the
    // other components and substitutes: a box is billed once.
    d->caixas = std::move(caixas);
    d->id_item = Item.FieldByName("ID_ITEM_SAIDA_PRODUTO").Value();
    liquido = std::round(liquido * 1000) / 1000;
    Item.FieldByName("PESO").SetAsFloat(liquido);
    pesoLiquidoPendente_ = liquido;
    pesoBrutoPendente_ = bruto;
    Item.FieldByName("VALOR_TOTAL")
        .SetAsFloat(U_Gera_Nota_Saida_Produto::TotalItem(billing_detail::Numero(Item.FieldByName("VALOR_UNITARIO")),
                                                         billing_detail::Numero(Item.FieldByName("DESCONTO")), quantidade,
                                                         liquido, Item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString()));
}

void TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost(db::TDataSet& DataSet) {
    TF_Gera_Nota_Saida_Produto* d = F_Gera_Nota_Saida_Produto;
    if (!d || billing_detail::Vazio(DataSet.FieldByName("SEQUENCIAL_PRODUTO")) || !d->Q_Produto->Active() || d->Q_Produto->IsEmpty()) {
        vcl::MessageDlg("Este produto não pertence a este pedido! ", vcl::mtError, {vcl::mbOK}, 0);
        rtl::Abort();
    }
    // A note line of no boxes, or of fewer than none, would weigh nothing and
    // lower what the list's notes already hold, past the balance below.
    if (billing_detail::Numero(DataSet.FieldByName("QUANTIDADE")) <= 0) {
        vcl::MessageDlg("Quantidade deve ser maior que zero!", vcl::mtInformation, {vcl::mbOK}, 0);
        rtl::Abort();
    }
    // 1. Boxes and weights.
    PesaItem(DataSet);
    // 2. Balance.
    const double produto = billing_detail::Numero(DataSet.FieldByName("SEQUENCIAL_PRODUTO"));
    // In exact decimal: fractional quantities summed in doubles would refuse
    // one that reaches the balance exactly.
    const oraemu::Decimal jaEmNotas = U_Geral::Exato(d->QuantidadeEmNotas(produto));
    // The list's notes against the list's whole quantity of the product.
    const oraemu::Decimal disponivel = U_Geral::Exato(billing_detail::Numero(d->Q_Produto->FieldByName("TOTAL_QUANTIDADE")));
    if (Compare(jaEmNotas + U_Geral::Exato(billing_detail::Numero(DataSet.FieldByName("QUANTIDADE"))), disponivel) > 0) {
        vcl::MessageDlg("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é " +
                            rtl::FloatToStr((disponivel - jaEmNotas).ToDouble()),
                        vcl::mtInformation, {vcl::mbOK}, 0);
        rtl::Abort();
    }
    // 3. Guideline price.
    {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT I.preco FROM KORVA_VEN.ITEM_PRECO I, KORVA.CONFIG_KORVA C",
                                    " WHERE I.SEQUENCIAL_TABELA_PRECO = C.TABELA_PAUTA",
                                    "   AND I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
                                    "   AND I.PRECO > 0"});
        q.ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(produto);
        q.Open();
        db::TField& pauta = DataSet.FieldByName("VALOR_UNITARIO_PAUTA");
        if (q.IsEmpty()) pauta.SetAsFloat(0);
        else if (pauta.IsNull()) pauta.SetValue(q.FieldByName("PRECO").Value());
    }
    // 4. Tax codes of the product's ICMS group, for the customer and the
    // category the note was made for: the boxes stay editable after
    // "&Gerar Nota", and what they hold now is no customer of this note.
    db::TQuery nota;
    billing_detail::Linhas(&nota, {"SELECT NVL(CODIGO_CLIENTE, 0) CODIGO_CLIENTE,",
                                   "       NVL(SEQUENCIAL_CATEGORIA_PEDIDO, 0) SEQUENCIAL_CATEGORIA_PEDIDO",
                                   "  FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"});
    nota.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(sequencial_nota_saida);
    nota.Open();
    Q_GrupoIcms->Close();
    Q_GrupoIcms->ParamByName("sequencial_produto").SetAsFloat(produto);
    Q_GrupoIcms->ParamByName("sequencial_categoria_pedido")
        .SetAsFloat(nota.IsEmpty() ? 0 : billing_detail::Numero(nota.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")));
    Q_GrupoIcms->ParamByName("codigo_cliente")
        .SetAsFloat(nota.IsEmpty() ? 0 : billing_detail::Numero(nota.FieldByName("CODIGO_CLIENTE")));
    Q_GrupoIcms->Open();
    if (Q_GrupoIcms->IsEmpty()) {
        vcl::MessageDlg("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ", vcl::mtError,
                        {vcl::mbOK}, 0);
        rtl::Abort();
    }
    DataSet.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(Q_GrupoIcms->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Value());
    DataSet.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(Q_GrupoIcms->FieldByName("CODIGO_NATUREZA_OPERACAO").Value());
}

void TF_Gera_Nota_Saida::ItemGravado() {
    const double id = billing_detail::Numero(Q_Item_Saida->FieldByName("ID_ITEM_SAIDA_PRODUTO"));
    peso_liquido += pesoLiquidoPendente_;
    peso_bruto += pesoBrutoPendente_;
    pesosItens_[id] = {pesoLiquidoPendente_, pesoBrutoPendente_};
    pesoLiquidoPendente_ = pesoBrutoPendente_ = 0;
    if (Q_Item_Pedido->Active() && !Q_Item_Pedido->Eof()) Q_Item_Pedido->Next();
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->Open();
}

void TF_Gera_Nota_Saida::AtualizaTotais() {
    Q_Totais->Close();
    Q_Totais->ParamByName("sequencial_nota_saida").SetAsFloat(sequencial_nota_saida);
    Q_Totais->ParamByName("valor_frete").SetValue(Q_Pedido->IsEmpty() ? rtl::Variant(0.0)
                                                                        : Q_Pedido->FieldByName("VALOR_FRETE").Value());
    Q_Totais->Open();
    U_Gera_Nota_Saida::Executa({"UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = :VALOR_TOTAL, TOTAL_PRODUTOS = :TOTAL_PRODUTOS",
             " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"},
            {{"VALOR_TOTAL", Q_Totais->FieldByName("TOTAL_NOTA").Value()},
             {"TOTAL_PRODUTOS", Q_Totais->FieldByName("TOTAL_PRODUTOS").Value()},
             {"SEQUENCIAL_NOTA_SAIDA", rtl::Variant(sequencial_nota_saida)}});
}

// The note's volumes are its boxes, counted from its items as the note's
// detail counts them: left at the 0 it was created with, the transport's
// quantity and the NF-e's volumes would read none for a note of boxes.
void TF_Gera_Nota_Saida::AtualizaPesos() {
    U_Gera_Nota_Saida::Executa({"UPDATE KORVA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = :PESO_LIQUIDO, PESO_BRUTO = :PESO_BRUTO,",
             "       QUANTIDADE_VOLUMES = ", billing_detail::kVolumesDaNota,
             " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"},
            {{"PESO_LIQUIDO", rtl::Variant(std::round(peso_liquido * 1000) / 1000)},
             {"PESO_BRUTO", rtl::Variant(std::round(peso_bruto * 1000) / 1000)},
             {"SEQUENCIAL_NOTA_SAIDA", rtl::Variant(sequencial_nota_saida)}});
}

void TF_Gera_Nota_Saida::SpeedButton1Click(rtl::TObject*) {
    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName("sequencial_nota_saida").SetAsFloat(sequencial_nota_saida);
    Q_Item_Saida->Open();
    {
        rtl::TFreeOnExit<TF_Gera_Nota_Saida_Produto> d(
            vcl::CreateForm<TF_Gera_Nota_Saida_Produto>(this, F_Gera_Nota_Saida_Produto));
        d->NovoRegistro(Q_Item_Saida);
    }
    AtualizaTotais();
    AtualizaPesos();
    Atualiza();
}

void TF_Gera_Nota_Saida::SpeedButton2Click(rtl::TObject*) {
    if (!Q_Item_Saida->Active() || Q_Item_Saida->IsEmpty()) return;
    const double id = billing_detail::Numero(Q_Item_Saida->FieldByName("ID_ITEM_SAIDA_PRODUTO"));
    {
        rtl::TFreeOnExit<TF_Gera_Nota_Saida_Produto> d(
            vcl::CreateForm<TF_Gera_Nota_Saida_Produto>(this, F_Gera_Nota_Saida_Produto));
        d->id_item_excluido = rtl::Variant(id);
        d->ExcluiRegistro(Q_Item_Saida);
    }
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT COUNT(*) QUANTIDADE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :ID"});
    q.ParamByName("ID").SetAsFloat(id);
    q.Open();
    auto it = pesosItens_.find(id);
    if (billing_detail::Numero(q.FieldByName("QUANTIDADE")) == 0 && it != pesosItens_.end()) {
        // The note's weights drop with the item's boxes.
        peso_liquido -= it->second.first;
        peso_bruto -= it->second.second;
        pesosItens_.erase(it);
        AtualizaPesos();
        AtualizaTotais();
    }
    Atualiza();
}

// ---- close the note, details, leave ------------------------------------------------------------

void TF_Gera_Nota_Saida::Tributa() {
    if (sequencial_nota_saida <= 0) return;
    U_Gera_Nota_Saida::Executa({"BEGIN korva_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida); END;"},
            {{"sequencial_nota_saida", rtl::Variant(sequencial_nota_saida)}});
}

void TF_Gera_Nota_Saida::SpeedButton3Click(rtl::TObject*) {
    Tributa();
    peso_liquido = 0;
    peso_bruto = 0;
    pesosItens_.clear();
    DatasFaturamento();
    Label4->SetCaption("");
    Edit2->SetText("");
    CategoriaDoPedido();
    Q_Item_Saida->Close();
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    SpeedButton3->SetEnabled(false);
    if (Edit2->CanFocus()) Edit2->SetFocus();
    b_executa->SetEnabled(!Q_Pedido->IsEmpty());
    GerarNota1->SetEnabled(b_executa->Enabled());
}

void TF_Gera_Nota_Saida::b_DetalheClick(rtl::TObject*) {
    if (F_Faturamento) F_Faturamento->distribuido = true;
    Tributa();
    // The workspace keeps the invoiced-notes screen for its whole life.
    if (F_Nota_Faturada && b_Detalhe->Enabled()) F_Nota_Faturada->ShowModal();
    Atualiza();
}

void TF_Gera_Nota_Saida::FormCloseQuery(rtl::TObject*, bool& CanClose) {
    if (vcl::Application->MessageBox("Deseja Sair?", "Confirmação",
                                     vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) != vcl::IDYES) {
        CanClose = false;
        return;
    }
    Tributa();
    U_Gera_Nota_Saida::Executa({"BEGIN",
             "  FOR REG IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N",
             "               WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "                 AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I",
             "                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)) LOOP",
             "    DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = REG.SEQUENCIAL_NOTA_SAIDA;",
             "    COMMIT;",
             "  END LOOP;",
             "END;"},
            {{"SEQUENCIAL_ROMANEIO", rtl::Variant(Romaneio())}});
    {
        // The note being filled may have been one of them: it is gone, the
        // next note starts from "&Gerar Nota".
        db::TQuery n;
        billing_detail::Linhas(&n, {"SELECT COUNT(*) QUANTIDADE FROM KORVA_MAT.NOTA_SAIDA",
                                    " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"});
        n.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(sequencial_nota_saida);
        n.Open();
        if (sequencial_nota_saida > 0 && billing_detail::Numero(n.FieldByName("QUANTIDADE")) == 0) {
            sequencial_nota_saida = 0;
            SpeedButton1->SetEnabled(false);
            SpeedButton2->SetEnabled(false);
            b_executa->SetEnabled(!Q_Pedido->IsEmpty());
            GerarNota1->SetEnabled(b_executa->Enabled());
            Atualiza();
        }
    }
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT KORVA_VEN.QUANTIDADE_NOTAS_ROMANEIO(:SEQUENCIAL_ROMANEIO) QUANTIDADE_NOTAS,",
                                "       KORVA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(:SEQUENCIAL_ROMANEIO) QUANTIDADE_PEDIDO",
                                "  FROM DUAL"});
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
    q.Open();
    const double notas = billing_detail::Numero(q.FieldByName("QUANTIDADE_NOTAS"));
    if (notas == 0) {
        // Nothing was distributed: the list goes back to unbilled.
        U_Gera_Nota_Saida::Executa({"BEGIN", "  KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:SEQUENCIAL_ROMANEIO);", "  COMMIT; ", "END;"},
                {{"SEQUENCIAL_ROMANEIO", rtl::Variant(Romaneio())}});
        faturamentoDesfeito = true;
        return;
    }
    if (notas < billing_detail::Numero(q.FieldByName("QUANTIDADE_PEDIDO"))) {
        vcl::MessageDlg("Quantidade de Notas inferior à Quantidade de Pedidos! ", vcl::mtError, {vcl::mbOK}, 0);
        CanClose = false;
    }
}
