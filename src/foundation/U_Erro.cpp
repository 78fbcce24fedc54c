#include "foundation/U_Erro.h"

#include "db/Query.h"
#include "foundation/U_ProcessarContabilizacaoInconsistencia.h"
#include "foundation/detail/Consulta.h"
#include "rtl/StringList.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("F_Erro");
    SetCaption("Mensagem");
    BorderStyle = vcl::bsNone;
    Color = vcl::clWhite;
    Position = vcl::poScreenCenter;
    ClientWidth = 420;
    ClientHeight = 180;

    Image1 = Make<vcl::TImage>(this, this, "Image1").Align(vcl::alClient).Set(&vcl::TImage::Stretch, true);
    Image2 = Make<vcl::TImage>(this, this, "Image2").Bounds(16, 16, 48, 48);
    PopupMenu1 = Make<vcl::TPopupMenu>(this, "PopupMenu1");
    Copiarinformaestcnicas1 =
        Make<vcl::TMenuItem>(this, PopupMenu1, "Copiarinformaestcnicas1").Caption("Copiar informações técnicas");
    Fechar1 = Make<vcl::TMenuItem>(this, PopupMenu1, "Fechar1").Caption("Fechar").ShortCut("Enter");
    Memo1 = Make<vcl::TMemo>(this, this, "Memo1")
                .Bounds(80, 16, 324, 110)
                .ReadOnly(true)
                .Color(vcl::clWhite)
                .FontColor(vcl::clNavy);
    Memo1->PopupMenu = PopupMenu1;
    SpeedButton1 = Make<vcl::TSpeedButton>(this, this, "SpeedButton1")
                       .Caption("&OK")
                       .Bounds(170, 140, 80, 28)
                       .Set(&vcl::TSpeedButton::Flat, true)
                       .Cursor(vcl::crHandPoint)
                       .FontStyle({vcl::fsBold})
                       .FontColor(vcl::clNavy);

    SpeedButton1->OnClick = rtl::Bind(this, &TF_Erro::SpeedButton1Click);
    Copiarinformaestcnicas1->OnClick = rtl::Bind(this, &TF_Erro::Copiarinformaestcnicas1Click);
    Fechar1->OnClick = rtl::Bind(this, &TF_Erro::SpeedButton1Click);
}

void TF_Erro::Translate(rtl::TObject*, const rtl::Exception& E) {
    const std::string& mensagem = E.Message();
    if (mensagem.find("CTB_ONLINE") != std::string::npos) {
        ProcessaInconsistenciasContabeis();
        return;
    }
    sMensagemTecnica = mensagem;
    std::string texto;
    try {
        auto* q = new db::TQuery(this);
        try {
            q->SetDatabaseName("Data_Base");
            q->SQL().Add("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual");
            q->ParamByName("1").SetAsString(mensagem);
            q->Open();
            texto = q->FieldByName("mensagem").AsString();
        } catch (...) {
            q->Free();
            throw;
        }
        q->Free();
    } catch (const std::exception&) {
        // Without the database's text the raw message is all there is to show.
        texto = mensagem;
    }
    Memo1->SetText(texto);
    ShowModal();
}

void TF_Erro::ProcessaInconsistenciasContabeis() {
    foundation_detail::Consulta grava;
    grava.Linha("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    grava.ExecSQL();
    auto limpa = [] {
        if (F_ProcessarContabilizacaoInconsistencia) {
            F_ProcessarContabilizacaoInconsistencia->Release();
            F_ProcessarContabilizacaoInconsistencia = nullptr;
        }
        foundation_detail::Consulta q;
        q.Linha(
            "BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; "
            "DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO; END;");
        q.ExecSQL();
    };
    try {
        vcl::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(vcl::Application,
                                                                  F_ProcessarContabilizacaoInconsistencia);
        db::TQuery* q = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        q->Close();
        q->Open();
        if (!q->IsEmpty()) F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

void TF_Erro::SpeedButton1Click(rtl::TObject*) { SetModalResult(vcl::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(rtl::TObject*) {
    rtl::TStringList linhas;
    linhas.Add("****** Mensagem Exibida ******");
    linhas.Add(Memo1->Text());
    linhas.Add("");
    linhas.Add("****** Mensagem Técnica ******");
    linhas.Add(sMensagemTecnica);
    vcl::Clipboard()->SetAsText(linhas.Text());
}
