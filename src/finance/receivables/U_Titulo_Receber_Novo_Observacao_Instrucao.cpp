#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(rtl::TComponent* AOwner)
    : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Titulo_Receber_Novo_Observacao_Instrucao");
    SetCaption("Observação Instrução");
    Width = 480;
    Height = 300;
    ClearOnFree(F_Titulo_Receber_Novo_Observacao_Instrucao);
    B_OK->SetCaption("&Sair");
    B_Cancela->SetVisible(false);
    DBMemo1 = Make<TDBMemo>(this, this, "DBMemo1").Align(alClient);
    DBMemo1->SetDataField("OBSERVACAO");
    DBMemo1->MaxLength = 1024;
    OnShow = rtl::Bind(this, &TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::LigaFonte(db::TDataSource* DSQ_Instrucao_Titulo) {
    DBMemo1->SetDataSource(DSQ_Instrucao_Titulo);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(rtl::TObject*) {
    DBMemo1->ScrollBars = rtl::Length(DBMemo1->Text()) > 500 ? vcl::ssVertical : vcl::ssNone;
}
