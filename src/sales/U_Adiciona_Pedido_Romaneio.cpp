// The add-to-loading-list screen: its layout, the available orders and the
// list's orders, the meat-trader rules, creating or choosing the list, the
// include step with its production and overdue-customer checks, loading
// orders and the weight total. Taking orders off, moving them and the
// release are in U_Adiciona_Pedido_Romaneio_Botoes.cpp.
#include "sales/U_Adiciona_Pedido_Romaneio.h"
#include "sales/U_Adiciona_Pedido_Romaneio_Util.h"
#include "sales/U_Adiciona_Pedido_Romaneio_Carregamento.h"

#include <memory>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using vcl::Make;

TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;

namespace adiciona_romaneio {


// The value of an order's items: `lista` for the list's own orders.
std::string ValorItens(bool carregamento, bool lista) {
    const std::string unidade =
        carregamento ? "PR.CODIGO_UNIDADE_MEDIDA" : "NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)";
    const std::string expedido = carregamento || lista
                                     ? "I.QUANTIDADE_EXPEDIDO"
                                     : "DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO)";
    return "(SELECT " + std::string(lista ? "NVL(" : "") +
           "SUM(ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND " + unidade +
           " = 'KG' THEN I.QUANTIDADE * PR.PESO_BRUTO * I.VALOR_UNITARIO"
           "                WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN " + expedido + " * I.VALOR_UNITARIO"
           "                ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2))" + (lista ? ", 0)" : "") +
           "   FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR"
           "  WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
           "    AND I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) VALOR_TOTAL,";
}

// Meat-trader orders: the agent's commission is a pass-on ('R') and the
// agent's entity is the customer's own.
const char* const kDovozedaCondicao =
    "   AND P2.CODIGO_REPRESENTANTE = R2.CODIGO_REPRESENTANTE"
    "   AND T2.ID_TIPO_COMISSAO = R2.ID_TIPO_COMISSAO"
    "   AND C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE"
    "   AND T2.COMPOSICAO = 'R'"
    "   AND R2.ID_ENTIDADE = C2.ID_ENTIDADE";

// The columns both grids share, after PEDIDO.*.
void ColunasComuns(db::TQuery& q, bool carregamento, bool lista) {
    for (const char* l : {
             "       ENT.CPF_CNPJ CGC_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA FANTASIA,",
             "       SC.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,",
             "       TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,",
             "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,",
             "       REP.NOME RAZAO_SOCIAL_REPRESENTANTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,",
             "       CAT.DESCRICAO DESCRICAO_CATEGORIA,",
             "       CLIENTE.CEP, NVL(CID.DESCRICAO, CLIENTE.CIDADE) CIDADE, CLIENTE.UF, CLIENTE.BAIRRO,",
         })
        q.SQL().Add(l);
    q.SQL().Add("       " + ValorItens(carregamento, lista));
    for (const char* l : {
             "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES ECR",
             "             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
             "               AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,",
             "       TC.COMPOSICAO,",
             "       DECODE(PEDIDO.TIPO_FRETE, 'C', 'CIF', 'F', 'FOB', '') FRETE,",
             "       DECODE(PEDIDO.SEQUENCIAL_LOCAL_ENTREGA, NULL,",
             "              CLIENTE.ENDERECO || ' - ' || CLIENTE.NUMERO || ' ,' || NVL(CID.DESCRICAO, CLIENTE.CIDADE),",
             "              LE.ENDERECO || ' - ' || LE.NUMERO || ' ,' || LE.CIDADE) LOCAL_ENTREGA,",
             "       KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(PEDIDO.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO",
         })
        q.SQL().Add(l);
}

// The joins both grids share; `situacaoInterna` joins the customer's
// situation as an inner join.
void JuncoesComuns(db::TQuery& q, bool situacaoInterna) {
    for (const char* l : {
             "  FROM KORVA_VEN.PEDIDO PEDIDO",
             "  JOIN KORVA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
             "  JOIN KORVA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO",
             "  JOIN KORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO",
             "  JOIN KORVA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
             "  JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA",
             "  JOIN KORVA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE",
             "  JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = CLIENTE.ID_ENTIDADE",
         })
        q.SQL().Add(l);
    q.SQL().Add(std::string(situacaoInterna ? "  JOIN" : "  LEFT JOIN") +
                " KORVA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE");
    for (const char* l : {
             "  LEFT JOIN KORVA_FIN.CEP CEP ON CEP.CEP = CLIENTE.CEP",
             "  LEFT JOIN KORVA_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE",
             "  LEFT JOIN KORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA",
             "  LEFT JOIN KORVA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = REP.ID_TIPO_COMISSAO",
         })
        q.SQL().Add(l);
}

// One template of the available orders: by sales team or region, with the
// delivery-date filter or not, of the screen or of its variant.
void Template(db::TQuery& q, const std::string& prg, bool equipe, bool filtroData, bool carregamento) {
    q.SQL().Clear();
    q.SQL().Add("SELECT " + prg + " TMP.* FROM (");
    q.SQL().Add("SELECT PEDIDO.*,");
    q.SQL().Add("       ROW_NUMBER() OVER (ORDER BY PEDIDO.SEQUENCIAL_PEDIDO) POSICAO,");
    ColunasComuns(q, carregamento, false);
    q.SQL().Add("      ,");
    if (!carregamento)
        q.SQL().Add("       DECODE(TC.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'M', 'Margem') "
                    "DESCRICAO_COMPOSICAO,");
    q.SQL().Add("       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P2, KORVA_FIN.REPRESENTANTE R2,");
    q.SQL().Add("               KORVA_FIN.TIPO_COMISSAO T2, KORVA_FIN.CLIENTE C2");
    q.SQL().Add("         WHERE P2.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA");
    q.SQL().Add(equipe ? "           AND P2.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA"
                       : "           AND P2.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA");
    q.SQL().Add("           AND P2.DATA_EMISSAO = PEDIDO.DATA_EMISSAO");
    if (!carregamento && (!equipe || filtroData)) q.SQL().Add("           AND P2.DATA_ENTREGA = PEDIDO.DATA_ENTREGA");
    q.SQL().Add("           AND P2.SITUACAO <> 'C'");
    q.SQL().Add("           AND P2.SEQUENCIAL_ROMANEIO IS NULL");
    q.SQL().Add(kDovozedaCondicao);
    q.SQL().Add("       ) QTDE_DOVOZEDA");
    JuncoesComuns(q, equipe || carregamento);
    if (equipe)
        q.SQL().Add("  JOIN KORVA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA");
    q.SQL().Add(" WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0");
    q.SQL().Add("   AND PEDIDO.SEQUENCIAL_ROMANEIO IS NULL");
    if (carregamento) {
        q.SQL().Add("   AND PEDIDO.SITUACAO <> 'C'");
    } else {
        q.SQL().Add("   AND PEDIDO.SITUACAO NOT IN ('C','R','E')");
        q.SQL().Add("   AND PEDIDO.FECHADO = 1");
    }
    q.SQL().Add("   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    if (equipe)
        q.SQL().Add("   AND (:CODIGO_EQUIPE_VENDA = '0' OR EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)");
    else
        q.SQL().Add("   AND (:SEQUENCIAL_REGIAO_VENDA = 0 OR PEDIDO.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA)");
    if (carregamento || filtroData)
        q.SQL().Add("   AND PEDIDO.DATA_EMISSAO BETWEEN :DATA AND :DATA_FINAL");
    else
        q.SQL().Add("   AND (:FILTRAR_DATA = 0 OR PEDIDO.DATA_EMISSAO BETWEEN :DATA AND :DATA_FINAL)");
    if (filtroData) q.SQL().Add("   AND PEDIDO.DATA_ENTREGA BETWEEN :DATA_INICIAL_FILTRO AND :DATA_FINAL_FILTRO");
    if (!carregamento)
        q.SQL().Add("   AND (:VISUALIZA_PEDIDOS_USUARIO = 0 OR PEDIDO.USUARIO_DIGITACAO = USER)");
    q.SQL().Add("   AND NVL(PEDIDO.SITUACAO_SINTEGRA, ' ') NOT IN ('N', 'B')");
    q.SQL().Add("   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)");
    if (!carregamento && !filtroData) q.SQL().Add("/*FILTRO_PEDIDOS*/");
    q.SQL().Add(carregamento ? " ORDER BY PEDIDO.NUMERO_PEDIDO"
                             : " ORDER BY PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.DATA_EMISSAO, VALOR_TOTAL, PEDIDO.CODIGO_CLIENTE, "
                               "FANTASIA, LOCAL_ENTREGA");
    q.SQL().Add(") TMP");
    q.SQL().Add(" WHERE (NVL(TMP.VALOR_TOTAL, TMP.PEDIDO_MINIMO) >= TMP.PEDIDO_MINIMO");
    q.SQL().Add("        OR (SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE ECC");
    q.SQL().Add("             WHERE ECC.CODIGO_CLIENTE = TMP.CODIGO_CLIENTE) = 1)");
}

// The orders of one loading list.
void PedidosRomaneio(db::TQuery& q, const std::string& prg, bool carregamento) {
    const char* ordem = carregamento
                            ? "ORDER BY V.ORDEM_CARREGAMENTO, V.NUMERO_PEDIDO, V.DATA_EMISSAO, V.VALOR_TOTAL, "
                              "V.CODIGO_CLIENTE, V.FANTASIA, V.LOCAL_ENTREGA"
                            : "ORDER BY DECODE(V.ORDEM_CARREGAMENTO, 0, 9999, V.ORDEM_CARREGAMENTO), V.NUMERO_PEDIDO, "
                              "V.DATA_EMISSAO, V.VALOR_TOTAL, V.CODIGO_CLIENTE, V.LOCAL_ENTREGA";
    q.SQL().Add("SELECT " + prg + " W.* FROM (");
    q.SQL().Add("SELECT V.*,");
    q.SQL().Add(carregamento ? "       SUM(V.ITEM_EXPEDIDO) OVER (PARTITION BY V.SEQUENCIAL_PEDIDO) QDTE_EXPEDIDO,"
                             : "       SUM(V.ITEM_EXPEDIDO) OVER () QDTE_EXPEDIDO,");
    q.SQL().Add("       COUNT(*) OVER () QUANTIDADE_REGISTROS,");
    q.SQL().Add("       SUM(V.E_DOVOZEDA) OVER () DOVOZEDA,");
    q.SQL().Add(std::string("       ROW_NUMBER() OVER (") + ordem + ") POSICAO");
    q.SQL().Add("  FROM (");
    q.SQL().Add("SELECT PEDIDO.*,");
    ColunasComuns(q, carregamento, true);
    q.SQL().Add("      ,");
    if (!carregamento) q.SQL().Add("       CLIENTE.ID_ENTIDADE ID_ENTIDADE_CLIENTE,");
    q.SQL().Add("       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO IT");
    q.SQL().Add("         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO");
    q.SQL().Add("           AND IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) ITEM_EXPEDIDO,");
    q.SQL().Add("       CASE WHEN TC.COMPOSICAO = 'R' AND REP.ID_ENTIDADE = CLIENTE.ID_ENTIDADE THEN 1 ELSE 0 END E_DOVOZEDA");
    JuncoesComuns(q, true);
    q.SQL().Add(" WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.SQL().Add("   AND PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    q.SQL().Add("       ) V");
    q.SQL().Add("       ) W");
    // The variant's titles sort the list: a click replaces what follows the marker.
    if (carregamento) q.SQL().Add("/* Clausula ORDER BY */");
    q.SQL().Add(std::string(" ") + rtl::StringReplace(ordem, "V.", "W.", rtl::rfReplaceAll));
}

db::TQuery* Consulta(rtl::TComponent* owner, const char* name) {
    db::TQuery* q = Make<db::TQuery>(owner, name);
    q->SetDatabaseName("Data_Base");
    return q;
}

vcl::TColumn* Coluna(vcl::TDBGrid* g, const char* titulo, const char* campo, int largura = 80) {
    vcl::TColumn* c = g->Columns.Add();
    c->FieldName = campo;
    c->Title.SetCaption(titulo);
    c->Width = largura;
    return c;
}

void Formata(db::TDataSet& ds, const char* campo, const char* formato) {
    if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(campo))) f->DisplayFormat = formato;
}

void MarcaSemEvento(vcl::TCheckBox* c, bool marcado) {
    const auto onClick = c->OnClick;
    c->OnClick = nullptr;
    c->SetChecked(marcado);
    c->OnClick = onClick;
}

// Sets a parameter the statement has; templates differ in which they use.
void Param(db::TQuery& q, const char* nome, const rtl::Variant& v) {
    if (db::TParam* p = q.Params().FindParam(nome)) p->SetValue(v);
}

}  // namespace adiciona_romaneio

using namespace adiciona_romaneio;

namespace U_Adiciona_Pedido_Romaneio {

void Abre(TF_DigitacaoPedido& Owner, bool Carregamento, const std::string& Filtro) {
    TF_AdicionaPedidoRomaneio* tela =
        Carregamento ? static_cast<TF_AdicionaPedidoRomaneio*>(vcl::CreateForm<TF_AdicionaPedidoRomaneioCarregamento>(
                           nullptr, F_AdicionaPedidoRomaneioCarregamento))
                     : vcl::CreateForm<TF_AdicionaPedidoRomaneio>(nullptr, F_AdicionaPedidoRomaneio);
    rtl::TFreeOnExit<TF_AdicionaPedidoRomaneio> guarda(tela);
    tela->vFiltro_digitacao_pedido = Owner.vFiltro_digitacao_pedido;
    if (!Filtro.empty())
        for (db::TQuery* q : {tela->Q_PedidosRegiao, tela->Q_PedidosEquipe})
            U_KORVA::SubstituiTextoSQL(*q, "/*FILTRO_PEDIDOS*/", Filtro);
    tela->ShowModal();
}

}  // namespace U_Adiciona_Pedido_Romaneio

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(rtl::TComponent* AOwner)
    : TF_AdicionaPedidoRomaneio(AOwner, false) {
    SetName("F_AdicionaPedidoRomaneio");
    ClearOnFree(F_AdicionaPedidoRomaneio);
}

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(rtl::TComponent* AOwner, bool Carregamento)
    : TF_Single_Form5(AOwner), carregamento_(Carregamento) {
    SetCaption(Carregamento ? "-" : "Adiciona Pedido ao Romaneio");
    ClientWidth = 1000;
    ClientHeight = 600;
    Cria();
}

std::string TF_AdicionaPedidoRomaneio::Prg() const { return carregamento_ ? "/*PRG# 6544*/" : "/*PRG# 0231*/"; }

void TF_AdicionaPedidoRomaneio::Cria() {
    using namespace vcl;
    b_enviar = Make<TSpeedButton>(this, ToolBar1, "b_enviar").Caption("&Enviar Expedição").Size(110, 26).Enabled(false);
    b_Romaneio = Make<TSpeedButton>(this, ToolBar1, "b_Romaneio").Caption("Romaneio").Size(75, 26).Enabled(false);

    pnlTopo = Make<TPanel>(this, this, "pnlTopo").Align(alTop).Height(50).Set(&TPanel::BevelOuter, bvNone);
    lblObservacoes = Make<TLabel>(this, pnlTopo, "lblObservacoes").Caption("Observações").Pos(500, 6);
    Edit1 = Make<TEdit>(this, pnlTopo, "Edit1").Bounds(570, 2, 420, 21).Color(TColor(0xE1FFFF));
    if (!carregamento_)
        chkMeusPedidos = Make<TCheckBox>(this, pnlTopo, "chkMeusPedidos")
                             .Caption("Visualizar Somente  meus Pedidos")
                             .Bounds(8, 4, 200, 17);
    rdgNomeSocialRazaoSocial = Make<TRadioGroup>(this, pnlTopo, "rdgNomeSocialRazaoSocial")
                                   .Caption("Identificar clientes por")
                                   .Bounds(210, 0, 200, 46);
    rdgNomeSocialRazaoSocial->Items.Add("Nome Fantasia");
    rdgNomeSocialRazaoSocial->Items.Add("Razão Social");
    rdgNomeSocialRazaoSocial->SetItemIndex(0);
    CHK_FiltroData = Make<TCheckBox>(this, pnlTopo, "CHK_FiltroData").Caption("Data Entrega").Bounds(8, 26, 90, 17);
    EDT_DataInicial = Make<TDateTimePicker>(this, pnlTopo, "EDT_DataInicial").Bounds(100, 24, 90, 21);
    EDT_DataFinal = Make<TDateTimePicker>(this, pnlTopo, "EDT_DataFinal").Bounds(194, 24, 90, 21);
    B_Filtrar = Make<TSpeedButton>(this, pnlTopo, "B_Filtrar").Caption("Filtrar").Bounds(288, 24, 60, 22);

    pnlRodape = Make<TPanel>(this, this, "pnlRodape").Align(alBottom).Height(24).Set(&TPanel::BevelOuter, bvNone);
    lblQuantidade = Make<TLabel>(this, pnlRodape, "lblQuantidade").Caption("Quantidade Pedidos").Pos(8, 4);
    Label4 = Make<TLabel>(this, pnlRodape, "Label4").Caption("0").Pos(120, 4).FontStyle({fsBold});
    lblPeso = Make<TLabel>(this, pnlRodape, "lblPeso").Caption("Peso").Pos(200, 4);
    Label5 = Make<TLabel>(this, pnlRodape, "Label5").Caption("0.000").Pos(240, 4).FontStyle({fsBold});

    gbPedidos = Make<TGroupBox>(this, this, "gbPedidos").Caption("Pedidos").Bounds(0, 90, 450, 480);
    DBGrid1 = Make<TDBGrid>(this, gbPedidos, "DBGrid1").Align(alClient)
                  .Hint(kSelecione).ShowHint(true);
    DBGrid1->ReadOnly = true;
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                         dgAlwaysShowSelection, dgMultiSelect});
    pnlSetas = Make<TPanel>(this, this, "pnlSetas").Bounds(450, 90, 40, 480).Set(&TPanel::BevelOuter, bvNone);
    b_Adiciona_Todos = Make<TSpeedButton>(this, pnlSetas, "b_Adiciona_Todos").Caption(">>").Bounds(4, 100, 32, 26);
    b_Adiciona = Make<TSpeedButton>(this, pnlSetas, "b_Adiciona").Caption(">").Bounds(4, 130, 32, 26);
    b_Remove_Todos = Make<TSpeedButton>(this, pnlSetas, "b_Remove_Todos").Caption("<<").Bounds(4, 170, 32, 26);
    b_Remove = Make<TSpeedButton>(this, pnlSetas, "b_Remove").Caption("<").Bounds(4, 200, 32, 26);
    gbRomaneio = Make<TGroupBox>(this, this, "gbRomaneio").Caption("Romaneio").Bounds(490, 90, 440, 480);
    DBGrid2 = Make<TDBGrid>(this, gbRomaneio, "DBGrid2").Align(alClient);
    DBGrid2->ReadOnly = true;
    DBGrid2->SetOptions(DBGrid1->Options());
    pnlOrdem = Make<TPanel>(this, this, "pnlOrdem").Bounds(930, 90, 40, 480).Set(&TPanel::BevelOuter, bvNone);
    b_Sobe = Make<TSpeedButton>(this, pnlOrdem, "b_Sobe").Caption("").Hint("Sobe").Bounds(4, 130, 32, 26);
    b_Desce = Make<TSpeedButton>(this, pnlOrdem, "b_Desce").Caption("").Hint("Desce").Bounds(4, 160, 32, 26);

    // ---- datasets ----------------------------------------------------------------
    Q_Pedidos = Consulta(this, "Q_Pedidos");
    for (const char* l : {"SELECT :CODIGO_EMPRESA, :DATA, :DATA_FINAL, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_EQUIPE_VENDA,",
                          "       :DATA_INICIAL_FILTRO, :DATA_FINAL_FILTRO, 0 CODIGO_MODALIDADE_FRETE FROM DUAL"})
        Q_Pedidos->SQL().Add(l);
    if (carregamento_) Q_Pedidos->SQL().Add(" WHERE :DATA_ENTREGA IS NULL OR 1 = 1");
    DS_Pedidos = Make<db::TDataSource>(this, "DS_Pedidos");
    DS_Pedidos->SetDataSet(Q_Pedidos);
    DBGrid1->SetDataSource(DS_Pedidos);
    Q_PedidosEquipe = Consulta(this, "Q_PedidosEquipe");
    Template(*Q_PedidosEquipe, Prg(), true, false, carregamento_);
    Q_PedidosRegiao = Consulta(this, "Q_PedidosRegiao");
    Template(*Q_PedidosRegiao, Prg(), false, false, carregamento_);
    Q_PedidoEquipeFiltroData = Consulta(this, "Q_PedidoEquipeFiltroData");
    Template(*Q_PedidoEquipeFiltroData, Prg(), true, true, carregamento_);
    Q_PedidoRegiaoFiltroData = Consulta(this, "Q_PedidoRegiaoFiltroData");
    Template(*Q_PedidoRegiaoFiltroData, Prg(), false, true, carregamento_);

    Q_Pedido_Romaneio = Consulta(this, "Q_Pedido_Romaneio");
    PedidosRomaneio(*Q_Pedido_Romaneio, Prg(), carregamento_);
    Q_Pedido_Romaneio->ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    Q_Pedido_Romaneio->ParamByName("ROMANEIO").DataType = db::ftFloat;
    DS_Pedido_Romaneio = Make<db::TDataSource>(this, "DS_Pedido_Romaneio");
    DS_Pedido_Romaneio->SetDataSet(Q_Pedido_Romaneio);
    DBGrid2->SetDataSource(DS_Pedido_Romaneio);

    Q_OrdemCarregamento = Consulta(this, "Q_OrdemCarregamento");
    Q_OrdemCarregamento->SQL().Add("select " + Prg() + " max(ordem_carregamento) ordem_carregamento");
    Q_OrdemCarregamento->SQL().Add("  from korva_ven.pedido where sequencial_romaneio = :sequencial_romaneio");
    Q_OrdemCarregamento->ParamByName("sequencial_romaneio").DataType = db::ftFloat;
    Q_Dovozeda = Consulta(this, "Q_Dovozeda");
    Q_Dovozeda->SQL().Add("SELECT " + Prg() + " COUNT(*) QUANTIDADE");
    for (const char* l : {"  FROM KORVA_VEN.PEDIDO P2, KORVA_FIN.REPRESENTANTE R2, KORVA_FIN.TIPO_COMISSAO T2,",
                          "       KORVA_FIN.CLIENTE C2", " WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                          kDovozedaCondicao})
        Q_Dovozeda->SQL().Add(l);
    Q_Dovozeda->ParamByName("SEQUENCIAL_ROMANEIO").DataType = db::ftFloat;
    Q_VerificaRoteirizacao = Consulta(this, "Q_VerificaRoteirizacao");
    Q_VerificaRoteirizacao->SQL().Add("SELECT " + Prg() + " NVL((SELECT MAX(1) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.PEDIDO_INTEGRACAO PI");
    for (const char* l : {"                WHERE PI.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                          "                  AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                          "                  AND NVL(PI.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R')), 0) POSSUI_ROTEIRIZACAO,",
                          "       (SELECT DECODE(PA.LAYOUT_EXPORTACAO_DADOS, 1, 'Roteirizador', 2, 'Roteirizador Visilog',",
                          "                      3, 'Pathfind', '')",
                          "          FROM KORVA_VEN.PARAMETROS PA, KORVA_VEN.ROMANEIO R",
                          "         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                          "           AND PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA) ROTEIRIZADOR,",
                          "       (SELECT NVL(MAX(F.PERMITE_ALTERAR_ROM_INTEGRADO), 0) FROM KORVA_RH.FUNCIONARIO F",
                          "         WHERE F.USERNAME = USER) PERMITE_ALTERAR_ROM_INTEGRADO",
                          "  FROM DUAL"})
        Q_VerificaRoteirizacao->SQL().Add(l);
    Q_VerificaRoteirizacao->ParamByName("SEQUENCIAL_ROMANEIO").DataType = db::ftFloat;
    if (!carregamento_) {
        Q_Inverte_Ordem = Consulta(this, "Q_Inverte_Ordem");
        for (const char* l : {"DECLARE", "  V_ORDEM NUMBER := 0;", "BEGIN",
                              "  FOR REG IN (SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO",
                              "               WHERE SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio",
                              "               ORDER BY ORDEM_CARREGAMENTO DESC) LOOP",
                              "    V_ORDEM := V_ORDEM + 1;",
                              "    UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = V_ORDEM",
                              "     WHERE SEQUENCIAL_PEDIDO = REG.SEQUENCIAL_PEDIDO;",
                              "  END LOOP;", "END;"})
            Q_Inverte_Ordem->SQL().Add(l);
        Q_Inverte_Ordem->ParamByName("p_sequencial_romaneio").DataType = db::ftFloat;
    }

    // ---- grid columns ------------------------------------------------------------------
    const char* frete = carregamento_ ? "FRETE" : "CODIGO_MODALIDADE_FRETE";
    if (carregamento_) {
        Coluna(DBGrid1, "Pedido", "NUMERO_PEDIDO");
        Coluna(DBGrid1, "Entrega", "DATA_ENTREGA");
        Coluna(DBGrid1, "Emissão", "DATA_EMISSAO");
    } else {
        Coluna(DBGrid1, "Pedido", "NUMERO_PEDIDO");
        Coluna(DBGrid1, "Emissão", "DATA_EMISSAO");
        Coluna(DBGrid1, "Entrega", "DATA_ENTREGA");
    }
    Coluna(DBGrid1, "Valor", "VALOR_TOTAL");
    Coluna(DBGrid1, "Código", "CODIGO_CLIENTE", 60);
    Coluna(DBGrid1, "Nome Fantasia Cliente", "FANTASIA", 200);
    Coluna(DBGrid1, "Local de Entrega", "LOCAL_ENTREGA", 200);
    Coluna(DBGrid1, "Frete", frete, 50);
    Coluna(DBGrid1, "CEP", "CEP");
    Coluna(DBGrid1, "Cidade", "CIDADE", 120);
    Coluna(DBGrid1, "UF", "UF", 30);
    Coluna(DBGrid1, "Bairro", "BAIRRO", 120);
    if (!carregamento_) Coluna(DBGrid1, "Tipo Comissão", "DESCRICAO_COMPOSICAO", 90);
    Coluna(DBGrid1, "Previsão Embarque", "DATA_ENTREGA");
    Coluna(DBGrid1, "Peso Pedido", "PESO_TOTAL_PEDIDO");

    Coluna(DBGrid2, "Ord.", "ORDEM_CARREGAMENTO", 40);
    Coluna(DBGrid2, "Pedido", "NUMERO_PEDIDO");
    Coluna(DBGrid2, "Emissão", "DATA_EMISSAO");
    Coluna(DBGrid2, "Valor", "VALOR_TOTAL");
    Coluna(DBGrid2, "Código", "CODIGO_CLIENTE", 60);
    Coluna(DBGrid2, "Nome Fantasia Cliente", "FANTASIA", 200);
    Coluna(DBGrid2, "Local de Entrega", "LOCAL_ENTREGA", 200);
    Coluna(DBGrid2, "Frete", frete, 50);
    if (carregamento_) {
        Coluna(DBGrid2, "Cidade", "CIDADE", 120);
        Coluna(DBGrid2, "UF", "UF", 30);
        Coluna(DBGrid2, "Bairro", "BAIRRO", 120);
        Coluna(DBGrid2, "Previsão Embarque", "DATA_ENTREGA");
    } else {
        Coluna(DBGrid2, "Previsão Embarque", "DATA_ENTREGA");
        Coluna(DBGrid2, "Cidade", "CIDADE", 120);
        Coluna(DBGrid2, "UF", "UF", 30);
        Coluna(DBGrid2, "Bairro", "BAIRRO", 120);
    }
    Coluna(DBGrid2, "Peso Pedido", "PESO_TOTAL_PEDIDO");

    // ---- events ---------------------------------------------------------------------------
    OnCreate = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::FormCreate);
    OnShow = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::FormShow);
    OnResize = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::FormResize);
    OnCloseQuery = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::FormCloseQuery);
    b_Adiciona->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_AdicionaClick);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_AdicionaClick);
    b_Adiciona_Todos->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick);
    b_Remove->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_RemoveClick);
    b_Remove_Todos->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_Remove_TodosClick);
    b_Sobe->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_SobeClick);
    b_Desce->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_DesceClick);
    b_enviar->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_enviarClick);
    b_Romaneio->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::b_RomaneioClick);
    if (chkMeusPedidos) chkMeusPedidos->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::chkMeusPedidosClick);
    CHK_FiltroData->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick);
    B_Filtrar->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::B_FiltrarClick);
    DBGrid1->OnTitleClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::DBGrid1TitleClick);
    if (carregamento_) DBGrid2->OnTitleClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::DBGrid2TitleClick);
    rdgNomeSocialRazaoSocial->OnClick = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick);
    Q_Pedidos->BeforeOpen = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::Q_PedidosBeforeOpen);
    Q_Pedidos->AfterOpen = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::Q_PedidosAfterOpen);
    Q_Pedido_Romaneio->AfterOpen = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterOpen);
    Q_Pedido_Romaneio->AfterScroll = rtl::Bind(this, &TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterScroll);
}

void TF_AdicionaPedidoRomaneio::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    SetWindowState(vcl::wsMaximized);
}

void TF_AdicionaPedidoRomaneio::FormResize(rtl::TObject*) { ajustaLayout(); }

void TF_AdicionaPedidoRomaneio::ajustaLayout() {
    const int livre = ClientWidth - pnlSetas->Width - pnlOrdem->Width;
    gbPedidos->Left = 0;
    gbPedidos->Width = (livre + 1) / 2;
    pnlSetas->Left = gbPedidos->Left + gbPedidos->Width;
    gbRomaneio->Left = pnlSetas->Left + pnlSetas->Width;
    gbRomaneio->Width = gbPedidos->Width - 10;
    pnlOrdem->Left = gbRomaneio->Left + gbRomaneio->Width;
    lblObservacoes->Left = gbRomaneio->Left;
    Edit1->Left = lblObservacoes->Left + lblObservacoes->Width + 2;
    Edit1->Width = gbRomaneio->Left + gbRomaneio->Width - Edit1->Left;
    pnlRodape->Width = ClientWidth;
}

void TF_AdicionaPedidoRomaneio::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    existe_romaneio = false;
    FIsRegiao = false;
    FIsEquipe = false;
    int filtrar = 1;
    if (!carregamento_) {
        // The order list handed over its orders: their emission dates do not limit them.
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select max(1) filtrar_por_pedido from korva.clausula_in where chave = 2 ");
        q.Open();
        if (!q.IsEmpty() && Numero(q.Fields(0)) == 1) filtrar = 0;
    }
    Q_Pedidos->Close();
    if (vFiltro_digitacao_pedido != "R") {
        FIsEquipe = true;
        Q_Pedidos->SQL().Assign(Q_PedidosEquipe->SQL());
    } else {
        FIsRegiao = true;
        Q_Pedidos->SQL().Assign(Q_PedidosRegiao->SQL());
    }
    FSQLRomaneio = Q_Pedidos->SQL().Text();
    parametrizaPedidos();
    Param(*Q_Pedidos, "FILTRAR_DATA", rtl::Variant(int64_t(filtrar)));
    if (chkMeusPedidos) {
        F_DigitacaoPedido->BuscaPermissaoUsuario();
        const bool soProprios =
            Numero(F_DigitacaoPedido->Q_VerificaPermissao->FieldByName("VISUALIZA_PEDIDOS_USUARIO")) == 1;
        MarcaSemEvento(chkMeusPedidos, soProprios);
        chkMeusPedidos->SetEnabled(!soProprios);
    }
    Q_Pedidos->Open();
    habilitaBotaoRomaneio();
    MarcaSemEvento(CHK_FiltroData, false);
    EDT_DataInicial->SetEnabled(false);
    EDT_DataFinal->SetEnabled(false);
    B_Filtrar->SetEnabled(false);
    if (!carregamento_) rdgNomeSocialRazaoSocialClick(rdgNomeSocialRazaoSocial);
    SemRomaneio();
}

void TF_AdicionaPedidoRomaneio::parametrizaPedidos(bool fimDaCaixa) {
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    if (FIsEquipe) {
        Q_Pedidos->ParamByName("CODIGO_EQUIPE_VENDA").SetAsString(rtl::Trim(lista.EqpVenda()));
    } else {
        // A region typed in the order list that is no number fails here.
        Q_Pedidos->ParamByName("SEQUENCIAL_REGIAO_VENDA").SetAsInteger(rtl::StrToInt(lista.RegVenda()));
    }
    Q_Pedidos->ParamByName("CODIGO_EMPRESA").SetAsFloat(lista.EmpresaSelecionada());
    db::TParam& data = Q_Pedidos->ParamByName("DATA");
    db::TParam& dataFinal = Q_Pedidos->ParamByName("DATA_FINAL");
    data.DataType = db::ftDateTime;
    dataFinal.DataType = db::ftDateTime;
    if (carregamento_) {
        data.SetAsDateTime(lista.Data->Date());
        dataFinal.SetAsDateTime(lista.DataFinal->Date());
    } else {
        data.SetValue(lista.MainTable->ParamByName("DATA").Value());
        if (fimDaCaixa)
            dataFinal.SetAsDateTime(lista.DataFinal->Date());
        else
            dataFinal.SetValue(lista.MainTable->ParamByName("DATA_FINAL").Value());
    }
}

void TF_AdicionaPedidoRomaneio::Q_PedidosBeforeOpen(db::TDataSet&) {
    Param(*Q_Pedidos, "VISUALIZA_PEDIDOS_USUARIO",
          rtl::Variant(int64_t(chkMeusPedidos && chkMeusPedidos->Checked() ? 1 : 0)));
}

void TF_AdicionaPedidoRomaneio::Q_PedidosAfterOpen(db::TDataSet& DataSet) {
    Formata(DataSet, "VALOR_TOTAL", ",0.00");
    Formata(DataSet, "PESO_TOTAL_PEDIDO", "###,###0.000");
    const bool linhas = !DataSet.IsEmpty();
    b_Adiciona->SetEnabled(linhas);
    b_Adiciona_Todos->SetEnabled(linhas);
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterOpen(db::TDataSet& DataSet) {
    Formata(DataSet, "VALOR_TOTAL", ",0.00");
    Formata(DataSet, "PESO_TOTAL_PEDIDO", "###,###0.000");
    const bool linhas = !DataSet.IsEmpty();
    b_Remove->SetEnabled(linhas);
    b_Remove_Todos->SetEnabled(linhas);
    if (carregamento_) B_Sair->SetEnabled(!linhas);
    Q_Pedido_RomaneioAfterScroll(DataSet);
}

void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick(rtl::TObject*) {
    const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
    for (vcl::TDBGrid* g : {DBGrid1, DBGrid2}) {
        vcl::TColumn* c = g->Columns[5];
        c->FieldName = razao ? "RAZAO_SOCIAL_CLIENTE" : "FANTASIA";
        c->Title.SetCaption(razao ? "Razão Social" : "Nome Fantasia");
    }
}

void TF_AdicionaPedidoRomaneio::DBGrid1TitleClick(vcl::TColumn* Column) {
    foundation_detail::OrdenaColuna(Column, false,
                                    {foundation_detail::Corte::Linhas, false,
                                     foundation_detail::Ordenacao::SemOrderBy});
}

void TF_AdicionaPedidoRomaneio::DBGrid2TitleClick(vcl::TColumn* Column) { DBGrid1TitleClick(Column); }

void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick(rtl::TObject*) {
    Q_Pedidos->Close();
    Q_Pedidos->SQL().SetText(FSQLRomaneio);
    parametrizaPedidos();
    Q_Pedidos->Open();
    habilitaBotaoRomaneio();
}

void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick(rtl::TObject*) {
    const bool marcado = CHK_FiltroData->Checked();
    EDT_DataInicial->SetDate(rtl::Date());
    EDT_DataFinal->SetDate(rtl::Date());
    EDT_DataInicial->SetEnabled(marcado);
    EDT_DataFinal->SetEnabled(marcado);
    B_Filtrar->SetEnabled(marcado);
    if (!marcado) {
        EDT_DataInicial->SetDateTime(0);
        EDT_DataFinal->SetDateTime(0);
    }
}

void TF_AdicionaPedidoRomaneio::B_FiltrarClick(rtl::TObject*) {
    DBGrid1->SetEnabled(false);
    struct Volta {
        vcl::TDBGrid* g;
        ~Volta() { g->SetEnabled(true); }
    } volta{DBGrid1};
    if (CHK_FiltroData->Checked()) {
        // The other parameters keep the values they had.
        db::TParams antes;
        antes.Assign(Q_Pedidos->Params());
        Q_Pedidos->Close();
        Q_Pedidos->SQL().Assign((FIsRegiao ? Q_PedidoRegiaoFiltroData : Q_PedidoEquipeFiltroData)->SQL());
        for (int i = 0; i < antes.Count(); ++i)
            if (db::TParam* p = Q_Pedidos->Params().FindParam(antes[i].Name)) {
                p->DataType = antes[i].DataType;
                p->SetValue(antes[i].Value());
            }
        Q_Pedidos->ParamByName("DATA_INICIAL_FILTRO").SetAsDateTime(EDT_DataInicial->Date());
        Q_Pedidos->ParamByName("DATA_FINAL_FILTRO").SetAsDateTime(EDT_DataFinal->Date());
        Q_Pedidos->Open();
    } else {
        Q_Pedidos->Close();
        Q_Pedidos->SQL().SetText(FSQLRomaneio);
        parametrizaPedidos();
        Param(*Q_Pedidos, "FILTRAR_DATA", rtl::Variant(int64_t(1)));
        Q_Pedidos->Open();
    }
}

// ---- states and small routines -----------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::habilitaBotaoRomaneio() {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT " + Prg() + " 1 FROM korva_ven.romaneio WHERE usuario_visto = USER AND expedido = 0");
    q.Open();
    b_Romaneio->SetEnabled(!q.IsEmpty());
    b_Romaneio->SetVisible(!q.IsEmpty());
}

void TF_AdicionaPedidoRomaneio::SemRomaneio() {
    Q_Pedido_Romaneio->Close();
    gbRomaneio->SetCaption("Romaneio");
    Label4->SetCaption("0");
    Label5->SetCaption("0.000");
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    b_Remove->SetEnabled(false);
    b_Remove_Todos->SetEnabled(false);
}

void TF_AdicionaPedidoRomaneio::BotoesRomaneioMostrado() {
    // The variant's "&Sair" stays as the list's grid left it on opening:
    // usable while the list holds no order.
    if (!carregamento_) B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
}

void TF_AdicionaPedidoRomaneio::AbrePedidos(bool fimDaCaixa) {
    Q_Pedidos->Close();
    parametrizaPedidos(fimDaCaixa);
    Q_Pedidos->Open();
}

void TF_AdicionaPedidoRomaneio::AbreRomaneio() {
    Q_Pedido_Romaneio->Close();
    Q_Pedido_Romaneio->ParamByName("CODIGO_EMPRESA").SetAsFloat(F_DigitacaoPedido->EmpresaSelecionada());
    Q_Pedido_Romaneio->ParamByName("ROMANEIO").SetAsFloat(rtl::StrToFloat(sequencial_romaneio));
    Q_Pedido_Romaneio->Open();
    Label4->SetCaption(Q_Pedido_Romaneio->IsEmpty()
                           ? "0"
                           : Q_Pedido_Romaneio->FieldByName("QUANTIDADE_REGISTROS").AsString());
}

int TF_AdicionaPedidoRomaneio::MaiorOrdemCarregamento() {
    Q_OrdemCarregamento->Close();
    Q_OrdemCarregamento->ParamByName("sequencial_romaneio").SetAsFloat(rtl::StrToFloat(sequencial_romaneio));
    Q_OrdemCarregamento->Open();
    return static_cast<int>(Numero(Q_OrdemCarregamento->FieldByName("ordem_carregamento")));
}

void TF_AdicionaPedidoRomaneio::Executa(std::initializer_list<const char*> Linhas,
                                        const std::vector<std::pair<std::string, rtl::Variant>>& Params) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    bool primeira = true;
    for (const char* l : Linhas) {
        // The program tag follows the statement's first word.
        std::string linha = l;
        if (primeira) {
            const auto espaco = linha.find(' ');
            linha = linha.substr(0, espaco) + " " + Prg() + linha.substr(espaco);
            primeira = false;
        }
        q.SQL().Add(linha);
    }
    for (const auto& [nome, valor] : Params) {
        db::TParam& p = q.ParamByName(nome);
        if (valor.IsNull()) p.DataType = db::ftFloat;
        p.SetValue(valor);
    }
    q.ExecSQL();
}

void TF_AdicionaPedidoRomaneio::atualizaOrdemCarregamento(double Pedido, int Ordem) {
    Executa({"update korva_ven.pedido set ordem_carregamento = :ordem_carregamento",
             " where sequencial_pedido = :sequencial_pedido", kPedidoLivre},
            {{"ordem_carregamento", rtl::Variant(int64_t(Ordem))},
             {"sequencial_pedido", rtl::Variant(Pedido)},
             {"romaneio_livre", RomaneioLivre(sequencial_romaneio)}});
}

// Every order of the list numbered by its place in the right grid.
void TF_AdicionaPedidoRomaneio::RenumeraRomaneio() {
    AbreRomaneio();
    std::vector<std::pair<double, int>> ordens;
    for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
        ordens.emplace_back(Numero(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")),
                            static_cast<int>(Numero(Q_Pedido_Romaneio->FieldByName("POSICAO"))));
    for (const auto& [pedido, posicao] : ordens)
        Executa({"update korva_ven.pedido set ordem_carregamento = :ordem", "where sequencial_pedido = :pedido"},
                {{"ordem", rtl::Variant(int64_t(posicao))}, {"pedido", rtl::Variant(pedido)}});
    AbreRomaneio();
}

void TF_AdicionaPedidoRomaneio::AtualizaPeso() {
    clausula_in.clear();
    if (Q_Pedido_Romaneio->Active())
        for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
            clausula_in += (clausula_in.empty() ? "" : ",") +
                           Chave(Numero(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")));
    if (clausula_in.empty()) return;
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    // The keys are the list's own numeric keys, written by this screen.
    if (carregamento_) {
        q.SQL().Add("SELECT /*PRG# 6544*/ SUM(NVL(DECODE(ITEM_PEDIDO.TIPO_UNIDADE_MEDIDA, 'P',");
        q.SQL().Add("       ITEM_PEDIDO.QUANTIDADE, PRODUTO.PESO_BRUTO * ITEM_PEDIDO.QUANTIDADE), 0)) PESO_BRUTO");
        q.SQL().Add("  FROM KORVA_VEN.PEDIDO PEDIDO, KORVA_VEN.ITEM_PEDIDO ITEM_PEDIDO, KORVA_VEN.PRODUTO PRODUTO");
        q.SQL().Add(" WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO");
        q.SQL().Add("   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_PEDIDO.SEQUENCIAL_PRODUTO");
    } else {
        q.SQL().Add("SELECT SUM(PESO_TOTAL_PEDIDO) PESO_TOTAL_PEDIDO ");
        q.SQL().Add("  FROM (SELECT KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(PEDIDO.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO");
        q.SQL().Add("          FROM KORVA_VEN.PEDIDO PEDIDO WHERE 1 = 1");
    }
    q.SQL().Add("AND PEDIDO.SEQUENCIAL_PEDIDO IN (" + clausula_in + ")");
    if (!carregamento_) q.SQL().Add(")");
    q.Open();
    Label5->SetCaption(rtl::FormatFloat("###,###,##0.000", Numero(q.Fields(0))) + " KG");
    Label4->SetCaption(Q_Pedido_Romaneio->IsEmpty()
                           ? "0"
                           : Q_Pedido_Romaneio->FieldByName("QUANTIDADE_REGISTROS").AsString());
}

rtl::Variant TF_AdicionaPedidoRomaneio::retornaObjetoCustoPedido(double Pedido) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    for (const char* l : {"SELECT /*PRG# 0231*/ CODIGO_OBJETO_CUSTO", "  FROM KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_VEN.PEDIDO P",
                          " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                          "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", "   AND C.CODIGO_OBJETO_CUSTO IS NOT NULL"})
        q.SQL().Add(l);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido);
    q.Open();
    return q.IsEmpty() ? rtl::Variant(rtl::Null) : q.Fields(0).Value();
}

void TF_AdicionaPedidoRomaneio::validaRomaneioRoteirizado(const std::string& Romaneio) {
    Q_VerificaRoteirizacao->Close();
    Q_VerificaRoteirizacao->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(rtl::StrToFloat(Romaneio));
    Q_VerificaRoteirizacao->Open();
    if (Numero(Q_VerificaRoteirizacao->FieldByName("POSSUI_ROTEIRIZACAO")) == 1 &&
        Numero(Q_VerificaRoteirizacao->FieldByName("PERMITE_ALTERAR_ROM_INTEGRADO")) != 1) {
        vcl::MessageDlg("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no " +
                            Q_VerificaRoteirizacao->FieldByName("ROTEIRIZADOR").AsString() + "! Verifique!",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
}

void TF_AdicionaPedidoRomaneio::habilitaBotoesRoteirizacao(const std::string& Romaneio) {
    Q_VerificaRoteirizacao->Close();
    Q_VerificaRoteirizacao->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(rtl::StrToFloat(Romaneio));
    Q_VerificaRoteirizacao->Open();
    const bool bloqueia = Numero(Q_VerificaRoteirizacao->FieldByName("POSSUI_ROTEIRIZACAO")) == 1 &&
                          Numero(Q_VerificaRoteirizacao->FieldByName("PERMITE_ALTERAR_ROM_INTEGRADO")) != 1;
    for (vcl::TSpeedButton* b : {b_Adiciona_Todos, b_Adiciona, b_Sobe, b_Desce}) b->SetEnabled(!bloqueia);
    // Taking off also follows the expedited lots, as on every scroll.
    BotoesRemocao(!bloqueia);
}

// ---- meat-trader orders ----------------------------------------------------------------------------

bool TF_AdicionaPedidoRomaneio::ERegistroDovozeda() const {
    return Q_Pedidos->FieldByName("COMPOSICAO").AsString() == "R" &&
           Numero(Q_Pedidos->FieldByName("QTDE_DOVOZEDA")) > 0;
}

void TF_AdicionaPedidoRomaneio::Classifica(Classificacao& c) {
    const double pedido = Numero(Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO"));
    if (ERegistroDovozeda()) {
        c.dovozeda.push_back(pedido);
        c.textoDovozeda += Chave(pedido) + ", ";
    } else {
        c.comuns.push_back(pedido);
    }
}

// No list shown: several meat-trader orders alone stop the add; mixed with
// ordinary ones only the ordinary go on; one alone goes alone.
bool TF_AdicionaPedidoRomaneio::RegrasDovozedaSemRomaneio(Classificacao& c, std::vector<double>& incluir) {
    if (c.comuns.empty() && c.dovozeda.size() > 1) {
        vcl::MessageDlg(kDovozedaErro, vcl::mtError, {vcl::mbOK}, 0);
        return false;
    }
    if (!c.comuns.empty() && !c.dovozeda.empty())
        vcl::MessageDlg(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Dovozeda! Os pedidos: " +
                            c.textoDovozeda + "não serão incluidos no romaneio!",
                        vcl::mtInformation, {vcl::mbOK}, 0);
    incluir = c.comuns.empty() ? c.dovozeda : c.comuns;
    return true;
}

// A list shown: it takes ordinary orders only, and none while it holds a
// meat-trader order.
bool TF_AdicionaPedidoRomaneio::RegrasDovozedaComRomaneio(Classificacao& c) {
    if (!Q_Pedido_Romaneio->IsEmpty() && Numero(Q_Pedido_Romaneio->FieldByName("DOVOZEDA")) > 0) {
        vcl::MessageDlg("O Romaneio já possui um representante Dovozeda. Crie um novo Romaneio!! ", vcl::mtInformation,
                        {vcl::mbOK}, 0);
        return false;
    }
    if (!c.dovozeda.empty() && ERegistroDovozeda()) {
        vcl::MessageDlg(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Dovozeda! Os pedidos: " +
                            c.textoDovozeda + "não serão incluidos no romaneio!",
                        vcl::mtInformation, {vcl::mbOK}, 0);
        if (c.comuns.empty()) return false;
    }
    return true;
}

bool TF_AdicionaPedidoRomaneio::ValidaDovozedaRomaneioEscolhido() {
    Q_Dovozeda->Close();
    Q_Dovozeda->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(rtl::StrToFloat(sequencial_romaneio));
    Q_Dovozeda->Open();
    if (Numero(Q_Dovozeda->FieldByName("QUANTIDADE")) > 0) {
        vcl::MessageDlg(kDovozedaErro, vcl::mtError, {vcl::mbOK}, 0);
        return false;
    }
    return true;
}

// ---- the list ------------------------------------------------------------------------------------------

bool TF_AdicionaPedidoRomaneio::geraNovoRomaneio() {
    // The order that stands for the list: the left grid's current row.
    const double empresa = Numero(Q_Pedidos->FieldByName("CODIGO_EMPRESA"));
    rtl::Variant frete = Q_Pedidos->FieldByName("CODIGO_MODALIDADE_FRETE").Value();
    if (frete.IsNullOrEmpty()) {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG# 0231*/ P.FRETE_PADRAO FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        q.Open();
        frete = q.IsEmpty() ? rtl::Variant("0") : q.Fields(0).Value();
    }
    F_DigitacaoPedido->BuscaPermissaoUsuario();
    const bool altera = Numero(F_DigitacaoPedido->Q_VerificaPermissao->FieldByName("ALTERAR_PEDIDOS")) == 1;
    if (altera && vcl::MessageDlg("Deseja gerar um novo romaneio? ", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) !=
                      vcl::mrYes) {
        rtl::TFreeOnExit<TF_DigitacaoPedidoSelecionaRomaneio> dialogo(
            vcl::CreateForm<TF_DigitacaoPedidoSelecionaRomaneio>(this, F_DigitacaoPedidoSelecionaRomaneio));
        dialogo->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        dialogo->ShowModal();
        if (dialogo->cancela || sequencial_romaneio.empty()) return false;
        validaRomaneioRoteirizado(sequencial_romaneio);
        return ValidaDovozedaRomaneioEscolhido();
    }
    const double chave = U_KORVA::RetornaSequencia("Korva_Ven.SQ_Romaneio");
    sequencial_romaneio = Chave(chave);
    codigo_empresa = static_cast<int>(empresa);
    const rtl::Variant objeto = retornaObjetoCustoPedido(Numero(Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")));
    Executa({"Insert Into Korva_Ven.Romaneio",
             "  (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_Visto,",
             "   codigo_objeto_custo, codigo_modalidade_frete, expedido)",
             "Values (:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, USER,",
             "   :codigo_objeto_custo, :codigo_modalidade_frete, 0)"},
            {{"Sequencial_Romaneio", rtl::Variant(chave)},
             {"Codigo_Empresa", rtl::Variant(empresa)},
             {"Data_Saida", Q_Pedidos->FieldByName("DATA_EMISSAO").Value()},
             {"Sequencial_Regiao_Venda", Q_Pedidos->FieldByName("SEQUENCIAL_REGIAO_VENDA").Value()},
             {"codigo_objeto_custo", objeto},
             {"codigo_modalidade_frete", rtl::Variant(rtl::VarToStr(frete))}});
    gbRomaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
    return true;
}

void TF_AdicionaPedidoRomaneio::validaObjetoCustoRomaneio(const std::string& Clausula, const std::string& Romaneio) {
    if (Clausula.empty()) return;
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    for (const char* l : {"SELECT P.SEQUENCIAL_PEDIDO", "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C",
                          " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"})
        q.SQL().Add(l);
    q.SQL().Add("   AND P.SEQUENCIAL_PEDIDO IN (" + Clausula + ")");
    q.SQL().Add("   AND NVL(C.CODIGO_OBJETO_CUSTO,0)  <> (SELECT NVL(CODIGO_OBJETO_CUSTO,0)");
    q.SQL().Add("                                         FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO)");
    q.ParamByName("ROMANEIO").SetAsInteger(Romaneio.empty() ? 0 : static_cast<int64_t>(rtl::StrToFloat(Romaneio)));
    q.Open();
    if (!q.IsEmpty()) {
        vcl::MessageDlg("A categoria do pedido (" + q.Fields(0).AsString() +
                            ") não possui o mesmo objeto de custo do romaneio!",
                        vcl::mtError, {vcl::mbOK}, 0);
        throw ERecusaObjetoCusto();
    }
}

void TF_AdicionaPedidoRomaneio::incluiPedidosRomaneio(int Quantidade, const std::array<double, 1001>& Pedidos,
                                                      const std::string& Clausula, const std::string& Romaneio) {
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    if (!lista.Q_Empresa->Active()) lista.Q_Empresa->Open();
    const bool encomenda = !lista.Q_Empresa->IsEmpty() &&
                           Numero(lista.Q_Empresa->FieldByName("UTILIZA_PRODUCAO_ENCOMENDA")) == 1;
    (void)Clausula;
    for (int i = 1; i <= Quantidade && i <= 1000; ++i) {
        const double pedido = Pedidos[static_cast<size_t>(i)];
        if (!Q_Pedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(pedido))) continue;
        const std::string producao = Q_Pedidos->FieldByName("SITUACAO_PRODUCAO").AsString();
        if (!producao.empty() && encomenda && producao != "ES" && producao != "FI") {
            vcl::MessageDlg("Atenção! Pedido " + Chave(pedido) +
                                " está em produção! É necessário fazer a Liberação para Expedição antes de incluir no "
                                "Romaneio.",
                            vcl::mtInformation, {vcl::mbOK}, 0);
            continue;
        }
        if (!lista.validaClienteInadimplenteRomaneio(Numero(Q_Pedidos->FieldByName("CODIGO_EMPRESA")),
                                                     Numero(Q_Pedidos->FieldByName("CODIGO_CLIENTE"))))
            continue;
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("update /*PRG# 0231*/ korva_ven.pedido set ");
        q.SQL().Add("     sequencial_romaneio = :sequencial_romaneio,");
        q.SQL().Add("     usuario_inclusao_romaneio = :usuario_inclusao_romaneio,");
        if (ordemInclusao_) {
            q.SQL().Add("     data_inclusao_romaneio = :data_inclusao_romaneio,");
            q.SQL().Add("     ordem_carregamento = :ordem_carregamento");
        } else {
            q.SQL().Add("     data_inclusao_romaneio = :data_inclusao_romaneio");
        }
        q.SQL().Add(" where sequencial_pedido = :sequencial_pedido");
        // An order another session took meanwhile is left out, as a refused one.
        q.SQL().Add(kPedidoLivre);
        q.ParamByName("sequencial_romaneio").SetAsFloat(rtl::StrToFloat(Romaneio));
        q.ParamByName("romaneio_livre").SetAsFloat(rtl::StrToFloat(Romaneio));
        q.ParamByName("usuario_inclusao_romaneio").SetValue(rtl::Variant(lista.usuarioInclusaoRomaneio));
        q.ParamByName("data_inclusao_romaneio").SetValue(rtl::Variant(lista.dataInclusaoRomaneio));
        q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
        if (ordemInclusao_) q.ParamByName("ordem_carregamento").SetAsInteger(*ordemInclusao_);
        q.ExecSQL();
    }
}

void TF_AdicionaPedidoRomaneio::incluiPedidosRomaneio(int Quantidade, int Ordem,
                                                      const std::array<double, 1001>& Pedidos,
                                                      const std::string& Clausula, const std::string& Romaneio) {
    validaObjetoCustoRomaneio(Clausula, Romaneio);
    ordemInclusao_ = Ordem;
    struct Limpa {
        std::optional<int>& o;
        ~Limpa() { o.reset(); }
    } limpa{ordemInclusao_};
    incluiPedidosRomaneio(Quantidade, Pedidos, Clausula, Romaneio);
}
