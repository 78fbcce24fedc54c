#include "finance/banks/U_Detalhe_Banco_Cheque.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/banks/U_Banco.h"
#include "finance/banks/detail/Cadastro.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using vcl::Make;

TF_Detalhe_Banco_Cheque_Valores* F_Detalhe_Banco_Cheque_Valores = nullptr;
TF_Detalhe_Banco_Cheque_Extenso* F_Detalhe_Banco_Cheque_Extenso = nullptr;
TF_Detalhe_Banco_Cheque_Extenso2* F_Detalhe_Banco_Cheque_Extenso2 = nullptr;
TF_Detalhe_Banco_Cheque_Nominal* F_Detalhe_Banco_Cheque_Nominal = nullptr;
TF_Detalhe_Banco_Cheque_Data* F_Detalhe_Banco_Cheque_Data = nullptr;
TF_Detalhe_Banco_Cheque_Ano* F_Detalhe_Banco_Cheque_Ano = nullptr;
TF_Detalhe_Banco_Cheque_Vencimento* F_Detalhe_Banco_Cheque_Vencimento = nullptr;

namespace {

// A labelled editor of one setting of the bank being edited.
template <class Editor>
Editor* Campo(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* rotulo, int y) {
    vcl::Make<vcl::TLabel>(dono, pai, std::string("lbl_") + nome).Caption(rotulo).Pos(12, y + 3);
    return vcl::Make<Editor>(dono, pai, nome).Bounds(110, y, 80, 21).TabStop(true);
}

vcl::TDBEdit* CampoCheque(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* rotulo,
                          const char* campo, int y) {
    auto* e = Campo<vcl::TDBEdit>(dono, pai, nome, rotulo, y);
    e->SetDataSource(F_Banco->DS_Banco);
    e->SetDataField(campo);
    return e;
}

// A line or column of the cheque form: a whole number, with no limits.
vcl::TcxDBSpinEdit* PosicaoCheque(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* rotulo,
                                  const char* campo, int y) {
    auto* e = Campo<vcl::TcxDBSpinEdit>(dono, pai, nome, rotulo, y);
    e->Properties.ValueType = vcl::vtInt;
    e->DataBinding.SetDataSource(F_Banco->DS_Banco);
    e->DataBinding.SetDataField(campo);
    return e;
}

}  // namespace

TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(rtl::TComponent* AOwner, const char* Nome, const char* Titulo,
                                                 const char* CampoLinha, const char* CampoColuna)
    : TF_Single_Form(AOwner) {
    SetName(Nome);
    SetCaption(Titulo);
    Width = 300;
    Height = 200;
    BorderStyle = vcl::bsDialog;
    edtLinha = PosicaoCheque(this, this, "edtLinha", "Linha", CampoLinha, 48);
    edtColuna = PosicaoCheque(this, this, "edtColuna", "Coluna", CampoColuna, 76);
    OnShow = rtl::Bind(this, &TF_Detalhe_Banco_Cheque::FormShow);
    B_Sair->OnClick = rtl::Bind(this, &TF_Detalhe_Banco_Cheque::B_SairClick);
}

void TF_Detalhe_Banco_Cheque::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    if (FocaLinha && edtLinha->CanFocus()) edtLinha->SetFocus();
}

// Leaving the edit first writes the value being typed into its column.
void TF_Detalhe_Banco_Cheque::B_SairClick(rtl::TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(rtl::TComponent* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR",
                              "COLUNA_VALOR") {
    ClearOnFree(F_Detalhe_Banco_Cheque_Valores);
}

TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(rtl::TComponent* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1",
                              "COLUNA_EXTENSO1") {
    ClearOnFree(F_Detalhe_Banco_Cheque_Extenso);
}

TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(rtl::TComponent* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2",
                              "COLUNA_EXTENSO2") {
    ClearOnFree(F_Detalhe_Banco_Cheque_Extenso2);
}

TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(rtl::TComponent* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL",
                              "COLUNA_NOMINAL") {
    ClearOnFree(F_Detalhe_Banco_Cheque_Nominal);
}

TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(rtl::TComponent* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA",
                              "COLUNA_DATA") {
    ClearOnFree(F_Detalhe_Banco_Cheque_Data);
}

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(rtl::TComponent* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO") {
    using namespace vcl;
    ClearOnFree(F_Detalhe_Banco_Cheque_Ano);
    Q_Caracteres = banks_detail::Linhas(Make<db::TQuery>(this, "Q_Caracteres"),
                                        {"SELECT 4 CODIGO, '4 - AAAA' DESCRICAO FROM DUAL", "UNION ALL",
                                         "SELECT 2 CODIGO, '2 - AA' DESCRICAO FROM DUAL"});
    DS_Caracteres = Make<db::TDataSource>(this, "DS_Caracteres");
    DS_Caracteres->SetDataSet(Q_Caracteres);
    Make<TLabel>(this, this, "lbl_cbQtdCaracteres").Caption("Qtd. Caracteres").Pos(12, 107);
    cbQtdCaracteres = Make<TDBLookupComboBox>(this, this, "cbQtdCaracteres").Bounds(110, 104, 120, 21);
    cbQtdCaracteres->SetDataSource(F_Banco->DS_Banco);
    cbQtdCaracteres->SetDataField("ANO_QUANTIDADE_CASAS");
    cbQtdCaracteres->SetListSource(DS_Caracteres);
    cbQtdCaracteres->KeyField = "CODIGO";
    cbQtdCaracteres->ListField = "DESCRICAO";
    OnShow = rtl::Bind(this, &TF_Detalhe_Banco_Cheque_Ano::FormShow);
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow(rtl::TObject* Sender) {
    Q_Caracteres->Close();
    Q_Caracteres->Open();
    TF_Detalhe_Banco_Cheque::FormShow(Sender);
}

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(rtl::TComponent* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "LINHA_VENCIMENTO",
                              "COLUNA_VENCIMENTO") {
    ClearOnFree(F_Detalhe_Banco_Cheque_Vencimento);
    FocaLinha = false;
    edtDescricao = CampoCheque(this, this, "edtDescricao", "Descrição", "DESCRICAO_VENCIMENTO", 104);
}
