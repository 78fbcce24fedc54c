// The import tab of an item of an import category: the declaration with
// its clearance and exporter, the customs values, the intermediary of an
// import on another's account and the declaration's additions. The detail
// refuses what is missing when it posts the item; codes not found here only
// empty their name and key.
#include <string>
#include <tuple>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;

namespace {

// The item in edit: the exits of the tab write only then.
bool Editando(const db::TDataSet& i) { return i.State() == db::dsEdit || i.State() == db::dsInsert; }

void Escreve(db::TDataSet& d, const char* campo, const rtl::Variant& v) {
    if (d.State() == db::dsBrowse) d.Edit();
    d.FieldByName(campo).SetValue(v);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraImportacao() {
    using Self = TF_Nota_Entrada_Detalhe_Item_Novo;
    Q_Adicao->SQL().SetText(
        "SELECT /*PRG #1757*/ A.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR\n"
        "  FROM KORVA_MAT.ITEM_ENTRADA_ADICAO A, KORVA_MAT.FORNECEDOR F\n"
        " WHERE A.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada\n"
        "   AND F.ID_ENTIDADE(+) = A.CODIGO_FABRICANTE\n"
        " ORDER BY A.ID_ITEM_ENTRADA_ADICAO");
    Upd_Adicao = vcl::Make<db::TUpdateSQL>(this, "Upd_Adicao");
    Upd_Adicao->InsertSQL().SetText(
        "INSERT /*PRG #1757*/ INTO KORVA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA,"
        " NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO) VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA,"
        " :NUMERO_ADICAO, :CODIGO_FABRICANTE, :DESCONTO)");
    Upd_Adicao->ModifySQL().SetText(
        "UPDATE /*PRG #1757*/ KORVA_MAT.ITEM_ENTRADA_ADICAO SET ID_ITEM_ENTRADA_ADICAO = :ID_ITEM_ENTRADA_ADICAO,"
        " SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO = :NUMERO_ADICAO,"
        " CODIGO_FABRICANTE = :CODIGO_FABRICANTE, DESCONTO = :DESCONTO"
        " WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO");
    Upd_Adicao->DeleteSQL().SetText(
        "DELETE /*PRG #1757*/ FROM KORVA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = "
        ":OLD_ID_ITEM_ENTRADA_ADICAO");
    Q_Adicao->SetCachedUpdates(true);
    Q_Adicao->SetUpdateObject(Upd_Adicao);
    Q_Adicao->AfterOpen = [](db::TDataSet& d) {
        if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField("DESCONTO"))) f->DisplayFormat = "###,###,##0.00";
    };
    Q_Adicao->AfterInsert = rtl::Bind(this, &Self::Q_AdicaoAfterInsert);
    Q_Adicao->BeforePost = rtl::Bind(this, &Self::Q_AdicaoBeforePost);

    DBEdit66->OnExit = rtl::Bind(this, &Self::DBEdit66Exit);
    DBEdtExportador->OnExit = rtl::Bind(this, &Self::DBEdtExportadorExit);
    DBIntermediador->OnExit = rtl::Bind(this, &Self::DBIntermediadorExit);
    for (auto [edit, botao, clique] :
         std::initializer_list<std::tuple<vcl::TDBEdit*, vcl::TSpeedButton*, void (Self::*)(rtl::TObject*)>>{
             {DBEdit66, B_UF_Desembaracao, &Self::B_UF_DesembaracaoClick},
             {DBEdtExportador, B_exportador, &Self::B_exportadorClick},
             {DBIntermediador, b_Intermediador, &Self::b_IntermediadorClick}}) {
        botao->OnClick = rtl::Bind(this, clique);
        LigaF3(edit, botao);
    }
    rgTipoIntermediador->OnClick = rtl::Bind(this, &Self::rgTipoIntermediadorClick);
    rgViaTransporteIntermediador->OnClick = rtl::Bind(this, &Self::rgViaTransporteIntermediadorClick);
    SpeedButton12->OnClick = rtl::Bind(this, &Self::SpeedButton12Click);
    SpeedButton13->OnClick = rtl::Bind(this, &Self::SpeedButton13Click);
    SpeedButton14->OnClick = rtl::Bind(this, &Self::SpeedButton14Click);
    // each acts only while its button is enabled
    for (auto [menu, botao] : std::initializer_list<std::pair<vcl::TMenuItem*, vcl::TSpeedButton*>>{
             {Adiciona2, SpeedButton12}, {Modifica2, SpeedButton13}, {Exclui2, SpeedButton14}}) {
        vcl::TSpeedButton* b = botao;
        menu->OnClick = [b](rtl::TObject*) {
            if (b->Enabled()) b->Click();
        };
    }
    grdAdicao->OnDblClick = [this](rtl::TObject*) {
        if (SpeedButton13->Enabled()) SpeedButton13->Click();
    };
}

// ---- the clearance state and the exporter ----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::B_UF_DesembaracaoClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdit66, "UF_DESEMBARACO",
                       "SELECT /*PRG #1757*/ UF \"UF\", NOME \"Descrição\" FROM KORVA_MAT.ESTADO"
                       " WHERE UF <> 'EX' ORDER BY UF",
                       1, 2))
        DBEdit66Exit(B_UF_Desembaracao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    const std::string uf = Texto(i, "UF_DESEMBARACO");
    const rtl::Variant nome =
        uf.empty() ? rtl::Variant()
                   : U_KORVA::RetornaCampo("KORVA_MAT.ESTADO", "NOME", "UF", "UF <> 'EX'", rtl::Variant(uf));
    if (!Iguais(i.FieldByName("UF_DESEMBARACO_DESCRICAO").Value(), nome)) Escreve(i, "UF_DESEMBARACO_DESCRICAO", nome);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_exportadorClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdtExportador, "CODIGO_FORNECEDOR_EXPORTADOR", kSqlFornecedoresAtivos, 1, 1))
        DBEdtExportadorExit(B_exportador);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    if (!Editando(i)) return;
    const FornecedorAtivo f = BuscaFornecedorAtivo(i.FieldByName("CODIGO_FORNECEDOR_EXPORTADOR").Value());
    i.FieldByName("RAZAO_FORNECEDOR_EXPORTADOR").SetValue(f.RazaoSocial);
    i.FieldByName("ID_ENTIDADE_EXPORTADOR").SetValue(f.IdEntidade);
}

// ---- the intermediary ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick(rtl::TObject*) {
    const bool terceiro = rgTipoIntermediador->ItemIndex() == 1 || rgTipoIntermediador->ItemIndex() == 2;
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(lbIntermediador), static_cast<vcl::TControl*>(DBIntermediador),
                             static_cast<vcl::TControl*>(b_Intermediador),
                             static_cast<vcl::TControl*>(DBTxtIntermediador)})
        c->SetVisible(terceiro);
    if (terceiro || !MainEditando()) return;
    db::TDataSet& i = *MainTable;
    for (const char* c : {"NOME_INTERMEDIADOR", "IMPORT_ID_ENTIDADE_INTER"})
        if (!i.FieldByName(c).IsNull()) Escreve(i, c, rtl::Null);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBIntermediador, "IMPORT_ID_ENTIDADE_INTER",
                       "SELECT /*PRG #1757*/ id_entidade \"Código\", nome \"Nome\" FROM KORVA_VEN.ENTIDADE ORDER BY nome",
                       1, 1))
        DBIntermediadorExit(b_Intermediador);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    if (!Editando(i)) return;
    rtl::Variant nome, chave;
    if (!i.FieldByName("IMPORT_ID_ENTIDADE_INTER").IsNull()) {
        foundation_detail::Consulta c;
        c.Linha("select /*PRG #1757*/ e.id_entidade, e.nome from KORVA_VEN.ENTIDADE e")
            .Linha(" WHERE e.id_entidade = :id_entidade");
        c.ParamByName("id_entidade").SetValue(Numero(i, "IMPORT_ID_ENTIDADE_INTER"));
        c.Open();
        if (!c.IsEmpty()) {
            nome = c.FieldByName("NOME").Value();
            chave = c.FieldByName("ID_ENTIDADE").Value();
        }
    }
    i.FieldByName("NOME_INTERMEDIADOR").SetValue(nome);
    i.FieldByName("IMPORT_ID_ENTIDADE_INTER").SetValue(chave);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick(rtl::TObject*) {
    // the merchant-marine renewal surcharge is due on sea transport only
    const bool maritima = rgViaTransporteIntermediador->ItemIndex() == 0;
    lblValorAdicionalRenov->SetVisible(maritima);
    DBEditValorAdicionalRenov->SetVisible(maritima);
    if (maritima || !MainEditando()) return;
    db::TDataSet& i = *MainTable;
    db::TField& f = i.FieldByName("IMPORT_VALOR_ADICIONAL_RENOV");
    if (f.IsNull() || f.AsFloat() != 0) f.SetValue(0);
}

// ---- the additions ----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoAfterInsert(db::TDataSet& a) {
    a.FieldByName("ID_ITEM_ENTRADA_ADICAO").SetValue(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_ITEM_ENTRADA_ADICAO"));
    a.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoBeforePost(db::TDataSet& a) {
    auto recusa = [](const char* texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}, 0);
        if (F_NotaEntradaDetalheItemAdicao_Novo && F_NotaEntradaDetalheItemAdicao_Novo->Visible())
            F_NotaEntradaDetalheItemAdicao_Novo->SetFocus();
        rtl::Abort();
    };
    if (Vazio(a, "NUMERO_ADICAO")) recusa("O campo número adição deve ser informado!");
    if (Vazio(a, "CODIGO_FABRICANTE")) recusa("Código do Fabricante inválido ou não informado!");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click(rtl::TObject*) {
    if (!SpeedButton12->Enabled()) return;
    if (MainEditando()) {
        Grava();
        if (MainTable->State() == db::dsBrowse) MainTable->Edit();
    }
    F_NotaEntradaDetalheItemAdicao_Novo->NovoRegistro(Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click(rtl::TObject*) {
    if (!SpeedButton13->Enabled() || Q_Adicao->IsEmpty()) return;
    F_NotaEntradaDetalheItemAdicao_Novo->AlteraRegistro(Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click(rtl::TObject*) {
    if (!SpeedButton14->Enabled() || Q_Adicao->IsEmpty()) return;
    F_NotaEntradaDetalheItemAdicao_Novo->ExcluiRegistro(Q_Adicao);
}
