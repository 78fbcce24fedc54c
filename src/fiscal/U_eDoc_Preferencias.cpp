// The manager-server screen's print preference (whether the user prints on
// one of the company's server printers, and which) and the server's
// emission mode read when the screen shows.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

// ---- the print preference ----------------------------------------------------------------

void TF_eDoc::carregarPreferenciasImpressao() {
    ComboBoxImpressoras->Items.Clear();
    carregarPreferenciasUsuario();
    db::TField& usa = Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC");
    if (!usa.IsNull() && usa.AsInteger() != 0) {
        // A box already ticked runs its click all the same.
        if (CheckUtilizaImpressaoEdoc->Checked())
            CheckUtilizaImpressaoEdocClick(CheckUtilizaImpressaoEdoc);
        else
            CheckUtilizaImpressaoEdoc->SetChecked(true);
    } else {
        CheckUtilizaImpressaoEdoc->SetChecked(false);
        ComboBoxImpressoras->SetVisible(false);
    }
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(rtl::TObject*) {
    if (!Q_UsuarioPreferencias->Active()) return;
    if (Q_UsuarioPreferencias->State() == db::dsBrowse) Q_UsuarioPreferencias->Edit();
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        ComboBoxImpressoras->SetVisible(true);
        Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(1);
        carregarImpressorasEdoc(Q_UsuarioPreferencias->FieldByName("IMPRESSORA").AsString());
    } else {
        ComboBoxImpressoras->Items.Clear();
        ComboBoxImpressoras->SetVisible(false);
        Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(0);
    }
}

void TF_eDoc::carregarImpressorasEdoc(const std::string& impressora) {
    ComboBoxImpressoras->Items.Clear();
    std::string resto = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                            ? Q_Parametros->FieldByName("IMPRESSORAS_EDOC").AsString()
                            : std::string();
    int escolhida = 0;
    while (!rtl::Trim(resto).empty()) {
        const int p = rtl::Pos(";", resto);
        const std::string parte = rtl::Trim(p > 0 ? rtl::Copy(resto, 1, p - 1) : resto);
        resto = p > 0 ? rtl::Copy(resto, p + 1) : std::string();
        if (parte.empty()) continue;
        // The stored printer is found among the items themselves: a blank
        // part of the list takes no place in the combo.
        if (parte == rtl::Trim(impressora)) escolhida = ComboBoxImpressoras->Items.Count();
        ComboBoxImpressoras->Items.Add(parte);
    }
    ComboBoxImpressoras->SetItemIndex(escolhida);
}

void TF_eDoc::ComboBoxImpressorasCloseUp(rtl::TObject*) {
    if (!Q_UsuarioPreferencias->Active()) return;
    if (Q_UsuarioPreferencias->State() == db::dsBrowse) Q_UsuarioPreferencias->Edit();
    Q_UsuarioPreferencias->FieldByName("IMPRESSORA").SetAsString(ComboBoxImpressoras->Text());
}

void TF_eDoc::gravarPreferenciasImpressao() {
    // Nothing was loaded when the screen never showed.
    if (!Q_UsuarioPreferencias->Active()) return;
    if (Q_UsuarioPreferencias->State() == db::dsBrowse) {
        if (Q_UsuarioPreferencias->IsEmpty())
            Q_UsuarioPreferencias->Insert();
        else
            Q_UsuarioPreferencias->Edit();
    }
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(1);
        if (!ComboBoxImpressoras->Text().empty())
            Q_UsuarioPreferencias->FieldByName("IMPRESSORA").SetAsString(ComboBoxImpressoras->Text());
    } else {
        Q_UsuarioPreferencias->FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(0);
        Q_UsuarioPreferencias->FieldByName("IMPRESSORA").Clear();
    }
    Q_UsuarioPreferencias->FieldByName("ID_ENTIDADE").SetAsFloat(vIdEntidadeUsuario);
    Q_UsuarioPreferencias->Post();
}

void TF_eDoc::FormCloseQuery(rtl::TObject*, bool&) { gravarPreferenciasImpressao(); }

// ---- the server's emission mode at show --------------------------------------------------

void TF_eDoc::consultarModoManager() {
    try {
        std::string modo;
        if (abaCTeVisivel()) {
            vCTeContingencia = false;
            modo = retornaModoCTe();
            vCTeContingencia = modo == "CONTINGENCIA";
        } else {
            rtl::TStringList linhas;
            linhas.SetText(Get(abaMDFeVisivel() ? "/ManagerAPIWeb/mdfe/modo?getconfig"
                                                : "/ManagerAPIWeb/nfe/modo?getconfig"));
            modo = rtl::Trim(linhas.Values("ModoOperacao"));
        }
        const std::string m = rtl::UpperCase(modo);
        const int item = itemModo(m);
        if (item >= 0 && item < comboModo->Items.Count()) comboModo->SetItemIndex(item);
        // A mode box not filled yet (its lists come with the tab) has no
        // mode to show a reason for.
        if (comboModo->ItemIndex() >= 0) GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
        exibirFalhaComunicacao(false, "");
    } catch (const std::exception& e) {
        FSemControle = true;
        exibirFalhaComunicacao(true, "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [" +
                                          std::string(e.what()) + "]");
    }
}
