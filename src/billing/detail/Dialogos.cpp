/*
 * Builds the controls that dialogs and sub-record grids have in common and supplies the small
 * rules around them. The creation functions return pointers to controls made under the given
 * owner, and callers attach the button actions themselves. The grid only displays its data source;
 * its modify and delete buttons follow the state of the dataset. The bank lookup works through the
 * global search form and ends in the same function that shows the name of a typed code.
 */
#include "billing/detail/Dialogos.h"

#include <cctype>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace billing_detail {

vcl::TDBEdit* CampoRotulado(vcl::TCustomForm* dialogo, db::TDataSource* fonte, const char* nome, const char* rotulo,
                            const char* coluna, int x, int w) {
    vcl::Make<vcl::TLabel>(dialogo, dialogo, std::string("Label_") + nome).Caption(rotulo).Pos(x, 48);
    vcl::TDBEdit* e = vcl::Make<vcl::TDBEdit>(dialogo, dialogo, nome).Bounds(x, 64, w, 21);
    e->SetDataSource(fonte);
    e->SetDataField(coluna);
    return e;
}

// The abort raises an exception once the message is closed, so statements after a call never run.
void Recusa(const std::string& texto, vcl::TMsgDlgType tipo) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
    rtl::Abort();
}

// An unfilled mask such as "__/__/____" has no content, nor has an empty text, while "1_/__/____"
// has. Bytes from 0x80 up count as content, which covers accented letters. The unsigned char
// matters: isalnum is undefined for negative values.
bool SemConteudo(const std::string& texto) {
    for (unsigned char c : texto)
        if (std::isalnum(c) || c >= 0x80) return false;
    return true;
}

GradeEdicao CriaGradeEdicao(rtl::TComponent* dono, vcl::TWinControl* pai, const NomesGrade& nomes,
                            db::TDataSource* fonte, std::initializer_list<ColunaGrade> colunas) {
    using namespace vcl;
    GradeEdicao g;
    // The width leaves equal margins: 4 + 26 for the button + 4 = 34.
    auto* botoes = Make<TPanel>(dono, pai, std::string(nomes.Grid) + "Botoes").Align(alRight).Width(34).Get();
    auto botao = [&](TSpeedButton*& b, const char* nome, const char* texto, const char* dica, int y) {
        b = Make<TSpeedButton>(dono, botoes, nome).Caption(texto).Hint(dica).ShowHint(true).Bounds(4, y, 26, 26);
    };
    botao(g.Adiciona, nomes.Adiciona, "+", nomes.DicaAdiciona, 4);
    botao(g.Modifica, nomes.Modifica, "...", nomes.DicaModifica, 32);
    botao(g.Exclui, nomes.Exclui, "-", nomes.DicaExclui, 60);
    g.Grid = Make<TcxGrid>(dono, pai, nomes.Grid).Align(alClient);
    g.View = Make<TcxGridDBTableView>(dono, g.Grid, nomes.View);
    g.Level = Make<TcxGridLevel>(dono, g.Grid, std::string(nomes.Grid) + "Level1");
    g.Level->SetGridView(g.View);
    g.View->DataController.SetDataSource(fonte);
    // Rows can't be changed in the grid itself, which leaves changes to the three buttons.
    g.View->OptionsData.Editing = false;
    g.View->OptionsData.Inserting = false;
    g.View->OptionsData.Deleting = false;
    for (const ColunaGrade& c : colunas) {
        // The field name is part of the component name, so each field should appear once per view.
        auto* col = Make<TcxGridDBColumn>(dono, g.View, std::string(nomes.View) + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Set(&TcxGridColumn::Width, c.Largura)
                        .Get();
        col->DataBinding.FieldName = c.Campo;
    }
    return g;
}

void HabilitaModificaExclui(const GradeEdicao& grade, const db::TDataSet* dados) {
    // The order matters: a null dataset is ruled out before it is used, and a closed one before it
    // is asked for rows. Both disable the buttons.
    const bool linhas = dados && dados->Active() && !dados->IsEmpty();
    grade.Modifica->SetEnabled(linhas);
    grade.Exclui->SetEnabled(linhas);
}

TNumEdit* EditInteiro(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, int x, int y, int w,
                      bool separador) {
    TNumEdit* e = vcl::Make<TNumEdit>(dono, pai, nome).Bounds(x, y, w, 21).TabStop(true);
    e->SetDecimals(0);
    e->SetShowSeparator(separador);
    e->SetAlignment(vcl::taRightJustify);
    return e;
}

void MostraNomeBanco(const TNumEdit& codigo, vcl::TLabel& nome) {
    // An edit holding 0 means no filter, so the bank table is not queried.
    const double banco = double(codigo.Value());
    nome.SetCaption(banco == 0 ? std::string("<Todos>")
                               : rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", "",
                                                                     rtl::Variant(banco))));
}

void PesquisaBanco(TNumEdit& codigo, vcl::TLabel& nome) {
    // This query belongs to the shared search form, so the previous statement is closed and
    // cleared before the new lines go in.
    db::TQuery& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT /*PRG# 4405*/ CODIGO_BANCO \"Código\", NOME \"Nome\"");
    q.SQL().Add("  FROM KORVA_FIN.BANCO");
    q.SQL().Add(" WHERE NOME LIKE :wordsearch");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant escolhido = F_PesquisaGlobal->Open();
    // Leaves the previous code and name untouched.
    if (escolhido.IsNull()) return;
    // The code must be set first, because the name is looked up from the edit's value.
    codigo.SetValue(escolhido.AsFloat());
    MostraNomeBanco(codigo, nome);
}

}  // namespace billing_detail
