// The item's batches with their expiry ("Lote Validade"): adding one of
// the material's products as a new batch, modifying and deleting, the
// checks before a batch row is stored, each row written the moment it is
// posted or deleted, and the batches' total in the material's stock unit
// kept within the item's quantity.
#include <cmath>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

using namespace inbound_item;
using foundation_detail::Consulta;

namespace {

// The grid's columns by position.
enum ColunaLote { colLote = 0, colCodigo, colProduto, colUnidade, colQtde, colValidade, colLoteFabrica, colDocumento,
                  colPureza, colGerminacao };

bool EmEdicao(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

}  // namespace

double TF_Nota_Entrada_Detalhe_Item_Novo::contaProdutosMaterial() {
    Consulta q;
    q.Linha("SELECT /*PRG #1757*/ COUNT(pr.sequencial_produto) Produto")
        .Linha("  FROM korva_mat.material M, korva_ven.produto PR, korva_ven.produto P")
        .Linha(" WHERE M.codigo_material = :p_codigo_material")
        .Linha("   AND PR.codigo_material = M.codigo_material")
        .Linha("   AND P.codigo_material = M.codigo_material")
        .Linha("   AND P.codigo_unidade_medida = M.codigo_unidade_medida")
        .Linha("   AND P.quantidade_caixa = 1");
    q.ParamByName("p_codigo_material").SetValue(MainTable->FieldByName("CODIGO_MATERIAL").Value());
    q.Open();
    return q.IsEmpty() ? 0 : Numero(q, "PRODUTO");
}

// ---- the buttons ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaLoteClick(rtl::TObject*) {
    // 1
    ClickAdiciona = true;
    if (!MainEditando()) return;
    db::TQuery& i = *MainTable;
    // 2: the batch needs the item stored
    Grava();
    if (i.State() == db::dsBrowse) i.Edit();
    // 3
    Q_LoteValidade->Tag = 1;
    // 4
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* p = F_PesquisaGlobal->Query;
    p->Close();
    p->SQL().Clear();
    if (contaProdutosMaterial() <= 1) {
        p->SQL().Add("SELECT /*PRG #1757*/ P.Codigo_Produto \"Código\", P.Descricao \"Descrição\",");
        p->SQL().Add("       U.Descricao \"Unidade Medida\"");
        p->SQL().Add("  FROM KORVA_VEN.PRODUTO P, KORVA_MAT.UNIDADE_MEDIDA U");
        p->SQL().Add(" WHERE P.CODIGO_MATERIAL = :material");
        p->SQL().Add("   AND U.CODIGO_UNIDADE_MEDIDA(+) = P.CODIGO_UNIDADE_MEDIDA");
        p->SQL().Add("   AND p.descricao like :wordsearch");
    } else {
        p->SQL().Add("SELECT /*PRG #1757*/ pr.codigo_produto \"Codigo\", pr.descricao \"Descrição\",");
        p->SQL().Add("       u.descricao \"Unidade Medida\"");
        p->SQL().Add("  FROM KORVA_MAT.MATERIAL M, KORVA_VEN.PRODUTO PR, KORVA_MAT.UNIDADE_MEDIDA U");
        p->SQL().Add(" WHERE M.CODIGO_MATERIAL = :material");
        p->SQL().Add("   AND PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL");
        p->SQL().Add("   AND PR.CODIGO_UNIDADE_MEDIDA <> M.CODIGO_UNIDADE_MEDIDA");
        p->SQL().Add("   AND U.CODIGO_UNIDADE_MEDIDA(+) = PR.CODIGO_UNIDADE_MEDIDA");
        p->SQL().Add("   AND pr.descricao like :wordsearch");
    }
    p->ParamByName("material").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    // 5
    if (codigo.IsNull()) return;
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,")
        .Linha("       U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, KORVA_MAT.SQ_LOTE_VALIDADE.NEXTVAL ID_LOTE_VALIDADE")
        .Linha("  FROM KORVA_VEN.PRODUTO P, KORVA_MAT.UNIDADE_MEDIDA U")
        .Linha(" WHERE P.CODIGO_MATERIAL = :material AND P.CODIGO_PRODUTO = :codigo")
        .Linha("   AND U.CODIGO_UNIDADE_MEDIDA(+) = P.CODIGO_UNIDADE_MEDIDA");
    c.ParamByName("material").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
    c.ParamByName("codigo").SetValue(codigo);
    c.Open();
    if (c.IsEmpty()) return;
    // 6
    db::TQuery& l = *Q_LoteValidade;
    const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    const rtl::Variant produto = c.FieldByName("SEQUENCIAL_PRODUTO").Value();
    l.Append();
    l.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(item);
    l.FieldByName("ID_LOTE_VALIDADE").SetValue(c.FieldByName("ID_LOTE_VALIDADE").Value());
    l.FieldByName("SEQUENCIAL_PRODUTO").SetValue(produto);
    for (const char* f : {"CODIGO_PRODUTO", "DESCRICAO", "DESCRICAO_UNIDADE_MEDIDA"})
        l.FieldByName(f).SetValue(c.FieldByName(f).Value());
    l.FieldByName("QUANTIDADE").SetValue(0);
    l.Post();
    l.CommitUpdates();
    // 7
    l.Close();
    inbound_detalhe::Reabre(Q_LoteValidade, {{"SEQUENCIAL_ITEM_ENTRADA", item}});
    if (l.Locate("SEQUENCIAL_PRODUTO", produto)) l.Edit();
    l.Last();
    Foca(grdLote);
    // 8
    if (!l.IsEmpty() && grdLote->CanFocus()) {
        grdLote->SetFocus();
        grdLote->SetSelectedIndex(colQtde);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ModificaLoteClick(rtl::TObject*) {
    ClickAdiciona = false;
    if (Q_LoteValidade->Active() && !Q_LoteValidade->IsEmpty()) Q_LoteValidade->Edit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiLoteClick(rtl::TObject*) {
    if (!Q_LoteValidade->Active() || Q_LoteValidade->IsEmpty()) return;
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    Q_LoteValidade->Delete();
    Q_TotalLote->Close();
    inbound_detalhe::Reabre(Q_TotalLote,
                            {{"SEQUENCIAL_ITEM_ENTRADA", MainTable->FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value()}});
}

// ---- the grid and the batch rows -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBGrid2ColExit(rtl::TObject*) {
    if (movendoGradeLote_) return;
    db::TQuery& l = *Q_LoteValidade;
    // 1
    if (!l.Active() || l.IsEmpty()) rtl::Abort();
    const int coluna = grdLote->SelectedIndex();
    // 2
    if (coluna == colLoteFabrica || coluna == colGerminacao) {
        if (l.FieldByName("CODIGO_PRODUTO").IsNull()) {
            l.Delete();
            rtl::Abort();
        }
        if (EmEdicao(l)) l.Post();
    }
    // 3: a row complete enough is stored as the clerk moves on
    if ((coluna == colQtde || coluna == colValidade) && l.State() == db::dsEdit &&
        !l.FieldByName("DATA_VALIDADE").IsNull() && !l.FieldByName("QUANTIDADE").IsNull() &&
        !l.FieldByName("NUMERO_LOTE_FABRICA").IsNull())
        l.Post();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforeInsert(db::TDataSet&) {
    // Batches come through "Adiciona" (or the proposal of a new item's page).
    if (Q_LoteValidade->Tag != 1) rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterOpen(db::TDataSet& DataSet) {
    if (db::TField* f = DataSet.FindField("DATA_VALIDADE")) f->EditMask = "!99/99/0000;1;_";
    inbound_detalhe::FormataCampo(Q_LoteValidade, "QUANTIDADE", "###,###,##0.000");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeBeforePost(db::TDataSet& l) {
    auto recusa = [&](const char* texto, int coluna) {
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
        movendoGradeLote_ = true;
        try {
            grdLote->SetSelectedIndex(coluna);
        } catch (...) {
            movendoGradeLote_ = false;
            throw;
        }
        movendoGradeLote_ = false;
        rtl::Abort();
    };
    if (!ClickAdiciona) {
        if (Numero(l, "QUANTIDADE") == 0) recusa("Quantidade do Lote não pode ser zero! ", colQtde);
        if (l.FieldByName("DATA_VALIDADE").IsNull()) recusa("Data de Validade não pode ser nula! ", colValidade);
        if (l.FieldByName("NUMERO_LOTE_FABRICA").IsNull() ||
            rtl::Trim(l.FieldByName("NUMERO_LOTE_FABRICA").AsString()).empty())
            recusa("Número do Lote não pode ser nulo! ", colLoteFabrica);
        if (U_KORVA::RetornaDataServidor() >= l.FieldByName("DATA_VALIDADE").AsDateTime())
            recusa("Data de Validade tem que ser maior que a Data Atual !", colValidade);
    }
    if (l.FieldByName("SEQUENCIAL_ITEM_ENTRADA").IsNull()) {
        vcl::MessageDlg("Sequencial Item Entrada não pode ser nulo !", vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterPost(db::TDataSet& l) {
    if (l.FieldByName("CODIGO_PRODUTO").IsNull()) {
        l.Delete();
        rtl::Abort();
    }
    Q_LoteValidade->ApplyUpdates();
    Q_LoteValidade->CommitUpdates();
    // The row stays stored; the clerk mends the quantities.
    if (ComparaTotalLote(*MainTable) > 0) {
        vcl::MessageDlg("Quantidade do Lote não pode ser maior que a Quantidade da Nota !", vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_LoteValidadeAfterDelete(db::TDataSet&) {
    Q_LoteValidade->ApplyUpdates();
    Q_LoteValidade->CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::GravaLoteDigitado() {
    if (Q_LoteValidade->Active() && EmEdicao(*Q_LoteValidade)) Q_LoteValidade->Post();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::LoteConfere(db::TDataSet& Item) {
    // The total compared is the one the item keeps, the row being typed in it.
    GravaLoteDigitado();
    return ComparaTotalLote(Item) == 0;
}

int TF_Nota_Entrada_Detalhe_Item_Novo::ComparaTotalLote(db::TDataSet& Item) {
    Q_TotalLote->Close();
    inbound_detalhe::Reabre(Q_TotalLote, {{"SEQUENCIAL_ITEM_ENTRADA", Item.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value()}});
    const double total = Numero(*Q_TotalLote, "QUANTIDADE");
    const double item = Numero(Item, "QUANTIDADE_UND");
    // Batches in fractions of a unit add up to the item but for a binary
    // rounding, either way.
    if (std::fabs(total - item) <= 1e-9) return 0;
    return total < item ? -1 : 1;
}
