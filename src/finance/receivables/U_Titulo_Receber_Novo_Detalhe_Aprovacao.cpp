// The title as a whole: sending a manual title to approval (or back to
// editing) with the painting of its situation, and its instalments.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace rd = receivables_detail;

void TF_Titulo_Receber_Novo_Detalhe::LigaAprovacao() {
    B_EnviarAprovacao->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick);
    b_parcela->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick);
}

void TF_Titulo_Receber_Novo_Detalhe::ExibeSituacaoAprovacao() {
    std::string situacao =
        rd::Campo("SITUACAO_APROVACAO").IsNull() ? std::string() : rd::Campo("SITUACAO_APROVACAO").AsString();
    if (situacao.empty()) situacao = "P";
    Label36->SetCaption(situacao == "R" ? "Reprovação" : "Aprovação");
    DBText_DESCRICAO_SITUACAO->Font.Color = vcl::clWhite;
    vcl::TColor fundo = 14972971;  // blue
    if (situacao == "N") {
        DBText_DESCRICAO_SITUACAO->Font.Color = vcl::clBlack;
        fundo = vcl::clYellow;
    } else if (situacao == "A") {
        fundo = 1023488;  // green
    } else if (situacao == "R") {
        fundo = 255;  // red
    }
    pnlSituacaoAprovacao->Color = fundo;
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    if (rd::Editando() || rd::Inserindo()) {
        const bool devolucao = U_Titulo_Receber_Novo_Detalhe::TituloDevolucao && U_Titulo_Receber_Novo_Detalhe::TituloDevolucao();
        // The screen's own save, so the observation lines go with the title.
        if (!devolucao && U_KORVA::RegistroAlterado(&t)) {
            GravaTitulo(false);
            if (t.State() != db::dsEdit) t.Edit();
        }
    }
    if (!rd::SemValor(t.FieldByName("DATA_BAIXA"))) {
        vcl::MessageDlg("Operação não permitida! O Título já foi baixado.", vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
    const std::string situacao =
        t.FieldByName("SITUACAO_APROVACAO").IsNull() ? std::string() : t.FieldByName("SITUACAO_APROVACAO").AsString();
    if (situacao == "N") {
        vcl::MessageDlg("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
                        "Aprovação para Reabrir e realizar novas alterações!.",
                        vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
    const bool envia = B_EnviarAprovacao->Caption() == "Enviar Aprovação";
    const std::string pergunta =
        situacao == "A" ? std::string("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
                        : "Deseja " + std::string(envia ? "Enviar para Aprovação" : "Retornar para Edição") +
                              " o Título à Receber?";
    if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes) return;
    try {
        const rtl::Variant chave = t.FieldByName("CHAVE").Value();
        rd::Executa("BEGIN UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :s, DATA_APROVACAO = NULL, "
                    "USUARIO_APROVACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :t; COMMIT; END;",
                    {{"s", rtl::Variant(std::string(envia ? "N" : "P"))}, {"t", chave}});
        if (envia && F_Titulo_Receber_Novo)
            F_Titulo_Receber_Novo->GeraRelatorio(1, rtl::DateOf(U_KORVA::RetornaDataServidor()), rd::Numero(chave));
        B_EnviarAprovacao->SetCaption(envia ? "Retornar Edição" : "Enviar Aprovação");
        B_EnviarAprovacao->Hint = envia ? "Retornar Enviar Título Edição" : "Enviar Título para Aprovação";
        // The row follows the database without being read again.
        if (t.State() != db::dsEdit && t.State() != db::dsInsert) t.Edit();
        const std::string nova = envia ? "N" : "P";
        t.FieldByName("SITUACAO_APROVACAO").SetAsString(nova);
        t.FieldByName("DESCRICAO_SITUACAO_APROVACAO").SetAsString(envia ? "Aguardando Aprovação" : "Pendente");
        t.FieldByName("USUARIO_APROVA").Clear();
        t.FieldByName("DATA_APROVA").Clear();
        t.FieldByName("SITUACAO_APROVA").SetAsString(nova);
        ExibeSituacaoAprovacao();
        LiberaEdicaoTitulo(!envia);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        vcl::MessageDlg(std::string("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + e.what(), vcl::mtError,
                        {vcl::mbOK});
    }
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    if (rd::SemValor(t.FieldByName("VALOR"))) {
        vcl::MessageDlg("Valor deve ser digitado !", vcl::mtError, {vcl::mbOK});
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        return;
    }
    // The screen's own save: inside the return wizard it commits nothing.
    if (rd::Editando() || rd::Inserindo()) GravaTitulo(false);
    if (!F_GerarParcelasContasReceber) vcl::CreateForm<TF_GerarParcelasContasReceber>(this, F_GerarParcelasContasReceber);
    TF_GerarParcelasContasReceber& p = *F_GerarParcelasContasReceber;
    const db::TField& original = t.FieldByName("DATA_VENCIMENTO_ORIGINAL");
    p.Label3->SetCaption(original.IsNull() ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", original.AsDateTime()));
    p.Label7->SetCaption(rtl::FormatFloat("##,###,##0.00", rd::Numero(t.FieldByName("VALOR"))));
    p.Edit1->SetText("1");
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(p.Label5), static_cast<vcl::TControl*>(p.Label6),
                             static_cast<vcl::TControl*>(p.Label8), static_cast<vcl::TControl*>(p.DBText1)})
        c->SetVisible(false);
    p.DedureRadioGroup1->SetItemIndex(1);
    const double chave = rd::Numero(t.FieldByName("CHAVE"));
    p.ShowModal();
    const double mostra = p.v_new_sequencial != 0 ? p.v_new_sequencial : chave;
    if (F_Titulo_Receber_Novo) {
        db::TQuery& q = *F_Titulo_Receber_Novo->Q_Titulo_Receber;
        q.Close();
        q.ParamByName("EMPRESA").SetAsFloat(0);
        q.ParamByName("CHAVE").SetAsFloat(mostra);
        for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).SetAsString("S");
        q.Open();
        if (!q.IsEmpty()) q.Edit();
    }
    PageControl1->SetActivePage(TabSheet1);
    if (DedureDBDateTimeEdit2->CanFocus()) DedureDBDateTimeEdit2->SetFocus();
    gerou_parcela = 1;
}
