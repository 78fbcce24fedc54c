// The values of one title being settled: gross or net, additions and
// discounts with their accounts, the switches of the company's parameters,
// the account checks of the save and the return-mode save.
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <string>
#include <utility>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
namespace rd = receivables_detail;

TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe = nullptr;

namespace {

db::TQuery& LinhaTrabalho() { return *F_Recebimento_Titulo->Q_Recebimento_Titulo; }
double ValorTrabalho(const char* campo) { return rd::Numero(LinhaTrabalho().FieldByName(campo)); }

// The account boxes: column, description label, lookup button, the
// parameter columns that open the account and the amount, and the box's
// own handlers.
using Dlg = TF_Recebimento_Titulo_Banco_Detalhe;
struct ContaDialogo {
    vcl::TDBEdit* Dlg::*Caixa;
    vcl::TLabel* Dlg::*Rotulo;
    vcl::TSpeedButton* Dlg::*Botao;
    vcl::TDBEdit* Dlg::*Valor;
    const char* Coluna;
    const char* ColunaValor;
    const char* PermiteConta;
    const char* PermiteValor;
    const char* Falta;
    void (Dlg::*AoSair)(rtl::TObject*);
    void (Dlg::*AoTeclar)(rtl::TObject*, uint16_t&, vcl::TShiftState);
    void (Dlg::*AoClicar)(rtl::TObject*);
};
const ContaDialogo kContasDialogo[] = {
    {&Dlg::DBEdit11, &Dlg::Label_CA1, &Dlg::b_ca1, &Dlg::DBEdit7, "CONTA_CA1", "ACRESCIMO1", "REC_ACRESCIMO1_PERMITE_CONTA",
     "REC_ACRESCIMO1_PERMITE_VALOR", "Falta Conta Acréscimo 1 !", &Dlg::DBEdit11Exit, &Dlg::DBEdit11KeyDown,
     &Dlg::b_ca1Click},
    {&Dlg::DBEdit12, &Dlg::Label_CA2, &Dlg::b_ca2, &Dlg::DBEdit8, "CONTA_CA2", "ACRESCIMO2", "REC_ACRESCIMO2_PERMITE_CONTA",
     "REC_ACRESCIMO2_PERMITE_VALOR", "Falta Conta Acréscimo 2 !", &Dlg::DBEdit12Exit, &Dlg::DBEdit12KeyDown,
     &Dlg::b_ca2Click},
    {&Dlg::DBEdit13, &Dlg::Label_CD1, &Dlg::b_cd1, &Dlg::DBEdit9, "CONTA_CD1", "DESCONTO1", "REC_DESCONTO1_PERMITE_CONTA",
     "REC_DESCONTO1_PERMITE_VALOR", "Falta Conta Desconto 1 !", &Dlg::DBEdit13Exit, &Dlg::DBEdit13KeyDown,
     &Dlg::b_cd1Click},
    {&Dlg::DBEdit14, &Dlg::Label_CD2, &Dlg::b_cd2, &Dlg::DBEdit10, "CONTA_CD2", "DESCONTO2", "REC_DESCONTO2_PERMITE_CONTA",
     "REC_DESCONTO2_PERMITE_VALOR", "Falta Conta Desconto 2 !", &Dlg::DBEdit14Exit, &Dlg::DBEdit14KeyDown,
     &Dlg::b_cd2Click},
};

// The gross, net, addition and discount boxes with their exit handlers.
const std::pair<vcl::TDBEdit* Dlg::*, void (Dlg::*)(rtl::TObject*)> kValoresDialogo[] = {
    {&Dlg::DBEdit1, &Dlg::DBEdit1Exit}, {&Dlg::DBEdit6, &Dlg::DBEdit6Exit},   {&Dlg::DBEdit7, &Dlg::DBEdit7Exit},
    {&Dlg::DBEdit8, &Dlg::DBEdit8Exit}, {&Dlg::DBEdit9, &Dlg::DBEdit9Exit}, {&Dlg::DBEdit10, &Dlg::DBEdit10Exit},
};

template <class T>
T* LigadoTrabalho(rtl::TComponent* owner, vcl::TWinControl* parent, const char* nome, const char* campo, int left, int top,
          int width, int height = 21) {
    T* c = Make<T>(owner, parent, nome).Bounds(left, top, width, height).Get();
    c->SetDataSource(F_Recebimento_Titulo ? F_Recebimento_Titulo->DS_Recebimento_Titulo : nullptr);
    c->SetDataField(campo);
    return c;
}

}  // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Recebimento_Titulo_Banco_Detalhe");
    SetCaption("Detalhes Recebimento Título");
    Width = 560;
    Height = 430;
    ClearOnFree(F_Recebimento_Titulo_Banco_Detalhe);
    auto* painel = Make<TPanel>(this, this, "Panel1").Align(alClient).Get();
    auto rotulo = [&](const char* texto, int left, int top) {
        Make<TLabel>(this, painel, std::string("Label_") + rtl::IntToStr(left) + "_" + rtl::IntToStr(top))
            .Caption(texto)
            .Pos(left, top);
    };
    rotulo("Título", 8, 8);
    DBEdit_Especie = LigadoTrabalho<TDBEdit>(this, painel, "DBEdit_Especie", "CODIGO_ESPECIE", 8, 24, 40);
    DBEdit_Titulo = LigadoTrabalho<TDBEdit>(this, painel, "DBEdit_Titulo", "NUMERO_TITULO", 52, 24, 120);
    rotulo("Vencimento", 180, 8);
    DBEdit_Vencimento = LigadoTrabalho<TDBEdit>(this, painel, "DBEdit_Vencimento", "DATA_VENCIMENTO", 180, 24, 90);
    rotulo("Valor", 280, 8);
    DBEdit_Valor = LigadoTrabalho<TDBEdit>(this, painel, "DBEdit_Valor", "VALOR", 280, 24, 100);
    rotulo("Valor em Aberto", 390, 8);
    DBEdit_Aberto = LigadoTrabalho<TDBEdit>(this, painel, "DBEdit_Aberto", "VALOR_ABERTO", 390, 24, 100);
    for (TDBEdit* e : {DBEdit_Especie, DBEdit_Titulo, DBEdit_Vencimento, DBEdit_Valor, DBEdit_Aberto})
        rd::Escrita(e, false);

    RB_Bruto = Make<TRadioButton>(this, painel, "RB_Bruto").Caption("&Bruto").Bounds(8, 56, 70, 17);
    RB_Liquido = Make<TRadioButton>(this, painel, "RB_Liquido").Caption("&Líquido").Bounds(90, 56, 70, 17);
    RB_Bruto->SetChecked(true);
    rotulo("Bruto", 8, 80);
    DBEdit1 = LigadoTrabalho<TDBEdit>(this, painel, "DBEdit1", "VALOR_BRUTO", 8, 96, 110);
    rotulo("Líquido", 130, 80);
    DBEdit6 = LigadoTrabalho<TDBEdit>(this, painel, "DBEdit6", "VALOR_LIQUIDO", 130, 96, 110);
    rotulo("Data", 260, 80);
    DedureDBDateTimeEdit1 = LigadoTrabalho<TDBDateEdit>(this, painel, "DedureDBDateTimeEdit1", "DATA", 260, 96, 100);
    DedureDBDateTimeEdit1->SetEnabled(false);

    const char* titulos[] = {"Acréscimo 1", "Acréscimo 2", "Desconto 1", "Desconto 2"};
    const char* nomesValor[] = {"DBEdit7", "DBEdit8", "DBEdit9", "DBEdit10"};
    const char* nomesConta[] = {"DBEdit11", "DBEdit12", "DBEdit13", "DBEdit14"};
    const char* nomesBotao[] = {"b_ca1", "b_ca2", "b_cd1", "b_cd2"};
    const char* nomesRotulo[] = {"Label_CA1", "Label_CA2", "Label_CD1", "Label_CD2"};
    for (int i = 0; i < 4; ++i) {
        const ContaDialogo& c = kContasDialogo[i];
        const int top = 128 + i * 44;
        rotulo(titulos[i], 8, top);
        this->*c.Valor = LigadoTrabalho<TDBEdit>(this, painel, nomesValor[i], c.ColunaValor, 8, top + 16, 110);
        rotulo("Conta", 130, top);
        this->*c.Caixa = LigadoTrabalho<TDBEdit>(this, painel, nomesConta[i], c.Coluna, 130, top + 16, 90);
        this->*c.Botao = Make<TSpeedButton>(this, painel, nomesBotao[i]).Caption("...").Bounds(222, top + 16, 22, 21);
        this->*c.Rotulo = Make<TLabel>(this, painel, nomesRotulo[i]).Caption("").Pos(250, top + 19);
        (this->*c.Caixa)->OnExit = rtl::Bind(this, c.AoSair);
        (this->*c.Caixa)->OnKeyDown = rtl::Bind(this, c.AoTeclar);
        (this->*c.Botao)->OnClick = rtl::Bind(this, c.AoClicar);
    }
    rotulo("Observações", 8, 306);
    DBMemo1 = LigadoTrabalho<TDBMemo>(this, painel, "DBMemo1", "OBSERVACAO", 8, 322, 530, 60);

    for (const auto& [caixa, aoSair] : kValoresDialogo) (this->*caixa)->OnExit = rtl::Bind(this, aoSair);
    RB_Bruto->OnClick = rtl::Bind(this, &Dlg::Verifica_Opcao);
    RB_Liquido->OnClick = rtl::Bind(this, &Dlg::Verifica_Opcao);
    OnShow = rtl::Bind(this, &Dlg::FormShow);
    OnClose = rtl::Bind(this, &Dlg::FormClose);
    B_Grava->OnClick = rtl::Bind(this, &Dlg::B_GravaClick);
    B_Sair->OnClick = rtl::Bind(this, &Dlg::B_SairClick);
}

bool TF_Recebimento_Titulo_Banco_Detalhe::Devolucao() const {
    return F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao;
}

int TF_Recebimento_Titulo_Banco_Detalhe::Empresa() const {
    return F_Recebimento_Titulo ? F_Recebimento_Titulo->EmpresaLocal() : 0;
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(rtl::TObject* Sender) {
    DBEdit6->SetEnabled(true);
    FirstTabField = DedureDBDateTimeEdit1->Enabled() ? static_cast<vcl::TWinControl*>(DedureDBDateTimeEdit1)
                    : RB_Bruto->Checked()            ? static_cast<vcl::TWinControl*>(DBEdit1)
                                                     : static_cast<vcl::TWinControl*>(DBEdit6);
    B_Novo->SetEnabled(false);
    Verifica_Opcao(nullptr);
    rd::Linha p({"Select Rec_Acrescimo1_Permite_Conta, Rec_Acrescimo2_Permite_Conta, ",
                 "       Rec_Acrescimo1_Permite_Valor, Rec_Acrescimo2_Permite_Valor, ",
                 "       Rec_Desconto1_Permite_Conta, Rec_Desconto2_Permite_Conta, ",
                 "       Rec_Desconto1_Permite_Valor, Rec_Desconto2_Permite_Valor ",
                 "  From KORVA_FIN.Parametros ", " Where codigo_empresa = :empresa "},
                {{"empresa", rtl::Variant(Empresa())}});
    for (const ContaDialogo& c : kContasDialogo) {
        const bool conta = !p.Vazia() && p.Numero(c.PermiteConta) == 1;
        const bool valor = !p.Vazia() && p.Numero(c.PermiteValor) == 1;
        Pinta(this->*c.Caixa, conta);
        (this->*c.Botao)->SetEnabled(conta);
        Pinta(this->*c.Valor, valor);
    }
    for (const ContaDialogo& c : kContasDialogo) DescreveConta(this->*c.Caixa);
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    db::TQuery& q = LinhaTrabalho();
    if (q.State() != db::dsEdit && q.State() != db::dsInsert) q.Edit();
    const double mais = ValorTrabalho("ACRESCIMO1") + ValorTrabalho("ACRESCIMO2");
    const double menos = ValorTrabalho("DESCONTO1") + ValorTrabalho("DESCONTO2");
    if (RB_Bruto->Checked())
        q.FieldByName("VALOR_LIQUIDO").SetAsFloat(ValorTrabalho("VALOR_BRUTO") + mais - menos);
    else
        q.FieldByName("VALOR_BRUTO").SetAsFloat(ValorTrabalho("VALOR_LIQUIDO") - mais + menos);
}

void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit1Exit(rtl::TObject*) { Atualiza_Valor(); }
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit6Exit(rtl::TObject*) { Atualiza_Valor(); }
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit7Exit(rtl::TObject*) { Atualiza_Valor(); }
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit8Exit(rtl::TObject*) { Atualiza_Valor(); }
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit9Exit(rtl::TObject*) { Atualiza_Valor(); }
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit10Exit(rtl::TObject*) { Atualiza_Valor(); }

void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao(rtl::TObject*) {
    const bool bruto = RB_Bruto->Checked();
    Pinta(DBEdit1, bruto);
    Pinta(DBEdit6, !bruto);
}

// A box its caller made read-only (the accounts-only change of a stored
// settlement) stays read-only and grey, whatever the mode and the
// parameters would open.
void TF_Recebimento_Titulo_Banco_Detalhe::Pinta(vcl::TDBEdit* caixa, bool habilita) {
    rd::Habilitado(caixa, habilita);
    if (caixa->ReadOnly) rd::Escrita(caixa, false);
}

void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit11Exit(rtl::TObject*) { DescreveConta(DBEdit11); }
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit12Exit(rtl::TObject*) { DescreveConta(DBEdit12); }
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit13Exit(rtl::TObject*) { DescreveConta(DBEdit13); }
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit14Exit(rtl::TObject*) { DescreveConta(DBEdit14); }

void TF_Recebimento_Titulo_Banco_Detalhe::DescreveConta(vcl::TDBEdit* caixa) {
    for (const ContaDialogo& c : kContasDialogo) {
        if (caixa != this->*c.Caixa) continue;
        const rtl::Variant conta = LinhaTrabalho().FieldByName(c.Coluna).Value();
        const rtl::Variant d =
            U_KORVA::RetornaCampo("KORVA_FIS.Conta_Contabil", "Descricao", "Conta",
                         TF_Recebimento_Titulo::CondicaoEmpresaConta(Empresa()),
                         rtl::Variant(rd::SemValor(conta) ? 0.0 : rd::Numero(conta)));
        (this->*c.Rotulo)->SetCaption(d.IsNull() ? std::string() : rtl::VarToStr(d));
    }
}

void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit11KeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    TeclaConta(DBEdit11, Key);
}
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit12KeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    TeclaConta(DBEdit12, Key);
}
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit13KeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    TeclaConta(DBEdit13, Key);
}
void TF_Recebimento_Titulo_Banco_Detalhe::DBEdit14KeyDown(rtl::TObject*, uint16_t& Key, vcl::TShiftState) {
    TeclaConta(DBEdit14, Key);
}

// F3 in an account box presses its lookup button.
void TF_Recebimento_Titulo_Banco_Detalhe::TeclaConta(vcl::TDBEdit* caixa, uint16_t& Key) {
    if (Key != 114) return;
    for (const ContaDialogo& c : kContasDialogo)
        if (caixa == this->*c.Caixa && (this->*c.Botao)->Enabled()) (this->*c.Botao)->Click();
}

void TF_Recebimento_Titulo_Banco_Detalhe::b_ca1Click(rtl::TObject*) { PesquisaConta(b_ca1); }
void TF_Recebimento_Titulo_Banco_Detalhe::b_ca2Click(rtl::TObject*) { PesquisaConta(b_ca2); }
void TF_Recebimento_Titulo_Banco_Detalhe::b_cd1Click(rtl::TObject*) { PesquisaConta(b_cd1); }
void TF_Recebimento_Titulo_Banco_Detalhe::b_cd2Click(rtl::TObject*) { PesquisaConta(b_cd2); }

void TF_Recebimento_Titulo_Banco_Detalhe::PesquisaConta(vcl::TSpeedButton* botao) {
    for (const ContaDialogo& c : kContasDialogo) {
        if (botao != this->*c.Botao) continue;
        vcl::TDBEdit* caixa = this->*c.Caixa;
        if (caixa->CanFocus()) caixa->SetFocus();
        if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        db::TQuery* q = F_PesquisaGlobal->Query;
        q->Close();
        q->SQL().Clear();
        for (const char* l : {"SELECT Descricao \"Descrição\", Conta \"Conta Contábil\"", "  FROM KORVA_FIS.Conta_Contabil",
                              " WHERE descricao like :wordsearch ", "   AND (    (codigo_empresa = :empresa)",
                              "        OR (codigo_empresa IN (SELECT e.codigo_empresa",
                              "                                 FROM korva_fis.filial e",
                              "                                WHERE e.codigo_empresa_filial = :empresa)))",
                              " ORDER BY Descricao"})
            q->SQL().Add(l);
        q->ParamByName("empresa").SetAsInteger(Empresa());
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = true;
        const rtl::Variant r = F_PesquisaGlobal->Open();
        if (r.IsNull()) return;
        db::TQuery& t = LinhaTrabalho();
        if (t.State() != db::dsEdit && t.State() != db::dsInsert) t.Edit();
        t.FieldByName(c.Coluna).SetValue(r);
        DescreveConta(caixa);
    }
}

void TF_Recebimento_Titulo_Banco_Detalhe::Grava() {
    TF_DetailGrid2::Grava();
    gravou_ = true;
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick(rtl::TObject*) {
    ExecutaOnExit();
    Atualiza_Valor();
    db::TQuery& q = LinhaTrabalho();
    q.FieldByName("ACRESCIMOS").SetAsFloat(ValorTrabalho("ACRESCIMO1") + ValorTrabalho("ACRESCIMO2"));
    q.FieldByName("DESCONTOS").SetAsFloat(ValorTrabalho("DESCONTO1") + ValorTrabalho("DESCONTO2"));
    for (const ContaDialogo& c : kContasDialogo) {
        if (ValorTrabalho(c.ColunaValor) > 0 && rtl::Trim((this->*c.Caixa)->Text()).empty()) {
            vcl::MessageDlg(c.Falta, vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
            return;
        }
    }
    // The caller that opens the date box stores the settlement on that day:
    // an emptied box would date it 30/12/1899.
    if (DedureDBDateTimeEdit1->Enabled() && q.FieldByName("DATA").IsNull()) {
        vcl::MessageDlg("Falta Dados !", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
        if (DedureDBDateTimeEdit1->CanFocus()) DedureDBDateTimeEdit1->SetFocus();
        return;
    }
    if (q.State() != db::dsEdit && q.State() != db::dsInsert) q.Edit();
    if (Devolucao()) {
        // The wizard's transaction decides: the typed values go into the
        // query's cache only, for the write-off to read.
        q.Post();
        Tag = 1;
        Close();
        return;
    }
    Grava();
    Tag = 1;
    Close();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick(rtl::TObject*) {
    ExecutaOnExit();
    Atualiza_Valor();
    gravou_ = false;
    Close();
    // Saved by the close question's Yes: the caller writes its settlement.
    Tag = gravou_ ? 1 : 0;
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    if (Devolucao()) return;
    TF_DetailGrid2::FormClose(Sender, Action);
}
