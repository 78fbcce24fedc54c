#include "finance/banks/U_Config_Boleto.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/banks/U_TipoCodBar.h"
#include "finance/banks/detail/Cadastro.h"
#include "foundation/C_PesquisaGlobal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Config_Boleto* F_Config_Boleto = nullptr;

namespace U_Config_Boleto {

bool NomeCampoValido(const std::string& Nome, const char* Programa) {
    try {
        db::TQuery q;
        banks_detail::Linhas(&q, {});
        q.SQL().Add(std::string("SELECT /*") + Programa +
                    "*/ 1 FROM ALL_TAB_COLUMNS  WHERE OWNER       = 'KORVA_FIN'    AND TABLE_NAME  = "
                    "'TITULO_PAGAR_MODALIDADE'   AND COLUMN_NAME = " +
                    rtl::QuotedStr(Nome));
        q.Open();
        return !q.IsEmpty();
    } catch (const rtl::Exception&) {
        return false;
    }
}

}  // namespace U_Config_Boleto

TF_Config_Boleto::TF_Config_Boleto(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Config_Boleto");
    SetCaption("Detalhes Pagamento Eletrônico");
    Width = 520;
    Height = 300;
    ClearOnFree(F_Config_Boleto);
    db::TDataSource* linha = F_TipoCodBar->DS_Config_Boleto;
    auto campo = [&](TDBEdit*& e, const char* nome, const char* rotulo, const char* campoDados, int x, int y, int w) {
        Make<TLabel>(this, this, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
        e = Make<TDBEdit>(this, this, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataSource(linha);
        e->SetDataField(campoDados);
    };
    campo(DBEdit1, "DBEdit1", "Ordem", "ORDEM", 8, 40, 50);
    campo(DBEdit2, "DBEdit2", "Campo", "NOME_CAMPO", 66, 40, 200);
    B_Campo = Make<TSpeedButton>(this, this, "B_Campo").Caption("...").Hint("Pesquisa Proprietário").ShowHint(true)
                  .Bounds(268, 56, 22, 21);
    campo(DBEdit3, "DBEdit3", "Descrição", "DESCRICAO", 8, 84, 380);
    campo(DBEdit4, "DBEdit4", "Posição", "POSICAO", 8, 128, 60);
    campo(DBEdit5, "DBEdit5", "Tamanho", "TAMANHO", 80, 128, 60);
    DBEdit2->CharCase = ecUpperCase;
    rgTipo = Make<TDBRadioGroup>(this, this, "rgTipo").Caption(" Tipo ").Bounds(160, 124, 220, 60);
    rgTipo->Items.Add("Código Barra");
    rgTipo->Items.Add("Linha Digitável");
    rgTipo->Values.Add("0");
    rgTipo->Values.Add("1");
    rgTipo->SetDataSource(linha);
    rgTipo->SetDataField("TIPO");

    OnShow = rtl::Bind(this, &TF_Config_Boleto::FormShow);
    DBEdit2->OnExit = rtl::Bind(this, &TF_Config_Boleto::DBEdit2Exit);
    DBEdit2->OnKeyDown = rtl::Bind(this, &TF_Config_Boleto::DBEdit2KeyDown);
    B_Campo->OnClick = rtl::Bind(this, &TF_Config_Boleto::B_CampoClick);
}

void TF_Config_Boleto::FormShow(rtl::TObject* Sender) {
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(Sender);
}

// A valid name also names a new row that has no description yet; an invalid
// one is told at once but leaves the focus free (the save refuses it).
void TF_Config_Boleto::DBEdit2Exit(rtl::TObject*) {
    const std::string nome = rtl::Trim(DBEdit2->Text());
    if (nome.empty()) return;
    if (!U_Config_Boleto::NomeCampoValido(nome, "PRG# 3496")) {
        vcl::MessageDlg("Nome de Campo Inválido!", vcl::mtError, {vcl::mbOK});
        return;
    }
    db::TDataSet* q = MainTable;
    if (q && q->State() == db::dsInsert && q->FieldByName("DESCRICAO").AsString().empty())
        q->FieldByName("DESCRICAO").SetAsString(nome);
}

void TF_Config_Boleto::B_CampoClick(rtl::TObject*) {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().Clear();
    F_PesquisaGlobal->Query->SQL().Add("SELECT /*PRG# 3496*/ COLUMN_NAME \"Nome do Campo\"");
    F_PesquisaGlobal->Query->SQL().Add("  FROM ALL_TAB_COLUMNS");
    F_PesquisaGlobal->Query->SQL().Add(" WHERE OWNER = 'KORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const rtl::Variant nome = F_PesquisaGlobal->Open();
    if (nome.IsNull()) return;
    if (MainTable->State() == db::dsBrowse) MainTable->Edit();
    MainTable->FieldByName("NOME_CAMPO").SetValue(nome);
}

void TF_Config_Boleto::DBEdit2KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    banks_detail::F3Clica(Key, B_Campo);
}
