/*
 * Shows, read-only, the notes linked to one purchase order item, under a panel with the item's own
 * values. Data arrives by two paths: the panel is bound to the source passed to the constructor,
 * while the grid reads a query owned by the form. Mostra gives that query its keys, opens it and
 * blocks until the form is closed; the open event sets the number formats. The panel does not
 * follow Mostra's arguments, so the caller's source must already stand on the same order item.
 */
#include "inbound/detail/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include <string>
#include <utility>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;

namespace {

// The document model is the note's own and falls back to that of its category. A filled
// DATA_BAIXA_DIVERGENCIA wins over the status letter: a note with 'D' and that date reads FECHADA,
// not DIVERGÊNCIAS. Letters outside the list, and null, also read FECHADA. The left joins keep
// notes that have no supplier, category or model.
const char* const kNotas[] = {
    "SELECT /*PRG #1754*/ NVL(MD.CODIGO, MDC.CODIGO) MODELO, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA, N.DATA_EMISSAO,",
    "       N.DATA_ENTRADA,",
    "       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'",
    "            ELSE DECODE(N.SITUACAO, 'A', 'ABERTA', 'C', 'CANCELADA', 'R', 'DENEGADA', 'D', 'DIVERGÊNCIAS',",
    "                        'V', 'ADVERTÊNCIAS', 'FECHADA') END DESCRICAO_SITUACAO,",
    "       N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.VALOR_TOTAL",
    "  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE",
    "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = OE.SEQUENCIAL_NOTA_ENTRADA",
    "  JOIN KORVA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA",
    "                              AND I.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA",
    "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
    "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
    "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD",
    "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD",
    " WHERE OE.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND OE.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA",
    "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL",
    " ORDER BY N.NOTA_ENTRADA DESC"};

}  // namespace

// The form binds to the item source but does not open or move it.
TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(rtl::TComponent* AOwner, db::TDataSource* item)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Entrada_Detalhe_OC_Novo");
    SetCaption("Notas de Entrada vinculadas ao Item da Ordem de Compra");
    // Room for the order item's seven values side by side and for every
    // column of the notes up to "Valor Total".
    Width = 1000;
    Height = 480;
    B_Novo->SetVisible(false);
    B_Grava->SetVisible(false);
    TPanel* topo = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(150);
    Make<TLabel>(this, topo, "lblMaterial").Caption("Material").Pos(8, 4);
    DBText3 = Make<TLabel>(this, topo, "DBText3").Caption("").Pos(8, 20);
    int x = 8, y = 48;
    // Places a caption with its bound text below it and then moves x one step on: 120 of width
    // plus a gap of 10. Seven fields starting at 8 thus begin at 8, 138 and so on up to 788, and
    // end at 908.
    auto campo = [&](const char* nome, const char* titulo, const char* dado) {
        Make<TLabel>(this, topo, std::string("lbl") + nome).Caption(titulo).Pos(x, y);
        TDBText* t = Make<TDBText>(this, topo, nome).Bounds(x, y + 16, 120, 17);
        t->SetDataSource(item);
        t->SetDataField(dado);
        x += 130;
    };
    campo("txtOrdem", "Ano / Ordem Compra", "ANO_NUMERO_ORDEM_COMPRA");
    campo("txtUnitario", "Valor Unitário", "VALOR_UNITARIO");
    campo("txtImpostos", "Impostos", "VALOR_IMPOSTOS");
    campo("txtFrete", "Frete", "FRETE");
    campo("txtAcrescimos", "Acréscimos", "ACRESCIMO_VALOR");
    campo("txtDescontos", "Descontos", "DESCONTO_VALOR");
    campo("txtTotal", "Valor Total", "VALOR_TOTAL");
    // The lambda holds x and y by reference, so resetting them here starts the second row at the
    // left edge.
    x = 8;
    y = 96;
    campo("txtComprada", "Quantidade Comprada", "QUANTIDADE");
    campo("txtRecebida", "Quantidade Recebida", "QUANTIDADE_RECEBIDA");
    campo("txtSaldo", "Saldo", "QUANTIDADE_SALDO");
    Q_Notas = inbound_detail::ConsultaForm(this, "Q_Notas", kNotas);
    // The formats are set after each opening because the fields are looked up in the opened
    // result.
    Q_Notas->AfterOpen = [this](db::TDataSet&) { Q_NotasAfterOpen(); };
    DS_Notas = Make<db::TDataSource>(this, "DS_Notas");
    DS_Notas->SetDataSet(Q_Notas);
    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1").Caption(" Notas de Entrada ").Align(alClient);
    grdNotas = Make<TDBGrid>(this, GroupBox1, "grdNotas").Align(alClient);
    grdNotas->ReadOnly = true;
    grdNotas->SetDataSource(DS_Notas);
    // The order counts: the footer code below picks columns by position from zero, so a column
    // inserted before "Valor Total" shifts those indexes.
    Colunas(grdNotas, {{"Mod.", "MODELO", 40}, {"Esp.", "ESPECIE", 40}, {"Série", "SERIE", 40},
                       {"Documento", "NOTA_ENTRADA", 80}, {"Emissão", "DATA_EMISSAO", 75},
                       {"Entrada", "DATA_ENTRADA", 75}, {"Situação", "DESCRICAO_SITUACAO", 95},
                       {"Remetente", "CODIGO_FORNECEDOR", 75}, {"Razão Social", "RAZAO_SOCIAL", 160},
                       {"Quantidade", "QUANTIDADE", 80}, {"Unid.", "CODIGO_UNIDADE_MEDIDA", 40},
                       {"Unitário", "VALOR_UNITARIO", 70}, {"Valor Total", "VALOR_TOTAL", 80}});
    // The sums stand in the grid's footer, each under its own column.
    grdNotas->FooterRowCount = 1;
    // 9 is "Quantidade" and 12 is "Valor Total"; the unit price at 11 gets no sum, as adding
    // prices would mean nothing.
    for (vcl::TColumn* c : {grdNotas->Columns[9], grdNotas->Columns[12]}) c->Footer.ValueType = vcl::fvtSum;
}

// The quantities and values read as the sums under them and as the order
// item above the grid: four decimals for a quantity, cents for money.
void TF_Nota_Entrada_Detalhe_OC_Novo::Q_NotasAfterOpen() {
    // A field that is absent or not numeric fails the cast and is skipped.
    for (const auto& [campo, formato] : {std::pair<const char*, const char*>{"QUANTIDADE", ",0.0000"},
                                         {"VALOR_UNITARIO", ",0.00"},
                                         {"VALOR_TOTAL", ",0.00"}})
        if (auto* f = dynamic_cast<db::TNumericField*>(Q_Notas->FindField(campo))) f->DisplayFormat = formato;
}

void TF_Nota_Entrada_Detalhe_OC_Novo::Mostra(const rtl::Variant& ano, const rtl::Variant& numero,
                                             const rtl::Variant& material, const std::string& descricaoMaterial) {
    // The names must match the parameters in kNotas. The query is reopened on each call, so one
    // form instance can show several order items in turn; without matching notes the form still
    // appears, with an empty grid.
    Reabre(Q_Notas, {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero}, {"CODIGO_MATERIAL", material}});
    DBText3->SetCaption(descricaoMaterial);
    ShowModal();
}
