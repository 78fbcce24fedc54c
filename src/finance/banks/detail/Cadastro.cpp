/*
 * Gives the bank-registry screens thin helpers over message boxes, grids and queries, plus the
 * rule that a parent record is stored before its sub-rows change.
 */
#include "finance/banks/detail/Cadastro.h"

#include "db/Query.h"
#include "foundation/C_DetailGrid2.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/UiTypes.h"

namespace banks_detail {

void Advertencia(std::string_view texto) {
    vcl::Application->MessageBox(texto, ".:: Advertência ::.", vcl::MB_OK | vcl::MB_ICONWARNING);
}

void Informacao(std::string_view texto) {
    vcl::Application->MessageBox(texto, ".:: Informação ::.", vcl::MB_OK | vcl::MB_ICONINFORMATION);
}

void Erro(std::string_view texto) {
    vcl::Application->MessageBox(texto, ".:: Erro ::.", vcl::MB_OK | vcl::MB_ICONWARNING);
}

bool Confirmacao(std::string_view texto) {
    return vcl::Application->MessageBox(texto, ".:: Confirmação ::.", vcl::MB_YESNO | vcl::MB_ICONQUESTION) ==
           vcl::IDYES;
}

void F3Clica(vcl::Word Key, vcl::TControl* Botao) {
    if (Key == vcl::VK_F3 && Botao) Botao->Click();
}

// A parent in any other state returns at once, without a save. The state is tested again after
// Grava because only a record that the save took to browse needs reopening.
void GravaEmEdicao(TF_DetailGrid2& Tela, db::TDataSet& Pai) {
    if (Pai.State() != db::dsEdit && Pai.State() != db::dsInsert) return;
    Tela.Grava();
    if (Pai.State() == db::dsBrowse) Pai.Edit();
}

void GravaPai(TF_DetailGrid2& Tela, db::TDataSet& Pai) {
    GravaEmEdicao(Tela, Pai);
    if (Pai.State() == db::dsBrowse) Pai.Edit();
}

void MostraELibera(vcl::TCustomForm* Form) {
    try {
        Form->ShowModal();
    } catch (...) {
        // Release destroys the form only after its pending messages are handled, which a direct
        // delete from one of its own events would not allow.
        Form->Release();
        throw;
    }
    Form->Release();
}

vcl::TDBGrid* Grade(rtl::TComponent* Dono, vcl::TWinControl* Pai, const char* Nome, db::TDataSource* ds) {
    vcl::TDBGrid* g = vcl::Make<vcl::TDBGrid>(Dono, Pai, Nome).Align(vcl::alClient).ReadOnly(true);
    g->SetDataSource(ds);
    g->SetOptions({vcl::dgTitles, vcl::dgIndicator, vcl::dgColumnResize, vcl::dgColLines, vcl::dgRowLines,
                   vcl::dgRowSelect});
    return g;
}

vcl::TColumn* Coluna(vcl::TDBGrid* Grade, const char* Campo, const char* Titulo, int Largura) {
    return Grade->Columns.Add(Campo, Titulo, Largura);
}

// Lines are appended to whatever SQL the query already holds, so it should arrive empty. Returning
// q lets the call be nested in an assignment.
db::TQuery* Linhas(db::TQuery* q, std::initializer_list<const char*> linhas) {
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

void Reabre(db::TQuery* q, std::string_view nome, const rtl::Variant& valor) {
    q->Close();
    db::TParams& ps = q->Params();
    // The whole list is walked because a lookup by name would bind only one of several parameters
    // with the same name. The type is set explicitly so that a null value still reaches the
    // database as a number.
    for (int i = 0; i < ps.Count(); ++i)
        if (rtl::SameText(ps[i].Name, nome)) {
            ps[i].DataType = db::ftFloat;
            ps[i].SetValue(valor);
        }
    q->Open();
}

}  // namespace banks_detail
