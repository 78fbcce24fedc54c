#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"

#include <string>

#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/cxGrid.h"

TF_Faturamento_Detalhe_Romaneio_Remessa* F_Faturamento_Detalhe_Romaneio_Remessa = nullptr;

using vcl::Make;

TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Detalhe_Romaneio_Remessa");
    SetCaption("Detalhes Pedidos Remessa Armazenagem");
    Position = poScreenCenter;
    ClientWidth = 860;
    ClientHeight = 480;
    ClearOnFree(F_Faturamento_Detalhe_Romaneio_Remessa);

    // Every lot of the load's items, with the weight and units of all the
    // load's lots and the mean weight of a unit; the grid sums each order and
    // product itself.
    Q_Item_Pedido_Lote = billing_detail::ConsultaNomeada(this, "Q_Item_Pedido_Lote", {
        "SELECT /*PRG#4407*/ X.*,",
        "       SUM(X.PESO) OVER () PESO_TOTAL,",
        "       SUM(X.QUANTIDADE_LOTE) OVER () QUANTIDADE_UNIDADE,",
        "       CASE WHEN NVL(SUM(X.QUANTIDADE_LOTE) OVER (), 0) = 0",
        "            THEN 0",
        "            ELSE SUM(X.PESO) OVER () / SUM(X.QUANTIDADE_LOTE) OVER () END",
        "       MEDIA_PESO_UNIDADE",
        "  FROM (SELECT IP.SEQUENCIAL_PEDIDO, IL.ID_ITEM_PEDIDO_LOTE, IL.ID_LOTE, IL.PESO, IL.NUMERO_CAIXA,",
        "               IL.DATA_PRODUCAO, IL.ID_ITEM_RECEPCAO_PRODUTO, 1 QUANTIDADE, NVL(IL.QUANTIDADE, 0) QUANTIDADE_LOTE,",
        "               PR.CODIGO_PRODUTO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO DESC_PRODUTO",
        "          FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE IL, KORVA_VEN.PRODUTO PR",
        "         WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "           AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "           AND IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
        "           AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO) X",
        " ORDER BY X.SEQUENCIAL_PEDIDO, X.CODIGO_PRODUTO, X.ID_LOTE DESC",
    });
    DS_Item_Pedido_Lote = Make<db::TDataSource>(this, "DS_Item_Pedido_Lote");
    DS_Item_Pedido_Lote->SetDataSet(Q_Item_Pedido_Lote);
    Q_Item_Pedido_Lote->AfterOpen =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio_Remessa::Q_Item_Pedido_LoteAfterOpen);

    grdLotes = Make<TcxGrid>(this, this, "grdLotes").Align(alClient);
    grdLotesDBTableView1 = Make<TcxGridDBTableView>(this, grdLotes, "grdLotesDBTableView1");
    grdLotesLevel1 = Make<TcxGridLevel>(this, grdLotes, "grdLotesLevel1");
    grdLotesLevel1->SetGridView(grdLotesDBTableView1);
    grdLotesDBTableView1->DataController.SetDataSource(DS_Item_Pedido_Lote);
    grdLotesDBTableView1->OptionsData.Editing = false;
    grdLotesDBTableView1->OptionsData.Inserting = false;
    grdLotesDBTableView1->OptionsData.Deleting = false;
    grdLotesDBTableView1->OptionsView.Footer = true;
    grdLotesDBTableView1->OptionsView.GroupByBox = false;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Grupo;            // group level, -1 for none
        const char* Soma;     // format of the sums, nullptr for none
    } colunas[] = {{"SEQUENCIAL_PEDIDO", "Pedido", 0, nullptr},
                   {"DESC_PRODUTO", "Produto", 1, nullptr},
                   {"ID_LOTE", "Código Barra", -1, nullptr},
                   {"NUMERO_CAIXA", "Caixa", -1, nullptr},
                   {"DATA_PRODUCAO", "Produção", -1, nullptr},
                   {"QUANTIDADE", "Quantidade", -1, "0"},
                   {"PESO", "Peso", -1, ",0.000"},
                   {"QUANTIDADE_UNIDADE", "Unidades", -1, nullptr},
                   {"PESO_TOTAL", "Peso Total", -1, nullptr},
                   {"MEDIA_PESO_UNIDADE", "Média Unidade", -1, nullptr}};
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, grdLotesDBTableView1, std::string("grdLotesDBTableView1") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        if (c.Grupo >= 0) col->SetGroupIndex(c.Grupo);
        if (c.Soma) {
            col->Summary.FooterKind = skSum;
            col->Summary.FooterFormat = c.Soma;
            col->Summary.GroupKind = skSum;
            col->Summary.GroupFormat = c.Soma;
        }
    }
    OnShow = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow);
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The grid's groups are always open: nothing to expand here.
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::Q_Item_Pedido_LoteAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"PESO"}, "0.000");
    billing_detail::Formato(DataSet, {"QUANTIDADE_UNIDADE"}, "0");
    billing_detail::Formato(DataSet, {"PESO_TOTAL", "MEDIA_PESO_UNIDADE"}, ",0.000");
}
