#include "finance/banks/U_Banco_Detalhe_Extrato_Bancario.h"

#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/banks/U_Banco_Detalhe.h"
#include "finance/banks/detail/Cadastro.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace banks_detail;

TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;

namespace {

// The credit and the debit code differ only in these.
struct HistoricoExtrato {
    const char* Campo;      // the code's column
    const char* Descricao;  // its description's column
    const char* Parametro;  // the kind check's parameter
    const char* Tipo;       // the movement kind
    const char* TextoTipo;  // the refusal of a code of the other kind
};
const HistoricoExtrato kCredito{"CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE",
                                "and hb.CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO", "C",
                                "Histórico Bancário não é do tipo 'Crédito'."};
const HistoricoExtrato kDebito{"CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB",
                               "and hb.CODIGO_HISTORICO_BANCARIO  = :CODIGO_HISTORICO_BANCARIO_DEB", "D",
                               "Histórico Bancário não é do tipo 'Débito'."};

db::TDataSet& LinhaExtrato() { return *F_Banco_Detalhe->Q_HistConcBanco; }

void EditaLinha() {
    if (LinhaExtrato().State() == db::dsBrowse) LinhaExtrato().Edit();
}

void PesquisaHistorico(vcl::TDBEdit* edit, const HistoricoExtrato& h, void (TF_Banco_Detalhe_Extrato_Bancario::*saida)(rtl::TObject*)) {
    if (edit->CanFocus()) edit->SetFocus();
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add("SELECT hb.DESCRICAO \"Descrição\", hb.CODIGO_HISTORICO_BANCARIO \"Código\"");
    q->SQL().Add("  FROM korva_fin.historico_bancario hb , korva_fin.especie_movimento esp ");
    q->SQL().Add(" WHERE hb.codigo_especie_movimento = esp.codigo_especie_movimento ");
    q->SQL().Add("   and hb.DESCRICAO like :WordSearch");
    q->SQL().Add(std::string("   and esp.tipo = '") + h.Tipo + "'");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNull()) return;
    EditaLinha();
    LinhaExtrato().FieldByName(h.Campo).SetValue(codigo);
    (F_Banco_Detalhe_Extrato_Bancario->*saida)(edit);
}

void VerificaHistorico(vcl::TDBEdit* edit, const HistoricoExtrato& h) {
    const std::string texto = rtl::Trim(edit->Text());
    if (texto.empty()) {
        if (LinhaExtrato().State() == db::dsEdit || LinhaExtrato().State() == db::dsInsert) LinhaExtrato().FieldByName(h.Descricao).Clear();
        return;
    }
    const rtl::Variant descricao = U_KORVA::RetornaCampo("korva_fin.historico_bancario", "DESCRICAO",
                                                         "CODIGO_HISTORICO_BANCARIO", "", rtl::Variant(texto));
    auto recusa = [edit](const char* mensagem) {
        Informacao(mensagem);
        if (edit->CanFocus()) edit->SetFocus();
        rtl::Abort();
    };
    if (descricao.IsNull()) recusa("Histórico Bancário Inexistente.");
    db::TQuery q;
    Linhas(&q, {"SELECT hb.CODIGO_HISTORICO_BANCARIO", "FROM korva_fin.historico_bancario hb , korva_fin.especie_movimento esp ",
                "WHERE hb.codigo_especie_movimento = esp.codigo_especie_movimento "});
    q.SQL().Add(h.Parametro);
    q.SQL().Add(std::string("and esp.tipo = '") + h.Tipo + "'");
    q.Params()[0].SetAsString(texto);
    q.Open();
    if (q.IsEmpty()) recusa(h.TextoTipo);
    EditaLinha();
    LinhaExtrato().FieldByName(h.Descricao).SetValue(descricao);
}

}  // namespace

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Banco_Detalhe_Extrato_Bancario");
    SetCaption("Banco Extrato Bancário");
    Width = 560;
    Height = 320;
    ClearOnFree(F_Banco_Detalhe_Extrato_Bancario);
    db::TDataSource* ds = F_Banco_Detalhe->DS_HistConcBanco;
    auto edit = [&](TDBEdit*& e, const char* nome, const char* rotulo, const char* campo, int y, int w) {
        Make<TLabel>(this, this, std::string("lbl_") + nome).Caption(rotulo).Pos(8, y);
        e = Make<TDBEdit>(this, this, nome).Bounds(8, y + 16, w, 21).TabStop(true);
        e->SetDataSource(ds);
        e->SetDataField(campo);
    };
    auto descricao = [&](TDBText*& t, const char* nome, const char* campo, int y) {
        t = Make<TDBText>(this, this, nome).Bounds(110, y + 19, 400, 17);
        t->SetDataSource(ds);
        t->SetDataField(campo);
    };
    edit(DBEdit1, "DBEdit1", "Descrição", "HISTORICO_CORRESPONDENTE", 40, 500);
    DBEdit1->CharCase = ecUpperCase;
    edit(DBEdit2, "DBEdit2", "Histórico Bancário Crédito", "CODIGO_HISTORICO_BANCARIO", 84, 70);
    b_banco = Make<TSpeedButton>(this, this, "b_banco").Caption("...").Bounds(80, 100, 22, 21);
    descricao(txtDescricaoCredito, "txtDescricaoCredito", "DESC_HIST_CRE", 84);
    edit(DBEdit3, "DBEdit3", "Histórico Bancário Débito", "CODIGO_HISTORICO_BANCARIO_DEB", 128, 70);
    b_bancoDeb = Make<TSpeedButton>(this, this, "b_bancoDeb").Caption("...").Bounds(80, 144, 22, 21);
    descricao(txtDescricaoDebito, "txtDescricaoDebito", "DESC_HIST_DEB", 128);
    chkAtualizaExtrato = Make<TDBCheckBox>(this, this, "chkAtualizaExtrato").Caption("Atualiza Extrato").Bounds(8, 180, 140, 17);
    chkAtualizaExtrato->SetDataSource(ds);
    chkAtualizaExtrato->SetDataField("ATUALIZA_EXTRATO");
    chkAtualizaExtrato->ValueChecked = "1";
    chkAtualizaExtrato->ValueUnchecked = "0";
    rgFormaBusca = Make<TDBRadioGroup>(this, this, "rgFormaBusca").Caption("Forma Busca").Bounds(160, 172, 240, 60);
    rgFormaBusca->Items.Add("Texto Exato");
    rgFormaBusca->Items.Add("Texto Iniciado Por");
    rgFormaBusca->Values.Add("0");
    rgFormaBusca->Values.Add("1");
    rgFormaBusca->SetDataSource(ds);
    rgFormaBusca->SetDataField("FORMA_BUSCA_HIST_BANCARIO");

    OnShow = rtl::Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::FormShow);
    B_Novo->OnClick = rtl::Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick);
    b_banco->OnClick = rtl::Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick);
    b_bancoDeb->OnClick = rtl::Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick);
    DBEdit2->OnExit = rtl::Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit);
    DBEdit3->OnExit = rtl::Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit);
    DBEdit2->OnKeyDown = rtl::Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit2KeyDown);
    DBEdit3->OnKeyDown = rtl::Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit3KeyDown);
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick(rtl::TObject* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick(rtl::TObject*) {
    PesquisaHistorico(DBEdit2, kCredito, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit);
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick(rtl::TObject*) {
    PesquisaHistorico(DBEdit3, kDebito, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit(rtl::TObject*) { VerificaHistorico(DBEdit2, kCredito); }
void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit(rtl::TObject*) { VerificaHistorico(DBEdit3, kDebito); }

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3Clica(Key, b_banco);
}
void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3Clica(Key, b_bancoDeb);
}
