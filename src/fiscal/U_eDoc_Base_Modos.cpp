// The emission-mode controls both screens share: the EPEC watch armed from
// the company's parameters, the FS-DA permission and the disabled item of
// the mode list (marked in its text, and drawn grey), the messages of a mode
// switch; and the coloured log line of a document's answer.
#include <cstdint>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "rtl/Strings.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

void TF_eDoc_Base::HabilitarControleContingenciaEPEC(bool Habilitar) {
    if (!Q_Parametros->Active()) U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, EmpresaAtiva());
    auto valor = [this](const char* campo) {
        return Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(campo).IsNull()
                   ? 0
                   : int(Q_Parametros->FieldByName(campo).AsInteger());
    };
    if (valor("ATIVA_CONTROLE_EPEC") == 1) {
        const int intervalo = valor("CONTROLE_EPEC_INTERVALO");
        if (intervalo == 0) {
            TimerStandBy->SetEnabled(false);
            vcl::MessageDlg("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                            "Por favor Verique!",
                            vcl::mtWarning, {vcl::mbOK});
            throw rtl::EAbort();
        }
        TimerStandBy->SetInterval(intervalo * 60000);
    } else {
        Habilitar = false;
    }
    TimerStandBy->SetEnabled(Habilitar);
}

bool TF_eDoc_Base::PermiteContingenciaFSDA(double CodigoEmpresa) {
    auto q = NovaConsulta({" SELECT nvl(permite_contigencia_FSDA,1) permite_contigencia_FSDA ",
                           "   FROM KORVA_VEN.PARAMETROS ", "  where codigo_empresa = :codigo_empresa"});
    q->ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
    q->Open();
    // A company without sales parameters has not forbidden it.
    return q->IsEmpty() || q->FieldByName("permite_contigencia_FSDA").AsInteger() == 1;
}

void TF_eDoc_Base::AplicaPermissaoFSDA() {
    vPermiteContigenciaFSDA = PermiteContingenciaFSDA(EmpresaAtiva());
    comboModo->Style = vPermiteContigenciaFSDA ? vcl::csDropDownList : vcl::csOwnerDrawFixed;
}

void TF_eDoc_Base::comboModoDrawItem(vcl::TWinControl*, int Index, const vcl::TRect& Rect,
                                     vcl::TOwnerDrawState State) {
    if (vPermiteContigenciaFSDA) return;
    vcl::TCanvas& tela = comboModo->Canvas;
    tela.FillRect(Rect);
    const bool selecionado = State.Contains(vcl::odSelected);
    // Known by its text, as the close-up knows it: the native NF-e list has SVC second.
    if (rtl::Pos("FS-DA", comboModo->Items[Index]) == 1) {
        tela.Font.Color = vcl::clGray;
        // Grey on the highlight would not read: the refused item stays on white.
        if (selecionado) {
            tela.Brush.Color = vcl::clWhite;
            tela.FillRect(Rect);
        }
    } else {
        tela.Font.Color = selecionado ? vcl::clWhite : vcl::clBlack;
    }
    tela.TextOut(Rect.Left, Rect.Top, comboModo->Items[Index]);
}

void TF_eDoc_Base::DesabilitarItemCombo(vcl::TComboBox* Combo, int Indice, bool Desabilitar) {
    if (!Combo || vPermiteContigenciaFSDA || Indice < 0 || Indice >= Combo->Items.Count() || !Desabilitar) return;
    if (reinterpret_cast<intptr_t>(Combo->Items.Objects(Indice)) == 1) return;
    if (Combo->ItemIndex() == Indice) Combo->Tag = -1;
    Combo->Items.SetObjects(Indice, reinterpret_cast<void*>(intptr_t(1)));
    Combo->Items.SetStrings(Indice, Combo->Items[Indice] + " (Desabilitado)");
}

void TF_eDoc_Base::InformarModoAlterado(bool contingencia, const std::string& modo) {
    vcl::MessageDlg(contingencia ? "Modo de Emissão alterado com sucesso para Contingência " + modo +
                                       "\rInforme o Motivo da Contingência."
                                 : "Modo de Emissão alterado com sucesso para " + modo,
                    vcl::mtInformation, {vcl::mbOK});
}

void TF_eDoc_Base::FalhaAlteracaoModo(const std::exception& e) {
    vcl::MessageDlg(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                        e.what(),
                    vcl::mtError, {vcl::mbOK});
}

void TF_eDoc_Base::RecusaAlteracaoModo(const std::exception& e) {
    exibirLog(e.what(), U_eDoc_Comum::kCorFalha);
    FalhaAlteracaoModo(e);
}

void TF_eDoc_Base::exibirRetornoDocumento(const U_KORVA::TRetornoManager& retorno, const std::string& prefixo) {
    const std::string& s = retorno.situacao;
    const std::string& f = retorno.descricaoFormaEmissao;
    const bool contingencia = f == "FS-DA" || f == "DPEC" || f == "SCAN" || f == "EPEC";
    const std::string curto = prefixo + ": " + retorno.numero_documento + " : " + retorno.descricaoRetorno;
    const std::string longo = prefixo + ": " + retorno.numero_documento + " : Código " +
                              rtl::Trim(retorno.codigoRetorno) + "  " + retorno.descricaoRetorno;
    if ((s == "P" && contingencia) || s == "C" || s == "A")
        exibirLog(curto, U_eDoc_Comum::kCorSucesso);
    else if (s == "P" || s == "D" || s == "G")
        exibirLog(longo, U_eDoc_Comum::kCorFalha);
    else
        exibirLog(longo, U_eDoc_Comum::kCorPasso);
}

