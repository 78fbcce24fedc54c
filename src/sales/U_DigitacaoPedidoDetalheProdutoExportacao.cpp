// The indirect-export link dialog: the inbound invoices still holding a
// balance of the item's product bought to export, and the invoice's data
// copied into the link.
#include "sales/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using namespace pedido_detalhe;
using vcl::Make;

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner), Item(dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(*AOwner)) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoDetalheProdutoExportacao");
    SetCaption("Detalhe Itens Exportação");
    Position = poScreenCenter;
    ClientWidth = 480;
    ClientHeight = 220;
    db::TDataSource* fonte = Item.DSQ_ItemPedidoExportacao;
    auto edit = [&](TDBEdit*& e, const char* nome, const char* rotulo, const char* campo, int x, int y, int w) {
        Make<TLabel>(this, this, (std::string("lbl") + nome).c_str()).Caption(rotulo).Pos(x, y);
        e = Make<TDBEdit>(this, this, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
    };
    auto texto = [&](const char* nome, const char* rotulo, const char* campo, int x, int y) {
        Make<TLabel>(this, this, (std::string("lbl") + nome).c_str()).Caption(rotulo).Pos(x, y);
        auto* t = Make<TDBText>(this, this, nome).Bounds(x, y + 18, 140, 15).Get();
        t->SetDataSource(fonte);
        t->SetDataField(campo);
    };
    edit(DBEditRE, "DBEditRE", "Número R.E.", "NUMERO_RE", 8, 40, 140);
    edit(DBEditnota, "DBEditnota", "Chave Nota de Entrada", "SEQUENCIAL_NOTA_ENTRADA", 160, 40, 100);
    btnNE = Make<TSpeedButton>(this, this, "btnNE").Caption("...").Bounds(262, 56, 22, 21);
    texto("DBTextNota", "Nota de Entrada", "NOTA_ENTRADA", 8, 84);
    texto("DBTextSerie", "Série", "SERIE", 160, 84);
    texto("DBTextDataEntrada", "Data de Entrada", "DATA_ENTRADA", 300, 84);
    texto("DBTextFornecedor", "Fornecedor", "FORNECEDOR", 8, 124);
    edit(DBEditqtd, "DBEditqtd", "Quantidade Exportada", "QUANTIDADE_EXPORTADA", 8, 164, 120);
    FirstTabField = DBEditRE;

    btnNE->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick);
    DBEditnota->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit);
    DBEditnota->OnKeyDown = [this](rtl::TObject*, Word& Key, TShiftState) { F3(Key, btnNE, true); };
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick(rtl::TObject*) {
    if (DBEditnota->CanFocus()) DBEditnota->SetFocus();
    db::TDataSet* item = Item.MainTable;
    // Purchases to export (1501/2501) of the product's material whose balance
    // is neither on issued invoices nor on orders still standing.
    const std::string sql =
        "SELECT X.SEQUENCIAL_NOTA_ENTRADA \"Código\", X.DATA_ENTRADA \"Data Entrada\", X.ESPECIE \"Espécie\", "
        "X.SERIE \"Série\", X.NOTA_ENTRADA \"Documento\", X.FORNECEDOR \"Fornecedor\", "
        "X.QUANTIDADE \"Quantidade Compra\", X.CODIGO_UNIDADE_MEDIDA \"Unidade Medida\", X.SALDO \"Saldo\" "
        "FROM (SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.DATA_ENTRADA, NF.ESPECIE, NF.SERIE, N.NOTA_ENTRADA, "
        "F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR, IE.QUANTIDADE, IE.CODIGO_UNIDADE_MEDIDA, "
        "IE.QUANTIDADE "
        "- NVL((SELECT SUM(X.QUANTIDADE) FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO X, KORVA_MAT.ITEM_NOTA_SERVICO S, "
        "KORVA_MAT.NOTA_SAIDA NS WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
        "AND S.SEQUENCIAL_ITEM_NOTA_SERVICO = X.ID_ITEM_NOTA AND S.CODIGO_PRODUTO = PR.CODIGO_PRODUTO "
        "AND NS.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'), 0) "
        "- NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E, KORVA_VEN.ITEM_PEDIDO I, "
        "KORVA_VEN.PEDIDO P WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
        "AND E.CODIGO_MATERIAL = IE.CODIGO_MATERIAL AND I.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO "
        "AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND P.SITUACAO <> 'C'), 0) SALDO "
        "FROM KORVA_MAT.ITEM_ENTRADA IE, KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F, KORVA_NFE.NOTA_FISCAL NF, "
        "KORVA_VEN.PRODUTO PR "
        "WHERE PR.CODIGO_PRODUTO = " +
        rtl::QuotedStr(rtl::Trim(Texto(item, "CODIGO_PRODUTO"))) +
        " AND IE.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
        "AND TRUNC(IE.CODIGO_NATUREZA_OPERACAO) IN ('1501', '2501') "
        "AND N.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA "
        "AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL "
        "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO L "
        "WHERE L.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND L.SEQUENCIAL_ITEM_PEDIDO = " +
        rtl::QuotedStr(rtl::FloatToStr(Campo(item, "SEQUENCIAL_ITEM_PEDIDO"))) + ")) X WHERE X.SALDO > 0";
    const rtl::Variant v = PesquisaGlobal5()->Open(sql, 1, 2, 1, pgSingle);
    if (v.IsNullOrEmpty()) return;
    MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(v);
    DBEditnotaExit(DBEditnota);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit(rtl::TObject*) {
    const db::TField& chave = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    if (chave.IsNull()) return;
    db::TQuery q(this);
    Sql(q, {"SELECT /*PRG# 271*/ N.NOTA_ENTRADA, N.DATA_ENTRADA, N.SERIE,",
            "       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR",
            "  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F",
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
            "   AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA IE",
            "                WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
            "                  AND TRUNC(IE.CODIGO_NATUREZA_OPERACAO) IN ('1501', '2501'))"});
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave.Value());
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor "
                        "verifique!",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    for (const char* campo : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        MainTable->FieldByName(campo).SetValue(q.FieldByName(campo).Value());
}
