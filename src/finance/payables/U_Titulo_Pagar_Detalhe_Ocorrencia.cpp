#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;
using vcl::Make;

TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

namespace U_Titulo_Pagar_Detalhe_Ocorrencia {

TipoOcorrencia LeTipo(const rtl::Variant& IdOcorrenciaPagar) {
    TipoOcorrencia t;
    if (IdOcorrenciaPagar.IsNull()) return t;
    auto r = Abre({"SELECT /*PRG #4043*/ tipo_complemento, descricao, campo_modificacao, complemento tem_complemento,",
                   "       atualiza_titulo, KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(id_ocorrencia_pagar) permissao",
                   "  FROM KORVA_FIN.OCORRENCIA_PAGAR", " WHERE id_ocorrencia_pagar = :id_ocorrencia_pagar"},
                  {{"id_ocorrencia_pagar", IdOcorrenciaPagar}});
    if (r->IsEmpty()) return t;
    t.existe = true;
    t.tipo_complemento = r->FieldByName("tipo_complemento").AsString();
    t.descricao = r->FieldByName("descricao").AsString();
    t.campo_modificacao = r->FieldByName("campo_modificacao").AsString();
    t.tem_complemento = static_cast<int>(Num(r->FieldByName("tem_complemento").Value()));
    t.atualiza_titulo = static_cast<int>(Num(r->FieldByName("atualiza_titulo").Value()));
    t.permissao = static_cast<int>(Num(r->FieldByName("permissao").Value()));
    return t;
}

void ErroPermissao(const std::string& Descricao) {
    Erro("Operação não permitida! Usuário: \"" + U_KORVA::RetornaUsuario() +
         "\", não tem permissão na oocorrencia a pagar: \"" + Descricao + "\".  Por favor, verifique!");
}

}  // namespace U_Titulo_Pagar_Detalhe_Ocorrencia

using namespace U_Titulo_Pagar_Detalhe_Ocorrencia;

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Ocorrencia;
    SetName("F_Titulo_Pagar_Detalhe_Ocorrencia");
    SetCaption("Detalhes Ocorrências");
    Width = 560;
    Height = 330;
    ClearOnFree(F_Titulo_Pagar_Detalhe_Ocorrencia);
    db::TDataSource* ds = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->DS_HistoricoOcorrencia : nullptr;
    TPanel* p = Make<TPanel>(this, this, "pnlOcorrencia").Align(alClient);
    Make<TLabel>(this, p, "lblData").Caption("Data").Pos(8, 8);
    DedureDBDateTimeEdit1 = Make<TDBDateEdit>(this, p, "DedureDBDateTimeEdit1").Bounds(8, 24, 100, 21).TabStop(true);
    DedureDBDateTimeEdit1->SetDataField("DATA");
    Make<TLabel>(this, p, "lblOcorrencia").Caption("Ocorrência").Pos(120, 8);
    DBEdit1 = Make<TDBEdit>(this, p, "DBEdit1").Bounds(120, 24, 60, 21).TabStop(true);
    DBEdit1->SetDataField("ID_OCORRENCIA_PAGAR");
    b_ocorrencia = Make<TSpeedButton>(this, p, "b_ocorrencia").Caption("...").Bounds(182, 24, 22, 21);
    DBText3 = Make<TDBText>(this, p, "DBText3").Bounds(210, 27, 320, 17);
    DBText3->SetDataField("DESCRICAO_OCORRENCIA");
    Make<TLabel>(this, p, "lblComplemento").Caption("Complemento").Pos(8, 52);
    DedureMaskEdit1 = Make<TMaskEdit>(this, p, "DedureMaskEdit1").Bounds(8, 68, 200, 21).TabStop(true);
    Make<TLabel>(this, p, "lblObservacao").Caption("Observação").Pos(8, 96);
    DBMemo1 = Make<TDBMemo>(this, p, "DBMemo1").Bounds(8, 112, 530, 120).TabStop(true);
    DBMemo1->SetDataField("OBSERVACAO");
    DBMemo1->MaxLength = 1024;
    for (auto* c : std::initializer_list<TFieldBinding*>{DedureDBDateTimeEdit1, DBEdit1, DBText3, DBMemo1})
        c->SetDataSource(ds);

    OnShow = rtl::Bind(this, &Self::FormShow);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    b_ocorrencia->OnClick = rtl::Bind(this, &Self::b_ocorrenciaClick);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    DBEdit1->OnKeyDown = rtl::Bind(this, &Self::DBEdit1KeyDown);
    DedureMaskEdit1->OnChange = rtl::Bind(this, &Self::DedureMaskEdit1Change);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(rtl::TObject* Sender) {
    FirstTabField = DedureDBDateTimeEdit1;
    TF_DetailGrid2::FormShow(Sender);
    if (MainTable && (MainTable->State() == db::dsInsert || MainTable->State() == db::dsEdit))
        MainTable->FieldByName("DATA").SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    DedureDBDateTimeEdit1->SetEnabled(false);
    DedureMaskEdit1->EditMask.clear();
    DedureMaskEdit1->SetText("");
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(rtl::TObject* Sender) {
    Foca(DBEdit1);
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(rtl::TObject*) {
    if (!b_ocorrencia->Enabled() || !MainTable) return;
    const rtl::Variant escolhido = PesquisaGlobal(
        "SELECT /*PRG #4043*/ descricao \"Descrição\", id_ocorrencia_pagar \"Código\" FROM korva_fin.ocorrencia_pagar"
        " WHERE descricao like :wordsearch"
        " AND KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(id_ocorrencia_pagar) = 1",
        2, true);
    if (escolhido.IsNull()) return;
    if (MainTable->State() == db::dsBrowse) MainTable->Edit();
    MainTable->FieldByName("ID_OCORRENCIA_PAGAR").SetValue(escolhido);
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && b_ocorrencia->Enabled()) b_ocorrencia->Click();
}

// The complement editor follows the type: what it takes, its mask and
// what it starts with.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(rtl::TObject*) {
    if (!MainTable) return;
    db::TQuery& o = *MainTable;
    const TipoOcorrencia tipo = LeTipo(o.FieldByName("ID_OCORRENCIA_PAGAR").Value());
    if (o.State() == db::dsBrowse) o.Edit();
    if (tipo.existe) {
        DedureMaskEdit1->EditMask.clear();
        if (tipo.permissao == 0) {
            try {
                ErroPermissao(tipo.descricao);
            } catch (...) {
                Foca(DBEdit1);
                throw;
            }
        }
        // An editable editor's text is the complement: the "." a previous
        // type placed is none of this one's, and a locked editor's "." was
        // placed, not typed.
        auto editor = [&](bool habilitado, vcl::TColor cor) {
            if (habilitado) {
                if (!DedureMaskEdit1->Enabled() && DedureMaskEdit1->Text() == ".") DedureMaskEdit1->SetText("");
                o.FieldByName("COMPLEMENTO").SetAsString(DedureMaskEdit1->Text());
            }
            DedureMaskEdit1->SetEnabled(habilitado);
            DedureMaskEdit1->Color = cor;
        };
        auto texto = [&](const std::string& s) {
            DedureMaskEdit1->SetText(s);
            o.FieldByName("COMPLEMENTO").SetAsString(s);
        };
        db::TQuery* titulo = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->MainTable : nullptr;
        auto doTitulo = [&](const char* campo) { return titulo ? titulo->FieldByName(campo).AsString() : std::string(); };
        if (tipo.tem_complemento != 1) {
            o.FieldByName("COMPLEMENTO").SetAsString(".");
            editor(false, vcl::clMenu);
        } else if (tipo.tipo_complemento == "D") {
            editor(true, vcl::clWindow);
            DedureMaskEdit1->EditMask = "!99/99/0000;0;";
        } else if (tipo.tipo_complemento == "C") {
            if (tipo.campo_modificacao == "U") {
                editor(true, vcl::clWindow);
                texto(doTitulo("NUMERO_TITULO"));
            } else if (tipo.campo_modificacao == "R") {
                editor(true, vcl::clWindow);
                texto(doTitulo("NUMERO_TITULO_BANCO"));
            } else if (tipo.campo_modificacao == "G") {
                texto(".");
                editor(false, vcl::clBtnFace);
            } else {
                editor(true, vcl::clWindow);
            }
        } else if (tipo.tipo_complemento == "V") {
            o.FieldByName("COMPLEMENTO").SetAsString(".");
            editor(false, vcl::clMenu);
        } else {
            editor(true, vcl::clWindow);
        }
    }
    o.FieldByName("DESCRICAO_OCORRENCIA").SetAsString(tipo.descricao);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DedureMaskEdit1Change(rtl::TObject*) {
    if (!MainTable || MainTable->State() == db::dsInactive) return;
    if (MainTable->State() == db::dsBrowse) MainTable->Edit();
    MainTable->FieldByName("COMPLEMENTO").SetAsString(DedureMaskEdit1->Text());
}
