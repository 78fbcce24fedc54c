// Freight per order of a load and the manual freight value: the grid of
// the orders' freights, the table freight value the database spreads over
// them, the containers' freight and the weights and distance of the trip.
#include <algorithm>
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/detail/Campos.h"
#include "billing/detail/PedidoFrete.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/GridCommon.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// SQL for the gross weight of one order item, to be pasted into a select that names ITEM_PEDIDO as
// IP. The stored weight wins, and a null one is worked out by the database function from the
// quantity to bill. A stored 0 is not null and stays 0. FretePorPedidoSQL and Q_PesoBruto share
// this text so that their weights follow one formula.
const char* const TF_Faturamento_Detalhe_Romaneio::kPesoBrutoItem =
    "NVL(IP.QUANTIDADE_PESO_BRUTO, KORVA_VEN.PESO_BRUTO_PRODUTO(IP.SEQUENCIAL_PRODUTO, NVL(IP.QUANTIDADE_FATURAR, 0), 0, "
    "NVL(IP.QUANTIDADE_FATURAR, 0)))";

namespace {

// The orders of a load with their freight, weight and withholding, and the
// load's totals over them; the manual and the automatic grids read it.
std::string FretePorPedidoSQL(bool manual) {
    std::string pesoItem = TF_Faturamento_Detalhe_Romaneio::kPesoBrutoItem;
    // The inner select Y gives one row per order, and the OVER () sums repeat the load's totals on
    // each row, so a total can be read from whichever row is current. HABILITA_FRETE_CLIENTE goes
    // through MAX: a single order with 1 turns COBRAR_FRETE_VENDA to 1 on all rows.
    // PEDIDO_INTERESTADUAL is 1 where the client's UF differs from the company's. Category and
    // vehicle are outer joins, so a load without a vehicle keeps its orders, with a capacity of 0.
    std::string sql =
        "SELECT /*PRG#4407*/ Y.*,\n"
        "       SUM(Y.VALOR_FRETE_PAGAR) OVER () TOTAL_FRETE_PAGAR,\n"
        "       SUM(Y.VALOR_FRETE_PAGAR) OVER () VALOR_FRETE_PAGAR_TOTAL,\n"
        "       SUM(NVL(Y.VALOR_FRETE, 0)) OVER () VALOR_FRETE_TOTAL,\n"
        "       SUM(Y.DESPESA_ADICIONAL) OVER () DESPESA_ADICIONAL_TOTAL,\n"
        "       SUM(Y.PESO_BRUTO) OVER () PESO_BRUTO_TOTAL,\n"
        "       MAX(Y.HABILITA_FRETE_CLIENTE) OVER () COBRAR_FRETE_VENDA,\n"
        "       SUM(Y.PEDIDO_INTERESTADUAL) OVER () POSSUI_PEDIDO_INTERESTADUAL,\n"
        "       SUM(Y.PEDIDO_INTERESTADUAL) OVER () POSSUI_FORA_ESTADO,\n"
        "       COUNT(*) OVER () QUANTIDADE_PEDIDO,\n"
        "       NVL(Y.VALOR_FRETE, 0) * Y.CAPACIDADE_CARGA TOTAL_FRETE_ROMANEIO\n"
        "  FROM (SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, CP.DESCRICAO DESCRICAO_CATEGORIA,\n"
        "               C.RAZAO_SOCIAL CLIENTE, C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE, R.FRETE,\n"
        "               P.VALOR_FRETE, NVL(P.VALOR_FRETE_PAGAR, 0) VALOR_FRETE_PAGAR,\n"
        "               NVL(P.RATEIO_FRETE, 1) RATEIO_FRETE, NVL(P.COBRAR_FRETE_VENDA, 0) HABILITA_FRETE_CLIENTE,\n"
        "               NVL(P.DESPESA_ADICIONAL, 0) DESPESA_ADICIONAL, NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA,\n"
        "               P.FRETE_VALOR_SERVICO_RETENCAO, P.FRETE_BASE_ICMS_RETENCAO, P.FRETE_ALIQUOTA_ICMS_RETENCAO,\n"
        "               P.FRETE_VALOR_ICMS_RETENCAO, P.FRETE_CFOP_RETENCAO,\n"
        "               DECODE(C.UF, E.UF, 0, 1) PEDIDO_INTERESTADUAL,\n"
        "               NVL((SELECT SUM(" + pesoItem + ")\n"
        "                      FROM KORVA_VEN.ITEM_PEDIDO IP\n"
        "                     WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO_BRUTO\n"
        "          FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R, KORVA_FIN.CLIENTE C,\n"
        "               KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_FIS.EMPRESA E, KORVA_FRO.EQUIPAMENTO EQ\n"
        "         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "           AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "           AND P.SITUACAO NOT IN ('C', 'R')\n"
        "           AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "           AND CP.SEQUENCIAL_CATEGORIA_PEDIDO (+) = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "           AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "           AND EQ.CODIGO_EQUIPAMENTO (+) = R.CODIGO_VEICULO) Y\n";
    // The manual grid needs one more level, Z, because FRETE_PEDIDO uses totals that exist only as
    // aliases of the select built so far. With rate 0.10, capacity 30000 and orders of 10000 and
    // 15000, the load fits: 3000 / 25000 gives 1200 and 1800, the whole vehicle's price. With
    // orders of 10000 and 30000 it exceeds the capacity, and each pays its own weight: 1000 and
    // 3000. An order without weight gets 0, expenses included; testing that first also avoids
    // dividing by a total of 0.
    if (!manual) return sql + " ORDER BY Y.SEQUENCIAL_PEDIDO";
    // The order's freight: by the vehicle's capacity, or by weight when the
    // load is heavier than the vehicle.
    return "SELECT Z.*,\n"
           "       ROUND(CASE WHEN Z.PESO_BRUTO = 0 THEN 0\n"
           "                  WHEN Z.PESO_BRUTO_TOTAL > Z.CAPACIDADE_CARGA THEN NVL(Z.VALOR_FRETE, 0) * Z.PESO_BRUTO + Z.DESPESA_ADICIONAL\n"
           "                  ELSE ROUND((Z.TOTAL_FRETE_ROMANEIO / Z.PESO_BRUTO_TOTAL) * Z.PESO_BRUTO + Z.DESPESA_ADICIONAL, 2)\n"
           "             END, 2) FRETE_PEDIDO\n"
           "  FROM (" +
           sql + ") Z\n ORDER BY Z.SEQUENCIAL_PEDIDO";
}

// A number of a query's current row; 0 for an empty query or a null.
double NumeroDe(db::TDataSet* ds, const char* campo) {
    // A closed query gives 0 as well, so a caller cannot tell a missing row from a stored 0.
    if (!ds || !ds->Active() || ds->IsEmpty()) return 0;
    return billing_detail::Numero(ds->FieldByName(campo));
}

// A value as its field shows it.
std::string NoFormatoDe(const db::TField& campo, double valor) {
    // Only a numeric field with a display format set has a format to follow; other fields get the
    // plain number.
    if (auto* n = dynamic_cast<const db::TNumericField*>(&campo); n && !n->DisplayFormat.empty())
        return rtl::FormatFloat(n->DisplayFormat, valor);
    return rtl::FloatToStr(valor);
}

}  // namespace

// Creates the queries, their update statements and data sources, then the two grids that read
// them. Nothing is opened here. Each query fills its own parameters in BeforeOpen, so other
// methods refresh it for the current load with a plain Close and Open.
void TF_Faturamento_Detalhe_Romaneio::CriaFretePedido() {
    using namespace vcl;
    Q_PedidoFrete = billing_detail::ConsultaNomeada(this, "Q_PedidoFrete", {});
    Q_PedidoFrete->SQL().SetText(FretePorPedidoSQL(true));
    // The select has joins and window sums, so a posted row waits in the cache and is written by
    // Upd_PedidoFrete when Q_PedidoFreteAfterPost applies it.
    Q_PedidoFrete->SetCachedUpdates(true);
    Upd_PedidoFrete = Make<db::TUpdateSQL>(this, "Upd_PedidoFrete");
    // There is only a modify statement: orders are neither inserted nor deleted through this
    // query. VALOR_FRETE_PAGAR and FRETE_PEDIDO are not in it, so posting a row does not store
    // them. A new editable column must be added here too, or its value is lost at the next
    // reading.
    for (const char* l : {"update /*PRG#4407*/ KORVA_VEN.PEDIDO",
                          "   set SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO,",
                          "       DESPESA_ADICIONAL = :DESPESA_ADICIONAL,",
                          "       FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO,",
                          "       FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO,",
                          "       FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO,",
                          "       FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO,",
                          "       FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO,",
                          "       VALOR_FRETE = :VALOR_FRETE,",
                          "       RATEIO_FRETE = :RATEIO_FRETE",
                          " where SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"})
        Upd_PedidoFrete->ModifySQL().Add(l);
    Q_PedidoFrete->SetUpdateObject(Upd_PedidoFrete);
    DS_PedidoFrete = Make<db::TDataSource>(this, "DS_PedidoFrete");
    DS_PedidoFrete->SetDataSet(Q_PedidoFrete);
    Q_PedidoFrete->BeforeOpen = [this](db::TDataSet&) {
        Q_PedidoFrete->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    };
    Q_PedidoFrete->AfterOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterOpen);
    Q_PedidoFrete->BeforePost = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteBeforePost);
    Q_PedidoFrete->AfterPost = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost);
    Q_PedidoFrete->AfterScroll = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterScroll);

    Q_FretePedidoAutomatico = billing_detail::ConsultaNomeada(this, "Q_FretePedidoAutomatico", {});
    Q_FretePedidoAutomatico->SQL().SetText(FretePorPedidoSQL(false));
    Q_FretePedidoAutomatico->SetCachedUpdates(true);
    UPD_FretePedidoAutomatico = Make<db::TUpdateSQL>(this, "UPD_FretePedidoAutomatico");
    // Narrower than the manual statement: of an order only the freight and its apportionment flag
    // can be written through the automatic query.
    for (const char* l : {"update /*PRG#4407*/ KORVA_VEN.PEDIDO", "   set VALOR_FRETE = :VALOR_FRETE,",
                          "       RATEIO_FRETE = :RATEIO_FRETE", " where SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"})
        UPD_FretePedidoAutomatico->ModifySQL().Add(l);
    Q_FretePedidoAutomatico->SetUpdateObject(UPD_FretePedidoAutomatico);
    DS_FretePedidoAutomatico = Make<db::TDataSource>(this, "DS_FretePedidoAutomatico");
    DS_FretePedidoAutomatico->SetDataSet(Q_FretePedidoAutomatico);
    Q_FretePedidoAutomatico->BeforeOpen = [this](db::TDataSet&) {
        Q_FretePedidoAutomatico->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    };
    Q_FretePedidoAutomatico->AfterOpen =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterOpen);
    Q_FretePedidoAutomatico->AfterPost =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterPost);
    Q_FretePedidoAutomatico->AfterScroll =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterScroll);

    Q_PesoBruto = billing_detail::ConsultaNomeada(this, "Q_PesoBruto", {});
    // Uses the item formula and the SITUACAO filter of FretePorPedidoSQL. Change them together, or
    // the weight shown here and the weight the freight is divided by will differ. The outer NVL
    // turns the null sum of a load without items into 0.
    Q_PesoBruto->SQL().SetText(std::string("SELECT /*PRG#4407*/ NVL(SUM(") + kPesoBrutoItem +
                               "), 0) PESO_BRUTO, NVL(SUM(NVL(IP.QUANTIDADE_PESO, 0)), 0) PESO_LIQUIDO\n"
                               "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P\n"
                               " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                               "   AND P.SITUACAO NOT IN ('C', 'R')\n"
                               "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO");
    Q_PesoBruto->BeforeOpen = [this](db::TDataSet&) {
        Q_PesoBruto->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    };
    Q_PesoBruto->AfterOpen = [](db::TDataSet& ds) {
        billing_detail::Formato(ds, {"PESO_BRUTO", "PESO_LIQUIDO"}, "#,###,###,##0.000");
    };
    DS_PesoBruto = Make<db::TDataSource>(this, "DS_PesoBruto");
    DS_PesoBruto->SetDataSet(Q_PesoBruto);

    // The distance is the routed one, or the delivery sector's when the routed one is null or 0:
    // routed 0 and sector 120 give 120, routed 135 gives 135. The sector is an outer join, so a
    // load without one still returns its calculation type and band value.
    Qr_TipoTabelaFrete = billing_detail::ConsultaNomeada(this, "Qr_TipoTabelaFrete", {
        "SELECT /*PRG#4407*/ korva_ven.pkg_frete_destino_faixa_km.tipo_calculo_tabela_frete(r.sequencial_romaneio) TIPO_CALCULO_TABELA_FRETE,",
        "       korva_ven.pkg_frete_destino_faixa_km.valor_frete_romaneio(r.sequencial_romaneio) VALOR_FRETE_ROMANEIO_FAIXA_KM,",
        "       DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, S.DISTANCIA_KM, R.KM_TOTAL_VIAGEM_ROTEIRIZACAO) TOTAL_KM_VIAGEM_ROTEIRIZACAO",
        "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.SETOR_ENTREGA S",
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND S.CODIGO_SETOR_ENTREGA (+) = R.CODIGO_SETOR_ENTREGA",
    });
    Qr_TipoTabelaFrete->BeforeOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Qr_TipoTabelaFreteBeforeOpen);
    // Applies the same choice of distance to a value passed in. The parameter appears twice under
    // one name and is set once. Without a matching sector there is no row at all, even when a
    // routed distance is given.
    Q_Distancia_km = billing_detail::ConsultaNomeada(this, "Q_Distancia_km", {
        "SELECT DECODE(NVL(:KM_TOTAL_VIAGEM_ROTEIRIZACAO,0),0,ST.DISTANCIA_KM,:KM_TOTAL_VIAGEM_ROTEIRIZACAO)DISTANCIA_KM",
        "  FROM KORVA_VEN.SETOR_ENTREGA ST",
        " WHERE ST.CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA",
    });
    // The parameter stands only inside expressions, with no column beside it to take a type from,
    // so its type is stated.
    Q_Distancia_km->ParamByName("KM_TOTAL_VIAGEM_ROTEIRIZACAO").DataType = db::ftFloat;
    Q_Distancia_km->BeforeOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_Distancia_kmBeforeOpen);
    Q_Distancia_km->AfterOpen = [](db::TDataSet& ds) {
        billing_detail::Formato(ds, {"DISTANCIA_KM"}, "#,###,###,##0.00");
    };
    DS_Distancia_km = Make<db::TDataSource>(this, "DS_Distancia_km");
    DS_Distancia_km->SetDataSet(Q_Distancia_km);
    Q_ValorFrete = billing_detail::ConsultaNomeada(this, "Q_ValorFrete", {
        "SELECT /*PRG#4407*/ R.VALOR_FRETE FROM KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    });
    Q_ValorFrete->BeforeOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_ValorFreteBeforeOpen);
    Q_ValorFrete->AfterOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_ValorFreteAfterOpen);
    DS_ValorFrete = Make<db::TDataSource>(this, "DS_ValorFrete");
    DS_ValorFrete->SetDataSet(Q_ValorFrete);

    // The manual grid "Fretes por Pedido".
    cxGrid1 = Make<TcxGrid>(this, TabSheet2, "cxGrid1").Align(alClient);
    cxGrid1DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->DataController.SetDataSource(DS_PedidoFrete);
    // Rows are identified by the order's number, which relies on the select returning each order
    // once. A join added there must not multiply the orders.
    cxGrid1DBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_PEDIDO";
    // Names the column after the view and the field, as in cxGrid1DBTableView1CLIENTE, and returns
    // it so that a column needed later, to hide it or to set its editor, can be kept in a member.
    auto coluna = [this](TcxGridDBTableView* v, const std::string& prefixo, const char* campo, const char* titulo,
                         int largura, bool editavel) {
        // Never narrower than its caption: the freight heads are long.
        const TControl* grade = v->Site() ? static_cast<const TControl*>(v->Site()) : v->Grid();
        TcxGridDBColumn* c = Make<TcxGridDBColumn>(this, v, prefixo + campo)
                                 .Set(&TcxGridColumn::Caption, std::string(titulo))
                                 .Set(&TcxGridColumn::Width, GridCaptionWidth(grade, titulo, largura));
        c->DataBinding.FieldName = campo;
        c->Options.Editing = editavel;
        return c;
    };
    const std::string m = "cxGrid1DBTableView1";
    coluna(cxGrid1DBTableView1, m, "NUMERO_PEDIDO", "Pedido", 70, false);
    coluna(cxGrid1DBTableView1, m, "DESCRICAO_CATEGORIA", "Categoria", 120, false);
    coluna(cxGrid1DBTableView1, m, "CLIENTE", "Cliente", 220, false);
    coluna(cxGrid1DBTableView1, m, "CIDADE_CLIENTE", "Cidade", 120, false);
    cxGrid1DBTableView1DESPESA_ADICIONAL =
        coluna(cxGrid1DBTableView1, m, "DESPESA_ADICIONAL", "Despesas Adicionais", 90, true);
    coluna(cxGrid1DBTableView1, m, "PESO_BRUTO", "Peso Bruto", 90, false);
    cxGrid1DBTableView1VALOR_FRETE = coluna(cxGrid1DBTableView1, m, "VALOR_FRETE", "Frete à Receber Cliente", 100, true);
    cxGrid1DBTableView1VALOR_FRETE_PAGAR =
        coluna(cxGrid1DBTableView1, m, "VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", 100, false);
    cxGrid1DBTableView1RATEIO_FRETE = coluna(cxGrid1DBTableView1, m, "RATEIO_FRETE", "Rateio Frete", 70, true);
    // The flag is stored as 1 or 0. The select reads a null as 1, so an order with no choice
    // stored appears ticked.
    auto& rateio = cxGrid1DBTableView1RATEIO_FRETE->SetPropertiesClass<TcxCheckBoxProperties>();
    rateio.ValueChecked = 1;
    rateio.ValueUnchecked = 0;
    cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAO =
        coluna(cxGrid1DBTableView1, m, "FRETE_BASE_ICMS_RETENCAO", "Base Retenção ICMS", 100, true);
    cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAO =
        coluna(cxGrid1DBTableView1, m, "FRETE_ALIQUOTA_ICMS_RETENCAO", "Alíquota Retenção", 80, true);
    // Not editable, because the withheld value follows from the base and the rate: the OnChange
    // handlers set in Q_PedidoFreteAfterOpen recompute it.
    cxGrid1DBTableView1FRETE_VALOR_ICMS_RETENCAO =
        coluna(cxGrid1DBTableView1, m, "FRETE_VALOR_ICMS_RETENCAO", "Valor ICMS Retido", 90, false);
    cxGrid1DBTableView1FRETE_CFOP_RETENCAO =
        coluna(cxGrid1DBTableView1, m, "FRETE_CFOP_RETENCAO", "Nat. Operação", 80, true);
    auto& cfop = cxGrid1DBTableView1FRETE_CFOP_RETENCAO->SetPropertiesClass<TcxButtonEditProperties>();
    cfop.OnButtonClick =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesButtonClick);
    cxGrid1->OnEnter = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter);
    cxGrid1->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::cxGrid1Exit);

    // The automatic grid.
    grdFreteAutomatico = Make<TcxGrid>(this, TabFreteAutomatico, "grdFreteAutomatico").Align(alClient);
    grdFreteAutomaticoDBTableView1 = Make<TcxGridDBTableView>(this, grdFreteAutomatico, "grdFreteAutomaticoDBTableView1");
    grdFreteAutomaticoLevel1 = Make<TcxGridLevel>(this, grdFreteAutomatico, "grdFreteAutomaticoLevel1");
    grdFreteAutomaticoLevel1->SetGridView(grdFreteAutomaticoDBTableView1);
    grdFreteAutomaticoDBTableView1->DataController.SetDataSource(DS_FretePedidoAutomatico);
    grdFreteAutomaticoDBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_PEDIDO";
    const std::string a = "grdFreteAutomaticoDBTableView1";
    // None of this grid's columns can be edited, unlike the manual grid's. The three kept in
    // members are those atualizaFretePedidos shows or hides.
    coluna(grdFreteAutomaticoDBTableView1, a, "NUMERO_PEDIDO", "Pedido", 70, false);
    coluna(grdFreteAutomaticoDBTableView1, a, "DESCRICAO_CATEGORIA", "Categoria", 120, false);
    coluna(grdFreteAutomaticoDBTableView1, a, "CLIENTE", "Cliente", 220, false);
    coluna(grdFreteAutomaticoDBTableView1, a, "CIDADE_CLIENTE", "Cidade", 120, false);
    coluna(grdFreteAutomaticoDBTableView1, a, "UF_CLIENTE", "UF", 40, false);
    coluna(grdFreteAutomaticoDBTableView1, a, "PESO_BRUTO", "Peso Bruto", 90, false);
    grdFreteAutomaticoDBTableView1VALOR_FRETE =
        coluna(grdFreteAutomaticoDBTableView1, a, "VALOR_FRETE", "Frete à Receber Cliente", 100, false);
    grdFreteAutomaticoDBTableView1VALOR_FRETE_PAGAR =
        coluna(grdFreteAutomaticoDBTableView1, a, "VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", 100, false);
    grdFreteAutomaticoDBTableView1RATEIO_FRETE =
        coluna(grdFreteAutomaticoDBTableView1, a, "RATEIO_FRETE", "Rateio Frete", 70, false);
    auto& rateioAuto = grdFreteAutomaticoDBTableView1RATEIO_FRETE->SetPropertiesClass<TcxCheckBoxProperties>();
    rateioAuto.ValueChecked = 1;
    rateioAuto.ValueUnchecked = 0;
}

// ---- the queries' events ---------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::Qr_TipoTabelaFreteBeforeOpen(db::TDataSet&) {
    Qr_TipoTabelaFrete->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
}

void TF_Faturamento_Detalhe_Romaneio::Q_Distancia_kmBeforeOpen(db::TDataSet&) {
    // Passed as a raw value so that an empty sector stays null. It then matches no sector and the
    // query comes back empty.
    Q_Distancia_km->ParamByName("CODIGO_SETOR_ENTREGA").SetValue(Campo("CODIGO_SETOR_ENTREGA").Value());
    // Qr_TipoTabelaFrete should be open for the same load by now. If it is closed, the distance
    // counts as 0 and the query falls back to the sector's own.
    Q_Distancia_km->ParamByName("KM_TOTAL_VIAGEM_ROTEIRIZACAO")
        .SetAsFloat(NumeroDe(Qr_TipoTabelaFrete, "TOTAL_KM_VIAGEM_ROTEIRIZACAO"));
}

void TF_Faturamento_Detalhe_Romaneio::Q_ValorFreteBeforeOpen(db::TDataSet&) {
    Q_ValorFrete->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
}

void TF_Faturamento_Detalhe_Romaneio::Q_ValorFreteAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"VALOR_FRETE"}, "#,###,###,##0.0000");
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterOpen(db::TDataSet& DataSet) {
    // Besides the formats, each opening attaches the field handlers and ends in
    // FreteSegueFretePedidos. Merely reopening Q_PedidoFrete can therefore put the load in edit
    // mode and change its VALOR_FRETE, which the methods below count on.
    billing_detail::Formato(DataSet, {"VALOR_FRETE", "VALOR_FRETE_PAGAR"}, "#,###,###,##0.0000");
    billing_detail::Formato(DataSet,
                            {"DESPESA_ADICIONAL", "PESO_BRUTO", "FRETE_PEDIDO", "FRETE_BASE_ICMS_RETENCAO",
                             "FRETE_VALOR_ICMS_RETENCAO", "FRETE_VALOR_SERVICO_RETENCAO", "TOTAL_FRETE_PAGAR",
                             "DESPESA_ADICIONAL_TOTAL"},
                            "#,###,###,##0.00");
    billing_detail::Formato(DataSet, {"FRETE_ALIQUOTA_ICMS_RETENCAO"}, "#0.00");
    // Typing a base or a rate recomputes the withheld value of the row.
    DataSet.FieldByName("FRETE_BASE_ICMS_RETENCAO").OnChange = [this](db::TField& f) {
        // The validation handler takes its value as text, the way an editor hands it over, so a
        // cleared field is passed as an empty text and not as 0.
        rtl::Variant texto = f.IsNull() ? rtl::Variant("") : rtl::Variant(rtl::FloatToStr(f.AsFloat()));
        bool erro = false;
        cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAOPropertiesValidate(cxGrid1DBTableView1, texto, erro);
    };
    DataSet.FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO").OnChange = [this](db::TField& f) {
        rtl::Variant texto = f.IsNull() ? rtl::Variant("") : rtl::Variant(rtl::FloatToStr(f.AsFloat()));
        bool erro = false;
        cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAOPropertiesValidate(cxGrid1DBTableView1, texto, erro);
    };
    DataSet.FieldByName("FRETE_CFOP_RETENCAO").OnChange = [this](db::TField& f) {
        // A cleared CFOP is accepted as it is, without going through the validation.
        if (f.IsNull()) return;
        rtl::Variant texto = rtl::FloatToStr(f.AsFloat());
        bool erro = false;
        cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesValidate(cxGrid1DBTableView1, texto, erro);
    };
    FreteSegueFretePedidos(DataSet, "TOTAL_FRETE_PAGAR");
}

// Keeps the load's VALOR_FRETE equal to the sum of its orders, given by the field named in Total.
// A load whose freight has a closing date is left untouched. The value is only set on the load's
// row; saving it is left to the caller or to a later GravaRomaneio.
void TF_Faturamento_Detalhe_Romaneio::FreteSegueFretePedidos(db::TDataSet& Pedidos, const char* Total) {
    if (!Campo("DATA_FECHAMENTO_FRETE").IsNull()) return;
    // With no order left there is nothing to pay: a freight of the orders
    // taken off goes back to 0, a load without freight yet stays empty.
    const bool semPedidos = Pedidos.IsEmpty();
    const double total = semPedidos ? 0 : billing_detail::Numero(Pedidos.FieldByName(Total));
    // Numero counts a null as 0, so the second test is what writes a real 0 to an empty freight
    // when there are orders. For example, 500 against orders of 450 becomes 450, 500 without
    // orders becomes 0, and an empty freight without orders stays empty. Equal values skip
    // EditaRomaneio, so a plain refresh does not leave the load in edit mode.
    if (billing_detail::Numero(Campo("VALOR_FRETE")) != total || (Campo("VALOR_FRETE").IsNull() && !semPedidos)) {
        EditaRomaneio();
        Campo("VALOR_FRETE").SetAsFloat(total);
    }
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost(db::TDataSet& DataSet) {
    // The order and its apportionment are copied now because the query is closed and reopened
    // below, which loses the current row.
    const double pedido = DataSet.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    const rtl::Variant rateio = DataSet.FieldByName("RATEIO_FRETE").Value();
    // 1. The row is written at once.
    db::TDatabase* banco = Q_PedidoFrete->Database();
    // The row goes to the database, the transaction is committed, and only then is the cache
    // cleared. The commit covers whatever else is pending on the same connection, not just this
    // row.
    DataSet.ApplyUpdates();
    if (banco && banco->InTransaction()) banco->Commit();
    DataSet.CommitUpdates();
    // The totals are computed by the select, so they include the posted row only after a new
    // reading.
    Q_PedidoFrete->Close();
    Q_PedidoFrete->Open();
    // 2. New expenses go to the load; a changed apportionment spreads the
    // freight again.
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) GravaRomaneio();
    // Taken from the fresh reading: orders with 30 and 20 of expenses give 50, and if the load
    // holds 40, both of its expense fields become 50 and the freight is spread again. This case is
    // tested before the apportionment, since its recalculation already covers a flag changed in
    // the same post.
    const double despesas = NumeroDe(Q_PedidoFrete, "DESPESA_ADICIONAL_TOTAL");
    if (despesas != billing_detail::Numero(Campo("DESPESA_ADICIONAL_PEDIDO"))) {
        EditaRomaneio();
        Campo("DESPESA_ADICIONAL_PEDIDO").SetAsFloat(despesas);
        Campo("DESPESA_ADICIONAL_FRETE").SetAsFloat(despesas);
        atualizaFretePedidos();
    } else if (!(rateio == oldRateioFreteManual)) {
        (void)pedido;
        // Reached when the expenses are unchanged but the flag differs from oldRateioFreteManual,
        // which must still hold the value from before the edit.
        atualizaFretePedidos();
    }
    // 3.
    Q_PedidoFrete->Close();
    Q_PedidoFrete->Open();
    // Puts the user back on the order just edited, or on the first one if that order is no longer
    // in the list.
    if (!Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(pedido))) Q_PedidoFrete->First();
}

// Entering the grid saves the load first; leaving it posts the row.
void TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter(rtl::TObject*) {
    // Posting a row commits and may start a calculation that receives nothing but the load's
    // number, so values still being typed on the load have to be stored first.
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) GravaRomaneio();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Exit(rtl::TObject*) {
    // Only a row being edited needs anything. Its Post runs the whole of Q_PedidoFreteAfterPost,
    // including the write to the database.
    if (!Q_PedidoFrete->Active() || Q_PedidoFrete->State() != db::dsEdit) return;
    Q_PedidoFrete->Post();
    Q_PedidoFrete->Close();
    Q_PedidoFrete->Open();
}

// ---- refreshing the order freights ---------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::atualizaFretePedidos() {
    // Refreshes the order freights in the mode the parameter calcula_frete_automatico selects,
    // then shows or hides the columns that depend on the load. A null freight mode counts as 0 and
    // so shows the payable freight and the apportionment.
    const bool pagar = billing_detail::Numero(Campo("CODIGO_MODALIDADE_FRETE")) == 0;
    // In automatic mode this method calculates nothing: it reads the orders again and leaves
    // before any of the manual steps.
    if (ParametroNumero("calcula_frete_automatico") != 0) {
        Q_FretePedidoAutomatico->Close();
        Q_FretePedidoAutomatico->Open();
        grdFreteAutomaticoDBTableView1VALOR_FRETE_PAGAR->Visible = pagar;
        grdFreteAutomaticoDBTableView1RATEIO_FRETE->Visible = pagar;
        grdFreteAutomaticoDBTableView1VALOR_FRETE->Visible = NumeroDe(Q_FretePedidoAutomatico, "COBRAR_FRETE_VENDA") > 0;
        return;
    }
    // Read again at each call, as the type and the band value come from functions that work on the
    // load as stored.
    Qr_TipoTabelaFrete->Close();
    Qr_TipoTabelaFrete->Open();
    const bool faixaKm = NumeroDe(Qr_TipoTabelaFrete, "TIPO_CALCULO_TABELA_FRETE") == 1;
    // 1. A load without table value takes the band of its distance.
    if (Campo("VALOR_FRETE_TABELA").IsNull()) {
        if (!faixaKm) {
            EditaRomaneio();
            Campo("VALOR_FRETE").SetAsFloat(0);
        } else if (MainTable->State() == db::dsEdit) {
            // The band value is taken over only while the load is being edited, and is saved at
            // once so that the calculation further down finds it stored.
            Campo("VALOR_FRETE_TABELA").SetAsFloat(NumeroDe(Qr_TipoTabelaFrete, "VALOR_FRETE_ROMANEIO_FAIXA_KM"));
            GravaRomaneio();
        }
    }
    // An empty, zero or negative table value counts as no value, and without a vehicle there is no
    // capacity to reckon with.
    if (billing_detail::Numero(Campo("VALOR_FRETE_TABELA")) <= 0 || billing_detail::Vazio(Campo("CODIGO_VEICULO"))) {
        // 2. Nothing to spread.
        EditaRomaneio();
        Campo("VALOR_FRETE").SetAsFloat(0);
        Q_PedidoFrete->Close();
        // The opening runs FreteSegueFretePedidos, which has the last word on VALOR_FRETE as long
        // as the freight has no closing date: orders that still carry a payable freight put their
        // sum in place of the 0.
        Q_PedidoFrete->Open();
    } else {
        // 3. The database spreads the table value over the orders.
        if (MainTable->State() == db::dsEdit) GravaRomaneio();
        // Closing the query would drop a row still in edit, so it is posted first. That Post runs
        // Q_PedidoFreteAfterPost, which may call this method again. The nested call finds the row
        // no longer in edit and does not post a second time.
        if (Q_PedidoFrete->Active() && Q_PedidoFrete->State() == db::dsEdit) Q_PedidoFrete->Post();
        db::TQuery calculo;
        billing_detail::Linhas(&calculo, {"BEGIN ", "  KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(:SEQUENCIAL_ROMANEIO); ",
                                          "END; "});
        calculo.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
        // If the calculation fails, the grid is still read again to show what the database holds,
        // and the error goes on to the caller.
        try {
            calculo.ExecSQL();
        } catch (...) {
            Q_PedidoFrete->Close();
            Q_PedidoFrete->Open();
            throw;
        }
        // This reading is also how the result reaches the load: orders to be paid 300 and 200 make
        // its VALOR_FRETE 500 through Q_PedidoFreteAfterOpen.
        Q_PedidoFrete->Close();
        Q_PedidoFrete->Open();
    }
    // 4.
    cxGrid1DBTableView1VALOR_FRETE_PAGAR->Visible = pagar;
    cxGrid1DBTableView1RATEIO_FRETE->Visible = pagar;
    // Read after the query was reopened, so it reflects the current orders. One order that charges
    // freight shows the column; an empty list hides it.
    cxGrid1DBTableView1VALOR_FRETE->Visible = NumeroDe(Q_PedidoFrete, "COBRAR_FRETE_VENDA") > 0;
}

// Offers the containers' freight when it differs from the load's. With several containers the
// highest value counts: 1000 and 1200 against a load of 1500 ask about 1200. recalcularTotal tells
// whether an accepted value is followed by a new spreading; DBEdit101Exit passes false because it
// spreads right afterwards anyway.
void TF_Faturamento_Detalhe_Romaneio::validarFreteContainer(bool recalcularTotal) {
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ MAX(C.VALOR_FRETE) VALOR_FRETE, COUNT(DISTINCT C.NUMERO_CONTAINER) CONTAINERS",
                                "  FROM KORVA_VEN.CONTAINER C, KORVA_VEN.PEDIDO P",
                                " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                "   AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"});
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    q.Open();
    // An aggregate without GROUP BY returns a row even when no container exists, so the count is
    // the test that matters. Containers without a number are not counted.
    if (q.IsEmpty() || billing_detail::Numero(q.FieldByName("CONTAINERS")) < 1) return;
    const double container = billing_detail::Numero(q.FieldByName("VALOR_FRETE"));
    const double romaneio = billing_detail::Numero(Campo("VALOR_FRETE"));
    if (container == romaneio) return;
    // Both amounts use the display format of the load's freight field, so the user compares them
    // as the screen shows them.
    const std::string pergunta = "O Valor do Frete informado no Container(" + NoFormatoDe(Campo("VALOR_FRETE"), container) +
                                 ") está diferente do valor informado no Fechamento dessa tela(" +
                                 NoFormatoDe(Campo("VALOR_FRETE"), romaneio) + ")." + "\r" +
                                 "Deseja usar o valor informado no Container?";
    // Any answer other than yes leaves the load as it is, and the question returns at the next
    // call while the values still differ.
    if (vcl::Application->MessageBox(pergunta, ".:: Atenção ::.", vcl::MB_YESNO | vcl::MB_ICONEXCLAMATION) != vcl::IDYES)
        return;
    EditaRomaneio();
    Campo("VALOR_FRETE").SetAsFloat(container);
    if (recalcularTotal) atualizaFretePedidos();
}

// Leaving the table freight value spreads it and fills the withholding.
void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit(rtl::TObject*) {
    if (F_Faturamento) F_Faturamento->grava_romaneio = false;
    if (ParametroNumero("calcula_frete_automatico") == 0) {
        // The manual calculation depends on the vehicle. Abort raises a silent exception after the
        // message, so nothing below it runs, including the reading of Q_ValorFrete at the end.
        if (billing_detail::Vazio(Campo("CODIGO_VEICULO"))) {
            vcl::MessageDlg("ATENÇÃO! É necessário informar o veículo.", vcl::mtWarning, {vcl::mbOK}, 0);
            rtl::Abort();
        }
        // Asked before the spreading, so that the dialog is over when the orders are recalculated.
        validarFreteContainer(false);
        atualizaFretePedidos();
        if (vReterICMSFrete && cPedidoFrete) {
            // Walks the rows atualizaFretePedidos has just read again, so FRETE_PEDIDO is already
            // the newly spread freight. Orders within the company's own state are skipped.
            for (Q_PedidoFrete->First(); !Q_PedidoFrete->Eof(); Q_PedidoFrete->Next()) {
                if (billing_detail::Numero(Q_PedidoFrete->FieldByName("PEDIDO_INTERESTADUAL")) != 1) continue;
                const double aliquota = billing_detail::Numero(Q_PedidoFrete->FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO"));
                const double cfop = billing_detail::Numero(Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO"));
                // One object serves all the orders, so its four inputs are set anew for each
                // before the call. The order's own rate and CFOP win when above 0, otherwise the
                // parameters apply: with a parameter of 12, an order at 7 keeps 7 and one at 0 or
                // empty gets 12.
                cPedidoFrete->FSeqPedido = Q_PedidoFrete->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
                cPedidoFrete->FBase = billing_detail::Numero(Q_PedidoFrete->FieldByName("FRETE_PEDIDO"));
                cPedidoFrete->FAliquota = aliquota > 0 ? aliquota : ParametroNumero("retencao_icms_frete_aliquota");
                cPedidoFrete->FCFOP = cfop > 0 ? cfop : ParametroNumero("retencao_icms_frete_cfop");
                cPedidoFrete->CalcularManualRetencaoICMSFrete(true);
            }
            // Done once after the loop, because reopening inside it would lose the position among
            // the orders.
            Q_PedidoFrete->Close();
            Q_PedidoFrete->Open();
        }
    }
    // Runs in both modes. This query reads the freight stored in the database, so a value still
    // pending on the load's row does not show in it until the load is saved and the query opened
    // again.
    Q_ValorFrete->Close();
    Q_ValorFrete->Open();
}
